// Where the pointer was on the screen when the window system reported a
// pointer event: SDL gives its mouse events in coordinates of the window
// as the window system had it placed at that moment, which this layer no
// longer knows once it has moved the window since; the window system's own
// event carries the screen position.
#pragma once

#include <SDL.h>

namespace platform::display {

// The screen position that a window-system event reporting the pointer
// (motion, button, crossing) carries; false for any other message.
bool PointerScreenPosition(const SDL_SysWMmsg& message, int* x, int* y);
// Whether that event is a motion of the pointer.
bool PointerEventMoves(const SDL_SysWMmsg& message);
// When the window system stamped that event, in its own milliseconds (never
// 0 for such an event; 0 for any other message).
Uint32 PointerEventTime(const SDL_SysWMmsg& message);

}  // namespace platform::display
