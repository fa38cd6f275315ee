// Hooks: chain order, vetoes, unhooking inside a hook, the message hooks
// and CallMsgFilterA.
#include "recorder.h"

#include <platform/core.h>
#include <platform/display.h>
#include <platform/sync.h>

#include <algorithm>
#include <string>

namespace usertest {
namespace {

// Hook procedures are plain functions without a context argument, so they record into this one
// shared list. It lives inside a function and is built on first use.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Each procedure needs its own handle to pass the call on, so the handles sit where both the tests
// and the procedures can reach them.
HHOOK first_hook = 0, second_hook = 0;
// While this is not zero, Second returns it and stops the chain.
LRESULT veto = 0;

LRESULT CALLBACK First(int code, WPARAM wParam, LPARAM lParam) {
  Calls().push_back("first");
  return CallNextHookEx(first_hook, code, wParam, lParam);
}

// Logs its name, then for the listed window events also the code, so HCBT_CREATEWND adds "cbt3".
// MSGF_DIALOGBOX is 0 and matches none of the listed codes, which is why the message filter tests
// can expect exactly one entry per call.
LRESULT CALLBACK Second(int code, WPARAM wParam, LPARAM lParam) {
  Calls().push_back("second");
  if (code == HCBT_CREATEWND || code == HCBT_DESTROYWND || code == HCBT_ACTIVATE || code == HCBT_SETFOCUS ||
      code == HCBT_MINMAX)
    Calls().push_back("cbt" + std::to_string(code));
  if (veto) return veto;
  return CallNextHookEx(second_hook, code, wParam, lParam);
}

// Takes itself off the chain and then passes the call on with the handle it has just given up. The
// next hook must still be found from that handle.
LRESULT CALLBACK SelfRemoving(int code, WPARAM wParam, LPARAM lParam) {
  Calls().push_back("self");
  UnhookWindowsHookEx(second_hook);
  return CallNextHookEx(second_hook, code, wParam, lParam);
}

class HookTest : public UserTest {
 protected:
  // The hooks go before the base teardown so that its work does not run through them. A test that
  // set just one handle leaves the other at 0, and the result of unhooking is ignored.
  void TearDown() override {
    for (HHOOK h : {first_hook, second_hook}) UnhookWindowsHookEx(h);
    first_hook = second_hook = 0;
    veto = 0;
    Calls().clear();
    UserTest::TearDown();
  }
};

TEST_F(HookTest, ChainsRunNewestFirst) {
  first_hook = SetWindowsHookExA(WH_MSGFILTER, First, 0, GetCurrentThreadId());
  second_hook = SetWindowsHookExA(WH_MSGFILTER, Second, 0, GetCurrentThreadId());
  MSG msg{};
  // First passes the call on past the end of the chain, which gives 0, so the filter reports that
  // nobody claimed the message.
  EXPECT_FALSE(CallMsgFilterA(&msg, MSGF_DIALOGBOX));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"second", "first"}));
  veto = 1;
  Calls().clear();
  EXPECT_TRUE(CallMsgFilterA(&msg, MSGF_DIALOGBOX));  // the newest stops the chain
  EXPECT_EQ(Calls(), std::vector<std::string>{"second"});
}

TEST_F(HookTest, UnhookingInsideAHookKeepsTheChain) {
  first_hook = SetWindowsHookExA(WH_MSGFILTER, First, 0, GetCurrentThreadId());
  second_hook = SetWindowsHookExA(WH_MSGFILTER, SelfRemoving, 0, GetCurrentThreadId());
  MSG msg{};
  CallMsgFilterA(&msg, 0);
  // The older hook still runs in the very call in which the newer one removed itself. The second
  // call below reaches the older one alone.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"self", "first"}));
  Calls().clear();
  CallMsgFilterA(&msg, 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{"first"});
  EXPECT_FALSE(UnhookWindowsHookEx(second_hook));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
  // The handle is already dead, so it is cleared to keep TearDown from unhooking it again.
  second_hook = 0;
}

