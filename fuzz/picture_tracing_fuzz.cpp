// Feeds arbitrary pictures to the picture tracer: two bytes of width and
// height (at most 64), a key colour and tolerance byte, then grey pixels.
#include <cstdint>
#include <vector>

#include "images/image_buffer.h"
#include "solids/picture_tracing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int w = 1 + data[0] % 64, h = 1 + data[1] % 64;
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = PixelFormat(pixel_code::kRgb24);
  ImageBuffer image(desc);
  const int stride = desc.format.BytesPerPixel();
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w * stride), 0);
  size_t at = 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t v = at < size ? data[at++] : 0;
      for (int c = 0; c < 3; ++c) row[static_cast<std::size_t>(x * stride + c)] = v;
    }
    image.PutRow(y, row.data(), &desc.format);
  }
  PictureTracer tracer;
  tracer.SetKeyColor(data[2] & 0x80 ? 0xFFFFFF : 0);
  tracer.SetTolerance(data[2] & 0x7F);
  tracer.TraceImage(&image);
  return 0;
}
