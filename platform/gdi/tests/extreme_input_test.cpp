// Drawing calls with extreme sizes and coordinates, as damaged metafiles
// hand them over: they draw the visible part and neither exhaust memory nor
// overflow.
#include "gdi_fixtures.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using gdi_test::DibDC;

// The 8 x 4 target lies wholly inside the stretched rectangle in these cases, so its 32 pixels
// must all turn red. Working on the whole stretch instead would need, for "wide" alone, 2^30 x 4
// pixels of 4 bytes, or 16 GiB.
TEST(ExtremeInput, StretchDIBitsWorksOnTheVisiblePartOnly) {
  // One red pixel stretched a billion pixels wide and tall across a small
  // bitmap: only the visible part is worked on.
  DibDC target(8, 4, 32);
  // A 24-bit DIB stores blue, green, red, so this is one red pixel; the fourth byte pads the row
  // to a multiple of 4. In the 32-bit target the same red reads back as 0xFF0000.
  const uint8_t red[4] = {0, 0, 255, 0};
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    int x, y, width, height;
  };
  // The far edges still fit an int here: -(1 << 29) + (1 << 30) is 1 << 29. A negative width or
  // height mirrors the picture and runs back from the origin, so the last case covers the same
  // span as the first two, in both directions.
  const Case cases[] = {
      {"wide", -(1 << 29), 0, 1 << 30, 4},
      {"tall", 0, -(1 << 29), 8, 1 << 30},
      {"both, mirrored", 1 << 29, 1 << 29, -(1 << 30), -(1 << 30)},
  };
  for (const Case& c : cases) {
    // White again before each case, or the red left by the case before would hide a call that
    // draws nothing.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) target.set(x, y, 0xFFFFFF);
    // The result counts source scan lines, hence 1 for the single row, however many target rows it
    // fills.
    EXPECT_EQ(StretchDIBits(target.dc(), c.x, c.y, c.width, c.height, 0, 0, 1, 1, red, &info, DIB_RGB_COLORS, SRCCOPY), 1)
        << c.name;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(target.get(x, y) & 0xFFFFFF, 0xFF0000u) << c.name << " " << x << "," << y;
  }
}

