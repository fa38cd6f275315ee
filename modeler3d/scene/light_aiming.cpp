#include "scene/light_aiming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "scene/screen_rects.h"
#include "solids/polygon_point.h"

namespace {

constexpr double kRadiansToDegrees = 57.2957795130823;
constexpr double kFlatEdge = 0.00001;
constexpr double kSameCrossing = 0.001;
constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoRotate = 5;
constexpr int kUndoDeleteObject = 20;
constexpr int kAnimRotate = 3;
constexpr int kUndoLightMove = 23;
constexpr int kAnimMoveX = 35;
constexpr double kShortVector = 0.00001;
constexpr std::uint32_t kPolygonHole = 0x2;

constexpr double kPlaneTolerance = 0.001;
constexpr double kRayFar = 100.0;

// The screen projection of a polygon's vertices under the object-to-view matrix.
std::vector<ScreenPointF> ProjectPolygon(std::int16_t model, std::int32_t polygon, const Matrix4& toView) {
  std::vector<ScreenPointF> points;
  const ModelPolygon* info = GetModelPolygon(model, polygon);
  std::int16_t first = 0;
  if (GetPolygonFirstEdge(model, polygon, &first) != 0) return points;
  for (std::int32_t i = 0; i < info->sideCount; ++i) {
    Vector3 p;
    toView.TransformPoint(p, *GetModelVertex(model, GetModelEdge(model, first + i)->vertex));
    ScreenPointF s{};
    ViewPointToScreenF(p.x, p.y, p.z, &s.x, &s.y);
    points.push_back(s);
  }
  return points;
}

Vector3 ViewVertex(std::int16_t model, std::int16_t first, std::int32_t i, const Matrix4& toView) {
  Vector3 p;
  toView.TransformPoint(p, *GetModelVertex(model, GetModelEdge(model, first + i)->vertex));
  return p;
}

// The plane through the three vertices i, i + s, i + 2s with the longest
// cross product, in the view frame.
bool PolygonPlane(std::int16_t model, std::int32_t polygon, const Matrix4& toView, double plane[4]) {
  const std::int32_t n = GetModelPolygon(model, polygon)->sideCount;
  std::int16_t first = 0;
  if (n < 3 || GetPolygonFirstEdge(model, polygon, &first) != 0) return false;
  const std::int32_t step = n > 3 ? n / 4 : 1;
  double best = -1.0;
  for (std::int32_t i = 0; i < n; ++i) {
    const Vector3 a = ViewVertex(model, first, i, toView);
    const Vector3 b = ViewVertex(model, first, (i + step) % n, toView);
    const Vector3 c = ViewVertex(model, first, (i + 2 * step) % n, toView);
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
    const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = nx * nx + ny * ny + nz * nz;
    if (length <= best) continue;
    best = length;
    plane[0] = nx, plane[1] = ny, plane[2] = nz;
    plane[3] = -(nx * a.x + ny * a.y + nz * a.z);
  }
  return best > 0.0;
}

struct Point3 {
  double x, y, z;
  Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Point3 operator*(double k) const { return {x * k, y * k, z * k}; }
  double Dot(const Point3& o) const { return x * o.x + y * o.y + z * o.z; }
  double Length() const { return std::sqrt(Dot(*this)); }
  Vector3 ToVector() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

// Divides by the length, or scales a vector too short for that up instead.
Point3 Normalised(const Point3& v) {
  const double length = v.Length();
  return length > kShortVector ? v * (1.0 / length) : v * 100000.0;
}

Point3 ThroughCamera(const Vector3& p) {
  Point3 out{};
  UnprojectThroughCamera(p.x, p.y, p.z, &out.x, &out.y, &out.z);
  return out;
}

Point3 Apply(const Matrix4& m, const Point3& p) {
  Vector3 out;
  m.TransformPoint(out, p.ToVector());
  return {out.x, out.y, out.z};
}

// The mesh under the window point becomes the selection and the current
// object; -1 when there is none.
std::int16_t SelectMeshUnder(double x, double y) {
  SelectionManager& selection = TheSelectionManager();
  std::unique_ptr<std::int16_t[]> hits;
  if (selection.ListHitsByDepth(&hits, static_cast<int>(x), static_cast<int>(y)) <= 0) return -1;
  const std::int16_t object = hits[0];
  selection.SelectOnly(object, 1);
  SetCurrentObject(object);
  return ObjectKind(*GetObjectRecord(object)) == kKindMesh ? object : -1;
}

}  // namespace

int IntersectRayWithPolygonPlane(const double plane[4], const Vector3& direction, const Vector3& origin,
                                 std::int16_t model, std::int32_t polygon, const Matrix4& toView, Vector3* out) {
  auto value = [plane](double x, double y, double z) { return plane[0] * x + plane[1] * y + plane[2] * z + plane[3]; };
  const double e0 = value(origin.x, origin.y, origin.z);
  const double e1 =
      value(double{origin.x} + direction.x, double{origin.y} + direction.y, double{origin.z} + direction.z);
  if ((std::fabs(e0) < kPlaneTolerance && std::fabs(e1) < kPlaneTolerance) || std::fabs(e0 - e1) < kPlaneTolerance)
    return 0;
  const double t = -e0 / (plane[0] * direction.x + plane[1] * direction.y + plane[2] * direction.z);
  const Vector3 hit{static_cast<float>(origin.x + t * direction.x), static_cast<float>(origin.y + t * direction.y),
                    static_cast<float>(origin.z + t * direction.z)};
  float sx = 0, sy = 0;
  ViewPointToScreenF(hit.x, hit.y, hit.z, &sx, &sy);
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  for (std::int32_t hole = polygon + 1; hole < count && (GetModelPolygon(model, hole)->flags & kPolygonHole) != 0;
       ++hole) {
    if (PointInProjectedPolygon(ProjectPolygon(model, hole, toView), sx, sy) != 0) return 0;
  }
  if (PointInProjectedPolygon(ProjectPolygon(model, polygon, toView), sx, sy) == 0) return 0;
  *out = hit;
  return 1;
}

int PickSurfacePoint(std::int16_t object, double x, double y, double* outX, double* outY, double* outZ) {
  const ObjectRecord* record = GetObjectRecord(object);
  const std::int16_t model = record->dataIndex;
  Matrix4 toView;
  ComputeObjectViewMatrix(&toView, record);
  double near[3], far[3];
  ScreenToView(x, y, 0.0, &near[0], &near[1], &near[2]);
  ScreenToView(x, y, kRayFar, &far[0], &far[1], &far[2]);
  const Vector3 origin{static_cast<float>(near[0]), static_cast<float>(near[1]), static_cast<float>(near[2])};
  const Vector3 direction{static_cast<float>(far[0] - near[0]), static_cast<float>(far[1] - near[1]),
                          static_cast<float>(far[2] - near[2])};

  bool found = false;
  Vector3 best{};
  std::int32_t bestPolygon = -1;
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  for (std::int32_t polygon = 0; polygon < count; ++polygon) {
    if ((GetModelPolygon(model, polygon)->flags & kPolygonHole) != 0) continue;
    const std::vector<ScreenPointF> screen = ProjectPolygon(model, polygon, toView);
    if (screen.empty()) continue;
    float left = screen[0].x, right = left, top = screen[0].y, bottom = top;
    for (const ScreenPointF& p : screen) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    if (x < left || x > right || y < top || y > bottom) continue;
    double plane[4];
    Vector3 hit;
    if (!PolygonPlane(model, polygon, toView, plane)) continue;
    if (IntersectRayWithPolygonPlane(plane, direction, origin, model, polygon, toView, &hit) == 0) continue;
    if (hit.z <= 0 || (found && hit.z >= best.z)) continue;
    found = true;
    best = hit;
    bestPolygon = polygon;
  }
  if (!found) return 0;
  CurrentModelIndex = model;
  CurrentEditCursor.polygonFirst = static_cast<std::uint16_t>(bestPolygon);
  std::int16_t firstEdge = 0;
  if (GetPolygonFirstEdge(model, bestPolygon, &firstEdge) == 0) CurrentEditCursor.edgeCursor = static_cast<std::uint16_t>(firstEdge);
  *outX = best.x, *outY = best.y, *outZ = best.z;
  return 1;
}

int ReplaceAllLightsWithDefault() {
  // The deletions are one undo step, so that a single Undo brings every light back.
  Services().RecordUndo(kUndoGroupOpen, -1, {});
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* record = GetObjectRecord(handle);
    if (!ObjectInUse(*record) || ObjectKind(*record) != kKindLight) continue;
    SetCurrentObject(handle);
    CurrentModelIndex = record->dataIndex;
    Services().RecordUndo(kUndoDeleteObject, handle, {});
    DeleteLightRecord(handle);
    DeleteCurrentObject();
  }
  Services().RecordUndo(kUndoGroupClose, -1, {});
  CreateAmbientLight();
  return 0;
}

