// The window table, the desktop and the walks and queries over the tree.
#include "user/window.h"
#include "user/window_class.h"

#include <platform/core.h>
#include <platform/user/display_backend.h>
#include <platform/rect.h>
#include <platform/resources.h>
#include <platform/sync.h>
#include <platform/user/queue.h>

#include <algorithm>
#include <unistd.h>

namespace platform::user {

// Keeps windows in one handle table and answers questions about the tree they form: a window names
// its parent by handle, and a parent lists its children front to back. Nodes are joined by
// handles, not pointers, so a walk looks the next handle up again and ends when the lookup fails.
// The desktop is the root, made on first use; a window is top-level when its parent is the
// desktop. Descendants and TopLevelWindows copy handles out under TreeLock, and the enumerations
// then run callbacks on that copy with the lock released.
HandleTable<Window>& Windows() {
  static HandleTable<Window> table(HandleKind::Window);
  return table;
}

// Recursive, so a thread already holding it can call DesktopWindow, Descendants or
// TopLevelWindows, which lock it again.
std::recursive_mutex& TreeLock() {
  static std::recursive_mutex mutex;
  return mutex;
}

// For handles passed in by a caller, where a failed lookup is an error. The walks use
// Windows().get instead, because running past the root is their normal end.
Window* WindowOf(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

namespace {

// The desktop's handle, made on first use.
HWND DesktopHandle() {
  // A function-local static is initialised once even when several threads arrive together, so
  // there is a single desktop.
  static const HWND desktop = [] {
    auto w = std::make_unique<Window>();
    w->window_class = std::make_shared<WindowClass>();
    w->window_class->name = "#32769";
    w->window_class->system = true;
    w->window_class->proc = DefWindowProcA;
    w->proc = DefWindowProcA;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->created = true;
    // Taken before the move: w is empty after add, yet the new handle must still be stored in the
    // window.
    Window* raw = w.get();
    raw->handle = Windows().add(std::move(w));
    return raw->handle;
  }();
  return desktop;
}

}  // namespace

HWND DesktopWindow() {
  const HWND desktop = DesktopHandle();
  if (Window* w = Windows().get(desktop)) {
    // Every thread asks for the desktop: its rectangle is written only when
    // the screen changed size, under the lock, so askers only read it.
    const SIZE screen = display::Current().screen_size();
    const RECT now{0, 0, screen.cx, screen.cy};
    std::lock_guard lock(TreeLock());
    // Both rectangles are kept equal to the screen: a 1024 by 768 display gives {0, 0, 1024, 768}
    // for each.
    if (!EqualRect(&w->rect, &now) || !EqualRect(&w->client, &now)) w->rect = w->client = now;
  }
  return desktop;
}

// Tree walks ask this of every ancestor: the handle alone answers it, without
// refreshing the desktop's size from the display.
bool IsDesktop(HWND hwnd) { return hwnd && hwnd == DesktopHandle(); }

// Goes by the parent alone, not by style or owner, so an owned popup placed under the desktop
// counts as top-level.
bool IsTopLevel(const Window& window) { return IsDesktop(window.parent); }

// Gives 0 for the desktop itself, for a stale handle and for a chain that breaks before it reaches
// the desktop.
HWND TopLevelOf(HWND hwnd) {
  for (Window* w = Windows().get(hwnd); w; w = Windows().get(w->parent)) {
    if (IsDesktop(w->handle)) return 0;
    if (IsTopLevel(*w)) return w->handle;
  }
  return 0;
}

// Client rectangles are relative to the parent's client area, so the offsets add up along the
// chain. A top-level client at (100, 130) holding a child client at (10, 20) gives (110, 150).
POINT ClientScreenOrigin(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || IsDesktop(hwnd)) return POINT{0, 0};
  POINT p = ClientScreenOrigin(w->parent);
  return POINT{p.x + w->client.left, p.y + w->client.top};
}

// Only the last step uses the window rectangle; the ancestors still contribute their client
// origins, since that is what rect is measured from.
POINT ScreenOrigin(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || IsDesktop(hwnd)) return POINT{0, 0};
  POINT p = ClientScreenOrigin(w->parent);
  return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

RECT ScreenRect(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w) return RECT{};
  const POINT o = ScreenOrigin(hwnd);
  return RECT{o.x, o.y, o.x + Width(w->rect), o.y + Height(w->rect)};
}

namespace {

// Lists a child before its own descendants: A with children B and C, followed by D, gives A, B, C,
// D. The caller holds TreeLock, as the live child lists are iterated.
void AppendDescendants(HWND hwnd, std::vector<HWND>& out) {
  const Window* w = Windows().get(hwnd);
  if (!w) return;
  for (HWND child : w->children) {
    out.push_back(child);
    AppendDescendants(child, out);
  }
}

}  // namespace

std::vector<HWND> Descendants(HWND hwnd) {
  std::vector<HWND> out;
  out.reserve(64);
  std::lock_guard lock(TreeLock());
  AppendDescendants(hwnd, out);
  return out;
}

