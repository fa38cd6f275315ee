/*
 * Answers yes-or-no questions about one object record, as 1 or 0 under a common signature so that
 * the functions can serve as interchangeable filters. Most look only at the kind or the flags in
 * the record. The child test also depends on the current object, and the flat-mesh test reads the
 * model's polygons through the record's data index.
 */
#include "scene/selection_filters.h"

#include <cmath>

#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/scene_state.h"

namespace {

constexpr std::uint32_t kPolygonHole = 0x2;
constexpr std::uint32_t kPolygonReversed = 0x40;
constexpr float kFlatTolerance = 0.001f;

// Gives the polygon's normal, negated when its reversed flag is set; the facing value from the
// computation is not used.
Vector3 FacingNormal(std::int16_t model, std::int32_t polygon) {
  Vector3 normal{0.0f, 0.0f, 0.0f};
  std::int32_t facing = 0;
  ComputeModelPolygonNormal(model, polygon, &normal, &facing);
  if ((GetModelPolygon(model, polygon)->flags & kPolygonReversed) != 0) normal = {-normal.x, -normal.y, -normal.z};
  return normal;
}

}  // namespace

int AlwaysMatch(const ObjectRecord*) { return 1; }
int IsNotGroupObject(const ObjectRecord* record) { return ObjectKind(*record) != kKindGroup ? 1 : 0; }
int IsMeshObject(const ObjectRecord* record) { return ObjectKind(*record) == kKindMesh ? 1 : 0; }
int IsMeshKindObject(const ObjectRecord* record) { return ObjectKind(*record) == kKindMesh ? 1 : 0; }
int IsLightObject(const ObjectRecord* record) { return ObjectKind(*record) == kKindLight ? 1 : 0; }
int IsObjectSelected(const ObjectRecord* record) { return (record->flags & kObjectSelected) != 0 ? 1 : 0; }

int IsSelectedNonLightObject(const ObjectRecord* record) {
  return IsObjectSelected(record) != 0 && ObjectKind(*record) != kKindLight ? 1 : 0;
}

int IsMeshOrGroupObject(const ObjectRecord* record) {
  const std::uint32_t kind = ObjectKind(*record);
  return kind == kKindMesh || kind == kKindGroup ? 1 : 0;
}

int IsMeshLightOrGroupObject(const ObjectRecord* record) {
  const std::uint32_t kind = ObjectKind(*record);
  return kind == kKindMesh || kind == kKindLight || kind == kKindGroup ? 1 : 0;
}

// A light under the current object does not match, because the kind test comes first.
int IsChildOfCurrentObject(const ObjectRecord* record) {
  return IsMeshOrGroupObject(record) != 0 && GetParentHandle(record) == CurrentObjectHandle ? 1 : 0;
}

int IsFlatMeshObject(const ObjectRecord* record) {
  if (ObjectKind(*record) != kKindMesh) return 0;
  const std::int16_t model = record->dataIndex;
  const std::uint16_t count = GetModelRecord(model)->polygonCount;
  // Polygon 0 is the reference whatever its hole flag says; holes are skipped only from polygon 1
  // on. With a reference of (0, 0, 1), a normal of (0, 0.1, 0.995) fails on y, since 0.1 exceeds 0
  // + 0.001, while (0, 0, -1) passes.
  const Vector3 reference = FacingNormal(model, 0);
  const float r[3] = {reference.x, reference.y, reference.z};
  for (std::int32_t p = 1; p < count; ++p) {
    if ((GetModelPolygon(model, p)->flags & kPolygonHole) != 0) continue;
    const Vector3 normal = FacingNormal(model, p);
    const float n[3] = {normal.x, normal.y, normal.z};
    // A component larger in size than the reference's, in either direction, tilts the polygon.
    for (int axis = 0; axis < 3; ++axis)
      if (std::fabs(n[axis]) > std::fabs(r[axis]) + kFlatTolerance) return 0;
  }
  return 1;
}
