// Where the tree view's items are: the visible rows, their rectangles, hit
// tests, scrolling and the scroll bars.
#include "tree_view.h"

#include <algorithm>
#include <cstdlib>

namespace platform::user::common::tree {
namespace {

constexpr int kImageGap = 3;
constexpr int kLabelPadding = 2;

// An expanded flag alone is not enough: the flag can be set on an item without children, and the
// walks below would then follow a null pointer.
bool ShowsChildren(const Node* node) { return (node->state & TVIS_EXPANDED) && node->first; }

SIZE ImageSizeOf(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return SIZE{cx, cy};
}

int TextWidth(HDC hdc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The width of the state image and the normal image before the label.
int ImagesWidth(TreeState& s, const Node* node) {
  int width = 0;
  if (s.state_images && (node->state & TVIS_STATEIMAGEMASK)) width += ImageSizeOf(s.state_images).cx;
  if (s.normal) width += ImageSizeOf(s.normal).cx + kImageGap;
  return width;
}

// Keeps the last page full: with 20 rows and 5 visible the top row is at most 15. When all rows
// fit, it is 0.
void ClampTop(TreeState& s, int rows) {
  s.top = std::clamp(s.top, 0, std::max(0, rows - VisibleCount(s)));
}

}  // namespace

// Goes down into an open branch first, then to the next sibling, then to the next sibling of the
// nearest ancestor that has one. The climb stops at the root, the node without a parent, and gives
// null after the last row.
Node* NextVisible(const Node* node) {
  if (ShowsChildren(node)) return node->first;
  for (const Node* n = node; n && n->parent; n = n->parent)
    if (n->next) return n->next;
  return nullptr;
}

// The mirror of NextVisible: the row above is the deepest last item shown under the previous
// sibling, or the parent if there is no such sibling. The first top-level item has none.
Node* PrevVisible(TreeState& s, const Node* node) {
  if (!node->prev) return node->parent == &s.root ? nullptr : node->parent;
  Node* n = node->prev;
  while (ShowsChildren(n)) n = n->last;
  return n;
}

Node* LastVisible(TreeState& s) {
  Node* n = s.root.last;
  while (n && ShowsChildren(n)) n = n->last;
  return n;
}

std::vector<Node*> Rows(TreeState& s) {
  std::vector<Node*> rows;
  for (Node* n = s.root.first; n; n = NextVisible(n)) rows.push_back(n);
  return rows;
}

// Gives -1 when a collapsed ancestor hides the item. Otherwise it counts from the first row, so
// the cost grows with the number of visible rows.
int RowOf(TreeState& s, const Node* node) {
  for (const Node* a = node->parent; a && a != &s.root; a = a->parent)
    if (!(a->state & TVIS_EXPANDED)) return -1;
  int row = 0;
  for (Node* n = s.root.first; n; n = NextVisible(n), ++row)
    if (n == node) return row;
  return -1;
}

int ItemHeight(TreeState& s) {
  // A height above zero is used as it is, whether measured earlier or set from elsewhere; a new
  // font or image list has no effect on it until the field is zero again.
  if (s.item_height > 0) return s.item_height;
  WindowDC dc(s.hwnd);
  SelectGuard font(dc.get(), ControlFont(s.font));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.get(), &metrics);
  // With a font 13 high and images 16 high the candidates are 16 and 17; 17 wins and is rounded up
  // to 18 below.
  int height = std::max<int>(metrics.tmHeight + 3, ImageSizeOf(s.normal).cy + 1);
  height = std::max<int>(height, ImageSizeOf(s.state_images).cy + 1);
  s.item_height = height + (height & 1);  // even heights keep the dotted lines in step
  return s.item_height;
}

// Counts whole rows only: 100 pixels at a height of 18 give 5. The result can be 0, so callers
// that divide the view into pages raise it to 1.
int VisibleCount(TreeState& s) {
  RECT client{};
  GetClientRect(s.hwnd, &client);
  return std::max(0, static_cast<int>(client.bottom - client.top) / ItemHeight(s));
}

// The distance from the left edge to the item's images, before horizontal scrolling. Lines or
// buttons at the root add one column for every item: at depth 2 with an indent of 19 that is 57
// instead of 38.
int LevelOffset(TreeState& s, const Node* node) {
  DWORD style = StyleOf(s.hwnd);
  bool root_marks = (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
  return (node->depth + (root_marks ? 1 : 0)) * s.indent;
}

// In client coordinates, with both scroll positions applied. The control's font must be selected
// while measuring, or the width would not match what is drawn. Text supplied by callback is
// requested from the parent here.
RECT LabelRect(TreeState& s, Node* node, int row) {
  WindowDC dc(s.hwnd);
  SelectGuard font(dc.get(), ControlFont(s.font));
  int height = ItemHeight(s);
  int left = LevelOffset(s, node) - s.scroll_x + ImagesWidth(s, node);
  int top = (row - s.top) * height;
  return RECT{left, top, left + TextWidth(dc.get(), TextOf(s, node)) + 2 * kLabelPadding, top + height};
}

HTREEITEM HitTest(TreeState& s, TVHITTESTINFO& info) {
  RECT client{};
  GetClientRect(s.hwnd, &client);
  info.flags = 0;
  info.hItem = nullptr;
  if (info.pt.x < client.left) info.flags |= TVHT_TOLEFT;
  if (info.pt.x >= client.right) info.flags |= TVHT_TORIGHT;
  if (info.pt.y < client.top) info.flags |= TVHT_ABOVE;
  if (info.pt.y >= client.bottom) info.flags |= TVHT_BELOW;
  // Outside the client area the flags may combine, such as above and to the left, and no item is
  // looked up.
  if (info.flags) return nullptr;
  int height = ItemHeight(s);
  std::vector<Node*> rows = Rows(s);
  // With top row 3, y = 40 and a height of 18, the row is 3 + 2 = 5.
  size_t row = static_cast<size_t>(s.top + info.pt.y / height);
  if (row >= rows.size()) {
    info.flags = TVHT_NOWHERE;
    return nullptr;
  }
  Node* node = rows[row];
  info.hItem = HandleOf(node);
  int x = info.pt.x;
  int level = LevelOffset(s, node) - s.scroll_x;
  // From here on the tests run left to right in the order the row is drawn: indent, state image,
  // normal image, label, rest of the row.
  if (x < level) {
    int centre_x = level - s.indent / 2;
    int centre_y = static_cast<int>(row - static_cast<size_t>(s.top)) * height + height / 2;
    // The second condition fails for top-level items when the root has no column of its own, where
    // there is no button to hit. The target is 11 pixels square, one more on each side than the
    // drawn box.
    bool button = (StyleOf(s.hwnd) & TVS_HASBUTTONS) && level - s.indent >= -s.scroll_x && HasChildren(s, node) &&
                  std::abs(x - centre_x) <= 5 && std::abs(info.pt.y - centre_y) <= 5;
    info.flags = button ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    return info.hItem;
  }
  x -= level;
  if (s.state_images && (node->state & TVIS_STATEIMAGEMASK)) {
    int width = ImageSizeOf(s.state_images).cx;
    if (x < width) {
      info.flags = TVHT_ONITEMSTATEICON;
      return info.hItem;
    }
    x -= width;
  }
  if (s.normal) {
    int width = ImageSizeOf(s.normal).cx + kImageGap;
    if (x < width) {
      info.flags = TVHT_ONITEMICON;
      return info.hItem;
    }
  }
  RECT label = LabelRect(s, node, static_cast<int>(row));
  info.flags = info.pt.x < label.right ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
  return info.hItem;
}

void EnsureVisible(TreeState& s, Node* node) {
  std::vector<Node*> ancestors;
  for (Node* a = node->parent; a && a != &s.root; a = a->parent) ancestors.push_back(a);
  // Works from the outermost ancestor inwards. If one can't be expanded the item stays hidden, and
  // the scroll position is left unchanged.
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    if (!(( *it)->state & TVIS_EXPANDED) && !Expand(s, *it, TVE_EXPAND, false)) return;
  int row = RowOf(s, node);
  if (row < 0) return;
  int visible = std::max(1, VisibleCount(s));
  // Scrolls by the least amount: a row above the view becomes the top row, one below it the bottom
  // row. With top 0, 5 visible rows and row 7, the new top is 7 - 5 + 1 = 3.
  if (row < s.top) s.top = row;
  if (row >= s.top + visible) s.top = row - visible + 1;
  Changed(s);
}

void UpdateScrollBars(TreeState& s) {
  // Showing or hiding a bar resizes the client area, which lands here again.
  if (s.updating_scroll || (StyleOf(s.hwnd) & TVS_NOSCROLL)) return;
  s.updating_scroll = true;
  std::vector<Node*> rows = Rows(s);
  ClampTop(s, static_cast<int>(rows.size()));
  RECT client{};
  GetClientRect(s.hwnd, &client);
  // The range is inclusive and the page is subtracted by the scroll bar, so 20 rows with a page of
  // 5 let the thumb reach 15, the same limit as ClampTop.
  SCROLLINFO v{sizeof(SCROLLINFO), SIF_ALL, 0, static_cast<int>(rows.size()) - 1,
               static_cast<UINT>(std::max(1, VisibleCount(s))), s.top, 0};
  if (rows.empty()) v.nMax = 0;
  SetScrollInfo(s.hwnd, SB_VERT, &v, TRUE);

  int widest = 0;
  {
    WindowDC dc(s.hwnd);
    SelectGuard font(dc.get(), ControlFont(s.font));
    for (Node* n : rows)
      widest = std::max(widest, LevelOffset(s, n) + ImagesWidth(s, n) + TextWidth(dc.get(), TextOf(s, n)) +
                                    2 * kLabelPadding);
  }
  // Read again because setting the vertical bar may have shown or hidden it, which changes the
  // width left for the rows.
  GetClientRect(s.hwnd, &client);
  int width = static_cast<int>(client.right - client.left);
  s.scroll_x = std::clamp(s.scroll_x, 0, std::max(0, widest - width));
  SCROLLINFO h{sizeof(SCROLLINFO), SIF_ALL, 0, std::max(0, widest - 1), static_cast<UINT>(std::max(1, width)),
               s.scroll_x, 0};
  SetScrollInfo(s.hwnd, SB_HORZ, &h, TRUE);
  s.updating_scroll = false;
}

// The common end of every change to items or scroll position. While `redraw` is off it does
// nothing, so a batch of changes costs no measuring; a later call with `redraw` on brings bars and
// picture up to date.
void Changed(TreeState& s) {
  if (!s.redraw) return;
  UpdateScrollBars(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
}

void OnScroll(TreeState& s, int bar, WORD code) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(s.hwnd, bar, &info);
  // Vertical positions count rows, horizontal ones count pixels.
  int line = bar == SB_VERT ? 1 : s.indent;
  int page = bar == SB_VERT ? std::max(1, VisibleCount(s) - 1) : static_cast<int>(info.nPage);
  int pos = bar == SB_VERT ? s.top : s.scroll_x;
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    // The position comes from GetScrollInfo because the one packed in the scroll message has only
    // 16 bits.
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;
  }
  (bar == SB_VERT ? s.top : s.scroll_x) = std::max(0, pos);
  Changed(s);
}

}  // namespace platform::user::common::tree
