/*
 * Steps the roll, snake and slider transitions over small canvases and checks the pixels and the
 * state they leave in the instance. Each run sends kPrepare first and then passes the same
 * instance to every step, because the handlers keep their place in it. Steps are driven either by
 * a progress up to 10000 or, with timed set, by the fixture's clock; a result of 1 means more is
 * to come and 0 that the new picture is complete. The slider tests have no new picture and draw
 * through a callback that also records the rectangles it was given.
 */
#include "tests/transitions_fixture.h"

#include <platform/core.h>

#include <vector>

namespace {

// Tests add timing, modes or a callback to the returned copy, and must do so before kPrepare.
trnInstance Kind(LONG kind) {
  trnInstance t;
  t.kind = kind;
  t.buildIn = 1;
  return t;
}

// A new picture whose 9 x 9 cells of 10 pixels each have their own colour.
COLORREF CellColour(int row, int column) { return RGB(10 + row * 25, 10 + column * 25, 77); }

// Needs a canvas of at least 90 x 90. The largest component is 10 + 8 * 25 = 210, so no colour
// wraps, all 81 differ and none is the old picture's black.
void PaintCells(Canvas& c) {
  for (int row = 0; row < 9; ++row)
    for (int column = 0; column < 9; ++column) {
      HBRUSH brush = CreateSolidBrush(CellColour(row, column));
      const RECT cell{column * 10, row * 10, column * 10 + 10, row * 10 + 10};
      FillRect(c.dc(), &cell, brush);
      DeleteObject(brush);
    }
}

// The walker's cells from the centre outwards: left 1, down 1, right 2, up 2, ...
std::vector<POINT> SpiralOut() {
  // Points hold the column in x and the row in y. The walk starts (4, 4), (3, 4), (3, 5), (4, 5),
  // (5, 5).
  std::vector<POINT> cells{{4, 4}};
  int row = 4, column = 4, arm = 1;
  const int dr[4] = {0, 1, 0, -1}, dc[4] = {-1, 0, 1, 0};
  // Arms of 1, 1, 2, 2 up to 8, 8 cells make 73 with the centre. The size check then cuts the arm
  // of 9 after 8 cells, which keeps the walk inside the grid.
  for (int heading = 0; cells.size() < 81; heading = (heading + 1) % 4) {
    for (int i = 0; i < arm && cells.size() < 81; ++i) {
      row += dr[heading];
      column += dc[heading];
      cells.push_back({column, row});
    }
    if (heading % 2 == 1) ++arm;
  }
  return cells;
}

struct Drawn {
  std::vector<RECT> rects;
};

// The user pointer must be a Drawn. The rectangle is recorded as passed, before the DC clips it,
// so tests can check a piece's full size apart from the pixels it leaves.
void FillWhite(HDC dc, void* user, const RECT* rect) {
  static_cast<Drawn*>(user)->rects.push_back(*rect);
  HBRUSH white = CreateSolidBrush(kWhite);
  FillRect(dc, rect, white);
  DeleteObject(white);
}

}  // namespace

TEST_F(TransitionTest, RollDownOnTwoPixelsCompletesInOneCall) {
  Canvas old(40, 2, kBlack), fresh(40, 2, kWhite);
  trnInstance t = Kind(trn::kRollDown);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  EXPECT_EQ(Op(kProgress, &t, old, fresh, 0, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 80);
}

TEST_F(TransitionTest, RollDownUnrollsTheNewPictureAboveItsRoll) {
  // Every row of the new picture gets its own colour, none of them black, so a black pixel is one
  // the roll has not touched.
  Canvas old(20, 200, kBlack), fresh(20, 200, kBlack);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 20; ++x) SetPixel(fresh.dc(), x, y, RGB(y, 255 - y, 9));
  trnInstance t = Kind(trn::kRollDown);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  EXPECT_EQ(Op(kContinuing, &t, old, fresh, 0, 2500), 1);
  // Frontier 50 + 52: rows 0-49 are unrolled, the roll lies below, and
  // nothing has reached row 104.
  for (int y = 0; y < 50; ++y) ASSERT_EQ(old.at(5, y), RGB(y, 255 - y, 9)) << y;
  EXPECT_EQ(old.Count(kBlack, RECT{0, 104, 20, 200}), 20 * 96);
  // Fewer than 1080 black pixels in this band proves that some of the roll was drawn there.
  EXPECT_LT(old.Count(kBlack, RECT{0, 50, 20, 104}), 20 * 54);
  EXPECT_EQ(Op(kContinuing, &t, old, fresh, 0, 10000), 0);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(old.at(13, y), RGB(y, 255 - y, 9)) << y;
}

