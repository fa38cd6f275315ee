#include "geometry/scratch_model.h"

#include <cstring>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/scratch_store.h"
#include "geometry/virtual_memory.h"

std::uint16_t ScratchVertexCapacity = 0;
std::uint16_t ScratchEdgeCapacity = 0;
std::uint16_t ScratchPolygonCapacity = 0;

namespace {

// True between BeginScratchModel and the call that closes the scratch model;
// the lock alone may belong to another user of the scratch store.
bool scratchModelOpen = false;

int CloseScratchModel(int result) {
  scratchModelOpen = false;
  ReleaseScratchModelArrays();
  return result;
}

bool OpenWithinCapacities(const ModelRecord& scratch) {
  return scratchModelOpen && ScratchStoreLock != 0 && scratch.polygonCount <= ScratchPolygonCapacity &&
         scratch.edgeCount <= ScratchEdgeCapacity && scratch.vertexCount <= ScratchVertexCapacity &&
         scratch.linkCount >= 0 && scratch.vectorRecordCount >= 0;
}

// Reserves the shortfall when count + needed exceeds the capacity; true when it fits.
bool MakeRoom(ElementTable& table, int (*reserve)(std::int32_t), std::int64_t needed) {
  const std::int64_t shortfall = std::int64_t{table.count} + needed - table.capacity;
  if (shortfall > 0) reserve(static_cast<std::int32_t>(shortfall));
  return std::int64_t{table.count} + needed <= table.capacity;
}

// Copies count elements of a scratch array into a table from element first on.
bool CopyScratchRun(ScratchArray& scratch, const ElementTable& table, std::uint32_t first, std::uint32_t count,
                    std::uint32_t size) {
  if (count == 0) return true;
  const std::uint8_t* source = scratch.At(0, count * scratch.elementSize);
  std::uint8_t* target = PoolBase(table.pool);
  if (source == nullptr || target == nullptr) return false;
  PrepareForWriting(target + std::uint64_t{first} * size, std::uint64_t{count} * size);
  if (scratch.elementSize == size) {
    std::memcpy(target + std::uint64_t{first} * size, source, std::uint64_t{count} * size);
  } else {
    for (std::uint32_t i = 0; i < count; ++i)
      std::memcpy(target + (std::uint64_t{first} + i) * size, source + std::uint64_t{i} * scratch.elementSize, size);
  }
  return true;
}

bool CopyScratchModel(const ModelRecord& scratch, const ModelRecord& target) {
  return CopyScratchRun(ScratchLinkIndices, LinkIndexTable, static_cast<std::uint16_t>(target.firstLinkEntry),
                        static_cast<std::uint32_t>(scratch.linkCount), sizeof(std::uint16_t)) &&
         CopyScratchRun(ScratchPolygons, PolygonTable, target.firstPolygon, scratch.polygonCount,
                        sizeof(ModelPolygon)) &&
         CopyScratchRun(ScratchEdges, EdgeTable, target.firstEdge, scratch.edgeCount, sizeof(ModelEdge)) &&
         CopyScratchRun(ScratchVectorRecords, VectorRecordTable, target.firstVectorRecord,
                        static_cast<std::uint32_t>(scratch.vectorRecordCount), sizeof(ModelNormal)) &&
         CopyScratchRun(ScratchVertices, VertexTable, target.firstVertex, scratch.vertexCount, sizeof(ModelVertex));
}

ModelRecord* StoredModel(std::uint32_t m) { return TableElement<ModelRecord>(ModelTable, m); }

// Moves the elements from start up to end of a table by delta places.
void MoveTail(const ElementTable& table, std::int64_t start, std::int64_t end, std::int64_t delta) {
  if (delta == 0 || start >= end) return;
  PoolMoveElements(table.pool, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(start + delta),
                   static_cast<std::uint32_t>(end - start));
}

// Where the run that follows model t begins in the vector or link table: the
// end of t's own run, else the start of the next later model's run, else -1.
template <typename First, typename Count>
std::int64_t TailStart(std::uint32_t t, First ModelRecord::*first, Count ModelRecord::*count) {
  const ModelRecord* target = StoredModel(t);
  if (target->*count > 0) return std::int64_t{target->*first} + target->*count;
  for (std::uint32_t m = t + 1; m < ModelTable.count; ++m)
    if (StoredModel(m)->*count > 0) return StoredModel(m)->*first;
  return -1;
}

bool ShrinkExact(ElementTable& table, std::uint32_t by, std::uint32_t size) {
  if (PoolResize(table.pool, (table.count - by) * size) != 0) return false;
  table.count -= by;
  table.capacity = table.count;
  return true;
}

}  // namespace

