// Moving and sizing a window with the mouse: WM_ENTERSIZEMOVE, WM_MOVING or
// WM_SIZING before each step (the window may change the rectangle), the
// limits of WM_GETMINMAXINFO, WM_EXITSIZEMOVE at the end. The window
// follows the mouse at once. Esc puts it back; without any input coming
// (the headless display) the loop ends where it is.
#include "user/move_size.h"

#include "user/hook_chain.h"
#include "user/window.h"

#include <platform/user/display_backend.h>
#include <platform/rect.h>
#include <platform/sync.h>
#include <platform/user.h>

#include <algorithm>

namespace platform::user {

namespace {

// Runs a message loop of its own that keeps mouse and keyboard input for the drag and dispatches
// the other messages. Each step is worked out from the original rectangle and the total offset,
// not from the step before, so neither clamping nor a window's changes to the proposal add up over
// the drag. Limits is asked once before the loop, Stepped proposes a rectangle, the window may
// edit it, and Place applies it. Messages sent on the way can destroy the window, so it is tested
// again before further use.
constexpr int kKeyStep = 8;

// The system's defaults go in first, so a window that ignores the message keeps them. The call is
// synchronous, which lets the window edit this local structure in place.
MINMAXINFO Limits(HWND hwnd) {
  MINMAXINFO info{};
  info.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// Tells whether dragging edge shifts one given side: a side moves under its own code and under
// those of the two corners it touches. The callers pass the side's own code twice.
bool Moves(int edge, int side_a, int side_b, int corner_a, int corner_b) {
  return edge == side_a || edge == side_b || edge == corner_a || edge == corner_b;
}

// The rectangle after the mouse moved by (dx, dy), inside the size limits.
RECT Stepped(const RECT& start, bool move, int edge, int dx, int dy, const MINMAXINFO& limits) {
  RECT r = start;
  // A move keeps the size, so the limits play no part.
  if (move) {
    OffsetRect(&r, dx, dy);
    return r;
  }
  // std::clamp needs low <= high. If the window answers a maximum of 100 with a minimum of 112,
  // the maximum is raised and the minimum wins.
  auto clamp = [](LONG size, LONG low, LONG high) { return std::clamp(size, low, std::max(low, high)); };
  // The opposite side stays put and the size is clamped, not the position. With left 100, right
  // 300, dx 150 and a minimum of 112, the width of 50 becomes 112 and left stops at 188.
  if (Moves(edge, WMSZ_LEFT, WMSZ_LEFT, WMSZ_TOPLEFT, WMSZ_BOTTOMLEFT))
    r.left = r.right - clamp(r.right - (r.left + dx), limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
  if (Moves(edge, WMSZ_RIGHT, WMSZ_RIGHT, WMSZ_TOPRIGHT, WMSZ_BOTTOMRIGHT))
    r.right = r.left + clamp(r.right + dx - r.left, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
  if (Moves(edge, WMSZ_TOP, WMSZ_TOP, WMSZ_TOPLEFT, WMSZ_TOPRIGHT))
    r.top = r.bottom - clamp(r.bottom - (r.top + dy), limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
  if (Moves(edge, WMSZ_BOTTOM, WMSZ_BOTTOM, WMSZ_BOTTOMLEFT, WMSZ_BOTTOMRIGHT))
    r.bottom = r.top + clamp(r.bottom + dy - r.top, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
  return r;
}

// Places the window at a screen rectangle.
void Place(HWND hwnd, RECT screen) {
  const HWND parent = GetAncestor(hwnd, GA_PARENT);
  // SetWindowPos takes a child's position relative to its parent, so the rectangle is converted as
  // two points.
  if (parent && parent != GetDesktopWindow()) MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&screen), 2);
  SetWindowPos(hwnd, 0, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Both forms count, so the drag ends whether the release is reported for the client area or the
// frame.
bool IsButtonUp(UINT m) { return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP; }

bool IsMouseMove(UINT m) { return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE; }

}  // namespace

void MoveSizeLoop(HWND hwnd, UINT command, int edge, bool by_mouse, POINT start) {
  if (!IsWindow(hwnd) || IsZoomed(hwnd)) return;
  const bool move = command == SC_MOVE;
  if (!move && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME)) return;
  const bool by_keys = !by_mouse;
  // Without a given edge the bottom-right corner moves, so the right arrow widens the window and
  // the down arrow makes it taller.
  if (!move && (by_keys || edge == 0)) edge = WMSZ_BOTTOMRIGHT;
  RECT original;
  GetWindowRect(hwnd, &original);
  const MINMAXINFO limits = Limits(hwnd);
  // Capture keeps the mouse messages coming when the pointer leaves the window.
  SetCapture(hwnd);
  SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RECT now = original;
  POINT offset{0, 0};
  bool cancelled = false;
  const bool input_can_come = platform::display::Current().outside_input();
  for (bool done = false; !done && IsWindow(hwnd);) {
    MSG msg;
    if (!PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      // With no input to come, WaitMessage could block for good.
      if (!input_can_come) break;
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // PeekMessageA has taken the quit message off the queue. It is posted again with its exit
      // code so that the caller's loop ends too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    bool step = false;
    if (IsMouseMove(msg.message) && !by_keys) {
      // The total distance from the press, both points in screen coordinates. It replaces whatever
      // the arrow keys had added to the offset.
      offset = POINT{msg.pt.x - start.x, msg.pt.y - start.y};
      step = true;
    } else if (IsButtonUp(msg.message)) {
      // No step is made for the release itself: the last rectangle placed stands.
      done = true;
    } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      switch (msg.wParam) {
        case VK_ESCAPE: cancelled = done = true; break;
        case VK_RETURN: done = true; break;
        case VK_LEFT: offset.x -= kKeyStep, step = true; break;
        case VK_RIGHT: offset.x += kKeyStep, step = true; break;
        case VK_UP: offset.y -= kKeyStep, step = true; break;
        case VK_DOWN: offset.y += kKeyStep, step = true; break;
      }
    } else if (!(msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) &&
               !(msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) &&
               !(msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)) {
      // Painting and timers go on during the drag, while mouse and keyboard messages that the loop
      // does not use are dropped.
      DispatchMessageA(&msg);
    }
    if (!step) continue;
    // Three presses of the right arrow give an offset of 24, applied to the original rectangle.
    RECT next = Stepped(original, move, edge, offset.x, offset.y, limits);
    SendMessageA(hwnd, move ? WM_MOVING : WM_SIZING, move ? 0 : static_cast<WPARAM>(edge),
                 reinterpret_cast<LPARAM>(&next));
    if (!IsWindow(hwnd)) return;
    // This compares the rectangle as the window left it, so a step that the window undid causes no
    // placement.
    if (!EqualRect(&next, &now)) {
      now = next;
      Place(hwnd, now);
    }
  }
  if (!IsWindow(hwnd)) return;
  // A nonzero answer from the hook undoes the drag just as Esc does.
  if (!cancelled && CallHooks(WH_CBT, HCBT_MOVESIZE, hwnd, reinterpret_cast<LPARAM>(&now))) cancelled = true;
  // The window is put back before WM_EXITSIZEMOVE, whose handler thus finds the final position.
  if (cancelled && !EqualRect(&now, &original)) Place(hwnd, original);
  // Another window may have taken the capture meanwhile, and it must keep it.
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform::user
