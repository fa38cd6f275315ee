// Starting the menu-tracking loop from the window core: the menu bar by
// keyboard (F10, Alt, Alt+mnemonic) or by mouse, and the system menu.
#pragma once

#include <platform/types.h>

namespace platform::user {

// Tracks the menu bar of the window's top-level window. `key` 0 selects
// the first item; another character opens the item with that mnemonic.
void TrackMenuBarByKey(HWND hwnd, char key);
// Tracks the menu bar from a press at a screen point.
void TrackMenuBarByMouse(HWND hwnd, POINT screen);
// Tracks the window's system menu below its caption's left corner.
void TrackSystemMenu(HWND hwnd);

}  // namespace platform::user
