// A confirmation dialog that runs `body` once it is up (before it is
// first painted) and remembers whether it came up at all.
#pragma once

#include <qndul50/prompts.h>

#include <functional>

namespace promptstest {

class ConfirmProbe : public bxCConfirmDlg {
 public:
  using bxCConfirmDlg::bxCConfirmDlg;
  std::function<void(ConfirmProbe&)> body;
  bool came_up = false;

  BOOL OnInitDialog() override {
    const BOOL result = bxCConfirmDlg::OnInitDialog();
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      came_up = true;
      if (body) body(*this);
      return 0;
    }
    return bxCConfirmDlg::WindowProc(message, wParam, lParam);
  }
};

inline void Press(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

inline RECT ChildRect(HWND dialog, int id) {
  RECT rect{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
  ::MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace promptstest