TEST_F(TransitionTest, ClockPacedRollDownAdvancesAtMostFiveBandsPerCall) {
  Canvas old(10, 100, kBlack), fresh(10, 100, kWhite);
  trnInstance t = Kind(trn::kRollDown);
  t.timed = 1;
  t.duration = 100;
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  // The clock is far past the 100 ms duration, yet one call must not catch up: five bands of two
  // rows give row 10.
  clock->advance(10000);
  EXPECT_EQ(Op(trn::kStep, &t, old, fresh), 1);
  EXPECT_EQ(t.roll.row, 10);
  // Each band's piece runs 52 pixels down the roll to its own row: the five
  // bands reached rows 0-9 and nothing further.
  EXPECT_EQ(old.Count(kWhite, RECT{0, 0, 10, 10}), 100);
  EXPECT_EQ(old.Count(kWhite), 100);
}

TEST_F(TransitionTest, SnakeInPushesEachNewCellInAtTheTopLeft) {
  Canvas old(90, 90, kBlack), fresh(90, 90, kBlack);
  PaintCells(fresh);
  trnInstance t = Kind(trn::kSnakeIn);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  // A progress of 10000 does not finish the snake at once. A cell takes nine calls, 18 pieces at
  // two a call, so ten calls bring in the centre cell, which comes first.
  for (int call = 0; call < 10; ++call) ASSERT_EQ(Op(kProgress, &t, old, fresh, 0, 10000), 1);
  EXPECT_EQ(old.at(5, 5), CellColour(4, 4));
  EXPECT_EQ(old.Count(CellColour(4, 4)), 100);
  // Nineteen calls cover two cells. The second is the centre's left neighbour, and it has pushed
  // the centre cell on to x 10 to 19.
  for (int call = 10; call < 19; ++call) ASSERT_EQ(Op(kProgress, &t, old, fresh, 0, 10000), 1);
  EXPECT_EQ(old.at(5, 5), CellColour(4, 3));
  EXPECT_EQ(old.at(15, 5), CellColour(4, 4));
}

TEST_F(TransitionTest, SnakeInCellsTravelTheInwardSpiral) {
  Canvas old(90, 90, kBlack), fresh(90, 90, kBlack);
  PaintCells(fresh);
  trnInstance t = Kind(trn::kSnakeIn);
  t.timed = 1;
  // 81 cells of 18 pieces are 1458 pieces, so each piece takes 1 ms.
  t.duration = 1458;
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  // 79 whole cells and 17 pieces of the 80th: every cell waits one push
  // short of its place, where the next cell of the walk belongs.
  clock->advance(79 * 18 + 17);
  // The loop does not move the clock; it repeats until the transition has caught up and a step
  // returns something other than 1. The limit turns an endless run into a failure.
  int calls = 0;
  while (Op(trn::kStep, &t, old, fresh) == 1 && calls < 1000) ++calls;
  ASSERT_LT(calls, 1000);
  EXPECT_EQ(t.snake.cellsDone, 79);
  const std::vector<POINT> walk = SpiralOut();
  // The walk runs outwards and the cells travel inwards, so cell k waits where k + 1 belongs: the
  // centre's cell, k = 0, still shows at row 4, column 3.
  for (size_t k = 0; k + 1 < 80; ++k) {
    const POINT at = walk[k + 1];
    EXPECT_EQ(old.at(at.x * 10 + 5, at.y * 10 + 5), CellColour(walk[k].y, walk[k].x)) << k;
  }
}

TEST_F(TransitionTest, SnakeInLeavesTheStripPastTheGridToTheFinalCopy) {
  Canvas old(100, 95, kBlack), fresh(100, 95, kWhite);
  trnInstance t = Kind(trn::kSnakeIn);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  // 100 / 9 gives cells 11 wide and 95 / 9 cells 10 high, so the grid ends at 99 and 90.
  EXPECT_EQ(t.snake.columnEdges[9], 99);
  EXPECT_EQ(t.snake.rowEdges[9], 90);
  // Starts at 1 to count the last call, which returns 0 and so never enters the loop: 729 + 1 =
  // 730.
  int calls = 1;
  while (Op(kProgress, &t, old, fresh, 0, 10000) == 1 && calls < 2000) {
    ++calls;
    ASSERT_EQ(old.Count(kWhite, RECT{99, 0, 100, 95}) + old.Count(kWhite, RECT{0, 90, 99, 95}), 0) << calls;
  }
  // Two pieces a call: 81 cells of 18 pieces.
  EXPECT_EQ(calls, 81 * 18 / 2 + 1);
  EXPECT_EQ(old.Count(kWhite), 100 * 95);
}

TEST_F(TransitionTest, ClockPacedSnakeInEndsOnTheNewPicture) {
  Canvas old(45, 45, kBlack), fresh(45, 45, kWhite);
  trnInstance t = Kind(trn::kSnakeIn);
  t.timed = 1;
  t.duration = 500;
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  int calls = 0;
  while (Op(trn::kStep, &t, old, fresh) == 1 && calls < 2000) {
    ++calls;
    clock->advance(1);
  }
  EXPECT_EQ(old.Count(kWhite), 45 * 45);
}

