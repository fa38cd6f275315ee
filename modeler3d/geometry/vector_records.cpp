/*
 * Manages per-edge vector records that all models keep in one shared table. Each model owns one
 * contiguous run, given by its first record and count, and its edges store positions relative to
 * that run. Inserting grows the table and opens gaps, while deleting closes gaps and shrinks it;
 * both then renumber the model's later edges and the runs of the models behind it. The model
 * record is written back last, because the renumbering step still needs the old count.
 */
#include "geometry/vector_records.h"

#include <cstring>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/scratch_store.h"

namespace {

constexpr std::int32_t kScratchVectorLimit = 0x7FFFFFF;

bool IsStoredModel(std::int16_t model) { return model >= 0 && static_cast<std::uint32_t>(model) < ModelTable.count; }

// One static record, cleared on each call: anything written to it is lost at the next failed
// lookup, and all failed lookups share its address.
ModelNormal* Dummy() {
  static ModelNormal dummy;
  dummy = {};
  return &dummy;
}

// Maps a model and a run-relative index to a record, or null. The scratch index leads to a
// separate pool with its own limit; for stored models the check against the model's count stops an
// index from reaching into the next model's run.
ModelNormal* Resolve(std::int16_t model, std::int32_t i) {
  if (i < 0) return nullptr;
  if (model == kScratchIndex) {
    if (i >= kScratchVectorLimit) return nullptr;
    return reinterpret_cast<ModelNormal*>(ScratchVectorRecords.Element(static_cast<std::uint32_t>(i)));
  }
  if (!IsStoredModel(model)) return nullptr;
  const ModelRecord* record = GetModelRecordRaw(model);
  if (i >= record->vectorRecordCount) return nullptr;
  return GetModelNormalPoolElement(static_cast<std::uint32_t>(record->firstVectorRecord + i));
}

ModelNormal* Global(std::uint64_t n) { return TableElement<ModelNormal>(VectorRecordTable, static_cast<std::uint32_t>(n)); }

// Opens n zeroed records at global index at; the table already holds n more
// records than before.
void OpenRecords(std::uint32_t at, std::uint32_t n) {
  // old is the count before the table grew. With 10 records after growing by 3 and at = 4, records
  // 4 to 6 move to 7 to 9 and 4 to 6 are zeroed. When at equals old there is nothing to move.
  const std::uint32_t old = VectorRecordTable.count - n;
  if (at < old) PoolMoveElements(VectorRecordTable.pool, at, at + n, old - at);
  std::memset(static_cast<void*>(Global(at)), 0, std::size_t{n} * sizeof(ModelNormal));
}

// Where records go in a model whose edges from polygon on have none: behind
// the records of the nearest earlier polygon that has some.
std::int32_t InsertionPoint(std::int16_t model, std::int32_t polygon) {
  for (std::int32_t p = polygon - 1; p >= 0; --p) {
    const ModelPolygon* record = GetModelPolygon(model, p);
    if (record->vectorsPerSide == 0) continue;
    std::int16_t offset = 0;
    GetPolygonFirstEdge(model, p, &offset);
    // Position just past that polygon's records: a first index of 6 with 4 sides and 2 records per
    // side gives 14. If no earlier polygon has records, the new ones go to the start of the run.
    return GetModelEdge(model, offset)->vectorIndex + record->sideCount * record->vectorsPerSide;
  }
  return 0;
}

}  // namespace

// The pointer goes straight into the shared table, so do not hold it across an insertion or
// deletion, which may move other records to that place.
ModelNormal* GetModelNormalPoolElement(std::uint32_t n) {
  if (n >= VectorRecordTable.count || PoolBase(VectorRecordTable.pool) == nullptr) return nullptr;
  return Global(n);
}

int CopyModelNormalPoolElement(ModelNormal* out, std::uint32_t n) {
  const ModelNormal* record = GetModelNormalPoolElement(n);
  if (record == nullptr) return -1;
  *out = *record;
  return 0;
}

int SetModelNormalPoolElement(const ModelNormal* in, std::uint32_t n) {
  ModelNormal* record = GetModelNormalPoolElement(n);
  if (record == nullptr) return -1;
  *record = *in;
  return 0;
}

// Never returns null: a failed lookup yields the zeroed dummy, so callers that must notice the
// failure need GetModelNormalCopy.
ModelNormal* GetModelNormal(std::int16_t model, std::int32_t i) {
  ModelNormal* record = Resolve(model, i);
  return record != nullptr ? record : Dummy();
}

int GetModelNormalCopy(std::int16_t model, std::int32_t i, ModelNormal* out) {
  const ModelNormal* record = Resolve(model, i);
  if (record == nullptr) return -1;
  *out = *record;
  return 0;
}

int SetModelNormal(std::int16_t model, std::int32_t i, const ModelNormal* in) {
  ModelNormal* record = Resolve(model, i);
  if (record == nullptr) return -1;
  *record = *in;
  return 0;
}

