/*
 * Runs wipes, blinds, cover and uncover on small canvases and compares the result with the area
 * expected at a progress out of 10000. The direction and style choose the effect, and kPrepare
 * derives the strip sizes from them and may turn the direction round before anything is drawn.
 * Tests of a plain reveal count white pixels over black; those that move a picture use grey
 * columns, so that a pixel tells where it came from.
 */
#include "tests/transitions_fixture.h"

#include <platform/core.h>

namespace {

trnInstance Wipe(LONG direction, LONG style) {
  trnInstance t;
  t.kind = trn::kWipe;
  t.buildIn = 1;
  t.wipe.direction = direction;
  t.wipe.style = style;
  return t;
}

// A new picture of vertical stripes: column x has the grey x.
void Columns(Canvas& c, int width, int height) {
  // RGB keeps one byte of each value, so the columns stay distinct up to a width of 256.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) SetPixel(c.dc(), x, y, RGB(x, x, x));
}

}  // namespace

TEST_F(TransitionTest, WipeRevealsTheRectangleOfItsDirection) {
  struct Case {
    LONG direction;
    LONG progress;
    RECT shown;
  };
  // Progress scales the side that moves: 2500 of 40 rows is 10, at the top for direction 0 and at
  // the bottom for 4. Directions 1 and 5 scale both sides from a corner and 8 from the centre,
  // while 9 and 12 show the whole area at once.
  const Case cases[] = {
      {2, 5000, {0, 0, 50, 40}},   {6, 5000, {50, 0, 100, 40}}, {0, 2500, {0, 0, 100, 10}},
      {4, 2500, {0, 30, 100, 40}}, {1, 5000, {0, 0, 50, 20}},   {5, 5000, {50, 20, 100, 40}},
      {8, 5000, {25, 10, 75, 30}}, {8, 0, {0, 0, 0, 0}},        {9, 1, {0, 0, 100, 40}},
      {12, 1, {0, 0, 100, 40}},
  };
  for (const Case& c : cases) {
    Canvas old(100, 40, kBlack), fresh(100, 40, kWhite);
    trnInstance t = Wipe(c.direction, 0);
    ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
    Op(kProgress, &t, old, fresh, 0, c.progress);
    const int area = (c.shown.right - c.shown.left) * (c.shown.bottom - c.shown.top);
    EXPECT_EQ(old.Count(kWhite, c.shown), area) << c.direction << " at " << c.progress;
    EXPECT_EQ(old.Count(kWhite), area) << c.direction << " at " << c.progress;
  }
}

