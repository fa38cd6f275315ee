// Timers on a virtual clock.
#include "recorder.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/sync.h>

namespace usertest {
namespace {

class TimerTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    clock_ = std::make_shared<platform::VirtualClock>(5000);
    platform::SetClockSource(clock_);
  }
  void TearDown() override {
    UserTest::TearDown();
    platform::SetClockSource(nullptr);
  }
  std::vector<WPARAM> TimersSeen(HWND hwnd) {
    std::vector<WPARAM> ids;
    for (const Entry& e : Log())
      if (e.hwnd == hwnd && e.message == WM_TIMER) ids.push_back(e.wParam);
    return ids;
  }
  std::shared_ptr<platform::VirtualClock> clock_;
};

TEST_F(TimerTest, FiresOnlyWhenDueAndCoalesces) {
  HWND w = Top();
  Pump();
  EXPECT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
  clock_->advance(99);
  Pump();
  EXPECT_TRUE(TimersSeen(w).empty());
  clock_->advance(1);
  Pump();
  EXPECT_EQ(TimersSeen(w), (std::vector<WPARAM>{7}));
  // Five periods pass unattended: one WM_TIMER, then a full period again.
  Log().clear();
  clock_->advance(500);
  Pump();
  EXPECT_EQ(TimersSeen(w).size(), 1u);
  clock_->advance(99);
  Pump();
  EXPECT_EQ(TimersSeen(w).size(), 1u);
  EXPECT_TRUE(KillTimer(w, 7));
  EXPECT_FALSE(KillTimer(w, 7));
  clock_->advance(1000);
  Pump();
  EXPECT_EQ(TimersSeen(w).size(), 1u);
}

TEST_F(TimerTest, TimerComesAfterPostedMessagesAndPaint) {
  HWND w = Top();
  Pump();
  SetTimer(w, 1, 10, nullptr);
  clock_->advance(10);
  InvalidateRect(w, nullptr, TRUE);
  PostMessageA(w, WM_USER, 0, 0);
  MSG msg;
  std::vector<UINT> order;
  for (int i = 0; i < 3 && PeekMessageA(&msg, 0, 0, 0, PM_REMOVE); ++i) {
    order.push_back(msg.message);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

std::vector<std::pair<HWND, UINT_PTR>>& ProcCalls() {
  static std::vector<std::pair<HWND, UINT_PTR>> calls;
  return calls;
}

void CALLBACK OnTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD) {
  EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
  ProcCalls().emplace_back(hwnd, id);
}

TEST_F(TimerTest, ThreadTimersCallTheirProcedure) {
  ProcCalls().clear();
  const UINT_PTR a = SetTimer(0, 0, 300, OnTimer);
  const UINT_PTR b = SetTimer(0, 0, 500, OnTimer);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  for (int tick = 0; tick < 15; ++tick) {
    clock_->advance(100);
    Pump();
  }
  int fired_a = 0, fired_b = 0;
  for (auto& [hwnd, id] : ProcCalls()) {
    EXPECT_EQ(hwnd, 0u);
    fired_a += id == a;
    fired_b += id == b;
  }
  EXPECT_EQ(fired_a, 5);
  EXPECT_EQ(fired_b, 3);
  EXPECT_EQ(SetTimer(0, a, 1000, OnTimer), a);  // replaces
  KillTimer(0, a);
  KillTimer(0, b);
}

TEST_F(TimerTest, GetMessageWaitsForTheNextTimerOnTheVirtualClock) {
  HWND w = Top();
  Pump();
  SetTimer(w, 3, 250, nullptr);
  const DWORD before = GetTickCount();
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_GE(GetTickCount() - before, 250u);
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
  HWND w = Top();
  SetTimer(w, 1, 10, nullptr);
  DestroyWindow(w);
  clock_->advance(100);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_FALSE(KillTimer(w, 1));
}

}  // namespace
}  // namespace usertest
