// One shared window timer serving several targets on the virtual clock.
#include "window_test.h"

#include <qndul50/multitimer.h>

#include <platform/afx/msg_map.h>

#include <utility>
#include <vector>

namespace {

using uiwindowstest::ClockTest;
using uiwindowstest::FrameworkClass;

// A window that counts the timers it gets, and may serve a multi-timer.
class TimerWnd : public CWnd {
 public:
  bxCMultiTimer* served = nullptr;
  std::vector<std::pair<DWORD, UINT_PTR>>* log = nullptr;

  BOOL Make() { return CreateEx(0, FrameworkClass(), "", WS_POPUP, 0, 0, 10, 10, 0, 0); }

 protected:
  afx_msg void OnTimer(UINT_PTR id) {
    if (served) served->OnTimer(id);
    if (log) log->emplace_back(GetTickCount(), id);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class MultiTimer : public ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    ASSERT_TRUE(owner_.Make());
    ASSERT_TRUE(a_.Make());
    ASSERT_TRUE(b_.Make());
    owner_.served = &timers_;
    a_.log = &fired_;
    b_.log = &fired_;
    timers_.SetOwner(&owner_);
  }
  void TearDown() override {
    timers_.RemoveAll();
    ClockTest::TearDown();
  }
  // The ids fired at each 100 ms tick, from `start`.
  std::vector<UINT_PTR> IdsAt(DWORD tick) const {
    std::vector<UINT_PTR> ids;
    for (const auto& [when, id] : fired_)
      if (when == tick) ids.push_back(id);
    return ids;
  }
  TimerWnd owner_, a_, b_;
  bxCMultiTimer timers_;
  std::vector<std::pair<DWORD, UINT_PTR>> fired_;
};

TEST_F(MultiTimer, IntervalsShareTheirGreatestCommonDivisor) {
  ASSERT_TRUE(timers_.AddTimer(&a_, 3, 300, nullptr));
  EXPECT_EQ(timers_.GetBasePeriod(), 300u);
  ASSERT_TRUE(timers_.AddTimer(&b_, 5, 500, nullptr));
  EXPECT_EQ(timers_.GetBasePeriod(), 100u);
  const DWORD start = GetTickCount();
  Advance(1500);
  std::vector<std::pair<DWORD, UINT_PTR>> expected;
  for (DWORD tick = 1; tick <= 15; ++tick) {
    if (tick % 3 == 0) expected.emplace_back(start + tick * 100, 3);
    if (tick % 5 == 0) expected.emplace_back(start + tick * 100, 5);
  }
  EXPECT_EQ(fired_, expected);
}

TEST_F(MultiTimer, TheSameTargetAndIdOnlyOnce) {
  EXPECT_TRUE(timers_.AddTimer(&a_, 1, 200, nullptr));
  EXPECT_FALSE(timers_.AddTimer(&a_, 1, 300, nullptr));
  EXPECT_TRUE(timers_.AddTimer(&a_, 2, 300, nullptr));
  EXPECT_TRUE(timers_.AddTimer(&b_, 1, 300, nullptr));
}

TEST_F(MultiTimer, RefusesWithoutOwnerOrInterval) {
  EXPECT_FALSE(timers_.AddTimer(&a_, 1, 0, nullptr));
  bxCMultiTimer ownerless;
  EXPECT_FALSE(ownerless.AddTimer(&a_, 1, 100, nullptr));
}

std::vector<std::pair<HWND, UINT_PTR>>& ProcCalls() {
  static std::vector<std::pair<HWND, UINT_PTR>> calls;
  return calls;
}

void CALLBACK RecordCall(HWND hwnd, UINT message, UINT_PTR id, DWORD time) {
  EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(time, 0u);
  ProcCalls().emplace_back(hwnd, id);
}

TEST_F(MultiTimer, ACallbackIsCalledInsteadOfAMessage) {
  ProcCalls().clear();
  ASSERT_TRUE(timers_.AddTimer(&a_, 9, 100, &RecordCall));
  Advance(200);
  EXPECT_EQ(ProcCalls(), (std::vector<std::pair<HWND, UINT_PTR>>{{a_.m_hWnd, 9}, {a_.m_hWnd, 9}}));
  EXPECT_TRUE(fired_.empty());
}

TEST_F(MultiTimer, RemovedAndDestroyedTargetsGetNothing) {
  ASSERT_TRUE(timers_.AddTimer(&a_, 1, 100, nullptr));
  ASSERT_TRUE(timers_.AddTimer(&b_, 2, 200, nullptr));
  timers_.RemoveTimer(&a_, 1);
  EXPECT_EQ(timers_.GetBasePeriod(), 100u) << "not recomputed";
  b_.DestroyWindow();
  Advance(400);
  EXPECT_TRUE(fired_.empty());
}

TEST_F(MultiTimer, RemoveAllStopsTheSharedTimer) {
  ASSERT_TRUE(timers_.AddTimer(&a_, 1, 100, nullptr));
  timers_.RemoveAll();
  EXPECT_EQ(timers_.GetOwner(), nullptr);
  EXPECT_FALSE(KillTimer(owner_.m_hWnd, bxCMultiTimer::kBaseTimerId)) << "already killed";
  Advance(300);
  EXPECT_TRUE(fired_.empty());
}

// A period change restarts every entry's count.
TEST_F(MultiTimer, ANewPeriodRestartsTheCounts) {
  ASSERT_TRUE(timers_.AddTimer(&a_, 1, 400, nullptr));
  Advance(300);
  const DWORD changed = GetTickCount();
  ASSERT_TRUE(timers_.AddTimer(&b_, 2, 200, nullptr));
  Advance(400);
  EXPECT_EQ(IdsAt(changed + 200), std::vector<UINT_PTR>{2});
  EXPECT_EQ(IdsAt(changed + 400), (std::vector<UINT_PTR>{1, 2}));
  EXPECT_EQ(fired_.size(), 3u);
}

}  // namespace
