// A parent window that records what its controls tell it, and input
// helpers that go through the real input path.
#pragma once

#include "user/tests/recorder.h"

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/res.h>

#include <string>
#include <vector>

namespace controltest {

// Each test starts with a fresh parent window from SetUp. Make creates controls as children of
// that window, and Notes reads their WM_COMMAND codes back out of usertest::Log, which the
// recorder fills. The mouse, key and character helpers inject input at display level and then call
// Pump, so a test can check the control as soon as a helper returns.
class ControlTest : public usertest::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    parent_ = Top(20, 20, 320, 240);
    Pump();
  }

  // r holds left, top, right and bottom in the parent's client coordinates, while CreateWindowExA
  // wants a size, so the default {10, 10, 110, 34} makes a control of 100 by 24.
  HWND Make(const char* cls, const char* text, DWORD style, int id, RECT r = {10, 10, 110, 34}) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent_, static_cast<HMENU>(id), 0, nullptr);
  }

  // Notification codes the parent got from control `id`, in order.
  std::vector<WORD> Notes(int id) const {
    // The log runs from its last clear(), so a test that wants only the newest codes clears it
    // first.
    std::vector<WORD> codes;
    for (const usertest::Entry& e : usertest::Log())
      if (e.hwnd == parent_ && e.message == WM_COMMAND && LOWORD(e.wParam) == id) codes.push_back(HIWORD(e.wParam));
    return codes;
  }

  static POINT ScreenPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
  }

  static void Mouse(HWND hwnd, int x, int y, bool down) {
    const POINT p = ScreenPoint(hwnd, x, y);
    platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, down);
    Pump();
  }

  static void MoveMouse(HWND hwnd, int x, int y) {
    const POINT p = ScreenPoint(hwnd, x, y);
    platform::display::InjectMouse(p.x, p.y);
    Pump();
  }

  static void Key(UINT vk, bool shift = false, bool ctrl = false) {
    // Modifiers go down before the key and come up after it in reverse order, so the key is
    // handled while they are held.
    if (shift) platform::display::InjectKey(VK_SHIFT, true);
    if (ctrl) platform::display::InjectKey(VK_CONTROL, true);
    platform::display::InjectKey(vk, true);
    platform::display::InjectKey(vk, false);
    if (ctrl) platform::display::InjectKey(VK_CONTROL, false);
    if (shift) platform::display::InjectKey(VK_SHIFT, false);
    Pump();
  }

  static void Type(const std::string& text) {
    for (char c : text) platform::display::InjectChar(c);
    Pump();
  }

  static std::string Text(HWND hwnd) {
    char buffer[512] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
  }

  // The colour a window shows at a client point.
  static COLORREF Pixel(HWND hwnd, int x, int y) {
    const HDC hdc = GetDC(hwnd);
    const COLORREF color = GetPixel(hdc, x, y);
    ReleaseDC(hwnd, hdc);
    return color;
  }

  HWND parent_ = 0;
};

}  // namespace controltest
