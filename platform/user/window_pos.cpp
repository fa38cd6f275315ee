// SetWindowPos and what is built on it: moving, sizing, stacking, showing,
// maximising and minimising, enabling.
#include "user/nonclient.h"
#include "user/hook_chain.h"
#include "user/thread_queue.h"
#include "user/window.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/rect.h>
#include <platform/user/input.h>
#include <platform/user/metrics.h>
#include <platform/user/paint.h>
#include <platform/user/queue.h>
#include <platform/sync.h>
#include <platform/user/window_pos.h>

namespace platform::user {

namespace {

// A window of another thread is placed and shown by that thread, which owns
// its state, while the caller waits: true when it was handed over.
template <class Work>
bool OnOwnerThread(HWND hwnd, Work work) {
  // False on the owner's own thread, which is what stops the handed-over call from being handed
  // over again. It is also false for a window without a queue, and the caller then does the work
  // itself. The infinite wait keeps the caller's locals, which the work captures by reference,
  // alive until it is done.
  const Window* w = Windows().get(hwnd);
  if (!w || w->thread == GetCurrentThreadId() || !QueueOfWindow(hwnd)) return false;
  RunOnWindowThread(hwnd, work, INFINITE);
  return true;
}

}  // namespace

void RecalcClient(HWND hwnd);
}

using namespace platform::user;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Activate(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  // Children and WS_EX_NOACTIVATE windows are passed over, so callers need not check for them.
  if (w && IsTopLevel(*w) && !(w->ex_style & WS_EX_NOACTIVATE)) SetActiveWindow(hwnd);
}

// Where a maximised window goes: the frame just outside the screen (or the
// parent's client area for a child).
RECT MaximizedRect(const Window& w) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (Window* parent = Windows().get(w.parent); parent && !IsDesktop(w.parent))
    area = RECT{0, 0, Width(parent->client), Height(parent->client)};
  const Frame f = FrameFor(w.style, w.ex_style, false);
  // On a 1920x1080 screen with left, right and bottom borders of 4 this gives -4, -4, 1924, 1084.
  // The top moves up by the left border's width, not by the frame's full top.
  return RECT{area.left - f.left, area.top - f.left, area.right + f.right, area.bottom + f.bottom};
}

RECT MinimizedRect(const Window& w) {
  const int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  // The window sits in the lower left corner of the screen or of the parent's client area: with a
  // height of 1080 and a cy of 24 it spans 1056 to 1080.
  const int bottom = IsDesktop(w.parent) ? GetSystemMetrics(SM_CYSCREEN) : Height(Windows().get(w.parent)->client);
  return RECT{0, bottom - cy, cx, bottom};
}

}  // namespace

