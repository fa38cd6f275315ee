// The movie module's windows: its three classes, the shared hidden parent of
// digital-video windows, and the rectangles a player window and its movie
// take inside the parent.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

#include "movies/vid_player.h"

namespace movies {
LRESULT CALLBACK qtPlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

namespace {

constexpr const char* kQuickTimeClass = "__BXQTIMEPLAYER30";
constexpr const char* kAnimationClass = "__BXBXANIMPLAYER30";
constexpr const char* kDigitalParentClass = "__BXDVIANIMPARENT30";
// A private message and its agreed answer, by which vidDigitalParent recognises its own window.
constexpr UINT kParentQuery = 1600;
constexpr LRESULT kParentAnswer = 543;

struct Module {
  HINSTANCE instance = 0;
  bool classesRegistered = false;
  HWND digitalParent = 0;
};

Module& module() {
  static Module m;
  return m;
}

// Paints the invalid area black; BeginPaint also validates it, which ends the WM_PAINT messages.
LRESULT CALLBACK AnimationWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK DigitalParentWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kParentQuery) return kParentAnswer;
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses(HINSTANCE instance) {
  struct Class {
    const char* name;
    UINT style;
    WNDPROC proc;
  };
  const Class classes[] = {{kQuickTimeClass, CS_HREDRAW | CS_VREDRAW, &movies::qtPlayerWndProc},
                           {kAnimationClass, CS_HREDRAW | CS_VREDRAW, &AnimationWndProc},
                           {kDigitalParentClass, 0, &DigitalParentWndProc}};
  for (const Class& c : classes) {
    WNDCLASSA wc{};
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    // qtPlayerWndProc keeps its pointer at offset 0 of these bytes, so they must be at least
    // pointer-sized.
    wc.cbWndExtra = sizeof(LONG_PTR);  // the player record
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = c.name;
    RegisterClassA(&wc);
  }
}

// Moves a rectangle from the parent's logical coordinates to its client area.
void ToClient(HDC dc, RECT& r) {
  POINT windowOrigin{};
  POINT viewportOrigin{};
  GetWindowOrgEx(dc, &windowOrigin);
  GetViewportOrgEx(dc, &viewportOrigin);
  OffsetRect(&r, viewportOrigin.x - windowOrigin.x, viewportOrigin.y - windowOrigin.y);
}

}  // namespace

namespace movies {
HINSTANCE ModuleInstance() { return module().instance; }
}  // namespace movies

extern "C" {

// The window rectangle is in the parent's client coordinates, the movie rectangle relative to the
// window's corner. Either output may be null. Without a live parent, the rectangles are neither
// shifted nor clipped.
BOOL vidWindowRects(const vidPlayer* p, RECT* movie, RECT* window) {
  RECT m = p->frame;
  RECT w = p->displayFlag ? p->display : p->frame;
  if (p->parent != 0 && IsWindow(p->parent)) {
    HDC dc = GetDC(p->parent);
    ToClient(dc, m);
    ToClient(dc, w);
    ReleaseDC(p->parent, dc);
    RECT client{};
    GetClientRect(p->parent, &client);
    // A window wholly outside the client area becomes an empty rectangle.
    if (!IntersectRect(&w, &w, &client)) SetRectEmpty(&w);
  }
  // A movie whose natural width or height is unknown can only fill its frame, so it counts as
  // stretched.
  const bool stretch = p->stretch != 0 || p->naturalWidth == 0 || p->naturalHeight == 0;
  if (!stretch) {
    m.right = m.left + p->naturalWidth;
    m.bottom = m.top + p->naturalHeight;
    w.right = std::min(w.right, w.left + p->naturalWidth);
    w.bottom = std::min(w.bottom, w.top + p->naturalHeight);
  }
  // Clipping moves the window but not the movie: a stretched frame starting at -40 gives a window
  // at 0 and a movie at -40, so the cut-off part stays outside.
  OffsetRect(&m, -w.left, -w.top);
  if (movie != nullptr) *movie = m;
  if (window != nullptr) *window = w;
  return stretch ? TRUE : FALSE;
}

// Compares class names without regard to case; a null window, or one whose class cannot be read,
// gives FALSE.
BOOL vidIsPlayerWindow(HWND window) {
  char name[64] = "";
  if (window == 0 || GetClassNameA(window, name, sizeof name) == 0) return FALSE;
  for (const char* c : {kQuickTimeClass, kAnimationClass, kDigitalParentClass}) {
    if (lstrcmpiA(name, c) == 0) return TRUE;
  }
  return FALSE;
}

HWND vidDigitalParent(BOOL create) {
  Module& m = module();
  // Windows can reuse a destroyed window's handle, so IsWindow alone does not prove it is still
  // this one; the query's answer does.
  const bool valid = m.digitalParent != 0 && IsWindow(m.digitalParent) &&
                     SendMessageA(m.digitalParent, kParentQuery, 0, 0) == kParentAnswer;
  if (!create) {
    if (valid) DestroyWindow(m.digitalParent);
    m.digitalParent = 0;
    return 0;
  }
  if (!valid) {
    // Created without WS_VISIBLE and placed off the primary screen: from -10000 with a size of
    // 8000 it ends at -2000.
    m.digitalParent = CreateWindowExA(0, kDigitalParentClass, "", WS_OVERLAPPEDWINDOW, -10000, -10000, 8000, 8000, 0, 0,
                                      m.instance, nullptr);
  }
  return m.digitalParent;
}

LONG vidMovieModuleInit(HINSTANCE instance, BOOL attach) {
  Module& m = module();
  if (attach) {
    // Stored first, since ModuleInstance and the digital parent's creation both read it later.
    m.instance = instance;
    // Detaching leaves the flag set, so a later attach does not register the classes twice.
    if (!m.classesRegistered) RegisterClasses(instance);
    m.classesRegistered = true;
  } else {
    movies::qtShutdown();
    vidDigitalParent(FALSE);
  }
  return 1;
}

}  // extern "C"