int InsertModelVectorRecords(std::int16_t model, ModelRecord* record, std::int32_t polygon, std::int32_t firstEdge,
                             std::int32_t edgeCount, std::int32_t perEdge) {
  return InsertModelVectorRecordsScaled(model, record, polygon, firstEdge, edgeCount, perEdge, 1);
}

int InsertModelVectorRecordsChecked(std::int16_t model, ModelRecord* record, std::int32_t perEdge) {
  if (!IsStoredModel(model)) return -1;
  const ModelRecord* stored = record != nullptr ? record : GetModelRecordRaw(model);
  // Accepts only a model whose edges all have perEdge records: 11 edges at 2 each need exactly 22.
  if (stored->vectorRecordCount != std::int64_t{perEdge} * stored->edgeCount) return -1;
  return InsertModelVectorRecords(model, record, 0, 0, stored->edgeCount, perEdge);
}

// Adds a number of zeroed or new records behind the perEdge records that each edge in the range
// already has. There are three cases: the model has no records yet, these edges already have some,
// or only other edges do. A caller's record is updated along with the stored one; with null, a
// local copy is used.
int InsertModelVectorRecordsScaled(std::int16_t model, ModelRecord* record, std::int32_t polygon,
                                   std::int32_t firstEdge, std::int32_t edgeCount, std::int32_t perEdge,
                                   std::int32_t added) {
  if (!IsStoredModel(model)) return -1;
  ModelRecord stored;
  if (record == nullptr) {
    GetModelRecordRawCopy(&stored, model);
    record = &stored;
  }
  if (firstEdge < 0 || edgeCount < 1 || added < 1 || perEdge < 0 ||
      std::int64_t{firstEdge} + edgeCount > record->edgeCount)
    return -1;
  const std::int64_t total = std::int64_t{edgeCount} * added;
  // The total is limited in 64 bits before it is narrowed. Growing comes before any move, since
  // OpenRecords expects the larger count, and a failure here leaves the model's run and edges as
  // they were.
  if (total > 0x1FFFFFFF || GrowVectorRecords(static_cast<std::int32_t>(total)) != 0) return -1;
  const auto n = static_cast<std::uint32_t>(total);
  ModelEdge* edges = GetModelEdge(model, firstEdge);
  if (record->vectorRecordCount == 0) {
    // The model's run becomes the n records at the table's end, so no other model has to move.
    record->firstVectorRecord = static_cast<std::int32_t>(VectorRecordTable.count - n);
    for (std::int32_t i = 0; i < edgeCount; ++i) edges[i].vectorIndex = i * added;
  } else if (perEdge > 0) {
    const std::int32_t start = edges[0].vectorIndex;
    const std::int32_t behind = start + perEdge * edgeCount;
    const auto base = static_cast<std::uint32_t>(record->firstVectorRecord + start);
    OpenRecords(static_cast<std::uint32_t>(record->firstVectorRecord + behind), n);
    // Runs from the last edge down so that no record is overwritten before it has moved. With 3
    // edges, perEdge 2 and added 1, the pair at 4 moves to 6 and the pair at 2 to 3, leaving gaps
    // at 2, 5 and 8.
    for (std::int32_t i = edgeCount - 1; i >= 1; --i) {
      const std::uint32_t from = base + static_cast<std::uint32_t>(i * perEdge);
      PoolMoveElements(VectorRecordTable.pool, from, from + static_cast<std::uint32_t>(i * added),
                       static_cast<std::uint32_t>(perEdge));
    }
    for (std::int32_t i = 0; i < edgeCount; ++i) {
      const std::uint32_t gap = base + static_cast<std::uint32_t>((i + 1) * perEdge + i * added);
      // The gaps still hold old copies of moved records.
      std::memset(static_cast<void*>(Global(gap)), 0, std::size_t(added) * sizeof(ModelNormal));
    }
    RenumberVectorRecords(record, behind, static_cast<std::int32_t>(n));
    // The renumbering above touched only edges at or past the end of the old block, so the edges
    // inside it are shifted here, each by the records added before it.
    for (std::int32_t i = 1; i < edgeCount; ++i) edges[i].vectorIndex += i * added;
  } else {
    const std::int32_t point = InsertionPoint(model, polygon);
    OpenRecords(static_cast<std::uint32_t>(record->firstVectorRecord + point), n);
    RenumberVectorRecords(record, point, static_cast<std::int32_t>(n));
    // Must follow the renumbering, which would otherwise shift these new positions as well.
    for (std::int32_t i = 0; i < edgeCount; ++i) edges[i].vectorIndex = point + i * added;
  }
  record->vectorRecordCount += static_cast<std::int32_t>(n);
  return SetModelRecordRaw(record, model);
}

