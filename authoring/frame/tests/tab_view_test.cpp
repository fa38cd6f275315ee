// The tab container: its bars, strip and views laid out, switching through
// the strip with the views' consent, scrolling sent on to the shown view.
#include "frame/tab_view.h"

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/display.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

void PumpTabView() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class PageView : public CView {
  DECLARE_DYNCREATE(PageView)
 public:
  BOOL mayLeave = TRUE;
  int activated = 0;
  std::vector<UINT> scrolls;

 protected:
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BX_TABM_QUERYLEAVE) return mayLeave;
    if (message == BX_TABM_SELECT && wParam == 0) ++activated;
    if (message == WM_HSCROLL || message == WM_VSCROLL) scrolls.push_back(message << 16 | LOWORD(wParam));
    return CView::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(PageView, CView)

class TabViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "tabbed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400}));
    ASSERT_TRUE(tabs_.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &frame_, 0xE900));
    ASSERT_TRUE(tabs_.SetViewIds(WS_HSCROLL | WS_VSCROLL, 100));
    for (int i = 0; i < 3; ++i) {
      views_[i] = static_cast<PageView*>(tabs_.AddView(RUNTIME_CLASS(PageView), nullptr));
      ASSERT_NE(views_[i], nullptr);
      tabs_.GetTabBeam()->AddTab(i == 0 ? "Slide" : i == 1 ? "Outline" : "Sorter");
    }
    tabs_.SetStripWidth(tabs_.GetTabBeam()->FitWidth());
    tabs_.RecalcLayout();
  }
  void TearDown() override {
    tabs_.DestroyWindow();
    frame_.DestroyWindow();
  }
  static CRect Rect(CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    wnd.GetParent()->ScreenToClient(&r);
    return r;
  }
  void ClickTab(int index) {
    bxCTabBeam& beam = *tabs_.GetTabBeam();
    CRect r;
    beam.GetWindowRect(&r);
    const int x = r.left + beam.GetTabStart(index) + beam.GetSlant() + 4;
    platform::display::InjectMouse(x, r.top + 4, platform::display::Button::Left, true);
    platform::display::InjectMouse(x, r.top + 4, platform::display::Button::Left, false);
    PumpTabView();
  }

  CFrameWnd frame_;
  bxCTabView tabs_;
  PageView* views_[3]{};
};

TEST_F(TabViewTest, ViewsTakeTheirIdsAndOnlyTheFirstShows) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(views_[i]->GetDlgCtrlID(), 100 + i);
    EXPECT_EQ(views_[i]->IsWindowVisible() != FALSE, i == 0);
  }
  EXPECT_EQ(tabs_.GetCurrentView(), views_[0]);
  EXPECT_EQ(tabs_.AddView(RUNTIME_CLASS(CObject), nullptr), nullptr);
  EXPECT_EQ(tabs_.GetScrollBar(TRUE), tabs_.GetDlgItem(BX_TABVIEW_VSCROLL_ID));
  EXPECT_EQ(tabs_.GetScrollBar(FALSE), tabs_.GetDlgItem(BX_TABVIEW_HSCROLL_ID));
}

TEST_F(TabViewTest, TheLayoutPlacesEachWindowOnePixelOutsideItsBox) {
  const int t = GetSystemMetrics(SM_CYHSCROLL);
  const int strip = 7 + tabs_.GetTabBeam()->GetTabStart(3);
  ASSERT_EQ(tabs_.GetStripWidth(), strip);
  const int R = 400 - (t - 1);
  const int B = 300 - (t - 1);
  EXPECT_EQ(tabs_.GetInsideRect(), CRect(0, 0, R, B));
  struct Case {
    CWnd* wnd;
    CRect box;
  };
  const Case cases[] = {
      {tabs_.GetDlgItem(BX_TABVIEW_HSCROLL_ID), CRect(strip + 1, B, R + 1, B + t)},
      {tabs_.GetDlgItem(BX_TABVIEW_VSCROLL_ID), CRect(R, -1, R + t, B)},
      {tabs_.GetTabBeam(), CRect(-1, B, strip + 1, B + t)},
      {views_[0], CRect(0, 0, R, B)},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.wnd, nullptr);
    EXPECT_EQ(Rect(*c.wnd), c.box) << c.wnd->GetDlgCtrlID();
  }
  // Without the horizontal bar the strip runs the whole width.
  tabs_.ShowScrollBars(BX_TABVIEW_HORZ, FALSE, TRUE);
  EXPECT_FALSE(tabs_.GetDlgItem(BX_TABVIEW_HSCROLL_ID)->IsWindowVisible());
  EXPECT_EQ(Rect(*tabs_.GetTabBeam()), CRect(-1, B, 401, B + t));
  // Sizing relays out.
  tabs_.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
  EXPECT_EQ(Rect(*views_[0]), CRect(0, 0, 300 - (t - 1), 200 - (t - 1)));
}

TEST_F(TabViewTest, ClickingATabSwitchesViewsWithTheirConsent) {
  ClickTab(2);
  EXPECT_EQ(tabs_.GetCurrentView(), views_[2]);
  EXPECT_EQ(tabs_.GetTabBeam()->GetCurrentTab(), 2);
  EXPECT_TRUE(views_[2]->IsWindowVisible());
  EXPECT_FALSE(views_[0]->IsWindowVisible());
  EXPECT_EQ(views_[2]->activated, 1);
  EXPECT_EQ(CWnd::GetFocus(), views_[2]);

  views_[2]->mayLeave = FALSE;
  ClickTab(1);
  EXPECT_EQ(tabs_.GetCurrentView(), views_[2]);
  EXPECT_EQ(tabs_.GetTabBeam()->GetCurrentTab(), 2);
  EXPECT_EQ(views_[1]->activated, 0);

  // Activating the current view only gives it the focus.
  views_[1]->SetFocus();
  EXPECT_TRUE(tabs_.ActivateView(views_[2]));
  EXPECT_EQ(views_[2]->activated, 1);
  EXPECT_EQ(CWnd::GetFocus(), views_[2]);
}

TEST_F(TabViewTest, ScrollingAndFocusGoToTheShownView) {
  tabs_.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  tabs_.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(views_[0]->scrolls, (std::vector<UINT>{WM_HSCROLL << 16 | SB_LINERIGHT, WM_VSCROLL << 16 | SB_PAGEDOWN}));
  EXPECT_TRUE(views_[1]->scrolls.empty());
  tabs_.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), views_[0]);
}

TEST_F(TabViewTest, TheStripGoesWithTheContainer) {
  const HWND strip = tabs_.GetTabBeam()->m_hWnd;
  const HWND view = views_[1]->m_hWnd;
  tabs_.DestroyWindow();
  EXPECT_FALSE(IsWindow(strip));
  EXPECT_FALSE(IsWindow(view));
}

}  // namespace
