// A window or the whole screen saved as PNG.
#include "gdi/png.h"
#include "gdi/surface.h"
#include "user/window.h"

#include <platform/display.h>

#include <algorithm>

namespace platform::display {

bool SaveWindowPng(HWND window, const std::string& host_path) {
  const HWND top = user::TopLevelOf(window);
  user::Window* t = user::Windows().get(top);
  if (!t || !t->surface) return false;
  const POINT top_origin = user::ScreenOrigin(top);
  const RECT r = user::ScreenRect(window);
  const int x0 = std::max<LONG>(0, r.left - top_origin.x), y0 = std::max<LONG>(0, r.top - top_origin.y);
  const int x1 = std::min<LONG>(t->surface->width(), r.right - top_origin.x);
  const int y1 = std::min<LONG>(t->surface->height(), r.bottom - top_origin.y);
  if (x0 >= x1 || y0 >= y1) return false;
  gdi::Surface part(x1 - x0, y1 - y0, 32);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      part.set_pixel(x - x0, y - y0, part.value_of(t->surface->color_of(t->surface->pixel(x, y))));
  return gdi::SavePng(part, host_path);
}

bool SaveScreenPng(const std::string& host_path) { return gdi::SavePng(Current().compose_screen(), host_path); }

}  // namespace platform::display
