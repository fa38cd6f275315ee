// Top-level windows and their display surfaces.
#include "gdi/dc.h"
#include "user/window.h"
#include "user/window_life.h"

#include <platform/user/display_backend.h>

namespace platform::user {

void AttachSurface(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || !IsTopLevel(*w)) return;
  w->surface = display::Current().create_surface(hwnd, ScreenRect(hwnd));
}

void DetachSurface(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || !w->surface) return;
  gdi::Surface* surface = w->surface;
  // DCs still pointing at the surface draw nowhere from now on.
  gdi::DeviceContexts().for_each([surface](HDC, gdi::DeviceContext& dc) {
    if (dc.device_surface == surface) dc.device_surface = nullptr;
  });
  w->surface = nullptr;
  display::Current().destroy_surface(hwnd);
}

void SyncSurface(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || !w->surface) return;
  display::Backend& backend = display::Current();
  backend.move_surface(hwnd, ScreenRect(hwnd));
  backend.show_surface(hwnd, (w->style & WS_VISIBLE) != 0);
}

void RetitleSurface(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || !w->surface) return;
  display::Current().retitle(hwnd, w->text.c_str());
}

void ActivateSurface(HWND hwnd) {
  Window* w = Windows().get(hwnd);
  if (!w || !w->surface || !(w->style & WS_VISIBLE)) return;
  display::Current().activate(hwnd);
}

}  // namespace platform::user
