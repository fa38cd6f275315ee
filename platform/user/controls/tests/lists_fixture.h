// A recording parent window with the controls under test as children,
// input injected through the display and time on a virtual clock.
#pragma once

#include "recorder.h"

#include <platform/clock.h>
#include <platform/display.h>

#include <memory>
#include <utility>
#include <vector>

namespace liststest {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;
using usertest::Entry;
using usertest::Log;

class ControlTest : public usertest::UserTest {
 protected:
  static constexpr int kLeft = 100, kTop = 100;

  void SetUp() override {
    UserTest::SetUp();
    clock_ = std::make_shared<platform::VirtualClock>(20000);
    platform::SetClockSource(clock_);
    parent_ = Top(kLeft, kTop, 400, 300, WS_POPUP | WS_VISIBLE);
    Pump();
  }
  void TearDown() override {
    for (UINT vk : {UINT{VK_SHIFT}, UINT{VK_CONTROL}, UINT{VK_MENU}}) InjectKey(vk, false);
    UserTest::TearDown();
    platform::SetClockSource(nullptr);
  }

  HWND Make(const char* cls, DWORD style, int x, int y, int cx, int cy, int id = 7, const char* text = "") {
    HWND h = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent_,
                             static_cast<HMENU>(id), 0, nullptr);
    Pump();
    Log().clear();
    return h;
  }

  // A click at client point (x, y) of `hwnd`.
  void Click(HWND hwnd, int x, int y, bool release = true) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    InjectMouse(p.x, p.y, Button::Left, true);
    if (release) InjectMouse(p.x, p.y, Button::Left, false);
    Pump();
  }
  void MoveTo(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    InjectMouse(p.x, p.y);
    Pump();
  }
  void Release(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    InjectMouse(p.x, p.y, Button::Left, false);
    Pump();
  }
  void Key(UINT vk) {
    InjectKey(vk, true);
    InjectKey(vk, false);
    Pump();
  }

  // Notification codes of WM_COMMAND from control `id` to the parent.
  std::vector<int> Commands(int id = 7) const {
    std::vector<int> codes;
    for (const Entry& e : Log())
      if (e.hwnd == parent_ && e.message == WM_COMMAND && LOWORD(e.wParam) == id)
        codes.push_back(static_cast<short>(HIWORD(e.wParam)));
    return codes;
  }
  // (code, position) of the scroll requests the parent got.
  std::vector<std::pair<int, int>> Scrolls(UINT message) const {
    std::vector<std::pair<int, int>> out;
    for (const Entry& e : Log())
      if (e.hwnd == parent_ && e.message == message) out.emplace_back(LOWORD(e.wParam), static_cast<short>(HIWORD(e.wParam)));
    return out;
  }

  std::shared_ptr<platform::VirtualClock> clock_;
  HWND parent_ = 0;
};

}  // namespace liststest
