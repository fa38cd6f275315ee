// The tabbed view's surface: the layout of its bars, buttons and views at
// two screen sizes, the ruler corner box, focus, tool tips and the ruler
// and unit commands.
#include "tabview_fixture.h"

#include <platform/afx/control_bars.h>
#include <platform/afx/controls.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

namespace qndtest_tabview {
namespace {

struct Rect {
  int left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

Rect Of(const CRect& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

std::string TipOf(CWnd& wnd, UINT id) {
  NMTTDISPINFOA info{};
  info.hdr.code = TTN_NEEDTEXT;
  info.hdr.idFrom = id;
  wnd.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
  return info.lpszText ? info.lpszText : "";
}

// The bottom strip is 16 pixels high (the scroll bars' thickness): the
// view-switch buttons of 15 x 15 take 3 x 14 + 1 = 43 pixels, the layer
// tabs follow, then the horizontal bar; the vertical bar ends above the
// navigation buttons, which fill the corner 32 pixels high.
TEST_F(TabViewTest, LayoutAtTwoScreenSizes) {
  MakeTabView();
  struct Case {
    int width, height;
    Rect switches, tabs, horz, vert, navigate, view;
  };
  const int tabsRight = 2 + 43 + tab->GetTabBeam()->FitWidth();
  const Case cases[] = {
      {1024, 768, {2, 752, 45, 768}, {45, 752, tabsRight, 768}, {tabsRight, 753, 1008, 767}, {1008, 0, 1024, 736},
       {1008, 736, 1024, 768}, {0, 0, 1008, 752}},
      {640, 480, {2, 464, 45, 480}, {45, 464, tabsRight, 480}, {tabsRight, 465, 624, 479}, {624, 0, 640, 448},
       {624, 448, 640, 480}, {0, 0, 624, 464}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    tab->MoveWindow(0, 0, c.width, c.height);
    EXPECT_EQ(Of(RectOf(tab->GetSwitchButtons())), c.switches);
    EXPECT_EQ(Of(RectOf(tab->GetTabBeam())), c.tabs);
    EXPECT_EQ(Of(RectOf(tab->GetScrollBar(59904u))), c.horz);
    EXPECT_EQ(Of(RectOf(tab->GetScrollBar(59920u))), c.vert);
    EXPECT_EQ(Of(RectOf(tab->GetNavigateButtons())), c.navigate);
    for (int i = 0; i < BX_FIXED_VIEW_COUNT; ++i) EXPECT_EQ(Of(RectOf(tab->GetViewAt(i))), c.view) << i;
  }
  // The buttons inside their bars: square navigation buttons in two rows.
  CRect button;
  ASSERT_TRUE(tab->GetSwitchButtons()->SendMessage(TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&button)));
  EXPECT_EQ(Of(button), (Rect{30, 0, 45, 15}));
  ASSERT_TRUE(tab->GetNavigateButtons()->SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button)));
  EXPECT_EQ(Of(button), (Rect{0, 0, 14, 14}));
  ASSERT_TRUE(tab->GetNavigateButtons()->SendMessage(TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&button)));
  EXPECT_EQ(Of(button), (Rect{0, 14, 14, 28}));
  EXPECT_EQ(tab->GetScrollBar(59904u)->GetDlgCtrlID(), 59904);
}

TEST_F(TabViewTest, HidingTheVerticalBarHidesTheNavigationButtons) {
  MakeTabView();
  tab->MoveWindow(0, 0, 640, 480);
  tab->ShowScrollBars(BX_TABVIEW_VERT, FALSE, TRUE);
  EXPECT_FALSE(tab->GetNavigateButtons()->IsWindowVisible());
  EXPECT_EQ(Of(RectOf(tab->GetViewAt(0))), (Rect{0, 0, 640, 464}));
  tab->ShowScrollBars(BX_TABVIEW_BOTH, TRUE, TRUE);
  EXPECT_TRUE(tab->GetNavigateButtons()->IsWindowVisible());
  EXPECT_EQ(Of(RectOf(tab->GetViewAt(0))), (Rect{0, 0, 624, 464}));
}

TEST_F(TabViewTest, RulersShowByThePreferenceAndTakeTheUnits) {
  UseRulers();
  MakeTabView();
  ASSERT_EQ(rulers.size(), 2u);
  EXPECT_EQ(rulers[0]->units, 1) << "the Units preference's default";
  EXPECT_EQ(tab->GetRulerMask(), 0);
  tab->MoveWindow(0, 0, 640, 480);
  tab->ShowRulers(3, TRUE);
  EXPECT_EQ(tab->GetRulerMask(), 3);
  EXPECT_EQ(Of(RectOf(rulers[0]->GetWnd())), (Rect{16, 0, 624, 16}));
  EXPECT_EQ(Of(RectOf(rulers[1]->GetWnd())), (Rect{0, 16, 16, 464}));
  EXPECT_EQ(Of(RectOf(tab->GetViewAt(0))), (Rect{16, 16, 624, 464}));
  EXPECT_GT(rulers[0]->origins, 0);
  tab->ShowRulers(2, FALSE);
  EXPECT_EQ(tab->GetRulerMask(), 1);
  EXPECT_FALSE(rulers[1]->GetWnd()->IsWindowVisible());
  EXPECT_EQ(Of(RectOf(tab->GetViewAt(0))), (Rect{0, 16, 624, 464}));

  // 40216 flips the preference (on by default) and both rulers with it.
  ASSERT_NE(app->GetPreference(5), 0u);
  tab->SendMessage(WM_COMMAND, 40216);
  EXPECT_EQ(app->GetPreference(5), 0u);
  EXPECT_EQ(tab->GetRulerMask(), 0);
  tab->SendMessage(WM_COMMAND, 40216);
  EXPECT_EQ(app->GetPreference(5), 1u);
  EXPECT_EQ(tab->GetRulerMask(), 3);

  const std::pair<UINT, int> units[] = {{42063, 5}, {42064, 3}, {42062, 1}};
  for (auto [command, value] : units) {
    tab->SendMessage(WM_COMMAND, command);
    EXPECT_EQ(app->GetPreference(0), static_cast<DWORD_PTR>(value));
    EXPECT_EQ(rulers[0]->units, value);
    EXPECT_EQ(rulers[1]->units, value);
  }
}

TEST_F(TabViewTest, WithoutRulersTheMaskStaysZero) {
  MakeTabView();
  tab->SendMessage(WM_COMMAND, 40216);
  tab->SendMessage(WM_COMMAND, 40216);
  tab->ShowRulers(3, TRUE);
  EXPECT_EQ(tab->GetRulerMask(), 0);
  EXPECT_TRUE(tab->GetCornerBox().IsRectEmpty());
  EXPECT_EQ(tab->GetTabMarkerKind(), 1);
  tab->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(1, 1));
  EXPECT_EQ(tab->GetTabMarkerKind(), 1);
}

