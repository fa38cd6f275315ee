// Calling the hook chains from inside the layer: the queue, sends, window
// creation and destruction, activation and focus, and the modal loops.
#pragma once

#include <platform/user/hooks.h>

namespace platform::user {

// Whether the current thread has a hook of this kind (a quick test before
// building the hook's record).
bool HasHooks(int id);
// Runs the chain of this kind for the current thread, newest first; 0
// when there is none.
LRESULT CallHooks(int id, int code, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user
