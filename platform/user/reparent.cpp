// SetParent: a window moves to another parent (or to the desktop) keeping
// its coordinates, hidden while it moves and shown again after.
#include "user/window.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/user/paint.h>
#include <platform/user/window_pos.h>

using namespace platform::user;

extern "C" HWND SetParent(HWND child, HWND newParent) {
  Window* w = WindowOf(child);
  if (!w || IsDesktop(child)) return 0;
  const HWND target = newParent ? newParent : DesktopWindow();
  if (!WindowOf(target)) return 0;
  if (target == child || IsChild(child, target)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const HWND old = w->parent;
  if (old == target) return old;
  const bool visible = (w->style & WS_VISIBLE) != 0;
  if (visible)
    SetWindowPos(child, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(w = Windows().get(child))) return 0;
  DetachSurface(child);
  UnlinkWindow(child);
  const RECT client_offset{w->client.left - w->rect.left, w->client.top - w->rect.top, 0, 0};
  w->parent = target;
  w->client = RECT{w->rect.left + client_offset.left, w->rect.top + client_offset.top,
                   w->rect.left + client_offset.left + Width(w->client), w->rect.top + client_offset.top + Height(w->client)};
  LinkWindow(child, HWND_TOP);
  AttachSurface(child);
  SyncSurface(child);
  NoteWindowLayoutChange();
  if (visible)
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return old;
}
