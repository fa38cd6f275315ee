// Docking: bars docked beside a place sit in rows of their side at their
// own size; a toolbar dragged off its side floats in a mini dock frame and,
// dropped on the left edge, docks down it; hidden buttons leave no gap.
#include <platform/afx/control_bars.h>
#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/display.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

std::string Text(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class DockingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "dock", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}));
    frame_.EnableDocking(CBRS_ALIGN_ANY);
    const UINT a[] = {201, 202, ID_SEPARATOR, 203, 204};
    const UINT b[] = {301, 302, 303};
    ASSERT_TRUE(a_.Create(&frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820));
    ASSERT_TRUE(a_.SetButtons(a, 5));
    ASSERT_TRUE(b_.Create(&frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE821));
    ASSERT_TRUE(b_.SetButtons(b, 3));
    a_.SetWindowText("Tools");
    a_.EnableDocking(CBRS_ALIGN_ANY);
    b_.EnableDocking(CBRS_ALIGN_ANY);
    frame_.GetClientRect(&client_);
  }
  void TearDown() override {
    a_.DestroyWindow();
    b_.DestroyWindow();
    frame_.DestroyWindow();
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // The bar's rectangle in the frame's client coordinates.
  CRect Place(CControlBar& bar) {
    CRect r;
    bar.GetWindowRect(&r);
    frame_.ScreenToClient(&r);
    return r;
  }
  CPoint ScreenOf(CPoint client) {
    frame_.ClientToScreen(&client);
    return client;
  }

  CFrameWnd frame_;
  CToolBar a_;
  CToolBar b_;
  CRect client_;
};

TEST_F(DockingTest, BarsDockedBesideAPlaceSitInRowsAtTheirOwnSize) {
  const CSize ha = a_.CalcFixedLayout(FALSE, TRUE), hb = b_.CalcFixedLayout(FALSE, TRUE);
  const CSize va = a_.CalcFixedLayout(FALSE, FALSE);
  const int width = client_.Width(), height = client_.Height();
  struct Case {
    const char* name;
    UINT sideA;
    const RECT* besideA;
    UINT sideB;
    const RECT* besideB;
    bool showB;
    CRect a, b;
  };
  const RECT at10{10, 0, 10, 0}, at50{50, 0, 50, 0}, at200{200, 0, 200, 0}, deep{10, 100, 10, 100};
  const RECT left40{0, 40, 0, 40}, far{width - 5, height, width - 5, height};
  const Case cases[] = {
      {"strip, then beside", AFX_IDW_DOCKBAR_TOP, nullptr, AFX_IDW_DOCKBAR_TOP, &at200, true,
       CRect(0, 0, width, ha.cy), CRect(200, ha.cy, 200 + hb.cx, ha.cy + hb.cy)},
      {"one row, pushed along", AFX_IDW_DOCKBAR_TOP, &at10, AFX_IDW_DOCKBAR_TOP, &at50, true,
       CRect(10, 0, 10 + ha.cx, ha.cy), CRect(10 + ha.cx, 0, 10 + ha.cx + hb.cx, hb.cy)},
      {"a second row", AFX_IDW_DOCKBAR_TOP, &at10, AFX_IDW_DOCKBAR_TOP, &deep, true, CRect(10, 0, 10 + ha.cx, ha.cy),
       CRect(10, ha.cy, 10 + hb.cx, ha.cy + hb.cy)},
      {"down the left", AFX_IDW_DOCKBAR_LEFT, &left40, AFX_IDW_DOCKBAR_TOP, &at200, true,
       CRect(0, 40, va.cx, 40 + va.cy), CRect(200, 0, 200 + hb.cx, hb.cy)},
      {"hidden beside", AFX_IDW_DOCKBAR_TOP, &at10, AFX_IDW_DOCKBAR_TOP, &at50, false,
       CRect(10, 0, 10 + ha.cx, ha.cy), CRect()},
      {"pushed back to fit", AFX_IDW_DOCKBAR_BOTTOM, &far, AFX_IDW_DOCKBAR_TOP, &at10, true,
       CRect(width - ha.cx, height - ha.cy, width, height), CRect(10, 0, 10 + hb.cx, hb.cy)},
  };
  // The places are given in client coordinates here; docking takes screen ones.
  const auto onScreen = [this](const RECT* place, CRect& out) -> const RECT* {
    if (!place) return nullptr;
    out = *place;
    frame_.ClientToScreen(&out);
    return &out;
  };
  for (const Case& c : cases) {
    CRect screenA, screenB;
    frame_.ShowControlBar(&b_, TRUE, FALSE);
    frame_.DockControlBar(&a_, c.sideA, onScreen(c.besideA, screenA));
    frame_.DockControlBar(&b_, c.sideB, onScreen(c.besideB, screenB));
    frame_.ShowControlBar(&b_, c.showB, FALSE);
    EXPECT_EQ(Text(Place(a_)), Text(c.a)) << c.name;
    if (c.showB) {
      EXPECT_EQ(Text(Place(b_)), Text(c.b)) << c.name;
    }
  }
}

