/*
 * Turns the numbers in a tool's fields into a new sphere, rectangle, ellipse, cube, regular
 * polygon or star. A drag writes those fields through UpdateDrag, and both DrawFeedback and
 * BuildShape work from the fields alone, so the outline on screen and the stored shape come from
 * the same values. On release ApplyFields hides the outline, names the object, lets BuildShape
 * fill the scratch model and hands over to FinishShape, which stores, selects and records it for
 * undo. What differs between the tools as plain data sits in one ShapeToolTable each. The fields
 * hold view-space points, turned back to world space when the shape is built, except in the cube
 * tool, which works in the edit frame throughout.
 */
#include "tools/shape_tools.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <array>
#include <cmath>
#include <span>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_naming.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "geometry/services.h"
#include "render/devices/render_device.h"
#include "scene/current_object.h"
#include "shell/palettes/palette_ids.h"
#include "shell/palettes/sides_palettes.h"
#include "tools/creation_support.h"
#include "tools/creation_tool_ids.h"
#include "tools/tool_fields.h"
#include "views/model_view.h"

// The last count used for each kind of shape. The tool constructors start from these values and
// ReadCount writes them back.
ShapeCountDefaults ShapeCounts;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
// Used for the cube's angle field, which is in degrees; the polygon and star angle fields hold
// radians and go straight into cos and sin.
constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr int kUndoObjectCreated = 16;

// The model kinds that tell what made a model.
constexpr int kKindCube = 7;
constexpr int kKindSphere = 8;
constexpr int kKindRectangle = 15;
// Shared by the ellipse, the regular polygon and the star, so the stored kind does not tell these
// three apart.
constexpr int kKindFlat = 16;

using tool_field::kX;
using tool_field::kY;
using tool_field::kZ;

// The largest star whose 2N corners fit one polygon, and the largest
// sphere whose rings and poles fit the scratch model.
int MaxStarPoints() { return MaxShapeCount() / 2; }
// Finds the bound by trial: n divisions need n points on each of n / 2 - 1 rings plus two poles.
// With n = 8 that is 8 * 3 + 2 = 26 points. The integer division makes an odd n use the ring count
// of the even number below it, so 9 needs 9 * 3 + 2 = 29. The search starts at 4, the smallest
// count the sphere tool accepts.
int MaxSphereDivisions() {
  int n = 4;
  while (n + 1 <= MaxShapeCount() && (n + 1) * ((n + 1) / 2 - 1) + 2 <= MaxShapeCount()) ++n;
  return n;
}

// A count field read, held to its bounds, written back when it changed
// and kept as the default.
int ReadCount(Tool& tool, int field, int& defaultCount, int minimum, int maximum) {
  // Kept as a double so that the comparison below also notices a lost fraction: 5.7 becomes 5 and
  // is written back, while an exact 5 leaves the field alone.
  const double typed = tool.GetFieldFloat(field);
  int count = ClampShapeCount(typed);
  // ClampShapeCount already holds the count at 3 or more; this matters for the sphere, whose
  // minimum of 4 turns a typed 3 into 4.
  if (count < minimum) count = minimum;
  if (count > maximum) count = maximum;
  if (typed != count) tool.SetFieldInt(field, count);
  defaultCount = count;
  return count;
}

Vector3 FieldPoint(Tool& tool) {
  return Vector3{static_cast<float>(tool.GetFieldFloat(kX)), static_cast<float>(tool.GetFieldFloat(kY)),
                 static_cast<float>(tool.GetFieldFloat(kZ))};
}

void SetFieldPoint(Tool& tool, const Vector3& p) {
  tool.SetFieldFloat(kX, p.x);
  tool.SetFieldFloat(kY, p.y);
  tool.SetFieldFloat(kZ, p.z);
}

// A client point at depth 0 through the edit matrix's inverse.
Vector3 ClientToEditFrame(ZTModelView* view, CPoint point) {
  double x = 0, y = 0, z = 0;
  // Screen rows count from the bottom and client rows from the top, hence the flip: in a view 400
  // high, client row 0 is screen row 399. The same formula serves in both directions.
  ScreenToEditSpace(point.x, ClientHeight(view) - point.y - 1, 0.0, &x, &y, &z);
  return Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// For points in world space, as the cube's corners are; points in view space go through
// ViewToClient instead.
CPoint WorldToClient(ZTModelView* view, const Vector3& p) {
  std::int16_t sx = 0, sy = 0;
  WorldToScreen(p.x, p.y, p.z, &sx, &sy);
  return CPoint(sx, ClientHeight(view) - sy - 1);
}

// Points of a generator in order, each through the inverse edit matrix.
void AddWorldPolygon(const std::vector<Vector3>& viewPoints) {
  for (const Vector3& p : viewPoints) {
    // The scratch model takes world points, while the generators work in view space, where the
    // shape lies flat at a single z.
    const Vector3 world = TransformedPoint(ViewMatrixInverse, p);
    AddScratchPoint(&world);
  }
  CloseScratchPolygon();
}

}  // namespace