TEST_F(TabViewTest, TheCornerBoxCyclesTheTabMarkerKind) {
  UseRulers();
  MakeTabView();
  // Rulers 16 thick and borders of 1: (0, 0, 18, 18) shrunk by 2.
  EXPECT_EQ(Of(tab->GetCornerBox()), (Rect{2, 2, 16, 16}));
  EXPECT_EQ(tab->GetTabMarkerKind(), 1);
  std::vector<int> kinds;
  const UINT messages[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK};
  for (UINT message : messages) {
    tab->SendMessage(message, 0, MAKELONG(9, 9));
    kinds.push_back(tab->GetTabMarkerKind());
  }
  EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 1}));
  tab->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(16, 16));
  tab->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(300, 300));
  EXPECT_EQ(tab->GetTabMarkerKind(), 1) << "outside the box nothing changes";
}

TEST_F(TabViewTest, ToolTipsOfTheButtons) {
  MakeTabView();
  EXPECT_EQ(TipOf(*tab, 40200), "Slide View");
  EXPECT_EQ(TipOf(*tab, 40201), "Outline View");
  EXPECT_EQ(TipOf(*tab, 40202), "Slide Sorter View");
  EXPECT_EQ(TipOf(*tab, 40322), "Previous Slide");
  EXPECT_EQ(TipOf(*tab, 40323), "Next Slide");
  EXPECT_EQ(TipOf(*tab, 40205), "");
  // The buttons' own tips ask the tabbed view.
  const HWND tips = static_cast<HWND>(tab->GetNavigateButtons()->SendMessage(TB_GETTOOLTIPS));
  ASSERT_TRUE(::IsWindow(tips));
  EXPECT_EQ(::SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
}

// A docked bar with a combo box, as the toolbars hold them.
class ComboBar : public CControlBar {
 public:
  BOOL Make(CWnd* parent) {
    if (!CreateEx(0, PlainClass(), "bar", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 24}, parent, 120)) return FALSE;
    return combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{2, 2, 120, 100}, this, 1010);
  }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
  CComboBox combo;
};

