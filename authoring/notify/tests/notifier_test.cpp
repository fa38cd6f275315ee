// The change-notification hub on real windows: who receives a notification,
// how often and when, and what a receiver may do while it is sent.
#include "notify/notifier.h"

#include <platform/afx/wnd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kClass = "NotifyTestWnd";

struct Received {
  std::string window;
  LONG code;
  DWORD_PTR data;
  bool operator==(const Received&) const = default;
};

class Receiver : public CWnd {
 public:
  Receiver(std::string name, std::vector<Received>& log) : name_(std::move(name)), log_(log) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &AfxWndProc;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    EXPECT_TRUE(CreateEx(0, kClass, name_.c_str(), WS_OVERLAPPED, 0, 0, 10, 10, 0, 0));
  }
  ~Receiver() override { DestroyWindow(); }

  // Runs once, from inside the next notification this window receives.
  std::function<void()> onNext;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_BXNOTIFY) return CWnd::WindowProc(message, wParam, lParam);
    const auto* notification = reinterpret_cast<const bxCNotification*>(lParam);
    EXPECT_EQ(static_cast<LONG>(wParam), notification->m_nCode);
    log_.push_back({name_, notification->m_nCode, notification->m_data});
    if (auto action = std::exchange(onNext, nullptr)) action();
    return 0;
  }

 private:
  std::string name_;
  std::vector<Received>& log_;
};

class NotifierTest : public ::testing::Test {
 protected:
  std::vector<Received> log;
  Receiver a{"a", log}, b{"b", log}, c{"c", log};
  bxCNotifier notifier;
};

