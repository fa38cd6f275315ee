// DrawText and ExtTextOut over arbitrary bytes: document text reaches them
// unchecked. The first four bytes pick the format, the rectangle's width
// and the font; the rest is the text.
#include <platform/gdi.h>

#include <cstddef>
#include <cstdint>

#include "font_library_leaks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static HDC dc = [] {
    HDC memory = CreateCompatibleDC(0);
    SelectObject(memory, CreateCompatibleBitmap(memory, 96, 64));
    return memory;
  }();
  static HFONT fixed = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Quendar Fixed");
  static HFONT outline = CreateFontA(-11, 0, 900, 0, FW_BOLD, 1, 0, 1, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const UINT format = static_cast<UINT>(data[0] | data[1] << 8 | (data[2] & 0x3F) << 16);
  const int width = data[3] & 0x7F;
  SelectObject(dc, data[3] & 0x80 ? outline : fixed);
  const char* text = reinterpret_cast<const char*>(data + 4);
  const int count = static_cast<int>(size - 4);
  RECT rect{2, 2, 2 + width, 60};
  DrawTextA(dc, text, count, &rect, format & ~static_cast<UINT>(DT_MODIFYSTRING));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, count, &extent);
  ExtTextOutA(dc, 1, 1, ETO_CLIPPED | ETO_OPAQUE, &rect, text, static_cast<UINT>(count), nullptr);
  return 0;
}
