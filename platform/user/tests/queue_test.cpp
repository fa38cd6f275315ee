// The message queue: send and post order, filters, quit, registered ids,
// cross-thread sends.
#include "recorder.h"
#include "user/thread_queue.h"

#include <platform/core.h>
#include <platform/sync.h>

#include <memory>
#include <thread>

namespace usertest {
namespace {

using QueueTest = UserTest;

// Dispatches this thread's messages up to and including the first `last`.
void DispatchUntil(UINT last) {
  MSG msg;
  // Blocks until a message arrives, and runs sends from other threads while it waits. WM_QUIT ends
  // the loop.
  while (GetMessageA(&msg, 0, 0, 0)) {
    DispatchMessageA(&msg);
    // Tested after the dispatch, so the last message is handled too and anything behind it stays
    // queued.
    if (msg.message == last) break;
  }
}

TEST_F(QueueTest, SendMessageIsReentrantAndDirect) {
  HWND a = Top(), b = Top();
  Handlers()[a] = [b](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    // Markers with no window, logged before and after the nested send, show where each call starts
    // and returns.
    Log().push_back(Entry{0, WM_USER + 100, w, 0});
    *r = SendMessageA(b, WM_USER + 1, w + 1, 0) + 1;
    Log().push_back(Entry{0, WM_USER + 101, w, 0});
    return true;
  };
  Handlers()[b] = [a](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (m != WM_USER + 1) return false;
    *r = w < 3 ? SendMessageA(a, WM_USER, w + 1, 0) * 10 : 5;
    return true;
  };
  Log().clear();
  // The calls nest with w going 0, 1, 2, 3. The innermost returns 5, then a gives 6, b gives 60
  // and a gives 61.
  EXPECT_EQ(SendMessageA(a, WM_USER, 0, 0), (5 + 1) * 10 + 1);
  EXPECT_FALSE(InSendMessage());
  // Window 0 takes the entries of every window, so both windows and the markers appear in one
  // order.
  const auto order = MessagesOf(0, {WM_USER, WM_USER + 1, WM_USER + 100, WM_USER + 101});
  // Both closing markers come last because the outer call cannot finish before the inner one.
  const std::vector<UINT> expected{WM_USER,     WM_USER + 100, WM_USER + 1, WM_USER,       WM_USER + 100,
                                   WM_USER + 1, WM_USER + 101, WM_USER + 101};
  EXPECT_EQ(order, expected);
}

TEST_F(QueueTest, PostedMessagesComeFirstInFirstOut) {
  HWND a = Top(), b = Top();
  Pump();
  // Even numbers go to b and odd ones to a, so the order must hold across windows and not just
  // within one.
  for (int i = 0; i < 5; ++i) PostMessageA(i % 2 ? a : b, WM_USER + i, i, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
  MSG msg;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + i));
    EXPECT_EQ(msg.hwnd, i % 2 ? a : b);
  }
  ASSERT_TRUE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(msg.hwnd, 0u);
  EXPECT_FALSE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, FiltersAndNoRemove) {
  HWND a = Top(), b = Top();
  HWND child = Child(a, 1, 0, 0, 5, 5);
  Pump();
  PostMessageA(b, WM_USER, 0, 0);
  PostMessageA(child, WM_USER + 1, 0, 0);
  PostMessageA(a, WM_USER + 2, 0, 0);
  MSG msg;
  // The message for b is older but does not match the filter, so it is passed over and left in
  // place.
  ASSERT_TRUE(PeekMessageA(&msg, a, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, child);  // a window's filter takes its children's too
  // A message range can take an entry from behind others without disturbing their order.
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  ASSERT_TRUE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  // This filter takes only messages that belong to no window, and the one still queued belongs to
  // the child.
  EXPECT_FALSE(PeekMessageA(&msg, static_cast<HWND>(-1), 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
}

TEST_F(QueueTest, QuitComesAfterPostedMessages) {
  // Quit is requested first yet delivered last: it is held back until the posted messages are
  // gone.
  PostQuitMessage(3);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
  MSG msg;
  EXPECT_TRUE(GetMessageA(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  EXPECT_FALSE(GetMessageA(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  // A bad window filter gives -1, which is neither the 0 of a quit nor a message.
  EXPECT_EQ(GetMessageA(&msg, 0x12345, 0, 0), -1);
}

TEST_F(QueueTest, PostToABadWindowFails) {
  EXPECT_FALSE(PostMessageA(0x7777, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageA(0x7777, WM_USER, 0, 0), 0);
  HWND a = Top();
  PostMessageA(a, WM_USER, 0, 0);
  DestroyWindow(a);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, 0, WM_USER, WM_USER, PM_REMOVE));  // dropped with its window
}

TEST_F(QueueTest, RegisteredMessageIds) {
  const UINT first = RegisterWindowMessageA("bxCDialog_InitContextHelp");
  // Registered ids lie from 0xC000 to 0xFFFF, clear of the WM_USER and WM_APP ranges.
  EXPECT_GE(first, 0xC000u);
  EXPECT_LE(first, 0xFFFFu);
  // Names are matched without regard to case, so both spellings share one id.
  EXPECT_EQ(RegisterWindowMessageA("BXCDIALOG_INITCONTEXTHELP"), first);
  const UINT second = RegisterWindowMessageA("popITEMSEL");
  EXPECT_NE(second, first);
  EXPECT_GE(second, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST_F(QueueTest, SendFromAnotherThreadRunsOnTheOwner) {
  HWND a = Top();
  DWORD handled_on = 0;
  bool in_send = false;
  Handlers()[a] = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    handled_on = GetCurrentThreadId();
    in_send = InSendMessage();
    *r = static_cast<LRESULT>(w * 2);
    return true;
  };
  LRESULT result = 0;
  std::thread sender([&] {
    // The sender waits here until the owner has run the handler, so the message posted next marks
    // the end of the work.
    result = SendMessageA(a, WM_USER, 21, 0);
    PostMessageA(a, WM_USER + 1, 0, 0);
  });
  // The owner must read messages before it joins; joining first would leave each thread waiting
  // for the other.
  DispatchUntil(WM_USER + 1);
  sender.join();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(handled_on, GetCurrentThreadId());
  EXPECT_TRUE(in_send);
}

// Another thread showing and placing a window hands the work to the
// window's own thread, which owns its state (scripts/tsan runs this one under
// ThreadSanitizer); the caller waits for the result.
TEST_F(QueueTest, AnotherThreadShowsAndMovesAWindowThroughItsOwnThread) {
  HWND a = Top(10, 10, 200, 150, WS_OVERLAPPEDWINDOW);
  Pump();
  // Shared with the handler, which holds its own reference and so does not depend on this test's
  // locals.
  auto seen_on = std::make_shared<std::vector<DWORD>>();
  Handlers()[a] = [seen_on](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_SHOWWINDOW || m == WM_WINDOWPOSCHANGED) seen_on->push_back(GetCurrentThreadId());
    return false;
  };
  // Both start as the opposite of what is expected, so a call that never ran would fail the
  // checks.
  BOOL was_visible = TRUE, moved = FALSE;
  std::thread other([&] {
    was_visible = ShowWindow(a, SW_SHOWNORMAL);
    moved = SetWindowPos(a, 0, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(a, WM_USER + 1, 0, 0);
  });
  // The owner reads the window's place meanwhile, as its painting would.
  MSG msg{};
  // Peeking does not block, so the owner keeps reading the rectangle while the other thread's
  // requests come in.
  while (msg.message != WM_USER + 1) {
    if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RECT probe;
    GetWindowRect(a, &probe);
  }
  other.join();
  // ShowWindow returns the earlier visibility, and the window was created without WS_VISIBLE.
  EXPECT_FALSE(was_visible);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(IsWindowVisible(a));
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  ASSERT_FALSE(seen_on->empty());
  for (DWORD thread : *seen_on) EXPECT_EQ(thread, GetCurrentThreadId());
}

// Work for a window's thread that it does not take in time is withdrawn,
// never run later against what its caller has let go.
TEST_F(QueueTest, WorkTheOwnerDoesNotTakeInTimeIsWithdrawn) {
  HWND a = Top();
  Pump();
  bool ran = false, taken = true;
  // The owner sits in join and reads no messages, so the 50 millisecond wait must run out.
  std::thread other([&] { taken = platform::user::RunOnWindowThread(a, [&] { ran = true; }, 50); });
  other.join();
  // Work left in the queue by mistake would run here and set the flag.
  Pump();
  EXPECT_FALSE(taken);
  EXPECT_FALSE(ran);
  // Taken when the owner reads its messages meanwhile.
  std::thread again([&] {
    // With no time limit this returns only once the owner has taken the work, which DispatchUntil
    // does below.
    taken = platform::user::RunOnWindowThread(a, [&] { ran = true; }, INFINITE);
    PostMessageA(a, WM_USER + 1, 0, 0);
  });
  DispatchUntil(WM_USER + 1);
  again.join();
  EXPECT_TRUE(taken);
  EXPECT_TRUE(ran);
}

TEST_F(QueueTest, MessageTimeAndPosFollowTheLastMessage) {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
  // The clock stands at 1050 when the message is taken, but the time reported is that of posting,
  // 1000.
  clock->advance(50);
  MSG msg;
  PeekMessageA(&msg, 0, 0, 0, PM_REMOVE);
  EXPECT_EQ(GetMessageTime(), 1000);
  // Later tests would otherwise keep running on the virtual clock, which moves only when advanced.
  platform::SetClockSource(nullptr);
}

}  // namespace
}  // namespace usertest
