// Kept apart from the backend: the window system's headers define names
// that the layer's own headers use.
#include "display/sdl_exposure.h"

#include <SDL_syswm.h>

namespace platform::display {

bool ExposedArea(const SDL_SysWMmsg& message, Exposure* exposure) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != Expose) return false;
  const XExposeEvent& event = message.msg.x11.event.xexpose;
  *exposure = Exposure{static_cast<uint64_t>(event.window), event.x, event.y, event.width, event.height};
  return true;
#else
  (void)message, (void)exposure;
  return false;
#endif
}

uint64_t SystemWindowOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<uint64_t>(info.info.x11.window);
#else
  (void)window;
  return 0;
#endif
}

}  // namespace platform::display