TEST_F(NotifierTest, RegisteringTwiceDeliversTwiceAndTheSenderNothing) {
  EXPECT_EQ(notifier.Register(&a, bxNotifyItemSelection), 0);
  EXPECT_EQ(notifier.Register(&b, bxNotifyItemSelection), 1);
  EXPECT_EQ(notifier.Register(&a, bxNotifyItemSelection), 2);
  notifier.Register(&c, bxNotifyItemSelection);

  notifier.Notify(&c, bxNotifyItemSelection, 77, bxNotifyAtOnce);
  EXPECT_EQ(log, (std::vector<Received>{{"a", 5, 77}, {"b", 5, 77}, {"a", 5, 77}}));

  log.clear();
  notifier.Notify(nullptr, bxNotifyItemSelection, 1, bxNotifyAtOnce);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(NotifierTest, QueuedNotificationsWaitAndGoOutInOrder) {
  notifier.Register(&a, bxNotifyActiveView);
  notifier.Register(&a, bxNotifyTextChanged);
  notifier.Notify(nullptr, bxNotifyTextChanged, 1, 0);
  notifier.Notify(nullptr, bxNotifyActiveView, 2, 0);
  notifier.Notify(nullptr, bxNotifyTextChanged, 3, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(notifier.FindQueued(bxNotifyActiveView), 1);
  EXPECT_EQ(notifier.FindQueued(bxNotifyPageSetup), -1);

  notifier.SendQueued();
  EXPECT_EQ(log, (std::vector<Received>{{"a", 6, 1}, {"a", 1, 2}, {"a", 6, 3}}));
  EXPECT_TRUE(notifier.IsQueueEmpty());
}

TEST_F(NotifierTest, ReplacingFlagsDropQueuedOnesOfTheCodeOnly) {
  notifier.Register(&a, bxNotifyTextChanged);
  notifier.Register(&a, bxNotifyActiveView);
  struct Case {
    UINT flags;
    std::vector<Received> atOnce;
    std::vector<Received> afterSend;
  };
  const Case cases[] = {
      {bxNotifyReplaceQueued | bxNotifyAtOnce, {{"a", 6, 9}}, {{"a", 1, 2}}},
      {bxNotifyReplaceQueued, {}, {{"a", 1, 2}, {"a", 6, 9}}},
      {bxNotifyAtOnce, {{"a", 6, 9}}, {{"a", 6, 1}, {"a", 1, 2}, {"a", 6, 3}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.flags);
    notifier.Notify(nullptr, bxNotifyTextChanged, 1, 0);
    notifier.Notify(nullptr, bxNotifyActiveView, 2, 0);
    notifier.Notify(nullptr, bxNotifyTextChanged, 3, 0);
    log.clear();
    notifier.Notify(nullptr, bxNotifyTextChanged, 9, test.flags);
    EXPECT_EQ(log, test.atOnce);
    log.clear();
    notifier.SendQueued();
    EXPECT_EQ(log, test.afterSend);
  }
}

TEST_F(NotifierTest, UnregisteringEverywhereAndPerCode) {
  for (LONG code : {0, 4, 22}) {
    notifier.Register(&a, code);
    notifier.Register(&a, code);
    notifier.Register(&b, code);
  }
  notifier.Unregister(&b, 4);
  notifier.Unregister(&a, -1);
  for (LONG code : {0, 4, 22}) notifier.Notify(nullptr, code, 0, bxNotifyAtOnce);
  EXPECT_EQ(log, (std::vector<Received>{{"b", 0, 0}, {"b", 22, 0}}));
}

TEST_F(NotifierTest, CodesNobodyRegisteredForAndOutOfRangeCodes) {
  notifier.Register(&a, 3);
  notifier.Notify(nullptr, 2, 0, bxNotifyAtOnce);
  notifier.Notify(nullptr, 1000, 0, bxNotifyAtOnce);
  notifier.Notify(nullptr, -5, 0, bxNotifyAtOnce);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(notifier.Register(&a, -1), -1);
  EXPECT_EQ(notifier.Register(&a, bxCNotifier::kMaxCode + 1), -1);
  EXPECT_EQ(notifier.Register(&a, bxCNotifier::kMaxCode), 0);
  EXPECT_EQ(notifier.Register(nullptr, 3), -1);
  notifier.Notify(nullptr, 3, 0, bxNotifyAtOnce);
  EXPECT_EQ(log, (std::vector<Received>{{"a", 3, 0}}));
  notifier.Unregister(&a, 0x7FFFFFFF);
}

TEST_F(NotifierTest, SendQueuedSendsOnlyWhatWasQueuedWhenItBegan) {
  notifier.Register(&a, bxNotifyTextChanged);
  notifier.Register(&b, bxNotifyTextChanged);
  notifier.Notify(nullptr, bxNotifyTextChanged, 1, 0);
  notifier.Notify(nullptr, bxNotifyTextChanged, 2, 0);
  // A receiver queues a new one (and asks to drop the queued ones of its code) while the pass runs.
  a.onNext = [&] { notifier.Notify(&a, bxNotifyTextChanged, 3, bxNotifyReplaceQueued); };
  notifier.SendQueued();
  EXPECT_EQ(log, (std::vector<Received>{{"a", 6, 1}, {"b", 6, 1}, {"a", 6, 2}, {"b", 6, 2}}));
  EXPECT_EQ(notifier.GetQueueCount(), 1);

  log.clear();
  notifier.SendQueued();
  EXPECT_EQ(log, (std::vector<Received>{{"b", 6, 3}}));
}

TEST_F(NotifierTest, ReceiversChangingTheRegistrationsWhileSending) {
  notifier.Register(&a, bxNotifyPageSet);
  notifier.Register(&b, bxNotifyPageSet);
  a.onNext = [&] {
    notifier.Unregister(&b, -1);
    notifier.Register(&c, bxNotifyPageSet);
    notifier.Register(&c, 200);  // grows the registrations while they are walked
  };
  notifier.Notify(nullptr, bxNotifyPageSet, 0, bxNotifyAtOnce);
  EXPECT_EQ(log, (std::vector<Received>{{"a", 22, 0}}));

  log.clear();
  notifier.Notify(nullptr, bxNotifyPageSet, 1, bxNotifyAtOnce);
  EXPECT_EQ(log, (std::vector<Received>{{"a", 22, 1}, {"c", 22, 1}}));
}

// However many windows take a code, each hears of it once per registration,
// in the order they registered, and one unregistered while sending is skipped.
TEST_F(NotifierTest, ManyReceiversHearInTheirOrderAndOneLeavingIsSkipped) {
  std::vector<std::unique_ptr<Receiver>> more;
  for (int i = 0; i < 12; ++i) more.push_back(std::make_unique<Receiver>("r" + std::to_string(i), log));
  for (size_t count : {size_t{8}, size_t{9}, size_t{12}}) {
    for (auto& receiver : more) notifier.Unregister(receiver.get(), -1);
    for (size_t i = 0; i < count; ++i) notifier.Register(more[i].get(), bxNotifyPageSelection);
    more[0]->onNext = [&] { notifier.Unregister(more[count - 1].get(), bxNotifyPageSelection); };
    log.clear();
    notifier.Notify(&a, bxNotifyPageSelection, count, bxNotifyAtOnce);
    std::vector<Received> expected;
    for (size_t i = 0; i + 1 < count; ++i) expected.push_back({"r" + std::to_string(i), 0, count});
    EXPECT_EQ(log, expected) << count << " receivers";
  }
}

TEST_F(NotifierTest, ClearingAndDestroyingDropTheQueueUnsent) {
  notifier.Register(&a, bxNotifyActiveView);
  notifier.Notify(nullptr, bxNotifyActiveView, 1, 0);
  notifier.ClearQueue();
  notifier.SendQueued();
  {
    bxCNotifier other;
    other.Register(&a, bxNotifyActiveView);
    other.Notify(nullptr, bxNotifyActiveView, 2, 0);
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
