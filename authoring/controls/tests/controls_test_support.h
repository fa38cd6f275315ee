// What the control tests share: a message pump, and a top-level host window
// that records the WM_COMMAND notifications its children send.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/display.h>
#include <platform/user.h>

#include <vector>
#include <qndtest/framework_windows.h>

namespace controlstest {

inline void Pump() { qndtest::PumpMessages(); }

inline LPCSTR HostClass() { return qndtest::FrameworkWindowClass("QuendarControlsTestHost", true); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "Host", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, 0, 0); }
  ~Host() override { DestroyWindow(); }

  // A child of a registered or system class, made as a template would make it.
  HWND Child(LPCSTR className, LPCSTR text, UINT id, DWORD style = 0, int y = 10) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, y, 120, 24, m_hWnd,
                           static_cast<HMENU>(id), 0, nullptr);
  }

  std::vector<WORD> codes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && lParam) codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Presses and releases a key (with Ctrl held when asked) and dispatches it.
inline void PressKey(UINT key, bool control = false) {
  using platform::display::InjectKey;
  if (control) InjectKey(VK_CONTROL, true);
  InjectKey(key, true);
  InjectKey(key, false);
  if (control) InjectKey(VK_CONTROL, false);
  Pump();
}

}  // namespace controlstest
