#include "tests/transitions_fixture.h"

#include <platform/core.h>

namespace {

// An 8-bit palette display with the old picture (black) on it.
class FadeTest : public TransitionTest {
 protected:
  void SetUp() override {
    TransitionTest::SetUp();
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(32, 16, 8));
    screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const RECT all{0, 0, 32, 16};
    FillRect(screen, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    t.kind = trn::kFade;
    t.timed = 1;
    t.duration = 1000;
    t.buildIn = 1;
    t.fade.colour = RGB(255, 0, 0);
  }
  void TearDown() override {
    DeleteDC(screen);
    platform::display::SetHeadlessScreenSize(1024, 768);
    TransitionTest::TearDown();
  }
  LONG Call(DWORD op) {
    const RECT d{0, 0, 32, 16}, s = fresh.rect();
    return trnDispatch(op, &t, 0, 0, screen, &d, fresh.dc(), &s);
  }
  // A step at the clock's time, then the runner's record of it.
  LONG StepAt(DWORD at) {
    const DWORD now = timeGetTime();
    if (at > now) clock->advance(at - now);
    const LONG result = Call(trn::kStep);
    t.lastStepTime = timeGetTime();
    return result;
  }
  COLORREF Shown() const { return GetPixel(screen, 5, 5) & 0xFFFFFF; }

  HDC screen = 0;
  Canvas fresh{32, 16, kWhite};
  trnInstance t;
};

}  // namespace

TEST_F(FadeTest, FadesToTheColourSwitchesAtHalfWayAndFadesToTheNewPicture) {
  const DWORD start = timeGetTime();
  ASSERT_EQ(Call(trn::kPrepare), 1);
  EXPECT_EQ(Shown(), kBlack);
  // The first 100 ms change nothing; then per mille of the duration.
  EXPECT_EQ(StepAt(start + 50), 1);
  EXPECT_EQ(Shown(), kBlack);
  EXPECT_EQ(StepAt(start + 250), 1);  // p from the step before: 50 per mille
  EXPECT_EQ(Shown(), RGB(26, 0, 0));
  EXPECT_EQ(StepAt(start + 300), 1);  // 250 per mille
  EXPECT_EQ(Shown(), RGB(128, 0, 0));
  // Within 10 ms of a step nothing changes.
  EXPECT_EQ(StepAt(start + 305), 1);
  EXPECT_EQ(Shown(), RGB(128, 0, 0));
  EXPECT_EQ(StepAt(start + 500), 1);  // 305 per mille
  EXPECT_EQ(Shown(), RGB(156, 0, 0));
  // At 500 per mille the display is the solid colour and the new picture
  // has been drawn through the animated palette underneath it.
  EXPECT_EQ(StepAt(start + 600), 1);
  EXPECT_EQ(t.fade.switched, 1);
  EXPECT_EQ(Shown(), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(screen, 31, 15) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(StepAt(start + 800), 1);  // 600 per mille: 4/5 of the way back
  const COLORREF back = Shown();
  EXPECT_EQ(GetRValue(back), 255);
  EXPECT_GT(GetGValue(back), 40);
  EXPECT_LT(GetGValue(back), 60);
  EXPECT_EQ(StepAt(start + 1000), 1);  // 800 per mille
  EXPECT_EQ(StepAt(start + 1100), 1);  // 1000 per mille: the new picture's colours
  EXPECT_GT(GetGValue(Shown()), 240);
  EXPECT_EQ(StepAt(start + 1200), 0);
  EXPECT_EQ(Call(trn::kEnd), 1);
  EXPECT_EQ(Shown(), kWhite);
  EXPECT_EQ(t.fade.animated, 0u);
  PALETTEENTRY first{};
  GetSystemPaletteEntries(screen, 1, 1, &first);
  EXPECT_EQ(RGB(first.peRed, first.peGreen, first.peBlue), RGB(128, 0, 0)) << "the static colours are back";
}

TEST_F(FadeTest, FinishingEarlyRestoresTheDisplayAndShowsTheNewPicture) {
  ASSERT_EQ(Call(trn::kPrepare), 1);
  StepAt(timeGetTime() + 300);
  StepAt(timeGetTime() + 100);
  EXPECT_EQ(Call(trn::kFinish), 1);
  EXPECT_EQ(Call(trn::kEnd), 1);
  EXPECT_EQ(Shown(), kWhite);
}

TEST_F(FadeTest, WithoutAPaletteDisplayFadeDoesNotPrepare) {
  Canvas plain(8, 8, kBlack);
  const RECT d = plain.rect(), s = fresh.rect();
  ASSERT_TRUE(platform::display::SetHeadlessScreenSize(64, 32));
  EXPECT_EQ(trnDispatch(trn::kPrepare, &t, 0, 0, plain.dc(), &d, fresh.dc(), &s), 0);
  EXPECT_EQ(trnDispatch(trn::kEnd, &t, 0, 0, plain.dc(), &d, fresh.dc(), &s), 1);
  EXPECT_EQ(plain.Count(kWhite), 64);
}
