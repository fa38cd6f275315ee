// What the colour control tests share: a message pump and a top-level host
// window that records the commands and drop messages its children send.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndul50/colorwell.h>
#include <qndul50/libresources.h>

#include <vector>
#include <qndtest/framework_windows.h>

namespace colortest {

inline void Pump() { qndtest::PumpMessages(); }

inline LPCSTR FrameworkClass() { return qndtest::FrameworkWindowClass("UiColorTestWnd", true); }

// A top-level window that records the commands and drop queries it gets.
class Host : public CWnd {
 public:
  Host(int x, int y) { CreateEx(0, FrameworkClass(), "Host", WS_POPUP | WS_VISIBLE, x, y, 300, 200, 0, 0); }
  ~Host() override { DestroyWindow(); }
  std::vector<int> codes;
  std::vector<LONG> queries;
  std::vector<WPARAM> drops;
  LRESULT answer = 1;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == bxCColorWell::DropMessage()) {
      if (wParam == BX_CWD_QUERY) {
        queries.push_back(reinterpret_cast<const bxColorDropQuery*>(lParam)->kind);
      } else {
        drops.push_back(wParam);
      }
      return answer;
    }
    if (message == WM_COMMAND) codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace colortest
