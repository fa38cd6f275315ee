// The up-down wrapper over a live control: the 16-bit range as the message
// carries it, positions clamped by the control, acceleration and buddy.
#include <platform/afx/controls.h>
#include <platform/afx/spin_button_ctrl.h>

#include <gtest/gtest.h>

namespace {

class SpinButtonCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "AfxSpinParent";
    RegisterClassA(&wc);
    ASSERT_TRUE(parent_.CreateEx(0, "AfxSpinParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0));
    ASSERT_TRUE(spin_.Create(WS_VISIBLE, RECT{100, 10, 116, 32}, &parent_, 7));
  }
  void TearDown() override {
    spin_.DestroyWindow();
    parent_.DestroyWindow();
  }
  CWnd parent_;
  CSpinButtonCtrl spin_;
};

TEST_F(SpinButtonCtrlTest, RangeAndPositionGoThroughTheControl) {
  struct Case {
    int lower, upper, pos, expected_pos;
  } const cases[] = {{0, 100, 50, 50}, {-10, 10, 40, 10}, {-10, 10, -40, -10}, {0, 1000, 1000, 1000}};
  for (const Case& c : cases) {
    spin_.SetRange(static_cast<short>(c.lower), static_cast<short>(c.upper));
    int lower = 0, upper = 0;
    spin_.GetRange(lower, upper);
    EXPECT_EQ(lower, c.lower);
    EXPECT_EQ(upper, c.upper);
    spin_.SetPos(c.pos);
    EXPECT_EQ(static_cast<short>(LOWORD(spin_.GetPos())), c.expected_pos) << c.pos;
  }
  spin_.SetRange32(-70000, 70000);
  EXPECT_EQ(spin_.SetPos32(65000), 1000) << "the old position";
  EXPECT_EQ(spin_.GetPos32(), 65000);
  int lower = 0, upper = 0;
  spin_.GetRange32(lower, upper);
  EXPECT_EQ(lower, -70000);
  EXPECT_EQ(upper, 70000);
}

TEST_F(SpinButtonCtrlTest, AccelerationBaseAndBuddyRoundTrip) {
  UDACCEL one{3, 25};
  ASSERT_TRUE(spin_.SetAccel(1, &one));
  UDACCEL back[4]{};
  EXPECT_EQ(spin_.GetAccel(4, back), 1u);
  EXPECT_EQ(back[0].nSec, 3u);
  EXPECT_EQ(back[0].nInc, 25u);
  EXPECT_EQ(spin_.SetBase(16), 10);
  EXPECT_EQ(spin_.GetBase(), 16u);
  EXPECT_EQ(spin_.SetBase(7), 0) << "only 10 and 16";

  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 90, 32}, &parent_, 8));
  spin_.SetBuddy(&edit);
  EXPECT_EQ(spin_.GetBuddy()->GetSafeHwnd(), edit.GetSafeHwnd());
  edit.DestroyWindow();
}

}  // namespace
