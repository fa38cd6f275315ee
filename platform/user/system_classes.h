// The built-in window classes (buttons, edits, dialogs...): each control
// registers its class here, once, from a namespace-scope registrar in its
// own source file. System classes are found for every module and may be
// superclassed but not unregistered.
#pragma once

#include <platform/user/classes.h>
#include <platform/user/cursors.h>

namespace platform::user {

// Registers a class that belongs to the system; the instance is ignored.
ATOM RegisterSystemClass(const WNDCLASSEXA& window_class);

// A control's class: `name` with `style`, `proc` and the system cursor
// `cursor`, nothing else.
WNDCLASSEXA ControlClass(LPCSTR name, UINT style, WNDPROC proc, LPCSTR cursor = IDC_ARROW);

struct SystemClassRegistrar {
  explicit SystemClassRegistrar(const WNDCLASSEXA& window_class) { RegisterSystemClass(window_class); }
};

}  // namespace platform::user