// The count bounds of every tool here derive from this value, so a change to the scratch model's
// limit carries through to all of them.
int MaxShapeCount() { return kScratchModelLimit - 1; }

int ClampShapeCount(double count) {
  // Written as a negated comparison so that a NaN, which fails every comparison, also ends up as 3
  // and does not reach the cast. The upper test likewise keeps huge values out of the cast to int.
  if (!(count >= 3.0)) return 3;
  if (count >= MaxShapeCount()) return MaxShapeCount();
  return static_cast<int>(std::trunc(count));
}

// ShapeDrawing

Vector3 ShapeDrawing::DrawingPlanePoint(ZTModelView* view, CPoint point) {
  // Goes from client to screen coordinates, from there to a world point, and then through
  // ViewMatrix, because the flat shapes and the sphere keep their fields in view space.
  std::int32_t sx = point.x, sy = ClientHeight(view) - point.y - 1;
  float x = 0, y = 0, z = 0;
  std::int32_t vertex = -1;
  ScreenToDrawPoint32(&sx, &sy, &x, &y, &z, &vertex);
  return TransformedPoint(ViewMatrix, Vector3{x, y, z});
}

CPoint ShapeDrawing::ViewToClient(ZTModelView* view, const Vector3& p) {
  std::int16_t sx = 0, sy = 0;
  ViewPointToScreen(p.x, p.y, p.z, &sx, &sy);
  return CPoint(sx, ClientHeight(view) - sy - 1);
}

Vector3 ShapeDrawing::ViewToWorld(const Vector3& p) { return TransformedPoint(ViewMatrixInverse, p); }

void ShapeDrawing::DrawClosedOutline(CDC* dc, const std::vector<CPoint>& points) {
  // The empty case must leave here, since front() below needs at least one point.
  if (!dc || points.empty()) return;
  // With an XOR pen, drawing the same outline a second time takes it off the screen. Erasing
  // therefore depends on the fields still giving the points they gave when the outline was drawn.
  const XorPen pen(dc);
  std::vector<POINT> closed(points.begin(), points.end());
  // Polyline does not join its ends, so the first point is repeated to close the figure.
  closed.push_back(points.front());
  dc->Polyline(closed.data(), static_cast<int>(closed.size()));
}

// Gives n + 1 points, the last falling back on the first. Centre (100, 100), both radii 10 and n =
// 4 give (110, 100), (100, 110), (90, 100), (100, 90) and (110, 100). Adding 0.5 before the cast
// rounds to the nearest pixel for coordinates that are not negative.
std::vector<CPoint> ShapeDrawing::RoundOutline(CPoint c, double rx, double ry, int n) {
  std::vector<CPoint> points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  points.emplace_back(static_cast<int>(c.x + rx + 0.5), c.y);
  for (int i = 1; i <= n; ++i) {
    const double a = i * 2.0 * kPi / n;
    points.emplace_back(static_cast<int>(c.x + rx * std::cos(a) + 0.5), static_cast<int>(c.y + ry * std::sin(a) + 0.5));
  }
  return points;
}

// Stores what BuildShape left in the scratch model as a new object and returns its handle, or -1
// when nothing was stored. The feedback is shown again on both paths, which balances the
// HideFeedback in ApplyFields.
std::int16_t ShapeDrawing::FinishShape(Tool& tool, int lastCommandId, int modelKind, bool solid, bool overlay) {
  if (overlay) DrawingState.drawingActive = 1;
  // This and the object count are read before UpdateEditDisplay, so that the test below compares
  // the state before storing with the state after it.
  const bool drawn = DrawingState.drawnEdges > 0;
  const std::uint32_t objectsBefore = ObjectTable.count;
  const int stored = UpdateEditDisplay(1, 0);
  const std::int16_t handle = CurrentObjectHandle;
  // All four signs have to agree: edges were drawn, the update returned 0, the object table grew
  // and the current handle is valid. Without the count check, an object that was current before
  // could be taken for the new one, then changed and recorded for undo.
  if (!drawn || stored != 0 || ObjectTable.count == objectsBefore || handle < 0) {
    // Nothing was stored: the scene and the undo journal stay as they were.
    tool.ShowFeedback();
    return -1;
  }
  if (solid) {
    ObjectRecord* record = GetObjectRecord(handle);
    // Clears the whole group of surface bits before setting one, so no earlier surface setting
    // survives beside it; flags outside the mask keep their values.
    record->flags = (record->flags & ~kObjectSurfaceBitsMask) | kObjectSurfaceBit;
  }
  EditNoop();
  Services().RecordUndo(kUndoObjectCreated, handle, {});
  Services().SetLastCommandId(lastCommandId);
  // The kind goes into the model record, not the object record, and is skipped when there is no
  // current model.
  if (ModelRecord* model = GetModelRecord(CurrentModelIndex)) model->byteValue = static_cast<std::uint8_t>(modelKind);
  SelectOnlyObject(handle);
  RenderDeviceUpdateObject(handle, 1);
  if (tool.view) tool.view->InvalidateScene();
  tool.ShowFeedback();
  return handle;
}