TEST_F(DockingTest, ABarThatNoLongerFitsInItsRowStartsTheRowBelow) {
  const CSize ha = a_.CalcFixedLayout(FALSE, TRUE), hb = b_.CalcFixedLayout(FALSE, TRUE);
  // A frame just wider than the longer bar: the two do not fit side by side.
  CRect outer, inner;
  frame_.GetWindowRect(&outer);
  frame_.GetClientRect(&inner);
  const int wanted = std::max(ha.cx, hb.cx) + 10;
  frame_.MoveWindow(outer.left, outer.top, outer.Width() - inner.Width() + wanted, outer.Height());
  frame_.GetClientRect(&inner);
  ASSERT_EQ(inner.Width(), wanted);
  CRect place(0, 0, 0, 0);
  frame_.ClientToScreen(&place);
  frame_.DockControlBar(&a_, AFX_IDW_DOCKBAR_TOP, &place);
  CRect beside;
  a_.GetWindowRect(&beside);
  beside.OffsetRect(1, 0);
  frame_.DockControlBar(&b_, AFX_IDW_DOCKBAR_TOP, &beside);
  EXPECT_EQ(Text(Place(a_)), Text(CRect(0, 0, ha.cx, ha.cy)));
  // Below, at its own place (one pixel along).
  EXPECT_EQ(Text(Place(b_)), Text(CRect(1, ha.cy, 1 + hb.cx, ha.cy + hb.cy)));
}

TEST_F(DockingTest, ABarDockedBesideAnotherFollowsItInItsRow) {
  CRect corner(30, 0, 30, 0);
  frame_.ClientToScreen(&corner);
  frame_.DockControlBar(&a_, AFX_IDW_DOCKBAR_TOP, corner);
  // The other bar's window rectangle moved one pixel right, and its side.
  CRect beside;
  a_.GetWindowRect(&beside);
  beside.OffsetRect(1, 0);
  frame_.DockControlBar(&b_, AFX_IDW_DOCKBAR_TOP, beside);
  const CRect a = Place(a_), b = Place(b_);
  EXPECT_EQ(b.left, a.right);
  EXPECT_EQ(b.top, a.top);
}

