// The slide editor's zoom and scrolling: clamping and fitting, the zoom
// notice, the canvas around the page, the scroll codes and the automatic
// scrolling of a captured drag on the virtual clock.
#include <platform/afx/controls.h>
#include <platform/clock.h>

#include "editor_fixture.h"

namespace qndtest_editor {
namespace {

// The zoom notices (code 3) among the codes sent once the queue runs.
int ZoomNotices(bxCQndApp& app, NotificationRecorder& recorder) {
  // Sends what is queued so that the recorder sees it. The codes are cleared after counting, so
  // each call reports only what came since the one before.
  app.m_notifier.SendQueued();
  int count = 0;
  for (LONG code : recorder.codes) count += code == bxNotifyViewActivated;
  recorder.codes.clear();
  return count;
}

// The cases run in order on one view, and each expected setting builds on the case before. Mode 0
// stores the requested value unclamped as the setting: 50 zooms to 100 but leaves 50. Mode 1
// changes only the zoom, so after 750 a fit in mode 1 still reports 750. Mode 2 is refused with 0
// and leaves both values as they were, here 10000 and 0.
TEST_F(EditorTest, ZoomIsClampedAndZeroFits) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(tab->GetCurrentView(), view);
  struct Case {
    DWORD zoom;
    int mode;
    WORD zoomAfter;  // 0: the fit zoom
    WORD settingAfter;
  };
  const Case cases[] = {
      {50, 0, 100, 50},      {20000, 0, 10000, 20000}, {750, 0, 750, 750},
      {0, 1, 0, 750},        {0, 0, 0, 0},             {400, 1, 400, 0},
      {10001, 1, 10000, 0},  {1000, 2, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " mode " << c.mode);
    EXPECT_EQ(view->SetZoomEx(c.zoom, c.mode, FALSE), c.mode == 2 ? 0 : 1);
    EXPECT_EQ(view->GetZoom(), c.zoomAfter == 0 ? view->GetFitZoom() : c.zoomAfter);
    EXPECT_EQ(view->GetZoomSetting(), c.settingAfter);
  }
}

// Checks the fit from both sides: at least 8 pixels stay free at every edge, and on one axis no
// more than 2 pixels beyond that are left over. Without the second check a page that is far too
// small would pass.
TEST_F(EditorTest, TheFitKeepsThePageInsideTheWindowWithAMargin) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  CRect client;
  view->GetClientRect(&client);
  ASSERT_EQ(view->SetZoom(0), 1);
  RECT page{};
  view->GetPageRect(&page);
  EXPECT_GE(page.left, 8);
  EXPECT_GE(page.top, 8);
  EXPECT_LE(page.right, client.right - 8);
  EXPECT_LE(page.bottom, client.bottom - 8);
  // One axis is tight: one per mille more would not fit.
  EXPECT_TRUE(page.left - 8 <= 2 || page.top - 8 <= 2) << page.left << ", " << page.top;
}

TEST_F(EditorTest, AFittedPageFollowsTheWindowsSizeUntilTheUserZooms) {
  MakeTabView(400, 300);
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  const WORD small = view->GetZoom();
  ASSERT_EQ(small, view->GetFitZoom());
  // The view has had no explicit zoom yet, so it is still fitted and a larger window has to
  // enlarge the page.
  tab->MoveWindow(0, 0, 900, 700);
  EXPECT_GT(view->GetZoom(), small);
  EXPECT_EQ(view->GetZoom(), view->GetFitZoom()) << "fitted to the final size";
  ASSERT_EQ(view->SetZoom(500), 1);
  tab->MoveWindow(0, 0, 640, 480);
  EXPECT_EQ(view->GetZoom(), 500) << "the user's zoom stays";
}

TEST_F(EditorTest, AnEqualZoomStillSendsTheZoomNoticeFromTheActiveTab) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  // Drops the notices queued while the view was built, so that the counts below belong to the zoom
  // calls alone.
  ZoomNotices(*app, recorder);
  ASSERT_EQ(view->SetZoom(500), 1);
  EXPECT_EQ(ZoomNotices(*app, recorder), 1);
  ASSERT_EQ(view->SetZoomEx(500, 0, FALSE), 1);
  EXPECT_EQ(ZoomNotices(*app, recorder), 1);
  // A view that is not shown zooms silently.
  bxCSlideEditView* masters = Editor(BX_VIEW_MASTER);
  ASSERT_NE(masters, nullptr);
  ASSERT_NE(tab->GetCurrentView(), masters);
  // Sets the zoom the view already has, as above; the only difference is that this view is not the
  // current tab.
  masters->SetZoomEx(masters->GetZoom(), 0, FALSE);
  EXPECT_EQ(ZoomNotices(*app, recorder), 0);
}

