// Kept apart from the backend: the window system's headers define names
// that the layer's own headers use.
#include "display/sdl_system_keys.h"

#include <SDL_syswm.h>

#include <cstring>

namespace platform::display {

SystemKey SystemKeyOf(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) return SystemKey::Other;
  switch (message.msg.x11.event.type) {
    case KeyPress: return SystemKey::Press;
    case KeyRelease: return SystemKey::Release;
  }
#else
  (void)message;
#endif
  return SystemKey::Other;
}

bool SystemKeysReported() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0 && SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) == SDL_ENABLE;
#else
  return false;
#endif
}

}  // namespace platform::display
