/*
 * Turns the selection about one gizmo axis by an angle taken from the pointer's travel. The press
 * puts the axis into the fields, UpdateDrag adds the angle, and ApplyFields builds the rotation
 * from these fields and the shared DragPivot. With a live device each step starts again from the
 * state saved for the drag and records no undo; ApplyHandleDrag applies the fields with recording
 * on.
 */
#include "tools/rotate_tool.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <cmath>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/object_rotation.h"
#include "geometry/scene_state.h"
#include "render/devices/render_device.h"
#include "tools/tool_ids.h"
#include "views/model_view.h"

namespace {

// The width comes from a memory device context made for the screen; 0 stands for failure, and
// DragAngle then answers 0.
int ScreenWidth() {
  CDC screen;
  if (!screen.CreateCompatibleDC(nullptr)) return 0;
  return screen.GetDeviceCaps(HORZRES);
}

// The rotation about the gizmo's axis through the pivot, in view space.
Matrix4 TurnAboutPivot(const Matrix4& frame, int axis, double angle, const Vector3& pivot) {
  Matrix4 turn;
  turn.SetIdentity();
  if (axis == 1) turn.RotateX(angle);
  else if (axis == 2) turn.RotateY(angle);
  else turn.RotateZ(angle);
  // frame · turn · frame⁻¹, moved to turn about the pivot.
  Matrix4 inverse = frame;
  // Swapping rows and columns inverts the frame only while its axes are perpendicular and of unit
  // length.
  inverse.m[1] = frame.m[4], inverse.m[2] = frame.m[8], inverse.m[4] = frame.m[1];
  inverse.m[6] = frame.m[9], inverse.m[8] = frame.m[2], inverse.m[9] = frame.m[6];
  Matrix4 result;
  result.SetIdentity();
  // The steps apply in this order: pivot to the origin, into the gizmo's axes, the turn, back out,
  // pivot to its place. In another order the selection would swing about a different point.
  result.Translate(-pivot.x, -pivot.y, -pivot.z);
  result.Concatenate(inverse);
  result.Concatenate(turn);
  result.Concatenate(frame);
  result.Translate(pivot.x, pivot.y, pivot.z);
  return result;
}

}  // namespace

RotateTool::RotateTool() : screenWidth(ScreenWidth()) {
  noPan = 1;
  alwaysActs = 1;
  fields.AddItems(3);
  static const char* const kNames[3] = {"Rotation Axis", "Angle", "Constrain"};
  static const char* const kTexts[3] = {"0", "0.0", "0"};
  for (int i = 0; i < 3; ++i) {
    fields.GetItem(i)->name = kNames[i];
    fields.SetText(i, kTexts[i]);
  }
}

RotateTool::~RotateTool() = default;

double RotateTool::DragAngle(int constrain) const {
  if (screenWidth == 0) return 0.0;
  const int dx = current.x - anchor.x;
  const int dy = current.y - anchor.y;
  // On a screen 1440 pixels wide, 90 pixels to the right give 45 degrees. Screen y grows
  // downwards, so subtracting dy makes an upward move positive.
  double angle = static_cast<double>(dx - dy) / screenWidth * 720.0;
  // 67.5 degrees becomes 90 and -22.5 becomes 0.
  if (constrain == 1) angle = std::floor(angle / 45.0 + 0.5) * 45.0;
  return angle;
}

void RotateTool::UpdateDrag() {
  const double angle = DragAngle(GetFieldInt(kRotateConstrainField));
  SetFieldInt(kRotateAxisField, pressedAxis);
  SetFieldFloat(kRotateAngleField, static_cast<float>(angle));
  // The angle counts from the press, not from the last step: without the restore, steps at 10 and
  // 20 degrees would add up to 30.
  if (liveDevice && pressedAxis != 0) {
    // The objects turn live from their saved state; the one undo group of
    // the turn is recorded at the release.
    RestoreSelectionState();
    recordTurn_ = false;
    ApplyFields();
    recordTurn_ = true;
  }
}

