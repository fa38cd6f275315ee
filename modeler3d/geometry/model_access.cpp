// Resolution of (model, element) pairs to records in the global pools or the
// scratch arrays, and the raw accessors by global index.
#include <cstring>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/scratch_model.h"
#include "geometry/scratch_store.h"

// Consumed by SetModelRecordRaw, which resets it to zero after a successful store and leaves it
// set when the store fails.
std::uint8_t BoundingBoxMarker = 0;

namespace {

// The zero-filled record answered for an index that does not resolve; zeroed
// again on every return so a caller's write never shows.
template <typename T>
T* Dummy() {
  // There is one record per type, shared by all unresolved lookups of that type. A pointer kept
  // from an earlier miss sees its contents zeroed by the next one.
  static T dummy;
  std::memset(static_cast<void*>(&dummy), 0, sizeof dummy);
  return &dummy;
}

// The sign is tested before the cast, which would turn a negative index into a huge unsigned one.
// The scratch index is not treated here, so resolvers compare against it first.
bool IsStoredModel(std::int16_t model) { return model >= 0 && static_cast<std::uint32_t>(model) < ModelTable.count; }

// The scratch model has a single record, at element 0 of its own array, and does not depend on
// ModelTable.count.
ModelRecord* ResolveRecord(std::int16_t model) {
  if (model == kScratchIndex) return ScratchModelRecords.ElementAs<ModelRecord>(0);
  if (!IsStoredModel(model)) return nullptr;
  return TableElement<ModelRecord>(ModelTable, static_cast<std::uint32_t>(model));
}

// Element i of a model's run in a global table, or of a scratch array.
template <typename T>
T* ResolveElement(std::int16_t model, std::int32_t i, ScratchArray& scratch, std::uint16_t scratchCapacity,
                  const ElementTable& table, std::int32_t ModelRecord::*first, std::uint16_t ModelRecord::*count) {
  if (i < 0) return nullptr;
  if (model == kScratchIndex) {
    // The bound is the capacity of the array, not the count in the scratch record, so a slot
    // resolves before that record counts it.
    if (i >= scratchCapacity) return nullptr;
    return scratch.ElementAs<T>(static_cast<std::uint32_t>(i));
  }
  if (!IsStoredModel(model)) return nullptr;
  const ModelRecord* record = TableElement<ModelRecord>(ModelTable, static_cast<std::uint32_t>(model));
  if (record == nullptr || i >= record->*count) return nullptr;
  // Indexes are relative to the model: with a run starting at 120 and a count of 10, i = 3 is pool
  // element 123, and i = 10 was refused above, since it would belong to whatever follows the run.
  return TableElement<T>(table, static_cast<std::uint32_t>(record->*first + i));
}

// The three resolvers differ only in the scratch array, capacity, table and record members they
// bind; first and count must describe the same table, or the bound check guards the wrong run.
ModelPolygon* ResolvePolygon(std::int16_t model, std::int32_t i) {
  return ResolveElement<ModelPolygon>(model, i, ScratchPolygons, ScratchPolygonCapacity, PolygonTable,
                                      &ModelRecord::firstPolygon, &ModelRecord::polygonCount);
}
ModelEdge* ResolveEdge(std::int16_t model, std::int32_t i) {
  return ResolveElement<ModelEdge>(model, i, ScratchEdges, ScratchEdgeCapacity, EdgeTable, &ModelRecord::firstEdge,
                                   &ModelRecord::edgeCount);
}
ModelVertex* ResolveVertex(std::int16_t model, std::int32_t i) {
  return ResolveElement<ModelVertex>(model, i, ScratchVertices, ScratchVertexCapacity, VertexTable,
                                     &ModelRecord::firstVertex, &ModelRecord::vertexCount);
}

template <typename T>
int CopyOut(const T* source, T* out) {
  // A null source means the index did not resolve. The caller gets -1 and its buffer stays
  // untouched, which sets the copying accessors apart from those that answer a zero record.
  if (source == nullptr) return -1;
  std::memcpy(static_cast<void*>(out), source, sizeof(T));
  return 0;
}

template <typename T>
int CopyIn(T* target, const T* in) {
  // The whole record is replaced, so a caller changing one field must start from a copy of the
  // current one.
  if (target == nullptr) return -1;
  std::memcpy(static_cast<void*>(target), in, sizeof(T));
  return 0;
}

// Element n of a global pool, null when n lies beyond the pool's memory.
template <typename T>
T* PoolElement(const ElementTable& table, std::uint32_t n) {
  // A negative pool number means the table has no pool, so no block may be looked up for it.
  if (table.pool < 0) return nullptr;
  const PoolBlock& block = GetPoolBlock(table.pool);
  // The bound is the used bytes of the block, not the table's count. With 12-byte elements and 120
  // bytes used, n = 9 passes and n = 10 does not. The 64-bit product keeps a large n from wrapping
  // past the test.
  if (!block.HoldsMemory() || (std::uint64_t{n} + 1) * sizeof(T) > block.UsedSize()) return nullptr;
  return TableElement<T>(table, n);
}

template <typename T>
T* Run(std::int16_t model, std::int32_t i, std::int32_t* remaining, const ElementTable& table,
       std::int32_t ModelRecord::*first, std::uint16_t ModelRecord::*count) {
  if (!IsStoredModel(model) || i < 0) return nullptr;
  const ModelRecord* record = TableElement<ModelRecord>(ModelTable, static_cast<std::uint32_t>(model));
  // i equal to the count is allowed and gives an empty run: remaining is 0 and the pointer is one
  // past the last element, not to be read. With a count of 10, i = 4 leaves 6.
  if (record == nullptr || i > record->*count) return nullptr;
  *remaining = record->*count - i;
  // The pointer leads straight into the pool, so it holds only until the block moves. When there
  // is no base, null is returned although remaining has been written.
  std::uint8_t* base = PoolBase(table.pool);
  return base == nullptr ? nullptr : reinterpret_cast<T*>(base + (std::uint64_t{static_cast<std::uint32_t>(record->*first)} + i) * sizeof(T));
}

}  // namespace

