// Which key events the window system itself reported. SDL keeps a key state
// per window: when the keyboard moves from one of its windows to another it
// releases every held key and presses them again, events the window system
// never sent; only a press or release it did send is a person's.
#pragma once

#include <SDL.h>

namespace platform::display {

enum class SystemKey { Other, Press, Release };

// The key event a window-system message reports; Other for any other.
SystemKey SystemKeyOf(const SDL_SysWMmsg& message);
// Whether SDL hands over the window system's key events (its X11 driver),
// so that a key event without one is known to be SDL's own.
bool SystemKeysReported();

}  // namespace platform::display
