// Runs a file dialog modally and checks it once it is up: `body` runs after
// OnInitDialog, `check` once the dialog is shown; then the dialog is
// cancelled unless `check` ended it.
#pragma once

#include <qndul50/filedialog.h>

#include <functional>
#include <string>

namespace uifiledlg_test {

template <class Base>
class Probe : public Base {
 public:
  using Base::Base;
  std::function<void(Probe&)> body;
  std::function<void(Probe&)> check;
  // Keeps ticking `check` until it answers true; the dialog then ends.
  std::function<bool(Probe&)> until;
  bool checked = false;

  BOOL OnInitDialog() override {
    const BOOL result = Base::OnInitDialog();
    this->PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (body) body(*this);
      this->SetTimer(7, 40, nullptr);
      return 0;
    }
    if (message == WM_TIMER && wParam == 7) {
      RECT rect{};
      this->GetWindowRect(&rect);
      if (!::IsWindowVisible(this->m_hWnd) || rect.left <= -5000) return 0;
      if (until) {
        if (!until(*this)) return 0;
      } else if (check) {
        check(*this);
      }
      this->KillTimer(7);
      checked = true;
      if (::IsWindow(this->m_hWnd)) ::PostMessageA(this->m_hWnd, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    return Base::WindowProc(message, wParam, lParam);
  }
};

inline RECT ChildRect(HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(0, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

}  // namespace uifiledlg_test
