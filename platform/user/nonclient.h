// The non-client area: frame, caption, menu bar and scroll-bar space that
// the window styles ask for, its hit testing and its plain drawing.
#pragma once

#include <platform/types.h>

namespace platform::user {

// The frame around the client area of a window with these styles.
struct Frame {
  int left = 0, top = 0, right = 0, bottom = 0;  // borders and edges
  int caption = 0;                               // caption height (in top)
  int menu = 0;                                  // menu bar height (in top)
};
Frame FrameFor(DWORD style, DWORD ex_style, bool has_menu);
// The client rectangle of a window rectangle (same coordinates).
RECT ClientFromWindow(const RECT& window, DWORD style, DWORD ex_style, bool has_menu);
// Hit test of a screen point against a window.
LRESULT HitTest(HWND hwnd, POINT screen);
// Draws the frame, caption and menu-bar space.
void PaintNonClient(HWND hwnd, bool active);

}  // namespace platform::user
