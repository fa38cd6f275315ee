// Windows by their messages: creation and destruction order, the tree,
// text, window longs and subclassing, placement and z-order.
#include "recorder.h"

#include <platform/core.h>

namespace usertest {
namespace {

using WindowTest = UserTest;

TEST_F(WindowTest, CreationSendsMessagesInPlatformOrder) {
  HWND top = Top(10, 10, 200, 150, WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(top);
  const auto order = MessagesOf(top, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE});
  EXPECT_EQ(order, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_FALSE(IsWindowVisible(top));
  char text[32];
  EXPECT_EQ(GetWindowTextA(top, text, sizeof text), 3);
  EXPECT_STREQ(text, "Top");
}

TEST_F(WindowTest, CreateStructCarriesTheArguments) {
  HWND top = Top();
  int param = 7;
  CREATESTRUCTA seen{};
  HWND child = 0;
  Handlers()[0] = nullptr;
  Log().clear();
  child = CreateWindowExA(WS_EX_CLIENTEDGE, kClass, "kid", WS_CHILD, 5, 6, 70, 80, top, static_cast<HMENU>(42), 0, &param);
  for (const Entry& e : Log())
    if (e.hwnd == child && e.message == WM_CREATE) seen = *reinterpret_cast<const CREATESTRUCTA*>(e.lParam);
  EXPECT_EQ(seen.lpCreateParams, &param);
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.cy, 80);
  EXPECT_EQ(seen.hwndParent, top);
  EXPECT_EQ(seen.dwExStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(GetDlgCtrlID(child), 42);
  EXPECT_EQ(GetDlgItem(top, 42), child);
  // The parent hears of the new child.
  bool notified = false;
  for (const Entry& e : Log())
    if (e.hwnd == top && e.message == WM_PARENTNOTIFY && LOWORD(e.wParam) == WM_CREATE) notified = static_cast<HWND>(e.lParam) == child;
  EXPECT_TRUE(notified);
}

TEST_F(WindowTest, FailedCreationLeavesNoWindow) {
  struct Case {
    UINT message;
    LRESULT answer;
  };
  for (const Case c : {Case{WM_NCCREATE, FALSE}, Case{WM_CREATE, -1}}) {
    static Case current;
    current = c;
    WNDCLASSA wc{};
    wc.lpszClassName = c.message == WM_NCCREATE ? "RefuseNc" : "RefuseCreate";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      Log().push_back(Entry{h, m, w, l});
      if (m == current.message) return current.answer;
      return DefWindowProcA(h, m, w, l);
    };
    ASSERT_TRUE(RegisterClassA(&wc));
    Log().clear();
    EXPECT_EQ(CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
    ASSERT_FALSE(Log().empty());
    EXPECT_FALSE(IsWindow(Log().front().hwnd));
    EXPECT_EQ(Log().back().message, static_cast<UINT>(WM_NCDESTROY));
    const auto destroys = MessagesOf(0, {WM_DESTROY});
    EXPECT_EQ(destroys.size(), c.message == WM_CREATE ? 1u : 0u);
    EXPECT_TRUE(UnregisterClassA(wc.lpszClassName, 0));
  }
}

TEST_F(WindowTest, ChildNeedsAParentAndClassMustExist) {
  EXPECT_EQ(CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(WindowTest, DestroyOrderIsParentFirstThenChildrenFirst) {
  HWND top = Top();
  HWND a = Child(top, 1, 0, 0, 50, 50);
  HWND a1 = Child(a, 11, 0, 0, 10, 10);
  HWND b = Child(top, 2, 60, 0, 50, 50);
  HWND owned = CreateWindowExA(0, kClass, "owned", WS_POPUP, 0, 0, 10, 10, a, 0, 0, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  const auto trace = Trace({WM_DESTROY, WM_NCDESTROY});
  const std::vector<std::pair<HWND, UINT>> expected{
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY}, {a, WM_DESTROY},     {a1, WM_DESTROY},
      {b, WM_DESTROY},     {a1, WM_NCDESTROY},    {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(trace, expected);
  for (HWND h : {top, a, a1, b, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowTest, DestroyInsideDestroyIsHarmless) {
  HWND top = Top();
  Handlers()[top] = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_DESTROY) {
      EXPECT_TRUE(DestroyWindow(h));
    }
    return false;
  };
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_EQ(MessagesOf(top, {WM_NCDESTROY}).size(), 1u);
}

TEST_F(WindowTest, TreeWalksFollowCreationOrder) {
  HWND top = Top();
  HWND a = Child(top, 1, 0, 0, 10, 10), b = Child(top, 2, 0, 0, 10, 10), c = Child(top, 3, 0, 0, 10, 10);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetParent(b), top);
  EXPECT_TRUE(IsChild(top, b));
  std::vector<HWND> seen;
  EnumChildWindows(top, [](HWND h, LPARAM p) {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{a, b, c}));
  EXPECT_EQ(FindWindowA(kClass, "Top"), top);
  EXPECT_EQ(FindWindowA(nullptr, "nothing"), 0u);
}

TEST_F(WindowTest, TextGoesThroughMessages) {
  HWND top = Top();
  Log().clear();
  EXPECT_TRUE(SetWindowTextA(top, "Hello"));
  EXPECT_EQ(GetWindowTextLengthA(top), 5);
  char small[4];
  EXPECT_EQ(GetWindowTextA(top, small, sizeof small), 3);
  EXPECT_STREQ(small, "Hel");
  EXPECT_EQ(MessagesOf(top, {WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}),
            (std::vector<UINT>{WM_SETTEXT, WM_GETTEXTLENGTH, WM_GETTEXT}));
}

std::map<HWND, WNDPROC>& Previous() {
  static std::map<HWND, WNDPROC> previous;
  return previous;
}

LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) return CallWindowProcA(Previous()[hwnd], hwnd, message, wParam, reinterpret_cast<LPARAM>("sub"));
  return CallWindowProcA(Previous()[hwnd], hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassingThroughTheWindowProcedure) {
  HWND top = Top();
  Previous()[top] = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(Previous()[top], RecordingProc);
  Log().clear();
  SetWindowTextA(top, "original");
  char text[16];
  GetWindowTextA(top, text, sizeof text);
  EXPECT_STREQ(text, "sub");
  EXPECT_EQ(MessagesOf(top, {WM_SETTEXT}).size(), 1u);  // the old procedure still saw it
  EXPECT_EQ(GetClassLongPtrA(top, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(RecordingProc));
}

TEST_F(WindowTest, WindowLongsAndExtraBytes) {
  HWND top = Top();
  EXPECT_EQ(SetWindowLongPtrA(top, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(top, GWLP_USERDATA), 1234);
  EXPECT_EQ(SetWindowLongPtrA(top, 8, 0x1122334455LL), 0);
  EXPECT_EQ(GetWindowLongPtrA(top, 8), 0x1122334455LL);
  EXPECT_EQ(GetWindowLongA(top, 0), 0);
  EXPECT_EQ(SetWindowLongPtrA(top, 9, 1), 0);  // would run past 16 bytes
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(GetWindowLongA(top, GWLP_WNDPROC), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  Log().clear();
  const LONG style = GetWindowLongA(top, GWL_STYLE);
  SetWindowLongA(top, GWL_STYLE, style | WS_VSCROLL);
  EXPECT_EQ(MessagesOf(top, {WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_TRUE(GetWindowLongA(top, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(GetWindowLongPtrA(0x12345, GWL_STYLE), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowTest, SetWindowPosSizesAndNotifies) {
  HWND top = Top(10, 10, 200, 150);
  HWND child = Child(top, 1, 5, 5, 50, 40);
  Log().clear();
  ASSERT_TRUE(SetWindowPos(child, 0, 20, 30, 80, 60, SWP_NOZORDER));
  EXPECT_EQ(MessagesOf(child, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
  for (const Entry& e : Log()) {
    if (e.hwnd == child && e.message == WM_SIZE) {
      EXPECT_EQ(e.lParam, MAKELONG(80, 60));
    }
  }
  RECT r;
  GetWindowRect(child, &r);
  RECT parent_client;
  GetClientRect(top, &parent_client);
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  EXPECT_EQ(r.left, origin.x + 20);
  EXPECT_EQ(r.bottom - r.top, 60);
  // A move alone sends no WM_SIZE.
  Log().clear();
  MoveWindow(child, 0, 0, 80, 60, TRUE);
  EXPECT_EQ(MessagesOf(child, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE}));
}

TEST_F(WindowTest, WindowPosChangingMayAlterTheRequest) {
  HWND top = Top();
  Handlers()[top] = [](HWND, UINT m, WPARAM, LPARAM l, LRESULT*) {
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(l)->cx = 321;
    return false;
  };
  SetWindowPos(top, 0, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOMOVE);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.right - r.left, 321);
}

TEST_F(WindowTest, ZOrderFollowsSetWindowPos) {
  HWND top = Top();
  HWND a = Child(top, 1, 0, 0, 10, 10), b = Child(top, 2, 0, 0, 10, 10), c = Child(top, 3, 0, 0, 10, 10);
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c);
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  // Top-most windows stay in front of the others.
  HWND other = Top();
  SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(0), top);
  EXPECT_TRUE(GetWindowLongA(top, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowTest, ShowWindowReportsAndNotifies) {
  HWND top = Top(10, 10, 200, 150, WS_OVERLAPPEDWINDOW);
  Log().clear();
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_EQ(MessagesOf(top, {WM_SHOWWINDOW}).size(), 1u);
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(top));
  EXPECT_FALSE(ShowWindow(top, SW_HIDE));
  ShowWindow(top, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(top));
  RECT client;
  GetClientRect(top, &client);
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
  ShowWindow(top, SW_RESTORE);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.right - r.left, 200);
}

TEST_F(WindowTest, PlacementKeepsTheStateAndTheWayBackFromMinimised) {
  HWND top = Top(10, 20, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  WINDOWPLACEMENT p{};
  ShowWindow(top, SW_SHOWMAXIMIZED);
  ShowWindow(top, SW_MINIMIZE);
  ASSERT_TRUE(GetWindowPlacement(top, &p));
  EXPECT_EQ(p.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  EXPECT_EQ(p.flags, static_cast<UINT>(WPF_RESTORETOMAXIMIZED));
  EXPECT_EQ(p.rcNormalPosition.left, 10);
  EXPECT_EQ(p.rcNormalPosition.bottom, 170);
  ShowWindow(top, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(top));
  ShowWindow(top, SW_RESTORE);
  ShowWindow(top, SW_MINIMIZE);
  ASSERT_TRUE(GetWindowPlacement(top, &p));
  EXPECT_EQ(p.flags, 0u) << "minimised from the normal state";
  ShowWindow(top, SW_SHOWNORMAL);
  EXPECT_FALSE(IsZoomed(top));
  EXPECT_FALSE(IsIconic(top));

  // A hidden window still tells its state.
  ShowWindow(top, SW_SHOWMAXIMIZED);
  ShowWindow(top, SW_HIDE);
  ASSERT_TRUE(GetWindowPlacement(top, &p));
  EXPECT_EQ(p.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));

  // A placement made while hidden with the flag set restores to maximised.
  HWND later = Top(0, 0, 300, 200, WS_OVERLAPPEDWINDOW);
  WINDOWPLACEMENT set{sizeof set, WPF_RESTORETOMAXIMIZED, SW_HIDE, {0, 0}, {-1, -1}, {30, 40, 330, 240}};
  ASSERT_TRUE(SetWindowPlacement(later, &set));
  EXPECT_FALSE(IsWindowVisible(later));
  RECT r;
  GetWindowRect(later, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.right, 330);
  ShowWindow(later, SW_SHOWMINNOACTIVE);
  EXPECT_TRUE(IsIconic(later));
  ShowWindow(later, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(later));
}

TEST_F(WindowTest, EnableWindowSendsEnableAndDropsFocus) {
  HWND top = Top();
  HWND child = Child(top, 1, 0, 0, 20, 20);
  SetFocus(child);
  ASSERT_EQ(GetFocus(), child);
  Log().clear();
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(GetFocus(), 0u);
  EXPECT_EQ(MessagesOf(child, {WM_ENABLE, WM_KILLFOCUS}), (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(SetFocus(child), 0u);
}

TEST_F(WindowTest, NonClientAreaFollowsTheStyles) {
  struct Case {
    DWORD style;
    DWORD ex_style;
    int left, top;
  };
  for (const Case c : {Case{WS_POPUP, 0, 0, 0}, Case{WS_POPUP | WS_BORDER, 0, 1, 1},
                       Case{WS_OVERLAPPEDWINDOW, 0, 4, 4 + 19}, Case{WS_POPUP | WS_CAPTION, 0, 3, 3 + 19},
                       Case{WS_POPUP, WS_EX_CLIENTEDGE, 2, 2}, Case{WS_POPUP | WS_DLGFRAME, WS_EX_DLGMODALFRAME, 3, 3}}) {
    HWND w = CreateWindowExA(c.ex_style, kClass, "", c.style, 100, 100, 300, 200, 0, 0, 0, nullptr);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x - 100, c.left) << std::hex << c.style;
    EXPECT_EQ(origin.y - 100, c.top) << std::hex << c.style;
    RECT adjusted{0, 0, 10, 10};
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex_style);
    EXPECT_EQ(adjusted.left, -c.left);
    EXPECT_EQ(adjusted.top, -c.top);
    DestroyWindow(w);
  }
}

TEST_F(WindowTest, MappingAndHitTesting) {
  HWND top = Top(100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, 10, 20, 50, 50);
  POINT p{0, 0};
  MapWindowPoints(child, top, &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  POINT screen{0, 0};
  ClientToScreen(child, &screen);
  EXPECT_EQ(screen.x, 110);
  ScreenToClient(child, &screen);
  EXPECT_EQ(screen.x, 0);
  EXPECT_EQ(WindowFromPoint(POINT{115, 125}), child);
  EXPECT_EQ(WindowFromPoint(POINT{200, 200}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), child);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{200, 100}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{400, 100}), 0u);
  // A window answering HTTRANSPARENT lets the point through to its parent.
  Handlers()[child] = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_NCHITTEST) return false;
    *r = HTTRANSPARENT;
    return true;
  };
  EXPECT_EQ(WindowFromPoint(POINT{115, 125}), top);
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(WindowTest, SetParentMovesTheWindowKeepingItsCoordinates) {
  HWND a = Top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND b = Top(300, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND child = Child(a, 1, 10, 20, 30, 30);
  EXPECT_EQ(SetParent(child, b), a);
  EXPECT_EQ(GetParent(child), b);
  EXPECT_EQ(GetWindow(a, GW_CHILD), 0u);
  EXPECT_EQ(GetWindow(b, GW_CHILD), child);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 310);
  EXPECT_EQ(r.top, 20);
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(SetParent(b, child), 0u);  // never under its own descendant
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  DestroyWindow(b);
  EXPECT_FALSE(IsWindow(child));
}

}  // namespace
}  // namespace usertest
