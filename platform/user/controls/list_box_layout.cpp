// List box layout and scrolling: items in one column of fixed or varying
// heights, or (LBS_MULTICOLUMN) in columns filled top to bottom that
// scroll sideways.
#include "control_common.h"
#include "list_box.h"

#include <algorithm>

namespace platform::user::controls {

// Measures with the control's font selected into the window's own DC. Both results are kept at 1
// or more, because layout and tab stops divide by them. Variable-height items keep their own
// heights.
void ListBox::MeasureFont() {
  HDC hdc = GetDC(hwnd_);
  SelectGuard font(hdc, ControlFont(font_));
  TEXTMETRICA tm{};
  GetTextMetricsA(hdc, &tm);
  ReleaseDC(hwnd_, hdc);
  // An owner-drawn list keeps the height its owner gave.
  if (!owner_draw() || !item_height_) item_height_ = std::max<int>(tm.tmHeight, 1);
  char_width_ = std::max<int>(tm.tmAveCharWidth, 1);
  for (Item& item : items_)
    if (!variable()) item.height = item_height_;
}

// An index outside the list, such as -1, falls back to the common height.
int ListBox::item_height(int index) const {
  return variable() && index >= 0 && index < count() ? items_[static_cast<size_t>(index)].height : item_height_;
}

RECT ListBox::Client() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  return client;
}

// Counts whole rows only, and at least 1 because callers divide by it: a client 100 high with
// items of 16 gives 6, leaving 4 pixels unused.
int ListBox::PerColumn() const { return std::max<int>(Client().bottom / std::max(item_height_, 1), 1); }

int ListBox::ColumnWidth() const { return column_width_ > 0 ? column_width_ : std::max<int>(Client().right, 1); }

int ListBox::ColumnsShown() const { return std::max<int>(Client().right / ColumnWidth(), 1); }

// A multi-column list answers with its capacity, even when fewer items remain. A single column
// adds up real heights from top_: in a client 100 high, heights 30, 40 and 50 give 2, since the
// third would end at 120.
int ListBox::Visible() const {
  if (multicolumn()) return PerColumn() * ColumnsShown();
  const RECT client = Client();
  int y = 0, n = 0;
  for (int i = top_; i < count(); ++i) {
    y += item_height(i);
    if (y > client.bottom) break;
    ++n;
  }
  if (n == 0 && top_ >= count()) n = std::max<int>(client.bottom / std::max(item_height_, 1), 1);
  return std::max(n, 1);
}

// The furthest top that still fills the view. With 20 items, 6 per column and 2 columns shown,
// there are 4 columns, so the limit is (4 - 2) * 6 = 12.
int ListBox::MaxTop() const {
  if (multicolumn()) {
    const int per = PerColumn();
    const int columns = (count() + per - 1) / per;
    return std::max(columns - ColumnsShown(), 0) * per;
  }
  const RECT client = Client();
  int y = 0, top = count();
  while (top > 0 && y + item_height(top - 1) <= client.bottom) y += item_height(--top);
  // If even the last item is taller than the client, the loop never moves, so the last index is
  // used; an empty list gives 0.
  return std::min(top, std::max(count() - 1, 0));
}

void ListBox::SetTop(int top) {
  // Columns scroll whole: the top item heads a column.
  if (multicolumn()) top = top / PerColumn() * PerColumn();
  const int clamped = std::clamp(top, 0, MaxTop());
  // Nothing is refreshed when the top stays put, so a caller that changed the size or the count
  // must update the scroll bar itself.
  if (clamped == top_) return;
  top_ = clamped;
  UpdateScrollBar();
  Invalidate();
}

void ListBox::EnsureVisible(int index) {
  if (index < 0 || index >= count()) return;
  if (index < top_) {
    SetTop(index);
    return;
  }
  if (multicolumn()) {
    const int per = PerColumn(), column = index / per, first = top_ / per, shown = ColumnsShown();
    // Scrolls just far enough to make the column the last one shown. With 6 per column, 2 shown
    // and top_ 0, item 15 is in column 2, so the new top is (2 - 2 + 1) * 6 = 6.
    if (column >= first + shown) SetTop((column - shown + 1) * per);
    return;
  }
  const RECT client = Client();
  int top = top_;
  // Height from the top of item t to the bottom of index. The loop below stops at index itself, so
  // an item taller than the client shows its upper edge.
  auto bottom_of = [&](int t) {
    int y = 0;
    for (int i = t; i <= index; ++i) y += item_height(i);
    return y;
  };
  while (top < index && bottom_of(top) > client.bottom) ++top;
  SetTop(top);
}

