// User-interface threads: the object made from its class, its InitInstance,
// message loop and ExitInstance on a thread of its own (its windows'
// messages, sent from the starting thread, handled by that loop), the
// object deleted when the thread ends, and the suspended start.
#include <platform/afx/wnd.h>
#include <platform/afx/win_thread.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr UINT kAsk = WM_USER + 7;

std::atomic<int> g_inits{0};
std::atomic<int> g_exits{0};
std::atomic<int> g_deleted{0};
std::atomic<DWORD> g_loopThread{0};
std::atomic<bool> g_knewItself{false};
std::atomic<HWND> g_window{0};
std::atomic<bool> g_failInit{false};

// Answers kAsk with the id of the thread that handles it.
LRESULT CALLBACK AskProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kAsk) return static_cast<LRESULT>(GetCurrentThreadId());
  if (message == WM_DESTROY) PostQuitMessage(5);
  return DefWindowProcA(window, message, wParam, lParam);
}

class AskingThread : public CWinThread {
  DECLARE_DYNCREATE(AskingThread)
 public:
  ~AskingThread() override { ++g_deleted; }
  BOOL InitInstance() override {
    ++g_inits;
    g_knewItself = AfxGetThread() == this;
    g_loopThread = GetCurrentThreadId();
    if (g_failInit) return FALSE;
    WNDCLASSA wc{};
    wc.lpfnWndProc = AskProc;
    wc.lpszClassName = "AskingThreadWindow";
    RegisterClassA(&wc);
    g_window = CreateWindowExA(0, "AskingThreadWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    return g_window.load() != 0;
  }
  int ExitInstance() override {
    ++g_exits;
    return CWinThread::ExitInstance();
  }
};
IMPLEMENT_DYNCREATE(AskingThread, CWinThread)

bool WaitFor(const std::atomic<int>& counter, int value) {
  for (int i = 0; i < 500 && counter.load() < value; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return counter.load() >= value;
}

class WinThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    g_inits = g_exits = g_deleted = 0;
    g_loopThread = 0;
    g_knewItself = false;
    g_window = 0;
    g_failInit = false;
  }
};

TEST_F(WinThreadTest, TheThreadRunsItsLoopOnItsOwnQueueAndDeletesItsObject) {
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(AskingThread));
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(AfxGetThread(), thread) << "the new thread's object is not the starting thread's";
  ASSERT_TRUE(WaitFor(g_inits, 1));
  for (int i = 0; i < 500 && g_window.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const HWND window = g_window.load();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(g_knewItself.load()) << "AfxGetThread on the thread is its object";
  EXPECT_NE(g_loopThread.load(), GetCurrentThreadId());
  // A sent message is handled by the thread's own loop.
  EXPECT_EQ(static_cast<DWORD>(SendMessageA(window, kAsk, 0, 0)), g_loopThread.load());
  PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor(g_deleted, 1));
  EXPECT_EQ(g_exits.load(), 1);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(WinThreadTest, ASuspendedThreadWaitsForItsResumption) {
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(AskingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(g_inits.load(), 0) << "nothing runs before the resumption";
  g_failInit = true;
  EXPECT_EQ(AfxResumeThread(thread), 1u);
  EXPECT_EQ(AfxResumeThread(thread), 0xFFFFFFFFu) << "resumed once only";
  // A failed InitInstance ends the thread at once, through ExitInstance.
  ASSERT_TRUE(WaitFor(g_deleted, 1));
  EXPECT_EQ(g_inits.load(), 1);
  EXPECT_EQ(g_exits.load(), 1);
}

TEST_F(WinThreadTest, AClassThatIsNoThreadStartsNothing) {
  EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);
  EXPECT_EQ(AfxBeginThread(nullptr), nullptr);
  EXPECT_EQ(AfxResumeThread(nullptr), 0xFFFFFFFFu);
}

}  // namespace
