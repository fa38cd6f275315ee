// Drawing of the "Button" kinds in the classic look.
#include "button.h"

#include "control_common.h"

namespace platform::user::controls {

namespace {

// Draws a button from its style, its ButtonState and its window text. PaintButton gathers these in
// a Look, selects the font, and then either leaves the work to the owner or picks the push, group
// box or check painter. DrawContent measures and places the label for the push and check painters
// and returns where it went, from which PaintCheck places the focus rectangle. Nothing here
// changes the button's state.
constexpr int kBoxSize = 13;  // check box and radio glyphs
constexpr int kBoxGap = 4;    // between the glyph and the label

struct Look {
  HWND hwnd;
  HDC hdc;
  DWORD style;
  RECT client;
  bool enabled;
  // A reference, so a Look must not outlive the PaintButton call that builds it.
  const ButtonState& state;
};

// BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask as well as a value. With
// neither bit set the kind's own default applies: centred for push buttons, left for check boxes.
UINT HorizontalFormat(DWORD style, UINT fallback) {
  switch (style & BS_CENTER) {
    case BS_LEFT: return DT_LEFT;
    case BS_RIGHT: return DT_RIGHT;
    case BS_CENTER: return DT_CENTER;
  }
  return fallback;
}

// Works like the horizontal case: BS_VCENTER is both BS_TOP and BS_BOTTOM.
UINT VerticalFormat(DWORD style, UINT fallback) {
  switch (style & BS_VCENTER) {
    case BS_TOP: return DT_TOP;
    case BS_BOTTOM: return DT_BOTTOM;
    case BS_VCENTER: return DT_VCENTER;
  }
  return fallback;
}

// Draws the label (text or image) inside `area`; returns where it went.
RECT DrawContent(const Look& look, RECT area, UINT h_default, UINT v_default) {
  const UINT h = HorizontalFormat(look.style, h_default);
  const UINT v = VerticalFormat(look.style, v_default);
  const ButtonState& state = look.state;
  if ((look.style & (BS_BITMAP | BS_ICON)) && state.image) {
    const SIZE size = ImageSize(state.image, state.image_type);
    const POINT at = Place(area, size, h, v);
    DrawImage(look.hdc, state.image, state.image_type, at, !look.enabled);
    return RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
  }
  const std::string text = WindowText(look.hwnd);
  // An empty rectangle tells PaintCheck that there is no label to put a focus rectangle around.
  if (text.empty()) return RECT{area.left, area.top, area.left, area.top};
  const UINT lines = (look.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  RECT measure = area;
  // DT_CALCRECT only measures, shrinking or growing the copy to the text. Place then handles
  // vertical alignment, which DrawText itself offers just for single lines.
  DrawTextA(look.hdc, text.c_str(), static_cast<int>(text.size()), &measure, lines | DT_CALCRECT);
  const SIZE size{measure.right - measure.left, measure.bottom - measure.top};
  const POINT at = Place(area, size, h, v);
  RECT placed{at.x, at.y, at.x + size.cx, at.y + size.cy};
  DrawLabel(look.hdc, text, placed, lines | h, !look.enabled);
  return placed;
}

void FocusAround(HDC hdc, RECT rect, const RECT& client) {
  InflateRect(&rect, 1, 1);
  // A label that fills the client area would otherwise get a focus rectangle partly outside it.
  IntersectRect(&rect, &rect, &client);
  DrawFocusRect(hdc, &rect);
}

void PaintPush(const Look& look, bool down) {
  RECT rect = look.client;
  const bool is_default = ButtonType(look.style) == BS_DEFPUSHBUTTON;
  // The default button spends its outer pixel on a dark frame and draws the rest one pixel further
  // in. At 75 by 23, the face runs from (1, 1) to (74, 22).
  if (is_default) {
    FrameRect(look.hdc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&rect, -1, -1);
  }
  if (down && is_default) {
    // A pressed default button is drawn flat with a thin shadow frame instead of the sunken edge.
    FillRect(look.hdc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(look.hdc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    RECT face = rect;
    DrawFrameControl(look.hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
  }
  RECT inside = rect;
  InflateRect(&inside, -3, -3);
  // Moves the content with the press: in that 75 by 23 default button, from (4, 4) to (5, 5). The
  // focus rectangle below stays put.
  if (down) OffsetRect(&inside, 1, 1);
  SetTextColor(look.hdc, GetSysColor(COLOR_BTNTEXT));
  DrawContent(look, inside, DT_CENTER, DT_VCENTER);
  if (look.state.focused) {
    RECT focus = rect;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(look.hdc, &focus);
  }
}

void PaintCheck(const Look& look, HBRUSH background) {
  FillRect(look.hdc, &look.client, background);
  const UINT type = ButtonType(look.style);
  const bool left_text = (look.style & BS_LEFTTEXT) != 0;
  const UINT v = VerticalFormat(look.style, DT_VCENTER);
  const POINT at = Place(look.client, SIZE{kBoxSize, kBoxSize}, left_text ? DT_RIGHT : DT_LEFT, v);
  RECT box{at.x, at.y, at.x + kBoxSize, at.y + kBoxSize};
  UINT glyph = (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  // Indeterminate replaces the glyph chosen by kind, while checked only adds a flag to it.
  if (look.state.check == BST_INDETERMINATE) glyph = DFCS_BUTTON3STATE | DFCS_CHECKED;
  else if (look.state.check == BST_CHECKED) glyph |= DFCS_CHECKED;
  if (look.state.pushed) glyph |= DFCS_PUSHED;
  if (!look.enabled) glyph |= DFCS_INACTIVE;
  DrawFrameControl(look.hdc, &box, DFC_BUTTON, glyph);
  RECT label = look.client;
  if (left_text)
    label.right -= kBoxSize + kBoxGap;
  else
    label.left += kBoxSize + kBoxGap;
  // The label loses 13 + 4 = 17 pixels on the glyph's side: in a client area 100 wide it runs from
  // 17 to 100, or from 0 to 83 with BS_LEFTTEXT.
  const RECT placed = DrawContent(look, label, DT_LEFT, DT_VCENTER);
  if (look.state.focused && placed.right > placed.left) FocusAround(look.hdc, placed, look.client);
}

void PaintGroup(const Look& look, HBRUSH background) {
  const std::string text = WindowText(look.hwnd);
  TEXTMETRICA metrics{};
  GetTextMetricsA(look.hdc, &metrics);
  RECT frame = look.client;
  // The top edge runs through the middle of the caption line: with a text height of 13 it lies at
  // 6.
  frame.top += metrics.tmHeight / 2;
  DrawEdge(look.hdc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  SIZE size{};
  GetTextExtentPoint32A(look.hdc, text.c_str(), static_cast<int>(text.size()), &size);
  RECT band{look.client.left + 8, look.client.top, look.client.right - 8, look.client.top + metrics.tmHeight};
  const POINT at = Place(band, SIZE{size.cx + 4, metrics.tmHeight}, HorizontalFormat(look.style, DT_LEFT), DT_TOP);
  RECT label{at.x, at.y, at.x + size.cx + 4, at.y + metrics.tmHeight};
  // Painted after the frame to break the line behind the caption. A left-aligned text 40 wide gets
  // a strip from 8 to 52, and after the inset the text runs from 10 to 50.
  FillRect(look.hdc, &label, background);
  InflateRect(&label, -2, 0);
  DrawLabel(look.hdc, text, label, DT_SINGLELINE | DT_LEFT, !look.enabled);
}

UINT OwnerDrawState(const Look& look) {
  UINT state = 0;
  if (look.state.pushed) state |= ODS_SELECTED;
  if (look.state.focused) state |= ODS_FOCUS;
  if (!look.enabled) state |= ODS_DISABLED;
  return state;
}

}  // namespace

void PaintButton(HWND hwnd, HDC hdc, const ButtonState& state) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  Look look{hwnd, hdc, style, {}, IsWindowEnabled(hwnd) != FALSE, state};
  GetClientRect(hwnd, &look.client);
  const UINT type = ButtonType(style);
  // Stays selected until the function returns, so the measuring and drawing of text in every
  // painter, and in the owner's, use the same font.
  SelectGuard font(hdc, ControlFont(state.font));
  if (type == BS_OWNERDRAW) {
    SendDrawItem(hwnd, ODT_BUTTON, hdc, ODA_DRAWENTIRE, OwnerDrawState(look));
    return;
  }
  const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX ||
                    type == BS_USERBUTTON;
  // Asked before any painter runs. PaintPush does not take the brush and sets its own text colour
  // later.
  const HBRUSH background = ControlBrush(hwnd, hdc, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
  if (push) {
    PaintPush(look, state.pushed);
  } else if (type == BS_GROUPBOX) {
    PaintGroup(look, background);
  } else if (style & BS_PUSHLIKE) {
    // A check box or radio button with BS_PUSHLIKE shows its check state by staying down.
    PaintPush(look, state.pushed || state.check != BST_UNCHECKED);
  } else {
    PaintCheck(look, background);
  }
}

}  // namespace platform::user::controls