int PointInProjectedPolygon(std::span<const ScreenPointF> points, double x, double y) {
  const std::size_t count = points.size();
  std::vector<double> crossings;
  double previousHeight = 0.0;
  bool firstEdgeCrossed = false;
  double firstCrossing = 0.0, firstHeight = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const ScreenPointF s = points[i], e = points[(i + 1) % count];
    if ((s.y > y && e.y > y) || (s.y < y && e.y < y)) continue;
    const double dy = double{e.y} - s.y;
    const double before = previousHeight;
    previousHeight = dy;
    if (std::fabs(dy) < kFlatEdge) continue;
    const double cx = s.x + (double{e.x} - s.x) * (y - s.y) / dy;
    // Two edges meeting at a vertex on the scan line count once where the ring passes through.
    if (!crossings.empty() && std::fabs(cx - crossings.back()) < kSameCrossing && dy * before >= 0.0) continue;
    if (i == count - 1 && firstEdgeCrossed && std::fabs(cx - firstCrossing) < kSameCrossing && dy * firstHeight >= 0.0)
      continue;
    if (i == 0) firstEdgeCrossed = true, firstCrossing = cx, firstHeight = dy;
    crossings.push_back(cx);
  }
  std::sort(crossings.begin(), crossings.end());
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    if (x >= crossings[i] && x <= crossings[i + 1]) return 1;
  }
  return 0;
}

