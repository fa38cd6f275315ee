// The owner of the engine's dialogs in fuzz targets: each modal dialog is
// ended with the answer set here (0 ends an object-error question with
// abort, 1 with skip) as soon as its WM_INITDIALOG returns, or failing that
// when its loop first waits, so no input blocks. Ended before it shows, a
// dialog nobody sees is not laid out and painted for every input.
#pragma once

#include <platform/sync.h>
#include <platform/user.h>

namespace fuzz_dialogs {

inline INT_PTR& Answer() {
  static INT_PTR answer = 0;
  return answer;
}

inline HWND Owner();

inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    EndDialog(static_cast<HWND>(lParam), Answer());
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The dialogs whose loops would tell Owner() they wait.
inline LRESULT CALLBACK EndAtInit(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == WM_INITDIALOG &&
      GetAncestor(GetWindow(sent->hwnd, GW_OWNER), GA_ROOT) == Owner() &&
      !(GetWindowLongA(sent->hwnd, GWL_STYLE) & DS_NOIDLEMSG))
    EndDialog(sent->hwnd, Answer());
  return CallNextHookEx(0, code, wParam, lParam);
}

inline HWND Owner() {
  static const HWND owner = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "FuzzDialogOwner";
    RegisterClassA(&wc);
    SetWindowsHookExA(WH_CALLWNDPROCRET, EndAtInit, 0, GetCurrentThreadId());
    return CreateWindowExA(0, wc.lpszClassName, "Fuzz", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, 0, 0, 0, nullptr);
  }();
  return owner;
}

}  // namespace fuzz_dialogs
