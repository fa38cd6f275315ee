// What part of a window the window system reports uncovered: SDL's own
// event says only that something was, the window system's event says what,
// so that only that part is sent again.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::display {

struct Exposure {
  uint64_t window;  // the window system's window
  int x, y, width, height;
};

// The window and area an expose event of the window system names; false
// for any other message.
bool ExposedArea(const SDL_SysWMmsg& message, Exposure* exposure);
// The window system's window of an SDL window; 0 when it cannot tell.
uint64_t SystemWindowOf(SDL_Window* window);

}  // namespace platform::display