std::int16_t BeginScratchModel(std::uint16_t* vertices, std::uint16_t* edges, std::uint16_t* polygons) {
  std::uint32_t v = 0, e = 0, p = 0;
  if (OpenScratchModelArrays(&v, &e, &p) != 0) return -1;
  ScratchVertexCapacity = static_cast<std::uint16_t>(v > kScratchModelLimit ? kScratchModelLimit : v);
  ScratchEdgeCapacity = static_cast<std::uint16_t>(e);
  ScratchPolygonCapacity = static_cast<std::uint16_t>(p > kScratchModelLimit ? kScratchModelLimit : p);
  *vertices = ScratchVertexCapacity;
  *edges = ScratchEdgeCapacity;
  *polygons = ScratchPolygonCapacity;

  auto* record = ScratchModelRecords.ElementAs<ModelRecord>(0);
  auto* object = ScratchObjectRecords.ElementAs<ObjectRecord>(0);
  if (record == nullptr || object == nullptr) {
    ReleaseScratchModelArrays();
    return -1;
  }
  std::memset(record, 0, sizeof *record);
  record->vertexCount = ScratchVertexCapacity;
  record->edgeCount = ScratchEdgeCapacity;
  record->polygonCount = ScratchPolygonCapacity;
  record->firstLinkEntry = -1;
  record->firstVectorRecord = static_cast<std::int32_t>(VectorRecordTable.count);
  InitObjectRecord(object, 0);
  scratchModelOpen = true;
  return kScratchIndex;
}

int EndScratchModel() { return CloseScratchModel(0); }

int CommitScratchModel(std::int16_t* model, std::int16_t* object, int mode) {
  if (!scratchModelOpen) return -1;
  ModelRecord scratch = *GetModelRecord(kScratchIndex);
  if (!OpenWithinCapacities(scratch)) return CloseScratchModel(-1);

  const bool room = MakeRoom(VertexTable, ReserveVertexPool, scratch.vertexCount) &&
                    MakeRoom(EdgeTable, ReserveEdgePool, scratch.edgeCount) &&
                    MakeRoom(PolygonTable, ReservePolygonPool, scratch.polygonCount) &&
                    MakeRoom(ModelTable, ReserveModelPool, 1);
  if (!room) return CloseScratchModel(-1);
  const std::uint32_t firstVector = VectorRecordTable.count;
  if (GrowVectorRecords(scratch.vectorRecordCount) != 0) return CloseScratchModel(-1);
  const std::uint32_t firstLink = LinkIndexTable.count;
  if (ReserveLinkIndexPool(scratch.linkCount) != 0) return CloseScratchModel(-1);

  scratch.firstVertex = static_cast<std::int32_t>(VertexTable.count);
  scratch.firstEdge = static_cast<std::int32_t>(EdgeTable.count);
  scratch.firstPolygon = static_cast<std::int32_t>(PolygonTable.count);
  scratch.firstVectorRecord = static_cast<std::int32_t>(firstVector);
  scratch.firstLinkEntry = static_cast<std::int16_t>(firstLink);
  if (!CopyScratchModel(scratch, scratch)) return CloseScratchModel(-1);
  const auto newModel = static_cast<std::int16_t>(ModelTable.count);
  *StoredModel(ModelTable.count++) = scratch;
  PolygonTable.count += scratch.polygonCount;
  EdgeTable.count += scratch.edgeCount;
  VertexTable.count += scratch.vertexCount;

  *object = CreateObject(kCreateFromScratch, newModel, mode == 1 ? *object : -1);
  *model = newModel;
  return CloseScratchModel(0);
}

