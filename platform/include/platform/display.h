// The display: the backends beyond the windowing layer's own (sdl), input
// injected as a person would give it, and snapshots of what shows. The
// backend interface and the choice of backend are in
// platform/user/display_backend.h.
#pragma once

#include <platform/types.h>
#include <platform/user/display_backend.h>

#include <string>

namespace platform::display {

// Saves what a window shows (its part of its top-level surface) or the
// whole composed screen as a PNG file at a host path.
PLATFORM_API bool SaveWindowPng(HWND window, const std::string& host_path);
PLATFORM_API bool SaveScreenPng(const std::string& host_path);

// The size of the headless screen (32 bits per pixel); false for a size
// below 1 x 1. Only while no top-level window exists.
PLATFORM_API bool SetHeadlessScreenSize(int width, int height);
// The headless screen at another depth: 4, 8 (a palette display), 16 (5-5-5),
// 24 or 32 bits per pixel; false for another depth or a size below 1 x 1.
PLATFORM_API bool SetHeadlessScreenFormat(int width, int height, int bitsPerPixel);

// Input as a person would give it, through the same path outside events
// take: hit testing, capture, focus and key state all apply. Positions are
// in screen coordinates; the messages are queued, not dispatched.
enum class Button { None, Left, Right, Middle };
// Moves the mouse to x, y; with a button, presses (down) or releases it
// there. `time` is when the window system stamped the event, in its own
// milliseconds (0: as it is read).
PLATFORM_API void InjectMouse(int x, int y, Button button = Button::None, bool down = false, DWORD time = 0);
PLATFORM_API void InjectWheel(int x, int y, int delta);
PLATFORM_API void InjectKey(UINT virtual_key, bool down);
// A character typed without a key (an input method's result).
PLATFORM_API void InjectChar(char character);

}  // namespace platform::display