// ShapeToolBase

template <class Drag>
int ShapeToolBase<Drag>::OnLButtonDown(CPoint* point) {
  // A press in the star's second stage fixes its inner radius.
  const bool starting = this->dragState != 2;
  // Whether this press starts a shape was settled above, before this call, because the base class
  // may change dragState here.
  Drag::OnLButtonDown(point);
  // Clears what the previous shape left in the size fields. The star's second press must skip
  // this, or the outer radius fixed by the first drag would be lost.
  if (starting) {
    for (const int field : table_.pressZeroes) this->SetFieldFloat(field, 0.0f);
  }
  DrawingState.drawingActive = 1;
  if (table_.pressRefreshes) RefreshEditMatrices();
  if (table_.pressRedraws) RedrawEdit();
  return 0;
}

template <class Drag>
int ShapeToolBase<Drag>::OnLButtonUp(CPoint* point) {
  // A nonzero result means the shape is not to be built yet; it is passed on and the fields stay
  // as they are.
  if (Drag::OnLButtonUp(point) != 0) return 1;
  ApplyFields();
  return 0;
}

template <class Drag>
void ShapeToolBase<Drag>::ApplyFields() {
  // Comes before anything that can change a field: the build may clamp a count and write it back,
  // after which the old outline could no longer be redrawn to erase it.
  this->HideFeedback();
  NameNextObject(table_.name);
  BuildShape();
  FinishShape(*this, table_.lastCommandId, table_.modelKind, table_.solid, table_.overlay);
}

template <class Drag>
HCURSOR ShapeToolBase<Drag>::GetCursor() {
  return CreationCursor(table_.cursor);
}

template <class Drag>
UINT ShapeToolBase<Drag>::GetPromptId() {
  // The table needs one prompt for each drag state: two for a plain drag, three for the star with
  // its second stage. A state beyond the list makes at() throw.
  return table_.prompts.at(static_cast<std::size_t>(this->dragState));
}

template <class Drag>
void ShapeToolBase<Drag>::GetStatusText(CString& text) {
  if (this->dragState == 0) {
    Drag::GetStatusText(text);
    return;
  }
  // State 0 has no entry of its own, so entry 0 belongs to state 1; the star's second stage, state
  // 2, reads entry 1.
  const ShapeStatus& status = table_.status.at(static_cast<std::size_t>(this->dragState - 1));
  std::vector<double> values;
  for (const int field : status.fields) {
    const double value = this->GetFieldFloat(field);
    // The rectangle's width and height are signed by the drag direction; a drag 3 units to the
    // left stores -3 and shows 3.
    values.push_back(status.magnitudes ? std::fabs(value) : value);
  }
  FormatValues(text, status.format, values);
}

// The member bodies live in this file, so each drag base in use has to be instantiated here. A
// tool built on another base needs its own line or fails to link.
template class ShapeToolBase<DragTool>;
template class ShapeToolBase<TwoStageDragTool>;

// SphereTool

namespace {

// This tool turns off the redraw on the press; its BuildShape calls RedrawEdit itself just before
// the sphere is built.
const ShapeToolTable& SphereTable() {
  static const ShapeToolTable table{
      .cursor = IDC_SPHERE_TOOL,
      .prompts = {IDS_SPHERE_PROMPT, IDS_SPHERE_DRAG_PROMPT},
      .status = {ShapeStatus{IDS_RADIUS_STATUS, {tool_field::kSphereRadius}}},
      .fields = {"X Center", "Y Center", "Z Center", "Radius", "Sphere Divisions"},
      .countField = tool_field::kSphereDivisions,
      .pressZeroes = {tool_field::kSphereRadius},
      .pressRedraws = false,
      .name = IDS_SPHERE_NAME,
      .lastCommandId = ID_LAST_SPHERE,
      .modelKind = kKindSphere,
      .solid = true,
  };
  return table;
}

}  // namespace

SphereTool::SphereTool() : ShapeToolBase(SphereTable(), ShapeCounts.sphereDivisions) {}

