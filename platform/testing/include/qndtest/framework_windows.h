// What tests that drive framework windows without a message loop share: the
// pump a loop would run between events, a window class whose procedure is
// the framework's, for the hosts the tests make, and a modal dialog that runs
// a script once it shows.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <functional>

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

// Replaces an edit's text key by key, as the user types it: the edit takes
// the focus, its text is selected and erased, then each character comes.
inline void TypeInto(HWND edit, const char* text) {
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (const char* c = text; *c; ++c) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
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

// A dialog run modally whose `body` runs once it shows (its timer, due
// while the dialog still starts, waits until the modal loop has shown it);
// the body ends it.
template <class Dialog>
class ScriptedDialog : public Dialog {
 public:
  using Dialog::Dialog;
  std::function<void(ScriptedDialog&)> body;

 protected:
  static constexpr UINT_PTR kScriptTimer = 0x5C41;
  BOOL OnInitDialog() override {
    const BOOL result = Dialog::OnInitDialog();
    this->SetTimer(kScriptTimer, 1, nullptr);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kScriptTimer) {
      // A dialog slow to start has its timer due before the modal loop has
      // shown it: the body waits for the dialog to show.
      if (!this->IsWindowVisible()) return 0;
      this->KillTimer(kScriptTimer);
      if (body) body(*this);
      return 0;
    }
    return Dialog::WindowProc(message, wParam, lParam);
  }
};

}  // namespace qndtest