TEST_F(HookTest, CbtSeesAndVetoesWindowEvents) {
  second_hook = SetWindowsHookExA(WH_CBT, Second, 0, GetCurrentThreadId());
  HWND top = Top();
  ASSERT_TRUE(top);
  // This is a reference to the live list, which also holds a "second" for each call, so the checks
  // search for an entry and do not compare the whole list.
  const auto& calls = Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "cbt3"), calls.end());  // HCBT_CREATEWND
  EXPECT_NE(std::find(calls.begin(), calls.end(), "cbt5"), calls.end());  // HCBT_ACTIVATE
  Log().clear();
  // From here every CBT event is refused, so creation, destruction and minimising can be checked
  // with one switch.
  veto = 1;
  EXPECT_FALSE(Top());  // creation refused: no messages at all
  EXPECT_TRUE(Log().empty());
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_TRUE(IsWindow(top));
  // ShowWindow returns whether the window was visible before the call, so TRUE does not mean that
  // it was minimised. IsIconic settles that.
  EXPECT_TRUE(ShowWindow(top, SW_MINIMIZE));  // HCBT_MINMAX refused: still visible, not iconic
  EXPECT_FALSE(IsIconic(top));
  // The refusal has to end first, or this DestroyWindow would be vetoed like the one above.
  veto = 0;
  EXPECT_TRUE(DestroyWindow(top));
}

TEST_F(HookTest, CreateHookMayMoveTheWindow) {
  // A lambda used as a hook procedure cannot capture, so the handle it passes on must be static.
  static HHOOK hook;
  hook = SetWindowsHookExA(WH_CBT, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // lpcs points at the creation parameters still in use, so writing to x replaces the requested
    // left edge of 10 with 77.
    if (code == HCBT_CREATEWND) reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->x = 77;
    return CallNextHookEx(hook, code, wParam, lParam);
  }, 0, GetCurrentThreadId());
  HWND top = Top(10, 10, 100, 100, WS_POPUP);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 77);
  UnhookWindowsHookEx(hook);
}

TEST_F(HookTest, MessageHooksSeeSendsAndTakes) {
  static std::vector<UINT> sent, returned, taken;
  static HHOOK hooks[3];
  // Static lists keep their contents when the test is repeated in one process, so they start empty
  // by hand.
  sent.clear(), returned.clear(), taken.clear();
  HWND top = Top();
  // Messages left from creating the window are drained before the hooks go in, so the lists hold
  // just what the test causes.
  Pump();
  hooks[0] = SetWindowsHookExA(WH_CALLWNDPROC, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    sent.push_back(reinterpret_cast<CWPSTRUCT*>(lParam)->message);
    return CallNextHookEx(hooks[0], code, wParam, lParam);
  }, 0, GetCurrentThreadId());
  hooks[1] = SetWindowsHookExA(WH_CALLWNDPROCRET, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    returned.push_back(static_cast<UINT>(reinterpret_cast<CWPRETSTRUCT*>(lParam)->lResult));
    return CallNextHookEx(hooks[1], code, wParam, lParam);
  }, 0, GetCurrentThreadId());
  hooks[2] = SetWindowsHookExA(WH_GETMESSAGE, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    taken.push_back(msg->message);
    if (msg->message == WM_USER + 1) msg->wParam = 99;  // the hook may change the message
    return CallNextHookEx(hooks[2], code, wParam, lParam);
  }, 0, GetCurrentThreadId());
  SendMessageA(top, WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(sent, std::vector<UINT>{WM_GETTEXTLENGTH});
  // This hook runs after the window procedure and sees its result: the length of the title, 3.
  EXPECT_EQ(returned, std::vector<UINT>{3});  // "Top"
  PostMessageA(top, WM_USER + 1, 1, 0);
  MSG msg;
  // Both filter bounds are WM_USER + 1, so no other message can be taken and the list ends with
  // exactly one entry. The message was posted with wParam 1 and arrives with 99, as the hook ran
  // before GetMessageA returned.
  ASSERT_TRUE(GetMessageA(&msg, top, WM_USER + 1, WM_USER + 1));
  EXPECT_EQ(msg.wParam, 99u);
  EXPECT_EQ(taken, std::vector<UINT>{WM_USER + 1});
  for (HHOOK h : hooks) UnhookWindowsHookEx(h);
}

