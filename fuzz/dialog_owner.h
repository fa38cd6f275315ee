// The owner of the engine's dialogs in fuzz targets: each modal dialog is
// ended as soon as its loop first waits, with the answer set here (0 ends
// an object-error question with abort, 1 with skip), so no input blocks.
#pragma once

#include <platform/user.h>

namespace fuzz_dialogs {

inline INT_PTR& Answer() {
  static INT_PTR answer = 0;
  return answer;
}

inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    EndDialog(static_cast<HWND>(lParam), Answer());
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline HWND Owner() {
  static const HWND owner = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "FuzzDialogOwner";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "Fuzz", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, 0, 0, 0, nullptr);
  }();
  return owner;
}

}  // namespace fuzz_dialogs
