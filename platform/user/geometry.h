// Finding the window at a screen point, as input and WindowFromPoint do.
#pragma once

#include <platform/types.h>

namespace platform::user {

// The deepest visible window at the point that does not answer
// HTTRANSPARENT, skipping disabled children; hit gets its WM_NCHITTEST code.
HWND WindowAt(POINT screen, LRESULT* hit);

}  // namespace platform::user
