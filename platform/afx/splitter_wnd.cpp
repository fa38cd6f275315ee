// The dynamic and static splitters: panes by row and column, the split
// bars and their dragging, the shared scroll bars with their split boxes,
// splitting and deleting rows and columns.
#include "framework_class.h"

#include <platform/afx/splitter_wnd.h>

#include <platform/afx/controls.h>
#include <platform/afx/dc.h>
#include <platform/afx/document.h>
#include <platform/afx/runtime_class.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_SETCURSOR()
  ON_WM_CANCELMODE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kRowBar = 1;
constexpr int kColumnBar = 2;

LPCSTR SplitterClass() { return platform::afx::FrameworkClass("AfxSplitter", CS_DBLCLKS, IDC_ARROW, 0); }

}  // namespace

CSplitterWnd::~CSplitterWnd() { DestroyWindow(); }

BOOL CSplitterWnd::Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context, DWORD style,
                          UINT id) {
  if (!parent || !context || !context->m_pNewViewClass || maxRows < 1 || maxRows > 2 || maxCols < 1 || maxCols > 2)
    return FALSE;
  max_rows_ = maxRows;
  max_columns_ = maxCols;
  size_min_ = CSize(sizeMin.cx, sizeMin.cy);
  view_class_ = context->m_pNewViewClass;
  shared_horizontal_ = (style & WS_HSCROLL) != 0;
  shared_vertical_ = (style & WS_VSCROLL) != 0;
  rows_.assign(1, Track{0, size_min_.cy, 0});
  columns_.assign(1, Track{0, size_min_.cx, 0});
  const DWORD window = (style & ~(WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT)) | WS_CHILD | WS_CLIPCHILDREN;
  if (!CWnd::Create(SplitterClass(), nullptr, window, RECT{0, 0, 0, 0}, parent, id)) return FALSE;
  SyncScrollBars();
  return CreateView(0, 0, view_class_, CSize(0, 0), context);
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
  if (!parent || rows < 1 || rows > 16 || cols < 1 || cols > 16) return FALSE;
  static_ = true;
  max_rows_ = rows;
  max_columns_ = cols;
  size_min_ = CSize(0, 0);
  rows_.assign(static_cast<size_t>(rows), Track{0, 0, 0});
  columns_.assign(static_cast<size_t>(cols), Track{0, 0, 0});
  const DWORD window = (style & ~(WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT)) | WS_CHILD | WS_CLIPCHILDREN;
  return CWnd::Create(SplitterClass(), nullptr, window, RECT{0, 0, 0, 0}, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize, CCreateContext* context) {
  if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || GetPane(row, col)) return FALSE;
  if (static_) {
    if (initSize.cy > 0) rows_[static_cast<size_t>(row)].ideal = initSize.cy;
    if (initSize.cx > 0) columns_[static_cast<size_t>(col)].ideal = initSize.cx;
  }
  const BOOL made = MakePane(row, col, viewClass, context ? context->m_pCurrentDoc : nullptr);
  if (made && static_) RecalcLayout();
  return made;
}

BOOL CSplitterWnd::MakePane(int row, int col, const CRuntimeClass* viewClass, CDocument* doc) {
  if (!viewClass || !m_hWnd) return FALSE;
  CObject* object = viewClass->CreateObject();
  auto* wnd = dynamic_cast<CWnd*>(object);
  if (!wnd) {
    delete object;
    return FALSE;
  }
  CCreateContext context;
  context.m_pNewViewClass = viewClass;
  context.m_pCurrentDoc = doc;
  if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this,
                   static_cast<UINT>(IdFromRowCol(row, col)), &context)) {
    if (wnd->m_hWnd) wnd->DestroyWindow();
    delete wnd;
    return FALSE;
  }
  if (auto* view = dynamic_cast<CView*>(wnd)) view->m_bAutoDelete = TRUE;
  RecalcLayout();
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (!m_hWnd || row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount()) return nullptr;
  const HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
  return pane ? CWnd::FromHandlePermanent(pane) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(const CWnd* wnd, int* row, int* col) const {
  if (!wnd || !wnd->m_hWnd || !m_hWnd || ::GetParent(wnd->m_hWnd) != m_hWnd) return FALSE;
  const int id = ::GetDlgCtrlID(wnd->m_hWnd) - 0xE900;
  if (id < 0 || id / 16 >= GetRowCount() || id % 16 >= GetColumnCount()) return FALSE;
  if (row) *row = id / 16;
  if (col) *col = id % 16;
  return TRUE;
}

