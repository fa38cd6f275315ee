/*
 * Creates bulb, spot and distant lights from mouse input. UpdateDrag turns window points into view
 * coordinates and stores them in the tool's fields; DrawFeedback and ApplyFields read them back
 * from there, so the fields are the shared state between drawing and creation. CreateLightFrom
 * does the common work of converting to world coordinates, making the light, recording undo and
 * selecting it. Feedback is drawn with an XOR pen, so it must be drawn a second time with the same
 * values to vanish.
 */
#include "tools/light_tools.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <array>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "render/devices/render_device.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "tools/creation_support.h"
#include "tools/creation_tool_ids.h"
#include "tools/tool_fields.h"
#include "tools/tool_ids.h"
#include "views/model_view.h"

namespace {

constexpr double kPi = 3.1415927;
constexpr double kTwoPi = 6.2831855;
constexpr double kMaxCone = 1.5271631;  // 87.5 degrees
constexpr double kMinCone = 0.008726646;  // 0.5 degrees
constexpr double kOmniCone = 0.2617994;  // 15 degrees
constexpr float kOmniTargetDrop = 40.0f;
constexpr float kDistantAimStep = 10.0f;
constexpr int kUndoObjectCreated = 16;
constexpr int kAnimLightCreated = 30;
// The full cone in degrees from the half-angle in radians.
constexpr double kFullConeDegrees = 114.59156;

// Reads three consecutive fields as x, y and z, so each tool must keep the three names of a point
// side by side and in that order. SetFields writes the same layout.
Vector3 Fields(Tool& tool, int first) {
  return Vector3{static_cast<float>(tool.GetFieldFloat(first)), static_cast<float>(tool.GetFieldFloat(first + 1)),
                 static_cast<float>(tool.GetFieldFloat(first + 2))};
}

void SetFields(Tool& tool, int first, const Vector3& p) {
  tool.SetFieldFloat(first, p.x);
  tool.SetFieldFloat(first + 1, p.y);
  tool.SetFieldFloat(first + 2, p.z);
}

// Offsets turned by the angle about z and moved to the position.
std::vector<Vector3> Placed(const Vector3& at, double angle, std::initializer_list<std::array<float, 2>> offsets) {
  // At 90 degrees c is 0 and s is 1, so the offset (20, 0) lands at (at.x, at.y + 20). Every point
  // keeps the z of the position.
  const double c = std::cos(angle), s = std::sin(angle);
  std::vector<Vector3> out;
  for (const auto& o : offsets)
    out.push_back(Vector3{static_cast<float>(at.x + o[0] * c - o[1] * s), static_cast<float>(at.y + o[0] * s + o[1] * c), at.z});
  return out;
}

// Uses x and y only; a difference in z does not affect the angle.
double DirectionAngle(const Vector3& from, const Vector3& to) {
  float length = 0, angle = 0;
  PolarFromPoints(from.x, from.y, to.x, to.y, &length, &angle);
  return angle;
}

// The aim point in world coordinates as the status text shows it.
void FormatAimPoint(Tool& tool, CString& text) {
  // The fields hold view coordinates, hence the inverse view matrix before the values are shown.
  const Vector3 aim = TransformedPoint(ViewMatrixInverse, Fields(tool, tool_field::kAimX));
  FormatValues(text, IDS_POINTER_COORDINATES, {aim.x, aim.y, aim.z});
}

}  // namespace

// Gives the cone's half-angle as the smaller angle between the aim direction and the direction to
// the third point, even where the two lie on either side of zero. For aim 0.1 and cone 6.2, the
// cone angle wraps to about -0.083 and the result is about 0.183; with the two swapped, the
// difference 6.1 is folded back to the same 0.183.
double SpotConeAngle(double aimAngle, double coneAngle) {
  if (coneAngle > kPi) coneAngle -= kTwoPi;
  double d = std::fabs(coneAngle - aimAngle);
  if (d > kPi) d = std::fabs(d - kTwoPi);
  if (d > kPi / 2) d = kPi / 2;
  // A point beside or behind the lamp gives the widest cone. Staying below 90 degrees matters to
  // DrawFeedback, which divides by the cosine of this angle.
  if (d > kMaxCone) d = kMaxCone;
  if (d < kMinCone) d = kMinCone;
  return d;
}

// LightToolBase

