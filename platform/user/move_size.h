// The modal loop that moves a window by its caption or sizes it by an edge
// of its frame, following the mouse (or the arrow keys) until the button
// is released, Enter or Esc.
#pragma once

#include <platform/types.h>

namespace platform::user {

// command is SC_MOVE or SC_SIZE; edge the WMSZ_* code of a size by mouse;
// start the press in screen coordinates. Without the mouse, the arrow keys
// move the window (or its bottom-right corner) in steps.
void MoveSizeLoop(HWND hwnd, UINT command, int edge, bool by_mouse, POINT start);

}  // namespace platform::user