// The press gives the centre and the pointer a point on the surface. The distance is taken in x
// and y of view space, and the angle is not used.
void SphereTool::UpdateDrag() {
  const Vector3 a = DrawingPlanePoint(view, anchor);
  const Vector3 c = DrawingPlanePoint(view, current);
  SetFieldPoint(*this, a);
  float length = 0, angle = 0;
  PolarFromPoints(a.x, a.y, c.x, c.y, &length, &angle);
  SetFieldFloat(tool_field::kSphereRadius, length);
}

void SphereTool::DrawFeedback(CDC* dc) {
  const Vector3 c = FieldPoint(*this);
  const double radius = GetFieldFloat(tool_field::kSphereRadius);
  const int n = ReadCount(*this, tool_field::kSphereDivisions, ShapeCounts.sphereDivisions, 4, MaxSphereDivisions());
  float cx = 0, cy = 0, ex = 0, ey = 0;
  ViewPointToScreenF(c.x, c.y, c.z, &cx, &cy);
  // Projects a second point one radius along view x, so that the distance between the two on
  // screen is the radius in pixels at the current zoom and depth.
  ViewPointToScreenF(c.x + radius, c.y, c.z, &ex, &ey);
  const double r = std::hypot(ex - cx, ey - cy);
  std::vector<CPoint> points = RoundOutline(CPoint(static_cast<int>(cx), static_cast<int>(cy)), r, r, n);
  const int h = ClientHeight(view);
  // The outline was computed in screen coordinates, with rows counted from the bottom; the flip is
  // left until last so that centre and radius share one system.
  for (CPoint& p : points) p.y = h - p.y - 1;
  DrawClosedOutline(dc, points);
}

void SphereTool::BuildShape() {
  const Vector3 c = FieldPoint(*this);
  const int n = ReadCount(*this, tool_field::kSphereDivisions, ShapeCounts.sphereDivisions, 4, MaxSphereDivisions());
  RedrawEdit();
  BuildDrawnSphere(c.x, c.y, c.z, GetFieldFloat(tool_field::kSphereRadius), 0.0, n);
}

// RectangleTool

namespace {

const ShapeToolTable& RectangleTable() {
  static const ShapeToolTable table{
      .cursor = IDC_RECTANGLE_TOOL,
      .prompts = {IDS_RECTANGLE_PROMPT, IDS_RECTANGLE_DRAG_PROMPT},
      .status = {ShapeStatus{IDS_WIDTH_HEIGHT_STATUS, {tool_field::kRectangleWidth, tool_field::kRectangleHeight}, true}},
      .fields = {"X Corner", "Y Corner", "Z Corner", "Height", "Width"},
      .pressZeroes = {tool_field::kRectangleHeight, tool_field::kRectangleWidth},
      .pressRefreshes = true,
      .name = IDS_RECTANGLE_NAME,
      .lastCommandId = ID_LAST_RECTANGLE,
      .modelKind = kKindRectangle,
      .overlay = true,
  };
  return table;
}

}  // namespace

// Has no count field, hence the 0 where the other tools pass a default count. The flag lets Shift
// constrain the drag.
RectangleTool::RectangleTool() : ShapeToolBase(RectangleTable(), 0, kDragShiftConstrains) {}

void RectangleTool::UpdateDrag() {
  const Vector3 a = DrawingPlanePoint(view, anchor);
  const Vector3 c = DrawingPlanePoint(view, current);
  SetFieldPoint(*this, a);
  // The sign is kept, so that the fixed corner stays at the press whichever way the pointer goes;
  // Corners deals with the signs.
  SetFieldFloat(tool_field::kRectangleHeight, c.y - a.y);
  SetFieldFloat(tool_field::kRectangleWidth, c.x - a.x);
}

std::vector<Vector3> RectangleTool::Corners() const {
  // FieldPoint takes a non-const Tool; the cast serves reading, and no field is changed here.
  auto& self = const_cast<RectangleTool&>(*this);
  const Vector3 o = FieldPoint(self);
  const float height = static_cast<float>(self.GetFieldFloat(tool_field::kRectangleHeight));
  const float width = static_cast<float>(self.GetFieldFloat(tool_field::kRectangleWidth));
  const Vector3 p{o.x, o.y, o.z}, q{o.x, o.y + height, o.z}, r{o.x + width, o.y + height, o.z}, s{o.x + width, o.y, o.z};
  // Picks the order that runs counterclockwise in view x and y for each drag direction, so the
  // face does not turn over with the drag. Width 2 and height 1 from the origin give (2,0), (2,1),
  // (0,1), (0,0); width -2 and height 1 give (0,0), (0,1), (-2,1), (-2,0).
  if ((width >= 0) == (height >= 0)) return {s, r, q, p};
  return {p, q, r, s};
}

