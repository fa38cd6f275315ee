// The state of one "Button" window and its drawing.
#pragma once

#include <platform/user.h>

namespace platform::user::controls {

struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;   // drawn pressed
  bool focused = false;
  bool tracking = false;  // the mouse holds the button down
  bool space_down = false;
  HFONT font = 0;
  HANDLE image = 0;
  UINT image_type = 0;
};

inline UINT ButtonType(DWORD style) { return style & BS_TYPEMASK; }

void PaintButton(HWND hwnd, HDC hdc, const ButtonState& state);

}  // namespace platform::user::controls
