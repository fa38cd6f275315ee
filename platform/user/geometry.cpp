// Window and client rectangles, coordinate mapping and finding the window
// at a point.
#include "user/geometry.h"

#include "user/nonclient.h"
#include "user/window.h"

#include <platform/core.h>
#include <platform/rect.h>
#include <platform/user/queue.h>
#include <platform/user/window_pos.h>

namespace platform::user {

namespace {

HWND Search(HWND parent, POINT screen, LRESULT* hit) {
  Window* p = Windows().get(parent);
  if (!p) return 0;
  const std::vector<HWND> children = p->children;
  for (HWND child : children) {
    Window* c = Windows().get(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    const RECT r = ScreenRect(child);
    if (!PtInRect(&r, screen)) continue;
    if (c->style & WS_DISABLED) {
      if (c->style & WS_CHILD) continue;
      // A disabled top-level window (the owner of a modal box) takes no
      // mouse input, nor does any window inside it.
      *hit = HTERROR;
      return child;
    }
    const LRESULT code = SendMessageA(child, WM_NCHITTEST, 0, MAKELONG(screen.x, screen.y));
    if (code == HTTRANSPARENT) continue;
    if (code == HTCLIENT)
      if (HWND deeper = Search(child, screen, hit)) return deeper;
    *hit = code;
    return child;
  }
  return 0;
}

}  // namespace

HWND WindowAt(POINT screen, LRESULT* hit) {
  LRESULT code = HTNOWHERE;
  const HWND found = Search(DesktopWindow(), screen, &code);
  if (hit) *hit = code;
  return found;
}

}  // namespace platform::user

using namespace platform::user;

extern "C" {

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!WindowOf(hwnd) || !rect) return FALSE;
  *rect = ScreenRect(hwnd);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = WindowOf(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, Width(w->client), Height(w->client)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!WindowOf(hwnd) || !point) return FALSE;
  const POINT o = ClientScreenOrigin(hwnd);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!WindowOf(hwnd) || !point) return FALSE;
  const POINT o = ClientScreenOrigin(hwnd);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  if ((from && !WindowOf(from)) || (to && !WindowOf(to))) return 0;
  const POINT a = from ? ClientScreenOrigin(from) : POINT{0, 0};
  const POINT b = to ? ClientScreenOrigin(to) : POINT{0, 0};
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  SetLastError(0);
  return MAKELONG(dx, dy);
}

HWND WindowFromPoint(POINT point) { return WindowAt(point, nullptr); }

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  Window* p = WindowOf(parent);
  if (!p) return 0;
  const RECT client{0, 0, Width(p->client), Height(p->client)};
  if (!IsDesktop(parent) && !PtInRect(&client, point)) return 0;
  const std::vector<HWND> children = p->children;
  for (HWND child : children) {
    Window* c = Windows().get(child);
    if (!c) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->ex_style & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&c->rect, point)) return child;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

HWND RealChildWindowFromPoint(HWND parent, POINT point) {
  return ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE);
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  const Frame f = FrameFor(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, menu != 0);
  rect->left -= f.left;
  rect->top -= f.top;
  rect->right += f.right;
  rect->bottom += f.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

}  // extern "C"
