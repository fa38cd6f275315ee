// Moving by the caption and sizing by the frame with injected mouse input;
// placements deferred into one batch.
#include "recorder.h"

#include <platform/display.h>
#include <platform/user/defer_window_pos.h>

namespace usertest {
namespace {

using platform::display::Button;
using platform::display::InjectMouse;

// Each test queues a drag as injected mouse events, then pumps so that the window's own move or
// size loop consumes them.
class MoveSizeTest : public UserTest {};

TEST_F(MoveSizeTest, CaptionDragMovesTheWindow) {
  HWND top = Top(50, 50, 200, 150);
  Pump();
  Log().clear();
  // Five pixels below the top frame, so the press lands on the caption and not on the sizing
  // border.
  const int caption_y = 50 + GetSystemMetrics(SM_CYFRAME) + 5;
  InjectMouse(100, caption_y, Button::Left, true);
  InjectMouse(110, caption_y + 5);
  InjectMouse(120, caption_y + 8);
  InjectMouse(120, caption_y + 8, Button::Left, false);
  Pump();
  RECT r;
  GetWindowRect(top, &r);
  // The pointer went from x 100 to 120 and down by 8, so 50,50 becomes 70,58 with the size
  // unchanged.
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.top, 58);
  EXPECT_EQ(r.right - r.left, 200);
  const auto trace = MessagesOf(top, {WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE});
  // One WM_MOVING for each of the two moves; the release at the last point adds none.
  EXPECT_EQ(trace, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_MOVING, WM_EXITSIZEMOVE}));
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(MoveSizeTest, BorderSizingKeepsTheMinimum) {
  HWND top = Top(50, 50, 200, 150);
  // Only the minimum size is answered here; returning false leaves other messages to their usual
  // handling.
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
  // The press at 249 is on the last column of a window spanning 50 to 249; 30 pixels out makes 200
  // into 230.
  EXPECT_EQ(r.right - r.left, 230);
  // The button is still down from the first drag, so it is released and pressed again on the new
  // edge, 50 + 230 - 1 = 279.
  InjectMouse(279, 120, Button::Left, false);
  InjectMouse(279, 120, Button::Left, true);
  InjectMouse(149, 120);
  InjectMouse(149, 120, Button::Left, false);
  Pump();
  GetWindowRect(top, &r);
  // 130 pixels in would leave 100, so the minimum of 150 applies, and the left edge must not move
  // to make up for it.
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.left, 50);
  const auto sizing = MessagesOf(top, {WM_SIZING});
  // Without this the loop below would pass on an empty log.
  ASSERT_FALSE(sizing.empty());
  for (const Entry& e : Log()) {
    if (e.message == WM_SIZING) {
      EXPECT_EQ(e.wParam, static_cast<WPARAM>(WMSZ_RIGHT));
    }
  }
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

class DeferredPlacementTest : public UserTest {};

RECT ClientPlace(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // The rectangle is mapped as two points from the screen to the parent's client area, the
  // coordinates in which children are placed.
  MapWindowPoints(0, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(DeferredPlacementTest, ABatchPlacesItsWindowsOnlyWhenItEnds) {
  HWND top = Top(50, 50, 300, 200);
  HWND a = Child(top, 1, 0, 0, 20, 20);
  HWND b = Child(top, 2, 30, 0, 20, 20);
  // The count is only a starting size; two windows go into this batch.
  HDWP batch = BeginDeferWindowPos(1);
  ASSERT_NE(batch, nullptr);
  batch = DeferWindowPos(batch, a, 0, 5, 6, 40, 30, SWP_NOZORDER);
  // SWP_NOMOVE makes the 0, 0 position ignored, so this child stays at 30 and only its size
  // changes.
  batch = DeferWindowPos(batch, b, 0, 0, 0, 70, 10, SWP_NOZORDER | SWP_NOMOVE);
  ASSERT_NE(batch, nullptr);
  // Still the old width, since nothing is placed before the batch ends.
  EXPECT_EQ(ClientPlace(a).right, 20);
  EXPECT_TRUE(EndDeferWindowPos(batch));
  const RECT ra = ClientPlace(a), rb = ClientPlace(b);
  EXPECT_EQ(ra.left, 5);
  EXPECT_EQ(ra.top, 6);
  EXPECT_EQ(ra.right - ra.left, 40);
  EXPECT_EQ(rb.left, 30);
  EXPECT_EQ(rb.right - rb.left, 70);
}

TEST_F(DeferredPlacementTest, ABadWindowOrBatchEndsTheBatch) {
  HWND top = Top(50, 50, 300, 200);
  HWND a = Child(top, 1, 0, 0, 20, 20);
  // A negative count is refused, while the zero below is accepted and the batch grows.
  EXPECT_EQ(BeginDeferWindowPos(-1), nullptr);
  HDWP batch = DeferWindowPos(BeginDeferWindowPos(0), a, 0, 9, 9, 9, 9, SWP_NOZORDER);
  ASSERT_NE(batch, nullptr);
  // The bad window frees the batch; the earlier placement is not carried out.
  EXPECT_EQ(DeferWindowPos(batch, static_cast<HWND>(0x7777), 0, 0, 0, 1, 1, 0), nullptr);
  // It would be 9 if the earlier placement had been applied.
  EXPECT_EQ(ClientPlace(a).left, 0);
  EXPECT_EQ(DeferWindowPos(nullptr, a, 0, 0, 0, 1, 1, 0), nullptr);
  EXPECT_FALSE(EndDeferWindowPos(nullptr));
}

}  // namespace
}  // namespace usertest
