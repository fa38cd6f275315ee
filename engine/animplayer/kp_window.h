// The window the host gives the player: subclassed to paint the stage and
// take the input on it.
#pragma once

#include "animplayer/kp_context.h"

extern "C" {
// Detaches from the instance's window and subclasses `window` (0: none);
// FALSE when it is not a window.
BOOL kpAttachWindow(HWND window);
LRESULT CALLBACK kpWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
