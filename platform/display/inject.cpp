// Input from tests, through the same path outside events take.
#include "user/raw_input.h"

#include <platform/display.h>
#include <platform/user/messages.h>

namespace platform::display {

// Button::None means a plain move and ignores `down`. `at` is passed on as given, along with the
// caller's time.
void InjectMouse(int x, int y, Button button, bool down, DWORD time) {
  const POINT at{x, y};
  switch (button) {
    case Button::None: user::MouseInput(at, WM_MOUSEMOVE, 0, time); return;
    case Button::Left: user::MouseInput(at, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, time); return;
    case Button::Right: user::MouseInput(at, down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, time); return;
    case Button::Middle: user::MouseInput(at, down ? WM_MBUTTONDOWN : WM_MBUTTONUP, 0, time); return;
  }
}

// `delta` is in wheel units, not notches: one notch is WHEEL_DELTA.
void InjectWheel(int x, int y, int delta) { user::MouseInput(POINT{x, y}, WM_MOUSEWHEEL, delta); }

void InjectKey(UINT virtual_key, bool down) { user::KeyInput(virtual_key, down); }

// The cast keeps bytes above 0x7F positive where char is signed: 0xE9 arrives as 233, not -23.
void InjectChar(char character) { user::CharInput(static_cast<BYTE>(character)); }

}  // namespace platform::display