extern "C" {

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = WindowOf(hwnd);
  if (!w || IsDesktop(hwnd)) return FALSE;
  if (BOOL done = FALSE; OnOwnerThread(hwnd, [&] { done = SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags); }))
    return done;
  const bool visible_style = (w->style & WS_VISIBLE) != 0;
  // Showing what is already visible, or hiding what is hidden, counts as no change and so causes
  // no repaint or message on its own.
  if (visible_style) flags &= ~SWP_SHOWWINDOW;
  if (!visible_style) flags &= ~SWP_HIDEWINDOW;
  if (insertAfter == hwnd) flags |= SWP_NOZORDER;
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx < 0 ? 0 : cx, cy < 0 ? 0 : cy, flags};
  // The real position and size replace ignored arguments, so that WM_WINDOWPOSCHANGING handlers
  // see true numbers.
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = Width(w->rect);
    pos.cy = Height(w->rect);
  }
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = Windows().get(hwnd))) return FALSE;
  // A handler may have edited the structure, so position, size and flags are all taken from it
  // from here on.
  flags = pos.flags;

  const RECT old_rect = w->rect, old_client = w->client;
  // Taken before anything changes: it decides later whether the parent has uncovered pixels to
  // redraw.
  const bool was_shown = IsShown(hwnd);
  const RECT new_rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  // Compares real coordinates, so a call that repeats the current rectangle is neither a move nor
  // a resize.
  const bool moved = !(flags & SWP_NOMOVE) && (new_rect.left != old_rect.left || new_rect.top != old_rect.top);
  const bool sized = !(flags & SWP_NOSIZE) && (Width(new_rect) != Width(old_rect) || Height(new_rect) != Height(old_rect));
  // Position and size are settled apart. A window at 10,10,110,60 moved to 30,10 with SWP_NOSIZE
  // becomes 30,10,130,60, whatever size a handler wrote into the structure.
  w->rect = RECT{moved ? new_rect.left : old_rect.left, moved ? new_rect.top : old_rect.top, 0, 0};
  w->rect.right = w->rect.left + (sized ? Width(new_rect) : Width(old_rect));
  w->rect.bottom = w->rect.top + (sized ? Height(new_rect) : Height(old_rect));
  // A new size or frame needs the client area worked out again; a plain move just shifts it by the
  // same distance, 20 to the right in that example.
  if (sized || (flags & SWP_FRAMECHANGED)) {
    RecalcClient(hwnd);
  } else if (moved) {
    OffsetRect(&w->client, w->rect.left - old_rect.left, w->rect.top - old_rect.top);
  }
  if (!(w = Windows().get(hwnd))) return FALSE;
  const bool restacked = !(flags & SWP_NOZORDER);
  if (restacked) LinkWindow(hwnd, pos.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  const bool top_level = IsTopLevel(*w);
  const HWND parent = w->parent;
  const RECT new_client = w->client;
  SyncSurface(hwnd);
  // Comes after the rectangle, order and style are final and before any redraw, so that painting
  // uses the new visible areas.
  if (moved || sized || restacked || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)))
    NoteWindowLayoutChange();

  const bool shown = IsShown(hwnd);
  if (!(flags & SWP_NOREDRAW)) {
    // Children live in the parent's pixels: what they left shows the parent.
    if (!top_level && was_shown && (moved || sized || (flags & SWP_HIDEWINDOW)))
      RedrawWindow(parent, &old_rect, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // A top-level window that merely moves keeps its pixels, since it has a surface of its own. A
    // child draws into its parent's, so moving or restacking it means painting again.
    const bool repaint = (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || sized || (!top_level && (moved || restacked));
    if (shown && repaint) RedrawWindow(hwnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  if ((flags & SWP_HIDEWINDOW) && top_level && GetActiveWindow() == hwnd) ActivateOtherWindow(hwnd);
  // Activation is the default: without SWP_NOACTIVATE, even a call that changes nothing else
  // activates a shown top-level window.
  if (!(flags & SWP_NOACTIVATE) && shown && top_level) Activate(hwnd);

  if (!SameRect(new_client, old_client) || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) || restacked ||
      moved || sized) {
    // Tells the handler what stayed the same for the client area: after a plain move,
    // SWP_NOCLIENTSIZE is set and SWP_NOCLIENTMOVE is not.
    if (new_client.left == old_client.left && new_client.top == old_client.top) pos.flags |= SWP_NOCLIENTMOVE;
    if (Width(new_client) == Width(old_client) && Height(new_client) == Height(old_client))
      pos.flags |= SWP_NOCLIENTSIZE;
    // Redrawing and activation may have run handlers that moved the window again, so the current
    // rectangle is reported.
    if (Window* now = Windows().get(hwnd)) {
      pos.x = now->rect.left;
      pos.y = now->rect.top;
      pos.cx = Width(now->rect);
      pos.cy = Height(now->rect);
    }
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out, so a shown top-level window is activated as well as raised.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = WindowOf(hwnd);
  if (!w || IsDesktop(hwnd)) return FALSE;
  if (BOOL was = FALSE; OnOwnerThread(hwnd, [&] { was = ShowWindow(hwnd, command); })) return was;
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  const bool child = (w->style & WS_CHILD) != 0;
  UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
  RECT place = w->rect;
  bool show = true;
  // A restoring command counts only when the window is minimised or maximised; on a normal window
  // it does not ask the hook.
  const bool min_max_change =
      command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE ||
      command == SW_FORCEMINIMIZE || command == SW_SHOWMAXIMIZED ||
      ((command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT) &&
       (w->style & (WS_MINIMIZE | WS_MAXIMIZE)));
  // Asked before any style bit changes, so a refusal leaves the window as it was.
  if (min_max_change && CallHooks(WH_CBT, HCBT_MINMAX, hwnd, command)) return was_visible;
  if (!(w = Windows().get(hwnd))) return FALSE;
  switch (command) {
    case SW_HIDE:
      if (!was_visible) return FALSE;
      show = false;
      flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      // The normal rectangle is saved only when leaving the normal state. Going from normal to
      // maximised to minimised keeps the first one, and `restore_maximized` remembers the step
      // between.
      if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal_rect = w->rect;
      if (w->style & WS_MAXIMIZE) w->restore_maximized = true;
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      place = MinimizedRect(*w);
      // Replaces the starting flags, dropping SWP_NOMOVE and SWP_NOSIZE, or `place` would be
      // ignored.
      flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER;
      if (command != SW_SHOWMINIMIZED) flags |= SWP_NOACTIVATE;
      break;
    case SW_SHOWMAXIMIZED:
      if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal_rect = w->rect;
      w->restore_maximized = false;
      w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      place = MaximizedRect(*w);
      flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      flags |= SWP_SHOWWINDOW;
      // A window minimised from the maximised state returns there first; a second restore then
      // takes it to its normal rectangle.
      if ((w->style & WS_MINIMIZE) && w->restore_maximized) {
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        place = MaximizedRect(*w);
        flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      } else if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        place = w->normal_rect;
        flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      }
      w->restore_maximized = false;
      break;
    case SW_SHOWNOACTIVATE:
      flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
      break;
    case SW_SHOWNA:
      flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
      break;
    case SW_SHOW:
      flags |= SWP_SHOWWINDOW;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  // Children are neither activated nor raised by showing them, whatever the command chose above.
  if (child) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  // Sent only when visibility is about to change, and before the style bit does, so the handler
  // still sees the old state.
  if (show != was_visible) {
    SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
    if (!IsWindow(hwnd)) return was_visible;
  }
  // Focus leaves before the window is hidden, so that keys do not go on to a window that no longer
  // shows.
  if (!show) {
    const HWND focus = GetFocus();
    if (focus == hwnd || IsChild(hwnd, focus)) {
      Window* self = Windows().get(hwnd);
      SetFocus(child && self ? self->parent : 0);
    }
  }
  // HWND_TOP counts only where SWP_NOZORDER is absent, as when a top-level window is maximised or
  // restored from either state.
  SetWindowPos(hwnd, HWND_TOP, place.left, place.top, Width(place), Height(place), flags);
  return was_visible;
}

BOOL IsWindowVisible(HWND hwnd) { return IsShown(hwnd) ? TRUE : FALSE; }

BOOL IsIconic(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Window* w = WindowOf(hwnd);
  if (!w || !placement) return FALSE;
  // The state, shown or not: a window being destroyed is already hidden.
  placement->flags = (w->style & WS_MINIMIZE) && w->restore_maximized ? WPF_RESTORETOMAXIMIZED : 0;
  placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // For a minimised or maximised window this is the saved rectangle that a restore goes back to,
  // not the one it occupies now.
  placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal_rect : w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  Window* w = WindowOf(hwnd);
  if (!w || !placement) return FALSE;
  const RECT r = placement->rcNormalPosition;
  // Set before ShowWindow, which reads it: a minimised window with this flag that is shown with
  // SW_SHOWNORMAL becomes maximised.
  w->restore_maximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
  // A minimised or maximised window stays where it is and just gets a new rectangle to restore to.
  if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
    w->normal_rect = r;
  else
    SetWindowPos(hwnd, 0, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
  // The command is passed on as it is, so a showCmd of 0, which is SW_HIDE, hides the window.
  if (IsWindow(hwnd)) ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = WindowOf(hwnd);
  if (!w) return FALSE;
  const bool was_disabled = (w->style & WS_DISABLED) != 0;
  // Messages go out only on a real change; enabling an enabled window just returns FALSE.
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    SendMessageA(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    // Sent while the window is still enabled, so it can end a drag or menu first. The handler may
    // destroy it, hence the new lookup.
    SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = Windows().get(hwnd))) return FALSE;
    w->style |= WS_DISABLED;
    // A disabled window holds neither the mouse nor the keyboard: a control
    // inside it that took the capture (a pressed toolbar button) lets go.
    const HWND capture = GetCapture();
    if (capture && (capture == hwnd || IsChild(hwnd, capture))) {
      SendMessageA(capture, WM_CANCELMODE, 0, 0);
      // The handler may already have let go or passed the capture on, so it is released only if
      // the same window still holds it.
      if (GetCapture() == capture) ReleaseCapture();
    }
    const HWND focus = GetFocus();
    if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(0);
    SendMessageA(hwnd, WM_ENABLE, FALSE, 0);
  }
  // The result is the earlier state, not success: TRUE means the window was disabled before the
  // call.
  return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  return w && !(w->style & WS_DISABLED);
}

}  // extern "C"
