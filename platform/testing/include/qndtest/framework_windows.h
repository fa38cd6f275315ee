// What tests that drive framework windows without a message loop share: the
// pump a loop would run between events, and a window class whose procedure
// is the framework's, for the hosts the tests make.
#pragma once

#include <platform/afx/wnd.h>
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

// Registers `name` (a literal) once as a class of the framework's window
// procedure, with the arrow cursor when asked; the name.
inline LPCSTR FrameworkWindowClass(LPCSTR name, bool arrowCursor = false) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &AfxWndProc;
    if (arrowCursor) wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
  return name;
}

}  // namespace qndtest