void RotateTool::ApplyFields() {
  const int axis = GetFieldInt(kRotateAxisField);
  // Axis 0 means that no handle was pressed, and nothing turns.
  if (axis < 1 || axis > 3) return;
  Matrix4 frame;
  GetAxisFrame(&frame);
  Vector3 centre = DragPivot;
  if (ViewTurnedFlag != 0) {
    centre.y = -centre.y;
    centre.z = -centre.z;
  }
  AxisRotationRequest request{};
  request.angle = GetFieldFloat(kRotateAngleField);
  request.p1[0] = centre.x, request.p1[1] = centre.y, request.p1[2] = centre.z;
  // The second point lies one step along the axis' column of the frame: axis 2 reads m[1], m[5]
  // and m[9].
  request.p2[0] = centre.x + frame.m[axis - 1];
  request.p2[1] = centre.y + frame.m[4 + axis - 1];
  request.p2[2] = centre.z + frame.m[8 + axis - 1];
  request.reloadFirst = applyFlag;
  request.refreshAfter = renderDevice ? 0 : 1;
  request.recordUndo = recordTurn_ ? 1 : 0;
  request.openUndoGroup = 1;
  RotateSelectionAboutViewAxis(request);
  // A turn changes the objects' transforms only, which the device applies
  // as it paints: their compiled meshes stand, and a live step is a paint.
  if (renderDevice && paintTurn_) renderDevice->RedrawWindow();
}

int RotateTool::DraggedAxis() { return GetFieldInt(kRotateAxisField); }

// The same axis and angle as in ApplyFields, given as a matrix; no object is changed.
Matrix4 RotateTool::DragMove(int axis) {
  Matrix4 frame;
  GetAxisFrame(&frame);
  return TurnAboutPivot(frame, axis, GetFieldFloat(kRotateAngleField), DragPivot);
}

int RotateTool::OnLButtonDown(CPoint* point) {
  if (AxisHandleTool::OnLButtonDown(point) == 1) return 1;
  if (pressedAxis != 0) {
    SetFieldInt(kRotateConstrainField, 0);
    SetFieldInt(kRotateAxisField, pressedAxis);
    // Cleared before the drag begins, so that it does not start with the previous turn's angle.
    SetFieldFloat(kRotateAngleField, 0.0f);
    BeginHandleDrag();
  }
  SetFieldInt(kRotateAxisField, pressedAxis);
  return 0;
}

int RotateTool::OnLButtonUp(CPoint* point) { return EndHandleDrag(point, pressedAxis); }

void RotateTool::ApplyHandleDrag() {
  // The scene's full redraw shows the turn: the device paints it once.
  paintTurn_ = view == nullptr;
  ApplyFields();
  paintTurn_ = true;
}

void RotateTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  AxisHandleTool::OnKeyDown(nChar, nRepCnt, nFlags);
  // Shift counts only during a drag; ChangeDrag is handed the field change to run.
  if (nChar != VK_SHIFT || dragState != 1) return;
  ChangeDrag([this] { SetFieldInt(kRotateConstrainField, 1); });
}

void RotateTool::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  AxisHandleTool::OnKeyUp(nChar, nRepCnt, nFlags);
  if (nChar != VK_SHIFT || dragState != 1) return;
  ChangeDrag([this] { SetFieldInt(kRotateConstrainField, 0); });
}

HCURSOR RotateTool::GetCursor() { return HandleCursor(IDC_ROTATE_HANDLE, IDC_ROTATE); }

UINT RotateTool::GetPromptId() {
  return GetFieldInt(kRotateAxisField) == 0 || dragState == 0 ? IDS_ROTATE_PROMPT : IDS_ROTATE_DRAG_PROMPT;
}

void RotateTool::GetStatusText(CString& text) {
  const int axis = GetFieldInt(kRotateAxisField);
  if (axis < 1 || axis > 3 || dragState == 0) {
    DragTool::GetStatusText(text);
    return;
  }
  CString angle;
  angle.Format("%5.2lf", GetFieldFloat(kRotateAngleField));
  // The range check above keeps this index within the three letters.
  const char letter[2] = {"XYZ"[axis - 1], 0};
  CString format;
  format.LoadString(IDS_ROTATE_ANGLE_STATUS);
  const LPCSTR args[] = {letter, angle};
  AfxFormatStrings(text, format, args, 2);
}

RotateTool& TheRotateTool() {
  static RotateTool tool;
  return tool;
}
