// SDL keys as the platform's virtual-key codes.
#pragma once

#include <platform/types.h>

#include <SDL.h>

namespace platform::display {

// The virtual key of a pressed key: letters and digits by what the layout
// prints on them, every other key by its place on the keyboard; 0 for keys
// the platform has no code for.
UINT VirtualKeyOf(const SDL_Keysym& key);

}  // namespace platform::display