CWnd* CSplitterWnd::GetActivePane(int* row, int* col) const {
  CFrameWnd* frame = nullptr;
  for (HWND up = m_hWnd ? ::GetParent(m_hWnd) : 0; up && !frame; up = ::GetParent(up))
    frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(up));
  CWnd* active = frame ? frame->GetActiveView() : nullptr;
  return active && IsChildPane(active, row, col) ? active : nullptr;
}

CScrollBar* CSplitterWnd::GetScrollBar(int bar, int index) const {
  const auto& bars = bar == SB_HORZ ? column_bars_ : row_bars_;
  if ((bar != SB_HORZ && bar != SB_VERT) || index < 0 || index >= static_cast<int>(bars.size())) return nullptr;
  return bars[static_cast<size_t>(index)].get();
}

int CSplitterWnd::SharedBarWidth() const { return shared_vertical_ ? ::GetSystemMetrics(SM_CXVSCROLL) : 0; }
int CSplitterWnd::SharedBarHeight() const { return shared_horizontal_ ? ::GetSystemMetrics(SM_CYHSCROLL) : 0; }

void CSplitterWnd::SyncScrollBars() {
  const auto sync = [this](std::vector<std::unique_ptr<CScrollBar>>& bars, bool wanted, int count, DWORD kind,
                           int firstId) {
    if (!wanted) return;
    bars.resize(static_cast<size_t>(std::min<int>(static_cast<int>(bars.size()), count)));
    while (static_cast<int>(bars.size()) < count) {
      auto bar = std::make_unique<CScrollBar>();
      if (!bar->Create(WS_CHILD | WS_VISIBLE | kind, RECT{0, 0, 0, 0}, this,
                       static_cast<UINT>(firstId + static_cast<int>(bars.size()))))
        return;
      bars.push_back(std::move(bar));
    }
  };
  sync(column_bars_, shared_horizontal_, GetColumnCount(), SBS_HORZ, AFX_IDW_HSCROLL_FIRST);
  sync(row_bars_, shared_vertical_, GetRowCount(), SBS_VERT, AFX_IDW_VSCROLL_FIRST);
}

void CSplitterWnd::OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
  ForwardScroll(WM_HSCROLL, code, pos, scrollBar);
}

void CSplitterWnd::OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
  ForwardScroll(WM_VSCROLL, code, pos, scrollBar);
}

