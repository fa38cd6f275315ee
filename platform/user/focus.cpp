// Focus, activation and capture.
#include "user/hook_chain.h"
#include "user/input_state.h"
#include "user/window.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/user.h>

namespace platform::user {

InputState& Input() {
  static InputState state;
  return state;
}

HWND Activate(HWND hwnd, bool by_click) {
  InputState& in = Input();
  if (hwnd) {
    if (!WindowOf(hwnd)) return 0;
    hwnd = TopLevelOf(hwnd);
  }
  const HWND previous = in.active;
  if (hwnd == previous) return previous;
  if (hwnd) {
    CBTACTIVATESTRUCT cbt{by_click, previous};
    if (CallHooks(WH_CBT, HCBT_ACTIVATE, hwnd, reinterpret_cast<LPARAM>(&cbt))) return 0;
    if (in.active != previous || !IsWindow(hwnd)) return previous;
  }
  in.active = hwnd;
  if (previous && IsWindow(previous)) {
    SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(previous, WM_ACTIVATE, MAKELONG(WA_INACTIVE, IsIconic(previous)), static_cast<LPARAM>(hwnd));
  }
  if (in.active != hwnd) return previous;
  if (!hwnd) {
    if (in.focus) SetFocus(0);
    return previous;
  }
  if (GetTopWindow(0) != hwnd) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ActivateSurface(hwnd);
  SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(hwnd, WM_ACTIVATE, MAKELONG(by_click ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hwnd)),
               static_cast<LPARAM>(previous));
  if (in.focus && in.focus != hwnd && !IsChild(hwnd, in.focus) && in.active == hwnd) SetFocus(0);
  return previous;
}

void ActivateOtherWindow(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  HWND next = 0;
  auto usable = [hwnd](HWND h) {
    Window* c = Windows().get(h);
    return c && h != hwnd && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && !c->destroying;
  };
  if (w && w->owner && usable(w->owner)) next = w->owner;
  if (!next)
    for (HWND top : TopLevelWindows())
      if (usable(top)) {
        next = top;
        break;
      }
  Activate(next, false);
}

void ForgetInputOf(HWND hwnd) {
  InputState& in = Input();
  if (in.focus == hwnd) in.focus = 0;
  if (in.capture == hwnd) in.capture = 0;
  if (in.active == hwnd) in.active = 0;
  if (in.last_press_window == hwnd) in.last_press_window = 0;
  DestroyCaretOf(hwnd);
}

}  // namespace platform::user

using namespace platform::user;

extern "C" {

HWND SetFocus(HWND hwnd) {
  InputState& in = Input();
  const HWND previous = in.focus;
  if (hwnd) {
    for (Window* w = WindowOf(hwnd); w && !IsDesktop(w->handle); w = Windows().get(w->parent)) {
      if (w->style & (WS_DISABLED | WS_MINIMIZE)) return 0;
      if (IsTopLevel(*w)) break;
    }
    if (!IsWindow(hwnd)) return 0;
    const HWND top = TopLevelOf(hwnd);
    if (in.active != top) {
      Activate(top, false);
      if (in.active != top) return 0;
      if (in.focus == hwnd) return previous;
    }
  }
  if (in.focus == hwnd) return previous;
  if (CallHooks(WH_CBT, HCBT_SETFOCUS, hwnd, static_cast<LPARAM>(in.focus))) return 0;
  if (hwnd && !IsWindow(hwnd)) return 0;
  const HWND old = in.focus;
  in.focus = hwnd;
  if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
  if (hwnd && in.focus == hwnd && IsWindow(hwnd)) SendMessageA(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
  return previous;
}

HWND GetFocus() { return Input().focus; }

HWND SetActiveWindow(HWND hwnd) { return Activate(hwnd, false); }

HWND GetActiveWindow() { return Input().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!WindowOf(hwnd)) return FALSE;
  Activate(hwnd, false);
  return TRUE;
}

HWND GetForegroundWindow() { return Input().active; }

HWND SetCapture(HWND hwnd) {
  InputState& in = Input();
  const HWND previous = in.capture;
  if (hwnd && !WindowOf(hwnd)) return 0;
  in.capture = hwnd;
  if (previous && previous != hwnd && IsWindow(previous))
    SendMessageA(previous, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
  return previous;
}

BOOL ReleaseCapture() {
  InputState& in = Input();
  const HWND previous = in.capture;
  in.capture = 0;
  if (previous && IsWindow(previous)) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Input().capture; }

}  // extern "C"
