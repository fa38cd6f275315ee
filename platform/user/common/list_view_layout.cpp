// List view geometry: columns and the header, where each item lies in each
// view, hit testing, and scrolling with the window's own scroll bars.
#include "list_view.h"

#include <platform/core.h>

#include <algorithm>

namespace platform::user::common {

namespace {

constexpr int kPad = 2;            // space either side of a label
constexpr int kHeaderPad = 12;     // a header title's margins
constexpr int kIconLabelGap = 2;   // between a large icon and its label
constexpr int kMaxSmallLabel = 160;  // widest label cell of small-icon and list views

// A null list measures 0 by 0, so a view without small, large or state images reserves no room for
// them and callers need no special case.
SIZE ListSize(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return SIZE{cx, cy};
}

}  // namespace

SIZE ListView::SmallIcon() const { return ListSize(images_[LVSIL_SMALL]); }
SIZE ListView::LargeIcon() const { return ListSize(images_[LVSIL_NORMAL]); }
SIZE ListView::StateIcon() const { return ListSize(images_[LVSIL_STATE]); }

// Measures on the window's own DC with the control font selected, so the result matches this
// window's text. Each call gets a DC, which is why CellSize caches the widest label instead of
// measuring on every use.
int ListView::TextWidth(const std::string& text) const {
  WindowDC dc(hwnd_);
  SelectGuard font(dc.get(), controls::ControlFont(font_));
  SIZE size{};
  GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Sets text_height_ and row_height_, which nearly all the geometry below reads, so it has to run
// before Layout whenever the font, the image lists or the view changes. With 13-pixel text and
// 16-pixel small icons a row is 16 + 2 = 18 high. The inner block gives back the DC and the font
// before the parent is sent a message.
void ListView::Measure() {
  {
    WindowDC dc(hwnd_);
    SelectGuard font(dc.get(), controls::ControlFont(font_));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc.get(), &tm);
    text_height_ = std::max<int>(tm.tmHeight, 1);
  }
  const SIZE small = SmallIcon(), state = StateIcon();
  row_height_ = std::max({text_height_, static_cast<int>(small.cy), static_cast<int>(state.cy)}) + 2;
  if (report() && (style_ & LVS_OWNERDRAWFIXED)) {
    // The owner of an owner-drawn report sets its row height.
    MEASUREITEMSTRUCT m{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(hwnd_)), 0, 0, static_cast<UINT>(row_height_), 0};
    if (const HWND parent = GetParent(hwnd_)) SendMessageA(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    // A height of zero from the owner becomes 1, because row_height_ is used as a divisor.
    row_height_ = std::max(static_cast<int>(m.itemHeight), 1);
  }
}

// Read from the header's actual window, so it is right only once Layout has placed the header.
// Only the difference of the edges is used, so screen coordinates do no harm.
int ListView::HeaderHeight() const {
  if (!report() || !header_ || (style_ & LVS_NOCOLUMNHEADER)) return 0;
  RECT r;
  GetWindowRect(header_, &r);
  return r.bottom - r.top;
}

// The client area below the header, in client coordinates. The top is held to the bottom: a
// 20-pixel header in a client 12 high gives an empty area, not an inverted one.
RECT ListView::ListArea() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  client.top = std::min(client.bottom, client.top + HeaderHeight());
  return client;
}

// Sums the widths of the columns before index, without scrolling. An index past the end stops at
// the last column, which is how TotalWidth gets the full width.
int ListView::ColumnLeft(int index) const {
  int left = 0;
  for (int i = 0; i < index && i < static_cast<int>(columns_.size()); ++i) left += columns_[static_cast<size_t>(i)].width;
  return left;
}

int ListView::TotalWidth() const { return ColumnLeft(static_cast<int>(columns_.size())); }

