// The Stretch tool on a small scene: the factor of a drag, the three anchor
// modes with Shift and Ctrl, the result beside StretchSelection itself, its
// undo group, the live stretch and Esc.
#include <gtest/gtest.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"
#include "tool_fixture.h"
#include "tools/stretch_tool.h"

namespace toolstest {
namespace {

// Drives a StretchTool by hand through press, move and release on a scene holding one cube, then
// reads back its fields, the cube's matrix and the recorded undo steps. DragX finds the X handle
// from the tool's own layout, so the press lands wherever the handle was drawn, and ExtentX
// measures what the drag made of the cube. Cubes are 40 wide and centred on the origin, so they
// start from -20 to 20 in x. The cube has to be selected before Activate, and the undo record is
// cleared just before the steps under test.
class StretchToolTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    tool = std::make_unique<StretchTool>();
  }
  void TearDown() override {
    // The tool goes before the fixture is taken down, while the view it was activated on is still
    // there.
    tool.reset();
    ToolFixture::TearDown();
  }
  CPoint HandleCentre(int axis) {
    CRect boxes[3];
    tool->LayoutBoxes(boxes);
    // Axes count from 1 and the boxes from 0, so axis 1, the X handle, is boxes[0].
    const CRect& r = boxes[axis - 1];
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The selection's extent along the scene's x axis.
  static std::pair<float, float> ExtentX() {
    const float o[3] = {0, 0, 0}, px[3] = {1, 0, 0}, nx[3] = {-1, 0, 0};
    Vector3 low, high;
    // The search returns the point farthest back along the direction given: +x yields the low end
    // and -x the high one.
    FindSelectionExtremeAlong(&low, o, px);
    FindSelectionExtremeAlong(&high, o, nx);
    return {low.x, high.x};
  }
  // A drag of the X handle by (dx, dy) with the keys given held at the press.
  void DragX(int dx, int dy, bool shift = false, bool ctrl = false) {
    CPoint press = HandleCentre(1), move(press.x + dx, press.y + dy);
    // -1 has the high bit set, as a held key has in GetKeyState.
    tool->shiftState = shift ? -1 : 0;
    tool->ctrlState = ctrl ? -1 : 0;
    // A failed ASSERT leaves only this helper, not the test that called it, so the extents checked
    // afterwards would then be those of an undragged cube.
    ASSERT_EQ(tool->OnLButtonDown(&press), 0);
    ASSERT_EQ(tool->axis, 1);
    tool->OnMouseMove(&move);
    tool->OnLButtonUp(&move);
  }

  std::unique_ptr<StretchTool> tool;
};

TEST_F(StretchToolTest, TheFieldsStartAtRest) {
  const char* names[] = {"Scale center", "Scale Axis", "Scale"};
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(tool->fields.GetItem(i)->name.GetText(), names[i]);
  EXPECT_EQ(tool->GetFieldInt(kStretchModeField), 1);
  EXPECT_EQ(tool->GetFieldInt(kStretchAxisField), 0);
  // The factor rests at 0, a value no drag gives, since a drag stops at 0.01.
  EXPECT_EQ(tool->GetFieldFloat(kStretchFactorField), 0.0);
  EXPECT_EQ(tool->noPan, 1);
  EXPECT_EQ(tool->alwaysActs, 1);
}

TEST_F(StretchToolTest, TheFactorFollowsRightAndUpAndStopsAtOneHundredth) {
  const struct {
    int dx, dy, reversed;
    double factor;
  } cases[] = {
      {200, 0, 0, 2.0},  {-200, 0, 0, 0.01}, {100, -100, 0, 2.0}, {0, 100, 0, 0.5},
      {-100, 0, 0, 0.5}, {-300, 0, 0, 0.01}, {-200, 0, 1, 2.0},   {200, 0, 1, 0.01},
  };
  for (const auto& c : cases) {
    // The factor depends on these three members alone, so no press is needed. It is 1 + (dx - dy)
    // / 200, with the sign of the offset turned when reversed: (100, -100) gives 1 + 200 / 200 =
    // 2, and (-200, 0) gives 0, which is raised to 0.01.
    tool->anchor = CPoint(200, 150);
    tool->current = CPoint(200 + c.dx, 150 + c.dy);
    tool->reversed = c.reversed;
    EXPECT_DOUBLE_EQ(tool->DragFactor(), c.factor) << c.dx << "," << c.dy << "," << c.reversed;
  }
}

TEST_F(StretchToolTest, TwoHundredPixelsRightDoubleTheBoxFromItsLeftSide) {
  const std::int16_t cube = Cube(0, 0, 0, 40.0f);
  Select(cube);
  tool->Activate(view);
  ASSERT_EQ(tool->gizmoShown, 1);
  // Kept so that the cube can be put back later and stretched a second time from the same state.
  const Matrix4 before = GetObjectRecordRaw(cube)->transform;
  // Drops what making and selecting the cube recorded, otherwise the check for no steps before the
  // release would see it.
  services.Clear();

  CPoint press = HandleCentre(1), move(press.x + 200, press.y);
  ASSERT_EQ(tool->OnLButtonDown(&press), 0);
  EXPECT_EQ(tool->gizmoShown, 0);
  tool->OnMouseMove(&move);
  EXPECT_DOUBLE_EQ(tool->GetFieldFloat(kStretchFactorField), 2.0);
  EXPECT_EQ(tool->GetFieldInt(kStretchModeField), kStretchFromSide);
  EXPECT_EQ(tool->GetFieldInt(kStretchAxisField), 1);
  CString status;
  tool->GetStatusText(status);
  EXPECT_STREQ(status, "X Scale: 200.00 %");
  EXPECT_EQ(tool->GetPromptId(), 61208u);
  // Nothing changes before the release.
  EXPECT_TRUE(UndoSteps().empty()) << ::testing::PrintToString(UndoSteps());
  EXPECT_EQ(tool->OnLButtonUp(&move), 0);
  EXPECT_EQ(tool->gizmoShown, 1);
  EXPECT_EQ(tool->GetPromptId(), 61207u);
  const std::vector<int> steps = UndoSteps();
  // The least possible record is the opening 46, one recorded change, the closing 47 and one entry
  // after it, which is why 47 is looked for next to last.
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ(steps.front(), 46);
  EXPECT_EQ(steps[steps.size() - 2], 47);

  const auto [low, high] = ExtentX();
  // The left side stays at -20 and the width doubles from 40 to 80, so the right side comes to 60.
  EXPECT_NEAR(low, -20.0f, 1e-3);
  EXPECT_NEAR(high, 60.0f, 1e-3);

  // The same as StretchSelection from the box's left side along x.
  const Matrix4 stretched = GetObjectRecordRaw(cube)->transform;
  GetObjectRecordRaw(cube)->transform = before;
  const Matrix4 camera = ActiveCameraView();
  Vector3 left, right;
  // StretchSelection gets its points in camera space. The first is the fixed side and the second
  // lies one unit further along x, which gives the direction.
  camera.TransformPoint(left, Vector3{-20, 0, 0});
  camera.TransformPoint(right, Vector3{-19, 0, 0});
  StretchSelection(left, right, 2.0, 0, 1, 1, 1);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(GetObjectRecordRaw(cube)->transform.m[i], stretched.m[i], 1e-4) << i;
}

TEST_F(StretchToolTest, ShiftKeepsTheOtherSideAndCtrlTheCentre) {
  // Shift turns the drag round, so -200 gives factor 2 with the right side fixed: 20 - 80 = -60.
  // Ctrl doubles about the centre, from -40 to 40. Without keys, -100 halves the width from the
  // left side: -20 + 20 = 0.
  const struct {
    int dx;
    bool shift, ctrl;
    float low, high;
  } cases[] = {
      {-200, true, false, -60.0f, 20.0f},
      {200, false, true, -40.0f, 40.0f},
      {-100, false, false, -20.0f, 0.0f},
  };
  for (const auto& c : cases) {
    // Each case gets a new scene, so none measures a cube that an earlier one stretched. The
    // qualified calls run the base class's part only, and the tool is therefore made again here.
    ToolFixture::TearDown();
    ToolFixture::SetUp();
    tool = std::make_unique<StretchTool>();
    Select(Cube(0, 0, 0, 40.0f));
    tool->Activate(view);
    DragX(c.dx, 0, c.shift, c.ctrl);
    const auto [low, high] = ExtentX();
    EXPECT_NEAR(low, c.low, 1e-3) << c.dx;
    EXPECT_NEAR(high, c.high, 1e-3) << c.dx;
  }
}

TEST_F(StretchToolTest, TheKeysSwitchTheModeDuringADragAndReleasingCtrlReturns) {
  Select(Cube(0, 0, 0, 40.0f));
  tool->Activate(view);
  CPoint press = HandleCentre(1), move(press.x + 100, press.y);
  tool->OnLButtonDown(&press);
  tool->OnMouseMove(&move);
  EXPECT_EQ(tool->GetFieldInt(kStretchModeField), kStretchFromSide);
  // No mouse move follows the key, so the key message itself has to bring the fields up to date.
  tool->OnKeyDown(VK_CONTROL, 1, 0);
  EXPECT_EQ(tool->GetFieldInt(kStretchModeField), kStretchFromCentre);
  tool->OnKeyUp(VK_CONTROL, 1, 0);
  EXPECT_EQ(tool->GetFieldInt(kStretchModeField), kStretchFromSide);
  tool->OnKeyDown(VK_SHIFT, 1, 0);
  EXPECT_EQ(tool->GetFieldInt(kStretchModeField), kStretchReversed);
  // The same 100 pixels that gave 1.5 now count the other way: 1 - 100 / 200 = 0.5.
  EXPECT_DOUBLE_EQ(tool->GetFieldFloat(kStretchFactorField), 0.5);
  tool->OnKeyUp(VK_SHIFT, 1, 0);
  EXPECT_EQ(tool->GetFieldInt(kStretchModeField), kStretchFromSide);
  EXPECT_DOUBLE_EQ(tool->GetFieldFloat(kStretchFactorField), 1.5);
  // Esc: nothing changes, the release acts on nothing.
  services.Clear();
  tool->OnKeyUp(VK_ESCAPE, 1, 0);
  // The drag ended with Esc, so the release answers 1, where one that completes a stretch answers
  // 0.
  EXPECT_EQ(tool->OnLButtonUp(&move), 1);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(StretchToolTest, ALiveStretchFollowsTheMouseAndIsRecordedOnceAtTheRelease) {
  const std::int16_t cube = Cube(0, 0, 0, 40.0f);
  Select(cube);
  QuietDevice device;
  device.SetLive(true);
  tool->Activate(view);
  const Matrix4 before = GetObjectRecordRaw(cube)->transform;
  CPoint press = HandleCentre(1), move(press.x + 100, press.y);
  tool->OnLButtonDown(&press);
  // Set by hand after the press, so that the moves and the release find a live device while the
  // press did not.
  tool->renderDevice = &device;
  tool->liveDevice = 1;
  services.Clear();
  tool->OnMouseMove(&move);
  EXPECT_NE(std::memcmp(&before, &GetObjectRecordRaw(cube)->transform, sizeof(Matrix4)), 0);
  // The cube already moves, but no undo group may open until the release.
  for (int step : UndoSteps()) EXPECT_NE(step, 46);
  CPoint further(move.x + 100, move.y);
  tool->OnMouseMove(&further);
  EXPECT_EQ(tool->OnLButtonUp(&further), 0);
  const std::vector<int> steps = UndoSteps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 46), 1);
  const auto [low, high] = ExtentX();
  EXPECT_NEAR(low, -20.0f, 1e-3);
  // Each move stretches from the state at the press, not from the last move's result. The second
  // is at 200 pixels, factor 2, hence 60; stretching the 1.5 result again by 2 would have reached
  // 100.
  EXPECT_NEAR(high, 60.0f, 1e-3);
}

}  // namespace
}  // namespace toolstest
