// A memory DC over a white bitmap for the text tests, with the built-in
// fixed face or another font selected.
#pragma once

#include "gdi/dc.h"

#include <platform/gdi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Owns the DC, the bitmap and the font last set by UseFont, and remembers the objects they
// displaced so that these can be selected back before anything is deleted. Copying is disabled
// because two copies would delete the same handles.
class TextCanvas {
 public:
  TextCanvas(int width, int height, int bits_per_pixel = 32) {
    hdc_ = CreateCompatibleDC(0);
    // Header and a colour table: black and white for 1 bit, a 6 x 6 x 6
    // cube and greys for 8 bits.
    const int colors = bits_per_pixel <= 8 ? 1 << bits_per_pixel : 0;
    // BITMAPINFO itself contains one colour entry, so the block has room for at least one even
    // when there is no table.
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::max(colors, 1));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    // Negative for a top-down bitmap.
    info->bmiHeader.biHeight = -height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bits_per_pixel);
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colors);
    for (int i = 0; i < colors; ++i) {
      BYTE r = 0, g = 0, b = 0;
      if (colors == 2) {
        r = g = b = static_cast<BYTE>(i * 255);
      } else if (i < 216) {
        // The index is read as three base-6 digits, each scaled by 51 to span 0 to 255. Index 100
        // has the digits 2, 4, 4 and gives (102, 204, 204).
        r = static_cast<BYTE>(i / 36 * 51), g = static_cast<BYTE>(i / 6 % 6 * 51), b = static_cast<BYTE>(i % 6 * 51);
      } else {
        // The last 40 entries run evenly from black at 216 to white at 255.
        r = g = b = static_cast<BYTE>((i - 216) * 255 / 39);
      }
      info->bmiColors[i] = RGBQUAD{b, g, r, 0};
    }
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(hdc_, info, DIB_RGB_COLORS, &bits, 0, 0);
    old_bitmap_ = SelectObject(hdc_, bitmap_);
    Clear(RGB(255, 255, 255));
  }
  ~TextCanvas() {
    // Selecting the old font back returns the canvas font, which is then no longer in use and can
    // be deleted.
    if (font_) DeleteObject(SelectObject(hdc_, old_font_));
    SelectObject(hdc_, old_bitmap_);
    DeleteObject(bitmap_);
    DeleteDC(hdc_);
  }
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  HDC dc() const { return hdc_; }
  platform::gdi::Surface& surface() { return *platform::gdi::DcOf(hdc_)->surface(); }
  COLORREF at(int x, int y) { return surface().color_of(surface().pixel(x, y)); }

  void Clear(COLORREF color) {
    auto& s = surface();
    const uint32_t value = s.value_of(color);
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, value);
  }

  void UseFont(const char* face, int height, int weight = FW_NORMAL, int escapement = 0,
               int quality = DEFAULT_QUALITY, bool underline = false) {
    HFONT font = CreateFontA(height, 0, escapement, escapement, weight, 0, underline, 0, ANSI_CHARSET, 0, 0,
                             quality, 0, face);
    // The first call saves the font the DC came with; later calls delete the font set before, once
    // the new one has replaced it.
    HGDIOBJ previous = SelectObject(hdc_, font);
    if (font_)
      DeleteObject(previous);
    else
      old_font_ = previous;
    font_ = font;
  }

  // Pixels that are not the background colour, counted in a rectangle.
  int Inked(const RECT& r, COLORREF background = RGB(255, 255, 255)) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += at(x, y) != background;
    return n;
  }

  // Smallest rectangle holding every pixel that is not the background.
  RECT InkBounds(COLORREF background = RGB(255, 255, 255)) {
    RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < surface().height(); ++y)
      for (int x = 0; x < surface().width(); ++x)
        if (at(x, y) != background) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }

  void SavePng(const std::string& name) {
    const char* dir = std::getenv("QND_TEST_TMP");
    QndSaveDCPng(hdc_, ((dir ? std::string(dir) : std::string("/tmp")) + "/" + name).c_str());
  }

 private:
  HDC hdc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_bitmap_ = 0;
  HFONT font_ = 0;
  HGDIOBJ old_font_ = 0;
};