void RectangleTool::DrawFeedback(CDC* dc) {
  const Vector3 o = FieldPoint(*this);
  const CPoint a = ViewToClient(view, o);
  const CPoint b = ViewToClient(view, Vector3{o.x + static_cast<float>(GetFieldFloat(tool_field::kRectangleWidth)),
                                              o.y + static_cast<float>(GetFieldFloat(tool_field::kRectangleHeight)), o.z});
  // Two projected opposite corners are enough, as the sides run along the view axes and all
  // corners share one z.
  DrawClosedOutline(dc, {a, CPoint(b.x, a.y), b, CPoint(a.x, b.y)});
}

void RectangleTool::BuildShape() {
  AddWorldPolygon(Corners());
}

// EllipseTool

namespace {

const ShapeToolTable& EllipseTable() {
  static const ShapeToolTable table{
      .cursor = IDC_ELLIPSE_TOOL,
      .prompts = {IDS_ELLIPSE_PROMPT, IDS_ELLIPSE_DRAG_PROMPT},
      .status = {ShapeStatus{IDS_RADII_STATUS, {tool_field::kEllipseRadiusX, tool_field::kEllipseRadiusY}}},
      .fields = {"X Center", "Y Center", "Z Center", "X Radius", "Y Radius", "Ellipse Divisions"},
      .countField = tool_field::kEllipseDivisions,
      .pressZeroes = {tool_field::kEllipseRadiusX, tool_field::kEllipseRadiusY},
      .name = IDS_ELLIPSE_NAME,
      .lastCommandId = ID_LAST_ELLIPSE,
      .modelKind = kKindFlat,
      .overlay = true,
  };
  return table;
}

}  // namespace

EllipseTool::EllipseTool() : ShapeToolBase(EllipseTable(), ShapeCounts.ellipseDivisions, kDragShiftConstrains) {}

void EllipseTool::UpdateDrag() {
  const Vector3 a = DrawingPlanePoint(view, anchor);
  const Vector3 c = DrawingPlanePoint(view, current);
  SetFieldPoint(*this, a);
  // The press is the centre, not a corner of the bounding box: a drag from (1, 1) to (4, 3) gives
  // radii 3 and 2, and the ellipse spans twice that.
  SetFieldFloat(tool_field::kEllipseRadiusX, std::fabs(a.x - c.x));
  SetFieldFloat(tool_field::kEllipseRadiusY, std::fabs(a.y - c.y));
}

void EllipseTool::DrawFeedback(CDC* dc) {
  const Vector3 c = FieldPoint(*this);
  const int n = ReadCount(*this, tool_field::kEllipseDivisions, ShapeCounts.ellipseDivisions, 3, MaxShapeCount());
  float cx = 0, cy = 0, xx = 0, xy = 0, yx = 0, yy = 0;
  ViewPointToScreenF(c.x, c.y, c.z, &cx, &cy);
  // Each radius is measured on screen by its own projected point, so the two axes may have
  // different scales.
  ViewPointToScreenF(c.x + GetFieldFloat(tool_field::kEllipseRadiusX), c.y, c.z, &xx, &xy);
  ViewPointToScreenF(c.x, c.y + GetFieldFloat(tool_field::kEllipseRadiusY), c.z, &yx, &yy);
  std::vector<CPoint> points =
      RoundOutline(CPoint(static_cast<int>(cx), static_cast<int>(cy)), std::fabs(xx - cx), std::fabs(yy - cy), n);
  const int h = ClientHeight(view);
  for (CPoint& p : points) p.y = h - p.y - 1;
  DrawClosedOutline(dc, points);
}

void EllipseTool::BuildShape() {
  const Vector3 c = FieldPoint(*this);
  const double rx = GetFieldFloat(tool_field::kEllipseRadiusX), ry = GetFieldFloat(tool_field::kEllipseRadiusY);
  const int n = ReadCount(*this, tool_field::kEllipseDivisions, ShapeCounts.ellipseDivisions, 3, MaxShapeCount());
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(n));
  // Stops before n, unlike RoundOutline: the polygon is closed by CloseScratchPolygon, and a
  // repeated first point would add a doubled corner.
  for (int i = 0; i < n; ++i) {
    const double a = i * 2.0 * kPi / n;
    points.push_back(Vector3{static_cast<float>(c.x + rx * std::cos(a)), static_cast<float>(c.y + ry * std::sin(a)), c.z});
  }
  AddWorldPolygon(points);
}

// CubeTool

std::vector<Vector3> CubeCorners(const Vector3& p0, const Vector3& p2) {
  // p0 and p2 are the ends of the base's diagonal. The other two corners come from turning half
  // the diagonal by a right angle about the midpoint: (0,0) and (2,2) have midpoint (1,1) and half
  // diagonal (1,1), giving (2,0) and (0,2). The height of p2 is ignored.
  const float mx = (p0.x + p2.x) / 2, my = (p0.y + p2.y) / 2;
  const float dx = mx - p0.x, dy = my - p0.y;
  std::vector<Vector3> corners = {
      {p0.x, p0.y, p0.z}, {mx + dy, my - dx, p0.z}, {p2.x, p2.y, p0.z}, {mx - dy, my + dx, p0.z}};
  const float side = std::hypot(corners[1].x - p0.x, corners[1].y - p0.y);
  // The top corners follow in the same order, so corner i + 4 stands above corner i; the outline
  // and the side faces rely on this.
  for (int i = 0; i < 4; ++i) {
    Vector3 top = corners[static_cast<std::size_t>(i)];
    top.z += side;
    corners.push_back(top);
  }
  return corners;
}

