#include "scene/light_aiming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"

namespace {

constexpr double kRadiansToDegrees = 57.2957795130823;
constexpr double kFlatEdge = 0.00001;
constexpr double kSameCrossing = 0.001;
constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoRotate = 5;
constexpr int kUndoDeleteObject = 20;
constexpr int kAnimRotate = 3;

}  // namespace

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