void CSplitterWnd::ForwardScroll(UINT message, UINT code, UINT pos, CScrollBar* scrollBar) {
  const bool horizontal = message == WM_HSCROLL;
  const auto& bars = horizontal ? column_bars_ : row_bars_;
  int index = -1;
  for (size_t i = 0; i < bars.size(); ++i)
    if (scrollBar && bars[i]->m_hWnd == scrollBar->m_hWnd) index = static_cast<int>(i);
  if (index < 0) return;
  int activeRow = -1, activeCol = -1;
  const bool active = GetActivePane(&activeRow, &activeCol) && (horizontal ? activeCol : activeRow) == index;
  CWnd* pane = horizontal ? GetPane(active ? activeRow : 0, index) : GetPane(index, active ? activeCol : 0);
  if (pane)
    pane->SendMessage(message, MAKELONG(code, pos), static_cast<LPARAM>(bars[static_cast<size_t>(index)]->m_hWnd));
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
  if (row < 0 || row >= GetRowCount()) return;
  rows_[static_cast<size_t>(row)].ideal = std::max(ideal, 0);
  rows_[static_cast<size_t>(row)].minimum = std::max(minimum, 0);
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
  if (row < 0 || row >= GetRowCount()) return;
  current = rows_[static_cast<size_t>(row)].current;
  minimum = rows_[static_cast<size_t>(row)].minimum;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum) {
  if (col < 0 || col >= GetColumnCount()) return;
  columns_[static_cast<size_t>(col)].ideal = std::max(ideal, 0);
  columns_[static_cast<size_t>(col)].minimum = std::max(minimum, 0);
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const {
  if (col < 0 || col >= GetColumnCount()) return;
  current = columns_[static_cast<size_t>(col)].current;
  minimum = columns_[static_cast<size_t>(col)].minimum;
}

CDocument* CSplitterWnd::PaneDocument() const {
  auto* view = dynamic_cast<CView*>(GetPane(0, 0));
  return view ? view->GetDocument() : nullptr;
}

BOOL CSplitterWnd::SplitRow(int cyBefore) { return AddTrack(true, cyBefore); }
BOOL CSplitterWnd::SplitColumn(int cxBefore) { return AddTrack(false, cxBefore); }
void CSplitterWnd::DeleteRow(int row) { RemoveTrack(true, row); }
void CSplitterWnd::DeleteColumn(int col) { RemoveTrack(false, col); }

BOOL CSplitterWnd::AddTrack(bool row, int before) {
  std::vector<Track>& tracks = row ? rows_ : columns_;
  if (static_cast<int>(tracks.size()) >= (row ? max_rows_ : max_columns_) || !m_hWnd) return FALSE;
  tracks.front().ideal = std::max(before, 0);
  tracks.push_back(Track{0, row ? size_min_.cy : size_min_.cx, 0});
  SyncScrollBars();
  CDocument* doc = PaneDocument();
  const int across = row ? GetColumnCount() : GetRowCount();
  const auto place = [row](int i) { return row ? std::pair{1, i} : std::pair{i, 1}; };
  for (int i = 0; i < across; ++i) {
    const auto [r, c] = place(i);
    if (!MakePane(r, c, view_class_, doc)) {
      RemoveTrack(row, 1);
      return FALSE;
    }
  }
  for (int i = 0; i < across; ++i) {
    const auto [r, c] = place(i);
    if (CWnd* pane = GetPane(r, c)) pane->SendMessage(WM_INITIALUPDATE);
  }
  RecalcLayout();
  return TRUE;
}

void CSplitterWnd::RemoveTrack(bool row, int index) {
  if (static_) return;
  std::vector<Track>& tracks = row ? rows_ : columns_;
  const int count = static_cast<int>(tracks.size());
  if (count < 2 || index < 0 || index >= count || !m_hWnd) return;
  CWnd* active = GetActivePane();
  const int across = row ? GetColumnCount() : GetRowCount();
  const auto at = [row](int along, int i) { return row ? std::pair{along, i} : std::pair{i, along}; };
  for (int i = 0; i < across; ++i) {
    const auto [r, c] = at(index, i);
    CWnd* pane = GetPane(r, c);
    if (!pane) continue;
    if (pane == active) active = nullptr;
    pane->DestroyWindow();
  }
  // The panes after it move back one place and take its ids.
  for (int along = index + 1; along < count; ++along)
    for (int i = 0; i < across; ++i) {
      const auto [r, c] = at(along, i);
      const auto [to_r, to_c] = at(along - 1, i);
      if (CWnd* pane = GetPane(r, c)) ::SetWindowLongPtrA(pane->m_hWnd, GWLP_ID, IdFromRowCol(to_r, to_c));
    }
  tracks.erase(tracks.begin() + index);
  // The bars of the rows (or columns) after it move back with their panes.
  auto& bars = row ? row_bars_ : column_bars_;
  if (index < static_cast<int>(bars.size())) {
    bars.erase(bars.begin() + index);
    const int firstId = row ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST;
    for (size_t i = 0; i < bars.size(); ++i)
      ::SetWindowLongPtrA(bars[i]->m_hWnd, GWLP_ID, firstId + static_cast<int>(i));
  }
  // The frame's active view went with the pane: the first pane takes over.
  if (!active)
    for (HWND up = ::GetParent(m_hWnd); up; up = ::GetParent(up))
      if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(up))) {
        if (auto* view = dynamic_cast<CView*>(GetPane(0, 0))) frame->SetActiveView(view);
        break;
      }
  RecalcLayout();
}

