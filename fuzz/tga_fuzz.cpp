// Feeds arbitrary bytes to picture-type detection and the TGA reader: the
// whole-picture load and rows fetched out of order.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "images/image_buffer.h"
#include "images/picture_file.h"
#include "images/tga_codec.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("tga_fuzz");
  fuzz_scratch::Write(path, data, size);
  PictureFile detected(path.c_str());
  ImageBuffer image(PictureFile(picture_type::kTga, 0), path.c_str());
  image.Load(nullptr, 0);

  TgaCodec codec(path.c_str());
  if (codec.Open(1, 2048) == 0) {
    int w = 0, h = 0;
    double aspect = 1.0;
    PixelFormat format;
    // The width cap also bounds the row buffer, which is sized from w below.
    if (codec.ReadHeader(&w, &h, &aspect, &format) == 0 && w <= 4096) {
      const PixelFormat indexed(pixel_code::kIndexed8);
      // Four bytes per pixel leave room for 32-bit rows, and the narrower indexed rows reuse the
      // same buffer.
      std::string row(static_cast<size_t>(w) * 4, '\0');
      auto* buffer = reinterpret_cast<uint8_t*>(row.data());
      // Last, first, then middle: a height of 5 asks for rows 4, 0 and 2, so the reader has to
      // move both ways.
      for (int y : {h - 1, 0, h / 2}) {
        codec.GetRow(buffer, y, &format);
        codec.GetRow(buffer, y, &indexed);
      }
    }
    // Reached after every successful Open, even when the header was refused.
    codec.Close();
  }
  return 0;
}
