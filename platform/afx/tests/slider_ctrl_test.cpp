// The trackbar wrapper: range ends beyond 16 bits, the position held to
// the range, ticks and page size.
#include <platform/afx/slider_ctrl.h>

#include <gtest/gtest.h>

namespace {

TEST(SliderCtrl, RangePositionAndTicks) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "AfxSliderParent";
  RegisterClassA(&wc);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "AfxSliderParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0));
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_AUTOTICKS, RECT{0, 0, 150, 30}, &parent, 5));
  slider.SetRange(-10, 70000);
  int low = 0, high = 0;
  slider.GetRange(low, high);
  EXPECT_EQ(low, -10);
  EXPECT_EQ(high, 70000);
  slider.SetPos(80000);
  EXPECT_EQ(slider.GetPos(), 70000);
  slider.SetPos(-20);
  EXPECT_EQ(slider.GetPos(), -10);
  slider.SetPageSize(7);
  EXPECT_EQ(slider.GetPageSize(), 7);
  slider.SetRange(0, 100);
  slider.SetTicFreq(25);
  EXPECT_EQ(slider.GetNumTics(), 5);
  slider.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