namespace {

const ShapeToolTable& CubeTable() {
  static const ShapeToolTable table{
      .cursor = IDC_CUBE_TOOL,
      .prompts = {IDS_CUBE_PROMPT, IDS_CUBE_DRAG_PROMPT},
      .status = {ShapeStatus{IDS_SIDE_LENGTH_STATUS, {tool_field::kCubeSideLength}}},
      .fields = {"X Corner", "Y Corner", "Z Corner", "Side Angle", "Side Length"},
      .pressZeroes = {tool_field::kCubeSideLength},
      .name = IDS_CUBE_NAME,
      .lastCommandId = ID_LAST_CUBE,
      .modelKind = kKindCube,
      .solid = true,
      .overlay = true,
  };
  return table;
}

}  // namespace

CubeTool::CubeTool() : ShapeToolBase(CubeTable(), 0, kDragShiftConstrains) {}

void CubeTool::UpdateDrag() {
  // Brings the edit matrices up to date with the camera first, since both conversions below go
  // through them.
  EditMatricesFromCamera();
  const Vector3 a = ClientToEditFrame(view, anchor);
  const Vector3 c = ClientToEditFrame(view, current);
  float length = 0, angle = 0;
  PolarFromPoints(a.x, a.y, c.x, c.y, &length, &angle);
  SetFieldPoint(*this, a);
  // The drag spans the diagonal, which lies 45 degrees from the first side and is the side times
  // the square root of 2. A drag from (0,0) to (2,2) thus gives angle 0 and side length 2.
  SetFieldFloat(tool_field::kCubeSideAngle, static_cast<float>((angle - kPi / 4) * kDegreesPerRadian));
  SetFieldFloat(tool_field::kCubeSideLength, static_cast<float>(length / std::sqrt(2.0)));
}

std::vector<Vector3> CubeTool::Corners() const {
  auto& self = const_cast<CubeTool&>(*this);
  const Vector3 p0 = FieldPoint(self);
  const double t = self.GetFieldFloat(tool_field::kCubeSideAngle) * kRadiansPerDegree;
  const double l = self.GetFieldFloat(tool_field::kCubeSideLength);
  // Undoes the conversion in UpdateDrag: the end of the diagonal is the sum of the side vector and
  // the same vector turned by 90 degrees. Angle 0 and side 2 give back (2, 2).
  const Vector3 p2{static_cast<float>(p0.x + l * (std::cos(t) - std::sin(t))),
                   static_cast<float>(p0.y + l * (std::cos(t) + std::sin(t))), p0.z};
  return CubeCorners(p0, p2);
}

void CubeTool::DrawFeedback(CDC* dc) {
  const std::vector<Vector3> corners = Corners();
  std::vector<CPoint> base, top;
  for (int i = 0; i < 4; ++i) {
    base.push_back(WorldToClient(view, corners[static_cast<std::size_t>(i)]));
    top.push_back(WorldToClient(view, corners[static_cast<std::size_t>(i + 4)]));
  }
  DrawClosedOutline(dc, base);
  // Without perspective the base square is the whole feedback.
  if (PerspectiveOn == 0) return;
  DrawClosedOutline(dc, top);
  for (int i = 0; i < 4; ++i)
    DrawClosedOutline(dc, {base[static_cast<std::size_t>(i)], top[static_cast<std::size_t>(i)]});
}

void CubeTool::BuildShape() {
  const std::vector<Vector3> corners = Corners();
  std::array<std::int32_t, 8> index{};
  // Adds four new corners as one polygon and notes their vertex numbers, taken after each point is
  // added.
  auto face = [&](int first) {
    for (int i = first; i < first + 4; ++i) {
      AddScratchPoint(&corners[static_cast<std::size_t>(i)]);
      index[static_cast<std::size_t>(i)] = DrawingState.baseVertexCount + DrawingState.drawnVertices;
    }
    CloseScratchPolygon();
  };
  face(0);
  SetScratchPolygonFlags(3);
  face(4);
  // The sides refer to the eight vertices already noted instead of adding points again, so
  // neighbouring faces share them. The remainder wraps the last side round: i = 3 uses corners 7,
  // 3, 0 and 4. This order runs counterclockwise as seen from outside the cube.
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    for (int corner : {4 + i, i, j, 4 + j}) AddScratchPolygonEdge(index[static_cast<std::size_t>(corner)]);
    CloseScratchPolygon();
  }
}

