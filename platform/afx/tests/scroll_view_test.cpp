// The scrolling view: bar ranges that follow the client area, thumb and
// line requests held to the ranges, and the scroll origin of its DCs.
#include <platform/afx/dc.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/geometry.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/scroll_view.h>
#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

namespace {

class CanvasView : public CScrollView {
  DECLARE_DYNCREATE(CanvasView)
 public:
  void OnDraw(CDC* dc) override { ::GetViewportOrgEx(dc->GetSafeHdc(), &drawnOrigin); }
  POINT drawnOrigin{1, 1};
};
IMPLEMENT_DYNCREATE(CanvasView, CScrollView)

class ScrollViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, CFrameWnd::FrameClass(), "Holder", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                                 nullptr, 0));
    view_ = new CanvasView;
    view_->m_bAutoDelete = TRUE;
    ASSERT_TRUE(view_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent_, 0xE900,
                              nullptr));
  }
  void TearDown() override { parent_.DestroyWindow(); }
  SCROLLINFO Bar(int bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(view_->m_hWnd, bar, &info);
    return info;
  }
  CSize Client() {
    RECT r{};
    ::GetClientRect(view_->m_hWnd, &r);
    return CSize(r.right - r.left, r.bottom - r.top);
  }

  CWinApp app_{"ScrollViews"};
  CWnd parent_;
  CanvasView* view_ = nullptr;
};

TEST_F(ScrollViewTest, BarRangesFollowTheClientArea) {
  view_->SetScrollSizes(MM_TEXT, CSize(1000, 50));
  EXPECT_EQ(view_->GetTotalSize(), CSize(1000, 50));
  SCROLLINFO h = Bar(SB_HORZ);
  EXPECT_EQ(h.nMax, 999);
  EXPECT_EQ(static_cast<int>(h.nPage), Client().cx);
  EXPECT_EQ(Bar(SB_VERT).nMax, 0);

  view_->SendMessage(WM_HSCROLL, MAKELONG(SB_THUMBTRACK, 700));
  EXPECT_EQ(view_->GetDeviceScrollPosition(), CPoint(700, 0));
  // A wider client takes the position back so the content stays in view.
  view_->MoveWindow(0, 0, 500, 100);
  EXPECT_EQ(view_->GetDeviceScrollPosition().x, 1000 - Client().cx);
  EXPECT_EQ(static_cast<int>(Bar(SB_HORZ).nPage), Client().cx);
  view_->MoveWindow(0, 0, 1100, 100);
  EXPECT_EQ(view_->GetDeviceScrollPosition(), CPoint(0, 0));
  EXPECT_EQ(Bar(SB_HORZ).nMax, 0);
}

TEST_F(ScrollViewTest, RequestsAreHeldToTheRanges) {
  view_->SetScrollSizes(MM_TEXT, CSize(800, 600), CSize(150, 60), CSize(7, 3));
  struct Case {
    UINT message, code, pos;
    CPoint expected;
  };
  const Case cases[] = {
      {WM_HSCROLL, SB_LINEDOWN, 0, {7, 0}},      {WM_VSCROLL, SB_PAGEDOWN, 0, {7, 60}},
      {WM_VSCROLL, SB_LINEUP, 0, {7, 57}},       {WM_HSCROLL, SB_PAGEUP, 0, {0, 57}},
      {WM_VSCROLL, SB_THUMBTRACK, 9000, {0, 600 - Client().cy}},
      {WM_HSCROLL, SB_BOTTOM, 0, {800 - Client().cx, 600 - Client().cy}},
      {WM_VSCROLL, SB_TOP, 0, {800 - Client().cx, 0}},
  };
  for (const Case& c : cases) {
    view_->SendMessage(c.message, MAKELONG(c.code, c.pos));
    EXPECT_EQ(view_->GetDeviceScrollPosition(), c.expected) << c.message << " " << c.code;
  }
  view_->ScrollToPosition(CPoint(-40, 25));
  EXPECT_EQ(view_->GetScrollPosition(), CPoint(0, 25));
}

TEST_F(ScrollViewTest, PreparedDCCarriesTheScrollOrigin) {
  view_->SetScrollSizes(MM_TEXT, CSize(800, 600));
  view_->ScrollToPosition(CPoint(120, 45));
  HDC hdc = ::GetDC(view_->m_hWnd);
  CDC dc;
  dc.Attach(hdc);
  view_->OnPrepareDC(&dc);
  POINT origin{};
  ::GetViewportOrgEx(hdc, &origin);
  EXPECT_EQ(origin.x, -120);
  EXPECT_EQ(origin.y, -45);
  EXPECT_EQ(::GetMapMode(hdc), MM_TEXT);
  dc.Detach();
  ::ReleaseDC(view_->m_hWnd, hdc);
}

// The paint draws in the coordinates of the whole scrolled area.
TEST_F(ScrollViewTest, PaintsDrawThroughThePreparedDC) {
  view_->SetScrollSizes(MM_TEXT, CSize(800, 600));
  view_->ScrollToPosition(CPoint(120, 45));
  view_->Invalidate(FALSE);
  view_->UpdateWindow();
  EXPECT_EQ(view_->drawnOrigin.x, -120);
  EXPECT_EQ(view_->drawnOrigin.y, -45);
}

// A total that needed the bars shrinks to the client they leave: it fits
// the whole client once they go, so they go.
TEST_F(ScrollViewTest, BarsGoWhenTheTotalFitsTheClientWithoutThem) {
  const CSize full = Client();
  view_->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
  ASSERT_LT(Client().cx, full.cx);
  view_->SetScrollSizes(MM_TEXT, full);
  EXPECT_EQ(Client(), full);
  EXPECT_EQ(Bar(SB_HORZ).nMax, 0);
  EXPECT_EQ(Bar(SB_VERT).nMax, 0);
}

}  // namespace
