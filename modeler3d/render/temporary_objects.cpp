/*
 * Builds short-lived mesh objects at the ends of the shared vertex, edge, polygon and model pools,
 * and removes them again. CreateQuadObject and CopyPolygonsToObject both get their space from
 * NewTemporaryObject, which also makes the new object current, then fill in the geometry and
 * compute the box. MapPictureFlatOnCurrentObject works on whichever object is current.
 * DeleteTemporaryObject marks the object and its model, compacts the store and uses AppendedObject
 * to decide whether the object table shrinks as well.
 */
#include "render/temporary_objects.h"

#include <cstring>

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
#include "geometry/vector_records.h"
#include "render/map_fixed.h"
#include "scene/current_object.h"

namespace {

constexpr std::uint32_t kNotAnimated = 0x8;

// Set when the last temporary object took a new record at the end of the object table.
bool AppendedObject = false;

// Asks only for the shortfall: with capacity 100, count 98 and 4 needed, it reserves 2. Success is
// judged by measuring the spare room again, not by the reserve call's answer.
bool MakeRoom(ElementTable& table, int (*reserve)(std::int32_t), std::uint32_t needed) {
  const std::uint32_t spare = table.capacity - table.count;
  if (spare < needed) reserve(static_cast<std::int32_t>(needed - spare));
  return table.capacity - table.count >= needed;
}

// A new model of the given counts at the pools' ends and a mesh object of
// it, made current: the object's handle, or -1 with nothing left counted.
std::int16_t NewTemporaryObject(std::uint16_t vertices, std::uint16_t edges, std::uint16_t polygons) {
  // Room is secured in all four pools before any count moves, so a failure here needs no undoing.
  if (!MakeRoom(VertexTable, ReserveVertexPool, vertices) || !MakeRoom(EdgeTable, ReserveEdgePool, edges) ||
      !MakeRoom(PolygonTable, ReservePolygonPool, polygons) || !MakeRoom(ModelTable, ReserveModelPool, 1))
    return -1;
  const auto model = static_cast<std::int16_t>(ModelTable.count);
  ++ModelTable.count;
  DocumentModifiedFlag = 1;
  ModelRecord* record = GetModelRecord(model);
  *record = ModelRecord{};
  record->polygonCount = polygons;
  record->vertexCount = vertices;
  record->edgeCount = edges;
  // The first indexes are the pool counts before they grow, which is where the new elements begin.
  // No vector records are taken.
  record->firstPolygon = static_cast<std::int32_t>(PolygonTable.count);
  record->firstEdge = static_cast<std::int32_t>(EdgeTable.count);
  record->firstVertex = static_cast<std::int32_t>(VertexTable.count);
  record->firstVectorRecord = static_cast<std::int32_t>(VectorRecordTable.count);
  VertexTable.count += vertices;
  EdgeTable.count += edges;
  PolygonTable.count += polygons;

  const std::uint32_t objects = ObjectTable.count;
  const std::int16_t handle = CreateObjectRecord(kNotAnimated, model);
  // The counts are lowered by exactly what was added, which works because the new elements are
  // still the last in their pools.
  if (handle < 0) {
    VertexTable.count -= vertices;
    EdgeTable.count -= edges;
    PolygonTable.count -= polygons;
    --ModelTable.count;
    return -1;
  }
  // A reused record leaves the table's count unchanged, and then deletion must not shorten the
  // table.
  AppendedObject = ObjectTable.count > objects;
  CurrentObjectHandle = handle;
  return handle;
}

// Switches the current model for the length of the call and puts the former one back, so callers
// don't notice.
void ComputeBounds(std::int16_t model) {
  const std::int16_t kept = CurrentModelIndex;
  CurrentModelIndex = model;
  ComputeModelBoundingBox(model);
  CurrentModelIndex = kept;
}

}  // namespace

