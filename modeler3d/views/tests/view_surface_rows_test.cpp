/*
 * Feeds synthetic rows into a view surface and checks both the pixels that arrive and how they are
 * divided into draws, which the fixture records in gdi.dibs. Rows from Row() encode their position
 * as a colour, so one shown in the wrong place is noticed. They go in with an explicit rectangle
 * through PutRowSpan, or in sequence through PutNextRow after StartRows; AbortUpdate ends the
 * image and shows what is still held. The fixture's clock is moved by hand, so the timed flushes
 * need no real waiting.
 */
#include <algorithm>
#include <cstring>

#include "views/tests/surface_fixture.h"

namespace viewstest {
namespace {

// A 32-bit row whose colour follows the row number.
std::vector<uint8_t> Row(int width, int y) {
  // The bytes of a pixel are blue, green, red and a spare one left at 0, which is the order
  // RowColour relies on.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  for (int x = 0; x < width; ++x) {
    row[x * 4] = static_cast<uint8_t>(x);
    row[x * 4 + 1] = static_cast<uint8_t>(y);
    row[x * 4 + 2] = static_cast<uint8_t>(255 - y);
  }
  return row;
}

// The masks repeat the byte wrap in Row: pixel 300 of row 5 has blue 300 & 0xFF = 44, giving
// RGB(250, 5, 44).
COLORREF RowColour(int x, int y) { return RGB(255 - (y & 0xFF), y & 0xFF, x & 0xFF); }

const PixelFormat kRgba(pixel_code::kRgba32);

class SurfaceRowsTest : public SurfaceTest {};

TEST_F(SurfaceRowsTest, RegionOnA32BitScreenShowsInStripsOf22Rows) {
  struct Case {
    int regionHeight;
    bool endImage;
  };
  // With height 480 the region's last row arrives, and the partial last band shows without
  // AbortUpdate. With 481 one row never comes, so the last 18 rows stay held until AbortUpdate.
  for (const Case c : {Case{480, false}, Case{481, true}}) {
    SCOPED_TRACE(c.regionHeight);
    Open(640, 480);
    surface->CreateOffscreenBitmap(640, 480);
    const Rect region{0, 0, 640, c.regionHeight};
    surface->BeginUpdate(&region);
    EXPECT_EQ(surface->RowBytes(), 2560);
    EXPECT_EQ(surface->BandRows(), 22);
    for (int y = 0; y < 480; ++y) {
      // A single row is passed with bottom equal to top, unlike the region, whose bottom is
      // exclusive.
      const Rect rect{0, y, 640, y};
      surface->PutRowSpan(&rect, Row(640, y).data(), &kRgba);
    }
    if (c.endImage) {
      EXPECT_EQ(gdi.dibs.size(), 21u);
      surface->AbortUpdate();
    }
    ASSERT_EQ(gdi.dibs.size(), 22u);
    for (int i = 0; i < 21; ++i) {
      EXPECT_EQ(gdi.dibs[i].y, i * 22);
      EXPECT_EQ(gdi.dibs[i].height, 22);
    }
    // 21 full bands cover 21 * 22 = 462 rows, which leaves 480 - 462 = 18 for the last one.
    EXPECT_EQ(gdi.dibs[21].y, 462);
    EXPECT_EQ(gdi.dibs[21].height, 18);
    EXPECT_EQ(surface->DisplayFormat().GetCode(), pixel_code::kRgba32);
    // Rows 21 and 22, and 461 and 462, lie on either side of a band boundary, where an offset
    // error would show first.
    for (const int y : {0, 21, 22, 461, 462, 479}) {
      EXPECT_EQ(WindowPixel(5, y), RowColour(5, y)) << y;
      EXPECT_EQ(BitmapPixel(300, y), RowColour(300, y)) << y;
    }
    // The test framework runs TearDown once more after the body, so the fixture's version has to
    // bear a repeated call.
    TearDown();
    gdi.dibs.clear();
  }
}

TEST_F(SurfaceRowsTest, SixteenBitScreenHoldsSixteenBitRows) {
  Open(64, 8, 16);
  surface->CreateOffscreenBitmap(64, 8);
  const Rect region{0, 0, 64, 8};
  surface->BeginUpdate(&region);
  for (int y = 0; y < 8; ++y) {
    const Rect rect{0, y, 64, y};
    surface->PutRowSpan(&rect, Row(64, y * 32).data(), &kRgba);
  }
  EXPECT_EQ(surface->DisplayFormat().GetCode(), pixel_code::kRgb555);
  EXPECT_EQ(gdi.lastHeader.biBitCount, 16);
  // Row 3 was filled with the value 3 * 32 = 96, so pixel 40 is RGB(159, 96, 40) before
  // conversion. Five bits a channel keep steps of about 8, hence the tolerance.
  const COLORREF c = WindowPixel(40, 3);
  EXPECT_NEAR(GetRValue(c), 255 - 96, 8);
  EXPECT_NEAR(GetGValue(c), 96, 8);
  EXPECT_NEAR(GetBValue(c), 40, 8);
}

TEST_F(SurfaceRowsTest, EightBitScreenHoldsPalettedRowsWithThePaletteInTheHeader) {
  Open(32, 4, 8);
  surface->CreateOffscreenBitmap(32, 4);
  surface->CreateDefaultPalette();
  std::vector<uint8_t> red(32 * 4, 0);
  for (int x = 0; x < 32; ++x) red[x * 4 + 2] = 255;
  const Rect region{0, 0, 32, 4};
  surface->BeginUpdate(&region);
  for (int y = 0; y < 4; ++y) {
    const Rect rect{0, y, 32, y};
    surface->PutRowSpan(&rect, red.data(), &kRgba);
  }
  EXPECT_EQ(surface->DisplayFormat().GetCode(), pixel_code::kIndexed8);
  EXPECT_EQ(gdi.lastHeader.biBitCount, 8);
  EXPECT_EQ(gdi.lastHeader.biClrUsed, 256u);
  ASSERT_EQ(gdi.lastColours.size(), 256u);
  PALETTEENTRY entries[256];
  ASSERT_EQ(GetPaletteEntries(surface->GdiPalette(), 0, 256, entries), 256u);
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(gdi.lastColours[i].rgbRed, entries[i].peRed) << i;
    ASSERT_EQ(gdi.lastColours[i].rgbBlue, entries[i].peBlue) << i;
  }
  // Pure red has to survive the trip to a palette index and back without any change.
  EXPECT_EQ(WindowPixel(10, 2), RGB(255, 0, 0));
}

