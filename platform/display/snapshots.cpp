// A window or the whole screen saved as PNG.
#include "gdi/png.h"
#include "gdi/surface.h"
#include "user/thread_queue.h"
#include "user/window.h"

#include <platform/display.h>

#include <algorithm>
#include <memory>

namespace platform::display {

namespace {

bool SaveOwnWindowPng(HWND window, const std::string& host_path) {
  const HWND top = user::TopLevelOf(window);
  user::Window* t = user::Windows().get(top);
  if (!t || !t->surface) return false;
  const POINT top_origin = user::ScreenOrigin(top);
  const RECT r = user::ScreenRect(window);
  const int x0 = std::max<LONG>(0, r.left - top_origin.x), y0 = std::max<LONG>(0, r.top - top_origin.y);
  const int x1 = std::min<LONG>(t->surface->width(), r.right - top_origin.x);
  const int y1 = std::min<LONG>(t->surface->height(), r.bottom - top_origin.y);
  if (x0 >= x1 || y0 >= y1) return false;
  return gdi::SavePng(*t->surface, RECT{x0, y0, x1, y1}, host_path);
}

}  // namespace

// A window of another thread is saved by that thread between its messages,
// never while it draws.
bool SaveWindowPng(HWND window, const std::string& host_path) {
  constexpr DWORD kOwnerWait = 10000;
  auto saved = std::make_shared<bool>(false);
  const bool ran = user::RunOnWindowThread(
      window, [saved, window, host_path] { *saved = SaveOwnWindowPng(window, host_path); }, kOwnerWait);
  return ran && *saved;
}

bool SaveScreenPng(const std::string& host_path) { return gdi::SavePng(Current().compose_screen(), host_path); }

}  // namespace platform::display
