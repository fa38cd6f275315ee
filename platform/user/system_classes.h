// The built-in window classes (buttons, edits, dialogs...): each control
// registers its class here, once, from a namespace-scope registrar in its
// own source file. System classes are found for every module and may be
// superclassed but not unregistered.
#pragma once

#include <platform/user/classes.h>

namespace platform::user {

// Registers a class that belongs to the system; the instance is ignored.
ATOM RegisterSystemClass(const WNDCLASSEXA& window_class);

struct SystemClassRegistrar {
  explicit SystemClassRegistrar(const WNDCLASSEXA& window_class) { RegisterSystemClass(window_class); }
};

}  // namespace platform::user