TEST_F(TransitionTest, WipeContinuesBandByBandToTheEnd) {
  Canvas old(100, 10, kBlack), fresh(100, 10, kWhite);
  trnInstance t = Wipe(2, 0);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  // MulDiv rounds to nearest, so p = 1 gives no column and 9901 gives 99. The columns of earlier
  // calls must still be there.
  for (LONG p = 1; p < 10000; p += 100) {
    ASSERT_EQ(Op(kContinuing, &t, old, fresh, 0, p), 1);
    EXPECT_EQ(old.Count(kWhite, RECT{0, 0, 100, 1}), MulDiv(100, p, 10000)) << p;
  }
  EXPECT_EQ(Op(kContinuing, &t, old, fresh, 0, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 1000);
}

TEST_F(TransitionTest, BlindsOfThreeColumnsGiveStripsOf33AndAOnePixelFourth) {
  Canvas old(100, 4, kBlack), fresh(100, 4, kWhite);
  // The high word of the style is the number of strips: 100 / 3 = 33, which leaves column 99 to a
  // fourth strip with index 3. Preparing turns direction 6 into 2, so the strips open from the
  // left.
  trnInstance t = Wipe(6, 0x00030008);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  EXPECT_EQ(t.wipe.stripWidth, 33);
  EXPECT_EQ(t.wipe.lastColumn, 3);
  EXPECT_EQ(t.wipe.direction, 2);
  Op(kProgress, &t, old, fresh, 0, 3000);
  // Ten of 33 columns in each strip, and the fourth strip's single column.
  EXPECT_EQ(old.Row(0), std::string(10, '#') + std::string(23, '.') + std::string(10, '#') + std::string(23, '.') +
                            std::string(10, '#') + std::string(23, '.') + "#");
  trnInstance rows = Wipe(0, 0x00040004);
  Canvas tall(3, 8, kBlack), light(3, 8, kWhite);
  ASSERT_EQ(Op(trn::kPrepare, &rows, tall, light), 1);
  EXPECT_EQ(rows.wipe.stripHeight, 2);
  EXPECT_EQ(rows.wipe.lastRow, 3);
  // Half of a strip two rows high is one row, so the even rows are open.
  Op(kProgress, &rows, tall, light, 0, 5000);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(tall.white(0, y), y % 2 == 0) << y;
}

TEST_F(TransitionTest, CoverFromTheLeftScrollsWhatIsShownToTheRight) {
  Canvas old(100, 2, kBlack), fresh(100, 2, kBlack);
  Columns(fresh, 100, 2);
  trnInstance t = Wipe(2, 2);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  for (LONG p : {2000L, 5000L, 10000L}) {
    Op(kContinuing, &t, old, fresh, 0, p);
    // At 2000, 20 columns are shown: column 0 has grey 80 and column 19 grey 99.
    const int shown = MulDiv(100, p, 10000);
    // The new picture's right end arrives first: column x shows 100 - shown + x.
    for (int x = 0; x < shown; ++x) ASSERT_EQ(old.at(x, 1), RGB(100 - shown + x, 100 - shown + x, 100 - shown + x)) << p << " " << x;
    if (shown < 100) EXPECT_EQ(old.at(shown, 1), kBlack) << p;
  }
}

TEST_F(TransitionTest, UncoverSlidesTheOldPictureOut) {
  Canvas old(100, 2, kBlack), fresh(100, 2, kWhite);
  Columns(old, 100, 2);
  trnInstance t = Wipe(6, 3);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  Op(kContinuing, &t, old, fresh, 0, 3000);
  // The old picture moved right by 30; the new one lies open on the left.
  EXPECT_EQ(old.Count(kWhite, RECT{0, 0, 30, 2}), 60);
  EXPECT_EQ(old.at(30, 0), RGB(0, 0, 0));
  EXPECT_EQ(old.at(99, 0), RGB(69, 69, 69));
}

TEST_F(TransitionTest, WipeOnAnOffsetAreaStaysInsideIt) {
  Canvas old(60, 20, kBlack), fresh(40, 30, kWhite);
  trnInstance t = Wipe(2, 0);
  // Both rectangles are 40 x 10, at different offsets. Half the progress opens 20 columns, x from
  // 10 to 30, by 10 rows: 200 pixels.
  const RECT d{10, 5, 50, 15}, s{0, 10, 40, 20};
  ASSERT_EQ(trnDispatch(trn::kPrepare, &t, 0, 0, old.dc(), &d, fresh.dc(), &s), 1);
  trnDispatch(kProgress, &t, 0, 5000, old.dc(), &d, fresh.dc(), &s);
  EXPECT_EQ(old.Count(kWhite, RECT{10, 5, 30, 15}), 200);
  EXPECT_EQ(old.Count(kWhite), 200);
  POINT origin{};
  // The window origin belongs to the caller's DC and must be at 0 after the call.
  GetWindowOrgEx(old.dc(), &origin);
  EXPECT_EQ(origin.x, 0);
}

TEST_F(TransitionTest, WipeWithoutRectanglesDoesNotPrepare) {
  Canvas old(10, 10, kBlack), fresh(10, 10, kWhite);
  trnInstance t = Wipe(2, 0);
  const RECT d = old.rect();
  EXPECT_EQ(trnDispatch(trn::kPrepare, &t, 0, 0, old.dc(), &d, fresh.dc(), nullptr), 0);
}
