// What a message loop does between events, for tests that drive windows
// without one.
#pragma once

#include <platform/user.h>

namespace qndtest {

// Translates and dispatches every message queued for this thread, returning
// when the queue is empty.
inline void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace qndtest
