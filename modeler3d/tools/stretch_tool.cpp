/*
 * Turns a mouse drag on an axis handle into a scaling of the selection along one axis. The press
 * chooses the axis and reads the modifier keys, and each move converts the drag into mode, axis
 * and factor fields. The geometry code takes those values from the fields alone, so a caller that
 * fills them in gets the same stretch without a drag. Axis 0 means that no axis is chosen, and
 * then nothing is stretched.
 */
#include "tools/stretch_tool.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <cmath>

#include "geometry/bounding_box_outline.h"
#include "geometry/camera_view.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "render/devices/render_device.h"
#include "scene/selection_filters.h"
#include "tools/stretch_tool_ids.h"
#include "tools/tool_ids.h"
#include "views/model_view.h"

namespace {

constexpr double kPixelsPerDouble = 200.0;
// The floor keeps a long shrinking drag from reaching zero, which would flatten the objects, or
// going negative, which would mirror them.
constexpr double kSmallestFactor = 0.01;

// The stretch by the factor along the frame's axis through the anchor, in
// camera coordinates: like the Rotate tool's turn, with a scale in its place.
Matrix4 StretchAboutAnchor(const Matrix4& frame, int axis, double factor, const Vector3& anchor) {
  Matrix4 scale;
  scale.SetIdentity();
  scale.Scale(axis == 1 ? factor : 1.0, axis == 2 ? factor : 1.0, axis == 3 ? factor : 1.0);
  // The transpose of the rotation part serves as the inverse, which holds only while the frame's
  // axes are perpendicular and of unit length.
  Matrix4 inverse = frame;
  inverse.m[1] = frame.m[4], inverse.m[2] = frame.m[8], inverse.m[4] = frame.m[1];
  inverse.m[6] = frame.m[9], inverse.m[8] = frame.m[2], inverse.m[9] = frame.m[6];
  Matrix4 result;
  result.SetIdentity();
  // The order matters: anchor to the origin, camera to axis frame, scale, then both undone, so the
  // anchor itself does not move.
  result.Translate(-anchor.x, -anchor.y, -anchor.z);
  result.Concatenate(inverse);
  result.Concatenate(scale);
  result.Concatenate(frame);
  result.Translate(anchor.x, anchor.y, anchor.z);
  return result;
}

}  // namespace

StretchTool::StretchTool() {
  noPan = 1;
  alwaysActs = 1;
  fields.AddItems(3);
  // Names and texts follow the field indices: mode 1 (centre), axis 0 and factor 0.0, which has no
  // effect while the axis is 0.
  static const char* const kNames[3] = {"Scale center", "Scale Axis", "Scale"};
  static const char* const kTexts[3] = {"1", "0", "0.0"};
  for (int i = 0; i < 3; ++i) {
    fields.GetItem(i)->name = kNames[i];
    fields.SetText(i, kTexts[i]);
  }
}

StretchTool::~StretchTool() = default;

double StretchTool::DragFactor() const {
  // Client y grows downwards, hence the swapped difference. 60 pixels right and 40 up give d =
  // 100, so 1.5, or 0.5 when reversed; equal moves right and down cancel out.
  const double d = (current.x - anchor.x) + (anchor.y - current.y);
  const double factor = reversed ? 1.0 - d / kPixelsPerDouble : 1.0 + d / kPixelsPerDouble;
  return factor < kSmallestFactor ? kSmallestFactor : factor;
}

void StretchTool::UpdateDrag() {
  SetFieldFloat(kStretchFactorField, static_cast<float>(DragFactor()));
  // Centre wins over reversed. The flags stay separate, so letting go of Ctrl with Shift still
  // held falls back to the reversed mode.
  SetFieldInt(kStretchModeField, !notCentred ? kStretchFromCentre : reversed ? kStretchReversed : kStretchFromSide);
  SetFieldInt(kStretchAxisField, axis);
  // The factor is measured from the press, not from the previous move. Without the restore,
  // successive factors 1.5 and 1.6 would compound to 2.4.
  if (liveDevice && axis != 0) {
    // The objects follow the mouse from their saved state; the change is
    // recorded once, at the release.
    RestoreSelectionState();
    recordStretch_ = false;
    ApplyFields();
    recordStretch_ = true;
  }
}

void StretchTool::AnchorAndAxisEnd(Vector3* fixed, Vector3* end) {
  const int which = GetFieldInt(kStretchAxisField);
  const int mode = GetFieldInt(kStretchModeField);
  Matrix4 frame;
  GetAxisFrame(&frame);
  const int c = which >= 1 && which <= 3 ? which - 1 : 0;
  const float sign = mode == kStretchReversed ? -1.0f : 1.0f;
  // The axis is a column of the frame. Flipping its sign also flips which side is found as least
  // far along: for a selection from 2 to 6 on the axis, 2 stays fixed normally and 6 when
  // reversed.
  const Vector3 v{sign * frame.m[c], sign * frame.m[4 + c], sign * frame.m[8 + c]};
  Vector3 world{0, 0, 0};
  ComputeSelectionCenter(&world, 1);
  const Matrix4 camera = ActiveCameraView();
  Vector3 centre;
  camera.TransformPoint(centre, world);
  if (mode == kStretchFromCentre) {
    *fixed = centre;
  } else {
    // The side against the stretch: the line through the centre along v at
    // the selected vertex least far along it, found in the scene.
    Matrix4 toScene;
    camera.GetInverse(toScene);
    const Vector3 ahead{centre.x + v.x, centre.y + v.y, centre.z + v.z};
    Vector3 a, b;
    toScene.TransformPoint(a, centre);
    toScene.TransformPoint(b, ahead);
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    Vector3 extreme;
    FindSelectionExtremeAlong(&extreme, pa, pb);
    camera.TransformPoint(*fixed, extreme);
  }
  *end = {fixed->x + v.x, fixed->y + v.y, fixed->z + v.z};
}

void StretchTool::Stretch(int final) {
  const int which = GetFieldInt(kStretchAxisField);
  if (which < 1 || which > 3) return;
  Vector3 fixed, end;
  AnchorAndAxisEnd(&fixed, &end);
  // Both points get the same half turn about x, so the direction between them turns with the
  // anchor.
  if (ViewTurnedFlag != 0) {
    fixed.y = -fixed.y, fixed.z = -fixed.z;
    end.y = -end.y, end.z = -end.z;
  }
  StretchSelection(fixed, end, GetFieldFloat(kStretchFactorField), applyFlag, 1, recordStretch_ ? 1 : 0, final);
  // The geometry has already changed here; without a device only the display update is skipped.
  if (!renderDevice) return;
  SelectionManager& manager = TheSelectionManager();
  const int count = manager.Count(IsObjectSelected);
  for (int i = 0; i < count; ++i) renderDevice->UpdateObject(manager.At(i, IsObjectSelected));
  renderDevice->RedrawWindow();
}

void StretchTool::ApplyFields() { Stretch(1); }

void StretchTool::SetPagedAxis(int pagedAxis) {
  if (hosted) {
    // Both copies are set because UpdateDrag overwrites the field from the member.
    axis = pagedAxis;
    SetFieldInt(kStretchAxisField, pagedAxis);
  }
}

int StretchTool::DraggedAxis() { return GetFieldInt(kStretchAxisField); }

Matrix4 StretchTool::DragMove(int which) {
  Vector3 fixed, end;
  AnchorAndAxisEnd(&fixed, &end);
  Matrix4 frame;
  GetAxisFrame(&frame);
  // The anchor comes from the axis field but the scale from the argument, so the two must name the
  // same axis.
  return StretchAboutAnchor(frame, which, GetFieldFloat(kStretchFactorField), fixed);
}

int StretchTool::OnLButtonDown(CPoint* point) {
  if (AxisHandleTool::OnLButtonDown(point) == 1) return 1;
  axis = pressedAxis;
  SetFieldInt(kStretchAxisField, axis);
  if (axis != 0) {
    SetFieldFloat(kStretchFactorField, 1.0f);
    BeginHandleDrag();
    // A negative key state means the key is down, so a modifier held before the press counts from
    // the start.
    notCentred = ctrlState < 0 ? 0 : 1;
    reversed = shiftState < 0 ? 1 : 0;
  }
  return 0;
}

int StretchTool::OnLButtonUp(CPoint* point) { return EndHandleDrag(point, axis); }

void StretchTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  AxisHandleTool::OnKeyDown(nChar, nRepCnt, nFlags);
  if (dragState != 1 || axis == 0) return;
  // Testing the flag first makes the repeated key messages of a held key do nothing.
  if (nChar == VK_CONTROL && notCentred) {
    ChangeDrag([this] { notCentred = 0; });
  } else if (nChar == VK_SHIFT && !bandSelecting && !reversed) {
    ChangeDrag([this] { reversed = 1; });
  }
}

void StretchTool::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  AxisHandleTool::OnKeyUp(nChar, nRepCnt, nFlags);
  if (dragState != 1 || axis == 0) return;
  if (nChar == VK_CONTROL && !notCentred) {
    ChangeDrag([this] { notCentred = 1; });
  } else if (nChar == VK_SHIFT && reversed) {
    ChangeDrag([this] { reversed = 0; });
  }
}

HCURSOR StretchTool::GetCursor() { return HandleCursor(IDC_STRETCH_HANDLE, IDC_STRETCH); }

UINT StretchTool::GetPromptId() {
  return GetFieldInt(kStretchAxisField) == 0 || dragState == 0 ? IDS_STRETCH_PROMPT : IDS_STRETCH_DRAG_PROMPT;
}

void StretchTool::GetStatusText(CString& text) {
  const int which = GetFieldInt(kStretchAxisField);
  if (which < 1 || which > 3 || dragState == 0) {
    DragTool::GetStatusText(text);
    return;
  }
  CString factor;
  // The factor is shown as a percentage: 1.5 reads 150.00.
  factor.Format("%5.2lf", GetFieldFloat(kStretchFactorField) * 100.0);
  CString format;
  format.LoadString(IDS_STRETCH_X_STATUS + static_cast<UINT>(which - 1));
  const LPCSTR args[] = {factor};
  AfxFormatStrings(text, format, args, 1);
}

StretchTool& TheStretchTool() {
  static StretchTool tool;
  return tool;
}