Vector3* Vec3Subtract(Vector3* out, const Vector3* a, const Vector3* b) {
  *out = {a->x - b->x, a->y - b->y, a->z - b->z};
  return out;
}

Vector3* Vec3Cross(Vector3* out, const Vector3* a, const Vector3* b) {
  const Vector3 r{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
  *out = r;
  return out;
}

int RotateObjectToFace(const Vector3& pivot, const Vector3& from, const Vector3& to, int recordAnimation,
                       int recordUndo) {
  Vector3 u, v, n;
  Vec3Subtract(&u, &from, &pivot);
  Vec3Subtract(&v, &to, &pivot);
  if (v.x == 0 && v.y == 0 && v.z == 0) return 0;
  Vec3Cross(&n, &u, &v);
  if (n.x == 0 && n.y == 0 && n.z == 0) {
    // Parallel directions: any axis perpendicular to u.
    if (u.y != 0) {
      n = {1, -u.x / u.y, 0};
    } else if (u.x != 0) {
      n = {-u.y / u.x, 1, 0};
    } else if (u.z != 0) {
      n = {0, 1, -u.y / u.z};
    } else {
      return 0;
    }
  }
  const double length = std::sqrt(double{n.x} * n.x + double{n.y} * n.y + double{n.z} * n.z);
  n = {static_cast<float>(n.x / length), static_cast<float>(n.y / length), static_cast<float>(n.z / length)};
  const double lu = std::sqrt(double{u.x} * u.x + double{u.y} * u.y + double{u.z} * u.z);
  const double lv = std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z);
  const double cosine = std::clamp((double{u.x} * v.x + double{u.y} * v.y + double{u.z} * v.z) / (lu * lv), -1.0, 1.0);
  const double angle = std::acos(cosine) * kRadiansToDegrees;
  if (angle == 0.0) return 1;

  double a[3], b[3];
  UnprojectThroughView(pivot.x, pivot.y, pivot.z, &a[0], &a[1], &a[2]);
  UnprojectThroughView(double{pivot.x} + n.x, double{pivot.y} + n.y, double{pivot.z} + n.z, &b[0], &b[1], &b[2]);
  TransformCurrentObject(angle, a[0], a[1], a[2], b[0], b[1], b[2]);
  const std::array<double, 7> values{angle, a[0], a[1], a[2], b[0], b[1], b[2]};
  if (recordAnimation != 0) Services().AnimRecordChange(kAnimRotate, CurrentObjectHandle, values);
  if (recordUndo != 0) Services().RecordUndo(kUndoRotate, CurrentObjectHandle, values);
  return 1;
}

