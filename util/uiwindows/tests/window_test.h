// Shared pieces of the window plumbing tests: a virtual clock, a message
// pump and a framework window class.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/clock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <qndtest/message_pump.h>

namespace uiwindowstest {

inline void Pump() { qndtest::PumpMessages(); }

// A class whose windows are framework windows from their first message.
inline LPCSTR FrameworkClass() {
  static const char name[] = "UiWindowsTestWnd";
  WNDCLASSA wc{};
  if (!GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
  return name;
}

class ClockTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock_);
  }
  void TearDown() override {
    Pump();
    platform::SetClockSource(nullptr);
  }
  // Moves the clock on in steps, pumping after each.
  void Advance(int milliseconds, int step = 10) {
    for (int done = 0; done < milliseconds; done += step) {
      clock_->advance(static_cast<uint64_t>(std::min(step, milliseconds - done)));
      Pump();
    }
  }
  std::shared_ptr<platform::VirtualClock> clock_;
};

}  // namespace uiwindowstest