std::vector<HWND> TopLevelWindows() {
  Window* desktop = Windows().get(DesktopWindow());
  std::lock_guard lock(TreeLock());
  return desktop ? desktop->children : std::vector<HWND>{};
}

bool IsShown(HWND hwnd) {
  for (Window* w = Windows().get(hwnd); w && !IsDesktop(w->handle); w = Windows().get(w->parent))
    if (!(w->style & WS_VISIBLE)) return false;
  // A stale handle skips the loop, so this lookup is what makes the answer false for it.
  return Windows().get(hwnd) != nullptr;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace platform::user

using namespace platform::user;

namespace {

bool Matches(HWND hwnd, LPCSTR className, LPCSTR windowName) {
  Window* w = Windows().get(hwnd);
  if (!w) return false;
  if (className) {
    // The class is looked up with the window's own instance and compared as an object first. The
    // name comparison, which ignores case, is the fallback; an atom is refused before it because
    // it is not a readable string.
    auto c = FindClass(className, w->instance);
    if (!c || c != w->window_class) {
      if (IS_INTRESOURCE(className) || lstrcmpiA(className, w->window_class->name.c_str()) != 0) return false;
    }
  }
  return !windowName || w->text == windowName;
}

}  // namespace

extern "C" {

BOOL IsWindow(HWND hwnd) { return Windows().get(hwnd) != nullptr; }

HWND GetDesktopWindow() { return DesktopWindow(); }

BOOL IsChild(HWND parent, HWND hwnd) {
  // Climbs only through windows with WS_CHILD, so a popup is no child of its owner, nor a window
  // of itself.
  for (Window* w = Windows().get(hwnd); w && (w->style & WS_CHILD); w = Windows().get(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  if (w->style & WS_CHILD) return w->parent;
  return w->owner;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = WindowOf(hwnd);
  if (!w || IsDesktop(hwnd)) return 0;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return TopLevelOf(hwnd);
    // Climbs to the top-level window, then follows owners: a message box owned by a dialog owned
    // by a main window yields the main window.
    case GA_ROOTOWNER: {
      HWND root = TopLevelOf(hwnd);
      while (Window* r = Windows().get(root)) {
        if (!r->owner) break;
        root = r->owner;
      }
      return root;
    }
  }
  return 0;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_ENABLEDPOPUP) {
    // The frontmost visible, enabled window owned by hwnd wins. With none the answer is 0, where
    // GetLastActivePopup returns hwnd itself.
    for (HWND top : TopLevelWindows()) {
      Window* t = Windows().get(top);
      if (t && t->owner == hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return top;
    }
    return 0;
  }
  Window* parent = Windows().get(w->parent);
  if (!parent) return 0;
  const auto& siblings = parent->children;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return 0;
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? 0 : *(it - 1);
  }
  SetLastError(ERROR_INVALID_GW_COMMAND);
  return 0;
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : DesktopWindow(), GW_CHILD); }

HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

HWND GetLastActivePopup(HWND hwnd) {
  if (!WindowOf(hwnd)) return 0;
  for (HWND top : TopLevelWindows()) {
    Window* t = Windows().get(top);
    if (t && t->owner == hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return top;
  }
  return hwnd;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = WindowOf(dialog);
  if (!w) return 0;
  // Looks at direct children only; if two share an id, the one nearer the front is returned.
  for (HWND child : w->children) {
    Window* c = Windows().get(child);
    if (c && static_cast<int>(c->id) == id) return child;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return 0;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  // The handles are a snapshot and the callback may destroy windows, so each is checked again just
  // before its call.
  for (HWND child : Descendants(parent ? parent : DesktopWindow()))
    if (IsWindow(child) && !proc(child, lParam)) return FALSE;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (HWND top : TopLevelWindows())
    if (IsWindow(top) && !proc(top, lParam)) return FALSE;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (HWND top : TopLevelWindows()) {
    Window* t = Windows().get(top);
    if (t && t->thread == threadId && !proc(top, lParam)) return FALSE;
  }
  return TRUE;
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  Window* p = WindowOf(parent ? parent : DesktopWindow());
  if (!p) return 0;
  const std::vector<HWND> children = p->children;
  auto it = children.begin();
  // The search resumes behind childAfter, so passing the previous result steps through the
  // matches. A handle that is not a direct child ends it with 0.
  if (childAfter) {
    it = std::find(children.begin(), children.end(), childAfter);
    if (it == children.end()) return 0;
    ++it;
  }
  for (; it != children.end(); ++it)
    if (Matches(*it, className, windowName)) return *it;
  return 0;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) { return FindWindowExA(0, 0, className, windowName); }

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  // A stored process of 0 stands for the current process; SetWindowProcessId puts another id
  // there.
  if (processId) *processId = w->process ? w->process : static_cast<DWORD>(getpid());
  return w->thread;
}

}  // extern "C"

namespace platform::user {

BOOL SetWindowProcessId(HWND hwnd, DWORD processId) {
  Window* w = WindowOf(hwnd);
  if (!w) return FALSE;
  w->process = processId;
  return TRUE;
}

}  // namespace platform::user
