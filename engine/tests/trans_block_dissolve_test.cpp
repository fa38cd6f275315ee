#include "tests/transitions_fixture.h"

#include <platform/core.h>

#include <set>

namespace {

trnInstance Block(LONG cellWidth, LONG cellHeight, LONG columns, LONG rows, LONG synchronous = 0) {
  trnInstance t;
  t.kind = trn::kBlock;
  t.buildIn = 1;
  t.synchronous = synchronous;
  t.block.cellWidth = cellWidth;
  t.block.cellHeight = cellHeight;
  t.block.columns = columns;
  t.block.rows = rows;
  return t;
}

trnInstance Dissolve(LONG pattern, LONG build = 1) {
  trnInstance t;
  t.kind = trn::kDissolve;
  t.buildIn = build;
  t.dissolve.pattern = pattern;
  return t;
}

}  // namespace

TEST_F(TransitionTest, BlockRevealsTheAskedShareOfPixelsCellByCell) {
  Canvas old(40, 40, kBlack), fresh(40, 40, kWhite);
  trnInstance t = Block(5, 5, 4, 4);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  EXPECT_EQ(t.totalUnits, 1600);
  std::set<std::pair<LONG, LONG>> cells;
  for (const POINT& p : t.block.order) cells.insert({p.x, p.y});
  EXPECT_EQ(cells.size(), 16u);
  EXPECT_EQ(Op(kProgress, &t, old, fresh, 0, 5000), 1);
  EXPECT_EQ(old.Count(kWhite), 800);
  // Every drawn cell is whole and on the 5-pixel grid.
  for (int y = 0; y < 40; y += 5)
    for (int x = 0; x < 40; x += 5) EXPECT_TRUE(old.Count(kWhite, RECT{x, y, x + 5, y + 5}) % 25 == 0);
  EXPECT_EQ(Op(kContinuing, &t, old, fresh, 0, 10000), 0);
  EXPECT_EQ(old.Count(kWhite), 1600);
  Op(trn::kEnd, &t, old, fresh);
  EXPECT_TRUE(t.block.order.empty());
}

TEST_F(TransitionTest, BlockCellsPastTheAreaAreCutAndZeroParametersActAsOne) {
  Canvas old(7, 3, kBlack), fresh(7, 3, kWhite);
  trnInstance t = Block(5, 5, 1, 1, 1);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  EXPECT_EQ(Op(kProgress, &t, old, fresh, 0, 10000), 0);
  EXPECT_EQ(t.unitsDone, 21);
  EXPECT_EQ(old.Count(kWhite), 21);
  Op(trn::kEnd, &t, old, fresh);
  trnInstance zero = Block(0, 0, 0, 0);
  ASSERT_EQ(Op(trn::kPrepare, &zero, old, fresh), 1);
  EXPECT_EQ(zero.block.cellWidth, 1);
  EXPECT_EQ(zero.block.count, 1);
  Op(trn::kEnd, &zero, old, fresh);
}

TEST_F(TransitionTest, TheNamedDefaultBlockRunsInMaskModeForItems) {
  Canvas old(120, 90, kBlack), fresh(120, 90, kWhite);
  const RECT d = old.rect(), s = fresh.rect();
  trnInstance* t = trnNewItemTransition(nullptr, trn::kBlock, 0x00010001, 0x00320032, fresh.dc(), &s, old.dc(), &d, 1);
  ASSERT_NE(t, nullptr);
  trnStepItemTransition(t, fresh.dc(), &s, old.dc(), &d, 2500);
  ASSERT_NE(t->block.mask, 0u);
  // A 100 x 90 mask (50 raised past 64, cut to the area) tiles the area.
  EXPECT_EQ(t->block.maskWidth, 100);
  EXPECT_EQ(t->block.maskHeight, 90);
  EXPECT_EQ(t->totalUnits, 9000);
  EXPECT_EQ(t->unitsDone, 2250);
  const int shown = old.Count(kWhite, RECT{0, 0, 100, 90});
  EXPECT_EQ(shown, 2250);
  // The last 20 columns repeat the mask's first 20.
  EXPECT_EQ(old.Count(kWhite, RECT{100, 0, 120, 90}), old.Count(kWhite, RECT{0, 0, 20, 90}));
  trnStepItemTransition(t, fresh.dc(), &s, old.dc(), &d, 10000);
  EXPECT_EQ(old.Count(kWhite), 120 * 90);
  trnEndItemTransition(t, fresh.dc(), &s, old.dc(), &d);
  trnFreeInstance(t);
}

