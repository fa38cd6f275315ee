// Kept apart from the tests: the window system's headers define names that
// the layer's own headers use.
#include "display/tests/system_key_push.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace sdltest {

void PushSystemKey(bool press) {
  SDL_SysWMmsg message{};
  SDL_VERSION(&message.version);
  message.subsystem = SDL_SYSWM_X11;
  message.msg.x11.event.type = press ? KeyPress : KeyRelease;
  SDL_Event event{};
  event.type = SDL_SYSWMEVENT;
  event.syswm.msg = &message;  // SDL keeps a copy in its queue
  SDL_PushEvent(&event);
}

}  // namespace sdltest