TEST_F(HookTest, KeyboardAndMouseHooksCanEatInput) {
  static HHOOK keys, mouse;
  HWND top = Top(0, 0, 200, 150, WS_POPUP | WS_VISIBLE);
  Pump();
  Log().clear();
  // A result other than zero eats the key. 'Q' gives 1 and is dropped, 'W' gives 0 and goes
  // through.
  keys = SetWindowsHookExA(WH_KEYBOARD, [](int, WPARAM wParam, LPARAM) -> LRESULT { return wParam == 'Q'; }, 0,
                           GetCurrentThreadId());
  // The press is eaten and the release is let through, so the two can be told apart in the log.
  mouse = SetWindowsHookExA(WH_MOUSE, [](int, WPARAM wParam, LPARAM) -> LRESULT { return wParam == WM_LBUTTONDOWN; },
                            0, GetCurrentThreadId());
  platform::display::InjectKey('Q', true);
  platform::display::InjectKey('W', true);
  platform::display::InjectMouse(20, 20, platform::display::Button::Left, true);
  platform::display::InjectMouse(20, 20, platform::display::Button::Left, false);
  Pump();
  const auto keys_seen = MessagesOf(top, {WM_KEYDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP});
  // The one WM_KEYDOWN is that of 'W', and the button release arrives without its press.
  EXPECT_EQ(keys_seen, (std::vector<UINT>{WM_KEYDOWN, WM_LBUTTONUP}));
  UnhookWindowsHookEx(keys);
  UnhookWindowsHookEx(mouse);
  // The hooks are gone by now, so these releases pass and neither key stays down for later tests.
  platform::display::InjectKey('Q', false);
  platform::display::InjectKey('W', false);
}

TEST_F(HookTest, SentMessagesSeeTheHooksOfTheirKindUntilTheLastGoes) {
  static int seen[2];
  static HHOOK hooks[2];
  seen[0] = seen[1] = 0;
  HWND top = Top();
  Pump();
  hooks[0] = SetWindowsHookExA(WH_CALLWNDPROC, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    ++seen[0];
    return CallNextHookEx(hooks[0], code, wParam, lParam);
  }, 0, GetCurrentThreadId());
  hooks[1] = SetWindowsHookExA(WH_CALLWNDPROC, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    ++seen[1];
    return CallNextHookEx(hooks[1], code, wParam, lParam);
  }, 0, GetCurrentThreadId());
  SendMessageA(top, WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 1);
  // Removing one of two hooks of the same kind must leave the other working: the next send raises
  // the first count to 2 while the second stays at 1.
  ASSERT_TRUE(UnhookWindowsHookEx(hooks[1]));
  EXPECT_FALSE(UnhookWindowsHookEx(hooks[1]));  // once only: the other stays counted
  SendMessageA(top, WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[1], 1);
  // A hook of another kind, or of another thread, is not this send's.
  first_hook = SetWindowsHookExA(WH_CALLWNDPROCRET, First, 0, GetCurrentThreadId());
  // The thread id is deliberately not this thread's, so Second must stay silent when this thread
  // sends.
  second_hook = SetWindowsHookExA(WH_CALLWNDPROC, Second, 0, GetCurrentThreadId() + 1000);
  ASSERT_TRUE(UnhookWindowsHookEx(hooks[0]));
  Calls().clear();
  SendMessageA(top, WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(seen[0], 2);
  // With the last WH_CALLWNDPROC hook of this thread gone, just the WH_CALLWNDPROCRET hook answers
  // the send.
  EXPECT_EQ(Calls(), std::vector<std::string>{"first"});
}

TEST_F(HookTest, UnknownKindsAreRefused) {
  EXPECT_FALSE(SetWindowsHookExA(WH_JOURNALRECORD, First, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_FILTER));
  // A known kind without a procedure is refused too.
  EXPECT_FALSE(SetWindowsHookExA(WH_CBT, nullptr, 0, 0));
}

}  // namespace
}  // namespace usertest
