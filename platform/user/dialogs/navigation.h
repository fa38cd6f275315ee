// The order in which the keyboard visits a dialog's controls.
#pragma once

#include <platform/types.h>

#include <vector>

namespace platform::user::dialogs {

// The controls of a dialog in tab order: its children front to back, where
// a child dialog (WS_EX_CONTROLPARENT) stands for its own controls. Hidden
// controls, and everything inside hidden or disabled child dialogs, are
// left out; disabled controls stay (callers decide).
std::vector<HWND> ControlsInOrder(HWND dialog);

// Whether a control can take the focus from the keyboard (shown and
// enabled itself; its dialog may still be hidden).
bool Reachable(HWND control);

}  // namespace platform::user::dialogs
