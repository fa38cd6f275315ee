// CreateWindowExA: the record, its place in the tree and the creation
// messages.
#include "user/hook_chain.h"
#include "user/nonclient.h"
#include "user/thread_queue.h"
#include "user/window.h"
#include "user/window_class.h"
#include "user/window_life.h"

#include <platform/core.h>
#include <platform/sync.h>
#include <platform/user/metrics.h>
#include <platform/user/queue.h>
#include <platform/user/window_pos.h>

#include <algorithm>

using namespace platform::user;

namespace {

// Where overlapped windows with CW_USEDEFAULT go: each one a caption lower.
POINT NextCascadePosition() {
  static int step = 0;
  const int offset = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  // n runs from 0 to 7 and then starts over: with an offset of 30 the windows go to 30, 60, up to
  // 240, and the ninth is back at 30.
  const int n = step++ % 8;
  return POINT{offset * (n + 1), offset * (n + 1)};
}

// Climbs the tree one parent at a time. Each message names the window directly below its receiver,
// not the one first created. The climb ends at a window that is no child or has
// WS_EX_NOPARENTNOTIFY, and each round looks the handle up anew because the last message may have
// destroyed a window.
void Notify(HWND hwnd, UINT event) {
  for (HWND child = hwnd;;) {
    Window* w = Windows().get(child);
    if (!w || !(w->style & WS_CHILD) || (w->ex_style & WS_EX_NOPARENTNOTIFY)) return;
    const HWND parent = w->parent;
    SendMessageA(parent, WM_PARENTNOTIFY, MAKELONG(event, w->id), static_cast<LPARAM>(child));
    child = parent;
  }
}

// Asks the window for its size limits and keeps the size inside them.
void ApplyMinMax(HWND hwnd, int& cx, int& cy) {
  Window* w = Windows().get(hwnd);
  // Children are never limited, nor are popups without a sizing frame; their sizes stay as asked.
  if (!w || (w->style & WS_CHILD) || !((w->style & WS_THICKFRAME) || !(w->style & WS_POPUP))) return;
  // The system's limits are filled in before the message, so a procedure that leaves the structure
  // alone still gets usable values.
  MINMAXINFO info{};
  info.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (cx > info.ptMaxTrackSize.x) cx = info.ptMaxTrackSize.x;
  if (cy > info.ptMaxTrackSize.y) cy = info.ptMaxTrackSize.y;
  if (cx < info.ptMinTrackSize.x && (w->style & WS_THICKFRAME)) cx = info.ptMinTrackSize.x;
  if (cy < info.ptMinTrackSize.y && (w->style & WS_THICKFRAME)) cy = info.ptMinTrackSize.y;
}

// The client rectangle through WM_NCCALCSIZE (window rectangle in, client out).
void CalcClient(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w) return;
  NCCALCSIZE_PARAMS params{};
  WINDOWPOS pos{hwnd, 0, w->rect.left, w->rect.top, Width(w->rect), Height(w->rect), 0};
  // All three rectangles start as the window rectangle, but only the first is read back. A
  // procedure that changes nothing therefore gets a client area as large as the window.
  params.rgrc[0] = params.rgrc[1] = params.rgrc[2] = w->rect;
  params.lppos = &pos;
  SendMessageA(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  if ((w = Windows().get(hwnd))) w->client = params.rgrc[0];
}

}  // namespace

namespace platform::user {

void RecalcClient(HWND hwnd) { CalcClient(hwnd); }

}  // namespace platform::user

