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

Uint32 PointerEventTime(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& event = message.msg.x11.event;
  Time time = 0;
  switch (event.type) {
    case MotionNotify: time = event.xmotion.time; break;
    case ButtonPress:
    case ButtonRelease: time = event.xbutton.time; break;
    case EnterNotify:
    case LeaveNotify: time = event.xcrossing.time; break;
    default: return 0;
  }
  // The server's clock wraps at 32 bits; its one moment of 0 is taken as 1.
  return static_cast<Uint32>(time) != 0 ? static_cast<Uint32>(time) : 1;
#else
  (void)message;
  return 0;
#endif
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