std::int16_t CreateQuadObject(const float points[8]) {
  const std::int16_t handle = NewTemporaryObject(4, 4, 1);
  if (handle < 0) return -1;
  const std::int16_t model = GetObjectRecordRaw(handle)->dataIndex;
  // Comes after NewTemporaryObject, which made the quad's object current, and before the corners
  // are taken back from the screen.
  UpdateCurrentObjectViewMatrix();
  for (int i = 0; i < 4; ++i) {
    double x = 0, y = 0, z = 0;
    ScreenToEditSpace(points[2 * i], points[2 * i + 1], 0, &x, &y, &z);
    const ModelVertex vertex{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    SetModelVertex(model, i, &vertex);
    ModelEdge edge{};
    // Edge i starts at vertex i, so the polygon follows the order of the given points.
    edge.vertex = static_cast<std::uint16_t>(i);
    SetModelEdge(model, i, &edge);
  }
  ModelPolygon polygon{};
  polygon.sideCount = 4;
  SetModelPolygon(model, 0, &polygon);
  ComputeBounds(model);
  return handle;
}

std::int16_t CopyPolygonsToObject(std::int16_t source, std::int16_t sourceModel, std::int16_t first,
                                  std::int16_t last) {
  const ObjectRecord* from = GetObjectRecordRaw(source);
  const ModelRecord* record = GetModelRecord(sourceModel);
  if (!from || !record || first < 0 || last < first || last >= record->polygonCount) return -1;
  std::int32_t firstEdge = 0;
  // Edges are stored polygon after polygon, so the start is the sum of the side counts before it:
  // with sides 4, 3 and 4 and first = 2 it is 7.
  for (std::int16_t p = 0; p < first; ++p) firstEdge += GetModelPolygon(sourceModel, p)->sideCount;
  std::uint32_t sides = 0;
  for (std::int16_t p = first; p <= last; ++p) sides += GetModelPolygon(sourceModel, p)->sideCount;
  // Vertex and edge counts and the edge's vertex number have 16 bits, so larger runs are refused.
  if (sides > 0xFFFF) return -1;
  // Copied by value before the new object is created, since from points into the object table
  // which that call changes.
  const Matrix4 transform = from->transform;
  const std::int16_t handle = NewTemporaryObject(static_cast<std::uint16_t>(sides), static_cast<std::uint16_t>(sides),
                                                 static_cast<std::uint16_t>(last - first + 1));
  if (handle < 0) return -1;
  ObjectRecord* object = GetObjectRecordRaw(handle);
  object->transform = transform;
  const std::int16_t model = object->dataIndex;
  std::int32_t corner = 0;
  for (std::int16_t p = first; p <= last; ++p) {
    ModelPolygon polygon{};
    GetModelPolygonCopy(sourceModel, p, &polygon);
    SetModelPolygon(model, p - first, &polygon);
    // corner runs on across polygons and numbers both the new vertices and the new edges. Two
    // quads sharing two vertices therefore give vertices 0 to 7, with the shared points copied
    // twice.
    for (int k = 0; k < polygon.sideCount; ++k, ++corner) {
      ModelEdge edge{};
      ModelVertex vertex{};
      GetModelEdgeCopy(sourceModel, firstEdge + k, &edge);
      GetModelVertexCopy(sourceModel, edge.vertex, &vertex);
      SetModelVertex(model, corner, &vertex);
      // Only the vertex number is replaced; the edge's other fields stay as copied from the
      // source.
      edge.vertex = static_cast<std::uint16_t>(corner);
      SetModelEdge(model, corner, &edge);
    }
    firstEdge += polygon.sideCount;
  }
  ComputeBounds(model);
  return handle;
}

void MapPictureFlatOnCurrentObject() {
  const ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
  if (!object) return;
  const std::int16_t model = object->dataIndex;
  // The box is computed afresh, so the coordinates fit the vertices as they are now.
  ComputeBounds(model);
  const ModelRecord* record = GetModelRecord(model);
  if (!record) return;
  const Vector3 low = record->minCorner, high = record->maxCorner;
  // A box without width or height gives 0 in that direction.
  const auto over = [](float value, float from, float to) { return to > from ? (value - from) / (to - from) : 0.0f; };
  std::int32_t firstEdge = 0;
  for (std::int32_t p = 0; p < record->polygonCount; ++p) {
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    if (!polygon) return;
    // A polygon without layers has no triple to write, but its edges must still be stepped over
    // below.
    for (int k = 0; polygon->vectorsPerSide > 0 && k < polygon->sideCount; ++k) {
      const ModelEdge* edge = GetModelEdge(model, firstEdge + k);
      const ModelVertex* vertex = edge ? GetModelVertex(model, edge->vertex) : nullptr;
      // Layers lie one after another at a corner, so the last is at vectorIndex + vectorsPerSide -
      // 1.
      ModelNormal* target = edge ? GetModelNormal(model, edge->vectorIndex + polygon->vectorsPerSide - 1) : nullptr;
      if (!vertex || !target) continue;
      // In a box from x 10 to 30, a vertex at 15 gets 0.25.
      const float uvw[3] = {over(vertex->x, low.x, high.x), over(vertex->y, low.y, high.y), 0};
      std::uint32_t packed[3];
      PackFixed3(uvw, packed);
      std::memcpy(static_cast<void*>(target), packed, sizeof packed);
    }
    firstEdge += polygon->sideCount;
  }
}

int DeleteTemporaryObject(std::int16_t handle) {
  SetObjectFlagBitsRange(0, static_cast<std::int16_t>(ObjectTable.count), 0, 0, -1);
  // Removal marks on other models and parts are cleared first, because the compaction goes by
  // marks and should find only those set below.
  for (std::uint32_t m = 0; m < ModelTable.count; ++m)
    if (ModelRecord* model = GetModelRecord(static_cast<std::int16_t>(m))) model->flags &= ~kModelMarkedForRemoval;
  for (std::uint32_t p = 0; p < PartTable.count; ++p)
    if (PartRecord* part = GetPartRecord(static_cast<std::int16_t>(p)); part && !IsDummyPartRecord(part))
      part->flags &= ~kPartRemovalMark;
  if (ObjectRecord* object = GetObjectRecordRaw(handle)) {
    object->flags |= kObjectMarkedForDeletion;
    if (ObjectKind(*object) == kKindMesh)
      if (ModelRecord* model = GetModelRecord(object->dataIndex)) model->flags |= kModelMarkedForRemoval;
    // A part index of -1 means the object has no part, and the dummy part is left unmarked.
    if (object->partIndex != -1)
      if (PartRecord* part = GetPartRecord(object->partIndex); part && !IsDummyPartRecord(part))
        part->flags |= kPartRemovalMark;
  }
  CompactModelStore();
  // The appended record is the table's last, so lowering the count takes it off. The flag knows
  // only the latest creation, so a temporary object has to be deleted before another is made.
  if (AppendedObject) {
    AppendedObject = false;
    --ObjectTable.count;
  }
  return 1;
}
