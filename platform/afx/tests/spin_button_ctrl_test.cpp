// The up-down wrapper over a live control: the 16-bit range as the message
// carries it, positions clamped by the control, acceleration and buddy.
#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/spin_button_ctrl.h>

#include <gtest/gtest.h>

#include <vector>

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

namespace {

// A parent that handles the scroll message itself, and an up-down control
// that takes it back by reflection.
class ScrollParent : public CWnd {
 public:
  std::vector<bool> bars;  // whether the handler was handed a scroll bar
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    bars.push_back(bar != nullptr);
    CWnd::OnVScroll(code, pos, bar);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScrollParent, CWnd)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ReflectingSpin : public CSpinButtonCtrl {
 public:
  int reflected = 0;
  afx_msg void VScroll(UINT, UINT) { ++reflected; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingSpin, CSpinButtonCtrl)
  ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

TEST(SpinButtonCtrlScroll, AScrollFromAnUpDownReachesItsParentWithoutAScrollBarAndIsReflected) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "AfxSpinScrollParent";
  RegisterClassA(&wc);
  ScrollParent parent;
  ASSERT_TRUE(parent.CreateEx(0, "AfxSpinScrollParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0));
  ReflectingSpin spin;
  ASSERT_TRUE(spin.Create(WS_VISIBLE, RECT{100, 10, 116, 32}, &parent, 7));
  spin.SetRange(0, 10);
  spin.SendMessage(WM_KEYDOWN, VK_UP, 0);
  spin.SendMessage(WM_KEYUP, VK_UP, 0);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  ASSERT_FALSE(parent.bars.empty());
  for (bool bar : parent.bars) EXPECT_FALSE(bar) << "an up-down control is no scroll bar";
  EXPECT_EQ(spin.reflected, static_cast<int>(parent.bars.size())) << "the default still reflects it";
  spin.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