// The result is never null, so a caller cannot tell a miss from a record of zeros;
// GetModelRecordCopy reports the difference.
ModelRecord* GetModelRecord(std::int16_t model) {
  ModelRecord* record = ResolveRecord(model);
  return record != nullptr ? record : Dummy<ModelRecord>();
}
int GetModelRecordCopy(std::int16_t model, ModelRecord* out) { return CopyOut(ResolveRecord(model), out); }
int SetModelRecord(std::int16_t model, const ModelRecord* record) { return CopyIn(ResolveRecord(model), record); }

ModelPolygon* GetModelPolygon(std::int16_t model, std::int32_t i) {
  ModelPolygon* polygon = ResolvePolygon(model, i);
  return polygon != nullptr ? polygon : Dummy<ModelPolygon>();
}
int GetModelPolygonCopy(std::int16_t model, std::int32_t i, ModelPolygon* out) {
  return CopyOut(ResolvePolygon(model, i), out);
}
int SetModelPolygon(std::int16_t model, std::int32_t i, const ModelPolygon* in) {
  return CopyIn(ResolvePolygon(model, i), in);
}

ModelEdge* GetModelEdge(std::int16_t model, std::int32_t i) {
  ModelEdge* edge = ResolveEdge(model, i);
  return edge != nullptr ? edge : Dummy<ModelEdge>();
}
int GetModelEdgeCopy(std::int16_t model, std::int32_t i, ModelEdge* out) { return CopyOut(ResolveEdge(model, i), out); }
int SetModelEdge(std::int16_t model, std::int32_t i, const ModelEdge* in) { return CopyIn(ResolveEdge(model, i), in); }