BOOL CSplitterWnd::DoKeyboardSplit() {
  if (!m_hWnd) return FALSE;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  BOOL split = FALSE;
  if (GetRowCount() < max_rows_) split |= SplitRow((client.bottom - SharedBarHeight() - m_cySplitter) / 2);
  if (GetColumnCount() < max_columns_) split |= SplitColumn((client.right - SharedBarWidth() - m_cxSplitter) / 2);
  return split;
}

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Each track but the last takes its ideal size as far as it fits; the
  // last takes what is left.
  const auto share = [](std::vector<Track>& tracks, int total, int bar) {
    int left = std::max(total, 0);
    for (size_t i = 0; i + 1 < tracks.size(); ++i) {
      tracks[i].current = std::clamp(tracks[i].ideal, 0, std::max(left - bar, 0));
      left = std::max(left - tracks[i].current - bar, 0);
    }
    tracks.back().current = left;
  };
  // The shared bars take the right and bottom edges.
  const int panesRight = std::max<int>(client.right - SharedBarWidth(), 0);
  const int panesBottom = std::max<int>(client.bottom - SharedBarHeight(), 0);
  share(rows_, panesBottom, m_cySplitter);
  share(columns_, panesRight, m_cxSplitter);
  const auto place = [](CWnd* wnd, int x, int y, int cx, int cy) {
    if (wnd && wnd->m_hWnd)
      ::SetWindowPos(wnd->m_hWnd, 0, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const RECT rowBox = SplitBoxRect(true);
  const RECT columnBox = SplitBoxRect(false);
  int top = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    int left = 0;
    const int height = rows_[static_cast<size_t>(row)].current;
    for (int col = 0; col < GetColumnCount(); ++col) {
      const int width = columns_[static_cast<size_t>(col)].current;
      place(GetPane(row, col), left, top, width, height);
      if (row == 0) {
        const int start = col == 0 ? std::max<int>(left, columnBox.right) : left;
        place(GetScrollBar(SB_HORZ, col), start, panesBottom, left + width - start, SharedBarHeight());
      }
      left += width + m_cxSplitter;
    }
    const int start = row == 0 ? std::max<int>(top, rowBox.bottom) : top;
    place(GetScrollBar(SB_VERT, row), panesRight, start, SharedBarWidth(), top + height - start);
    top += height + m_cySplitter;
  }
  Invalidate(FALSE);
}

void CSplitterWnd::OnSize(UINT, int, int) { RecalcLayout(); }

BOOL CSplitterWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// A split box sits at the start of the first shared bar while that
// direction can still split; it is as thick as a split bar.
RECT CSplitterWnd::SplitBoxRect(bool row) const {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  if (row && shared_vertical_ && GetRowCount() < max_rows_)
    return RECT{client.right - SharedBarWidth(), 0, client.right, std::min<LONG>(m_cySplitter, client.bottom)};
  if (!row && shared_horizontal_ && GetColumnCount() < max_columns_)
    return RECT{0, client.bottom - SharedBarHeight(), std::min<LONG>(m_cxSplitter, client.right), client.bottom};
  return RECT{0, 0, 0, 0};
}

int CSplitterWnd::HitSplitBoxes(POINT point) const {
  const RECT rowBox = SplitBoxRect(true);
  const RECT columnBox = SplitBoxRect(false);
  if (::PtInRect(&rowBox, point)) return kRowBar;
  if (::PtInRect(&columnBox, point)) return kColumnBar;
  return 0;
}

