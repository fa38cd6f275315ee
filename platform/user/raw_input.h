// The way into the layer for outside input: the display backends and the
// test injection of platform/display.h call these. Each call updates the
// physical key and mouse state at once and queues the message it makes to
// the thread of the window it goes to.
#pragma once

#include <platform/types.h>

namespace platform::user {

// event is WM_MOUSEMOVE, WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP,
// WM_MBUTTONDOWN/UP or WM_MOUSEWHEEL (wheel_delta in WHEEL_DELTA units).
// `time` is when the window system stamped the event, in its own
// milliseconds (0: as it is read). Double clicks are told by it, so two
// presses a program busy between them reads late are still the person's
// double click.
void MouseInput(POINT screen, UINT event, int wheel_delta = 0, DWORD time = 0);
void KeyInput(UINT virtual_key, bool down);
void CharInput(BYTE character);
// Whether the key is down as of now (GetAsyncKeyState's high bit, leaving
// its pressed-since mark alone).
bool KeyHeld(UINT virtual_key);

}  // namespace platform::user