TEST_F(TabViewTest, FocusGoesToTheShownViewUnlessAToolbarComboHasIt) {
  MakeTabView();
  CView* shown = tab->GetCurrentView();
  ASSERT_NE(shown, nullptr);
  ComboBar bar;
  ASSERT_TRUE(bar.Make(&frame));

  // The frame's private message while the combo has the keyboard.
  bar.combo.SetFocus();
  const HWND inCombo = ::GetFocus();
  ASSERT_TRUE(inCombo == bar.combo.m_hWnd || ::GetParent(inCombo) == bar.combo.m_hWnd);
  tab->SendMessage(BX_TABM_FOCUSCHILD);
  EXPECT_EQ(::GetFocus(), inCombo);

  // Any other window gives the focus up to the view.
  frame.SetFocus();
  tab->SendMessage(BX_TABM_FOCUSCHILD);
  EXPECT_EQ(::GetFocus(), shown->m_hWnd);

  // Focus given to the tabbed view passes to the view at once.
  frame.SetFocus();
  tab->SetFocus();
  EXPECT_EQ(::GetFocus(), shown->m_hWnd);

  // A disabled view gets it once the posted message arrives.
  frame.SetFocus();
  shown->EnableWindow(FALSE);
  tab->SetFocus();
  EXPECT_EQ(::GetFocus(), tab->m_hWnd);
  shown->EnableWindow(TRUE);
  MSG msg;
  while (::PeekMessageA(&msg, tab->m_hWnd, BX_TABM_FOCUSCHILD, BX_TABM_FOCUSCHILD, PM_REMOVE)) ::DispatchMessageA(&msg);
  EXPECT_EQ(::GetFocus(), shown->m_hWnd);
  bar.DestroyWindow();
}

}  // namespace
}  // namespace qndtest_tabview

namespace qndtest_tabview {
namespace {

// What the user sees: the bottom strip with the view-switch buttons, the
// layer tabs and the bar, the vertical bar over the navigation arrows, and
// the corner box of an attached ruler showing the right-tab marker.
TEST_F(TabViewTest, TheViewLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  UseRulers();
  MakeTabView();
  tab->MoveWindow(0, 0, 640, 480);
  tab->ShowRulers(3, TRUE);
  rulers[0]->attached = TRUE;
  tab->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(9, 9));
  tab->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string snapshot = (folder / "tab_view.png").string();
  ASSERT_TRUE(platform::display::SaveWindowPng(tab->m_hWnd, snapshot));
  EXPECT_EQ(qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/tab_view.png"), "0");
}

}  // namespace
}  // namespace qndtest_tabview

namespace qndtest_tabview {
namespace {

// A click where the screen shows the point of `wnd`'s client area.
void ClickAt(CWnd& wnd, POINT point) {
  wnd.ClientToScreen(&point);
  platform::display::InjectMouse(point.x, point.y, platform::display::Button::Left, true);
  qndtest::PumpMessages();
  platform::display::InjectMouse(point.x, point.y, platform::display::Button::Left, false);
  qndtest::PumpMessages();
}

POINT ButtonCentre(CToolBarCtrl& bar, int index) {
  CRect r;
  bar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r.CenterPoint();
}

TEST_F(TabViewTest, TheButtonsAndTabsSwitchUnderTheMouse) {
  AddPage(qxTypeMaster);
  MakeTabView();
  tab->MoveWindow(0, 0, 640, 480);
  qndtest::PumpMessages();
  ClickAt(*tab->GetSwitchButtons(), ButtonCentre(*tab->GetSwitchButtons(), 2));
  EXPECT_EQ(Shown(), std::make_pair(2, 0));
  bxCTabBeam* tabs = tab->GetTabBeam();
  const int middle = tabs->GetStripHeight() / 2;
  ClickAt(*tabs, POINT{tabs->GetTabStart(1) + tabs->GetSlant() + tabs->GetTab(1)->m_nWidth / 2, middle});
  EXPECT_EQ(Shown(), std::make_pair(2, 1));
  // Print Masters has no Sorter cell: its tab is off and a click does nothing.
  ClickAt(*tabs, POINT{tabs->GetTabStart(2) + tabs->GetSlant() + tabs->GetTab(2)->m_nWidth / 2, middle});
  EXPECT_EQ(Shown(), std::make_pair(2, 1));
  ClickAt(*tab->GetSwitchButtons(), ButtonCentre(*tab->GetSwitchButtons(), 0));
  EXPECT_EQ(Shown(), std::make_pair(0, 1));
  EXPECT_TRUE(tab->GetSwitchButtons()->IsButtonChecked(40200));
  EXPECT_FALSE(tab->GetSwitchButtons()->IsButtonChecked(40202));
  ClickAt(*tabs, POINT{tabs->GetTabStart(2) + tabs->GetSlant() + tabs->GetTab(2)->m_nWidth / 2, middle});
  EXPECT_EQ(Shown(), std::make_pair(0, 2));
  EXPECT_EQ(tab->GetCurrentView(), tab->GetViewAt(BX_VIEW_PRINT_MASTER));
}

}  // namespace
}  // namespace qndtest_tabview
