// The dynamic splitter: panes made from the view class for their row and
// column, ids by place, bars dragged to close panes or put back with
// Escape, the View menu's split through the active view.
#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/splitter_wnd.h>

#include <gtest/gtest.h>

namespace {

int panesAlive = 0;
int paneUpdates = 0;

class PaneView : public CView {
  DECLARE_DYNCREATE(PaneView)
 public:
  PaneView() { ++panesAlive; }
  ~PaneView() override { --panesAlive; }
  void OnInitialUpdate() override { ++paneUpdates; }
};
IMPLEMENT_DYNCREATE(PaneView, CView)

class SplitFrame : public CFrameWnd {
 public:
  CSplitterWnd splitter;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
    return splitter.Create(this, 2, 2, CSize(10, 10), context);
  }
};

class SplitterTest : public testing::Test {
 protected:
  void SetUp() override {
    panesAlive = 0;
    paneUpdates = 0;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(PaneView);
    context.m_pCurrentDoc = &doc_;
    ASSERT_TRUE(frame_.Create(nullptr, "split", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr,
                              nullptr, 0, &context));
    frame_.InitialUpdateFrame(&doc_, TRUE);
    GetClientRect(frame_.splitter.m_hWnd, &client_);
  }
  void TearDown() override { frame_.DestroyWindow(); }
  RECT PaneRect(int row, int col) const {
    RECT r{};
    CWnd* pane = frame_.splitter.GetPane(row, col);
    if (!pane) return r;
    GetWindowRect(pane->m_hWnd, &r);
    MapWindowPoints(0, frame_.splitter.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  void Drag(POINT from, POINT to, bool escape = false) {
    CSplitterWnd& s = frame_.splitter;
    s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(from.x, from.y));
    s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(to.x, to.y));
    if (escape) s.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    else s.SendMessage(WM_LBUTTONUP, 0, MAKELONG(to.x, to.y));
  }

  CDocument doc_;
  SplitFrame frame_;
  RECT client_{};
};

TEST_F(SplitterTest, SplitsMakePanesByPlaceUpToTheMaximum) {
  CSplitterWnd& s = frame_.splitter;
  EXPECT_EQ(s.GetRowCount(), 1);
  EXPECT_EQ(s.GetColumnCount(), 1);
  EXPECT_EQ(s.GetDlgCtrlID(), 0xE900);
  ASSERT_NE(s.GetPane(0, 0), nullptr);
  EXPECT_EQ(s.GetPane(0, 0)->GetDlgCtrlID(), 0xE900);
  EXPECT_EQ(doc_.GetViews().size(), 1u);
  EXPECT_EQ(frame_.GetActiveView(), s.GetPane(0, 0));
  EXPECT_EQ(paneUpdates, 1);

  ASSERT_TRUE(s.SplitRow(100));
  ASSERT_TRUE(s.SplitColumn(150));
  EXPECT_FALSE(s.SplitRow(50));
  EXPECT_FALSE(s.SplitColumn(50));
  EXPECT_EQ(panesAlive, 4);
  EXPECT_EQ(paneUpdates, 4);
  EXPECT_EQ(doc_.GetViews().size(), 4u);
  struct Case {
    int row, col, id;
    RECT rect;
  } cases[] = {
      {0, 0, 0xE900, {0, 0, 150, 100}},
      {0, 1, 0xE901, {157, 0, client_.right, 100}},
      {1, 0, 0xE910, {0, 107, 150, client_.bottom}},
      {1, 1, 0xE911, {157, 107, client_.right, client_.bottom}},
  };
  for (const Case& c : cases) {
    CWnd* pane = s.GetPane(c.row, c.col);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgCtrlID(), c.id);
    const RECT r = PaneRect(c.row, c.col);
    EXPECT_EQ(r.left, c.rect.left);
    EXPECT_EQ(r.top, c.rect.top);
    EXPECT_EQ(r.right, c.rect.right);
    EXPECT_EQ(r.bottom, c.rect.bottom);
    int row = -1, col = -1;
    EXPECT_TRUE(s.IsChildPane(pane, &row, &col));
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(static_cast<CView*>(pane)->GetParentSplitter(), &s);
  }
  EXPECT_FALSE(s.IsChildPane(&frame_, nullptr, nullptr));
  int current = 0, minimum = 0;
  s.GetRowInfo(0, current, minimum);
  EXPECT_EQ(current, 100);
  EXPECT_EQ(minimum, 10);
}

TEST_F(SplitterTest, DraggingABarBelowTheMinimumClosesThePaneAndEscapePutsItBack) {
  CSplitterWnd& s = frame_.splitter;
  ASSERT_TRUE(s.SplitRow(100));
  ASSERT_TRUE(s.SplitColumn(150));
  CWnd* lowerLeft = s.GetPane(1, 0);

  Drag({20, 103}, {20, 160}, true);
  EXPECT_EQ(s.GetRowCount(), 2);
  EXPECT_EQ(PaneRect(0, 0).bottom, 100);

  // The bar follows the mouse from where it was taken.
  Drag({20, 103}, {20, 160});
  EXPECT_EQ(PaneRect(0, 0).bottom, 157);

  // The top row closes: the lower panes move up and take its ids.
  Drag({20, 160}, {20, 4});
  EXPECT_EQ(s.GetRowCount(), 1);
  EXPECT_EQ(panesAlive, 2);
  EXPECT_EQ(s.GetPane(0, 0), lowerLeft);
  EXPECT_EQ(lowerLeft->GetDlgCtrlID(), 0xE900);
  EXPECT_EQ(PaneRect(0, 0).bottom, client_.bottom);
  EXPECT_NE(frame_.GetActiveView(), nullptr);

  // The right column closes when dragged against the right edge.
  Drag({153, 20}, {static_cast<int>(client_.right) - 3, 20});
  EXPECT_EQ(s.GetColumnCount(), 1);
  EXPECT_EQ(panesAlive, 1);
  EXPECT_EQ(doc_.GetViews().size(), 1u);
}

TEST_F(SplitterTest, TheSplitCommandSplitsThroughTheActiveView) {
  frame_.SendMessage(WM_COMMAND, ID_WINDOW_SPLIT);
  CSplitterWnd& s = frame_.splitter;
  EXPECT_EQ(s.GetRowCount(), 2);
  EXPECT_EQ(s.GetColumnCount(), 2);
  EXPECT_EQ(PaneRect(0, 0).bottom, (client_.bottom - 7) / 2);
  s.DeleteColumn(1);
  s.DeleteRow(0);
  EXPECT_EQ(panesAlive, 1);
  ASSERT_NE(s.GetPane(0, 0), nullptr);
  EXPECT_EQ(frame_.GetActiveView(), s.GetPane(0, 0));
}

}  // namespace