class SliderTest : public TransitionTest {
 protected:
  // Makes a new instance each time, so calls do not continue one another. The canvas and the
  // recorded rectangles do carry over; a test that counts rectangles again must clear them first.
  LONG Step(LONG mode, LONG code, LONG p) {
    t = Kind(trn::kSlider);
    t.slider.mode = mode;
    t.slider.code = code;
    t.callback = FillWhite;
    t.userData = &drawn;
    const RECT d = item, s = item;
    EXPECT_EQ(trnDispatch(trn::kPrepare, &t, 0, 0, old.dc(), &d, 0, &s), 1);
    return trnDispatch(kProgress, &t, 0, p, old.dc(), &d, 0, &s);
  }
  Canvas old{100, 50, kBlack};
  // 40 x 20 pixels, 800 in all, with room on every side to show drawing outside the item.
  const RECT item{20, 10, 60, 30};
  trnInstance t;
  Drawn drawn;
};

TEST_F(SliderTest, FromTheLeftSlidesTheItemInUnderItsClip) {
  // Half of the 40 pixels are in: the piece spans x 0 to 40, and the clip at 20 leaves 20 x 20 =
  // 400.
  EXPECT_EQ(Step(0, 2, 5000), 1);
  EXPECT_EQ(old.Count(kWhite, RECT{20, 10, 40, 30}), 400);
  EXPECT_EQ(old.Count(kWhite), 400);
  ASSERT_EQ(drawn.rects.size(), 1u);
  EXPECT_EQ(drawn.rects[0].left, 0);
  EXPECT_EQ(Step(0, 2, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 800);
}

TEST_F(SliderTest, FourCornersAtZeroDrawFourCopiesAllClippedAway) {
  Step(1, 0, 0);
  ASSERT_EQ(drawn.rects.size(), 4u);
  EXPECT_EQ(old.Count(kWhite), 0);
  // The first copy touches the item only at its top-left corner, so the clip leaves none of it.
  EXPECT_EQ(drawn.rects[0].right, item.left);
  EXPECT_EQ(drawn.rects[0].bottom, item.top);
}

TEST_F(SliderTest, EveryPieceButGrowsHasTheItemsFullSize) {
  for (LONG mode : {0L, 1L, 2L, 4L}) {
    drawn.rects.clear();
    Step(mode, 0x0002, 3000);
    ASSERT_FALSE(drawn.rects.empty()) << mode;
    for (const RECT& r : drawn.rects) {
      EXPECT_EQ(r.right - r.left, 40) << mode;
      EXPECT_EQ(r.bottom - r.top, 20) << mode;
    }
  }
  drawn.rects.clear();
  // Mode 3 changes the size instead of sliding. Nine tenths of 40 x 20 would be 36 x 18; the piece
  // is 2 smaller each way.
  Step(3, 0x0108, 9000);
  ASSERT_EQ(drawn.rects.size(), 1u);
  EXPECT_EQ(drawn.rects[0].right - drawn.rects[0].left, 34);
  EXPECT_EQ(drawn.rects[0].bottom - drawn.rects[0].top, 16);
}

TEST_F(SliderTest, DoubleFromTheCentreIsDoubleFromTheLeft) {
  Step(4, 8, 4000);
  // A copy, because the next Step refills the same vector.
  const std::vector<RECT> centre = drawn.rects;
  drawn.rects.clear();
  Step(4, 2, 4000);
  ASSERT_EQ(centre.size(), 2u);
  ASSERT_EQ(drawn.rects.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(EqualRect(&centre[i], &drawn.rects[i])) << i;
  // The second piece mirrors the first through the item's centre.
  EXPECT_EQ(drawn.rects[1].left - item.left, item.right - drawn.rects[0].right);
}

TEST_F(SliderTest, SplitClipsEachPieceToItsHalf) {
  Step(2, 0, 5000);
  ASSERT_EQ(drawn.rects.size(), 2u);
  // The two halves together hold every white pixel, so nothing was drawn outside the item.
  EXPECT_EQ(old.Count(kWhite, RECT{20, 10, 60, 20}) + old.Count(kWhite, RECT{20, 20, 60, 30}), old.Count(kWhite));
  EXPECT_EQ(Step(2, 0, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 800);
}

TEST_F(SliderTest, GrowDrawsNothingWhileThinnerThanFivePixels) {
  Step(3, 0x0108, 50);
  EXPECT_TRUE(drawn.rects.empty());
  // Continues with the instance Step left behind, but Op's destination is the whole canvas, hence
  // 100 * 50 white pixels from a single rectangle.
  Op(trn::kFinish, &t, old, old);
  ASSERT_EQ(drawn.rects.size(), 1u);
  EXPECT_EQ(old.Count(kWhite), 100 * 50);
}