// Unlike the test above, the sums themselves leave the int range here. Each case names the part of
// the target that must change, and the check covers the pixels outside it as well, so drawing too
// much fails just as drawing too little does.
TEST(ExtremeInput, BlitsAtTheEndsOfTheIntRange) {
  // Source and destination rectangles whose far edges (origin + size) lie
  // past the int range: each blit draws exactly its visible part, if any.
  DibDC target(8, 4, 32);
  DibDC source(4, 4, 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source.set(x, y, 0x00FF00);
  const uint8_t red[4] = {0, 0, 255, 0};
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};  // bottom-up
  BITMAPINFO top_down = info;
  // A negative height marks the rows as stored from the top. With one row the picture is the same,
  // but source rows are then counted from the other end.
  top_down.bmiHeader.biHeight = -1;
  // No initial bits are given: the one case that uses the mask starts at INT_MAX, outside its 4 x
  // 4 pixels, so the expected colour doesn't rest on its contents.
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // The brush has to be selected before the loop: PatBlt and the PATCOPY half of MaskBlt take
  // their colour from the DC.
  SelectObject(target.dc(), blue);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas can't capture and get what they need as arguments.
    // The loop drops the returned value and judges by pixels alone.
    int (*blit)(HDC dc, HDC source, const void* bits, const BITMAPINFO* bottom_up, const BITMAPINFO* top_down,
                HBITMAP mask);
    // Right and bottom are exclusive, as usual for a RECT; {0, 0, 0, 0} holds no pixel, so the
    // colour beside it is not looked at.
    RECT drawn;        // the part of the target drawn, in `color`; the rest stays white
    uint32_t color;
  };
  const Case cases[] = {
      // The metafile frame that overflowed: a source row at INT_MIN of a bottom-up DIB.
      {"DIB source row at INT_MIN",
       [](HDC dc, HDC, const void* bits, const BITMAPINFO* bu, const BITMAPINFO*, HBITMAP) {
         // Counted from the top, a bottom-up row is height - y - rows. With y at INT_MIN that is 1
         // + 2^31 - 1 = 2^31, one more than INT_MAX.
         return StretchDIBits(dc, 2, 2, 4, 4, 0, INT_MIN, 1, 1, bits, bu, DIB_RGB_COLORS, SRCCOPY);
       },
       {0, 0, 0, 0}, 0},
      {"DIB source mirrored from INT_MAX",
       [](HDC dc, HDC, const void* bits, const BITMAPINFO* bu, const BITMAPINFO*, HBITMAP) {
         return StretchDIBits(dc, 0, 0, 8, 4, INT_MAX, INT_MAX, -2, -2, bits, bu, DIB_RGB_COLORS, SRCCOPY);
       },
       {0, 0, 0, 0}, 0},
      {"DIB source of INT_MIN rows",
       [](HDC dc, HDC, const void* bits, const BITMAPINFO* bu, const BITMAPINFO*, HBITMAP) {
         // INT_MIN has no positive counterpart in an int. The 2^31 source rows shrink into 4
         // target rows, 2^29 to each, and the image's single row falls into the bottom one, so row
         // 3 alone turns red.
         return StretchDIBits(dc, 0, 0, 8, 4, 0, 0, 1, INT_MIN, bits, bu, DIB_RGB_COLORS, SRCCOPY);
       },
       {0, 3, 8, 4}, 0xFF0000},
      {"DIB destination from INT_MAX",
       [](HDC dc, HDC, const void* bits, const BITMAPINFO*, const BITMAPINFO* td, HBITMAP) {
         // The far edge would be 2 * INT_MAX = 4294967294; wrapped to 32 bits it becomes -2, which
         // could pass for a rectangle touching the surface.
         return StretchDIBits(dc, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, 1, 1, bits, td, DIB_RGB_COLORS, SRCCOPY);
       },
       {0, 0, 0, 0}, 0},
      {"DIB destination over the whole range",
       [](HDC dc, HDC, const void* bits, const BITMAPINFO* bu, const BITMAPINFO*, HBITMAP) {
         // INT_MAX + INT_MIN is -1, so the mirrored rectangle runs from INT_MAX back past 0 and
         // covers the whole surface.
         return StretchDIBits(dc, INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0, 0, 1, 1, bits, bu, DIB_RGB_COLORS, SRCCOPY);
       },
       {0, 0, 8, 4}, 0xFF0000},
      {"DIB bits set from INT_MAX",
       [](HDC dc, HDC, const void* bits, const BITMAPINFO* bu, const BITMAPINFO*, HBITMAP) {
         return SetDIBitsToDevice(dc, INT_MAX, INT_MAX, 0x7FFFFFFF, 0x7FFFFFFF, INT_MIN, 0, 0, 1, bits, bu,
                                  DIB_RGB_COLORS);
       },
       {0, 0, 0, 0}, 0},
      {"device source from INT_MIN",
       [](HDC dc, HDC src, const void*, const BITMAPINFO*, const BITMAPINFO*, HBITMAP) {
         // The distance from destination to source is INT_MIN - INT_MAX = -4294967295, too wide
         // for 32 bits.
         return static_cast<int>(BitBlt(dc, INT_MAX, INT_MAX, INT_MAX, INT_MAX, src, INT_MIN, INT_MIN, SRCCOPY));
       },
       {0, 0, 0, 0}, 0},
      {"device source stretched past INT_MAX",
       [](HDC dc, HDC src, const void*, const BITMAPINFO*, const BITMAPINFO*, HBITMAP) {
         // Each target column stands for about 2^28 source columns and each row for about 2^29
         // source rows. What is left of the 4 x 4 source from (1, 1) on therefore fits into the
         // first pixel.
         return static_cast<int>(StretchBlt(dc, 0, 0, 8, 4, src, 1, 1, INT_MAX, INT_MAX, SRCCOPY));
       },
       {0, 0, 1, 1}, 0x00FF00},
      {"device destination over the whole range",
       [](HDC dc, HDC src, const void*, const BITMAPINFO*, const BITMAPINFO*, HBITMAP) {
         return static_cast<int>(StretchBlt(dc, INT_MAX, INT_MAX, INT_MIN, INT_MIN, src, 0, 0, 4, 4, SRCCOPY));
       },
       {0, 0, 8, 4}, 0x00FF00},
      {"pattern over the whole range",
       [](HDC dc, HDC, const void*, const BITMAPINFO*, const BITMAPINFO*, HBITMAP) {
         return static_cast<int>(PatBlt(dc, INT_MAX, INT_MAX, INT_MIN, INT_MIN, PATCOPY));
       },
       {0, 0, 8, 4}, 0x0000FF},
      {"pattern from INT_MAX",
       [](HDC dc, HDC, const void*, const BITMAPINFO*, const BITMAPINFO*, HBITMAP) {
         return static_cast<int>(PatBlt(dc, INT_MAX, 0, INT_MAX, 4, PATCOPY));
       },
       {0, 0, 0, 0}, 0},
      {"mask from INT_MAX",
       [](HDC dc, HDC src, const void*, const BITMAPINFO*, const BITMAPINFO*, HBITMAP mask) {
         // MAKEROP4 takes the raster operation for mask bits of 1 first and for bits of 0 second.
         // Outside the mask bitmap the bits count as 0, so the 4 x 4 area gets the brush and not
         // the green source.
         return static_cast<int>(MaskBlt(dc, 0, 0, 4, 4, src, 0, 0, mask, INT_MAX, INT_MAX, MAKEROP4(SRCCOPY, PATCOPY)));
       },
       {0, 0, 4, 4}, 0x0000FF},
  };
  for (const Case& c : cases) {
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) target.set(x, y, 0xFFFFFF);
    c.blit(target.dc(), source.dc(), red, &info, &top_down, mask);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
        EXPECT_EQ(target.get(x, y) & 0xFFFFFF, inside ? c.color : 0xFFFFFFu) << c.name << " " << x << "," << y;
      }
  }
  // The stock brush goes back first, because a brush that is still selected outlives DeleteObject.
  SelectObject(target.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(blue);
  DeleteObject(mask);
}

