// The Rotate tool on a small scene: the angle of a drag, the Shift snap,
// the gizmo's layout and hit test, the applied turn with its undo group,
// and Esc during a live turn.
#include <gtest/gtest.h>
#include <platform/user.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "scene/selection_filters.h"
#include "tool_fixture.h"
#include "tools/rotate_tool.h"

namespace toolstest {
namespace {

class RotateToolTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    tool = std::make_unique<RotateTool>();
    // A pixel is half a degree.
    tool->screenWidth = 1440;
  }
  void TearDown() override {
    tool.reset();
    ToolFixture::TearDown();
  }
  // A box's centre.
  static CPoint Centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  CPoint HandleCentre(int axis) {
    CRect boxes[3];
    tool->LayoutBoxes(boxes);
    return Centre(boxes[axis - 1]);
  }
  // The window point of a scene point.
  static CPoint OnScreen(float x, float y, float z) {
    std::int16_t sx = 0, sy = 0;
    WorldToScreenThroughCamera(x, y, z, &sx, &sy);
    return CPoint(sx, kHeight - 1 - sy);
  }

  std::unique_ptr<RotateTool> tool;
};

TEST_F(RotateToolTest, DragAngleFollowsRightAndUpAndSnapsWithShift) {
  const struct {
    int dx, dy;
    double free, snapped;
  } cases[] = {
      {180, 0, 90.0, 90.0},   {0, -180, 90.0, 90.0},  {-180, 0, -90.0, -90.0}, {0, 180, -90.0, -90.0},
      {200, 0, 100.0, 90.0},  {225, 0, 112.5, 135.0}, {-60, 0, -30.0, -45.0},  {-40, 0, -20.0, 0.0},
      {-45, 0, -22.5, 0.0},   {100, 100, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    tool->anchor = CPoint(300, 300);
    tool->current = CPoint(300 + c.dx, 300 + c.dy);
    EXPECT_DOUBLE_EQ(tool->DragAngle(0), c.free) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(tool->DragAngle(1), c.snapped) << c.dx << "," << c.dy;
  }
  tool->screenWidth = 0;
  EXPECT_EQ(tool->DragAngle(0), 0.0);
}

TEST_F(RotateToolTest, FieldsStartAtRest) {
  const char* names[] = {"Rotation Axis", "Angle", "Constrain"};
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(tool->fields.GetItem(i)->name.GetText(), names[i]);
  EXPECT_EQ(tool->GetFieldInt(kRotateAxisField), 0);
  EXPECT_EQ(tool->GetFieldFloat(kRotateAngleField), 0.0);
  EXPECT_EQ(tool->noPan, 1);
  EXPECT_EQ(tool->alwaysActs, 1);
  EXPECT_EQ(RotateTool().screenWidth, 1024);
}

TEST_F(RotateToolTest, CloseEndsArePushedApartAndTheGizmoStaysInTheView) {
  tool->Activate(view);
  tool->gizmoShown = 1;
  const struct {
    CPoint x, y, z;
    CPoint boxX, boxY, boxZ;
  } cases[] = {
      // 10 apart on x: 22 after.
      {{200, 150}, {210, 153}, {200, 250}, {194, 150}, {216, 153}, {200, 250}},
      // 11 apart: 21 after.
      {{200, 150}, {211, 150}, {200, 250}, {195, 150}, {216, 150}, {200, 250}},
      // Closer on y: pushed along y; the same point goes along y too.
      {{200, 150}, {203, 160}, {200, 150}, {200, 136}, {203, 173}, {200, 151}},
      // Far apart: left alone.
      {{100, 100}, {130, 100}, {100, 130}, {100, 100}, {130, 100}, {100, 130}},
  };
  for (const auto& c : cases) {
    tool->handleEnds[0] = CPoint(200, 200);
    tool->handleEnds[1] = c.x, tool->handleEnds[2] = c.y, tool->handleEnds[3] = c.z;
    EXPECT_EQ(P(HandleCentre(1)), P(c.boxX));
    EXPECT_EQ(P(HandleCentre(2)), P(c.boxY));
    EXPECT_EQ(P(HandleCentre(3)), P(c.boxZ));
  }
  // Near the top left corner the whole gizmo moves inward.
  tool->handleEnds[0] = CPoint(2, 2);
  tool->handleEnds[1] = CPoint(22, 2), tool->handleEnds[2] = CPoint(2, -18), tool->handleEnds[3] = CPoint(-10, 12);
  CRect boxes[3];
  tool->LayoutBoxes(boxes);
  EXPECT_EQ(tool->gizmoRect.left, 0);
  EXPECT_EQ(tool->gizmoRect.top, 0);
  EXPECT_EQ(P(Centre(boxes[2])), Pt(10, 40));
  // And near the bottom right.
  tool->handleEnds[0] = CPoint(kWidth - 2, kHeight - 2);
  tool->handleEnds[1] = CPoint(kWidth + 15, kHeight - 2);
  tool->handleEnds[2] = CPoint(kWidth - 2, kHeight + 15), tool->handleEnds[3] = CPoint(kWidth - 40, kHeight - 40);
  tool->LayoutBoxes(boxes);
  EXPECT_EQ(tool->gizmoRect.right, kWidth);
  EXPECT_EQ(tool->gizmoRect.bottom, kHeight);

  // The hit test tries X, then Y, then Z.
  tool->handleEnds[0] = CPoint(200, 200);
  tool->handleEnds[1] = CPoint(240, 200), tool->handleEnds[2] = CPoint(200, 160), tool->handleEnds[3] = CPoint(170, 225);
  EXPECT_EQ(tool->HitTestAxis(CPoint(240, 200)), 1);
  EXPECT_EQ(tool->HitTestAxis(CPoint(191, 151)), 2);
  EXPECT_EQ(tool->HitTestAxis(CPoint(179, 234)), 3);
  EXPECT_EQ(tool->HitTestAxis(CPoint(180, 235)), 0);
  EXPECT_EQ(tool->HitTestAxis(CPoint(200, 200)), 0);
  tool->gizmoShown = 0;
  EXPECT_EQ(tool->HitTestAxis(CPoint(240, 200)), 0);
}

TEST_F(RotateToolTest, TheGizmoIsDrawnInItsColoursAndErasedByTheView) {
  Select(Cube(0, 0, 0, 40.0f));
  view->UpdateWindow();
  const std::vector<std::uint32_t> before = WindowPixels();
  tool->Activate(view);
  ASSERT_EQ(tool->gizmoShown, 1);
  const std::vector<std::uint32_t> shown = WindowPixels();
  const auto at = [&](const std::vector<std::uint32_t>& pixels, CPoint p) { return pixels[p.y * kWidth + p.x]; };
  // Each box black with a white frame.
  for (int axis = 1; axis <= 3; ++axis) {
    CRect boxes[3];
    tool->LayoutBoxes(boxes);
    const CRect& box = boxes[axis - 1];
    EXPECT_EQ(at(shown, CPoint(box.left, box.top)), 0xFFFFFFu) << axis;
    EXPECT_EQ(at(shown, CPoint(box.left + 2, box.bottom - 3)), 0x000000u) << axis;
  }
  // Seen head on, the X axis goes right in red and the Y axis up in green;
  // the Z axis points at the viewer, its box over the origin.
  const CPoint origin = tool->handleEnds[0];
  EXPECT_EQ(P(tool->handleEnds[1]), Pt(origin.x + 40, origin.y));
  EXPECT_EQ(P(tool->handleEnds[2]), Pt(origin.x, origin.y - 40));
  EXPECT_EQ(P(tool->handleEnds[3]), P(origin));
  EXPECT_EQ(at(shown, CPoint(origin.x + 20, origin.y)), 0xFF0000u);
  EXPECT_EQ(at(shown, CPoint(origin.x, origin.y - 20)), 0x00FF00u);
  // Painted again the same; erased, the view shows what lay below.
  CDC* unused = nullptr;
  tool->PaintFeedback(unused);
  EXPECT_EQ(WindowPixels(), shown);
  tool->HideFeedback();
  EXPECT_EQ(tool->gizmoShown, 0);
  EXPECT_EQ(WindowPixels(), before);
}

TEST_F(RotateToolTest, NothingSelectedShowsNoGizmo) {
  Cube(0, 0, 0);
  tool->Activate(view);
  EXPECT_EQ(tool->gizmoShown, 0);
  CPoint press(200, 150);
  EXPECT_EQ(tool->OnLButtonDown(&press), 0);
  EXPECT_EQ(tool->pressedAxis, 0);
  tool->OnLButtonUp(&press);
}

TEST_F(RotateToolTest, DraggingTheZHandleTurnsTheSelectionOnceAboutItsCentre) {
  const std::int16_t cube = Cube(0, 0, 0, 40.0f);
  Select(cube);
  tool->Activate(view);
  ASSERT_EQ(tool->gizmoShown, 1);
  const CPoint centre = SelectionCentre();
  EXPECT_EQ(P(tool->handleEnds[0]), P(centre));
  const CPoint corner = OnScreen(20, 20, 0);
  services.Clear();

  CPoint press = HandleCentre(3), move(press.x + 90, press.y - 90);
  EXPECT_EQ(tool->OnLButtonDown(&press), 0);
  EXPECT_EQ(tool->pressedAxis, 3);
  EXPECT_EQ(tool->gizmoShown, 0);
  tool->OnMouseMove(&move);
  EXPECT_EQ(tool->GetFieldInt(kRotateAxisField), 3);
  EXPECT_DOUBLE_EQ(tool->GetFieldFloat(kRotateAngleField), 90.0);
  EXPECT_EQ(tool->GetPromptId(), 61210u);
  CString status;
  tool->GetStatusText(status);
  EXPECT_STREQ(status, "Axis: Z   Angle: 90.00 degrees");
  // Nothing turns before the release without a live device.
  EXPECT_TRUE(UndoSteps().empty());
  EXPECT_EQ(tool->OnLButtonUp(&move), 0);

  EXPECT_EQ(UndoSteps(), (std::vector<int>{46, 5, 47, 1041}));
  EXPECT_EQ(tool->gizmoShown, 1);
  EXPECT_EQ(tool->GetPromptId(), 61209u);
  // The centre stays where it was; a corner goes a quarter turn round it.
  EXPECT_EQ(P(SelectionCentre()), P(centre));
  const Matrix4& m = GetObjectRecordRaw(cube)->transform;
  Vector3 p{20, 20, 0};
  m.TransformPoint(p, p);
  const CPoint moved = OnScreen(p.x, p.y, p.z);
  const int ax = corner.x - centre.x, ay = corner.y - centre.y;
  const int bx = moved.x - centre.x, by = moved.y - centre.y;
  EXPECT_NEAR(ax * bx + ay * by, 0, 2 * (std::abs(ax) + std::abs(ay)));
  EXPECT_NEAR(ax * ax + ay * ay, bx * bx + by * by, 4 * (std::abs(ax) + std::abs(ay)));
}

TEST_F(RotateToolTest, ShiftSnapsTheAngleWhileDraggingAndTheCursorFollowsTheHandles) {
  Select(Cube(0, 0, 0, 40.0f));
  tool->Activate(view);
  tool->lastPoint = HandleCentre(1);
  const HCURSOR overHandle = tool->GetCursor();
  tool->lastPoint = CPoint(5, 5);
  const HCURSOR elsewhere = tool->GetCursor();
  EXPECT_NE(overHandle, 0u);
  EXPECT_NE(elsewhere, 0u);
  EXPECT_NE(overHandle, elsewhere);

  CPoint press = HandleCentre(1), move(press.x + 100, press.y);
  tool->OnLButtonDown(&press);
  tool->OnMouseMove(&move);
  EXPECT_DOUBLE_EQ(tool->GetFieldFloat(kRotateAngleField), 50.0);
  tool->OnKeyDown(VK_SHIFT, 1, 0);
  EXPECT_EQ(tool->GetFieldInt(kRotateConstrainField), 1);
  EXPECT_DOUBLE_EQ(tool->GetFieldFloat(kRotateAngleField), 45.0);
  CString status;
  tool->GetStatusText(status);
  EXPECT_STREQ(status, "Axis: X   Angle: 45.00 degrees");
  tool->OnKeyUp(VK_SHIFT, 1, 0);
  EXPECT_EQ(tool->GetFieldInt(kRotateConstrainField), 0);
  EXPECT_DOUBLE_EQ(tool->GetFieldFloat(kRotateAngleField), 50.0);
  // Esc: nothing turns, the release acts on nothing.
  services.Clear();
  tool->OnKeyUp(VK_ESCAPE, 1, 0);
  EXPECT_EQ(tool->OnLButtonUp(&move), 1);
  EXPECT_TRUE(UndoSteps().empty());
  EXPECT_EQ(tool->gizmoShown, 1);
}

TEST_F(RotateToolTest, EscDuringALiveTurnRestoresTheMatricesBitForBit) {
  const std::int16_t a = Cube(0, 0, 0, 40.0f), b = Cube(60, 20, 0, 20.0f);
  Select(a);
  Select(b);
  QuietDevice device;
  device.SetLive(true);
  // A press as the view's shaded, live-dragging device makes it.
  const auto pressLive = [&](CPoint* at) {
    tool->OnLButtonDown(at);
    tool->renderDevice = &device;
    tool->liveDevice = 1;
  };
  tool->Activate(view);
  ASSERT_EQ(tool->gizmoShown, 1);
  Matrix4 before[2] = {GetObjectRecordRaw(a)->transform, GetObjectRecordRaw(b)->transform};

  CPoint press = HandleCentre(2), move(press.x + 77, press.y + 13);
  pressLive(&press);
  tool->OnMouseMove(&move);
  EXPECT_NE(std::memcmp(&before[0], &GetObjectRecordRaw(a)->transform, sizeof(Matrix4)), 0);
  // A step turns the transforms and paints: no object's mesh is built again.
  EXPECT_EQ(device.updates, 0);
  EXPECT_EQ(device.redraws, 1);
  const int redraws = device.redraws;
  // With motion paths shown the animation hears of each object put back.
  AnimationDisplayFlags = {1, 1};
  services.Clear();
  tool->OnKeyUp(VK_ESCAPE, 1, 0);
  AnimationDisplayFlags = {};
  int putBack = 0;
  for (const RecordedCall& call : services.calls) putBack += call.name == "AnimRecordChange" && call.code == 18;
  EXPECT_EQ(putBack, 2);
  EXPECT_EQ(services.Count("AnimUpdateObjectTree"), 2);
  EXPECT_EQ(std::memcmp(&before[0], &GetObjectRecordRaw(a)->transform, sizeof(Matrix4)), 0);
  EXPECT_EQ(std::memcmp(&before[1], &GetObjectRecordRaw(b)->transform, sizeof(Matrix4)), 0);
  EXPECT_GT(device.redraws, redraws);
  EXPECT_EQ(tool->OnLButtonUp(&move), 1);
  EXPECT_EQ(tool->gizmoShown, 1);
  EXPECT_EQ(std::memcmp(&before[0], &GetObjectRecordRaw(a)->transform, sizeof(Matrix4)), 0);
  // Turned live without undo; Esc leaves the journal untouched.
  for (int step : UndoSteps()) EXPECT_NE(step, 46);

  // A live turn let go: one undo group.
  services.Clear();
  pressLive(&press);
  tool->OnMouseMove(&move);
  CPoint further(move.x + 20, move.y);
  tool->OnMouseMove(&further);
  EXPECT_TRUE(UndoSteps().empty());
  // The release leaves the picture to the view's full redraw.
  const int stepped = device.redraws;
  EXPECT_EQ(tool->OnLButtonUp(&further), 0);
  EXPECT_EQ(device.redraws, stepped);
  EXPECT_EQ(UndoSteps(), (std::vector<int>{46, 5, 5, 47, 1041}));
  EXPECT_NE(std::memcmp(&before[0], &GetObjectRecordRaw(a)->transform, sizeof(Matrix4)), 0);
}

TEST_F(RotateToolTest, APressOffTheHandlesSelects) {
  const std::int16_t left = Cube(-60, 0, 0, 30.0f), right = Cube(60, 0, 0, 30.0f);
  Select(left);
  tool->Activate(view);
  CPoint click = OnScreen(60, 0, 0);
  tool->OnLButtonDown(&click);
  EXPECT_EQ(tool->pressedAxis, 0);
  EXPECT_EQ(tool->OnLButtonUp(&click), 1);
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 1);
  EXPECT_EQ(TheSelectionManager().At(0, IsObjectSelected), right);
  // A band over both selects both.
  CPoint from(2, 2), to(kWidth - 3, kHeight - 3);
  tool->OnLButtonDown(&from);
  tool->OnMouseMove(&to);
  EXPECT_EQ(tool->OnLButtonUp(&to), 1);
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 2);
  // A band over nothing keeps the selection.
  CPoint empty(3, 3), corner(20, 20);
  tool->OnLButtonDown(&empty);
  tool->OnMouseMove(&corner);
  tool->OnLButtonUp(&corner);
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected), 2);
}

}  // namespace
}  // namespace toolstest
