/*
 * Builds and takes down the window tree the tabbed view tests run in. SetUp opens the shell and a
 * hidden host for the pane views; a test may then call UseRulers, and after it MakeTabView, since
 * the ruler factory has to be in place before the view is created. The remaining helpers act on
 * the finished view and measure how it answers.
 */
#include "tabview_fixture.h"

namespace qndtest_tabview {

LPCSTR PlainClass() {
  static const char name[] = "TabViewTestWnd";
  WNDCLASSA wc{};
  // Registers only when the lookup fails, so repeated calls share one class.
  if (!::GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  return name;
}

void TabViewTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(OpenShell("tabbed view", RECT{0, 0, 1100, 900}, true));
  ASSERT_TRUE(paneHost.CreateEx(0, PlainClass(), "panes", WS_CHILD, RECT{0, 0, 300, 200}, &frame, 98));
}

// The frame lets go of the view first, then the tabbed view goes before the pane views, to which
// it holds plain pointers. The factory is static and captures this fixture, so it must not outlive
// the test.
void TabViewTest::TearDown() {
  frame.SetActiveView(nullptr, FALSE);
  if (tab && tab->m_hWnd) tab->DestroyWindow();
  tab.reset();
  for (auto& view : paneViews) {
    if (view->m_hWnd) view->DestroyWindow();
  }
  paneViews.clear();
  if (paneHost.m_hWnd) paneHost.DestroyWindow();
  CloseShell();
  bxCQndTabView::SetRulerFactory(nullptr);
}

void TabViewTest::UseRulers() {
  bxCQndTabView::SetRulerFactory([this](CWnd* parent, int orientation) {
    auto ruler = std::make_unique<FakeRuler>(parent, orientation, 16);
    // The caller owns the ruler; the fixture keeps only a plain pointer for reading.
    rulers.push_back(ruler.get());
    return ruler;
  });
}

void TabViewTest::MakeTabView(bool withAssistant, bool initialUpdate) {
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  tab = std::make_unique<TestTabView>();
  // Resources, Timeline, Tunepad, Speaker Notes, Slide Preview, Slide
  // Links, Sets, Assistant: pane classes 0, 1, 2, 3, 5, 6, 7, 4.
  const int classes[] = {0, 1, 2, 3, 5, 6, 7, 4};
  for (int index : classes) {
    if (index == 4 && !withAssistant) {
      // The null keeps the slot: view index is 5 plus position, so the assistant, last at position
      // 7, is view 12.
      tab->panes.push_back(nullptr);
      continue;
    }
    CObject* made = bxGetPaneViewClass(index)->CreateObject();
    std::unique_ptr<bxCQndView> view(dynamic_cast<bxCQndView*>(made));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 300, 200}, &paneHost,
                             static_cast<UINT>(200 + paneViews.size()), &context));
    tab->panes.push_back(view.get());
    paneViews.push_back(std::move(view));
  }
  CRect client;
  frame.GetClientRect(&client);
  ASSERT_TRUE(tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, &frame, AFX_IDW_PANE_FIRST, &context));
  frame.SetActiveView(tab.get(), FALSE);
  if (initialUpdate) tab->SendMessage(WM_INITIALUPDATE);
}

qxObject* TabViewTest::Page(LONG kind, int index) {
  qxIterator walk{};
  walk.kind = kind;
  qxObject* page = nullptr;
  qxGetNth(Presentation(), &walk, index, &page);
  return page;
}

void TabViewTest::NotifyReplaced(DWORD_PTR data) {
  app->m_notifier.Notify(nullptr, bxNotifyPresentationReplaced, data, bxNotifyAtOnce);
}

// A new slide serves as the mark on each call, so a selection left by an earlier call cannot count
// as following.
std::set<int> TabViewTest::FollowersOf(int index) {
  std::set<int> followers;
  bxCQndView* from = tab->GetQndViewAt(index);
  if (!from || !from->GetPort()) return followers;
  qxObject* mark = AddPage(qxTypeSlide);
  marks.push_back(mark);
  EXPECT_EQ(qxSelect(from->GetPort(), Presentation(), mark, 0), qxOK);
  for (int other = 0; other < BX_VIEW_COUNT; ++other) {
    bxCQndView* view = tab->GetQndViewAt(other);
    if (other == index || !view || !view->GetPort()) continue;
    if (qxIsSelected(view->GetPort(), Presentation(), mark) == qxOK) followers.insert(other);
  }
  return followers;
}

// Relative to the tabbed view's client area; empty when there is no window.
CRect TabViewTest::RectOf(CWnd* wnd) const {
  CRect r;
  if (!wnd || !wnd->m_hWnd) return r;
  wnd->GetWindowRect(&r);
  tab->ScreenToClient(&r);
  return r;
}

}  // namespace qndtest_tabview
