// The programs' toolbar: a hold of 500 ms on the virtual clock, double
// clicks, checked commands shown pressed, the flat style and the height of
// wrapped separators.
#include "toolbar_support.h"

#include <gtest/gtest.h>

namespace {

using namespace toolbartest;
using platform::display::Button;
using platform::display::InjectMouse;

class ToolBarHoldTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(10000);
    platform::SetClockSource(clock_);
    fixture_ = std::make_unique<Fixture>();
  }
  void TearDown() override {
    fixture_.reset();
    platform::SetClockSource(nullptr);
  }
  void Wait(uint64_t ms) {
    clock_->advance(ms);
    Pump();
  }
  std::shared_ptr<platform::VirtualClock> clock_;
  std::unique_ptr<Fixture> fixture_;
};

struct HoldCase {
  const char* name;
  bool disabled;
  int release_after;  // ms, 0: held on
  bool wander;        // off the button at 200 ms
  bool come_back;     // and back on it at 400 ms
  bool expect_hold;
};

TEST_F(ToolBarHoldTest, HoldFiresOnlyOverTheButtonAfter500ms) {
  const HoldCase cases[] = {
      {"held", false, 0, false, false, true},
      {"released early", false, 300, false, false, false},
      {"disabled", true, 0, false, false, false},
      {"off and back", false, 0, true, true, true},
      {"off at the tick", false, 0, true, false, false},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBar& bar = fixture_->bar;
    bar.holds.clear();
    fixture_->frame.commands.clear();
    bar.SetButtonStyle(0, BX_TBS_HOLD | (c.disabled ? TBBS_DISABLED : 0));
    const POINT on = fixture_->ButtonCentre(0);
    const POINT off = fixture_->ButtonCentre(4);
    InjectMouse(on.x, on.y, Button::Left, true);
    Pump();
    if (c.wander) {
      Wait(200);
      InjectMouse(off.x, off.y);
      Pump();
      if (c.come_back) {
        Wait(200);
        InjectMouse(on.x, on.y);
        Pump();
      }
    }
    if (c.release_after) {
      Wait(static_cast<uint64_t>(c.release_after));
      InjectMouse(on.x, on.y, Button::Left, false);
      Pump();
    }
    Wait(499 - (c.wander ? (c.come_back ? 400 : 200) : c.release_after));
    EXPECT_TRUE(bar.holds.empty());
    Wait(1);
    Wait(600);
    EXPECT_EQ(bar.holds, c.expect_hold ? std::vector<int>{0} : std::vector<int>{});
    InjectMouse(on.x, on.y, Button::Left, false);
    Pump();
    EXPECT_EQ(GetCapture(), HWND{0});
    // A hold replaces the click: the command goes out only for a plain
    // press released over the button.
    const bool clicked = !c.disabled && !c.expect_hold;
    EXPECT_EQ(fixture_->frame.commands, clicked ? std::vector<UINT>{kCut} : std::vector<UINT>{});
  }
}

TEST_F(ToolBarHoldTest, DoubleClicksReachTheHookOnlyWithTheirStyle) {
  RecordingBar& bar = fixture_->bar;
  bar.AddButtonStyle(1, BX_TBS_DBLCLK);
  for (int index : {1, 4}) {
    RECT r{};
    bar.GetItemRect(index, &r);
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(r.left + 3, r.top + 3));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELONG(r.left + 3, r.top + 3));
  }
  EXPECT_EQ(bar.doubles, std::vector<int>{1});
  EXPECT_EQ(GetCapture(), HWND{0});
}

TEST(ToolBar, CheckedCommandsShowPressedAndMixedIndeterminate) {
  Fixture f;
  EXPECT_NE(f.bar.GetStyle() & TBSTYLE_FLAT, 0u);
  f.bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(f.bar.GetButtonStyle(1) & (TBBS_PRESSED | TBBS_CHECKED), static_cast<UINT>(TBBS_PRESSED));
  EXPECT_EQ(f.bar.GetButtonStyle(1) & 0x20000u, 0x20000u);
  EXPECT_EQ(f.bar.GetButtonStyle(5) & 0x100000u, 0x100000u);
  EXPECT_NE(f.bar.GetButtonStyle(4) & TBBS_DISABLED, 0u);

  // InvalidateButtons over one command runs only that command's update.
  f.bar.SetButtonStyle(1, TBBS_BUTTON);
  f.bar.SetButtonStyle(4, TBBS_BUTTON);
  f.bar.InvalidateButtons(kPaste);
  EXPECT_EQ(f.bar.GetButtonStyle(1), static_cast<UINT>(TBBS_BUTTON));
  EXPECT_NE(f.bar.GetButtonStyle(4) & TBBS_DISABLED, 0u);
  f.bar.InvalidateButtons(kCut, kCopy);
  EXPECT_NE(f.bar.GetButtonStyle(1) & TBBS_PRESSED, 0u);

  // Disabling clears the pressed bit.
  f.bar.SetButtonStyle(4, TBBS_PRESSED);
  f.bar.UpdateButton(4, &f.frame, FALSE);
  EXPECT_EQ(f.bar.GetButtonStyle(4), static_cast<UINT>(TBBS_DISABLED));
}