// Between the panes only the bars show: raised strips of the face colour;
// the split boxes are raised too, the corner between the shared bars plain.
void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const auto bar = [&](RECT r) {
    ::FillRect(dc.m_hDC, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc.m_hDC, &r, EDGE_RAISED, BF_RECT);
  };
  for (bool row : {true, false})
    if (const RECT box = SplitBoxRect(row); !::IsRectEmpty(&box)) bar(box);
  if (SharedBarWidth() && SharedBarHeight()) {
    const RECT corner{client.right - SharedBarWidth(), client.bottom - SharedBarHeight(), client.right,
                      client.bottom};
    ::FillRect(dc.m_hDC, &corner, ::GetSysColorBrush(COLOR_BTNFACE));
  }
  for (int row = 0; row + 1 < GetRowCount(); ++row) {
    const int top = BarStart(rows_, row, m_cySplitter);
    bar(RECT{0, top, client.right, top + m_cySplitter});
  }
  for (int col = 0; col + 1 < GetColumnCount(); ++col) {
    const int left = BarStart(columns_, col, m_cxSplitter);
    bar(RECT{left, 0, left + m_cxSplitter, client.bottom});
  }
}

int CSplitterWnd::BarStart(const std::vector<Track>& tracks, int index, int bar) const {
  int start = 0;
  for (int i = 0; i <= index && i < static_cast<int>(tracks.size()); ++i)
    start += tracks[static_cast<size_t>(i)].current + (i < index ? bar : 0);
  return start;
}

int CSplitterWnd::HitBars(POINT point, int* row, int* col) const {
  int bars = 0;
  const auto hit = [this](const std::vector<Track>& tracks, LONG at, int bar, int* index) {
    for (int i = 0; i + 1 < static_cast<int>(tracks.size()); ++i) {
      const int start = BarStart(tracks, i, bar);
      if (at >= start && at < start + bar) {
        if (index) *index = i;
        return true;
      }
    }
    return false;
  };
  if (hit(rows_, point.y, m_cySplitter, row)) bars |= kRowBar;
  if (hit(columns_, point.x, m_cxSplitter, col)) bars |= kColumnBar;
  return bars;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  POINT at{};
  ::GetCursorPos(&at);
  ::ScreenToClient(m_hWnd, &at);
  int bars = tracking_ ? tracking_ : box_tracking_;
  if (!bars) bars = HitBars(at);
  if (!bars) bars = HitSplitBoxes(at);
  if (wnd != this || !bars) return CWnd::OnSetCursor(wnd, hitTest, message);
  const LPCSTR shape = bars == (kRowBar | kColumnBar) ? IDC_SIZEALL : bars == kRowBar ? IDC_SIZENS : IDC_SIZEWE;
  ::SetCursor(::LoadCursorA(0, shape));
  return TRUE;
}

void CSplitterWnd::OnLButtonDown(UINT, POINT point) {
  box_split_ = false;
  track_row_ = 0;
  track_column_ = 0;
  tracking_ = HitBars(point, &track_row_, &track_column_);
  if (!tracking_) box_tracking_ = HitSplitBoxes(point);
  if (!tracking_ && !box_tracking_) return;
  SetCapture();
  focus_before_ = ::GetFocus();
  if (focus_before_ != m_hWnd) ::SetFocus(m_hWnd);
  if (!tracking_) return;
  track_start_ = point;
  saved_rows_ = rows_;
  saved_columns_ = columns_;
  for (Track& track : rows_) track.ideal = track.current;
  for (Track& track : columns_) track.ideal = track.current;
}

// Splits once the pane before the new bar and the one after it both get
// their minimum.
void CSplitterWnd::TrackSplitBox(POINT point) {
  const bool row = box_tracking_ == kRowBar;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int at = row ? point.y : point.x;
  const int room = row ? client.bottom - SharedBarHeight() : client.right - SharedBarWidth();
  const int before = row ? size_min_.cy : size_min_.cx;
  const int splitter = row ? m_cySplitter : m_cxSplitter;
  if (at < before || room - at - splitter < before) return;
  const int box = box_tracking_;
  box_tracking_ = 0;
  if (!(row ? SplitRow(at) : SplitColumn(at))) {
    StopCapture();
    return;
  }
  if (::GetCapture() != m_hWnd) SetCapture();
  tracking_ = box;
  box_split_ = true;
  track_row_ = 0;
  track_column_ = 0;
  track_start_ = point;
  saved_rows_ = rows_;
  saved_columns_ = columns_;
}

