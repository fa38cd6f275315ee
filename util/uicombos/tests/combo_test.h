// Shared pieces of the combo box tests: a framework parent that records
// the commands it receives, a message pump and a virtual clock.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/clock.h>
#include <platform/user/message_box.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <qndtest/framework_windows.h>

namespace combotest {

inline void Pump(HWND dialog = 0) {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    if (dialog && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline LPCSTR FrameworkClass() { return qndtest::FrameworkWindowClass("UiCombosTestWnd", true); }

// A top-level framework window that keeps every WM_COMMAND it gets.
class Parent : public CWnd {
 public:
  Parent() {
    CreateEx(0, FrameworkClass(), "Parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, 0, 0);
  }
  ~Parent() override { DestroyWindow(); }
  std::vector<WPARAM> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(wParam);
    return CWnd::OnCommand(wParam, lParam);
  }
};

class ComboTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock_);
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    Pump();
    platform::SetClockSource(nullptr);
  }
  void Advance(int milliseconds, int step = 10) {
    for (int done = 0; done < milliseconds; done += step) {
      clock_->advance(static_cast<uint64_t>(std::min(step, milliseconds - done)));
      Pump();
    }
  }
  std::shared_ptr<platform::VirtualClock> clock_;
};

}  // namespace combotest