// The space one item occupies. It is not const because the first call in a small-icon or list view
// may measure every label and keep the result in widest_label_.
SIZE ListView::CellSize() {
  const SIZE small = SmallIcon(), state = StateIcon();
  switch (view()) {
    case LVS_REPORT:
      return SIZE{TotalWidth(), row_height_};
    case LVS_ICON: {
      const SIZE large = LargeIcon();
      // The system icon spacing is the least width; a larger image widens the cell. In height, a
      // 32-pixel image with 13-pixel text gives 32 + 2 + 26 + 6 = 66, which leaves room for two
      // label lines.
      const int cx = std::max(GetSystemMetrics(SM_CXICONSPACING), static_cast<int>(large.cx) + 4 * kPad);
      return SIZE{cx, large.cy + kIconLabelGap + 2 * text_height_ + 3 * kPad};
    }
    default: {
      // A width set through SetColumnWidth overrides the measured one.
      if (list_column_width_ > 0) return SIZE{list_column_width_, row_height_};
      // A negative value means not measured yet. Code that changes labels or the font has to make
      // it negative again, or the cells keep their old width.
      if (widest_label_ < 0) {
        widest_label_ = 0;
        for (int i = 0; i < count(); ++i) widest_label_ = std::max(widest_label_, TextWidth(Text(i, 0)));
      }
      // One long label cannot stretch every cell: with 16-pixel icons, no state images and a
      // 300-pixel label, a list cell is 16 + 160 + 8 = 184 wide.
      const int label = std::min(widest_label_, kMaxSmallLabel);
      return SIZE{state.cx + small.cx + label + 4 * kPad + (view() == LVS_SMALLICON ? 2 * kPad : 0), row_height_};
    }
  }
}

// Counts whole rows only: an area 100 high with 18-pixel rows holds 5. The result is at least 1
// because callers divide by it.
int ListView::RowsPerColumn() {
  const RECT area = ListArea();
  return std::max(static_cast<int>((area.bottom - area.top) / std::max(row_height_, 1)), 1);
}

// Position in view coordinates, before origin_ is subtracted. In list view items run down and then
// across: with 5 rows per column, index 12 lies in column 2, row 2. The icon views index items_
// directly, so the index must be valid there.
POINT ListView::ViewPosition(int index) {
  switch (view()) {
    case LVS_REPORT:
      return POINT{0, index * row_height_};
    case LVS_LIST: {
      const int rows = RowsPerColumn();
      return POINT{(index / rows) * CellSize().cx, (index % rows) * row_height_};
    }
    default:
      return items_[static_cast<size_t>(index)].position;
  }
}

// Flows items into a grid of cells, by rows or, with LVS_ALIGNLEFT, by columns. With 4 cells
// across, slot 6 has major 1 and minor 2, that is, the second line and the third cell.
void ListView::Arrange() {
  if (!icon_view()) return;
  const SIZE cell = CellSize();
  const RECT area = ListArea();
  const bool by_columns = (style_ & LVS_ALIGNMASK) == LVS_ALIGNLEFT;
  const int across = by_columns ? std::max(static_cast<int>((area.bottom - area.top) / std::max<int>(cell.cy, 1)), 1)
                                : std::max(static_cast<int>((area.right - area.left) / std::max<int>(cell.cx, 1)), 1);
  int slot = 0;
  for (Item& item : items_) {
    // An item already placed keeps its position and uses up no slot. Auto-arrange overrides that
    // and clears the mark, so every item flows.
    if (item.placed && !(style_ & LVS_AUTOARRANGE)) continue;
    item.placed = false;
    const int major = slot / across, minor = slot % across;
    item.position = by_columns ? POINT{major * cell.cx, minor * cell.cy} : POINT{minor * cell.cx, major * cell.cy};
    ++slot;
  }
}