TEST_F(SurfaceRowsTest, BottomUpProducerFillsFromTheLastRow) {
  Open(50, 60);
  surface->CreateOffscreenBitmap(50, 60);
  const Rect bounds{0, 0, 50, 60};
  surface->StartRows(views::kBottomUpRows, &bounds);
  // PutNextRow takes no position: the surface counts upwards from the bottom row itself, so the
  // rows must be sent from 59 down to 0.
  for (int y = 59; y >= 0; --y) surface->PutNextRow(Row(50, y).data(), &kRgba);
  surface->AbortUpdate();
  for (const int y : {0, 1, 30, 58, 59}) EXPECT_EQ(WindowPixel(7, y), RowColour(7, y)) << y;
  // The first band drawn must end at the bottom edge of the picture.
  EXPECT_EQ(gdi.dibs.front().y + gdi.dibs.front().height, 60);
}

TEST_F(SurfaceRowsTest, RowWithoutARegionShowsAtOnce) {
  Open(200, 20);
  const Rect rect{10, 5, 110, 5};
  surface->PutRowSpan(&rect, Row(100, 9).data(), &kRgba);
  ASSERT_EQ(gdi.dibs.size(), 1u);
  EXPECT_EQ(gdi.dibs[0].height, 1);
  // The row starts at x = 10, so window pixel 15 shows the row's pixel 5; the green value is the 9
  // given to Row, not the window row.
  EXPECT_EQ(WindowPixel(15, 5), RowColour(5, 9));
  EXPECT_EQ(WindowPixel(15, 6), RGB(0, 0, 0));
}