// The order of the items matters: each is placed further out than the one before, so each fit can
// be compared with the last. The sound starts 20 inches right of the page's left edge and the MCI
// item 25 inches left of it.
TEST_F(EditorTest, SoundAndMciItemsFarOffThePageShrinkOnlyTheFit) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  const WORD fitBefore = view->GetFitZoom();
  ASSERT_EQ(view->SetZoom(1000), 1);
  const LONG canvasBefore = view->GetCanvasWidth();
  // A picture far off the page changes nothing; a sound and an MCI item do.
  AddRectangle(slide1, -30 * kInch, 0, kInch, kInch, RGB(0, 0, 0));
  EXPECT_EQ(view->GetFitZoom(), fitBefore);
  AddItem(slide1, qxItemType(qxKindSound), 20 * kInch, 0, kInch, kInch);
  const WORD withSound = view->GetFitZoom();
  EXPECT_LT(withSound, fitBefore);
  AddItem(slide1, qxItemType(qxKindMCI), -25 * kInch, kInch, kInch, kInch);
  EXPECT_LT(view->GetFitZoom(), withSound);
  LONG width = 0, height = 0;
  ASSERT_TRUE(view->GetPageExtent(&width, &height, 1000, FALSE));
  LONG widened = 0;
  ASSERT_TRUE(view->GetPageExtent(&widened, &height, 1000, TRUE));
  // The widened extent makes room for the furthest item on both sides alike: 25 inches at 96
  // pixels each, twice, adds 4800 pixels.
  EXPECT_EQ(widened, width + 2 * 25 * 96);
  // Even with TRUE as the last argument the canvas keeps its width, so far-off items do not
  // lengthen the scroll range.
  ASSERT_EQ(view->SetZoomEx(1000, 0, TRUE), 1);
  EXPECT_EQ(view->GetCanvasWidth(), canvasBefore);
}

TEST_F(EditorTest, TheCanvasIsThePageWithHalfAPageAroundIt) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  for (WORD zoom : {1000, 1001}) {
    SCOPED_TRACE(zoom);
    ASSERT_EQ(view->SetZoom(zoom), 1);
    const LONG width = view->GetPageWidth();
    const LONG height = view->GetPageHeight();
    // Half a page is rounded down on each side. A page 961 pixels wide gets 480 + 961 + 480 =
    // 1921, which is 2 * 961 - 1.
    EXPECT_EQ(view->GetCanvasWidth(), 2 * width - width % 2);
    EXPECT_EQ(view->GetCanvasHeight(), 2 * height - height % 2);
    if (zoom == 1001) {
      EXPECT_EQ(width % 2, 1) << "an odd page gives a canvas one pixel short";
    }
  }
}

TEST_F(EditorTest, ScrollCodesStepByAnEighthOfTheClientWithinTheRange) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  ASSERT_EQ(view->SetZoom(1000), 1);
  CRect client;
  view->GetClientRect(&client);
  CScrollBar* bar = view->GetScrollBarCtrl(SB_HORZ);
  ASSERT_NE(bar, nullptr);
  const LONG excess = view->GetCanvasWidth() - client.Width();
  const LONG step = client.Width() / 8;
  // Leaves room for the steps before SB_BOTTOM, so that none of them is cut short by the end of
  // the range.
  ASSERT_GT(excess, 2 * client.Width());
  // Sends one scroll message, with the thumb position in the high word, and checks that the view's
  // offset is the bar's position negated.
  auto scroll = [&](UINT code, int position = 0) {
    view->SendMessage(WM_HSCROLL, MAKELONG(code, position), static_cast<LPARAM>(bar->m_hWnd));
    EXPECT_EQ(view->GetScrollX(), -bar->GetScrollPos());
    return bar->GetScrollPos();
  };
  struct Case {
    UINT code;
    int position;
    LONG expected;
  };
  // Each row starts from the position the row before left behind. SB_PAGEUP from 2 * step would go
  // below zero and stops at 0. SB_BOTTOM lands on `excess`, yet the range ends one further: the
  // next line down reaches excess + 1, and further steps down stay there. The last row steps back
  // from that end.
  const Case cases[] = {
      {SB_TOP, 0, 0},
      {SB_LINEUP, 0, 0},
      {SB_LINEDOWN, 0, step},
      {SB_LINEDOWN, 0, 2 * step},
      {SB_PAGEUP, 0, 0},
      {SB_PAGEDOWN, 0, client.Width()},
      {SB_THUMBTRACK, 123, 123},
      {SB_THUMBPOSITION, 77, 77},
      {SB_BOTTOM, 0, excess},
      {SB_LINEDOWN, 0, excess + 1},
      {SB_LINEDOWN, 0, excess + 1},
      {SB_PAGEDOWN, 0, excess + 1},
      {SB_LINEUP, 0, excess + 1 - step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    EXPECT_EQ(scroll(c.code, c.position), c.expected);
  }
  // The page rectangle follows the offset.
  RECT page{};
  view->GetPageRect(&page);
  // The offset is zero or negative, so scrolling right moves the page's left edge to the left of
  // its origin.
  EXPECT_EQ(page.left, view->GetPageOrigin().x + view->GetScrollX());
}

