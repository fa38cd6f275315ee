// The input state of the process: focus, activation, capture, keys and
// the mouse. The layer's windows live on one input thread.
#pragma once

#include <platform/types.h>

namespace platform::user {

struct InputState {
  HWND focus = 0;
  HWND active = 0;
  HWND capture = 0;
  BYTE keys[256] = {};        // as of the last input message taken (GetKeyState)
  BYTE async_keys[256] = {};  // as of now (GetAsyncKeyState)
  BYTE pressed[256] = {};     // pressed since GetAsyncKeyState last asked about the key
  POINT cursor{0, 0};
  bool clipped = false;
  RECT clip{};
  HCURSOR cursor_shape = 0;
  int cursor_count = 0;  // ShowCursor counter
  UINT double_click_time = 500;
  bool swap_buttons = false;
  // The last button press, for double clicks.
  UINT last_press = 0;
  HWND last_press_window = 0;
  DWORD last_press_time = 0;
  POINT last_press_pos{0, 0};
};

InputState& Input();
// Activation by a click passes WA_CLICKACTIVE to the window.
HWND Activate(HWND hwnd, bool by_click);

}  // namespace platform::user
