// Kept apart from the backend: the window system's headers define names
// that the layer's own headers use.
#include "display/sdl_pointer.h"

#include <SDL_syswm.h>

namespace platform::display {

bool PointerScreenPosition(const SDL_SysWMmsg& message, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.msg.x11.event;
  switch (event.type) {
    case MotionNotify: *x = event.xmotion.x_root, *y = event.xmotion.y_root; return true;
    case ButtonPress:
    case ButtonRelease: *x = event.xbutton.x_root, *y = event.xbutton.y_root; return true;
    case EnterNotify:
    case LeaveNotify: *x = event.xcrossing.x_root, *y = event.xcrossing.y_root; return true;
  }
#else
  (void)message, (void)x, (void)y;
#endif
  return false;
}

bool PointerEventMoves(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  return message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == MotionNotify;
#else
  (void)message;
  return false;
#endif
}

}  // namespace platform::display
