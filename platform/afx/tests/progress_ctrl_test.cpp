// The progress bar wrapper: ranges in both forms, the position held to the
// range, steps that wrap and the painted share of the bar.
#include <platform/afx/progress_ctrl.h>

#include <gtest/gtest.h>
#include <platform/gdi.h>

namespace {

class ProgressCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "AfxProgressParent";
    RegisterClassA(&wc);
    ASSERT_TRUE(parent.CreateEx(0, "AfxProgressParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 60, 0, 0));
    ASSERT_TRUE(progress.Create(WS_VISIBLE | PBS_SMOOTH, RECT{0, 0, 200, 20}, &parent, 7));
  }
  void TearDown() override {
    progress.DestroyWindow();
    parent.DestroyWindow();
  }
  CWnd parent;
  CProgressCtrl progress;
};

TEST_F(ProgressCtrlTest, RangesPositionsAndSteps) {
  int low = 0, high = 0;
  progress.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  progress.SetRange32(-5, 100000);
  progress.GetRange(low, high);
  EXPECT_EQ(low, -5);
  EXPECT_EQ(high, 100000);
  EXPECT_EQ(progress.SetPos(200000), 0);
  EXPECT_EQ(progress.GetPos(), 100000);
  progress.SetRange(20, 30000);
  progress.GetRange(low, high);
  EXPECT_EQ(low, 20);
  EXPECT_EQ(high, 30000);
  progress.SetPos(100);
  EXPECT_EQ(progress.OffsetPos(-500), 100);
  EXPECT_EQ(progress.GetPos(), 20);
  EXPECT_EQ(progress.SetStep(15000), 10);
  progress.SetPos(25000);
  EXPECT_EQ(progress.StepIt(), 25000);
  EXPECT_GE(progress.GetPos(), 20);
  EXPECT_LT(progress.GetPos(), 25000);
}

TEST_F(ProgressCtrlTest, PaintsTheShareOfTheRange) {
  progress.SetRange(0, 100);
  progress.SendMessage(PBM_SETBARCOLOR, 0, RGB(255, 0, 0));
  progress.SendMessage(PBM_SETBKCOLOR, 0, RGB(0, 0, 255));
  progress.SetPos(40);
  progress.UpdateWindow();
  HDC dc = ::GetDC(progress.m_hWnd);
  EXPECT_EQ(GetPixel(dc, 40, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 160, 10), RGB(0, 0, 255));
  ::ReleaseDC(progress.m_hWnd, dc);
}

}  // namespace