// A metafile DC answers FALSE for rectangles whose far edge does not fit an int, where the bitmap
// target above draws just the visible part.
TEST(ExtremeInput, MetafilesRefuseBlitsPastTheIntRange) {
  HDC metafile = CreateEnhMetaFileA(0, nullptr, nullptr, nullptr);
  ASSERT_TRUE(metafile);
  DibDC source(4, 4, 32);
  EXPECT_FALSE(BitBlt(metafile, INT_MAX, 0, 4, 4, source.dc(), 0, 0, SRCCOPY));
  // Here the source is at fault: a height of -1 from INT_MIN ends at INT_MIN - 1.
  EXPECT_FALSE(StretchBlt(metafile, 0, 0, 4, 4, source.dc(), 0, INT_MIN, 4, -1, SRCCOPY));
  EXPECT_FALSE(PatBlt(metafile, 0, INT_MAX, 4, 4, PATCOPY));
  // An ordinary blit is still accepted, so the refusals neither end the recording nor spoil the
  // DC.
  EXPECT_TRUE(BitBlt(metafile, 0, 0, 4, 4, source.dc(), 0, 0, SRCCOPY));
  DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
}

TEST(ExtremeInput, FiguresAtTheEndsOfTheCoordinateRange) {
  // Figures reaching the ends of the int range: the surface lies inside
  // them, so the brush covers it, and the pen arithmetic does not overflow.
  DibDC target(8, 8, 32);
  // A pen 5 wide reaches about 2 units beyond the outline, so an edge at INT_MAX leaves the range
  // once the pen is added.
  HPEN pen = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(target.dc(), pen);
  SelectObject(target.dc(), brush);
  struct Case {
    const char* name;
    BOOL (*draw)(HDC);
  };
  // From INT_MIN to INT_MAX is 2^32 - 1 units, twice what an int holds; the ellipse's halves give
  // exactly INT_MAX. The pie's radials point down and then right from a centre near (0, 0). Drawn
  // counterclockwise, that is the lower right quarter, where the surface lies.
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

TEST(ExtremeInput, AClipPathTallerThanTheSurfaceClipsWhatTheSurfaceShows) {
  // A slanted path a quarter of a billion rows tall: only the surface's rows
  // are scanned, and drawing afterwards is clipped to the path there.
  DibDC target(8, 8, 32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) target.set(x, y, 0xFFFFFF);
  ASSERT_TRUE(BeginPath(target.dc()));
  // The right edge runs from x = 0 to x = 4 over 2^28 rows. The surface sits halfway down, where
  // the edge is at about x = 2 and the left edge far out at -(1 << 26). Columns 0 and 1 are
  // inside, column 7 is not.
  MoveToEx(target.dc(), 0, -(1 << 27), nullptr);
  LineTo(target.dc(), 4, 1 << 27);
  LineTo(target.dc(), -(1 << 27), 1 << 27);
  ASSERT_TRUE(EndPath(target.dc()));
  ASSERT_TRUE(SelectClipPath(target.dc(), RGN_COPY));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  RECT all{0, 0, 8, 8};
  // FillRect gets its brush as an argument and never selects it, so the brush can be deleted right
  // after.
  FillRect(target.dc(), &all, brush);
  DeleteObject(brush);
  EXPECT_EQ(target.get(0, 4) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(target.get(7, 4) & 0xFFFFFF, 0xFFFFFFu);
  RECT box{};
  EXPECT_NE(GetClipBox(target.dc(), &box), ERROR);
  // The clip box must stay within the surface's rows although the path itself reaches 2^27 rows
  // above and below.
  EXPECT_GE(box.top, 0);
  EXPECT_LE(box.bottom, 8);
}

}  // namespace