// The order matters: the header is placed first because ListArea depends on its height, then items
// are arranged, since their positions set the extent, and then the origin is clamped to that
// extent. ScrollTo returns early when the origin does not change, so the bars are updated here as
// well.
void ListView::Layout() {
  if (header_) {
    const bool shown = report() && !(style_ & LVS_NOCOLUMNHEADER);
    if (shown) {
      RECT client;
      GetClientRect(hwnd_, &client);
      RECT rest = client;
      WINDOWPOS pos{};
      HDLAYOUT layout{&rest, &pos};
      // The header control fills pos with the place it wants inside rest. The width used below
      // always reaches the client's right edge: with a client 200 wide, an origin of 50 and 300
      // pixels of columns, the header starts at -50 and is 300 wide.
      SendMessageA(header_, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
      // The header scrolls sideways with the columns under it.
      SetWindowPos(header_, 0, pos.x - origin_.x, pos.y, std::max(pos.cx + origin_.x, TotalWidth()), pos.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else if (IsWindowVisible(header_)) {
      ShowWindow(header_, SW_HIDE);
    }
  }
  if (icon_view()) Arrange();
  ScrollTo(origin_);
  UpdateScrollBars();
}

RECT ListView::LabelRect(int index) { return ItemRect(index, LVIR_LABEL); }

// Turns a view position into client coordinates by adding the list area's corner and subtracting
// the scroll origin. Drawing positions, hit testing and EnsureVisible agree only as long as they
// share these rectangles. The index must be valid.
RECT ListView::ItemRect(int index, int code) {
  const RECT area = ListArea();
  const POINT v = ViewPosition(index);
  const int x = area.left + v.x - origin_.x, y = area.top + v.y - origin_.y;
  const SIZE state = StateIcon(), cell = CellSize();
  const Item& item = items_[static_cast<size_t>(index)];
  if (view() == LVS_ICON) {
    const SIZE large = LargeIcon();
    const RECT icon{x, y, x + cell.cx, y + large.cy + 2 * kPad};
    const int text = std::min(TextWidth(Text(index, 0)) + 2 * kPad, static_cast<int>(cell.cx));
    // A label wider than its cell is cut to the cell's width and given a second line. In a
    // 75-pixel cell, text of 90 gives a label 75 wide and two lines high; text of 40 gives one
    // line, 44 wide, starting 15 pixels in.
    const int lines = TextWidth(Text(index, 0)) + 2 * kPad > cell.cx ? 2 : 1;
    const int left = x + (cell.cx - text) / 2;
    const RECT label{left, icon.bottom + kIconLabelGap, left + text, icon.bottom + kIconLabelGap + lines * text_height_};
    switch (code) {
      case LVIR_ICON: return icon;
      case LVIR_LABEL: return label;
      default: {
        RECT bounds;
        UnionRect(&bounds, &icon, &label);
        return bounds;
      }
    }
  }
  const SIZE small = SmallIcon();
  // Indent counts in small-icon widths and applies to report view only.
  const int indent = report() ? item.indent * small.cx : 0;
  // State image, icon and label follow each other from left to right, each starting where the last
  // ends. With 16-pixel images and an indent of 1, they start at 16, 32 and 48.
  const RECT state_rect{x + indent, y, x + indent + state.cx, y + row_height_};
  const RECT icon{state_rect.right, y, state_rect.right + small.cx, y + row_height_};
  int label_right;
  if (report()) {
    // In report view the label fills the rest of column 0 whatever its text; in the other views it
    // hugs the text, up to the cell's edge.
    label_right = x + (columns_.empty() ? 0 : columns_[0].width);
  } else {
    const int text = std::min(TextWidth(Text(index, 0)) + 2 * kPad, static_cast<int>(x + cell.cx - icon.right));
    label_right = icon.right + std::max(text, 0);
  }
  // If column 0 is narrower than the images, the label shrinks to zero width instead of turning
  // inside out.
  const RECT label{icon.right, y, std::max(label_right, static_cast<int>(icon.right)), y + row_height_};
  switch (code) {
    case LVIR_ICON: return icon;
    case LVIR_LABEL: return label;
    // Leaves out the state image and indent, unless full-row selection takes in all the columns.
    case LVIR_SELECTBOUNDS:
      if (report() && (ex_style_ & LVS_EX_FULLROWSELECT)) return RECT{x, y, x + TotalWidth(), y + row_height_};
      return RECT{icon.left, y, label.right, y + row_height_};
    default:
      if (report()) return RECT{x, y, x + TotalWidth(), y + row_height_};
      return RECT{x, y, label.right, y + row_height_};
  }
}

// Here sub is a position in columns_, not a column's own sub value, and it must be in range.
// Beyond column 0 the whole cell is returned and code has no effect.
RECT ListView::SubItemRect(int index, int sub, int code) {
  if (sub == 0) return ItemRect(index, code == LVIR_BOUNDS ? LVIR_BOUNDS : code);
  const RECT row = ItemRect(index, LVIR_BOUNDS);
  const int left = row.left + ColumnLeft(sub);
  return RECT{left, row.top, left + columns_[static_cast<size_t>(sub)].width, row.bottom};
}

// Returns the item under a client point, or -1, and always fills both flags and sub. Outside the
// client the flags combine, such as above and to the left; over the header the answer is
// LVHT_NOWHERE.
int ListView::ItemAt(POINT p, UINT* flags, int* sub) {
  RECT client;
  GetClientRect(hwnd_, &client);
  *flags = 0;
  *sub = 0;
  if (p.y < client.top) *flags |= LVHT_ABOVE;
  if (p.y >= client.bottom) *flags |= LVHT_BELOW;
  if (p.x < client.left) *flags |= LVHT_TOLEFT;
  if (p.x >= client.right) *flags |= LVHT_TORIGHT;
  if (*flags) return -1;
  *flags = LVHT_NOWHERE;
  const RECT area = ListArea();
  if (p.y < area.top) return -1;
  // Sets the flags for the part of item i that holds the point and returns whether there was one.
  auto classify = [&](int i) -> bool {
    const RECT state_rect = [&] {
      RECT icon = ItemRect(i, LVIR_ICON);
      const SIZE state = StateIcon();
      // In large-icon view the state image sits in the lower left corner of the icon box, so it
      // has to be tested before the icon, which would otherwise claim the point.
      if (view() == LVS_ICON) return RECT{icon.left, icon.bottom - state.cy, icon.left + state.cx, icon.bottom};
      return RECT{icon.left - state.cx, icon.top, icon.left, icon.bottom};
    }();
    const RECT icon = ItemRect(i, LVIR_ICON), label = ItemRect(i, LVIR_LABEL);
    if (PtInRect(&state_rect, p)) *flags = LVHT_ONITEMSTATEICON;
    else if (PtInRect(&icon, p)) *flags = LVHT_ONITEMICON;
    else if (PtInRect(&label, p)) *flags = LVHT_ONITEMLABEL;
    else if (report() && (ex_style_ & LVS_EX_FULLROWSELECT)) {
      const RECT row = ItemRect(i, LVIR_BOUNDS);
      if (PtInRect(&row, p)) *flags = LVHT_ONITEMLABEL;
    }
    return *flags != LVHT_NOWHERE;
  };
  int found = -1;
  if (report()) {
    // Rows have equal height, so the row is computed, not searched for: 10 pixels below the area's
    // top with an origin of 36 and 18-pixel rows gives 46 / 18 = 2.
    const int i = (p.y - area.top + origin_.y) / std::max(row_height_, 1);
    if (valid(i) && classify(i)) found = i;
    // The column is found from the x position alone, so sub is set even when no item is hit.
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
      const int left = area.left - origin_.x + ColumnLeft(c);
      if (p.x >= left && p.x < left + columns_[static_cast<size_t>(c)].width) *sub = c;
    }
    return found;
  }
  // Later items lie on top in the icon views.
  for (int i = count() - 1; i >= 0 && found < 0; --i)
    if (classify(i)) found = i;
  return found;
}

// In list view this is the scrolled-off columns times the rows in each: an origin of 300 with
// 150-pixel cells and 5 rows gives 10. The result is held to the last item, and is 0 for an empty
// list.
int ListView::TopIndex() {
  if (report()) return std::min(origin_.y / std::max(row_height_, 1), std::max(count() - 1, 0));
  if (view() == LVS_LIST) return std::min((origin_.x / std::max<int>(CellSize().cx, 1)) * RowsPerColumn(), std::max(count() - 1, 0));
  return 0;
}

// Counts whole rows or columns only. A report too short for one row returns 0, while list view
// returns at least 1; the icon views count every item.
int ListView::CountPerPage() {
  const RECT area = ListArea();
  if (report()) return std::max(static_cast<int>((area.bottom - area.top) / std::max(row_height_, 1)), 0);
  if (view() == LVS_LIST)
    return RowsPerColumn() * std::max(static_cast<int>((area.right - area.left) / std::max<int>(CellSize().cx, 1)), 1);
  return count();
}

// Size of all the content in view coordinates, from which ScrollTo takes its limits and SetBars
// its ranges. In list view a part-filled column counts in full: 12 items in 5 rows make 3 columns.
SIZE ListView::ViewExtent() {
  const SIZE cell = CellSize();
  switch (view()) {
    case LVS_REPORT:
      return SIZE{TotalWidth(), count() * row_height_};
    case LVS_LIST: {
      const int rows = RowsPerColumn();
      return SIZE{((count() + rows - 1) / rows) * cell.cx, std::min(count(), rows) * row_height_};
    }
    // Items can lie anywhere in the icon views, so the extent reaches to the furthest right and
    // bottom cell edges.
    default: {
      SIZE extent{0, 0};
      for (const Item& item : items_) {
        extent.cx = std::max<LONG>(extent.cx, item.position.x + cell.cx);
        extent.cy = std::max<LONG>(extent.cy, item.position.y + cell.cy);
      }
      return extent;
    }
  }
}

// Clamps the origin and snaps it down to a unit: a row in report view, a column in list view,
// otherwise a pixel. With 18-pixel rows a request for 50 becomes 36.
void ListView::ScrollTo(POINT origin) {
  const RECT area = ListArea();
  const SIZE extent = ViewExtent();
  const int unit_x = view() == LVS_LIST ? std::max<int>(CellSize().cx, 1) : 1;
  const int unit_y = report() ? std::max(row_height_, 1) : 1;
  const int page_x = area.right - area.left, page_y = area.bottom - area.top;
  // The last whole unit may scroll into view, never past the end.
  const int max_x = std::max(0, static_cast<int>(extent.cx) - page_x + unit_x - 1) / unit_x * unit_x;
  // Rounded up so the last row can be seen whole: 20 rows of 18 in an area 100 high give (360 -
  // 100 + 17) / 18 * 18 = 270.
  const int max_y = std::max(0, static_cast<int>(extent.cy) - page_y + unit_y - 1) / unit_y * unit_y;
  const POINT clamped{std::clamp(static_cast<int>(origin.x) / unit_x * unit_x, 0, max_x),
                      std::clamp(static_cast<int>(origin.y) / unit_y * unit_y, 0, max_y)};
  if (clamped.x == origin_.x && clamped.y == origin_.y) return;
  const bool sideways = clamped.x != origin_.x;
  origin_ = clamped;
  // The header is a separate window and has to be moved along. origin_ is stored first because
  // Layout reads it and calls ScrollTo again.
  if (sideways && header_ && report()) Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  UpdateScrollBars();
}

void ListView::UpdateScrollBars() {
  // A bar that comes or goes resizes the client, which lays out again.
  if ((style_ & LVS_NOSCROLL) || updating_bars_) return;
  // Setting a bar can resize the window and lead back here through Layout; the flag stops that
  // recursion.
  updating_bars_ = true;
  // One bar appearing can take the room that makes the other necessary, so a second pass uses the
  // new area. Stopping at two keeps bars from toggling forever.
  for (int pass = 0; pass < 2; ++pass) {
    const RECT before = ListArea();
    SetBars();
    const RECT after = ListArea();
    if (EqualRect(&before, &after)) break;
  }
  updating_bars_ = false;
}

// Ranges are in scroll units, and Windows hides a bar whose page covers its range. For 20 rows
// with 5 visible, the maximum is 19 and the page 5, so the last position is 15, matching
// ScrollTo's 270 pixels. The units here must stay the same as in ScrollTo.
void ListView::SetBars() {
  const RECT area = ListArea();
  const SIZE extent = ViewExtent();
  const int unit_x = view() == LVS_LIST ? std::max<int>(CellSize().cx, 1) : 1;
  const int unit_y = report() ? std::max(row_height_, 1) : 1;
  // List view only scrolls sideways; a vertical range of 0 with a page of at least 1 keeps that
  // bar hidden.
  const bool horizontal_only = view() == LVS_LIST;
  SCROLLINFO h{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, (extent.cx + unit_x - 1) / unit_x - 1,
               static_cast<UINT>(std::max(static_cast<int>(area.right - area.left) / unit_x, 1)), origin_.x / unit_x, 0};
  SCROLLINFO v{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0,
               horizontal_only ? 0 : (extent.cy + unit_y - 1) / unit_y - 1,
               static_cast<UINT>(std::max(static_cast<int>(area.bottom - area.top) / unit_y, 1)), origin_.y / unit_y, 0};
  // An empty view computes -1, which is raised to 0.
  h.nMax = std::max(h.nMax, 0);
  v.nMax = std::max(v.nMax, 0);
  SetScrollInfo(hwnd_, SB_HORZ, &h, TRUE);
  SetScrollInfo(hwnd_, SB_VERT, &v, TRUE);
}

// Turns a scroll bar command into a pixel distance. A line is a row or a column where the view
// snaps to them, and otherwise one text height.
void ListView::ScrollBar(int bar, int code) {
  const bool horizontal = bar == SB_HORZ;
  const RECT area = ListArea();
  const int unit = horizontal ? (view() == LVS_LIST ? std::max<int>(CellSize().cx, 1) : std::max(text_height_, 1))
                              : (report() ? std::max(row_height_, 1) : std::max(text_height_, 1));
  const int page = horizontal ? area.right - area.left : area.bottom - area.top;
  const int step_page = std::max(page / unit, 1) * unit;
  // Asks for the thumb position because the scroll message itself carries only 16 bits of it.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd_, bar, &info);
  // What one bar position stands for in pixels, which can differ from the line step: the icon
  // views move a text height per line, but their bars count pixels.
  const int bar_unit = horizontal ? (view() == LVS_LIST ? unit : 1) : (report() ? unit : 1);
  int delta = 0;
  int current = horizontal ? origin_.x : origin_.y;
  switch (code) {
    case SB_LINEUP: delta = -unit; break;
    case SB_LINEDOWN: delta = unit; break;
    case SB_PAGEUP: delta = -step_page; break;
    case SB_PAGEDOWN: delta = step_page; break;
    case SB_THUMBTRACK:
    // The position is absolute, so the current origin is subtracted: position 7 with 18-pixel rows
    // and an origin of 36 gives 126 - 36 = 90.
    case SB_THUMBPOSITION: delta = info.nTrackPos * bar_unit - current; break;
    case SB_TOP: delta = -current; break;
    // Far past the end of ordinary content, leaving the clamp to find the last position, yet small
    // enough to add to an origin without overflow.
    case SB_BOTTOM: delta = 1 << 28; break;
    default: return;
  }
  if (horizontal) ScrollBy(delta, 0);
  else ScrollBy(0, delta);
}

// Scrolls as little as needed, and returns true for any valid index even if nothing moves. With
// partial set, an item that shows at all is left where it is. Report view scrolls only vertically
// here and list view only sideways.
bool ListView::EnsureVisible(int index, bool partial) {
  if (!valid(index)) return false;
  const RECT area = ListArea();
  const RECT r = ItemRect(index, LVIR_BOUNDS);
  int dx = 0, dy = 0;
  const bool fully_x = r.left >= area.left && r.right <= area.right;
  const bool fully_y = r.top >= area.top && r.bottom <= area.bottom;
  const bool some = r.right > area.left && r.left < area.right && r.bottom > area.top && r.top < area.bottom;
  if (partial && some) return true;
  if (!fully_y && view() != LVS_LIST) {
    // For an item larger than the area, the smaller distance wins, so its top edge stays in view
    // rather than its bottom.
    if (r.top < area.top) dy = r.top - area.top;
    else if (r.bottom > area.bottom) dy = std::min(r.bottom - area.bottom, r.top - area.top);
  }
  if (!fully_x && !report()) {
    if (r.left < area.left) dx = r.left - area.left;
    else if (r.right > area.right) dx = std::min(r.right - area.right, r.left - area.left);
  }
  // ScrollTo snaps down, so a forward distance is rounded up to whole rows: 5 pixels becomes 18,
  // where 5 alone would snap back to no movement. List view does the same with columns below.
  if (report() && dy > 0) dy = (dy + row_height_ - 1) / row_height_ * row_height_;
  if (view() == LVS_LIST && dx > 0) {
    const int cx = std::max<int>(CellSize().cx, 1);
    dx = (dx + cx - 1) / cx * cx;
  }
  if (dx || dy) ScrollBy(dx, dy);
  return true;
}

void ListView::InvalidateItem(int index) {
  if (!valid(index)) return;
  RECT r = ItemRect(index, LVIR_BOUNDS);
  // In report view the full client width is repainted, including the space to the right of the
  // last column.
  if (report()) {
    RECT client;
    GetClientRect(hwnd_, &client);
    r.left = client.left;
    r.right = client.right;
  }
  InflateRect(&r, 1, 1);
  InvalidateRect(hwnd_, &r, TRUE);
}

// The widest text of the column's subitem plus padding; column 0 also makes room for the state
// image and icon. It measures every item, so its cost grows with the list.
int ListView::AutoWidth(int column, bool use_header) {
  const Column& c = columns_[static_cast<size_t>(column)];
  int width = 0;
  for (int i = 0; i < count(); ++i) width = std::max(width, TextWidth(Text(i, c.sub)));
  width += 4 * kPad;
  if (column == 0) width += StateIcon().cx + SmallIcon().cx;
  if (use_header) {
    width = std::max(width, TextWidth(c.text) + kHeaderPad);
    // The last column takes what is left of the window.
    if (column == static_cast<int>(columns_.size()) - 1) {
      const RECT area = ListArea();
      // If the last column starts at 150 in an area 400 wide, it becomes at least 250.
      width = std::max(width, static_cast<int>(area.right - area.left) - ColumnLeft(column));
    }
  }
  return width;
}

// Copies a column's title, width and alignment from columns_ to the header item at the same index.
// Call it after changing any of them, or the header and the cells below stop lining up.
void ListView::SyncHeaderItem(int index) {
  if (!header_) return;
  const Column& c = columns_[static_cast<size_t>(index)];
  HDITEMA h{};
  h.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  h.cxy = c.width;
  h.pszText = const_cast<LPSTR>(c.text.c_str());
  h.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  SendMessageA(header_, HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&h));
}

// A position past the end appends, a negative one fails, and the return value is the index really
// used. Both columns_ and the header insert at that index, because the two are matched by
// position.
int ListView::InsertColumn(int at, const LVCOLUMNA& in) {
  if (at < 0) return -1;
  at = std::min(at, static_cast<int>(columns_.size()));
  Column c;
  if ((in.mask & LVCF_TEXT) && in.pszText) c.text = in.pszText;
  if (in.mask & LVCF_FMT) c.fmt = in.fmt;
  // Without a given width, the column fits its title plus the header margins.
  c.width = (in.mask & LVCF_WIDTH) ? std::max(in.cx, 0) : TextWidth(c.text) + kHeaderPad;
  // Without a given subitem, the column shows the one with its own index. Columns that shift right
  // keep the subitem they had.
  c.sub = (in.mask & LVCF_SUBITEM) ? std::max(in.iSubItem, 0) : at;
  if (in.mask & LVCF_IMAGE) c.image = in.iImage;
  columns_.insert(columns_.begin() + at, c);
  if (header_) {
    HDITEMA h{};
    h.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    h.cxy = c.width;
    h.pszText = const_cast<LPSTR>(c.text.c_str());
    h.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
    SendMessageA(header_, HDM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&h));
  }
  Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return at;
}