TEST(ToolBar, HiddenBarsUpdateOnlyWithStyleBit2) {
  Fixture f;
  f.bar.ShowWindow(SW_HIDE);
  f.bar.InvalidateButtons();
  EXPECT_EQ(f.bar.GetButtonStyle(4) & TBBS_DISABLED, 0u);
  f.bar.SetBarStyle(f.bar.GetBarStyle() | 0x2);
  f.bar.InvalidateButtons();
  EXPECT_NE(f.bar.GetButtonStyle(4) & TBBS_DISABLED, 0u);
}

TEST(ToolBar, MovingTheBarRepaintsWhereItWas) {
  Fixture f;
  f.frame.UpdateWindow();
  RECT old{};
  f.bar.GetWindowRect(&old);
  f.frame.ScreenToClient(&old);
  f.bar.SetWindowPos(nullptr, 0, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(f.frame.m_hWnd, &dirty, FALSE));
  EXPECT_LE(dirty.top, old.top);
  EXPECT_GE(dirty.bottom, old.bottom);
}

TEST(ToolBar, RightClickTracksTheSharedContextMenu) {
  Fixture f;
  CWinApp app;
  app.m_pMainWnd = &f.frame;
  bxCToolBar::SetGlobalOptions(700, 1);
  platform::user::SetMenuTrackCommand(711);
  f.bar.SendMessage(WM_RBUTTONUP, 0, MAKELONG(5, 5));
  Pump();
  EXPECT_EQ(f.frame.commands, std::vector<UINT>{711});

  // Without a context menu nothing is tracked.
  bxCToolBar::SetGlobalOptions(0, 0);
  f.frame.commands.clear();
  f.bar.SendMessage(WM_RBUTTONUP, 0, MAKELONG(5, 5));
  Pump();
  EXPECT_TRUE(f.frame.commands.empty());
  app.m_pMainWnd = nullptr;
}

TEST(ToolBar, OnlyTopAndBottomBarsAreHorizontal) {
  Fixture f;
  const DWORD kept = f.bar.GetBarStyle() & ~CBRS_ALIGN_ANY;
  struct Case {
    DWORD align;
    BOOL horizontal;
  };
  for (const Case& c : {Case{CBRS_ALIGN_TOP, TRUE}, Case{CBRS_ALIGN_BOTTOM, TRUE}, Case{CBRS_ALIGN_LEFT, FALSE},
                        Case{CBRS_ALIGN_RIGHT, FALSE}}) {
    f.bar.SetBarStyle(kept | c.align);
    EXPECT_EQ(f.bar.IsHorizontal(), c.horizontal) << c.align;
  }
}

TEST(ToolBar, WrappedSeparatorsAddThreePixels) {
  Fixture f;
  CToolBar plain;
  ASSERT_TRUE(plain.Create(&f.frame, WS_CHILD | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
  const UINT ids[] = {kCut, kCopy, ID_SEPARATOR, kDrop, kPaste, kMixed};
  plain.SetButtons(ids, 6);
  // 23 + 23 + 8 fit 60 pixels: the separator wraps, then kPaste.
  const CSize base = plain.CalcDynamicLayout(60, LM_HORZ);
  const CSize ours = f.bar.CalcDynamicLayout(60, LM_HORZ);
  EXPECT_EQ(ours.cx, base.cx);
  EXPECT_EQ(ours.cy, base.cy + 3);
  // Docked: the fixed layout through the dynamic one adds them once.
  EXPECT_EQ(f.bar.CalcDynamicLayout(-1, LM_HORZDOCK), plain.CalcDynamicLayout(-1, LM_HORZDOCK));
  plain.DestroyWindow();
}

}  // namespace