// Adds change to this model's edge positions at or after position, then to the start of each run
// behind this one. Call it after the table has changed size but before the record's own count is
// updated: the old count marks where the run used to end, and the table count less change gives
// the old table size.
int RenumberVectorRecords(const ModelRecord* record, std::int32_t position, std::int32_t change) {
  if (position < record->vectorRecordCount) {
    for (std::int32_t e = 0; e < record->edgeCount; ++e) {
      ModelEdge* edge = GetModelEdgePoolElement(static_cast<std::uint32_t>(record->firstEdge + e));
      if (edge != nullptr && edge->vectorIndex >= position) edge->vectorIndex += change;
    }
  }
  const std::int64_t end = std::int64_t{record->firstVectorRecord} + record->vectorRecordCount;
  if (end >= std::int64_t{VectorRecordTable.count} - change) return 0;
  for (std::uint32_t m = 0; m < ModelTable.count; ++m) {
    ModelRecord* other = TableElement<ModelRecord>(ModelTable, m);
    // A model without records is skipped, since its start refers to no run;
    // InsertModelVectorRecordsScaled sets it with the first insertion.
    if (other->vectorRecordCount != 0 && other->firstVectorRecord >= end) other->firstVectorRecord += change;
  }
  return 0;
}

// Removes one record, the one at column, from each edge in the range. perEdge must be the number
// these edges really have, because the edges' records are located by multiplying from the first
// edge's position.
int DeleteVectorColumn(std::int16_t model, ModelRecord* record, std::int32_t firstEdge, std::int32_t edgeCount,
                       std::int32_t column, std::int32_t perEdge) {
  if (!IsStoredModel(model)) return -1;
  ModelRecord stored;
  if (record == nullptr) {
    GetModelRecordRawCopy(&stored, model);
    record = &stored;
  }
  if (firstEdge < 0 || firstEdge >= record->edgeCount || edgeCount < 1 || perEdge < 1 || column < 0 ||
      column >= perEdge || std::int64_t{firstEdge} + edgeCount > record->edgeCount)
    return -1;
  ModelEdge* first = GetModelEdgePoolElement(static_cast<std::uint32_t>(record->firstEdge + firstEdge));
  if (first == nullptr) return -1;
  const std::int32_t start = first->vectorIndex;
  const std::int64_t runLength = std::int64_t{perEdge} * edgeCount;
  const std::int64_t f = std::int64_t{record->firstVectorRecord} + start;
  // Every record the edit moves must lie in the model's run and the table.
  if (start < 0 || start + runLength > record->vectorRecordCount || f + runLength > VectorRecordTable.count) return -1;

  const auto base = static_cast<std::uint32_t>(f);
  const auto n = static_cast<std::uint32_t>(edgeCount);
  const auto d = static_cast<std::uint32_t>(perEdge);
  const auto c = static_cast<std::uint32_t>(column);
  std::uint32_t removeAt = base;
  // With a single record per edge there are no gaps to close, and the whole block is cut out at
  // base.
  if (d > 1) {
    // Closing each gap moves the following records down by the gaps so far.
    for (std::uint32_t i = 0; i < n; ++i) {
      // With 2 edges, perEdge 3 and column 1, records 1 and 4 go: 2 and 3 move down one, then 5
      // moves down two. The kept records fill 0 to 3, removeAt is 4, and the second edge's
      // position drops from 3 to 2.
      const std::uint32_t from = base + i * d + c + 1;
      const std::uint32_t count = i + 1 < n ? d - 1 : d - c - 1;
      if (count > 0) PoolMoveElements(VectorRecordTable.pool, from, from - (i + 1), count);
    }
    removeAt = base + d * n - n;
    for (std::uint32_t i = 1; i < n; ++i) {
      GetModelEdgePoolElement(static_cast<std::uint32_t>(record->firstEdge + firstEdge) + i)->vectorIndex -=
          static_cast<std::int32_t>(i);
    }
  }
  // The tail must move down before the shrink, which drops the last n records of the table.
  PoolMoveElements(VectorRecordTable.pool, removeAt + n, removeAt, VectorRecordTable.count - removeAt - n);
  ShrinkExactTable(VectorRecordTable, n, sizeof(ModelNormal));
  const std::int32_t end = start + (d == 1 ? edgeCount : perEdge * edgeCount);
  // Starting at the block's old end spares the edges already adjusted above from a second shift.
  RenumberVectorRecords(record, end, -edgeCount);
  record->vectorRecordCount -= edgeCount;
  return SetModelRecordRaw(record, model);
}

int DeleteVectorColumnAll(std::int16_t model, ModelRecord* record, std::int32_t column, std::int32_t perEdge) {
  if (!IsStoredModel(model)) return -1;
  ModelRecord stored;
  if (record == nullptr) {
    GetModelRecordRawCopy(&stored, model);
    record = &stored;
  }
  // Requires a uniform run, as one multiplication must locate every edge's records. A model with
  // neither edges nor records passes this test but is then refused by DeleteVectorColumn.
  if (record->vectorRecordCount != std::int64_t{perEdge} * record->edgeCount) return -1;
  return DeleteVectorColumn(model, record, 0, record->edgeCount, column, perEdge);
}
