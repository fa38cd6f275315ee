// The window system's own key event pushed into SDL's queue, as SDL hands
// it over (SDL_SYSWMEVENT) before the key event it makes of it.
#pragma once

namespace sdltest {

void PushSystemKey(bool press);

}  // namespace sdltest