TEST_F(TransitionTest, EscDuringASynchronousBlockPassFinishesTheNewPicture) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "BlockEscTest";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "BlockEscTest", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  Canvas old(64, 64, kBlack), fresh(64, 64, kWhite);
  trnInstance t = Block(2, 2, 8, 8, 1);
  t.block.window = hwnd;
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  platform::display::InjectKey(VK_ESCAPE, true);
  EXPECT_EQ(Op(trn::kStep, &t, old, fresh), 0);
  EXPECT_EQ(old.Count(kWhite), 64 * 64);
  Op(trn::kEnd, &t, old, fresh);
  DestroyWindow(hwnd);
}

TEST_F(TransitionTest, EveryDissolveOrderSetsOnePixelMoreAtEachOfItsSixtyFourSteps) {
  for (LONG pattern = 0; pattern <= 16; ++pattern) {
    Canvas old(8, 8, kBlack), fresh(8, 8, kWhite);
    trnInstance t = Dissolve(pattern);
    ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1) << pattern;
    for (int k = 1; k <= 64; ++k) {
      const LONG target = (k * 10000 + 63) / 64;
      ASSERT_EQ(MulDiv(64, target, 10000), k);
      EXPECT_EQ(Op(kContinuing, &t, old, fresh, 0, target), k == 64 ? 0 : 1);
      ASSERT_EQ(old.Count(kWhite), k) << "pattern " << pattern << " step " << k;
    }
    Op(trn::kEnd, &t, old, fresh);
  }
}

TEST_F(TransitionTest, DissolvePatternNineShowsTheFirstPixelsInReadingOrder) {
  for (LONG p : {0L, 1L, 2000L, 5000L, 7777L, 9999L}) {
    Canvas old(16, 8, kBlack), fresh(16, 8, kWhite);
    trnInstance t = Dissolve(9);
    ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
    Op(kProgress, &t, old, fresh, 0, p);
    const int n = MulDiv(64, p, 10000);
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(old.white(i % 8, i / 8), i < n) << p << " pixel " << i;
      EXPECT_EQ(old.white(8 + i % 8, i / 8), i < n) << p << " pixel " << i << " second tile";
    }
    Op(trn::kEnd, &t, old, fresh);
  }
}

TEST_F(TransitionTest, DissolveBuildingOutRemovesPixelsInReverseOrder) {
  Canvas old(8, 8, kBlack), fresh(8, 8, kWhite);
  trnInstance t = Dissolve(9, 0);
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  // Build out at 2500 is the brush at 7500: the first 48 pixels still set.
  Op(kProgress, &t, old, fresh, 0, 2500);
  EXPECT_EQ(old.Count(kWhite), 16);
  EXPECT_TRUE(old.white(0, 0));
  EXPECT_FALSE(old.white(7, 7));
  Op(trn::kEnd, &t, old, fresh);
}

TEST_F(TransitionTest, DissolveRefusesPackedDibsAndUnknownPatterns) {
  Canvas old(8, 8, kBlack), fresh(8, 8, kWhite);
  trnInstance dib = Dissolve(0);
  EXPECT_EQ(Op(trn::kPrepare | trn::kPackedDib, &dib, old, fresh), 0);
  for (LONG pattern : {-1L, 17L}) {
    trnInstance t = Dissolve(pattern);
    EXPECT_EQ(Op(trn::kPrepare, &t, old, fresh), 0) << pattern;
  }
}

TEST_F(TransitionTest, ClockPacedDissolveFollowsTheClock) {
  Canvas old(8, 8, kBlack), fresh(8, 8, kWhite);
  trnInstance t = Dissolve(9);
  t.timed = 1;
  t.duration = 640;
  ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1);
  clock->advance(100);
  EXPECT_EQ(Op(trn::kStep, &t, old, fresh), 1);
  EXPECT_EQ(old.Count(kWhite), 10);
  // Without time passing a step still sets one pixel.
  EXPECT_EQ(Op(trn::kStep, &t, old, fresh), 1);
  EXPECT_EQ(old.Count(kWhite), 11);
  clock->advance(600);
  EXPECT_EQ(Op(trn::kStep, &t, old, fresh), 0);
  EXPECT_EQ(old.Count(kWhite), 64);
  Op(trn::kEnd, &t, old, fresh);
}
