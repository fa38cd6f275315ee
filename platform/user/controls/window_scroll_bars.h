// The scroll bars a window gets from WS_HSCROLL and WS_VSCROLL: their
// numbers, their drawing in the non-client area and their mouse tracking.
#pragma once

#include <platform/types.h>

namespace platform::user {

// Draws the window's bars (and the corner between them) into its window
// DC; `client` is the client rectangle in window coordinates.
void PaintWindowScrollBars(HWND hwnd, HDC hdc, const RECT& client);

// Mouse tracking of a window's own bar, for windows that handle it
// themselves: a button press at a screen point on the bar (bar is SB_HORZ
// or SB_VERT); the capture then feeds WindowScrollBarMouse until release.
bool PressWindowScrollBar(HWND hwnd, int bar, POINT screen);
// A mouse message (or the repeat timer) while the window tracks one of
// its bars; false when it tracks none.
bool WindowScrollBarMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user