TEST_F(EditorTest, APageNarrowerThanHalfTheClientIsCentredAndItsBarIsOff) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  ASSERT_EQ(view->SetZoom(250), 1);
  CRect client;
  view->GetClientRect(&client);
  // The canvas is at most twice the page's width, so here it fits into the client and there is
  // nothing to scroll.
  ASSERT_GT(client.Width(), 2 * view->GetPageWidth());
  EXPECT_EQ(view->GetPageOrigin().x, (client.Width() - view->GetPageWidth()) / 2);
  EXPECT_EQ(view->GetScrollX(), 0);
  CScrollBar* bar = view->GetScrollBarCtrl(SB_HORZ);
  // Starting at -1 shows that GetScrollRange really filled in the 0 expected below.
  int low = -1, high = -1;
  bar->GetScrollRange(&low, &high);
  EXPECT_EQ(high, 0);
  view->SendMessage(WM_HSCROLL, SB_LINEDOWN, static_cast<LPARAM>(bar->m_hWnd));
  EXPECT_EQ(view->GetScrollX(), 0);
}

TEST_F(EditorTest, ACapturedDragPastTheRightEdgeScrollsEveryHalfSecond) {
  // Installed before the view is made, so that the automatic scrolling can be stepped exactly by
  // advancing this clock.
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  ASSERT_EQ(view->SetZoom(1000), 1);
  // Both axes start at offset 0, which the expected offsets below count from.
  view->SendMessage(WM_HSCROLL, SB_TOP, 0);
  view->SendMessage(WM_VSCROLL, SB_TOP, 0);
  CRect client;
  view->GetClientRect(&client);
  const LONG step = client.Width() / 8;
  // What a tool operation does when it takes the mouse.
  view->CaptureMouse();
  view->SetAutoScroll(TRUE);
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(client.right + 40, client.Height() / 2));
  EXPECT_EQ(view->GetAutoScrollState(), DWORD{BX_AUTOSCROLL_CAPTURED | BX_AUTOSCROLL_RIGHT});
  qndtest::PumpMessages();
  // Leaving the window only arms the scrolling; the first step waits for the interval to pass.
  EXPECT_EQ(view->GetScrollX(), 0);
  std::vector<LONG> offsets;
  // The times add up to 499, 500, 1000 and 1500. Nothing may move at 499, and then one step
  // follows at each half second.
  for (int ms : {499, 1, 500, 500}) {
    clock->advance(ms);
    qndtest::PumpMessages();
    offsets.push_back(view->GetScrollX());
  }
  EXPECT_EQ(offsets, (std::vector<LONG>{0, -step, -2 * step, -3 * step}));
  EXPECT_EQ(view->GetScrollY(), 0) << "nothing moves down";
  // Back inside the window the scrolling stops; released, the timer goes.
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(client.Width() / 2, client.Height() / 2));
  EXPECT_EQ(view->GetAutoScrollState(), DWORD{BX_AUTOSCROLL_CAPTURED});
  clock->advance(1000);
  qndtest::PumpMessages();
  EXPECT_EQ(view->GetScrollX(), -3 * step);
  view->ReleaseMouse();
  // The same kind of move past the edge no longer sets a direction once the mouse is released, so
  // the offset has to stay at three steps.
  view->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(client.right + 40, 10));
  EXPECT_EQ(view->GetAutoScrollState(), 0u);
  clock->advance(1000);
  qndtest::PumpMessages();
  EXPECT_EQ(view->GetScrollX(), -3 * step);
  platform::SetClockSource(nullptr);
}

}  // namespace
}  // namespace qndtest_editor
