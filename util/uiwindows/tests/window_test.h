// Shared pieces of the window plumbing tests: a virtual clock, a message
// pump and a framework window class.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/clock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <qndtest/framework_windows.h>

namespace uiwindowstest {

inline void Pump() { qndtest::PumpMessages(); }

// A class whose windows are framework windows from their first message.
inline LPCSTR FrameworkClass() { return qndtest::FrameworkWindowClass("UiWindowsTestWnd", true); }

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