TEST_F(SurfaceRowsTest, HalfBandShowsWithTheNextRowAfterTwoSeconds) {
  Open(640, 100);
  surface->CreateOffscreenBitmap(640, 100);
  const Rect region{0, 0, 640, 100};
  surface->BeginUpdate(&region);
  const auto put = [&](int y) {
    const Rect rect{0, y, 640, y};
    surface->PutRowSpan(&rect, Row(640, y).data(), &kRgba);
  };
  for (int y = 0; y < 10; ++y) put(y);
  EXPECT_TRUE(gdi.dibs.empty());
  // One millisecond short of the limit row 10 is still held; at exactly 2000 row 11 brings out
  // rows 0 to 11 in one draw, itself included.
  clock->advance(1999);
  put(10);
  EXPECT_TRUE(gdi.dibs.empty());
  clock->advance(1);
  put(11);
  ASSERT_EQ(gdi.dibs.size(), 1u);
  EXPECT_EQ(gdi.dibs[0].y, 0);
  EXPECT_EQ(gdi.dibs[0].height, 12);
  EXPECT_EQ(WindowPixel(3, 11), RowColour(3, 11));
}

// A full band starts the two seconds again: the original due time passes
// without a flush, the restarted one shows the rows since the band.
TEST_F(SurfaceRowsTest, FullBandRestartsTheFlushTimer) {
  Open(640, 100);
  surface->CreateOffscreenBitmap(640, 100);
  const Rect region{0, 0, 640, 100};
  surface->BeginUpdate(&region);
  const auto put = [&](int y) {
    const Rect rect{0, y, 640, y};
    surface->PutRowSpan(&rect, Row(640, y).data(), &kRgba);
  };
  // These 21 rows are one short of a band, so row 21 fills it at 1500 ms and restarts the timer.
  for (int y = 0; y < 21; ++y) put(y);
  clock->advance(1500);
  put(21);
  ASSERT_EQ(gdi.dibs.size(), 1u);
  EXPECT_EQ(gdi.dibs[0].height, 22);
  clock->advance(1000);
  // This is 2500 ms after the first rows but only 1000 ms after the band, so row 22 is held. Row
  // 23 comes at 2000 ms after the band and shows both.
  put(22);
  EXPECT_EQ(gdi.dibs.size(), 1u);
  clock->advance(1000);
  put(23);
  ASSERT_EQ(gdi.dibs.size(), 2u);
  EXPECT_EQ(gdi.dibs[1].y, 22);
  EXPECT_EQ(gdi.dibs[1].height, 2);
  EXPECT_EQ(WindowPixel(3, 23), RowColour(3, 23));
  EXPECT_EQ(BitmapPixel(3, 23), RowColour(3, 23));
}

TEST_F(SurfaceRowsTest, ScanMarkerRowIsBlackAfterTheImageEnds) {
  Open(640, 60);
  surface->CreateOffscreenBitmap(640, 60);
  const Rect bounds{0, 0, 640, 60};
  surface->StartRows(views::kScanMarker, &bounds);
  std::vector<uint8_t> white(640 * 4, 255);
  for (int y = 0; y < 30; ++y) surface->PutNextRow(white.data(), &kRgba);
  // The first band covers rows 0 to 21, and the marker stands just below it, turning the still
  // black row 22 white. Rows 22 to 29 are held, so row 23 stays black.
  EXPECT_EQ(WindowPixel(100, 22), RGB(255, 255, 255) ^ RGB(0, 0, 0));
  EXPECT_EQ(WindowPixel(100, 23), RGB(0, 0, 0));
  for (int y = 30; y < 60; ++y) surface->PutNextRow(white.data(), &kRgba);
  surface->AbortUpdate();
  // The second band ends at row 43, which puts the marker on row 44. The end of the image leaves
  // that row black in window and bitmap, while row 22, where the marker stood before, has its
  // picture back.
  EXPECT_EQ(WindowPixel(100, 44), RGB(0, 0, 0));
  EXPECT_EQ(BitmapPixel(100, 44), RGB(0, 0, 0));
  for (const int y : {21, 22, 43, 45, 59}) EXPECT_EQ(WindowPixel(100, y), RGB(255, 255, 255)) << y;
}

