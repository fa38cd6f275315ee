// The "Button" window class: clicks, check states, keyboard and mouse.
#include "button.h"

#include "control_common.h"
#include "user/system_classes.h"

namespace platform::user::controls {

namespace {

// Turns mouse, keyboard and BM_* messages into the check, pushed and focus flags of a per-window
// ButtonState, held in a thread-local store from WM_NCCREATE to WM_NCDESTROY. A press by mouse or
// space bar sets `pushed`; letting go inside the button, or releasing the space bar, clears it and
// calls Click, which changes the check state of automatic kinds and then notifies the parent.
// Losing the focus or the capture drops the press without a click. Focus changes, capture changes
// and notifications can run outside code, so the state is looked up again where it is needed after
// them.
StateStore<ButtonState>& States() {
  thread_local StateStore<ButtonState> states;
  return states;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

bool IsCheckKind(UINT type) {
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: return true;
  }
  return false;
}

bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsThreeState(UINT type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

// Tells the dialog manager what kind of button this is, by which it moves the default button and
// handles arrow keys among radio buttons. UncheckGroupSiblings relies on the radio flag too.
LRESULT DialogCode(UINT type) {
  switch (type) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
  }
  return DLGC_BUTTON;
}

void SetCheck(HWND hwnd, ButtonState& state, UINT check) {
  const UINT type = ButtonType(StyleOf(hwnd));
  if (!IsCheckKind(type)) return;
  check &= 3;
  // Values that do not fit the kind fall back to checked: 2 on a two-state box becomes 1, and so
  // does 3 on a three-state one.
  if (check > (IsThreeState(type) ? BST_INDETERMINATE : BST_CHECKED)) check = BST_CHECKED;
  // A checked radio button is the tab stop of its group.
  if (IsRadio(type)) {
    const DWORD style = StyleOf(hwnd);
    const DWORD wanted = check ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
    if (wanted != style) SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  }
  // Comes after the tab stop update, so a radio button set to the state it already has still gets
  // its WS_TABSTOP corrected.
  if (state.check == check) return;
  state.check = check;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The siblings of a group: from the nearest WS_GROUP window at or before
// this one up to the next WS_GROUP window.
void UncheckGroupSiblings(HWND hwnd) {
  // Walks back to the group's start; without any WS_GROUP window it ends at the first sibling.
  HWND first = hwnd;
  while (!(StyleOf(first) & WS_GROUP)) {
    const HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != first && (StyleOf(sibling) & WS_GROUP)) break;
    if (sibling == hwnd) continue;
    // The low style bits mean something else in other window classes, so a matching value is no
    // proof of a radio button. The DLGC_RADIOBUTTON answer below confirms it.
    if (ButtonType(StyleOf(sibling)) != BS_AUTORADIOBUTTON) continue;
    if (!(SendMessageA(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// A completed click: the automatic kinds change state, then the parent hears.
void Click(HWND hwnd) {
  ButtonState* state = States().find(hwnd);
  if (!state) return;
  switch (ButtonType(StyleOf(hwnd))) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, *state, state->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED); break;
    // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, and 2 to (2 + 1) % 3 = 0.
    case BS_AUTO3STATE: SetCheck(hwnd, *state, (state->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, *state, BST_CHECKED);
      UncheckGroupSiblings(hwnd);
      break;
  }
  // Sent last: the parent can read the new check state while handling it, and may destroy the
  // button, so the state is not touched afterwards.
  NotifyParent(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, ButtonState& state, bool pushed) {
  // Repeated calls with the same value, as from key repeat or mouse moves, cost no repaint.
  if (state.pushed == pushed) return;
  state.pushed = pushed;
  RepaintNow(hwnd);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
}

// Takes the focus first, since its handlers may destroy the button, and starts tracking only if
// the state still exists.
void Press(HWND hwnd, ButtonState& state) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!States().find(hwnd)) return;
  SetCapture(hwnd);
  state.tracking = true;
  SetPushed(hwnd, state, true);
}

void EndTracking(HWND hwnd, ButtonState& state) {
  // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED arrives at once and would otherwise be
  // handled as a press cut short.
  state.tracking = false;
  if (GetCapture() == hwnd) ReleaseCapture();
}

// Kinds that report double clicks do so instead of starting a press. For the rest the second press
// counts as a normal one, so fast clicking loses no clicks.
bool NotifiesDoubleClick(DWORD style) {
  const UINT type = ButtonType(style);
  return (style & BS_NOTIFY) || IsRadio(type) || type == BS_OWNERDRAW || type == BS_USERBUTTON;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) States().create(hwnd);
  ButtonState* state = States().find(hwnd);
  if (!state) return DefWindowProcA(hwnd, message, wParam, lParam);
  const DWORD style = StyleOf(hwnd);
  const UINT type = ButtonType(style);
  switch (message) {
    case WM_NCDESTROY:
      States().erase(hwnd);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
      // Lets the mouse through to the windows that a group box surrounds.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DialogCode(type);
    // Reports the erase as done, so the background is not cleared before PaintButton draws over
    // it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, message == WM_PRINTCLIENT ? wParam : 0);
      if (IsWindowVisible(hwnd) || message == WM_PRINTCLIENT) PaintButton(hwnd, paint.get(), *state);
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      state->font = static_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return static_cast<LRESULT>(state->font);
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      if (style & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      // Forgetting the space bar here keeps its later release from clicking a button that has lost
      // the focus.
      state->space_down = false;
      if (state->tracking) EndTracking(hwnd, *state);
      SetPushed(hwnd, *state, false);
      InvalidateRect(hwnd, nullptr, FALSE);
      if (style & BS_NOTIFY) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (NotifiesDoubleClick(style)) {
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      Press(hwnd, *state);
      return 0;
    case WM_LBUTTONDOWN:
      Press(hwnd, *state);
      return 0;
    case WM_MOUSEMOVE:
      // While the button is held, it springs up when the pointer leaves and goes down again when
      // it returns.
      if (state->tracking) SetPushed(hwnd, *state, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (state->tracking) {
        // Decided before the capture goes. The button is then drawn released before Click, so a
        // slow handler in the parent does not leave it looking pressed.
        const bool clicked = Inside(hwnd, lParam);
        EndTracking(hwnd, *state);
        if (!(state = States().find(hwnd))) return 0;
        SetPushed(hwnd, *state, false);
        if (clicked) Click(hwnd);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (state->tracking) {
        state->tracking = false;
        SetPushed(hwnd, *state, false);
      }
      return 0;
    case WM_KEYDOWN:
      // The space bar is ignored during a mouse press, which keeps one action from giving two
      // clicks.
      if (wParam == VK_SPACE && !state->tracking) {
        state->space_down = true;
        SetPushed(hwnd, *state, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && state->space_down) {
        state->space_down = false;
        SetPushed(hwnd, *state, false);
        Click(hwnd);
      }
      return 0;
    case BM_GETCHECK: return IsCheckKind(type) ? state->check : 0;
    case BM_SETCHECK:
      SetCheck(hwnd, *state, static_cast<UINT>(wParam));
      return 0;
    case BM_GETSTATE:
      // The check value fills the low two bits and the flags lie above it: checked, pushed and
      // focused give 1 | 4 | 8 = 13.
      return static_cast<LRESULT>(state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
      SetPushed(hwnd, *state, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // Only the low 16 bits, the button styles, are replaced; WS_TABSTOP, WS_GROUP and the other
      // window styles above them stay.
      const DWORD changed = (style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
      SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(changed));
      if (LOWORD(lParam)) RepaintNow(hwnd);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd);
      return 0;
    case BM_GETIMAGE: return wParam == state->image_type ? static_cast<LRESULT>(state->image) : 0;
    case BM_SETIMAGE: {
      if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
      // The former image is returned only when it is of the same type as the new one. No image is
      // deleted here, so handles remain the caller's to free.
      const HANDLE previous = state->image_type == wParam ? state->image : 0;
      state->image = static_cast<HANDLE>(lParam);
      state->image_type = static_cast<UINT>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(previous);
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar registrar(ControlClass(WC_BUTTON, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ButtonProc));

}  // namespace

}  // namespace platform::user::controls
