// Moving by the caption and sizing by the frame with injected mouse input.
#include "recorder.h"

#include <platform/display.h>

namespace usertest {
namespace {

using platform::display::Button;
using platform::display::InjectMouse;

class MoveSizeTest : public UserTest {};

TEST_F(MoveSizeTest, CaptionDragMovesTheWindow) {
  HWND top = Top(50, 50, 200, 150);
  Pump();
  Log().clear();
  const int caption_y = 50 + GetSystemMetrics(SM_CYFRAME) + 5;
  InjectMouse(100, caption_y, Button::Left, true);
  InjectMouse(110, caption_y + 5);
  InjectMouse(120, caption_y + 8);
  InjectMouse(120, caption_y + 8, Button::Left, false);
  Pump();
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.top, 58);
  EXPECT_EQ(r.right - r.left, 200);
  const auto trace = MessagesOf(top, {WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE});
  EXPECT_EQ(trace, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_MOVING, WM_EXITSIZEMOVE}));
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(MoveSizeTest, BorderSizingKeepsTheMinimum) {
  HWND top = Top(50, 50, 200, 150);
  Handlers()[top] = [](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_GETMINMAXINFO) return false;
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{150, 100};
    *result = 0;
    return true;
  };
  Pump();
  Log().clear();
  // The right edge, dragged 30 pixels out, then 130 in (stopped at 150).
  // Capture keeps the moves outside the window coming to it.
  InjectMouse(249, 120, Button::Left, true);
  SetCapture(top);
  InjectMouse(279, 120);
  ReleaseCapture();
  Pump();
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.right - r.left, 230);
  InjectMouse(279, 120, Button::Left, false);
  InjectMouse(279, 120, Button::Left, true);
  InjectMouse(149, 120);
  InjectMouse(149, 120, Button::Left, false);
  Pump();
  GetWindowRect(top, &r);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.left, 50);
  const auto sizing = MessagesOf(top, {WM_SIZING});
  ASSERT_FALSE(sizing.empty());
  for (const Entry& e : Log()) {
    if (e.message == WM_SIZING) {
      EXPECT_EQ(e.wParam, static_cast<WPARAM>(WMSZ_RIGHT));
    }
  }
}

}  // namespace
}  // namespace usertest
