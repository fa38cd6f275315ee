// The Selection tool's moves, nudges, selections and working-area rectangle
// on the program's own scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <platform/afx/cmd_ui.h>
#include <string>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/scalar_math.h"
#include "geometry/selection_manager.h"
#include "render/offscreen_buffer.h"
#include "selection_scene.h"
#include "tools/tool.h"
#include "views/model_view_undo.h"

namespace selectiontest {
namespace {

// The move must come back exactly, since the matrices are compared byte for byte. The pixel checks
// allow two pixels either way.
TEST_F(SelectionToolScene, AMoveIsOneUndoStepThatPutsEveryMatrixBack) {
  // Both glyphs selected on their own: two objects move.
  TheSelectionManager().Reset();
  int glyphs = 0;
  // Walks the group's children along their sibling links until a negative handle ends the chain.
  // The assert below pins the count at two, one for each character typed in the fixture.
  for (std::int16_t child = GetObjectRecord(text)->firstChild; child >= 0;
       child = GetObjectRecord(child)->nextSibling, ++glyphs)
    TheSelectionManager().Select(child, 1);
  ASSERT_EQ(glyphs, 2);
  const WindowRect before = Bounds();
  ASSERT_LT(before.left, before.right);
  // The snapshot is taken in handle order, so the comparison also fails if the number of objects
  // in the table changes.
  const std::vector<Matrix4> matrices = Matrices();
  const CPoint inside((before.left + before.right) / 2, (before.top + before.bottom) / 2);
  // Four steps of 10 pixels make up the 40, with the release at the last step's point.
  Drag(inside, inside + CPoint(40, 0));

  EXPECT_EQ(tool.GetFieldInt(kFieldScaleCentre), kMoveInPlane);
  EXPECT_EQ(Journal().GetLastCommandId(), 1044);
  EXPECT_FALSE(SameMatrices(Matrices(), matrices));
  const WindowRect after = Bounds();
  EXPECT_NEAR(after.left - before.left, 40, 2);
  EXPECT_NEAR(after.top - before.top, 0, 2);

  Journal().PerformUndo();
  EXPECT_TRUE(SameMatrices(Matrices(), matrices));
}

TEST_F(SelectionToolScene, TheMoveFollowsThePointerAtEveryDepth) {
  const std::vector<Matrix4> matrices = Matrices();
  // Nothing is undone between the passes, so the moves add up: the text stands at depth 0, then
  // 150, then 30, and each pass also shifts it further right and up.
  for (const float depth : {0.0f, 150.0f, -120.0f}) {
    // The text moved in depth first, then moved in the view plane by the fields.
    tool.SetFieldInt(kFieldScaleCentre, kMoveInDepth);
    // A depth move takes a third of the vertical pixels, hence the factor of 3: 450 pixels give
    // 150 units and -360 give -120.
    tool.ComputeMoveFields(POINT{0, 0}, POINT{0, static_cast<int>(depth * 3)});
    tool.ApplyFields();
    const WindowRect before = Bounds();
    tool.SetFieldInt(kFieldScaleCentre, kMoveInPlane);
    // No mouse press takes place here, so the test takes the depth itself. It has to come after
    // the depth move is applied and before the plane move is computed from pixels.
    tool.TakePressDepth();
    // The pointer goes 330 - 300 = 30 right and 180 - 200 = -20, which is up because window y
    // grows downward. The bounds must shift by the same amounts at each depth.
    tool.ComputeMoveFields(POINT{300, 200}, POINT{330, 180});
    tool.ApplyFields();
    const WindowRect after = Bounds();
    EXPECT_NEAR(after.left - before.left, 30, 1.5) << depth;
    EXPECT_NEAR(after.right - before.right, 30, 1.5) << depth;
    EXPECT_NEAR(after.top - before.top, -20, 1.5) << depth;
    EXPECT_EQ(Journal().GetLastCommandId(), 1044);
  }
  EXPECT_FALSE(SameMatrices(Matrices(), matrices));
}

TEST_F(SelectionToolScene, CtrlMovesInDepthByAThirdOfTheVerticalMove) {
  const WindowRect before = Bounds();
  CPoint press((before.left + before.right) / 2, (before.top + before.bottom) / 2);
  // A negative state means the key is held, as with GetKeyState, whose high bit is the sign of a
  // 16-bit value. It is set before the press because the press already chooses the depth move.
  tool.ctrlState = -0x8000;
  tool.OnLButtonDown(&press);
  ASSERT_EQ(tool.movingInDepth, 1);
  CPoint down = press + CPoint(0, 30);
  tool.OnMouseMove(&down);
  EXPECT_EQ(tool.GetFieldInt(kFieldScaleCentre), kMoveInDepth);
  EXPECT_FLOAT_EQ(static_cast<float>(tool.GetFieldFloat(kFieldMoveZ)), 10.0f);
  EXPECT_EQ(tool.GetFieldFloat(kFieldMoveX), 0.0);
  // Ctrl let go: back to the plane, measured from the first press.
  tool.ctrlState = 0;
  // Counted from the press, not from the last point. The 10 units of depth reached before must
  // vanish from the Z field instead of staying added to the plane move.
  CPoint right = press + CPoint(20, 0);
  tool.OnMouseMove(&right);
  EXPECT_EQ(tool.movingInPlane, 1);
  EXPECT_EQ(tool.movingInDepth, 0);
  EXPECT_NE(tool.GetFieldFloat(kFieldMoveX), 0.0);
  EXPECT_NEAR(tool.GetFieldFloat(kFieldMoveZ), 0.0, 1e-3);
  tool.OnLButtonUp(&right);
  EXPECT_NEAR(Bounds().left - before.left, 20, 2);
}

TEST_F(SelectionToolScene, ArrowsNudgeTenPixelsAndOneWithShift) {
  const WindowRect start = Bounds();
  tool.OnKeyDown(VK_RIGHT, 1, 0);
  const WindowRect right = Bounds();
  EXPECT_NEAR(right.left - start.left, 10, 1);
  EXPECT_EQ(Journal().GetLastCommandId(), 1044);
  tool.OnKeyUp(VK_RIGHT, 1, 0);
  tool.OnKeyDown(VK_SHIFT, 1, 0);
  tool.OnKeyDown(VK_DOWN, 1, 0);
  tool.OnKeyUp(VK_DOWN, 1, 0);
  tool.OnKeyUp(VK_SHIFT, 1, 0);
  const WindowRect down = Bounds();
  // The tolerance of one pixel accepts a shift of 0 to 2, enough to tell the Shift nudge from the
  // ten-pixel one.
  EXPECT_NEAR(down.top - right.top, 1, 1);
  EXPECT_NEAR(down.left - right.left, 0, 1);
  // Ctrl-Up moves ten units toward the viewer.
  tool.OnKeyDown(VK_CONTROL, 1, 0);
  tool.OnKeyDown(VK_UP, 1, 0);
  // Up gives a negative Z, the same sign as an upward drag with Ctrl.
  EXPECT_FLOAT_EQ(static_cast<float>(tool.GetFieldFloat(kFieldMoveZ)), -10.0f);
  tool.OnKeyUp(VK_UP, 1, 0);
  tool.OnKeyUp(VK_CONTROL, 1, 0);
}

TEST_F(SelectionToolScene, TheWorkingAreaKeepsItsAspectWithShiftAndNeverPassesTheTopOrLeft) {
  TheSelectionManager().Reset();
  Rect output;
  ComputeOutputRect(&output);
  ASSERT_LT(output.left, output.right);
  // The drag is set up through the tool's fields without a press, so the flag is also cleared by
  // hand at the end.
  tool.resizingArea = 1;
  tool.SetFieldInt(kFieldScaleCentre, kHandleTopRight);
  // Grown far past the top and left edges: the opposite sides are pulled in.
  tool.anchor = CPoint(output.right, output.top);
  // The pointer lands at y = -40. The rectangle grows on both sides at once, so moving right by
  // left + 50 would put the left edge at left - (left + 50) = -50. Both edges must stop at 0.
  tool.current = tool.anchor + CPoint(output.left + 50, -(output.top + 40));
  tool.SetFieldInt(kFieldScale, kAreaFree);
  const RECT free = tool.WorkingAreaDragRect();
  EXPECT_EQ(free.top, 0);
  EXPECT_EQ(free.left, 0);
  EXPECT_LE(free.bottom, kHeight);
  EXPECT_LE(free.right, kWidth);
  // With Shift the height follows the width in the working area's proportions.
  tool.current = tool.anchor + CPoint(-30, 5);
  tool.SetFieldInt(kFieldScale, kAreaKeepsAspect);
  const RECT kept = tool.WorkingAreaDragRect();
  const double ratio = static_cast<double>(OutputWidth) / OutputHeight;
  EXPECT_NEAR((kept.right - kept.left) / static_cast<double>(kept.bottom - kept.top), ratio, 0.02);
  // The corner moves in by 30 and the opposite side follows, so the width loses 60. The pointer's
  // 5 pixels of y play no part, and only the height is rounded, which the ratio's tolerance
  // covers.
  EXPECT_EQ(kept.right - kept.left, output.right - output.left - 60);
  tool.resizingArea = 0;
}

TEST_F(SelectionToolScene, AClickSelectsABandSelectsAndTheRightBandAsksForTheMenu) {
  // Measured while the fixture's text is still selected, because the bounds are those of the
  // selection.
  const WindowRect bounds = Bounds();
  TheSelectionManager().Reset();
  // A click on empty space selects nothing.
  CPoint empty(5, 5);
  tool.OnLButtonDown(&empty);
  tool.OnLButtonUp(&empty);
  EXPECT_FALSE(TheSelectionManager().HasSelection());
  // A band round the text selects it.
  Drag(CPoint(bounds.left - 10, bounds.top - 10), CPoint(bounds.right + 10, bounds.bottom + 10));
  EXPECT_TRUE(TheSelectionManager().HasSelection());
  // A right band over empty space selects nothing and asks for "Background".
  CPoint r1(5, 5), r2(40, 40);
  tool.OnRButtonDown(&r1);
  EXPECT_EQ(tool.rightBand, 1);
  CPoint blocked(100, 100);
  EXPECT_EQ(tool.OnLButtonDown(&blocked), 1) << "no left press during a right band";
  tool.OnMouseMove(&r2);
  tool.OnRButtonUp(&r2);
  EXPECT_FALSE(TheSelectionManager().HasSelection());
  EXPECT_EQ(tool.GetContextMenuIndex(&r2), 0);
  EXPECT_EQ(tool.rightBand, 0);
  // Round the text: "Object".
  CPoint s1(bounds.left - 10, bounds.top - 10), s2(bounds.right + 10, bounds.bottom + 10);
  tool.OnRButtonDown(&s1);
  tool.OnMouseMove(&s2);
  tool.OnRButtonUp(&s2);
  EXPECT_TRUE(TheSelectionManager().HasSelection());
  EXPECT_EQ(tool.GetContextMenuIndex(&s2), 1);
}

TEST_F(SelectionToolScene, ThePromptAndTheStatusPaneFollowWhatTheToolDoes) {
  const WindowRect bounds = Bounds();
  const CPoint inside((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  const CPoint outside(5, 5);
  // The prompt depends on the last pointer position and the key states, so setting these directly
  // is enough and no mouse event is needed.
  const auto promptAt = [&](CPoint point) {
    tool.lastPoint = point;
    return tool.GetPromptId();
  };
  EXPECT_EQ(promptAt(inside), 61239u);
  EXPECT_EQ(promptAt(outside), 61205u);
  tool.shiftState = -1;
  EXPECT_EQ(promptAt(outside), 61238u);
  tool.shiftState = 0;
  tool.ctrlState = -1;
  EXPECT_EQ(promptAt(outside), 61237u);
  tool.ctrlState = 0;

  // A rubber band from empty space.
  CPoint press = outside;
  tool.OnLButtonDown(&press);
  CPoint to(60, 60);
  tool.OnMouseMove(&to);
  EXPECT_EQ(tool.GetPromptId(), 61206u);
  tool.OnLButtonUp(&to);
  // The next press must land on a selected object to start a move, whatever the band left
  // selected.
  TheSelectionManager().Select(text, 0);

  // A depth move shows the pivot and the depth it has come to.
  press = inside;
  tool.ctrlState = -1;
  tool.OnLButtonDown(&press);
  CPoint down = inside + CPoint(0, 30);
  tool.OnMouseMove(&down);
  EXPECT_EQ(tool.GetPromptId(), 61241u);
  CString status;
  tool.GetStatusText(status);
  char z[32];
  // 30 pixels down make 10 units of depth, added to the pivot's own Z. The text is compared with
  // its padding, so the format must match the status pane's: at least five characters, two
  // decimals.
  std::snprintf(z, sizeof z, "%5.2lf", DragPivot.z + 10.0);
  EXPECT_NE(std::string(status).find(std::string("Z: ") + z), std::string::npos) << status;
  // Searching backward from position 0 can match only at the start, so this checks that the text
  // begins with "X: ".
  EXPECT_EQ(std::string(status).rfind("X: ", 0), 0u) << status;
  tool.OnLButtonUp(&down);
  tool.ctrlState = 0;

  // A scale shows its factor.
  tool.SetFieldFloat(kFieldScale, 0.5f);
  tool.dragState = 1;
  tool.GetStatusText(status);
  EXPECT_STREQ(status, "Scale: 50.00 %");
  tool.dragState = 0;
  tool.SetFieldFloat(kFieldScale, 1.0f);
}

// What an update handler makes of the Undo item.
class RecordedItem : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  void SetText(LPCSTR value) override { text = value; }
  // Starts at neither TRUE nor FALSE, so a handler that never calls Enable is noticed.
  BOOL enabled = -1;
  std::string text;
};

TEST_F(SelectionToolScene, UndoTakesTheMoveBackNamedOnItsItemWithTheToolStoodDownAroundIt) {
  // The fixture owns the tool, so the global pointer is cleared again at the end of the test,
  // before the tool is destroyed.
  CurrentTool = &tool;
  const std::vector<Matrix4> matrices = Matrices();
  const WindowRect before = Bounds();
  const CPoint inside((before.left + before.right) / 2, (before.top + before.bottom) / 2);
  Drag(inside, inside + CPoint(-30, 25));
  ASSERT_FALSE(SameMatrices(Matrices(), matrices));
  RecordedItem item;
  UpdateUndoItem(&item);
  EXPECT_EQ(item.enabled, TRUE);
  EXPECT_EQ(item.text, "Und&o Move\tCtrl+Z");

  // A mark to show that the tool was stood down: the state must read 0 after the undo, while the
  // view must be attached again.
  tool.shiftState = -1;
  EXPECT_EQ(UndoInView(*view), 1);
  EXPECT_TRUE(SameMatrices(Matrices(), matrices));
  EXPECT_EQ(tool.view, view);
  EXPECT_EQ(tool.shiftState, 0) << "deactivated and activated again";
  UpdateUndoItem(&item);
  EXPECT_EQ(item.text, "Red&o Move\tCtrl+Z");
  // A second Undo puts the move back: the journal keeps one step.
  EXPECT_EQ(UndoInView(*view), 1);
  EXPECT_FALSE(SameMatrices(Matrices(), matrices));
  EXPECT_EQ(UndoCommandName(1045), "Scale");
  // Ids without a name give an empty string.
  EXPECT_EQ(UndoCommandName(1031), "");
  EXPECT_EQ(UndoCommandName(7), "");
  CurrentTool = nullptr;
}

}  // namespace
}  // namespace selectiontest