ModelVertex* GetModelVertex(std::int16_t model, std::int32_t i) {
  ModelVertex* vertex = ResolveVertex(model, i);
  return vertex != nullptr ? vertex : Dummy<ModelVertex>();
}
int GetModelVertexCopy(std::int16_t model, std::int32_t i, ModelVertex* out) {
  return CopyOut(ResolveVertex(model, i), out);
}
int SetModelVertex(std::int16_t model, std::int32_t i, const ModelVertex* in) {
  return CopyIn(ResolveVertex(model, i), in);
}

ModelRecord* GetModelRecordRaw(std::int16_t model) {
  // Beyond the sign only the pool's memory limits the index, so a record past ModelTable.count can
  // be reached here, while GetModelRecord refuses it.
  if (model < 0) return nullptr;
  return PoolElement<ModelRecord>(ModelTable, static_cast<std::uint32_t>(model));
}

int GetModelRecordRawCopy(ModelRecord* out, std::int16_t model) { return CopyOut(GetModelRecordRaw(model), out); }

int SetModelRecordRaw(ModelRecord* record, std::int16_t model) {
  if (CopyIn(GetModelRecordRaw(model), record) != 0) return -1;
  record->flags = (record->flags & ~kModelBoundingBoxMarked) | (BoundingBoxMarker != 0 ? kModelBoundingBoxMarked : 0);
  BoundingBoxMarker = 0;
  return 0;
}

// In this group n counts from the start of the pool, as firstPolygon, firstEdge and firstVertex
// do, and no model's range is checked.
ModelPolygon* GetModelPolygonPoolElement(std::uint32_t n) { return PoolElement<ModelPolygon>(PolygonTable, n); }
int CopyPolygonPoolElement(ModelPolygon* out, std::uint32_t n) { return CopyOut(GetModelPolygonPoolElement(n), out); }
int SetPolygonPoolElement(const ModelPolygon* in, std::uint32_t n) { return CopyIn(GetModelPolygonPoolElement(n), in); }
ModelEdge* GetModelEdgePoolElement(std::uint32_t n) { return PoolElement<ModelEdge>(EdgeTable, n); }
int CopyEdgePoolElement(ModelEdge* out, std::uint32_t n) { return CopyOut(GetModelEdgePoolElement(n), out); }
int SetEdgePoolElement(const ModelEdge* in, std::uint32_t n) { return CopyIn(GetModelEdgePoolElement(n), in); }
ModelVertex* GetModelVertexPoolElement(std::uint32_t n) { return PoolElement<ModelVertex>(VertexTable, n); }
int CopyVertexPoolElement(ModelVertex* out, std::uint32_t n) { return CopyOut(GetModelVertexPoolElement(n), out); }
int SetVertexPoolElement(const ModelVertex* in, std::uint32_t n) { return CopyIn(GetModelVertexPoolElement(n), in); }

// Lets a caller walk a model's polygons with one lookup instead of resolving each index; scratch
// arrays have no branch in Run.
ModelPolygon* GetModelPolygonRun(std::int16_t model, std::int32_t i, std::int32_t* remaining) {
  return Run<ModelPolygon>(model, i, remaining, PolygonTable, &ModelRecord::firstPolygon, &ModelRecord::polygonCount);
}
ModelEdge* GetModelEdgeRun(std::int16_t model, std::int32_t i, std::int32_t* remaining) {
  return Run<ModelEdge>(model, i, remaining, EdgeTable, &ModelRecord::firstEdge, &ModelRecord::edgeCount);
}
ModelVertex* GetModelVertexRun(std::int16_t model, std::int32_t i, std::int32_t* remaining) {
  return Run<ModelVertex>(model, i, remaining, VertexTable, &ModelRecord::firstVertex, &ModelRecord::vertexCount);
}

int HasLoadedModels() { return ModelTable.count == 1 ? 0 : 1; }
