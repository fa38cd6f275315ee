// The drag tools: click threshold, the Shift constraint, right-button
// panning, the keyboard repeat speed, the arrow keys' timer and the
// two-stage drag.
#include <gtest/gtest.h>
#include <platform/user.h>

#include <platform/gdi.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tool_fixture.h"
#include "tools/band_select_drag_tool.h"
#include "tools/drag_tool.h"
#include "tools/two_stage_drag_tool.h"

namespace toolstest {
namespace {

// A drag tool that notes the drag point of each update.
class NotingDrag : public DragTool {
 public:
  using DragTool::DragTool;
  // Each call from the base tool adds one entry, so the list shows how often the drag was updated
  // as well as where it stood.
  void UpdateDrag() override { points.push_back(current); }
  std::vector<CPoint> points;
};

int KeyboardSpeed() {
  // Starts at -1, a value no expectation accepts, so a failed query cannot pass for a real speed
  // of 0 to 31.
  int speed = -1;
  SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
  return speed;
}

class DragToolTest : public ToolFixture {
 protected:
  // Returns what the release returns. In this test 1 means the gesture was taken as a click and
  // cancelled, and 0 means the tool acted on it.
  int Drag(DragTool& tool, CPoint from, CPoint to) {
    tool.OnLButtonDown(&from);
    tool.OnMouseMove(&to);
    return tool.OnLButtonUp(&to);
  }
};

// The threshold is taken on each axis by itself, not on the straight distance. (104,104) is about
// 5.7 pixels from the press but only 4 on each axis, so it stays a click, while (96,105) is 5 down
// and so a drag.
TEST_F(DragToolTest, FourPixelsAreAClickFiveADrag) {
  const struct {
    CPoint to;
    int result;
  } cases[] = {{{104, 100}, 1}, {{100, 96}, 1}, {{104, 104}, 1}, {{105, 100}, 0}, {{100, 95}, 0}, {{96, 105}, 0}};
  // One tool runs through the whole table, so a `cancelled` left at 1 by the third case would show
  // up in the fourth.
  NotingDrag tool;
  tool.Activate(view);
  // With this flag the release returns 0 even for offsets within the threshold.
  NotingDrag acting(kDragAlwaysActs);
  acting.Activate(view);
  for (const auto& c : cases) {
    EXPECT_EQ(Drag(tool, {100, 100}, c.to), c.result) << c.to.x << "," << c.to.y;
    EXPECT_EQ(tool.cancelled, c.result);
    EXPECT_EQ(tool.dragState, 0);
    EXPECT_EQ(Drag(acting, {100, 100}, c.to), 0);
  }
  // A release without a press has nothing to act on.
  CPoint at(10, 10);
  EXPECT_EQ(acting.OnLButtonUp(&at), 1);
}

// The longer offset gives the length for both axes and each axis keeps its own sign: (-3,10)
// becomes (-10,10). An offset of zero counts as positive, so (0,-7) goes to (7,-7).
TEST_F(DragToolTest, ConstrainPutsThePointOnTheNearestDiagonal) {
  const struct {
    CPoint point, expected;
  } cases[] = {{{10, 3}, {10, 10}},   {{-3, 10}, {-10, 10}}, {{0, 0}, {0, 0}},    {{3, -10}, {10, -10}},
               {{-10, -3}, {-10, -10}}, {{7, 0}, {7, 7}},   {{0, -7}, {7, -7}}};
  DragTool tool;
  for (const auto& c : cases) {
    CPoint anchor(0, 0), point = c.point, out;
    // The result is written through the first argument, and that same pointer is returned.
    EXPECT_EQ(tool.ConstrainPoint(&out, &anchor, &point), &out);
    EXPECT_EQ(P(out), P(c.expected)) << c.point.x << "," << c.point.y;
  }
  // Relative to the anchor, not to the origin.
  CPoint anchor(100, 50), point(110, 53), out;
  // The offset from the anchor is (10,3), which becomes (10,10). Added back to (100,50) it gives
  // (110,60).
  tool.ConstrainPoint(&out, &anchor, &point);
  EXPECT_EQ(P(out), Pt(110, 60));
}

TEST_F(DragToolTest, ShiftMovesTheDragPointAtOnceAndEscCancels) {
  NotingDrag tool(kDragShiftConstrains);
  tool.Activate(view);
  CPoint press(50, 50), move(60, 53);
  tool.OnLButtonDown(&press);
  tool.OnMouseMove(&move);
  // No mouse move goes with the key, so the tool must keep the raw mouse point and work out the
  // drag point again from it. The offset (10,3) turns into (10,10), giving (60,60), and letting go
  // of Shift brings back (60,53).
  tool.OnKeyDown(VK_SHIFT, 1, 0);
  EXPECT_EQ(tool.constraining, 1);
  tool.OnKeyUp(VK_SHIFT, 1, 0);
  EXPECT_EQ(P(tool.points), (std::vector<Pt>{{60, 53}, {60, 60}, {60, 53}}));
  // A tool built without the flag ignores Shift.
  NotingDrag free;
  free.Activate(view);
  // There is no move after this press, so an update caused by the key would be the only entry in
  // `points`.
  free.OnLButtonDown(&press);
  free.OnKeyDown(VK_SHIFT, 1, 0);
  EXPECT_EQ(free.constraining, 0);
  EXPECT_TRUE(free.points.empty());
  free.OnLButtonUp(&press);

  // Esc takes effect when the key comes up, not when it goes down. The later release finds no drag
  // left and returns 1.
  tool.OnKeyUp(VK_ESCAPE, 1, 0);
  EXPECT_EQ(tool.cancelled, 1);
  EXPECT_EQ(tool.dragState, 0);
  EXPECT_EQ(tool.OnLButtonUp(&move), 1);
}

TEST_F(DragToolTest, TheRightButtonMovesTheWholeDrag) {
  NotingDrag tool;
  tool.Activate(view);
  CPoint press(50, 50), move(60, 60), right(60, 60), pan(70, 65);
  tool.OnLButtonDown(&press);
  tool.OnMouseMove(&move);
  tool.OnRButtonDown(&right);
  // The move from (60,60) to (70,65) shifts the anchor by the same (10,5), from (50,50) to
  // (60,55), so the drag keeps its size. `panPoint` moves along too, which makes the next move
  // count from here and not from the right press.
  tool.OnMouseMove(&pan);
  EXPECT_EQ(P(tool.anchor), Pt(60, 55));
  EXPECT_EQ(P(tool.current), Pt(70, 65));
  EXPECT_EQ(P(tool.panPoint), Pt(70, 65));
  tool.OnRButtonUp(&pan);
  EXPECT_EQ(tool.panning, 0);
  tool.OnLButtonUp(&pan);

  NotingDrag fixed;
  // With `noPan` set the right press is ignored. The move after it is an ordinary one: the anchor
  // stays at the press and only the current point follows the mouse.
  fixed.noPan = 1;
  fixed.Activate(view);
  fixed.OnLButtonDown(&press);
  fixed.OnRButtonDown(&right);
  EXPECT_EQ(fixed.panning, 0);
  fixed.OnMouseMove(&pan);
  EXPECT_EQ(P(fixed.anchor), P(press));
  EXPECT_EQ(P(fixed.current), P(pan));
  fixed.OnLButtonUp(&pan);
}

TEST_F(DragToolTest, TheKeyboardRepeatSpeedComesBackAfterEveryDrag) {
  // The checks below need a starting speed that differs from the 0 set during a drag; otherwise a
  // missing restore would go unnoticed.
  ASSERT_EQ(KeyboardSpeed(), 31);
  DragTool tool;
  tool.Activate(view);
  CPoint press(50, 50), release(80, 80);
  tool.OnLButtonDown(&press);
  EXPECT_EQ(KeyboardSpeed(), 0);
  EXPECT_EQ(CWnd::GetCapture(), view);
  tool.OnLButtonUp(&release);
  EXPECT_EQ(KeyboardSpeed(), 31);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  // Esc, then the release.
  tool.OnLButtonDown(&press);
  tool.OnKeyUp(VK_ESCAPE, 1, 0);
  // Esc ends the drag but not the lowered speed. The button is still down, and only its release
  // brings the speed back.
  EXPECT_EQ(KeyboardSpeed(), 0);
  tool.OnLButtonUp(&release);
  EXPECT_EQ(KeyboardSpeed(), 31);

  // Another window takes the capture: the drag gives the speed back at once.
  tool.OnLButtonDown(&press);
  ASSERT_EQ(KeyboardSpeed(), 0);
  frame.SetCapture();
  EXPECT_EQ(KeyboardSpeed(), 31);
  ::ReleaseCapture();
  // The speed has already been given back, so this late release must leave it as it is.
  tool.OnLButtonUp(&release);
  EXPECT_EQ(KeyboardSpeed(), 31);

  // Two presses without a release between them, by one tool or by two:
  // the speed the user had comes back, not the lowered one.
  DragTool other;
  other.Activate(view);
  // The first round presses `tool` twice, the second presses `tool` and then `other`. At the
  // second press the speed already reads 0, and saving that reading as the user's speed would make
  // a release restore 0 instead of 31.
  for (DragTool* second : {&tool, &other}) {
    tool.OnLButtonDown(&press);
    second->OnLButtonDown(&press);
    EXPECT_EQ(KeyboardSpeed(), 0);
    second->OnLButtonUp(&release);
    EXPECT_EQ(KeyboardSpeed(), 31);
    tool.OnLButtonUp(&release);
    EXPECT_EQ(KeyboardSpeed(), 31);
  }
}

TEST_F(DragToolTest, ArrowKeysOnlyRunTheStepTimer) {
  NotingDrag tool;
  tool.Activate(view);
  CPoint press(50, 50), move(70, 70);
  tool.OnLButtonDown(&press);
  tool.OnMouseMove(&move);
  // Copies taken before the keys, because the arrow keys must leave all three points where the
  // mouse put them.
  const CPoint anchor = tool.anchor, current = tool.current, last = tool.lastPoint;
  tool.OnKeyDown(VK_RIGHT, 1, 0);
  EXPECT_NE(view->NudgeTimer(), 0u);
  EXPECT_EQ(tool.nudgeStep, 1);
  // The timer runs on the test clock: time is moved on by hand and Pump then lets the timer
  // messages through. With the key held for this second the step rises from 1 to 10.
  clock->advance(1000);
  Pump();
  EXPECT_EQ(tool.nudgeStep, 10);
  tool.OnKeyUp(VK_RIGHT, 1, 0);
  EXPECT_EQ(view->NudgeTimer(), 0u);
  EXPECT_EQ(tool.nudgeStep, 1);
  // The key is up again before the clock moves. A timer left running would raise the step during
  // the pump that follows.
  tool.OnKeyDown(VK_UP, 1, 0);
  tool.OnKeyUp(VK_UP, 1, 0);
  clock->advance(1000);
  Pump();
  EXPECT_EQ(tool.nudgeStep, 1);
  EXPECT_EQ(P(tool.anchor), P(anchor));
  EXPECT_EQ(P(tool.current), P(current));
  EXPECT_EQ(P(tool.lastPoint), P(last));
  // The single entry comes from the mouse move; neither the keys nor the timer caused an update.
  EXPECT_EQ(tool.points.size(), 1u);
  tool.OnLButtonUp(&move);
}

TEST_F(DragToolTest, TheRubberBandInvertsItsOutlineAndTakesItselfOff) {
  // A 40 x 30 grey picture in a memory DC.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 40;
  // A negative height stores the rows from the top down, so the pixel at (x, y) is `pixels[y * 40
  // + x]`.
  info.bmiHeader.biHeight = -30;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
  ASSERT_TRUE(bitmap);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  std::fill(pixels, pixels + 40 * 30, 0x00808080u);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  HGDIOBJ old = SelectObject(dc.GetSafeHdc(), bitmap);
  const std::vector<std::uint32_t> grey(pixels, pixels + 40 * 30);

  BandSelectDragTool tool;
  tool.anchor = CPoint(5, 5);
  tool.current = CPoint(30, 20);
  tool.DrawFeedback(&dc);
  // Inverting 0x80 gives 0x7F in each colour byte. The mask drops the top byte, which is not part
  // of the colour. The points tested are the corner (5,5), the bottom edge at (17,20) and the
  // right edge at (30,12); (17,12) lies inside the band and must stay grey.
  EXPECT_EQ(pixels[5 * 40 + 5] & 0xFFFFFF, 0x007F7F7Fu);
  EXPECT_EQ(pixels[20 * 40 + 17] & 0xFFFFFF, 0x007F7F7Fu);
  EXPECT_EQ(pixels[12 * 40 + 30] & 0xFFFFFF, 0x007F7F7Fu);
  EXPECT_EQ(pixels[12 * 40 + 17] & 0xFFFFFF, 0x00808080u);
  tool.DrawFeedback(&dc);
  EXPECT_EQ(std::vector<std::uint32_t>(pixels, pixels + 40 * 30), grey);
  // No band while the point has not moved.
  tool.current = tool.anchor;
  tool.DrawFeedback(&dc);
  EXPECT_EQ(std::vector<std::uint32_t>(pixels, pixels + 40 * 30), grey);
  // GDI does not delete a bitmap that is selected into a DC, so the old one goes back first.
  SelectObject(dc.GetSafeHdc(), old);
  DeleteObject(bitmap);
}

TEST_F(DragToolTest, TwoStageDragPlacesAThirdPoint) {
  class NotingTwoStage : public TwoStageDragTool {
   public:
    void UpdateDrag() override { ++updates; }
    int updates = 0;
  } tool;
  tool.Activate(view);
  // Only 2 and 1 pixels from the press, so the first stage counts as a click and the second stage
  // never starts.
  CPoint press(20, 20), still(22, 21);
  EXPECT_EQ(tool.OnLButtonDown(&press), 0);
  EXPECT_EQ(tool.OnLButtonUp(&still), 1);
  EXPECT_EQ(tool.dragState, 0);
  EXPECT_EQ(tool.cancelled, 1);

  CPoint second(60, 20), third(70, 90);
  tool.OnLButtonDown(&press);
  tool.OnMouseMove(&second);
  // The release returns 1 here as it does for a cancelled click, because nothing is finished yet.
  // `dragState` tells the two apart: 2 means the tool is waiting for the third point, which starts
  // out on the second.
  EXPECT_EQ(tool.OnLButtonUp(&second), 1);
  EXPECT_EQ(tool.dragState, 2);
  EXPECT_EQ(P(tool.third), P(second));
  // The second stage follows the mouse with no button held, so the capture is given up between the
  // stages.
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  tool.OnMouseMove(&third);
  EXPECT_EQ(P(tool.third), P(third));
  // The second press and release fix the third point and end the drag. The anchor and the current
  // point keep their values from the first stage.
  EXPECT_EQ(tool.OnLButtonDown(&third), 0);
  EXPECT_EQ(tool.OnLButtonUp(&third), 0);
  EXPECT_EQ(tool.dragState, 0);
  EXPECT_EQ(P(tool.anchor), P(press));
  EXPECT_EQ(P(tool.current), P(second));
  EXPECT_EQ(P(tool.third), P(third));
  EXPECT_EQ(tool.updates, 3);
}

}  // namespace
}  // namespace toolstest
