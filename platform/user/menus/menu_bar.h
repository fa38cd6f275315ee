// What the window core asks of menus: the menu bar in the non-client area
// and the menus a window takes with it when it dies.
#pragma once

#include <platform/types.h>

namespace platform::user {

// The menu-bar strip of a top-level window in window coordinates; empty
// when it has none.
RECT MenuBarRect(HWND hwnd);
// Draws the window's menu bar into a window DC.
void PaintMenuBar(HWND hwnd, HDC window_dc);
// Destroys the window's menu bar and its system menu.
void DestroyWindowMenus(HWND hwnd);
// The window's system menu (made on first use), 0 for none.
HMENU SystemMenuOf(HWND hwnd);

}  // namespace platform::user
