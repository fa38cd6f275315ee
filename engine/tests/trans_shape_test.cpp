/*
 * Runs shape transitions on small canvases and counts pixels to see how much has opened. The old
 * picture is black and the new one white, and drawing goes into the old canvas, so its white count
 * is the revealed area. An instance is filled, prepared, which must return 1, and then asked for a
 * progress out of 10000; the result is 1 while it runs and 0 at 10000. The Mask lends its DC to
 * the instance and has to outlive the calls.
 */
#include "tests/transitions_fixture.h"

#include <platform/core.h>

namespace {

// A monochrome scratch DC the size of the area, as the item caller supplies.
class Mask {
 public:
  Mask(int width, int height) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(width, height, 1, 1, nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Mask() {
    // A bitmap cannot be deleted while a DC holds it, so the first object goes back in before the
    // deletions.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The mask DC is borrowed; the tests that do without one pass 0. Tests that need a starting side
// change initialCode before kPrepare.
trnInstance Shape(LONG shape, LONG across, LONG down, HDC mask, LONG soft = 0) {
  trnInstance t;
  t.kind = trn::kShape;
  t.buildIn = 1;
  t.shape.shape = shape;
  t.shape.across = across;
  t.shape.down = down;
  t.shape.initialCode = 9;
  t.shape.softEdges = soft;
  t.scratchDC = mask;
  return t;
}

}  // namespace

TEST_F(TransitionTest, AFlashWithTwoTilesAcrossAlternatesAndEndsBlack) {
  struct Case {
    LONG p;
    bool fresh;
  };
  // Each case gets new canvases, since a call draws into the old one. The count is 600, which is
  // 30 x 20, or 0: a flash shows the whole area or nothing.
  for (const Case c : {Case{1000, false}, {2000, true}, {5000, false}, {7000, true}, {9000, false}, {9950, true}}) {
    Canvas old(30, 20, kBlack), fresh(30, 20, kWhite);
    Mask mask(30, 20);
    trnInstance t = Shape(15, 2, 1, mask.dc());
    ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
    EXPECT_EQ(Op(kProgress, &t, old, fresh, 0, c.p), 1);
    EXPECT_EQ(old.Count(kWhite), c.fresh ? 600 : 0) << c.p;
  }
}

TEST_F(TransitionTest, TwentyByTwentyTilesOverAHundredPixelsGrowOneSquareEach) {
  Canvas old(100, 100, kBlack), fresh(100, 100, kWhite);
  Mask mask(100, 100);
  // Twenty tiles over 100 pixels would be 5 pixels each; they come out 20 wide instead, so the
  // requested number is an upper bound.
  trnInstance t = Shape(3, 20, 20, mask.dc());
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  Op(kProgress, &t, old, fresh, 0, 5000);
  // 5 x 5 tiles of 20 pixels, each with the middle 10 x 10 square open.
  EXPECT_EQ(old.Count(kWhite), 25 * 100);
  // Row 25 is the first open row of the second row of tiles: 20 plus a margin of (20 - 10) / 2 =
  // 5.
  EXPECT_EQ(old.Row(25, 20, 40), ".....##########.....");
  EXPECT_EQ(old.Count(kWhite, RECT{85, 85, 95, 95}), 100);
  EXPECT_EQ(Op(kProgress, &t, old, fresh, 0, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 100 * 100);
}

TEST_F(TransitionTest, AnAreaUnderTwentyPixelsTurnsTiledShapesIntoGrowSquare) {
  for (LONG shape : {1L, 2L, 4L, 5L, 7L, 8L, 13L}) {
    Canvas old(16, 16, kBlack), fresh(16, 16, kWhite);
    Mask mask(16, 16);
    trnInstance t = Shape(shape, 1, 1, mask.dc());
    ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
    // At half progress the square has half the side, 16 / 2 = 8, so 64 pixels. Equal counts for
    // the area and the middle rectangle prove that nothing opened outside it.
    Op(kProgress, &t, old, fresh, 0, 5000);
    EXPECT_EQ(old.Count(kWhite), 64) << shape;
    EXPECT_EQ(old.Count(kWhite, RECT{4, 4, 12, 12}), 64) << shape;
  }
}

TEST_F(TransitionTest, GrowingShapesCoverTheTileAtTheEnd) {
  for (LONG shape : {2L, 3L, 4L}) {
    for (LONG soft : {0L, 1L}) {
      Canvas old(60, 40, kBlack), fresh(60, 40, kWhite);
      Mask mask(60, 40);
      trnInstance t = Shape(shape, 1, 1, mask.dc(), soft);
      ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
      Op(kProgress, &t, old, fresh, 0, 3000);
      const int part = old.Count(kWhite);
      EXPECT_GT(part, 0) << shape;
      EXPECT_LT(part, 2400) << shape;
      // Black and white together make up 60 x 40 = 2400, so even soft edges leave no blended
      // greys.
      EXPECT_EQ(old.Count(kBlack) + part, 2400) << shape << " soft " << soft;
      EXPECT_EQ(Op(kProgress, &t, old, fresh, 0, 10000), 0);
      if (soft == 0) EXPECT_EQ(old.Count(kWhite), 2400) << shape;
    }
  }
}

TEST_F(TransitionTest, DotsKeepTheirPlacesForTheWholeTransition) {
  Canvas old(100, 80, kBlack), fresh(100, 80, kWhite);
  Mask mask(100, 80);
  trnInstance t = Shape(14, 1, 1, mask.dc());
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  Op(kContinuing, &t, old, fresh, 0, 2500);
  ASSERT_EQ(t.shape.dotsReady, 1);
  // A copy, taken once the first drawing has placed the dots, to compare with the instance after a
  // later call.
  const auto dots = t.shape.dots;
  const int early = old.Count(kWhite);
  EXPECT_GT(early, 0);
  Op(kContinuing, &t, old, fresh, 0, 6000);
  for (size_t i = 0; i < dots.size(); ++i) {
    EXPECT_EQ(t.shape.dots[i].x, dots[i].x);
    EXPECT_EQ(t.shape.dots[i].y, dots[i].y);
    EXPECT_EQ(t.shape.dots[i].start, dots[i].start);
    EXPECT_LE(dots[i].start, 2000);
  }
  EXPECT_EQ(t.shape.dots[18].xorDot + t.shape.dots[19].xorDot, 2);
  EXPECT_GT(old.Count(kWhite), early);
}

TEST_F(TransitionTest, ChargeCardStripesThenFillsSolid) {
  Canvas old(100, 8, kBlack), fresh(100, 8, kWhite);
  trnInstance t = Shape(12, 1, 1, 0);
  t.shape.initialCode = 2;
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  // The stripes cross the width in the first half of the progress, so 2500 reaches column 50.
  Op(kProgress, &t, old, fresh, 0, 2500);
  EXPECT_EQ(old.Row(0, 0, 12), "##..##..##..");
  EXPECT_EQ(old.Count(kWhite), 26 * 8);  // columns 0-49: 12 groups of four and two more
  // Cleared so that the next counts come from the second call alone. At 6000 the solid part has
  // had 1000 of its 5000 steps: a fifth of 100 columns, 20.
  old.Fill(kBlack);
  Op(kProgress, &t, old, fresh, 0, 6000);
  // The stripes shrink back to 80 columns; the rest is solid.
  EXPECT_EQ(old.Count(kWhite, RECT{0, 0, 80, 8}), 40 * 8);
  EXPECT_EQ(old.Count(kWhite, RECT{80, 0, 100, 8}), 20 * 8);
}

TEST_F(TransitionTest, PixelateEndsOnTheNewPicture) {
  Canvas old(64, 48, kBlack), fresh(64, 48, kWhite);
  trnInstance t = Shape(11, 1, 1, 0);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  EXPECT_EQ(Op(kProgress, &t, old, fresh, 0, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 64 * 48);
}

TEST_F(TransitionTest, AMovingShapeTravelsFromItsSide) {
  Canvas old(100, 100, kBlack), fresh(100, 100, kWhite);
  Mask mask(100, 100);
  trnInstance t = Shape(3, 1, 1, mask.dc());
  t.shape.moving = 1;
  t.shape.initialCode = 2;  // from the left
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  Op(kProgress, &t, old, fresh, 0, 5000);
  // The box spans from the start outside the left edge to half-way: the left half shows.
  EXPECT_EQ(old.Count(kWhite, RECT{0, 0, 50, 100}), 5000);
  EXPECT_EQ(old.Count(kWhite, RECT{50, 0, 100, 100}), 0);
}

TEST_F(TransitionTest, ShapeFinishDrawsTheWholeNewPicture) {
  Canvas old(30, 30, kBlack), fresh(30, 30, kWhite);
  Mask mask(30, 30);
  trnInstance t = Shape(5, 1, 1, mask.dc());
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  Op(kProgress, &t, old, fresh, 0, 1000);
  EXPECT_LT(old.Count(kWhite), 900);
  // Finishing may come at any progress: here it follows a tenth and must still fill 30 x 30 = 900.
  Op(trn::kFinish, &t, old, fresh);
  EXPECT_EQ(old.Count(kWhite), 900);
}

TEST_F(TransitionTest, TheClockOpensNothingBeforeItsHandMovesAndEndsWhole) {
  Canvas old(60, 40, kBlack), fresh(60, 40, kWhite);
  Mask mask(60, 40);
  trnInstance t = Shape(6, 1, 1, mask.dc());
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  Op(kContinuing, &t, old, fresh, 0, 1);
  EXPECT_EQ(old.Count(kWhite), 0);
  Op(kContinuing, &t, old, fresh, 0, 1000);
  const int early = old.Count(kWhite);
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 600);
  EXPECT_EQ(Op(kContinuing, &t, old, fresh, 0, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 2400);
}