// Relative to the client's top edge, so items above top_ get negative values.
int ListBox::ItemTopY(int index) const {
  int y = 0;
  if (index >= top_)
    for (int i = top_; i < index; ++i) y += item_height(i);
  else
    for (int i = index; i < top_; ++i) y -= item_height(i);
  return y;
}

RECT ListBox::ItemRect(int index) const {
  if (multicolumn()) {
    const int per = PerColumn(), width = ColumnWidth();
    const int column = index / per - top_ / per, row = index % per;
    return RECT{column * width, row * item_height_, (column + 1) * width, (row + 1) * item_height_};
  }
  const int y = ItemTopY(index);
  return RECT{0, y, Client().right, y + item_height(index)};
}

// The inverse of ItemRect. With top_ 6, 6 per column, width 100 and height 16, the point (150, 50)
// is row 3 of the second column shown: 6 + 6 + 3 = 15. A single column ignores p.x and doesn't
// stop at the client's bottom, which is why Drag clamps its point first.
int ListBox::ItemAt(POINT p) const {
  if (p.y < 0) return -1;
  if (multicolumn()) {
    if (p.x < 0) return -1;
    const int per = PerColumn();
    const int row = p.y / std::max(item_height_, 1);
    if (row >= per) return -1;
    const int index = top_ + p.x / ColumnWidth() * per + row;
    return index < count() ? index : -1;
  }
  int bottom = 0;
  for (int i = top_; i < count(); ++i) {
    bottom += item_height(i);
    if (p.y < bottom) return i;
  }
  return -1;
}

void ListBox::UpdateScrollBar() {
  if (redraw_off_) {
    held_ = true;
    return;
  }
  if (multicolumn()) {
    if (!(bars_ & WS_HSCROLL)) return;
    const int per = PerColumn();
    const int columns = (count() + per - 1) / per;
    // Range, page and position count columns here, not items; Scroll multiplies the thumb position
    // back by the items per column.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(columns - 1, 0),
                    static_cast<UINT>(ColumnsShown()), top_ / per, 0};
    if (style_ & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
    return;
  }
  if (!(bars_ & WS_VSCROLL)) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(count() - 1, 0),
                  static_cast<UINT>(Visible()), top_, 0};
  if (style_ & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
  if (count() == 0) info.nPage = 1;
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

void ListBox::FitWholeItems() {
  if ((style_ & LBS_NOINTEGRALHEIGHT) || variable()) return;
  const RECT client = Client();
  const int extra = client.bottom % std::max(item_height_, 1);
  // Resizing sends WM_SIZE, which comes back here; the remainder is then 0 and the recursion ends.
  // A list no taller than one item is left alone.
  if (extra == 0 || client.bottom <= item_height_) return;
  RECT window;
  GetWindowRect(hwnd_, &window);
  SetWindowPos(hwnd_, 0, 0, 0, window.right - window.left, window.bottom - window.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListBox::Scroll(int bar, int code) {
  // A multi-column list steps a column at a time; one column a line.
  const bool columns = multicolumn();
  if (columns != (bar == SB_HORZ)) return;
  const int line = columns ? PerColumn() : 1;
  // A single column keeps one item of the old page in view as it pages.
  const int page = columns ? Visible() : std::max(Visible() - 1, 1);
  switch (code) {
    case SB_LINEUP: SetTop(top_ - line); break;
    case SB_LINEDOWN: SetTop(top_ + line); break;
    case SB_PAGEUP: SetTop(top_ - page); break;
    case SB_PAGEDOWN: SetTop(top_ + page); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(MaxTop()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The thumb position is read from the scroll bar because the message itself carries only 16
      // bits of it.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd_, bar, &info);
      SetTop(info.nTrackPos * line);
      break;
    }
  }
}

// While redraw is off this only records the request in held_, which is mutable for that reason;
// WM_SETREDRAW carries it out later.
void ListBox::Invalidate() const {
  if (redraw_off_) {
    held_ = true;
    return;
  }
  if (!(style_ & LBS_NOREDRAW)) InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace platform::user::controls