// Changes only the fields named in the mask. A null title with LVCF_TEXT clears the text.
bool ListView::SetColumn(int index, const LVCOLUMNA& in) {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return false;
  Column& c = columns_[static_cast<size_t>(index)];
  if (in.mask & LVCF_TEXT) c.text = in.pszText ? in.pszText : "";
  if (in.mask & LVCF_FMT) c.fmt = in.fmt;
  if (in.mask & LVCF_WIDTH) c.width = std::max(in.cx, 0);
  if (in.mask & LVCF_SUBITEM) c.sub = std::max(in.iSubItem, 0);
  if (in.mask & LVCF_IMAGE) c.image = in.iImage;
  SyncHeaderItem(index);
  Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

// The caller's mask chooses what is filled in. The title goes into the caller's buffer, cut to
// cchTextMax with its terminator included.
bool ListView::GetColumn(int index, LVCOLUMNA& out) const {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return false;
  const Column& c = columns_[static_cast<size_t>(index)];
  if (out.mask & LVCF_FMT) out.fmt = c.fmt;
  if (out.mask & LVCF_WIDTH) out.cx = c.width;
  if ((out.mask & LVCF_TEXT) && out.pszText && out.cchTextMax > 0) lstrcpynA(out.pszText, c.text.c_str(), out.cchTextMax);
  if (out.mask & LVCF_SUBITEM) out.iSubItem = c.sub;
  if (out.mask & LVCF_IMAGE) out.iImage = c.image;
  if (out.mask & LVCF_ORDER) out.iOrder = index;
  return true;
}

bool ListView::DeleteColumn(int index) {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return false;
  // Read before the erase, because the column's subitem can differ from its index. Subitem 0 is
  // the item's own label and stays with the item. Deleting the column for subitem 1 erases cell 1
  // and renumbers subitem 2 to 1.
  const int removed = columns_[static_cast<size_t>(index)].sub;
  columns_.erase(columns_.begin() + index);
  // The column's subitems go with it; later subitems move down one.
  if (removed > 0) {
    // An item may hold fewer cells than there are columns, so the size is checked before erasing.
    for (Item& item : items_)
      if (item.cells.size() > static_cast<size_t>(removed)) item.cells.erase(item.cells.begin() + removed);
    for (Column& c : columns_)
      if (c.sub > removed) --c.sub;
  }
  if (header_) SendMessageA(header_, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
  Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

// In list view index is ignored and one width applies to all columns; the autosize codes are
// negative and so are refused there. The icon views return false.
bool ListView::SetColumnWidth(int index, int width) {
  if (view() == LVS_LIST) {
    if (width <= 0) return false;
    list_column_width_ = width;
    Layout();
    InvalidateRect(hwnd_, nullptr, TRUE);
    return true;
  }
  if (!report() || index < 0 || index >= static_cast<int>(columns_.size())) return false;
  // The autosize codes are resolved first, since the clamp below would turn them into a width of
  // 0.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) width = AutoWidth(index, width == LVSCW_AUTOSIZE_USEHEADER);
  columns_[static_cast<size_t>(index)].width = std::max(width, 0);
  SyncHeaderItem(index);
  Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

}  // namespace platform::user::common