Vector3 LightToolBase::ViewPoint(ZTModelView* view, CPoint point) {
  double x = 0, y = 0, z = 0;
  ScreenToView(point.x, ClientHeight(view) - point.y - 1, 0.0, &x, &y, &z);
  return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Projects the points and joins them with whatever pen is selected in dc, so the caller sets up
// the XorPen beforehand. A closed strip repeats its first point at the end.
void LightToolBase::DrawStrip(CDC* dc, ZTModelView* view, const Vector3* points, int count, bool closed) {
  if (!dc || count < 2) return;
  const int h = ClientHeight(view);
  std::vector<POINT> screen;
  for (int i = 0; i < count; ++i) {
    std::int16_t sx = 0, sy = 0;
    ViewPointToScreen(points[i].x, points[i].y, points[i].z, &sx, &sy);
    screen.push_back(POINT{sx, h - sy - 1});
  }
  if (closed) screen.push_back(screen.front());
  dc->Polyline(screen.data(), static_cast<int>(screen.size()));
}

// Takes position and target in view coordinates and the cone as a half-angle in radians. Returns
// the new light's index, or -1 when none could be made. Feedback hidden at the start is shown
// again on both ways out.
std::int16_t LightToolBase::CreateLightFrom(Tool& tool, int kind, const Vector3& position, const Vector3& target,
                                            double cone, int lastCommandId) {
  // Lights are switched on first if they were off, and they stay on even if creating the light
  // then fails.
  if (!LightsVisible) {
    LightsVisible = 1;
    if (tool.view) tool.view->InvalidateScene();
  }
  tool.HideFeedback();
  NameNextObject(IDS_LIGHT_NAME);
  LightRecord record;
  LightRecord::SetDefaults(&record);
  record.position = TransformedPoint(ViewMatrixInverse, position);
  record.target = TransformedPoint(ViewMatrixInverse, target);
  record.coneAngle = static_cast<float>(cone);
  record.kind = static_cast<std::uint8_t>(kind);
  const std::int16_t light = CreateLight(&record);
  if (light < 0) {
    // No light was made: nothing is selected or refreshed.
    tool.ShowFeedback();
    return -1;
  }
  // The record is completed with white colour, pivot, drawn flag and scale before the transforms
  // are updated and the undo step is recorded.
  ObjectRecord* object = GetObjectRecord(light);
  object->color[0] = object->color[1] = object->color[2] = 255;
  object->pivot = record.position;
  object->flags |= kObjectDrawn;
  object->transform.Scale(CreationScale, CreationScale, CreationScale);
  Services().UpdateLightTransforms();
  Services().AnimRecordChange(kAnimLightCreated, light, {});
  Services().RecordUndo(kUndoObjectCreated, light, {});
  Services().SetLastCommandId(lastCommandId);
  SelectOnlyObject(light);
  // This works on CurrentObjectHandle and not on light, which is why the selection comes first.
  RenderDeviceUpdateObject(CurrentObjectHandle, 1);
  if (tool.view) tool.view->InvalidateScene();
  tool.ShowFeedback();
  return light;
}

// Shared press and release handling for the lights placed in one step. The calls are qualified
// with DragTool:: to bypass virtual dispatch; a plain call would reach the tool's own override,
// which calls PlaceLight again without end.
int LightToolBase::PlaceLight(DragTool& tool, CPoint* point, bool press) {
  if (!press) {
    if (tool.DragTool::OnLButtonUp(point) != 0) return 1;
    tool.ApplyFields();
    return 0;
  }
  tool.DragTool::OnLButtonDown(point);
  // The light shows up at once on the press, before any mouse movement: current is set so that
  // UpdateDrag has a position to work from, and feedbackShown notes that a drawing is now on the
  // window.
  tool.current = *point;
  tool.UpdateDrag();
  tool.DrawFeedbackInView();
  tool.feedbackShown = 1;
  return 0;
}

// OmniLightTool

OmniLightTool::OmniLightTool() : DragTool(kDragAlwaysActs) { MakeToolFields(*this, {"X Center", "Y Center", "Z Center"}); }

void OmniLightTool::UpdateDrag() {
  EditMatricesFromCamera();
  // Follows current and not anchor, so the light ends up where the mouse is released.
  SetFields(*this, tool_field::kX, ViewPoint(view, current));
}

void OmniLightTool::DrawFeedback(CDC* dc) {
  if (!dc) return;
  const Vector3 p = Fields(*this, tool_field::kX);
  std::int16_t sx = 0, sy = 0;
  ViewPointToScreen(p.x, p.y, p.z, &sx, &sy);
  double cx = 0, cy = 0, cz = 0;
  // Moves the symbol to depth 0 under the same window point. No y flip is needed, as sx and sy
  // come straight from ViewPointToScreen.
  ScreenToView(sx, sy, 0.0, &cx, &cy, &cz);
  const Vector3 at{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz)};
  // With CreationScale 1 these are d = 10, g = 5, l = 7.07, t = 8.54 and m = 1.46. The three
  // outlines have eight points each, the count passed to DrawStrip below.
  const float d = 10.0f * CreationScale, g = d / 2, l = d * std::sin(static_cast<float>(kPi / 4));
  const float t = g * (1 + std::sin(static_cast<float>(kPi / 4))), m = t - l;
  const std::vector<Vector3> outlines[3] = {
      Placed(at, 0, {{-g, l}, {-l, 0}, {-g, -l}, {0, -d}, {g, -l}, {l, 0}, {g, l}, {0, d}}),
      Placed(at, 0, {{l, 0}, {m, -g}, {-g, -l}, {-t, -g}, {-l, 0}, {-m, g}, {g, l}, {t, g}}),
      Placed(at, 0, {{-g, l}, {-t, g}, {-l, 0}, {-m, -g}, {g, -l}, {t, -g}, {l, 0}, {m, g}}),
  };
  const XorPen pen(dc);
  for (const std::vector<Vector3>& outline : outlines) DrawStrip(dc, view, outline.data(), 8, true);
}

int OmniLightTool::OnLButtonDown(CPoint* point) { return PlaceLight(*this, point, true); }

int OmniLightTool::OnLButtonUp(CPoint* point) { return PlaceLight(*this, point, false); }

void OmniLightTool::ApplyFields() {
  const Vector3 position = Fields(*this, tool_field::kX);
  // There is no aim to drag, so the target is set 40 units below in view coordinates: a position
  // of (5, 100, 0) aims at (5, 60, 0).
  const Vector3 target{position.x, position.y - kOmniTargetDrop, position.z};
  CreateLightFrom(*this, kLightBulb, position, target, kOmniCone, ID_LAST_OMNI_LIGHT);
}

HCURSOR OmniLightTool::GetCursor() { return CreationCursor(IDC_OMNI_TOOL); }

UINT OmniLightTool::GetPromptId() { return dragState == 0 ? IDS_OMNI_PROMPT : IDS_OMNI_DRAG_PROMPT; }

// SpotLightTool

SpotLightTool::SpotLightTool() {
  MakeToolFields(*this, {"X Center", "Y Center", "Z Center", "X Direction", "Y Direction", "Z Direction", "Cone Angle"});
}

// The anchor is the lamp and current the aim point. The cone angle changes only in the second
// stage, where third sets the cone's edge; until then the field keeps its earlier value.
void SpotLightTool::UpdateDrag() {
  EditMatricesFromCamera();
  const Vector3 position = ViewPoint(view, anchor);
  const Vector3 aim = ViewPoint(view, current);
  SetFields(*this, tool_field::kX, position);
  SetFields(*this, tool_field::kAimX, aim);
  if (dragState == 2)
    SetFieldFloat(tool_field::kSpotConeAngle, static_cast<float>(SpotConeAngle(DirectionAngle(position, aim),
                                                      DirectionAngle(position, ViewPoint(view, third)))));
}

void SpotLightTool::DrawFeedback(CDC* dc) {
  if (!dc) return;
  const Vector3 position = Fields(*this, tool_field::kX), aim = Fields(*this, tool_field::kAimX);
  const double a = DirectionAngle(position, aim);
  const XorPen pen(dc);
  // The offsets are laid out for a lamp facing along positive x and then turned to the aim. Points
  // 2 and 5 are the two ends of the rib drawn across the body, so their places in the list matter.
  const std::vector<Vector3> lamp = Placed(position, a, {{0, -8}, {0, 8}, {-10, 4}, {-20, 4}, {-20, -4}, {-10, -4}});
  DrawStrip(dc, view, lamp.data(), 6, true);
  const Vector3 rib[2] = {lamp[2], lamp[5]};
  DrawStrip(dc, view, rib, 2, false);
  // anchor and current are already client points and need no projection.
  dc->MoveTo(anchor.x, anchor.y);
  dc->LineTo(current.x, current.y);
  if (dragState == 2) {
    const double c = GetFieldFloat(tool_field::kSpotConeAngle);
    // Dividing by the cosine makes the cone's edges long enough for its base to pass through the
    // aim point: at distance 100 and a half-angle of 60 degrees each edge is 200 long.
    const double length = std::hypot(aim.x - position.x, aim.y - position.y) / std::cos(c);
    const Vector3 cone[3] = {
        position,
        {static_cast<float>(position.x + length * std::cos(a + c)), static_cast<float>(position.y + length * std::sin(a + c)), position.z},
        {static_cast<float>(position.x + length * std::cos(a - c)), static_cast<float>(position.y + length * std::sin(a - c)), position.z}};
    DrawStrip(dc, view, cone, 3, true);
  }
}

int SpotLightTool::OnLButtonUp(CPoint* point) {
  if (point->x == anchor.x && point->y == anchor.y) {
    // Finished on its own position: no direction, no light.
    if (feedbackShown) {
      EraseDragFeedback();
      feedbackShown = 0;
    }
    dragState = 0;
    // Capture is given up only if this view is the window holding it.
    if (view && CWnd::GetCapture() == view) ::ReleaseCapture();
    return 1;
  }
  if (TwoStageDragTool::OnLButtonUp(point) != 0) return 1;
  ApplyFields();
  return 0;
}

void SpotLightTool::ApplyFields() {
  CreateLightFrom(*this, kLightSpot, Fields(*this, tool_field::kX), Fields(*this, tool_field::kAimX), GetFieldFloat(tool_field::kSpotConeAngle), ID_LAST_SPOT_LIGHT);
}

HCURSOR SpotLightTool::GetCursor() { return CreationCursor(IDC_SPOT_TOOL); }

UINT SpotLightTool::GetPromptId() {
  if (dragState == 1) return IDS_SPOT_DRAG_PROMPT;
  return dragState == 2 ? IDS_SPOT_SECOND_PROMPT : IDS_SPOT_PROMPT;
}

void SpotLightTool::GetStatusText(CString& text) {
  if (dragState == 1) {
    FormatAimPoint(*this, text);
  } else if (dragState == 2) {
    // The field holds the half-angle in radians, the text shows the full cone: 0.5236 gives 60
    // degrees.
    FormatValues(text, IDS_SPOT_ANGLE_STATUS, {GetFieldFloat(tool_field::kSpotConeAngle) * kFullConeDegrees});
  } else {
    TwoStageDragTool::GetStatusText(text);
  }
}

// DistantLightTool

DistantLightTool::DistantLightTool() {
  MakeToolFields(*this, {"X Center", "Y Center", "Z Center", "X Direction", "Y Direction", "Z Direction"});
}

void DistantLightTool::UpdateDrag() {
  EditMatricesFromCamera();
  SetFields(*this, tool_field::kX, ViewPoint(view, anchor));
  SetFields(*this, tool_field::kAimX, ViewPoint(view, current));
}

void DistantLightTool::DrawFeedback(CDC* dc) {
  if (!dc) return;
  const Vector3 position = Fields(*this, tool_field::kX);
  const double a = DirectionAngle(position, Fields(*this, tool_field::kAimX));
  const XorPen pen(dc);
  const std::vector<Vector3> head = Placed(position, a, {{20, 0}, {10, 8}, {10, -8}});
  // The shaft is left open at x = 10, where the base of the head closes it. The position lies
  // within the shaft, not at the arrow's tip.
  const std::vector<Vector3> shaft = Placed(position, a, {{10, 4}, {-10, 4}, {-10, -4}, {10, -4}});
  DrawStrip(dc, view, head.data(), 3, true);
  DrawStrip(dc, view, shaft.data(), 4, false);
}

int DistantLightTool::OnLButtonDown(CPoint* point) { return PlaceLight(*this, point, true); }

int DistantLightTool::OnLButtonUp(CPoint* point) { return PlaceLight(*this, point, false); }

void DistantLightTool::ApplyFields() {
  const Vector3 position = Fields(*this, tool_field::kX);
  Vector3 aim = Fields(*this, tool_field::kAimX);
  // A click without a drag leaves aim and position equal, which gives no direction. The aim is
  // then moved along x, so (3, 4, 0) aims at (13, 4, 0).
  if (aim.x == position.x && aim.y == position.y && aim.z == position.z) aim.x += kDistantAimStep;
  CreateLightFrom(*this, kLightDistant, position, aim, 0.0, ID_LAST_SPOT_LIGHT);
}

HCURSOR DistantLightTool::GetCursor() { return CreationCursor(IDC_DISTANT_TOOL); }

UINT DistantLightTool::GetPromptId() { return dragState == 0 ? IDS_DISTANT_PROMPT : IDS_DISTANT_DRAG_PROMPT; }

void DistantLightTool::GetStatusText(CString& text) {
  if (dragState == 0) DragTool::GetStatusText(text);
  else FormatAimPoint(*this, text);
}

// The tool is made on the first call and the same object is returned from then on, so its field
// values last between uses. The two accessors below work alike.
OmniLightTool& TheOmniLightTool() {
  static OmniLightTool tool;
  return tool;
}

SpotLightTool& TheSpotLightTool() {
  static SpotLightTool tool;
  return tool;
}

DistantLightTool& TheDistantLightTool() {
  static DistantLightTool tool;
  return tool;
}
