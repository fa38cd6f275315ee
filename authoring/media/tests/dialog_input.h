// Input injected into a dialog on the headless display: the queue pumped
// until the dialog has answered, a click in the middle of a rectangle.
#pragma once

#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

namespace qndtest_media {

inline void Pump() {
  for (int i = 0; i < 3; ++i) qndtest::PumpMessages();
}

// A left click in the middle of `rect`, in `window`'s client coordinates.
inline void ClickAt(HWND window, RECT rect) {
  using platform::display::Button;
  using platform::display::InjectMouse;
  POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ::ClientToScreen(window, &point);
  InjectMouse(point.x, point.y);
  InjectMouse(point.x, point.y, Button::Left, true);
  InjectMouse(point.x, point.y, Button::Left, false);
  ::qndtest_media::Pump();
}

}  // namespace qndtest_media
