#include "render/temporary_objects.h"

#include "geometry/camera_view.h"
#include "geometry/model_deletion.h"
#include "geometry/model_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "scene/current_object.h"

namespace {

constexpr std::uint32_t kNotAnimated = 0x8;

// Set when the last temporary object took a new record at the end of the object table.
bool AppendedObject = false;

bool MakeRoom(ElementTable& table, int (*reserve)(std::int32_t), std::uint32_t needed) {
  const std::uint32_t spare = table.capacity - table.count;
  if (spare < needed) reserve(static_cast<std::int32_t>(needed - spare));
  return table.capacity - table.count >= needed;
}

}  // namespace

std::int16_t CreateQuadObject(const float points[8]) {
  if (!MakeRoom(VertexTable, ReserveVertexPool, 4) || !MakeRoom(EdgeTable, ReserveEdgePool, 4) ||
      !MakeRoom(PolygonTable, ReservePolygonPool, 1) || !MakeRoom(ModelTable, ReserveModelPool, 1))
    return -1;
  const auto model = static_cast<std::int16_t>(ModelTable.count);
  ++ModelTable.count;
  DocumentModifiedFlag = 1;
  ModelRecord* record = GetModelRecord(model);
  *record = ModelRecord{};
  record->polygonCount = 1;
  record->vertexCount = 4;
  record->edgeCount = 4;
  record->firstPolygon = static_cast<std::int32_t>(PolygonTable.count);
  record->firstEdge = static_cast<std::int32_t>(EdgeTable.count);
  record->firstVertex = static_cast<std::int32_t>(VertexTable.count);
  record->firstVectorRecord = static_cast<std::int32_t>(VectorRecordTable.count);
  VertexTable.count += 4;
  EdgeTable.count += 4;
  PolygonTable.count += 1;

  const std::uint32_t objects = ObjectTable.count;
  const std::int16_t handle = CreateObjectRecord(kNotAnimated, model);
  if (handle < 0) {
    VertexTable.count -= 4;
    EdgeTable.count -= 4;
    PolygonTable.count -= 1;
    --ModelTable.count;
    return -1;
  }
  AppendedObject = ObjectTable.count > objects;
  CurrentObjectHandle = handle;
  UpdateCurrentObjectViewMatrix();
  for (int i = 0; i < 4; ++i) {
    double x = 0, y = 0, z = 0;
    ScreenToEditSpace(points[2 * i], points[2 * i + 1], 0, &x, &y, &z);
    const ModelVertex vertex{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    SetModelVertex(model, i, &vertex);
    ModelEdge edge{};
    edge.vertex = static_cast<std::uint16_t>(i);
    SetModelEdge(model, i, &edge);
  }
  ModelPolygon polygon{};
  polygon.sideCount = 4;
  SetModelPolygon(model, 0, &polygon);
  const std::int16_t kept = CurrentModelIndex;
  CurrentModelIndex = model;
  ComputeModelBoundingBox(model);
  CurrentModelIndex = kept;
  return handle;
}

int DeleteTemporaryObject(std::int16_t handle) {
  SetObjectFlagBitsRange(0, static_cast<std::int16_t>(ObjectTable.count), 0, 0, -1);
  for (std::uint32_t m = 0; m < ModelTable.count; ++m)
    if (ModelRecord* model = GetModelRecord(static_cast<std::int16_t>(m))) model->flags &= ~kModelMarkedForRemoval;
  for (std::uint32_t p = 0; p < PartTable.count; ++p)
    if (PartRecord* part = GetPartRecord(static_cast<std::int16_t>(p)); part && !IsDummyPartRecord(part))
      part->flags &= ~kPartRemovalMark;
  if (ObjectRecord* object = GetObjectRecordRaw(handle)) {
    object->flags |= kObjectMarkedForDeletion;
    if (ObjectKind(*object) == kKindMesh)
      if (ModelRecord* model = GetModelRecord(object->dataIndex)) model->flags |= kModelMarkedForRemoval;
    if (object->partIndex != -1)
      if (PartRecord* part = GetPartRecord(object->partIndex); part && !IsDummyPartRecord(part))
        part->flags |= kPartRemovalMark;
  }
  CompactModelStore();
  if (AppendedObject) {
    AppendedObject = false;
    --ObjectTable.count;
  }
  return 1;
}
