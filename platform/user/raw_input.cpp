// Outside input becomes queued messages: mouse messages go to the capture
// window or the window under the cursor (with double clicks where the class
// asks for them), keys to the focus window.
#include "user/raw_input.h"

#include "user/geometry.h"
#include "user/input_state.h"
#include "user/queue_sources.h"
#include "user/thread_queue.h"
#include "user/window.h"
#include "user/window_class.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/user.h>
#include <platform/user/display_backend.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform::user {

namespace {

bool IsDown(const BYTE* keys, int vk) { return (keys[vk & 0xFF] & 0x80) != 0; }

void SetKey(BYTE* keys, int vk, bool down) {
  BYTE& k = keys[vk & 0xFF];
  if (down && !(k & 0x80)) k ^= 0x01;  // toggles on each press
  k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

// The generic modifier follows its left and right keys.
void SetKeyWithGeneric(BYTE* keys, int vk, bool down) {
  SetKey(keys, vk, down);
  auto generic = [&](int g, int l, int r) {
    if (vk == l || vk == r) SetKey(keys, g, IsDown(keys, l) || IsDown(keys, r));
    if (vk == g) SetKey(keys, l, down);
  };
  generic(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
  generic(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
  generic(VK_MENU, VK_LMENU, VK_RMENU);
}

WPARAM MouseKeys(const BYTE* keys) {
  WPARAM flags = 0;
  if (IsDown(keys, VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsDown(keys, VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsDown(keys, VK_MBUTTON)) flags |= MK_MBUTTON;
  if (IsDown(keys, VK_SHIFT)) flags |= MK_SHIFT;
  if (IsDown(keys, VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

int ButtonKey(UINT event) {
  switch (event) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return VK_MBUTTON;
  }
  return 0;
}

bool IsPress(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }

bool IsMouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// Turns a second press into a double click when the class wants them.
UINT DoubleClick(HWND hwnd, UINT event, POINT pt, DWORD time) {
  InputState& in = Input();
  Window* w = Windows().get(hwnd);
  const bool wanted = w && (w->window_class->style & CS_DBLCLKS);
  const bool near = std::abs(pt.x - in.last_press_pos.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(pt.y - in.last_press_pos.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (wanted && in.last_press == event && in.last_press_window == hwnd && time - in.last_press_time <= in.double_click_time &&
      near) {
    in.last_press = 0;
    return event + 2;  // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
  }
  in.last_press = event;
  in.last_press_window = hwnd;
  in.last_press_time = time;
  in.last_press_pos = pt;
  return event;
}

}  // namespace

void MouseInput(POINT screen, UINT event, int wheel_delta, DWORD stamped) {
  InputState& in = Input();
  if (in.clipped) {
    screen.x = std::clamp(screen.x, in.clip.left, in.clip.right - 1);
    screen.y = std::clamp(screen.y, in.clip.top, in.clip.bottom - 1);
  }
  in.cursor = screen;
  if (int key = ButtonKey(event)) {
    if (IsPress(event)) in.pressed[key] = 1;
    SetKey(in.async_keys, key, IsPress(event));
  }
  const DWORD time = GetTickCount();

  if (event == WM_MOUSEWHEEL) {
    const HWND target = in.focus ? in.focus : in.active;
    if (!target) return;
    const WPARAM wParam = MAKELONG(MouseKeys(in.async_keys), wheel_delta);
    QueueInput(MSG{target, WM_MOUSEWHEEL, wParam, MAKELONG(screen.x, screen.y), time, screen});
    return;
  }
  LRESULT hit = HTCLIENT;
  HWND target = in.capture;
  if (!target) target = WindowAt(screen, &hit);
  if (!target) return;
  MSG msg{target, event, MouseKeys(in.async_keys), 0, time, screen};
  if (hit == HTCLIENT) {
    POINT client = screen;
    ScreenToClient(target, &client);
    msg.lParam = MAKELONG(client.x, client.y);
    if (IsPress(event)) msg.message = DoubleClick(target, event, screen, stamped != 0 ? stamped : time);
  } else {
    msg.message = event - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    msg.wParam = static_cast<WPARAM>(hit);
    msg.lParam = MAKELONG(screen.x, screen.y);
  }
  QueueInput(msg);
}

void KeyInput(UINT vk, bool down) {
  InputState& in = Input();
  const bool was_down = IsDown(in.async_keys, static_cast<int>(vk));
  if (down) in.pressed[vk & 0xFF] = 1;
  SetKeyWithGeneric(in.async_keys, static_cast<int>(vk), down);
  const bool alt = IsDown(in.async_keys, VK_MENU);
  const bool ctrl = IsDown(in.async_keys, VK_CONTROL);
  HWND target = in.focus ? in.focus : in.active;
  if (!target) return;
  const bool system = !in.focus || vk == VK_F10 || vk == VK_MENU || (alt && !ctrl);
  UINT message = down ? WM_KEYDOWN : WM_KEYUP;
  if (system) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  const UINT scan = MapVirtualKeyA(vk, 0);
  LPARAM lParam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (alt) lParam |= 1L << 29;
  if (was_down) lParam |= 1L << 30;
  if (!down) lParam |= 1L << 31;
  QueueInput(MSG{target, message, vk, lParam, GetTickCount(), in.cursor});
}

bool KeyHeld(UINT vk) { return IsDown(Input().async_keys, static_cast<int>(vk)); }

void CharInput(BYTE character) {
  InputState& in = Input();
  const HWND target = in.focus ? in.focus : in.active;
  if (target) QueueInput(MSG{target, WM_CHAR, character, 1, GetTickCount(), in.cursor});
}

// The MK_ flag of a mouse message's button, 0 for a move.
WPARAM ButtonFlag(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return MK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return MK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return MK_MBUTTON;
    default: return 0;
  }
}

// A window that took the capture while its own non-client input waited in
// the queue hears the rest of it in client form, as it hears everything
// while it holds the capture: a quick click whose press on a caption button
// took the capture still ends in the release the window waits for. Input
// queued for other windows keeps its target.
void ToCapture(MSG& msg, const InputState& in) {
  const UINT m = msg.message;
  if (m < WM_NCMOUSEMOVE || m > WM_NCMBUTTONDBLCLK || !in.capture || msg.hwnd != in.capture) return;
  const UINT plain = m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
  // The buttons and keys as the queue has them, with this event's button.
  const WPARAM button = ButtonFlag(plain);
  const bool released = plain == WM_LBUTTONUP || plain == WM_RBUTTONUP || plain == WM_MBUTTONUP;
  POINT p = msg.pt;
  ScreenToClient(in.capture, &p);
  msg.message = plain;
  msg.wParam = released ? (MouseKeys(in.keys) & ~button) : (MouseKeys(in.keys) | button);
  msg.lParam = MAKELONG(p.x, p.y);
}

bool AcceptInput(MSG& msg) {
  InputState& in = Input();
  ToCapture(msg, in);
  const UINT m = msg.message;
  if (m >= WM_KEYFIRST && m <= WM_KEYLAST && m != WM_CHAR && m != WM_SYSCHAR) {
    const bool down = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    SetKeyWithGeneric(in.keys, static_cast<int>(msg.wParam), down);
    return true;
  }
  if (!IsMouse(m)) return true;
  const bool client = m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
  if (client && m != WM_MOUSEWHEEL) {
    SetKey(in.keys, VK_LBUTTON, (msg.wParam & MK_LBUTTON) != 0);
    SetKey(in.keys, VK_RBUTTON, (msg.wParam & MK_RBUTTON) != 0);
    SetKey(in.keys, VK_MBUTTON, (msg.wParam & MK_MBUTTON) != 0);
  }
  if (m == WM_MOUSEWHEEL || !IsWindow(msg.hwnd)) return IsWindow(msg.hwnd);
  const LRESULT hit = client ? HTCLIENT : static_cast<LRESULT>(msg.wParam);
  const UINT plain = client ? m : m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
  const bool press = IsPress(plain) || plain == WM_LBUTTONDBLCLK || plain == WM_RBUTTONDBLCLK || plain == WM_MBUTTONDBLCLK;
  const HWND top = TopLevelOf(msg.hwnd);
  if (hit == HTERROR) {
    // Over a disabled window: the cursor says so (a press beeps), a press
    // brings forward the window that keeps it disabled, and nothing more.
    SendMessageA(msg.hwnd, WM_SETCURSOR, static_cast<WPARAM>(msg.hwnd), MAKELONG(hit, plain));
    const HWND popup = press && top ? GetLastActivePopup(top) : 0;
    if (popup && popup != top && IsWindowEnabled(popup)) SetActiveWindow(popup);
    return false;
  }
  if (press && top && top != in.active && !in.capture) {
    const LRESULT answer = SendMessageA(msg.hwnd, WM_MOUSEACTIVATE, static_cast<WPARAM>(top), MAKELONG(hit, plain));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) Activate(top, true);
    if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return false;
  }
  if (!in.capture && IsWindow(msg.hwnd))
    SendMessageA(msg.hwnd, WM_SETCURSOR, static_cast<WPARAM>(msg.hwnd), MAKELONG(hit, plain));
  return IsWindow(msg.hwnd);
}

DWORD CursorPosition() { return MAKELONG(Input().cursor.x, Input().cursor.y); }

}  // namespace platform::user

using namespace platform::user;

extern "C" {

SHORT GetKeyState(int vk) {
  const BYTE k = Input().keys[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// The high bit while the key is down, the low bit when it was pressed since the last call.
SHORT GetAsyncKeyState(int vk) {
  // Long loops poll a key without pumping messages: the keyboard is read now.
  platform::display::Current().pump_keys();
  InputState& in = Input();
  const bool since = std::exchange(in.pressed[vk & 0xFF], BYTE{0}) != 0;
  return static_cast<SHORT>(((in.async_keys[vk & 0xFF] & 0x80) != 0 ? 0x8000 : 0) | (since ? 1 : 0));
}

BOOL GetKeyboardState(LPBYTE keyState) {
  if (!keyState) return FALSE;
  std::memcpy(keyState, Input().keys, 256);
  return TRUE;
}

BOOL SetKeyboardState(LPBYTE keyState) {
  if (!keyState) return FALSE;
  std::memcpy(Input().keys, keyState, 256);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = Input().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  MouseInput(POINT{x, y}, WM_MOUSEMOVE);
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  InputState& in = Input();
  in.clipped = rect != nullptr;
  if (rect) {
    in.clip = *rect;
    in.cursor.x = std::clamp(in.cursor.x, rect->left, rect->right - 1);
    in.cursor.y = std::clamp(in.cursor.y, rect->top, rect->bottom - 1);
  }
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  InputState& in = Input();
  *rect = in.clipped ? in.clip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return TRUE;
}

UINT GetDoubleClickTime() { return Input().double_click_time; }

BOOL SetDoubleClickTime(UINT milliseconds) {
  Input().double_click_time = milliseconds ? milliseconds : 500;
  return TRUE;
}

BOOL SwapMouseButton(BOOL swap) {
  const bool previous = Input().swap_buttons;
  Input().swap_buttons = swap != 0;
  return previous;
}

}  // extern "C"
