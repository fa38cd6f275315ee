// One raster import filter of the kit, linked in, playing an arbitrary file
// through the 3D program's CGI device driver into a cell-array image, whose
// rows are then read back.
#include <cstdint>
#include <vector>

#include "filter_import_call.h"
#include "filters/filter_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MetaPictureBuilder builder(import_mode::kRaster);
  if (ImportThroughDriver(data, size, builder) == 0 && builder.GetCellArrayImage()) {
    FilterCodec* image = builder.GetCellArrayImage();
    int width = 0, height = 0;
    double aspect = 0;
    PixelFormat format;
    image->ReadHeader(&width, &height, &aspect, &format);
    const PixelFormat rgba(pixel_code::kRgba32);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4 + 4);
    for (int y = 0; y < height; ++y) image->ReadRows(y, 1, row.data(), &rgba);
  }
  return 0;
}