// The bar takes from one neighbour what it gives the other; the panes
// further off keep their sizes. A dynamic splitter lets a pane go below
// its minimum (it closes when the drag ends); a static one stops there.
void CSplitterWnd::MoveBar(bool row, int index, int delta) {
  std::vector<Track>& tracks = row ? rows_ : columns_;
  const std::vector<Track>& saved = row ? saved_rows_ : saved_columns_;
  const auto i = static_cast<size_t>(index);
  if (i + 1 >= tracks.size() || i + 1 >= saved.size()) return;
  if (static_) {
    const int lower = tracks[i].minimum - saved[i].current;
    const int upper = saved[i + 1].current - tracks[i + 1].minimum;
    delta = lower > upper ? 0 : std::clamp(delta, lower, upper);
  }
  tracks[i].ideal = std::max(saved[i].current + delta, 0);
  // The last track takes what is left by itself.
  if (i + 2 < tracks.size()) tracks[i + 1].ideal = std::max(saved[i + 1].current - delta, 0);
}

void CSplitterWnd::OnMouseMove(UINT, POINT point) {
  if (box_tracking_) TrackSplitBox(point);
  if (!tracking_) return;
  if (tracking_ & kRowBar) MoveBar(true, track_row_, point.y - track_start_.y);
  if (tracking_ & kColumnBar) MoveBar(false, track_column_, point.x - track_start_.x);
  RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, POINT point) {
  if (box_tracking_) {
    box_tracking_ = 0;
    StopCapture();
    return;
  }
  if (!tracking_) return;
  OnMouseMove(0, point);
  EndTracking(true);
}

void CSplitterWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE && (tracking_ || box_tracking_)) EndTracking(false);
  else CWnd::OnKeyDown(key, repeat, flags);
}

void CSplitterWnd::OnCancelMode() {
  if (tracking_ || box_tracking_) EndTracking(false);
  CWnd::OnCancelMode();
}

void CSplitterWnd::StopCapture() {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (const HWND focus = std::exchange(focus_before_, HWND{0}); focus && focus != m_hWnd && ::IsWindow(focus))
    ::SetFocus(focus);
}

// A pane dragged below its minimum closes; Escape puts the bars back. A
// split made from a split box goes again with its new panes.
void CSplitterWnd::EndTracking(bool keep) {
  const int bars = tracking_;
  const bool fromBox = box_split_;
  tracking_ = 0;
  box_tracking_ = 0;
  box_split_ = false;
  StopCapture();
  if (!bars) return;
  if (fromBox) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const bool row = bars == kRowBar;
    const int room = row ? client.bottom - SharedBarHeight() : client.right - SharedBarWidth();
    const Track& first = row ? rows_[0] : columns_[0];
    const Track& second = row ? rows_[1] : columns_[1];
    const int after = room - first.ideal - (row ? m_cySplitter : m_cxSplitter);
    if (!keep || first.ideal < first.minimum || after < second.minimum) {
      if (row) DeleteRow(1);
      else DeleteColumn(1);
    }
    RecalcLayout();
    return;
  }
  if (!keep) {
    if (saved_rows_.size() == rows_.size()) rows_ = saved_rows_;
    if (saved_columns_.size() == columns_.size()) columns_ = saved_columns_;
    RecalcLayout();
    return;
  }
  if (static_) {
    RecalcLayout();
    return;
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if ((bars & kRowBar) && GetRowCount() > 1) {
    const int below = client.bottom - SharedBarHeight() - rows_[0].ideal - m_cySplitter;
    if (rows_[0].ideal < rows_[0].minimum) DeleteRow(0);
    else if (below < rows_[1].minimum) DeleteRow(1);
  }
  if ((bars & kColumnBar) && GetColumnCount() > 1) {
    const int right = client.right - SharedBarWidth() - columns_[0].ideal - m_cxSplitter;
    if (columns_[0].ideal < columns_[0].minimum) DeleteColumn(0);
    else if (right < columns_[1].minimum) DeleteColumn(1);
  }
  RecalcLayout();
}
