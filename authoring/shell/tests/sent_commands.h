// The commands a window is sent (WM_COMMAND from no control) while a piece
// of the test runs, in the order they came.
#pragma once

#include <platform/user.h>
#include <platform/user/hooks.h>

#include <functional>
#include <vector>

namespace qndtest_shell {

inline std::vector<UINT> CommandsSentTo(HWND window, const std::function<void()>& run) {
  static HWND watched;
  static std::vector<UINT>* sent;
  std::vector<UINT> commands;
  watched = window;
  sent = &commands;
  const HHOOK hook = SetWindowsHookExA(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code >= 0 && call->hwnd == watched && call->message == WM_COMMAND && call->lParam == 0)
          sent->push_back(LOWORD(call->wParam));
        return CallNextHookEx(0, code, wParam, lParam);
      },
      0, ::GetCurrentThreadId());
  run();
  UnhookWindowsHookEx(hook);
  return commands;
}

}  // namespace qndtest_shell
