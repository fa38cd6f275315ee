/*
 * Checks the galleries' layout, framing and timer arithmetic on plain numbers, without opening a
 * window. The grid tests place cells and the preview in a client of a given width. The frame tests
 * follow a preview's framing from the objects' bounds, through growing and clamping, to the part
 * of a larger virtual picture that is rendered. The timer tests cover the intervals and the
 * stepping of frames. Expected values are worked out by hand, so a change of rounding in the code
 * shows up here.
 */
#include <gtest/gtest.h>

#include "galleries/gallery_layout.h"
#include "galleries/preview_flags.h"
#include "galleries/preview_framing.h"

namespace {

// RECT is a plain C struct without operator==, so EXPECT_EQ cannot compare two of them; Text below
// makes a failure readable.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(GalleryGrid, TwelveCellsRingTheHoleOfAFourByFourGrid) {
  // 93 x 70 cells in a client 20 pixels wider than four cells: margin 10.
  const GalleryGrid grid{93, 70, 4 * 93 + 20};
  // Between the top and bottom rows the even cells run down the left column and the odd ones down
  // the right. Cell 7 is thus column 3, row 2, at x = 10 + 279 = 289 and y = 140.
  const struct {
    int cell;
    int column, row;
  } cases[] = {{0, 0, 0}, {3, 3, 0}, {4, 0, 1}, {5, 3, 1}, {6, 0, 2},
               {7, 3, 2}, {8, 0, 3}, {9, 1, 3}, {11, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const int x = 10 + 93 * c.column, y = 70 * c.row;
    EXPECT_TRUE(Same(grid.CellRect(c.cell), RECT{x, y, x + 93, y + 70})) << Text(grid.CellRect(c.cell));
  }
}

TEST(GalleryGrid, ANarrowClientPutsTheGridAtItsLeftEdge) {
  const GalleryGrid grid{93, 70, 200};
  // Centring would give (200 - 372) / 2 = -86 and push the first column out of the client, so the
  // margin stops at 0.
  EXPECT_EQ(grid.Margin(), 0);
  EXPECT_TRUE(Same(grid.CellRect(5), RECT{279, 70, 372, 140}));
}

TEST(GalleryGrid, ThePreviewAreaIsFourToThreeAndThePreviewSitsANinthInside) {
  const GalleryGrid grid{93, 70, 372};
  // The area is one pixel narrower than the two-cell hole: 186 - 1 = 185. Its height is 3 * 185 /
  // 4 + 1 = 139, which puts the bottom at 70 + 139 = 209.
  EXPECT_TRUE(Same(grid.PreviewArea(), RECT{93, 70, 278, 209})) << Text(grid.PreviewArea());
  // m = 9: left + 9, top + 7, right - 8, bottom from the 4:3 width.
  EXPECT_TRUE(Same(grid.PreviewRect(), RECT{102, 77, 270, 203})) << Text(grid.PreviewRect());
}

TEST(PreviewFrame, GrowsEachAxisByAQuarterAndSquaresTheFrame) {
  // The quarter is added on each side, so an axis becomes 1.5 times as long. In the first case y
  // grows from 0.4 to 0.6 long and x from 0.2 to 0.3, then x is widened to 0.6 about its middle.
  // The result may leave the range 0 to 1, as the third case does.
  const struct {
    PreviewFrame bounds, expected;
  } cases[] = {
      {{0.4, 0.6, 0.3, 0.7}, {0.2, 0.8, 0.2, 0.8}},  // taller: x widened about 0.5
      {{0.2, 0.6, 0.5, 0.6}, {0.1, 0.7, 0.25, 0.85}},  // wider: y heightened about 0.55
      {{0.0, 0.4, 0.0, 0.4}, {-0.1, 0.5, -0.1, 0.5}},
  };
  for (const auto& c : cases) {
    const PreviewFrame f = GrowAndSquareFrame(c.bounds);
    EXPECT_NEAR(f.x0, c.expected.x0, 1e-9);
    EXPECT_NEAR(f.x1, c.expected.x1, 1e-9);
    EXPECT_NEAR(f.y0, c.expected.y0, 1e-9);
    EXPECT_NEAR(f.y1, c.expected.y1, 1e-9);
  }
}

TEST(PreviewFrame, ClampingWidensAThinFrameAndShiftsOrCutsItIntoTheView) {
  // A frame that crosses an edge is shifted with its size kept: 0.5 to 1.2 moves down by 0.2.
  // Where the shift would pass the other edge it is cut: 0.1 to 1.3 would become -0.2 to 1.0 and
  // ends as 0 to 1. The thin frame comes out 0.02 high and, for 200 x 150, 4/3 of that wide, about
  // its old centre.
  const struct {
    const char* name;
    PreviewFrame frame;
    int w, h;
    PreviewFrame expected;
  } cases[] = {
      {"thin, 4:3", {0.5, 0.505, 0.5, 0.6}, 200, 150, {0.5025 - 0.04 / 3, 0.5025 + 0.04 / 3, 0.54, 0.56}},
      {"inside", {0.2, 0.6, 0.3, 0.7}, 100, 100, {0.2, 0.6, 0.3, 0.7}},
      {"low edge below 0", {-0.2, 0.4, 0.1, 0.5}, 100, 100, {0.0, 0.6, 0.1, 0.5}},
      {"high edge above 1", {0.5, 1.2, 0.1, 0.5}, 100, 100, {0.3, 1.0, 0.1, 0.5}},
      {"moved down to 0 only", {0.1, 1.3, 0.1, 0.5}, 100, 100, {0.0, 1.0, 0.1, 0.5}},
      {"wider than the view", {-0.2, 1.3, -0.5, 1.5}, 100, 100, {0.0, 1.0, 0.0, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PreviewFrame f = ClampFrame(c.frame, c.w, c.h);
    EXPECT_NEAR(f.x0, c.expected.x0, 1e-9);
    EXPECT_NEAR(f.x1, c.expected.x1, 1e-9);
    EXPECT_NEAR(f.y0, c.expected.y0, 1e-9);
    EXPECT_NEAR(f.y1, c.expected.y1, 1e-9);
  }
}

TEST(PreviewFrame, AFrameOfTheMiddleHalfRendersTheMiddleOfATwiceAsLargePicture) {
  const PreviewPass pass = PreviewPassFor({0.25, 0.75, 0.25, 0.75}, 186, 140);
  // Half the view has to fill 186 pixels, so the whole view is 186 / 0.5 = 372 wide. The part
  // starts at 0.25 * 372 = 93, and its top is (1 - 0.75) * 280 = 70.
  EXPECT_EQ(pass.virtualWidth, 372);
  EXPECT_EQ(pass.virtualHeight, 280);
  EXPECT_TRUE(Same(pass.part, RECT{93, 70, 279, 210})) << Text(pass.part);
  // y runs upwards in the frame: the upper part of the view is the top rows.
  const PreviewPass upper = PreviewPassFor({0.0, 0.5, 0.5, 1.0}, 100, 100);
  // The virtual picture is 200 x 200 here. Without turning y over, the part would be rows 100 to
  // 200.
  EXPECT_TRUE(Same(upper.part, RECT{0, 0, 100, 100})) << Text(upper.part);
}

TEST(PreviewTimers, AnimationStepsEvery35MsAPictureShowsAfter250Ms) {
  // Animation decides when both flags are set. With neither flag the interval is 0.
  EXPECT_EQ(PreviewTimerInterval(kPreviewAnimated | kPreviewRendersToPicture), 35);
  EXPECT_EQ(PreviewTimerInterval(kPreviewRendersToPicture), 250);
  EXPECT_EQ(PreviewTimerInterval(kPreviewUsesRenderDevice), 0);
}

TEST(PreviewTimers, FramesWrapAtBothEndsAndABackwardRoundStartsAtTheLastFrame) {
  const struct {
    int frame, count;
    bool forward;
    // The count is itself a valid frame: frame 60 of 60 is shown before the wrap to 0, and going
    // backward 0 is followed by 60. A count of 0 stays on frame 0.
    int next;
  } cases[] = {{0, 60, true, 1}, {60, 60, true, 0}, {5, 60, false, 4}, {0, 60, false, 60}, {0, 0, true, 0}};
  for (const auto& c : cases) EXPECT_EQ(NextPreviewFrame(c.frame, c.count, c.forward), c.next) << c.frame;
  EXPECT_EQ(FirstPreviewFrame(60, false), 60);
  EXPECT_EQ(FirstPreviewFrame(60, true), 0);
}

}  // namespace
