// Drawing the toolbar: raised buttons (or flat ones with TBSTYLE_FLAT),
// sunken while pressed or checked, images from the image list, embossed
// when disabled, labels and drop-down arrows.
#include "toolbar.h"

namespace platform::user::common::toolbar {

namespace {

// Paints the bar from the rectangles and states already stored in State, without laying anything
// out. Paint fills the background, draws the divider, then sends each visible button to
// DrawSeparator or DrawButton, and the latter puts frame, arrow, image and label over one another
// in that order. Enabled images go directly to ImageList_Draw; greyed ones go through DrawStateA,
// which calls this callback with the list and index and has it draw at the origin of the DC it
// supplies.
BOOL CALLBACK DrawListImage(HDC hdc, LPARAM list, WPARAM index, int, int) {
  return ImageList_Draw(static_cast<HIMAGELIST>(list), static_cast<int>(index), hdc, 0, 0, ILD_TRANSPARENT);
}

// A small downward triangle, five pixels wide, centred on (cx, cy).
void DrawArrow(HDC hdc, int cx, int cy, bool disabled) {
  const HBRUSH brush = GetSysColorBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  for (int i = 0; i < 3; ++i) {
    RECT line{cx - 2 + i, cy - 1 + i, cx + 3 - i, cy + i};
    FillRect(hdc, &line, brush);
  }
}

void DrawFrame(HDC hdc, RECT r, bool flat, bool sunken) {
  if (flat) {
    if (sunken) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT);
    return;
  }
  // Unlike a flat button, a raised one has an edge in both states.
  DrawEdge(hdc, &r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
}

// A thin etched line in the middle of the gap: upright between buttons,
// level for a separator laid across between rows.
void DrawSeparator(HDC hdc, const Button& b, bool flat, bool across) {
  if (!flat) return;
  if (across) {
    const int y = (b.rect.top + b.rect.bottom) / 2 - 1;
    RECT line{b.rect.left + 2, y, b.rect.right - 2, y + 2};
    DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  // The line is two pixels wide, so its left side is one short of the middle: a gap from 23 to 31
  // gives x = 26 and a line over 26 and 27.
  const int x = (b.rect.left + b.rect.right) / 2 - 1;
  RECT line{x, b.rect.top + 2, x + 2, b.rect.bottom - 2};
  DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
}

void DrawButton(HWND hwnd, HDC hdc, const State& s, const Button& b) {
  const bool flat = (StyleOf(hwnd) & TBSTYLE_FLAT) != 0;
  const bool enabled = (b.state & TBSTATE_ENABLED) != 0;
  const bool checked = (b.state & TBSTATE_CHECKED) != 0;
  const bool sunken = (b.state & TBSTATE_PRESSED) || checked;
  RECT face = b.rect;
  const bool arrow_part = HasArrowPart(s, b);
  if (arrow_part) face.right -= kDropArrow;
  // A button that is checked but not held down gets a light face. The fill is inset by 2 and comes
  // before the frame, leaving room for the edge.
  if (checked && !(b.state & TBSTATE_PRESSED)) {
    RECT inside = face;
    InflateRect(&inside, -2, -2);
    FillRect(hdc, &inside, GetSysColorBrush(COLOR_3DHILIGHT));
  }
  DrawFrame(hdc, face, flat, sunken);
  if (arrow_part) {
    const RECT arrow = ArrowRect(b);
    // The arrow part sinks only while pressed; a checked button keeps its arrow raised, or
    // unframed on a flat bar.
    DrawFrame(hdc, arrow, flat, (b.state & TBSTATE_PRESSED) != 0);
    DrawArrow(hdc, (arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2, !enabled);
  }
  const int shift = sunken ? 1 : 0;
  const bool list = (StyleOf(hwnd) & TBSTYLE_LIST) != 0;
  // Centred, a 16-pixel image in a face 23 wide starts 3 pixels in. In a list bar it stands at the
  // left to leave the rest to the label.
  const int image_x = list ? face.left + 4 : (face.left + face.right - s.bitmap.cx) / 2;
  const int image_y = b.text.empty() || list ? (face.top + face.bottom - s.bitmap.cy) / 2 : face.top + 3;
  // An image index outside the list draws nothing, but the label is still placed as if the image
  // were there, which keeps labels aligned between buttons.
  if (s.images && b.image >= 0 && b.image < ImageList_GetImageCount(s.images)) {
    // An indeterminate button looks disabled in its image alone; its label follows the enabled
    // bit.
    if (enabled && !(b.state & TBSTATE_INDETERMINATE)) {
      ImageList_Draw(s.images, b.image, hdc, image_x + shift, image_y + shift, ILD_TRANSPARENT);
    } else {
      DrawStateA(hdc, 0, DrawListImage, static_cast<LPARAM>(s.images), static_cast<WPARAM>(b.image), image_x,
                 image_y, s.bitmap.cx, s.bitmap.cy, DST_COMPLEX | DSS_DISABLED);
    }
  }
  if (b.text.empty()) return;
  RECT label = face;
  if (list) {
    label.left = image_x + s.bitmap.cx + 2;
  } else {
    label.top = image_y + s.bitmap.cy;
  }
  OffsetRect(&label, shift, shift);
  const UINT prefix = (b.style & TBSTYLE_NOPREFIX) ? DT_NOPREFIX : 0;
  controls::DrawLabel(hdc, b.text, label, DT_SINGLELINE | DT_VCENTER | (list ? DT_LEFT : DT_CENTER) | prefix, !enabled);
}

}  // namespace

void Paint(HWND hwnd, State& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_3DFACE));
  if (!(StyleOf(hwnd) & CCS_NODIVIDER)) {
    // The height of 2 has to match kDivider in the layout code, which starts the first row just
    // below this line.
    RECT divider{client.left, 0, client.right, 2};
    DrawEdge(hdc, &divider, EDGE_ETCHED, BF_TOP);
  }
  // Widths measures with this same font, so a different one here would make labels outgrow their
  // autosized buttons.
  SelectGuard font(hdc, controls::ControlFont(s.font));
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF color = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  const bool flat = (StyleOf(hwnd) & TBSTYLE_FLAT) != 0;
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const Button& b = s.buttons[i];
    if (b.state & TBSTATE_HIDDEN) continue;
    if (IsSeparator(b)) {
      DrawSeparator(hdc, b, flat, LiesAcross(s, i));
    } else {
      DrawButton(hwnd, hdc, s, b);
    }
  }
  // The DC's text colour and background mode are put back before the PaintScope ends.
  SetTextColor(hdc, color);
  SetBkMode(hdc, mode);
}

}  // namespace platform::user::common::toolbar