extern "C" HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  std::shared_ptr<WindowClass> window_class = FindClass(className, instance);
  if (!window_class) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return 0;
  }
  // A top-level window's parent is the desktop; the caller's parent argument then only serves to
  // find the owner.
  HWND parent_window = DesktopWindow();
  HWND owner = 0;
  if (style & WS_CHILD) {
    if (!parent || !IsWindow(parent) || IsDesktop(parent)) {
      SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
      return 0;
    }
    parent_window = parent;
  } else if (parent && parent != HWND_MESSAGE) {
    if (!IsWindow(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // An owner is itself a top-level window: given a button inside a dialog, the dialog becomes
    // the owner.
    owner = GetAncestor(parent, GA_ROOT);
  }

  // The record starts hidden even when WS_VISIBLE was asked for; ShowWindow at the end makes it
  // visible, after the creation messages have been answered.
  DWORD own_style = style & ~WS_VISIBLE;
  const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  if (overlapped) own_style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // One default coordinate replaces both, so an explicit y is dropped when x is CW_USEDEFAULT.
  // Width and height below work the same way.
  if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
    const POINT p = overlapped ? NextCascadePosition() : POINT{0, 0};
    x = p.x;
    y = p.y;
  }
  if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
    width = overlapped ? GetSystemMetrics(SM_CXSCREEN) * 3 / 4 : 0;
    height = overlapped ? GetSystemMetrics(SM_CYSCREEN) * 3 / 4 : 0;
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;

  auto record = std::make_unique<Window>();
  Window* w = record.get();
  w->window_class = window_class;
  w->proc = window_class->proc;
  w->instance = instance;
  w->style = own_style;
  w->ex_style = exStyle;
  w->parent = parent_window;
  w->owner = owner;
  w->rect = RECT{x, y, x + width, y + height};
  w->client = w->rect;
  w->normal_rect = w->rect;
  w->id = static_cast<LONG_PTR>(menu);
  w->extra.assign(static_cast<size_t>(window_class->window_extra), 0);
  w->thread = GetCurrentThreadId();
  const HWND hwnd = Windows().add(std::move(record));
  if (!hwnd) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  w->handle = hwnd;
  ++window_class->windows;
  RememberWindowThread(hwnd, w->thread);
  CurrentQueue();  // the thread's queue exists from its first window on
  // In the tree before any hook or message runs, so that they can already find it there. A new
  // child goes behind its siblings, a top-level window in front.
  LinkWindow(hwnd, (style & WS_CHILD) ? HWND_BOTTOM : ((exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP));
  AttachSurface(hwnd);

  // The structure lists height before width and y before x. It carries the caller's style, with
  // WS_VISIBLE still in it, not the record's own.
  CREATESTRUCTA create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                       className, exStyle};
  if (HasHooks(WH_CBT)) {
    CBT_CREATEWNDA cbt{&create, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP};
    if (CallHooks(WH_CBT, HCBT_CREATEWND, hwnd, reinterpret_cast<LPARAM>(&cbt))) {
      DiscardWindow(hwnd);
      return 0;
    }
    if (!IsWindow(hwnd)) return 0;
    // The hook may have rewritten the place and size in the structure, so they are read back, a
    // negative size becoming 0.
    x = create.x;
    y = create.y;
    width = std::max(create.cx, 0);
    height = std::max(create.cy, 0);
    // Relinked only when the hook chose another place. An untouched HWND_TOP leaves a topmost
    // window where it was linked above.
    if (cbt.hwndInsertAfter != ((style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP)) {
      UnlinkWindow(hwnd);
      LinkWindow(hwnd, cbt.hwndInsertAfter);
    }
  }

  // Comes after the hook, so that a size the hook chose is held to the limits too.
  ApplyMinMax(hwnd, width, height);
  if ((w = Windows().get(hwnd))) w->rect = w->client = RECT{x, y, x + width, y + height};
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (!(w = Windows().get(hwnd))) return 0;
  w->created = true;
  // The client area is worked out before WM_CREATE, so the procedure can already lay out children
  // by it.
  CalcClient(hwnd);
  SyncSurface(hwnd);
  // Only -1 refuses here, while WM_NCCREATE refuses with 0; a WM_CREATE handler that returns 0
  // accepts.
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (!(w = Windows().get(hwnd))) return 0;
  // Copied, because the WM_SIZE handler may destroy the window, and WM_MOVE still needs the
  // position.
  const RECT client = w->client;
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(Width(client), Height(client)));
  SendMessageA(hwnd, WM_MOVE, 0, MAKELONG(client.left, client.top));
  Notify(hwnd, WM_CREATE);
  if (!IsWindow(hwnd)) return 0;
  // Tests the caller's style, since the record's lost WS_VISIBLE. Maximising wins when both it and
  // minimising are asked for.
  if (style & WS_MAXIMIZE)
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
  else if (style & WS_MINIMIZE)
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
  else if (style & WS_VISIBLE)
    ShowWindow(hwnd, SW_SHOW);
  // Showing the window can run its procedure, which may destroy it, so the handle is checked once
  // more before it is handed out.
  return IsWindow(hwnd) ? hwnd : 0;
}
