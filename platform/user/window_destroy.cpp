// DestroyWindow: owned windows first, WM_DESTROY parent first, WM_NCDESTROY
// children first, then the record goes.
#include "user/hook_chain.h"
#include "user/menus/menu_bar.h"
#include "user/thread_queue.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/sync.h>
#include <platform/user/input.h>
#include <platform/user/queue.h>
#include <platform/user/window_pos.h>

using namespace platform::user;

namespace {

// Walks the tree from the top: each window gets WM_DESTROY before its children do. `destroying` is
// set ahead of the message, so a DestroyWindow on the same window from inside a handler returns
// TRUE at once instead of starting over.
void SendDestroy(HWND hwnd) {
  if (Window* w = Windows().get(hwnd)) w->destroying = true;
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  Window* w = Windows().get(hwnd);
  if (!w) return;
  // Walks a copy, because handlers may create or destroy children and so change the list under the
  // loop.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) SendDestroy(child);
}

void Free(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND child : children) Free(child);
  // Looked up again, since freeing the children ran their window procedures. A vetoed window goes
  // without WM_NCDESTROY.
  if (Window* self = Windows().get(hwnd); self && !self->vetoed) SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  if (!Windows().get(hwnd)) return;
  if (!(w->style & WS_CHILD)) DestroyWindowMenus(hwnd);
  if (!Windows().get(hwnd)) return;
  ForgetInputOf(hwnd);
  KillWindowTimers(hwnd);
  ReleaseWindowDCs(hwnd);
  DetachSurface(hwnd);
  UnlinkWindow(hwnd);
  PurgeWindowMessages(hwnd);
  ForgetWindowThread(hwnd);
  // Under the tree's lock: another thread walking the tree never meets a
  // record half gone.
  std::lock_guard lock(TreeLock());
  // `record` takes ownership and is declared after the lock, so the window is deleted before the
  // lock is let go.
  std::unique_ptr<Window> record = Windows().remove(hwnd);
  if (record && record->window_class) --record->window_class->windows;
}

}  // namespace

namespace platform::user {

void DiscardWindow(HWND hwnd) {
  // Set before Free, which reads the flag to decide on the message.
  if (Window* w = Windows().get(hwnd)) w->vetoed = true;
  Free(hwnd);
}

}  // namespace platform::user

extern "C" BOOL DestroyWindow(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  if (!w || IsDesktop(hwnd)) return FALSE;
  if (w->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  if (CallHooks(WH_CBT, HCBT_DESTROYWND, hwnd, 0)) return FALSE;
  // The hook may itself have destroyed the window; the caller's wish is then met, hence TRUE.
  if (!(w = Windows().get(hwnd))) return TRUE;
  w->destroying = true;
  const bool top_level = IsTopLevel(*w);

  for (HWND top : TopLevelWindows()) {
    Window* t = Windows().get(top);
    if (t && t->owner == hwnd) DestroyWindow(top);
  }
  // Hidden while the record still exists, so that SetWindowPos can repaint the parent where a
  // child stood.
  if (IsWindowVisible(hwnd))
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  if (!IsWindow(hwnd)) return TRUE;
  if (top_level && GetActiveWindow() == hwnd) ActivateOtherWindow(hwnd);

  if ((w = Windows().get(hwnd)) && (w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY)) {
    for (HWND child = hwnd;;) {
      Window* c = Windows().get(child);
      if (!c || !(c->style & WS_CHILD) || (c->ex_style & WS_EX_NOPARENTNOTIFY)) break;
      SendMessageA(c->parent, WM_PARENTNOTIFY, MAKELONG(WM_DESTROY, c->id), static_cast<LPARAM>(child));
      child = c->parent;
    }
  }
  const HWND focus = GetFocus();
  // Focus on the window or inside it goes to the parent of a child; a top-level window leaves it
  // with nobody.
  if (focus == hwnd || IsChild(hwnd, focus)) {
    Window* self = Windows().get(hwnd);
    SetFocus(self && !top_level ? self->parent : 0);
  }
  const HWND capture = GetCapture();
  if (capture && (capture == hwnd || IsChild(hwnd, capture))) ReleaseCapture();

  // A window whose creation did not finish gets no WM_DESTROY, but is still freed.
  if ((w = Windows().get(hwnd)) && w->created) SendDestroy(hwnd);
  Free(hwnd);
  return TRUE;
}
