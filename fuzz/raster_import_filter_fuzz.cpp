// One raster import filter of the kit, linked in, playing an arbitrary file
// through the 3D program's CGI device driver into a cell-array image, whose
// rows are then read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "filters/cgi_driver.h"
#include "filters/filter_codec.h"
#include "filters/filter_host.h"
#include "filters/filter_records.h"
#include "filters/meta_picture_builder.h"

extern "C" int32_t ImportFile(int32_t, const char*, const char*, const char* path, filter_abi::FilterCallBlock* call);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/qnd-raster-fuzz-" + std::to_string(getpid());
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  } else {
    return 0;
  }
  MetaPictureBuilder builder(import_mode::kRaster);
  filter_abi::FilterDriverBlock driver{};
  driver.kind = 2;
  driver.progress = &FilterProgress;
  driver.importEntry = &CgiDriverEntry;
  filter_abi::FilterCallBlock call{};
  call.userData = reinterpret_cast<uintptr_t>(&builder);
  call.driver = &driver;
  ClearCgiFailureCode();
  if (ImportFile(0, "", "", path.c_str(), &call) == 0 && builder.GetCellArrayImage()) {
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