TEST_F(SurfaceRowsTest, ImageEndedBeforeAnyMarkerKeepsItsRows) {
  Open(64, 20);
  surface->CreateOffscreenBitmap(64, 20);
  const Rect bounds{0, 0, 64, 20};
  surface->StartRows(views::kScanMarker | views::kBottomUpRows, &bounds);
  std::vector<uint8_t> white(64 * 4, 255);
  for (int y = 0; y < 20; ++y) surface->PutNextRow(white.data(), &kRgba);
  surface->AbortUpdate();
  for (const int y : {0, 10, 19}) EXPECT_EQ(BitmapPixel(3, y), RGB(255, 255, 255)) << y;
}

TEST_F(SurfaceRowsTest, RowWiderThanTheBandGetsABandOfOneRow) {
  Open(400, 10);
  const Rect region{0, 0, 20'000, 3};
  surface->BeginUpdate(&region);
  // A row takes 20,000 * 4 = 80,000 bytes, yet the band height never drops to 0; each row is then
  // drawn on its own.
  EXPECT_EQ(surface->BandRows(), 1);
  for (int y = 0; y < 3; ++y) {
    const Rect rect{0, y, 20'000, y};
    surface->PutRowSpan(&rect, Row(20'000, y).data(), &kRgba);
  }
  ASSERT_EQ(gdi.dibs.size(), 3u);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(gdi.dibs[y].y, y);
    EXPECT_EQ(gdi.dibs[y].height, 1);
  }
  EXPECT_EQ(WindowPixel(200, 2), RowColour(200, 2));
}

TEST_F(SurfaceRowsTest, ReadPixelsReadsTheRectanglesRowsOnly) {
  Open(40, 30);
  surface->CreateOffscreenBitmap(40, 30);
  // The colours are packed with red in the high byte, so 0x0000FF is blue. The green strip covers
  // rows 10 to 19, exactly the rows read below.
  surface->FillRect(0, 0, 40, 30, IntPair{0x0000FF, 0});
  surface->FillRect(0, 10, 40, 20, IntPair{0x00FF00, 0});
  const Rect rect{5, 10, 25, 20};
  // The 0xEE filling makes a byte that GetRowSpan does not write fail the checks, the spare byte
  // included.
  std::vector<uint8_t> rgba(20 * 10 * 4, 0xEE);
  ASSERT_EQ(surface->GetRowSpan(rgba.data(), &rect, &kRgba), rgba.data());
  for (size_t i = 0; i < rgba.size(); i += 4) {
    ASSERT_EQ(rgba[i + 1], 0xFF) << i;
    ASSERT_EQ(rgba[i] + rgba[i + 2] + rgba[i + 3], 0) << i;
  }

  surface->CreateDefaultPalette();
  PaletteRef palette = PaletteRef::Make(0);
  palette->SetSystemPalette();
  const PixelFormat indexed(pixel_code::kIndexed8, palette.get());
  std::vector<uint8_t> indexes(20 * 10, 0);
  ASSERT_EQ(surface->GetRowSpan(indexes.data(), &rect, &indexed), indexes.data());
  const int green = palette->FindNearest(0, 255, 0, 0);
  EXPECT_TRUE(std::all_of(indexes.begin(), indexes.end(), [&](uint8_t i) { return i == green; }));

  std::vector<uint8_t> sixteen(20 * 10 * 2, 0);
  const PixelFormat rgb555(pixel_code::kRgb555);
  // A 16-bit destination is refused with null, where the supported formats return the buffer
  // passed in.
  EXPECT_EQ(surface->GetRowSpan(sixteen.data(), &rect, &rgb555), nullptr);
}

}  // namespace
}  // namespace viewstest
