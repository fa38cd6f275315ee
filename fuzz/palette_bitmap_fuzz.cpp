// The 3D program's palette bitmaps: a BMP file of any bytes loaded, sized,
// asked for its palette and drawn into a memory DC.
#include <platform/afx.h>
#include <platform/gdi.h>

#include <string>

#include <unistd.h>

#include "render/devices/palette_bitmaps.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("palette_bitmap_fuzz");
  if (!fuzz_scratch::Write(path, data, size)) return 0;

  PaletteBitmap bitmap;
  if (bitmap.LoadFromFile(path.c_str())) {
    SIZE extent{};
    bitmap.GetSize(&extent);
    bitmap.GetPalette();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(4, 4, 1, 32, nullptr);
    CBitmap* before = dc.SelectObject(&target);
    bitmap.Draw(&dc, 0, 0, 0, 0);
    dc.SelectObject(before);
  }
  ::unlink(path.c_str());
  return 0;
}