int PointLightAtSurfacePoint(std::int16_t light, double x, double y, [[maybe_unused]] int width, int height) {
  const std::int16_t mesh = SelectMeshUnder(x, y);
  if (mesh < 0) return 0;
  Point3 hit{};
  if (PickSurfacePoint(mesh, x, height - y, &hit.x, &hit.y, &hit.z) == 0) return 0;
  Matrix4 transform, view, inverse;
  GetCameraTransform(&transform);
  ComputeViewMatrix(&transform, &view);
  Mat4Invert(view.m, inverse.m);
  hit = Apply(inverse, hit);

  SetCurrentObject(light);
  const LightRecord* record = GetLightRecord(static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex));
  if (record == nullptr) return 0;
  const Point3 position = ThroughCamera(record->position), target = ThroughCamera(record->target);
  RotateObjectToFace(position.ToVector(), target.ToVector(), hit.ToVector(), 1, 1);
  UpdateCurrentObjectViewMatrix();
  Services().UpdateLightTransforms();
  return 1;
}

int MoveLightToCastHighlight(std::int16_t light, double x, double y, [[maybe_unused]] int width, int height) {
  SetCurrentObject(light);
  const auto lightIndex = static_cast<std::uint16_t>(GetObjectRecord(light)->dataIndex);
  if (GetLightRecord(lightIndex) == nullptr) return 0;
  const Point3 position = ThroughCamera(GetLightRecord(lightIndex)->position);
  const std::int16_t mesh = SelectMeshUnder(x, y);
  if (mesh < 0) return 0;
  Point3 h{};
  if (PickSurfacePoint(mesh, x, height - y, &h.x, &h.y, &h.z) == 0) return 0;
  const std::int32_t polygon = CurrentEditCursor.polygonFirst;
  float centre[3] = {};
  ComputeObjectCenter(mesh, centre, 1);
  const Point3 m = ThroughCamera({centre[0], centre[1], centre[2]});
  const double d = (position - m).Length();

  // The mirror of the eye direction about the surface normal at the spot.
  Matrix4 toView;
  ComputeObjectViewMatrix(&toView, GetObjectRecord(mesh));
  std::vector<Vector3> normals;
  Services().GatherPolygonVertexNormals(mesh, polygon, toView, normals);
  if (normals.empty()) return 0;
  Vector3 under{};
  PointOnPolygonUnder(mesh, polygon, normals, h.x, h.y, h.z, &under);
  const Point3 n = Normalised({under.x, under.y, under.z});
  const Point3 v = Normalised(h * -1.0);
  Point3 r = n * (2.0 * v.Dot(n)) - v;

  UpdateViewMatrix();
  const Point3 spot = Apply(ViewMatrixInverse, h);
  r = Normalised(Apply(ViewMatrixInverse, h + r) - spot);
  const double reach = d - (spot - m).Length();
  const Point3 goal = spot + r * reach;

  Services().RecordUndo(kUndoLightMove, light, {});
  SetCurrentObject(light);
  const int kind = GetLightRecord(lightIndex)->kind;
  if (kind == kLightDistant || kind == kLightSpot) {
    Services().UpdateLightTransforms();
    const Point3 from = ThroughCamera(GetLightRecord(lightIndex)->position);
    const Point3 target = ThroughCamera(GetLightRecord(lightIndex)->target);
    RotateObjectToFace(from.ToVector(), target.ToVector(), (from - r * reach).ToVector(), 0, 0);
    UpdateCurrentObjectViewMatrix();
    Services().UpdateLightTransforms();
  }
  const Point3 now = ThroughCamera(GetLightRecord(lightIndex)->position);
  const Point3 move = goal - now;
  GetObjectRecord(light)->transform.Translate(move.x, move.y, move.z);
  TheSelectionManager().InvalidateScreenRect(light);
  const double moves[3] = {move.x, move.y, move.z};
  for (int axis = 0; axis < 3; ++axis)
    Services().AnimRecordChange(kAnimMoveX + axis, light, std::span<const double>(&moves[axis], 1));
  Services().UpdateLightTransforms();
  return 1;
}

void PolygonFlatNormals(std::int16_t model, std::int32_t polygon, const Matrix4& toView, std::vector<Vector3>& out) {
  out.clear();
  const std::int32_t n = GetModelPolygon(model, polygon)->sideCount;
  double plane[4];
  if (n <= 0 || !PolygonPlane(model, polygon, toView, plane)) return;
  std::int16_t first = 0;
  GetPolygonFirstEdge(model, polygon, &first);
  const Vector3 corner = ViewVertex(model, first, 0, toView);
  Point3 normal = Normalised({plane[0], plane[1], plane[2]});
  // The eye sits at the view frame's origin.
  if (normal.Dot({corner.x, corner.y, corner.z}) > 0.0) normal = normal * -1.0;
  out.assign(static_cast<std::size_t>(n), normal.ToVector());
}
