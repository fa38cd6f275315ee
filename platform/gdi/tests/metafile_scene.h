// The scene the metafile tests record and compare with drawing directly,
// and small helpers over the pixels of test bitmaps.
#pragma once

#include "gdi_fixtures.h"

#include <platform/core.h>
#include <platform/gdi.h>

namespace metafile_test {

using gdi_test::DibDC;

constexpr int kWidth = 120;
constexpr int kHeight = 90;

// A picture that uses the recorded calls: state, lines, shapes, regions,
// text, pixels and bitmaps.
inline void DrawScene(HDC hdc, HDC source) {
  // Pairs with RestoreDC at the end, which undoes the colours, fill mode, text settings and clip,
  // so the caller's DC comes back as it was.
  SaveDC(hdc);
  HPEN red = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 220));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
  HGDIOBJ old_pen = SelectObject(hdc, red);
  HGDIOBJ old_brush = SelectObject(hdc, blue);
  Rectangle(hdc, 4, 4, 40, 30);
  SelectObject(hdc, hatch);
  SetBkColor(hdc, RGB(255, 255, 0));
  Ellipse(hdc, 44, 4, 90, 34);
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  RoundRect(hdc, 92, 4, 116, 30, 8, 8);
  const POINT triangle[] = {{10, 40}, {40, 70}, {4, 80}};
  SetPolyFillMode(hdc, WINDING);
  Polygon(hdc, triangle, 3);
  MoveToEx(hdc, 50, 40, nullptr);
  LineTo(hdc, 110, 86);
  const POINT zigzag[] = {{50, 86}, {60, 60}, {70, 86}, {80, 60}};
  Polyline(hdc, zigzag, 4);
  const POINT curve[] = {{84, 40}, {100, 30}, {110, 70}, {118, 50}};
  PolyBezier(hdc, curve, 4);
  SelectObject(hdc, GetStockObject(GRAY_BRUSH));
  Pie(hdc, 44, 40, 80, 76, 80, 58, 62, 40);
  Arc(hdc, 60, 50, 100, 88, 100, 70, 60, 70);
  RECT band{0, 84, 30, 90};
  FillRect(hdc, &band, blue);
  // XOR makes the diagonal depend on the pixels below it, so a shape played wrongly or out of
  // order also shows along this line.
  SetROP2(hdc, R2_XORPEN);
  MoveToEx(hdc, 0, 0, nullptr);
  LineTo(hdc, 119, 89);
  SetROP2(hdc, R2_COPYPEN);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(255, 0, 255));
  TextOutA(hdc, 20, 44, "Mf", 2);
  SetPixel(hdc, 118, 88, RGB(1, 2, 3));
  if (source) BitBlt(hdc, 92, 34, 16, 12, source, 2, 1, SRCCOPY);
  // A 4 x 2 24-bit DIB stretched to 16 x 8.
  const uint8_t bits[2][12] = {{0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}, {0, 0, 0, 128, 128, 128, 0, 255, 255, 255, 0, 255}};
  BITMAPINFO info{};
  // The positive height makes the rows bottom-up: bits[0] is the lower one. Four pixels of 3 bytes
  // fill 12 bytes, so no padding is needed.
  info.bmiHeader = BITMAPINFOHEADER{40, 4, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  StretchDIBits(hdc, 2, 60, 16, 8, 0, 0, 4, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  IntersectClipRect(hdc, 100, 60, 110, 70);
  // The clip cuts this 20 x 20 square down to the 10 x 10 pixels from (100, 60).
  PatBlt(hdc, 96, 56, 20, 20, BLACKNESS);
  // The old objects go back before the deletions, so nothing deleted is still selected.
  SelectObject(hdc, old_pen);
  SelectObject(hdc, old_brush);
  RestoreDC(hdc, -1);
  DeleteObject(red);
  DeleteObject(blue);
  DeleteObject(hatch);
}

// A memory DC with a pattern of pixels, the source of the recorded blit.
struct SourceDC {
  DibDC dib{24, 16, 32};
  SourceDC() {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) dib.set(x, y, static_cast<uint32_t>((x * 10) | (y * 15) << 8 | ((x ^ y) * 7) << 16));
  }
};

inline void Clear(const DibDC& dc, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dc.set(x, y, 0x00FFFFFF);
}

// Counts differing pixels and leaves out the top byte, which carries no colour.
inline int Differences(const DibDC& a, const DibDC& b, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += (a.get(x, y) & 0xFFFFFF) != (b.get(x, y) & 0xFFFFFF);
  return n;
}

// A metafile frame is measured in hundredths of a millimetre. If a screen 1024 pixels wide
// reported 320 mm, 120 pixels would give 120 * 32000 / 1024 = 3750. MulDiv multiplies in 64 bits
// and rounds.
inline RECT FrameOf(int w, int h) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int mx = GetDeviceCaps(screen, HORZSIZE) * 100, my = GetDeviceCaps(screen, VERTSIZE) * 100;
  const int px = GetDeviceCaps(screen, HORZRES), py = GetDeviceCaps(screen, VERTRES);
  DeleteDC(screen);
  return RECT{0, 0, MulDiv(w, mx, px), MulDiv(h, my, py)};
}

}  // namespace metafile_test
