/*
 * Tells whether a mesh has a polygon that faces another way than polygon 0, by the dot product of
 * their computed normals, stopping at the first mismatch.
 */
#include "scene/object_normals.h"

#include "geometry/model_store.h"
#include "geometry/object_store.h"

namespace {

// Unit normals closer than this in direction count as facing the same way.
constexpr float kSameFacing = 0.9999f;

}  // namespace

int ModelHasDifferingNormals(std::int16_t handle) {
  const ObjectRecord* object = GetObjectRecord(handle);
  if (object == nullptr || !ObjectInUse(*object) || ObjectKind(*object) != kKindMesh) return 0;
  const std::int16_t model = object->dataIndex;
  ModelRecord record;
  if (GetModelRecordCopy(model, &record) != 0 || record.polygonCount < 2) return 0;
  Vector3 first{};
  std::int32_t facing = 0;
  if (ComputeModelPolygonNormal(model, 0, &first, &facing) == 0) return 0;
  for (std::int32_t p = 1; p < record.polygonCount; ++p) {
    Vector3 normal{};
    // A polygon that yields no normal cannot count as differing.
    if (ComputeModelPolygonNormal(model, p, &normal, &facing) == 0) continue;
    // Opposite faces give -1 and perpendicular ones 0; the limit tolerates about 0.8 degrees.
    if (first.x * normal.x + first.y * normal.y + first.z * normal.z < kSameFacing) return 1;
  }
  return 0;
}