TEST_F(DockingTest, ABarDraggedOffItsSideFloatsAndDroppedOnTheLeftDocksDownIt) {
  frame_.DockControlBar(&a_, AFX_IDW_DOCKBAR_TOP);
  frame_.ShowControlBar(&b_, FALSE, FALSE);
  CRect separator;
  a_.GetItemRect(2, &separator);
  a_.ClientToScreen(&separator);
  const CPoint grip = separator.CenterPoint();
  CRect start;
  a_.GetWindowRect(&start);

  // Off the top into the middle of the frame.
  const CPoint middle = ScreenOf(CPoint(300, 200));
  InjectMouse(grip.x, grip.y, Button::Left, true);
  InjectMouse(grip.x + 20, grip.y + 40);
  InjectMouse(middle.x, middle.y);
  InjectMouse(middle.x, middle.y, Button::Left, false);
  Pump();
  ASSERT_TRUE(a_.IsFloating());
  auto* mini = dynamic_cast<CMiniDockFrameWnd*>(a_.GetParent());
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->IsWindowVisible());
  char caption[32]{};
  ::GetWindowTextA(mini->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Tools");
  CRect floating;
  a_.GetWindowRect(&floating);
  EXPECT_EQ(floating.Size(), a_.CalcFixedLayout(FALSE, TRUE));
  // The bar's grip stays under the mouse.
  EXPECT_EQ(floating.left + (grip.x - start.left), middle.x);
  EXPECT_EQ(floating.top + (grip.y - start.top), middle.y);

  // Dropped on the left edge: docked down it.
  a_.GetItemRect(2, &separator);
  a_.ClientToScreen(&separator);
  const CPoint grip2 = separator.CenterPoint();
  const CPoint left = ScreenOf(CPoint(4, 150));
  InjectMouse(grip2.x, grip2.y, Button::Left, true);
  InjectMouse(left.x + 40, left.y);
  InjectMouse(left.x, left.y);
  InjectMouse(left.x, left.y, Button::Left, false);
  Pump();
  EXPECT_FALSE(a_.IsFloating());
  EXPECT_EQ(a_.GetParent(), &frame_);
  EXPECT_EQ(a_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
  const CRect docked = Place(a_);
  EXPECT_EQ(docked.left, 0);
  EXPECT_EQ(docked.Size(), a_.CalcFixedLayout(FALSE, FALSE));
  EXPECT_GT(docked.Height(), docked.Width());
}

// A floating bar moved by its frame's caption: let go near a side it may
// dock on, it docks there; near a side it may not, it stays afloat where it
// was let go; a move cancelled with Escape docks nothing.
TEST_F(DockingTest, AFloatMovedByItsCaptionDocksOnlyOnASideTheBarAllows) {
  frame_.ShowControlBar(&b_, FALSE, FALSE);
  a_.EnableDocking(CBRS_ALIGN_BOTTOM);
  frame_.FloatControlBar(&a_, ScreenOf(CPoint(200, 150)));
  ASSERT_TRUE(a_.IsFloating());
  const auto caption = [this] {
    CWnd* mini = a_.GetParent();
    CRect outer, inner;
    mini->GetWindowRect(&outer);
    mini->GetClientRect(&inner);
    mini->ClientToScreen(&inner);
    return CPoint(outer.left + 30, (outer.top + inner.top) / 2);
  };
  const auto moveTo = [](CPoint from, CPoint to, bool escape) {
    InjectMouse(from.x, from.y, Button::Left, true);
    InjectMouse((from.x + to.x) / 2, (from.y + to.y) / 2);
    InjectMouse(to.x, to.y);
    if (escape) {
      InjectKey(VK_ESCAPE, true);
      InjectKey(VK_ESCAPE, false);
    }
    InjectMouse(to.x, to.y, Button::Left, false);
    Pump();
  };

  // The left edge: not a side of this bar.
  moveTo(caption(), ScreenOf(CPoint(4, 200)), false);
  ASSERT_TRUE(a_.IsFloating());
  EXPECT_EQ(caption(), ScreenOf(CPoint(4, 200)));

  // The bottom edge, cancelled: nothing docks, the float is back.
  const CPoint before = caption();
  moveTo(before, ScreenOf(CPoint(300, client_.bottom - 4)), true);
  ASSERT_TRUE(a_.IsFloating());
  EXPECT_EQ(caption(), before);

  // The bottom edge: docked along it.
  moveTo(caption(), ScreenOf(CPoint(300, client_.bottom - 4)), false);
  EXPECT_FALSE(a_.IsFloating());
  EXPECT_EQ(a_.GetParent(), &frame_);
  EXPECT_EQ(a_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
  EXPECT_EQ(Place(a_).bottom, client_.bottom);
}

TEST_F(DockingTest, EscapeLeavesTheBarWhereItWas) {
  frame_.DockControlBar(&a_, AFX_IDW_DOCKBAR_TOP);
  const CRect before = Place(a_);
  CRect separator;
  a_.GetItemRect(2, &separator);
  a_.ClientToScreen(&separator);
  const CPoint grip = separator.CenterPoint();
  frame_.SetFocus();
  Pump();
  InjectMouse(grip.x, grip.y, Button::Left, true);
  InjectMouse(grip.x + 100, grip.y + 150);
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  InjectMouse(grip.x + 100, grip.y + 150, Button::Left, false);
  Pump();
  EXPECT_FALSE(a_.IsFloating());
  EXPECT_EQ(Text(Place(a_)), Text(before));
}

TEST_F(DockingTest, AHiddenButtonLeavesNoGap) {
  const CSize all = a_.CalcFixedLayout(FALSE, TRUE);
  CRect first, second;
  a_.GetItemRect(1, &second);
  a_.SendMessage(TB_HIDEBUTTON, 201, MAKELONG(TRUE, 0));
  a_.GetItemRect(1, &first);
  const CSize fewer = a_.CalcFixedLayout(FALSE, TRUE);
  EXPECT_EQ(all.cx - fewer.cx, second.Width());
  // The second button moved into the first one's place.
  CRect now;
  a_.GetItemRect(1, &now);
  EXPECT_LT(now.left, second.left);
}

TEST_F(DockingTest, ASeparatorWidenedToCarryAComboBox) {
  frame_.ShowControlBar(&b_, FALSE, FALSE);
  CRect corner(0, 0, 0, 0);
  frame_.ClientToScreen(&corner);
  frame_.DockControlBar(&a_, AFX_IDW_DOCKBAR_TOP, corner);
  const CSize before = a_.CalcFixedLayout(FALSE, TRUE);
  a_.SetButtonInfo(2, 0x7400, TBBS_SEPARATOR, 120);
  CRect slot;
  a_.GetItemRect(2, &slot);
  EXPECT_EQ(slot.Width(), 120);
  CComboBox fonts;
  ASSERT_TRUE(fonts.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, slot, &a_, 0x7400));
  frame_.RecalcLayout();
  // The bar grew by the separator's new width and keeps the box in its slot.
  EXPECT_GT(a_.CalcFixedLayout(FALSE, TRUE).cx, before.cx + 100);
  EXPECT_EQ(Text(Place(a_)).substr(0, 4), "0,0,");
  CRect box;
  fonts.GetWindowRect(&box);
  a_.ScreenToClient(&box);
  EXPECT_EQ(box.left, slot.left);
  fonts.DestroyWindow();
}

TEST_F(DockingTest, AFloatingBarShownWithDelayWaitsForItsFrameToTakeTheShowState) {
  const LONG before = CFrameWnd::DelayedShowCount();
  frame_.FloatControlBar(&a_, ScreenOf(CPoint(200, 150)));
  ASSERT_TRUE(a_.IsFloating());
  const HWND mini = ::GetParent(a_.m_hWnd);
  auto* floating = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(mini));
  ASSERT_NE(floating, nullptr);
  frame_.ShowControlBar(&a_, FALSE, TRUE);
  EXPECT_TRUE(::IsWindowVisible(mini));
  EXPECT_EQ(floating->GetShowDelay(), SW_HIDE);
  EXPECT_EQ(CFrameWnd::DelayedShowCount(), before + 1);
  // A second delay replaces the first and is still one frame waiting.
  frame_.ShowControlBar(&a_, TRUE, TRUE);
  frame_.ShowControlBar(&a_, FALSE, TRUE);
  EXPECT_EQ(CFrameWnd::DelayedShowCount(), before + 1);
  floating->ShowDelayed();
  EXPECT_FALSE(::IsWindowVisible(mini));
  EXPECT_EQ(floating->GetShowDelay(), -1);
  EXPECT_EQ(CFrameWnd::DelayedShowCount(), before);
  floating->ShowDelayed();
  EXPECT_EQ(CFrameWnd::DelayedShowCount(), before) << "nothing left to take";
  // A frame that goes with its show state still waiting (docking the bar
  // ends its float) leaves no count.
  frame_.ShowControlBar(&a_, TRUE, TRUE);
  EXPECT_EQ(CFrameWnd::DelayedShowCount(), before + 1);
  frame_.DockControlBar(&a_, AFX_IDW_DOCKBAR_TOP);
  Pump();
  EXPECT_FALSE(::IsWindow(mini));
  EXPECT_EQ(CFrameWnd::DelayedShowCount(), before);
}

}  // namespace
