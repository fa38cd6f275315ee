/*
 * Compares polygon normals with that of the model's first polygon, allowing for either direction.
 * A test that holds a record answers for that object alone; one without a record, as built from
 * handle -1, makes the free functions go through the selected meshes instead.
 */
#include "solids/flatness.h"

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"

namespace {

constexpr std::uint32_t kPolygonHole = 0x2;

int IsMesh(const ObjectRecord* record) { return ObjectKind(*record) == kKindMesh ? 1 : 0; }

}  // namespace

FlatnessTest::FlatnessTest(std::int16_t handle) : record_(handle == -1 ? nullptr : GetObjectRecord(handle)) {}

bool FlatnessTest::Near(float a, float b) const {
  const float d = a - b;
  return -tolerance_ < d && d < tolerance_;
}

// The tolerance applies to each component separately, so (0, 0, 1) matches (0, 0.0005, -1) after
// the flip.
int FlatnessTest::NormalsDiffer(const Vector3& a, Vector3& b) const {
  if (Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z)) return 0;
  b = {-b.x, -b.y, -b.z};
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) ? 0 : 1;
}

int FlatnessTest::IsNotFlat() const {
  if (record_ == nullptr) return -1;
  const std::int16_t model = record_->dataIndex;
  ModelRecord m{};
  if (GetModelRecordCopy(model, &m) != 0) return -1;
  // A single polygon is flat by definition, so its normal is not computed and cannot cause a -1.
  if (m.polygonCount == 1) return 0;
  Vector3 first{};
  std::int32_t facing = 0;
  if (m.polygonCount == 0 || ComputeModelPolygonNormal(model, 0, &first, &facing) == 0) return -1;
  for (std::int32_t i = 1; i < m.polygonCount; ++i) {
    if (GetModelPolygon(model, i)->flags & kPolygonHole) continue;
    Vector3 normal{};
    if (ComputeModelPolygonNormal(model, i, &normal, &facing) == 0) return -1;
    if (NormalsDiffer(first, normal)) return 1;
  }
  return 0;
}

int ObjectOrSelectionNotFlat(const FlatnessTest& test) {
  if (test.record() != nullptr) return test.IsNotFlat();
  SelectionManager& selection = TheSelectionManager();
  const int n = selection.Count(IsMesh);
  // Only a definite 1 ends the search; a selected mesh that yields -1 is passed over, and an empty
  // selection gives 0.
  for (int i = 0; i < n; ++i)
    if (FlatnessTest(selection.At(i, IsMesh)).IsNotFlat() == 1) return 1;
  return 0;
}

int HandleOrSelectionNotFlat(std::int16_t handle) { return ObjectOrSelectionNotFlat(FlatnessTest(handle)); }

int RecordOrSelectionNotFlat(ObjectRecord* record) { return ObjectOrSelectionNotFlat(FlatnessTest(record)); }
