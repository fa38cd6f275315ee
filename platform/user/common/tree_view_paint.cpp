// Drawing the tree view in the classic look: dotted connecting lines, boxed
// plus and minus buttons, images, and the selection behind the label.
#include "tree_view.h"

#include <algorithm>

namespace platform::user::common::tree {
namespace {

constexpr int kButtonHalf = 4;  // the button box is 9 pixels square

// Sets the pixels where x + y is even, so pieces drawn separately share one grid and join without
// a break. From x1 = 3 at y = 4 the first dot is at 4.
void DottedHorizontal(HDC hdc, int x1, int x2, int y, COLORREF color) {
  for (int x = x1 + ((x1 + y) & 1); x <= x2; x += 2) SetPixelV(hdc, x, y, color);
}

void DottedVertical(HDC hdc, int x, int y1, int y2, COLORREF color) {
  for (int y = y1 + ((x + y1) & 1); y <= y2; y += 2) SetPixelV(hdc, x, y, color);
}

void DrawButton(HDC hdc, int cx, int cy, bool expanded) {
  // The right and bottom edges of a RECT are not painted, hence the extra 1: 4 + 1 + 4 pixels.
  RECT box{cx - kButtonHalf, cy - kButtonHalf, cx + kButtonHalf + 1, cy + kButtonHalf + 1};
  FillRect(hdc, &box, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
  COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
  for (int x = cx - 2; x <= cx + 2; ++x) SetPixelV(hdc, x, cy, sign);
  if (!expanded)
    for (int y = cy - 2; y <= cy + 2; ++y) SetPixelV(hdc, cx, y, sign);
}

void PaintRow(TreeState& s, HDC hdc, Node* node, int row, COLORREF text_color) {
  DWORD style = StyleOf(s.hwnd);
  int height = ItemHeight(s);
  int y = (row - s.top) * height;
  int level = LevelOffset(s, node) - s.scroll_x;
  int cy = y + height / 2;
  // False for top-level items when LevelOffset gives the root no column.
  bool marked = level - s.indent >= -s.scroll_x;  // the level has room for its line and button
  COLORREF line = GetSysColor(COLOR_BTNSHADOW);

  if ((style & TVS_HASLINES) && marked) {
    int cx = level - s.indent / 2;
    DottedHorizontal(hdc, cx, level - 1, cy, line);
    // The first top-level item has nothing above it, so its line starts at the middle of the row.
    // Likewise, an item without a next sibling ends its line there.
    bool from_above = node->prev || node->parent != &s.root;
    DottedVertical(hdc, cx, from_above ? y : cy, node->next ? y + height - 1 : cy, line);
    // Lines of the ancestors that have more siblings below.
    int x = cx;
    // Each ancestor's column lies one indent further left. A column is left blank when its
    // ancestor is the last sibling, because its line has already ended.
    for (Node* a = node->parent; a && a != &s.root; a = a->parent) {
      x -= s.indent;
      if (a->next && x >= -s.scroll_x) DottedVertical(hdc, x, y, y + height - 1, line);
    }
  }
  // Drawn after the lines, so that the box covers the point where they cross.
  if ((style & TVS_HASBUTTONS) && marked && HasChildren(s, node))
    DrawButton(hdc, level - s.indent / 2, cy, node->state & TVIS_EXPANDED);

  int x = level;
  if (s.state_images && (node->state & TVIS_STATEIMAGEMASK)) {
    int cx = 0, cy_image = 0;
    ImageList_GetIconSize(s.state_images, &cx, &cy_image);
    // The image index is stored in the state bits from 12 upwards, and index 0 means that there is
    // no state image.
    ImageList_Draw(s.state_images, static_cast<int>((node->state & TVIS_STATEIMAGEMASK) >> 12), hdc, x,
                   y + (height - cy_image) / 2, ILD_TRANSPARENT);
    x += cx;
  }
  bool selected = node == s.caret;
  if (s.normal) {
    int cx = 0, cy_image = 0;
    ImageList_GetIconSize(s.normal, &cx, &cy_image);
    ImageList_Draw(s.normal, ImageOf(s, node, selected), hdc, x, y + (height - cy_image) / 2, ILD_TRANSPARENT);
  }

  // LabelRect works out the width of the images by itself, so the sizes and the gap used there
  // must agree with what is drawn above.
  RECT label = LabelRect(s, node, row);
  bool drop_shown = s.drop != nullptr;
  // While a drop target is shown it takes over the highlight, and the selected item is drawn as
  // plain text. Otherwise the selection shows with the focus, or without it if the style asks for
  // that, in the grey button colours.
  bool highlighted = drop_shown ? node == s.drop : selected && (s.focused || (style & TVS_SHOWSELALWAYS));
  COLORREF fore = text_color;
  if (highlighted) {
    bool active = s.focused || drop_shown;
    FillRect(hdc, &label, GetSysColorBrush(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    fore = GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  }
  SetTextColor(hdc, fore);
  std::string text = TextOf(s, node);
  RECT inner = label;
  // The same 2 pixels on each side that LabelRect adds to the text width.
  InflateRect(&inner, -2, 0);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (selected && s.focused && !drop_shown) DrawFocusRect(hdc, &label);
}

}  // namespace

void Paint(TreeState& s, HDC hdc) {
  RECT client{};
  GetClientRect(s.hwnd, &client);
  // CLR_NONE stands for no colour of its own, so the system colour is read at each painting and
  // follows a change of scheme.
  COLORREF bk = s.bk != CLR_NONE ? s.bk : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(bk);
  FillRect(hdc, &client, brush);
  DeleteObject(brush);
  SelectGuard font(hdc, ControlFont(s.font));
  SetBkMode(hdc, TRANSPARENT);
  COLORREF text = s.text != CLR_NONE ? s.text : GetSysColor(COLOR_WINDOWTEXT);
  // Comes last, so a disabled control is grey even when a text colour has been set.
  if (!IsWindowEnabled(s.hwnd)) text = GetSysColor(COLOR_GRAYTEXT);
  std::vector<Node*> rows = Rows(s);
  int height = ItemHeight(s);
  // The extra row covers one cut off at the bottom: with 100 pixels, a height of 18 and top row 3,
  // rows 3 to 8 are drawn, the last of them in part.
  int last = std::min<int>(static_cast<int>(rows.size()), s.top + client.bottom / height + 1);
  for (int row = s.top; row < last; ++row) PaintRow(s, hdc, rows[static_cast<size_t>(row)], row, text);
}

}  // namespace platform::user::common::tree
