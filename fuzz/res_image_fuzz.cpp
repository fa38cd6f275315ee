// Picture files as the image loaders read them: .bmp files (the file header
// dropped, the packed DIB checked against its length and made a bitmap) and
// .ico and .cur files (an entry chosen, its picture and mask decoded).
#include "user/images/icon_image.h"
#include "user/images/packed_dib.h"

#include <platform/gdi.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<BYTE> file(data, data + size);
  std::vector<BYTE> dib = platform::user::PackedDibOfBmpFile(file);
  if (!dib.empty()) {
    platform::user::BitmapOptions options;
    options.dibSection = size % 2;
    options.transparent = true;
    if (HBITMAP bitmap = platform::user::CreateBitmapFromPackedDib(dib, options)) DeleteObject(bitmap);
    return 0;
  }
  const bool cursor = size > 2 && data[2] == 2;
  platform::user::ReadIconFile(file, cursor, 32, 32);
  return 0;
}
