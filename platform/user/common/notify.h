// What the common controls share beyond the standard controls' helpers:
// WM_NOTIFY to the parent and the repeat timing of held buttons.
#pragma once

#include "user/controls/control_common.h"

namespace platform::user::common {

using controls::PaintScope;
using controls::SelectGuard;
using controls::StateStore;
using controls::StateWindowProc;
using controls::WindowDC;

// Fills the header of a notification record and sends it as WM_NOTIFY to
// `target` (the control's parent when 0); the answer of the receiver.
LRESULT SendNotify(HWND control, NMHDR& header, UINT code, HWND target = 0);

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// A held button or page area repeats after a first pause, then steadily.
inline constexpr UINT kFirstRepeat = 400;
inline constexpr UINT kRepeat = 100;

}  // namespace platform::user::common
