// The slider button: keys and the track bar move the level and tell the
// parent once, the wedge's shape at the half level, and a range of one
// step drawn without a division by zero.
#include "slider_host.h"

#include <qndul50/sliderbutton.h>

#include <gtest/gtest.h>

namespace {

using slidertest::PixelOf;
using slidertest::RecordingHost;

class SliderButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(button_.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 90, 130}, &host_, 7));
    button_.UpdateWindow();
  }
  UINT Message() const { return bxCSliderButton::GetMessageId(); }
  RecordingHost host_;
  bxCSliderButton button_;
};

TEST_F(SliderButtonTest, KeysMoveTheLevelAndReportCodeAndPosition) {
  struct Case {
    UINT key;
    int from, to, code;
  };
  const Case cases[] = {
      {VK_NEXT, 90, 100, TB_PAGEDOWN}, {VK_PRIOR, 50, 30, TB_PAGEUP}, {VK_UP, 50, 45, TB_LINEUP},
      {VK_DOWN, 50, 55, TB_LINEDOWN},  {VK_END, 50, 100, TB_BOTTOM},  {VK_HOME, 50, 0, TB_TOP},
      {VK_PRIOR, 10, 0, TB_PAGEUP},
  };
  for (const Case& c : cases) {
    button_.SetPos(c.from);
    host_.received.clear();
    button_.SendMessage(WM_KEYDOWN, c.key);
    EXPECT_EQ(button_.GetPos(), c.to) << c.key;
    ASSERT_EQ(host_.received.size(), 1u) << c.key;
    EXPECT_EQ(host_.received[0].message, Message());
    EXPECT_EQ(LOWORD(host_.received[0].wParam), c.code);
    EXPECT_EQ(HIWORD(host_.received[0].wParam), c.to);
    EXPECT_EQ(static_cast<HWND>(host_.received[0].lParam), button_.m_hWnd);
  }
  EXPECT_EQ(button_.GetTrackBar().GetPos(), 0);
  EXPECT_EQ(button_.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, static_cast<LRESULT>(DLGC_WANTARROWS));
}

TEST_F(SliderButtonTest, SettersHoldThePositionAndSendNothing) {
  button_.SetPos(150);
  EXPECT_EQ(button_.GetPos(), 100);
  button_.SetMax(60);
  EXPECT_EQ(button_.GetPos(), 60);
  button_.SetMin(70);
  EXPECT_EQ(button_.GetPos(), 70);
  EXPECT_TRUE(host_.received.empty());
  EXPECT_STREQ(bxCSliderButton::GetMessageName(), "bxPRSPM_VSCROLL");
  EXPECT_EQ(Message(), RegisterWindowMessageA("bxPRSPM_VSCROLL"));
}

TEST_F(SliderButtonTest, TrackBarScrollsAndNestedMessagesDropped) {
  CSliderCtrl& track = button_.GetTrackBar();
  ASSERT_TRUE(track.m_hWnd);
  EXPECT_EQ(track.GetDlgCtrlID(), 1);
  track.SetPos(20);
  // A parent that moves the slider again while told: that change sends
  // nothing more.
  host_.react = [&](const slidertest::Received&) {
    button_.SendMessage(WM_KEYDOWN, VK_DOWN);
    return 0;
  };
  button_.SendMessage(WM_VSCROLL, MAKELONG(TB_THUMBTRACK, 20), static_cast<LPARAM>(track.m_hWnd));
  ASSERT_EQ(host_.received.size(), 1u);
  EXPECT_EQ(LOWORD(host_.received[0].wParam), TB_THUMBTRACK);
  EXPECT_EQ(HIWORD(host_.received[0].wParam), 20);
  EXPECT_EQ(button_.GetPos(), 25);
}

TEST_F(SliderButtonTest, WedgeTopEdgeSitsASixthIn) {
  // Client 80 x 120: the wedge spans x 26 to 75, its top edge at y 8 runs
  // from 26 + 8 to 75 - 8 at level 50 of 0..100.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(PixelOf(button_.m_hWnd, 34, 8), shadow);
  EXPECT_EQ(PixelOf(button_.m_hWnd, 33, 8), face);
  EXPECT_EQ(PixelOf(button_.m_hWnd, 50, 8), shadow);
  EXPECT_EQ(PixelOf(button_.m_hWnd, 68, 8), face);
  // Window colour above the level, text colour below.
  EXPECT_EQ(PixelOf(button_.m_hWnd, 50, 20), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(PixelOf(button_.m_hWnd, 50, 100), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(SliderButtonTest, RangeOfOneStepDrawsTheWholeLevel) {
  button_.SetMin(0);
  button_.SetMax(1);
  button_.SetPos(1);
  button_.Invalidate();
  EXPECT_EQ(PixelOf(button_.m_hWnd, 50, 100), GetSysColor(COLOR_WINDOW));
  button_.SetPos(0);
  button_.Invalidate();
  EXPECT_EQ(PixelOf(button_.m_hWnd, 50, 20), GetSysColor(COLOR_WINDOWTEXT));
  // No range at all draws an empty level.
  button_.SetMax(0);
  button_.Invalidate();
  EXPECT_EQ(PixelOf(button_.m_hWnd, 50, 20), GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace
