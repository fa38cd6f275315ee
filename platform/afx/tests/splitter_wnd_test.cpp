// The dynamic splitter: panes made from the view class for their row and
// column, ids by place, bars dragged to close panes or put back with
// Escape, the View menu's split through the active view, the shared scroll
// bars and the split boxes worked with the mouse; static grids whose every
// bar drags between its two panes.
#include <platform/afx/controls.h>
#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/splitter_wnd.h>

#include <platform/display.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

int panesAlive = 0;
int paneUpdates = 0;

// Which pane was asked to scroll, and how.
struct ScrollRequest {
  CWnd* pane;
  UINT message, code;
  HWND bar;
};
std::vector<ScrollRequest> scrolls;

class PaneView : public CView {
  DECLARE_DYNCREATE(PaneView)
 public:
  PaneView() { ++panesAlive; }
  ~PaneView() override { --panesAlive; }
  void OnInitialUpdate() override { ++paneUpdates; }

 protected:
  afx_msg void OnHScroll(UINT code, UINT, CScrollBar* bar) { Asked(WM_HSCROLL, code, bar); }
  afx_msg void OnVScroll(UINT code, UINT, CScrollBar* bar) { Asked(WM_VSCROLL, code, bar); }
  void Asked(UINT message, UINT code, CScrollBar* bar) {
    if (code != SB_ENDSCROLL) scrolls.push_back({this, message, code, bar ? bar->m_hWnd : 0});
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PaneView, CView)
BEGIN_MESSAGE_MAP(PaneView, CView)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

void Pump() { qndtest::PumpMessages(); }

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
    scrolls.clear();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(PaneView);
    context.m_pCurrentDoc = &doc_;
    ASSERT_TRUE(frame_.Create(nullptr, "split", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr,
                              nullptr, 0, &context));
    frame_.InitialUpdateFrame(&doc_, TRUE);
    GetClientRect(frame_.splitter.m_hWnd, &client_);
    // The shared scroll bars take the right and bottom edges.
    panes_ = client_;
    panes_.right -= GetSystemMetrics(SM_CXVSCROLL);
    panes_.bottom -= GetSystemMetrics(SM_CYHSCROLL);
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
  // A press, moves and a release given as a person would, in the
  // splitter's client coordinates.
  void MouseDrag(std::vector<POINT> path, bool escape = false) {
    const auto screen = [this](POINT p) {
      ClientToScreen(frame_.splitter.m_hWnd, &p);
      return p;
    };
    POINT at = screen(path.front());
    InjectMouse(at.x, at.y);
    InjectMouse(at.x, at.y, Button::Left, true);
    Pump();
    for (size_t i = 1; i < path.size(); ++i) {
      at = screen(path[i]);
      InjectMouse(at.x, at.y);
      Pump();
    }
    if (escape) frame_.splitter.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    InjectMouse(at.x, at.y, Button::Left, false);
    Pump();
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
  RECT panes_{};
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
      {0, 1, 0xE901, {157, 0, panes_.right, 100}},
      {1, 0, 0xE910, {0, 107, 150, panes_.bottom}},
      {1, 1, 0xE911, {157, 107, panes_.right, panes_.bottom}},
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
  EXPECT_EQ(PaneRect(0, 0).bottom, panes_.bottom);
  EXPECT_NE(frame_.GetActiveView(), nullptr);

  // The right column closes when dragged against the right edge.
  Drag({153, 20}, {static_cast<int>(panes_.right) - 3, 20});
  EXPECT_EQ(s.GetColumnCount(), 1);
  EXPECT_EQ(panesAlive, 1);
  EXPECT_EQ(doc_.GetViews().size(), 1u);
}

TEST_F(SplitterTest, TheSplitCommandSplitsThroughTheActiveView) {
  frame_.SendMessage(WM_COMMAND, ID_WINDOW_SPLIT);
  CSplitterWnd& s = frame_.splitter;
  EXPECT_EQ(s.GetRowCount(), 2);
  EXPECT_EQ(s.GetColumnCount(), 2);
  EXPECT_EQ(PaneRect(0, 0).bottom, (panes_.bottom - 7) / 2);
  s.DeleteColumn(1);
  s.DeleteRow(0);
  EXPECT_EQ(panesAlive, 1);
  ASSERT_NE(s.GetPane(0, 0), nullptr);
  EXPECT_EQ(frame_.GetActiveView(), s.GetPane(0, 0));
}

}  // namespace

namespace {

TEST_F(SplitterTest, PanesShareTheSplittersScrollBarsByColumnAndRow) {
  CSplitterWnd& s = frame_.splitter;
  ASSERT_TRUE(s.SplitRow(100));
  ASSERT_TRUE(s.SplitColumn(150));
  Pump();
  auto* topLeft = static_cast<CView*>(s.GetPane(0, 0));
  auto* bottomRight = static_cast<CView*>(s.GetPane(1, 1));
  EXPECT_FALSE(topLeft->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
  struct Case {
    int row, col, bar, index, id;
  } cases[] = {
      {0, 0, SB_HORZ, 0, 0xEA00},
      {1, 0, SB_HORZ, 0, 0xEA00},
      {1, 1, SB_HORZ, 1, 0xEA01},
      {0, 1, SB_VERT, 0, 0xEA10},
      {1, 1, SB_VERT, 1, 0xEA11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " bar " << c.bar);
    CScrollBar* bar = s.GetScrollBar(c.bar, c.index);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), c.id);
    EXPECT_EQ(static_cast<CView*>(s.GetPane(c.row, c.col))->GetScrollBarCtrl(c.bar), bar);
  }
  // The bar beside the lower row runs from that row's top to its bottom at
  // the right edge, the split boxes are gone with both splits made.
  RECT r{};
  GetWindowRect(s.GetScrollBar(SB_VERT, 1)->m_hWnd, &r);
  MapWindowPoints(0, s.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, panes_.right);
  EXPECT_EQ(r.top, 107);
  EXPECT_EQ(r.bottom, panes_.bottom);
  EXPECT_EQ(s.GetScrollBar(SB_VERT, 2), nullptr);

  // A pane's position goes to the bar of its column; the pane below reads it.
  topLeft->SetScrollRange(SB_HORZ, 0, 50, FALSE);
  topLeft->SetScrollPos(SB_HORZ, 7);
  EXPECT_EQ(static_cast<CView*>(s.GetPane(1, 0))->GetScrollPos(SB_HORZ), 7);
  EXPECT_EQ(bottomRight->GetScrollPos(SB_HORZ), 0);

  // A click on the lower bar's down arrow asks the active pane of that row.
  bottomRight->SetScrollRange(SB_VERT, 0, 50, FALSE);
  frame_.SetActiveView(bottomRight);
  MouseDrag({{panes_.right + 8, panes_.bottom - 4}});
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.front().pane, bottomRight);
  EXPECT_EQ(scrolls.front().message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(scrolls.front().code, static_cast<UINT>(SB_LINEDOWN));
  EXPECT_EQ(scrolls.front().bar, s.GetScrollBar(SB_VERT, 1)->m_hWnd);
  // Without the active pane in its column, the first row's pane is asked.
  scrolls.clear();
  MouseDrag({{20, panes_.bottom + 8}});
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.front().pane, topLeft);
  EXPECT_EQ(scrolls.front().message, static_cast<UINT>(WM_HSCROLL));

  // Closing the top row gives its bar's place to the row that moves up.
  const HWND lowerBar = s.GetScrollBar(SB_VERT, 1)->m_hWnd;
  s.DeleteRow(0);
  ASSERT_NE(s.GetScrollBar(SB_VERT, 0), nullptr);
  EXPECT_EQ(s.GetScrollBar(SB_VERT, 0)->m_hWnd, lowerBar);
  EXPECT_EQ(s.GetScrollBar(SB_VERT, 0)->GetDlgCtrlID(), 0xEA10);
  EXPECT_EQ(s.GetScrollBar(SB_VERT, 1), nullptr);
}

TEST_F(SplitterTest, DraggingASplitBoxSplitsWhereItIsReleased) {
  CSplitterWnd& s = frame_.splitter;
  CWnd* original = s.GetPane(0, 0);
  const int boxX = panes_.right + 8;
  // The row box above the vertical bar: a click alone, or a drag that
  // leaves no room for either pane, splits nothing.
  MouseDrag({{boxX, 3}});
  MouseDrag({{boxX, 3}, {boxX, 6}});
  EXPECT_EQ(s.GetRowCount(), 1);
  EXPECT_EQ(panesAlive, 1);

  MouseDrag({{boxX, 3}, {boxX, 60}, {boxX, 120}});
  ASSERT_EQ(s.GetRowCount(), 2);
  EXPECT_EQ(PaneRect(0, 0).bottom, 120);
  EXPECT_EQ(PaneRect(1, 0).top, 127);
  EXPECT_EQ(s.GetPane(0, 0), original);
  EXPECT_EQ(panesAlive, 2);
  EXPECT_EQ(paneUpdates, 2);
  EXPECT_EQ(GetCapture(), static_cast<HWND>(0));

  // The column box left of the horizontal bar, given up with Escape: the
  // new column goes again.
  const int boxY = panes_.bottom + 8;
  MouseDrag({{3, boxY}, {100, boxY}, {200, boxY}}, true);
  EXPECT_EQ(s.GetColumnCount(), 1);
  EXPECT_EQ(panesAlive, 2);
  // Released where the new column would be too narrow: no column either.
  MouseDrag({{3, boxY}, {100, boxY}, {static_cast<int>(panes_.right) - 4, boxY}});
  EXPECT_EQ(s.GetColumnCount(), 1);
  EXPECT_EQ(s.GetPane(0, 0), original);
  MouseDrag({{3, boxY}, {100, boxY}, {200, boxY}});
  ASSERT_EQ(s.GetColumnCount(), 2);
  EXPECT_EQ(PaneRect(0, 0).right, 200);
  EXPECT_EQ(panesAlive, 4);
  // With both splits made, the boxes' places belong to the bars.
  MouseDrag({{boxX, 3}, {boxX, 60}});
  MouseDrag({{3, boxY}, {60, boxY}});
  EXPECT_EQ(s.GetRowCount(), 2);
  EXPECT_EQ(s.GetColumnCount(), 2);
  EXPECT_EQ(panesAlive, 4);
}

}  // namespace

namespace {

class StaticFrame : public CFrameWnd {
 public:
  CSplitterWnd splitter;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
    return splitter.CreateStatic(this, 1, 3) &&
           splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(80, 0), context) &&
           splitter.CreateView(0, 1, RUNTIME_CLASS(PaneView), CSize(120, 0), context) &&
           splitter.CreateView(0, 2, RUNTIME_CLASS(PaneView), CSize(0, 0), context);
  }
};

TEST(StaticSplitter, PanesTakeTheirSizesAndNeverSplitOrClose) {
  CDocument doc;
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  StaticFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, "static", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 300}, nullptr, nullptr,
                           0, &context));
  CSplitterWnd& s = frame.splitter;
  EXPECT_TRUE(s.IsStatic());
  ASSERT_EQ(s.GetColumnCount(), 3);
  RECT client{};
  GetClientRect(s.m_hWnd, &client);
  const auto width = [&](int col) {
    RECT r{};
    GetWindowRect(s.GetPane(0, col)->m_hWnd, &r);
    return r.right - r.left;
  };
  EXPECT_EQ(width(0), 80);
  EXPECT_EQ(width(1), 120);
  EXPECT_EQ(width(2), client.right - 80 - 120 - 2 * s.m_cxSplitter);
  EXPECT_FALSE(s.SplitRow(50));
  EXPECT_FALSE(s.DoKeyboardSplit());
  s.DeleteColumn(1);
  EXPECT_EQ(s.GetColumnCount(), 3);
  EXPECT_EQ(doc.GetViews().size(), 3u);
  frame.DestroyWindow();
  EXPECT_TRUE(doc.GetViews().empty());
}

class GridFrame : public CFrameWnd {
 public:
  CSplitterWnd splitter;

 protected:
  // Three rows and three columns: 100 and 120 pixels before the last, none
  // narrower or lower than 30.
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
    if (!splitter.CreateStatic(this, 3, 3)) return FALSE;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        if (!splitter.CreateView(row, col, RUNTIME_CLASS(PaneView), CSize(col == 0 ? 100 : 120, row == 0 ? 100 : 120),
                                 context))
          return FALSE;
    for (int i = 0; i < 3; ++i) {
      splitter.SetRowInfo(i, i == 0 ? 100 : 120, 30);
      splitter.SetColumnInfo(i, i == 0 ? 100 : 120, 30);
    }
    splitter.RecalcLayout();
    return TRUE;
  }
};

class StaticGridTest : public testing::Test {
 protected:
  void SetUp() override {
    context_.m_pCurrentDoc = &doc_;
    ASSERT_TRUE(frame_.Create(nullptr, "grid", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 500}, nullptr,
                              nullptr, 0, &context_));
    Pump();
  }
  void TearDown() override { frame_.DestroyWindow(); }
  // Widths of the columns and heights of the rows, as the panes show them.
  std::vector<int> Sizes(bool rows) const {
    std::vector<int> sizes;
    for (int i = 0; i < 3; ++i) {
      RECT r{};
      GetWindowRect(frame_.splitter.GetPane(rows ? i : 0, rows ? 0 : i)->m_hWnd, &r);
      sizes.push_back(rows ? r.bottom - r.top : r.right - r.left);
    }
    return sizes;
  }
  // A press, moves in steps and a release, injected as a person gives them
  // (splitter client coordinates).
  void MouseDrag(POINT from, POINT to, bool escape = false) {
    const HWND s = frame_.splitter.m_hWnd;
    const auto at = [s](POINT p) {
      ClientToScreen(s, &p);
      return p;
    };
    POINT p = at(from);
    InjectMouse(p.x, p.y);
    InjectMouse(p.x, p.y, Button::Left, true);
    Pump();
    for (int step = 1; step <= 4; ++step) {
      p = at(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
      InjectMouse(p.x, p.y);
      Pump();
    }
    if (escape) {
      InjectKey(VK_ESCAPE, true);
      InjectKey(VK_ESCAPE, false);
      Pump();
    }
    InjectMouse(p.x, p.y, Button::Left, false);
    Pump();
  }

  CDocument doc_;
  CCreateContext context_;
  GridFrame frame_;
};

TEST_F(StaticGridTest, ABarMovesBetweenItsTwoPanesOnlyAndStopsAtTheirMinimum) {
  const std::vector<int> columns = Sizes(false);
  const std::vector<int> rows = Sizes(true);
  ASSERT_EQ(columns[0], 100);
  ASSERT_EQ(columns[1], 120);
  ASSERT_EQ(rows[1], 120);
  ASSERT_EQ(frame_.splitter.m_cxSplitter, 7);
  // Points on the bars: after column 0 at x 100..106, after column 1 at
  // 227..233; after row 0 at y 100..106, after row 1 at 227..233.
  struct Case {
    const char* what;
    POINT from, to;
    std::vector<int> columns, rows;
  } cases[] = {
      {"first column bar right", {103, 50}, {133, 50}, {130, 90, columns[2]}, rows},
      {"second column bar left", {230, 50}, {190, 50}, {100, 80, columns[2] + 40}, rows},
      {"first column bar into the middle column's minimum", {103, 50}, {300, 50}, {190, 30, columns[2]}, rows},
      {"last column bar against the right edge", {230, 50}, {590, 50}, {100, columns[1] + columns[2] - 30, 30}, rows},
      {"second row bar up past the middle row", {50, 230}, {50, 0}, columns, {100, 30, rows[2] + 90}},
      {"the crossing of both second bars", {230, 230}, {250, 200}, {100, 140, columns[2] - 20},
       {100, 90, rows[2] + 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseDrag(c.from, c.to);
    EXPECT_EQ(Sizes(false), c.columns);
    EXPECT_EQ(Sizes(true), c.rows);
    // Each drag starts again from the first layout.
    frame_.splitter.SetColumnInfo(0, 100, 30);
    frame_.splitter.SetColumnInfo(1, 120, 30);
    frame_.splitter.SetRowInfo(0, 100, 30);
    frame_.splitter.SetRowInfo(1, 120, 30);
    frame_.splitter.RecalcLayout();
    ASSERT_EQ(Sizes(false), columns);
    ASSERT_EQ(Sizes(true), rows);
  }
  EXPECT_EQ(frame_.splitter.GetColumnCount(), 3);
  EXPECT_EQ(frame_.splitter.GetRowCount(), 3);
  EXPECT_EQ(doc_.GetViews().size(), 9u);
}

TEST_F(StaticGridTest, TheCursorTellsWhichWaysABarMoves) {
  struct Case {
    POINT at;
    LPCSTR shape;
  } cases[] = {{{230, 50}, IDC_SIZEWE}, {{50, 230}, IDC_SIZENS}, {{230, 230}, IDC_SIZEALL}, {{103, 103}, IDC_SIZEALL}};
  for (const Case& c : cases) {
    POINT p = c.at;
    ClientToScreen(frame_.splitter.m_hWnd, &p);
    InjectMouse(p.x, p.y);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursorA(0, c.shape)) << c.at.x << "," << c.at.y;
  }
}

TEST_F(StaticGridTest, EscapePutsEveryBarBackAndTheFocusReturns) {
  const std::vector<int> columns = Sizes(false);
  const HWND pane = frame_.splitter.GetPane(1, 1)->m_hWnd;
  SetFocus(pane);
  MouseDrag({230, 50}, {170, 50}, true);
  EXPECT_EQ(Sizes(false), columns);
  EXPECT_EQ(GetFocus(), pane);
  // The next drag starts from the restored places (away from the last
  // press, which a second press would make a double click).
  MouseDrag({230, 150}, {250, 150});
  EXPECT_EQ(Sizes(false), (std::vector<int>{100, 140, columns[2] - 20}));
}

}  // namespace