// CountPaletteTool

double CountPaletteTool::GetFloat(int field) { return owner_.GetFieldFloat(field); }

void CountPaletteTool::SetFloat(int field, double value) { owner_.SetFieldFloat(field, static_cast<float>(value)); }

void CountPaletteTool::SetInt(int field, int value) { owner_.SetFieldInt(field, value); }

CountPaletteTool::~CountPaletteTool() {
  // The window can be gone while the palette object remains, so the handle is checked too.
  if (palette && palette->GetSafeHwnd()) palette->DestroyWindow();
}

void CountPaletteTool::ShowPalette(bool star) {
  // Opens the palette once and reuses it afterwards, which is why star matters just on the first
  // successful call. Without a view nothing is opened.
  if (!palette && owner_.view) {
    CWnd* parent = AfxGetMainWnd();
    if (star) palette = OpenPalette<StarPointsPalette>(*this, parent, IDS_SIDES);
    else palette = OpenPalette<PolygonSidesPalette>(*this, parent, IDS_SIDES);
  }
  if (!palette) return;
  // Shown without activation, so that the focus stays where it was and is not taken by the
  // palette.
  palette->ShowWindow(SW_SHOWNOACTIVATE);
  palette->UpdateWindow();
}

void CountPaletteTool::HidePalette() {
  if (palette) palette->ShowWindow(SW_HIDE);
}

// RegularPolygonTool

namespace {

const ShapeToolTable& RegularPolygonTable() {
  static const ShapeToolTable table{
      .cursor = IDC_POLYGON_TOOL,
      .prompts = {IDS_POLYGON_PROMPT, IDS_POLYGON_DRAG_PROMPT},
      .status = {ShapeStatus{IDS_RADIUS_STATUS, {tool_field::kPolygonRadius}}},
      .fields = {"X Center", "Y Center", "Z Center", "Angle", "Radius", "Sides"},
      .countField = tool_field::kPolygonSides,
      .pressZeroes = {tool_field::kPolygonRadius},
      .name = IDS_REGULAR_NAME,
      .lastCommandId = ID_LAST_REGULAR_POLYGON,
      .modelKind = kKindFlat,
      .overlay = true,
  };
  return table;
}

}  // namespace

// Hands itself to the palette part as a plain Tool, so the palette reads and writes this tool's
// own fields.
RegularPolygonTool::RegularPolygonTool()
    : ShapeToolBase(RegularPolygonTable(), ShapeCounts.polygonSides), CountPaletteTool(static_cast<Tool&>(*this)) {}

void RegularPolygonTool::ActivateHosted(ZTModelView* activeView, int blink) {
  // The base class goes first, because ShowPalette opens nothing while the tool has no view.
  DragTool::ActivateHosted(activeView, blink);
  ShowPalette(false);
}

void RegularPolygonTool::Deactivate() {
  DragTool::Deactivate();
  HidePalette();
}

void RegularPolygonTool::UpdateDrag() {
  const Vector3 a = DrawingPlanePoint(view, anchor);
  const Vector3 c = DrawingPlanePoint(view, current);
  SetFieldPoint(*this, a);
  float length = 0, angle = 0;
  PolarFromPoints(a.x, a.y, c.x, c.y, &length, &angle);
  // Stored in radians. As the first vertex is placed at this angle, it follows the pointer during
  // the drag.
  SetFieldFloat(tool_field::kPolygonAngle, angle);
  SetFieldFloat(tool_field::kPolygonRadius, length);
}

std::vector<Vector3> RegularPolygonTool::Vertices() {
  const int n = ReadCount(*this, tool_field::kPolygonSides, ShapeCounts.polygonSides, 3, MaxShapeCount());
  const Vector3 c = FieldPoint(*this);
  const double start = GetFieldFloat(tool_field::kPolygonAngle), r = GetFieldFloat(tool_field::kPolygonRadius);
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    // Angles grow from k = 0, so the vertices run counterclockwise in view x and y.
    const double a = start + k * (2.0 * kPi / n);
    points.push_back(Vector3{static_cast<float>(c.x + r * std::cos(a) + 0.5), static_cast<float>(c.y + r * std::sin(a) + 0.5), c.z});
  }
  return points;
}

void RegularPolygonTool::DrawFeedback(CDC* dc) {
  std::vector<CPoint> points;
  for (const Vector3& p : Vertices()) points.push_back(ViewToClient(view, p));
  DrawClosedOutline(dc, points);
}

void RegularPolygonTool::BuildShape() {
  AddWorldPolygon(Vertices());
}

// StarTool

