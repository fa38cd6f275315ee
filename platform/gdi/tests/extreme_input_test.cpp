// Drawing calls with extreme sizes and coordinates, as damaged metafiles
// hand them over: they draw the visible part and neither exhaust memory nor
// overflow.
#include "gdi_fixtures.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using gdi_test::DibDC;

TEST(ExtremeInput, StretchDIBitsWorksOnTheVisiblePartOnly) {
  // One red pixel stretched a billion pixels wide and tall across a small
  // bitmap: only the visible part is worked on.
  DibDC target(8, 4, 32);
  const uint8_t red[4] = {0, 0, 255, 0};
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    int x, y, width, height;
  };
  const Case cases[] = {
      {"wide", -(1 << 29), 0, 1 << 30, 4},
      {"tall", 0, -(1 << 29), 8, 1 << 30},
      {"both, mirrored", 1 << 29, 1 << 29, -(1 << 30), -(1 << 30)},
  };
  for (const Case& c : cases) {
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) target.set(x, y, 0xFFFFFF);
    EXPECT_EQ(StretchDIBits(target.dc(), c.x, c.y, c.width, c.height, 0, 0, 1, 1, red, &info, DIB_RGB_COLORS, SRCCOPY), 1)
        << c.name;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(target.get(x, y) & 0xFFFFFF, 0xFF0000u) << c.name << " " << x << "," << y;
  }
}

TEST(ExtremeInput, FiguresAtTheEndsOfTheCoordinateRange) {
  // Figures reaching the ends of the int range: the surface lies inside
  // them, so the brush covers it, and the pen arithmetic does not overflow.
  DibDC target(8, 8, 32);
  HPEN pen = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(target.dc(), pen);
  SelectObject(target.dc(), brush);
  struct Case {
    const char* name;
    BOOL (*draw)(HDC);
  };
  const Case cases[] = {
      {"rectangle", [](HDC dc) { return Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
      {"ellipse", [](HDC dc) { return Ellipse(dc, INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2); }},
      {"round rectangle", [](HDC dc) { return RoundRect(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX); }},
      {"pie", [](HDC dc) { return Pie(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX, 0); }},
  };
  for (const Case& c : cases) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) target.set(x, y, 0xFFFFFF);
    EXPECT_TRUE(c.draw(target.dc())) << c.name;
    EXPECT_EQ(target.get(4, 4) & 0xFFFFFF, 0x0000FFu) << c.name;
  }
  SelectObject(target.dc(), GetStockObject(BLACK_PEN));
  SelectObject(target.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace
