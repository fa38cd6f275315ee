// The track window's layout: the part rectangles of the full window and of
// the compact bar, rows under the vertical offset, the zoom's pixel length
// and the horizontal scroll limits.
#include "timeline/track_geometry.h"

#include <gtest/gtest.h>
#include <platform/core.h>

namespace {

// Builds a geometry without any window. Duration, pixel length and offsets keep their defaults
// until a test sets them.
bxTrackGeometry Window(int width, int height, DWORD style = 0) {
  bxTrackGeometry g;
  g.ApplyStyle(style);
  g.width = width;
  g.height = height;
  return g;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

TEST(TrackGeometry, PartsOfTheFullWindow) {
  const bxTrackGeometry g = Window(400, 200);
  // Rows repeat every 24 pixels (icon tops 32, 56, 80) and a level indents by 2, so level 3 starts
  // at 4 + 6 = 10. The indent stops at 16 pixels: level 12 starts at 20, not 28.
  struct Case {
    int part, row, level;
    RECT rect;
  } cases[] = {
      {kPartModeButton, 0, 0, {0, 2, 24, 26}},
      {kPartHeader, 0, 0, {24, 2, 400, 26}},
      {kPartVScroll, 0, 0, {384, 28, 398, 184}},
      {kPartIcon, 0, 0, {4, 32, 24, 52}},
      {kPartIcon, 1, 3, {10, 56, 30, 76}},
      {kPartIcon, 2, 12, {20, 80, 40, 100}},
      {kPartBar, 1, 0, {42, 56, 382, 76}},
      {kPartIconColumn, 0, 0, {4, 32, 20, 182}},
      {kPartBarsColumn, 0, 0, {22, 32, 382, 182}},
      {kPartRuler, 0, 0, {45, 4, 379, 24}},
      {kPartHScroll, 0, 0, {2, 184, 384, 198}},
      {kPartRows, 0, 0, {4, 32, 382, 182}},
      {kPartBelowHeader, 0, 0, {0, 26, 400, 200}},
      {kPartMarkerStrip, 0, 0, {45, 14, 379, 21}},
  };
  for (const Case& c : cases) {
    const RECT r = g.Part(c.part, c.row, c.level);
    EXPECT_EQ(r.left, c.rect.left) << "part " << c.part << " row " << c.row;
    EXPECT_EQ(r.top, c.rect.top) << "part " << c.part << " row " << c.row;
    EXPECT_EQ(r.right, c.rect.right) << "part " << c.part << " row " << c.row;
    EXPECT_EQ(r.bottom, c.rect.bottom) << "part " << c.part << " row " << c.row;
  }
  EXPECT_TRUE(Empty(g.Part(kPartBar, -1))) << "a track without a row";
  EXPECT_TRUE(Empty(g.Part(kPartMarker, 0, 0, 30))) << "a marker left of the strip";
  // The last argument is the marker's x in the window. The rectangle takes three pixels on each
  // side of it, 97 to 103, and the right edge is exclusive.
  const RECT marker = g.Part(kPartMarker, 0, 0, 100);
  EXPECT_EQ(marker.left, 97);
  EXPECT_EQ(marker.right, 104);
}

TEST(TrackGeometry, ACompactBarHasNoScrollBarsNoIconsAndASmallerHeader) {
  const bxTrackGeometry g = Window(300, 50, kTrackStyleCompact);
  EXPECT_FALSE(g.vScroll);
  EXPECT_FALSE(g.hScroll);
  EXPECT_FALSE(g.icons);
  EXPECT_EQ(g.headerHeight, 18);
  EXPECT_EQ(g.Part(kPartBar, 0).right, 290) << "ends 10 pixels before the right edge";
  EXPECT_EQ(g.Part(kPartBar, 0).left, 4 + 18 + 8);
  const bxTrackGeometry plain = Window(300, 50, kTrackStyleNoHeader);
  EXPECT_EQ(plain.TopOfRows(), 2);
}

TEST(TrackGeometry, RowsFollowTheVerticalOffset) {
  bxTrackGeometry g = Window(400, 200);
  // An offset of 10 moves the first row up from 32 to 22. It owns 24 pixels, 22 to 45, of which
  // the last four are the gap.
  g.vOffset = 10;
  EXPECT_EQ(g.RowTop(0), 22);
  EXPECT_EQ(g.RowAt(22), 0);
  EXPECT_EQ(g.RowAt(45), 0) << "the gap belongs to the row above";
  EXPECT_EQ(g.RowAt(46), 1);
  // One pixel above the first row must give a negative row; a plain division of -1 by 24 would
  // round to row 0.
  EXPECT_LT(g.RowAt(21), 0);
}

TEST(TrackGeometry, ZoomSetsThePixelLengthOfTheSlide) {
  bxTrackGeometry g = Window(400, 200);
  g.duration = 15000;
  const LONG width = RectWidth(g.Part(kPartRuler));
  g.scroll = 50;
  // A first argument of -1 asks for Fit, where the slide is as long as the ruler and nothing is
  // left to scroll.
  g.SetPixelLength(g.PixelLengthFor(-1, FALSE));
  EXPECT_EQ(g.pixelLength, width) << "Fit fills the ruler area";
  EXPECT_EQ(g.scroll, 0);
  EXPECT_EQ(g.TimeToX(15000), g.Part(kPartRuler).right);
  EXPECT_EQ(g.PixelLengthFor(1000, FALSE), 15 * width) << "1 sec on a 15 s slide";
  // 334 * 15000 / 60000 is 83.5, so the check allows a pixel for rounding.
  EXPECT_NEAR(g.PixelLengthFor(60000, FALSE), width / 4.0, 1) << "1 min on a 15 s slide";
  // With TRUE the first argument is a share of the slide in hundredths of a percent, so 2500 does
  // not depend on the duration.
  EXPECT_EQ(g.PixelLengthFor(2500, TRUE), 4 * width) << "25% of the slide";
  g.SetPixelLength(15 * width);
  g.scroll = 1000;
  g.SetPixelLength(g.PixelLengthFor(-1, FALSE));
  EXPECT_EQ(g.scroll, 0) << "back to Fit";
}

TEST(TrackGeometry, AWindowEnlargedAtTheRightEndScrollsBack) {
  bxTrackGeometry g = Window(400, 200);
  g.duration = 15000;
  // Five seconds across 334 pixels make the 15 s slide 1002 pixels long, which leaves 668 to
  // scroll.
  g.SetPixelLength(g.PixelLengthFor(5000, FALSE));
  g.scroll = g.MaxScroll();
  LONG start = 0, end = 0;
  g.VisibleRange(&start, &end);
  EXPECT_EQ(end, 15000);
  g.width = 1400;
  // With the same margins the ruler is now 1334 pixels and the slide 4002, so the right end needs
  // a scroll of 2668. Left at 668, the view would end near 7.5 s.
  g.SetPixelLength(g.PixelLengthFor(5000, FALSE));
  g.ClampScroll();
  g.VisibleRange(&start, &end);
  EXPECT_EQ(end, 15000) << "no empty space after the slide's end";
  EXPECT_EQ(g.scroll, g.MaxScroll());
  g.scroll = 123456;
  g.ClampScroll();
  EXPECT_EQ(g.scroll, g.MaxScroll());
}

TEST(TrackGeometry, TimesAndPixelsAndCentring) {
  bxTrackGeometry g = Window(400, 200);
  g.duration = 10000;
  // Ten milliseconds a pixel: the 334 visible pixels cover 3340 ms, from 2000 to 5340.
  g.pixelLength = 1000;
  g.scroll = 200;
  EXPECT_EQ(g.TimeToX(2500), 45 + 250 - 200);
  EXPECT_EQ(g.XToTime(45 + 250 - 200), 2500);
  LONG start = 0, end = 0;
  g.VisibleRange(&start, &end);
  EXPECT_EQ(start, 2000);
  EXPECT_EQ(end, 2000 + MulDiv(334, 10000, 1000));
  // Half the visible range is 1670 ms, so centring 5000 starts the view at 3330 ms, which is pixel
  // 333.
  EXPECT_EQ(g.ScrollToCenter(5000), MulDiv(5000 - (end - start) / 2, 1000, 10000));
  EXPECT_EQ(g.ScrollToCenter(100), 0) << "never before the slide";
}

}  // namespace