namespace {

const ShapeToolTable& StarTable() {
  static const ShapeToolTable table{
      .cursor = IDC_STAR_TOOL,
      .prompts = {IDS_STAR_PROMPT, IDS_STAR_DRAG_PROMPT, IDS_STAR_SECOND_PROMPT},
      .status = {ShapeStatus{IDS_INITIAL_RADIUS_STATUS, {tool_field::kStarOuterRadius}},
                 ShapeStatus{IDS_SECONDARY_RADIUS_STATUS, {tool_field::kStarInnerRadius}}},
      .fields = {"X Center", "Y Center", "Z Center", "Angle", "Radius 1", "Radius 2", "Points"},
      .countField = tool_field::kStarPoints,
      .pressZeroes = {tool_field::kStarOuterRadius},
      .name = IDS_STAR_NAME,
      .lastCommandId = ID_LAST_STAR,
      .modelKind = kKindFlat,
      .overlay = true,
  };
  return table;
}

}  // namespace

StarTool::StarTool() : ShapeToolBase(StarTable(), ShapeCounts.starPoints), CountPaletteTool(static_cast<Tool&>(*this)) {}

void StarTool::ActivateHosted(ZTModelView* activeView, int blink) {
  TwoStageDragTool::ActivateHosted(activeView, blink);
  ShowPalette(true);
}

void StarTool::Deactivate() {
  TwoStageDragTool::Deactivate();
  // The second stage outlasts the first release of the button, so switching tools can interrupt
  // it. Cancelling here keeps a half-made star from being resumed at the next activation.
  if (dragState == 2) CancelDrag();
  HidePalette();
}

// Runs in both stages. Centre, angle and outer radius come from anchor and current; in the second
// stage the third point sets the inner radius and nothing else.
void StarTool::UpdateDrag() {
  const Vector3 a = DrawingPlanePoint(view, anchor);
  const Vector3 c = DrawingPlanePoint(view, current);
  SetFieldPoint(*this, a);
  float length = 0, angle = 0;
  PolarFromPoints(a.x, a.y, c.x, c.y, &length, &angle);
  SetFieldFloat(tool_field::kStarAngle, angle);
  SetFieldFloat(tool_field::kStarOuterRadius, length);
  if (dragState == 2) {
    const Vector3 b = DrawingPlanePoint(view, third);
    SetFieldFloat(tool_field::kStarInnerRadius, std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z)));
  } else {
    const int n = ReadCount(*this, tool_field::kStarPoints, ShapeCounts.starPoints, 3, MaxStarPoints());
    // Puts the inner corners on the midpoints of the sides of the regular polygon through the
    // outer ones, so the figure looks like that polygon until the second stage. For 5 points and
    // outer radius 10 this is cos(36°) * 10, about 8.09.
    SetFieldFloat(tool_field::kStarInnerRadius, static_cast<float>(std::cos(kPi / n) * length));
  }
}

std::vector<Vector3> StarTool::Vertices() {
  const int n = ReadCount(*this, tool_field::kStarPoints, ShapeCounts.starPoints, 3, MaxStarPoints());
  const Vector3 c = FieldPoint(*this);
  const double start = GetFieldFloat(tool_field::kStarAngle), outer = GetFieldFloat(tool_field::kStarOuterRadius), inner = GetFieldFloat(tool_field::kStarInnerRadius);
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(2 * n));
  // Two corners per point: even ones lie on the outer radius, odd ones on the inner, halfway
  // between in angle. Five points give ten corners, 36 degrees apart.
  for (int k = 0; k < 2 * n; ++k) {
    const double a = start + k * (2.0 * kPi / (2 * n));
    const double r = k % 2 == 0 ? outer : inner;
    points.push_back(Vector3{static_cast<float>(c.x + r * std::cos(a) + 0.5), static_cast<float>(c.y + r * std::sin(a) + 0.5), c.z});
  }
  return points;
}

void StarTool::DrawFeedback(CDC* dc) {
  std::vector<CPoint> points;
  for (const Vector3& p : Vertices()) points.push_back(ViewToClient(view, p));
  DrawClosedOutline(dc, points);
}

void StarTool::BuildShape() {
  AddWorldPolygon(Vertices());
}

// Like the accessors below, makes its tool at the first call and keeps it until the program ends,
// so the field values outlive a change of tool.
SphereTool& TheSphereTool() {
  static SphereTool tool;
  return tool;
}

RectangleTool& TheRectangleTool() {
  static RectangleTool tool;
  return tool;
}

EllipseTool& TheEllipseTool() {
  static EllipseTool tool;
  return tool;
}

CubeTool& TheCubeTool() {
  static CubeTool tool;
  return tool;
}

RegularPolygonTool& TheRegularPolygonTool() {
  static RegularPolygonTool tool;
  return tool;
}

StarTool& TheStarTool() {
  static StarTool tool;
  return tool;
}