int ReplaceModelGeometry(std::int16_t source, std::int16_t target) {
  const ModelRecord scratch = *GetModelRecord(kScratchIndex);
  if (source != kScratchIndex || target < 0 || static_cast<std::uint32_t>(target) >= ModelTable.count ||
      !OpenWithinCapacities(scratch))
    return CloseScratchModel(-1);
  const auto t = static_cast<std::uint32_t>(target);
  const ModelRecord old = *StoredModel(t);
  const std::int64_t dP = std::int64_t{scratch.polygonCount} - old.polygonCount;
  const std::int64_t dE = std::int64_t{scratch.edgeCount} - old.edgeCount;
  const std::int64_t dV = std::int64_t{scratch.vertexCount} - old.vertexCount;
  const std::int64_t dN = std::int64_t{scratch.vectorRecordCount} - old.vectorRecordCount;
  const std::int64_t dL = std::int64_t{scratch.linkCount} - old.linkCount;

  const std::uint32_t oldVectorCount = VectorRecordTable.count;
  const std::uint32_t oldLinkCount = LinkIndexTable.count;
  const bool room = MakeRoom(VertexTable, ReserveVertexPool, dV) && MakeRoom(EdgeTable, ReserveEdgePool, dE) &&
                    MakeRoom(PolygonTable, ReservePolygonPool, dP) &&
                    (dN <= 0 || GrowVectorRecords(static_cast<std::int32_t>(dN)) == 0) &&
                    (dL <= 0 || ReserveLinkIndexPool(static_cast<std::int32_t>(dL)) == 0);
  if (!room) return CloseScratchModel(-1);

  MoveTail(VertexTable, std::int64_t{old.firstVertex} + old.vertexCount, VertexTable.count, dV);
  MoveTail(EdgeTable, std::int64_t{old.firstEdge} + old.edgeCount, EdgeTable.count, dE);
  MoveTail(PolygonTable, std::int64_t{old.firstPolygon} + old.polygonCount, PolygonTable.count, dP);
  const std::int64_t vectorTail = TailStart(t, &ModelRecord::firstVectorRecord, &ModelRecord::vectorRecordCount);
  const std::int64_t linkTail = TailStart(t, &ModelRecord::firstLinkEntry, &ModelRecord::linkCount);
  if (vectorTail >= 0) MoveTail(VectorRecordTable, vectorTail, oldVectorCount, dN);
  if (linkTail >= 0) MoveTail(LinkIndexTable, linkTail, oldLinkCount, dL);

  for (std::uint32_t m = t + 1; m < ModelTable.count; ++m) {
    ModelRecord* later = StoredModel(m);
    later->firstPolygon += static_cast<std::int32_t>(dP);
    later->firstEdge += static_cast<std::int32_t>(dE);
    later->firstVertex += static_cast<std::int32_t>(dV);
    if (later->vectorRecordCount > 0) later->firstVectorRecord += static_cast<std::int32_t>(dN);
    if (later->linkCount > 0) later->firstLinkEntry = static_cast<std::int16_t>(later->firstLinkEntry + dL);
  }

  ModelRecord updated = scratch;
  updated.firstPolygon = old.firstPolygon;
  updated.firstEdge = old.firstEdge;
  updated.firstVertex = old.firstVertex;
  const std::int64_t firstVector =
      old.vectorRecordCount > 0 ? old.firstVectorRecord : (vectorTail >= 0 ? vectorTail : oldVectorCount);
  const std::int64_t firstLink = old.linkCount > 0 ? old.firstLinkEntry : (linkTail >= 0 ? linkTail : oldLinkCount);
  if (scratch.vectorRecordCount > 0) updated.firstVectorRecord = static_cast<std::int32_t>(firstVector);
  if (scratch.linkCount > 0) updated.firstLinkEntry = static_cast<std::int16_t>(firstLink);
  ModelRecord placement = updated;
  placement.firstVectorRecord = static_cast<std::int32_t>(firstVector);
  placement.firstLinkEntry = static_cast<std::int16_t>(firstLink);
  CopyScratchModel(scratch, placement);

  PolygonTable.count = static_cast<std::uint32_t>(PolygonTable.count + dP);
  EdgeTable.count = static_cast<std::uint32_t>(EdgeTable.count + dE);
  VertexTable.count = static_cast<std::uint32_t>(VertexTable.count + dV);
  if (dL < 0) ShrinkExact(LinkIndexTable, static_cast<std::uint32_t>(-dL), sizeof(std::uint16_t));
  if (dN < 0 && !ShrinkExact(VectorRecordTable, static_cast<std::uint32_t>(-dN), sizeof(ModelNormal)))
    return CloseScratchModel(-1);
  SetModelRecordRaw(&updated, target);
  return CloseScratchModel(0);
}
