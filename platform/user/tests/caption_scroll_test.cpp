// The "?" caption box and a window's own scroll bars, worked by injected
// mouse input.
#include "recorder.h"

#include <platform/display.h>
#include <platform/gdi.h>

namespace usertest {
namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

void Click(POINT p) {
  InjectMouse(p.x, p.y, Button::Left, true);
  InjectMouse(p.x, p.y, Button::Left, false);
}

class CaptionHelpTest : public UserTest {
 protected:
  static constexpr DWORD kHelpStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

  static HWND HelpWindow(DWORD ex_style = WS_EX_CONTEXTHELP, DWORD style = kHelpStyle) {
    return CreateWindowExA(ex_style, kClass, "Help", style, 40, 40, 240, 160, 0, 0, 0, nullptr);
  }

  // The middle of the caption slot `slot` boxes in from the right edge.
  static POINT CaptionSlot(HWND hwnd, int slot) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const int border = GetSystemMetrics(SM_CXDLGFRAME), button = GetSystemMetrics(SM_CXSIZE);
    return POINT{r.right - border - slot * button + button / 2, r.top + border + GetSystemMetrics(SM_CYCAPTION) / 2};
  }

  static LRESULT Hit(HWND hwnd, POINT p) { return SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELONG(p.x, p.y)); }
};

TEST_F(CaptionHelpTest, HitTestFindsTheHelpBoxOnlyWhereItIsShown) {
  struct Case {
    DWORD ex_style, style;
    LRESULT second_slot;
  };
  const Case cases[] = {
      {WS_EX_CONTEXTHELP, kHelpStyle, HTHELP},
      {0, kHelpStyle, HTCAPTION},
      {WS_EX_CONTEXTHELP, kHelpStyle | WS_MINIMIZEBOX, HTCAPTION},
      {WS_EX_CONTEXTHELP, kHelpStyle & ~WS_SYSMENU, HTCAPTION},
  };
  for (const Case& c : cases) {
    HWND hwnd = HelpWindow(c.ex_style, c.style);
    EXPECT_EQ(Hit(hwnd, CaptionSlot(hwnd, 2)), c.second_slot) << std::hex << c.ex_style << " " << c.style;
    EXPECT_EQ(Hit(hwnd, CaptionSlot(hwnd, 3)), HTCAPTION);
    DestroyWindow(hwnd);
  }
}

TEST_F(CaptionHelpTest, ClickOnTheBoxStartsHelpForTheNextClickedControl) {
  HWND top = HelpWindow();
  HWND child = Child(top, 7, 20, 20, 60, 30);
  Pump();
  Log().clear();
  RECT r;
  GetWindowRect(child, &r);
  Click(CaptionSlot(top, 2));
  Click(POINT{r.left + 5, r.top + 5});
  // Leaves the mode should the clicks have missed.
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  Pump();
  bool asked = false;
  for (const Entry& e : Log())
    if (e.hwnd == top && e.message == WM_SYSCOMMAND) asked |= (e.wParam & 0xFFF0) == SC_CONTEXTHELP;
  EXPECT_TRUE(asked);
  ASSERT_FALSE(MessagesOf(child, {WM_HELP}).empty());
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(CaptionHelpTest, PaintedBoxDiffersFromThePlainCaption) {
  HWND with = HelpWindow(), without = HelpWindow(0);
  SetWindowPos(without, 0, 300, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  const POINT a = CaptionSlot(with, 2), b = CaptionSlot(without, 2);
  HDC screen = GetDC(0);
  // The box's face is the 3D face colour, never the caption colour.
  EXPECT_NE(GetPixel(screen, a.x - 4, a.y - 4), GetPixel(screen, b.x - 4, b.y - 4));
  ReleaseDC(0, screen);
}

class WindowScrollBarTest : public UserTest {};

TEST_F(WindowScrollBarTest, ClicksOnTheBarsSendScrollRequests) {
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  struct Case {
    DWORD bar_style;
    POINT (*where)(const RECT& client, int cx, int cy);
    UINT message;
    int code;
  };
  const Case cases[] = {
      {WS_VSCROLL, [](const RECT& c, int x, int y) { return POINT{c.right + x / 2, c.bottom - y / 2}; }, WM_VSCROLL,
       SB_LINEDOWN},
      {WS_VSCROLL, [](const RECT& c, int x, int y) { return POINT{c.right + x / 2, c.top + y / 2}; }, WM_VSCROLL,
       SB_LINEUP},
      {WS_VSCROLL, [](const RECT& c, int x, int) { return POINT{c.right + x / 2, (c.top + c.bottom) / 2 + 20}; },
       WM_VSCROLL, SB_PAGEDOWN},
      {WS_HSCROLL, [](const RECT& c, int x, int y) { return POINT{c.right - x / 2, c.bottom + y / 2}; }, WM_HSCROLL,
       SB_LINEDOWN},
  };
  for (const Case& c : cases) {
    HWND top = Top(30, 30, 240, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE | c.bar_style);
    Pump();
    Log().clear();
    RECT client;
    GetClientRect(top, &client);
    MapWindowPoints(top, 0, reinterpret_cast<POINT*>(&client), 2);
    const POINT p = c.where(client, cx, cy);
    InjectMouse(p.x, p.y, Button::Left, true);
    Pump();
    EXPECT_EQ(GetCapture(), top);
    InjectMouse(p.x, p.y, Button::Left, false);
    Pump();
    std::vector<int> codes;
    for (const Entry& e : Log())
      if (e.hwnd == top && e.message == c.message) codes.push_back(LOWORD(e.wParam));
    EXPECT_EQ(codes, (std::vector<int>{c.code, SB_ENDSCROLL})) << c.message << " " << c.code;
    EXPECT_EQ(GetCapture(), 0u);
    DestroyWindow(top);
  }
}

TEST_F(WindowScrollBarTest, AHeldArrowRepeatsOnItsTimer) {
  HWND top = Top(30, 30, 240, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
  Pump();
  Log().clear();
  RECT client;
  GetClientRect(top, &client);
  MapWindowPoints(top, 0, reinterpret_cast<POINT*>(&client), 2);
  const POINT arrow{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2,
                    client.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2};
  InjectMouse(arrow.x, arrow.y, Button::Left, true);
  Pump();
  // The repeat timer's id is the scroll tracker's own.
  constexpr UINT_PTR kRepeatTimer = 0xFFF1;
  SendMessageA(top, WM_TIMER, kRepeatTimer, 0);
  SendMessageA(top, WM_TIMER, kRepeatTimer, 0);
  InjectMouse(arrow.x, arrow.y, Button::Left, false);
  Pump();
  std::vector<int> codes;
  for (const Entry& e : Log())
    if (e.hwnd == top && e.message == WM_VSCROLL) codes.push_back(LOWORD(e.wParam));
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(WindowScrollBarTest, ADisabledBarSendsNothing) {
  HWND top = Top(30, 30, 240, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
  EnableScrollBar(top, SB_VERT, ESB_DISABLE_BOTH);
  Pump();
  Log().clear();
  RECT client;
  GetClientRect(top, &client);
  MapWindowPoints(top, 0, reinterpret_cast<POINT*>(&client), 2);
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYVSCROLL);
  Click(POINT{client.right + cx / 2, client.bottom - cy / 2});
  Pump();
  EXPECT_TRUE(MessagesOf(top, {WM_VSCROLL}).empty());
  EXPECT_EQ(GetCapture(), 0u);
}

}  // namespace
}  // namespace usertest
