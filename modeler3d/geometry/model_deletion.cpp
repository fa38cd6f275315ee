/*
 * Takes models, part records and objects out while the tables stay dense: later records slide
 * down, their element runs close the gap, and the indexes held by objects are lowered to match.
 * DeleteModel and DeletePartRecord remove one entry at once, while CompactModelStore sweeps out
 * marked entries in the order objects, parts, models. In both ways a record's run start drops by
 * the number of elements removed before it, and a table's count is lowered only after its own data
 * has moved, because the moves still need the old count.
 */
#include "geometry/model_deletion.h"

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"

namespace {

constexpr int kModeKeepObject = 99;
constexpr std::uint64_t kShrinkThreshold = 100000;

ModelRecord* Model(std::uint32_t m) { return TableElement<ModelRecord>(ModelTable, m); }
PartRecord* Part(std::uint32_t p) { return TableElement<PartRecord>(PartTable, p); }

// Every in-use mesh object, with its record.
template <typename Visit>
void ForEachMeshObject(Visit visit) {
  // The count also covers slots of released objects, so the in-use bit, not the handle, decides
  // whether a record is visited.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* record = GetObjectRecord(static_cast<std::int16_t>(h));
    if (ObjectInUse(*record) && ObjectKind(*record) == kKindMesh) visit(static_cast<std::int16_t>(h), *record);
  }
}

void ShrinkPool(ElementTable& table, std::uint32_t elementSize) {
  // Spare room is weighed in bytes, in 64 bits. With 20-byte polygons, 5000 spare elements are
  // exactly 100000 bytes and stay; 5001 are given back.
  if (std::uint64_t{table.capacity - table.count} * elementSize <= kShrinkThreshold) return;
  // The capacity follows only a successful resize, so it keeps describing the real pool when the
  // resize fails.
  if (PoolResize(table.pool, table.count * elementSize) == 0) table.capacity = table.count;
}

void MoveDown(const ElementTable& table, std::uint32_t from, std::uint32_t to, std::uint32_t count) {
  if (from != to && count > 0) PoolMoveElements(table.pool, from, to, count);
}

void RunModelDeletedHook() {
  if (AnimationModeFlag != 0 && RendererBusyFlag == 0) Services().AnimModelDeletedHook();
}

void MarkDeleted() {
  DocumentModifiedFlag = 1;
  FullRedrawFlag = 1;
}

void DeleteMarkedObjects() {
  // The flag is held at 0 while DeleteObjectRecord runs for each marked object, then the caller's
  // value is put back.
  const std::uint8_t hierarchy = HierarchyDeletionFlag;
  HierarchyDeletionFlag = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* record = GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(*record) || (record->flags & kObjectMarkedForDeletion) == 0) continue;
    DeleteObjectRecord(0, static_cast<std::int16_t>(h));
    // The record is fetched again by handle after the deletion instead of through the earlier
    // pointer. Clearing the in-use bit here makes the later renumbering walks skip this object.
    GetObjectRecord(static_cast<std::int16_t>(h))->flags &= ~(kObjectInUse | kObjectMarkedForDeletion | kObjectSelected);
  }
  HierarchyDeletionFlag = hierarchy;
}

void CompactParts() {
  std::uint32_t removed = 0, entries = 0;
  for (std::uint32_t i = 0; i < PartTable.count; ++i) {
    CurrentPartIndex = static_cast<std::int16_t>(i - removed);
    PartRecord part = *Part(i);
    if ((part.flags & kPartRemovalMark) != 0) {
      entries += part.entryCount;
      ++removed;
      // Taken after removed has gone up, so it is the packed index just below the gap. If part 3
      // is the first one removed, above is 2 and an object on part 4 now holds 3. Earlier removals
      // have already lowered the stored indexes, so they compare with packed positions, not with
      // i.
      const auto above = static_cast<std::int16_t>(i - removed);
      ForEachMeshObject([above](std::int16_t, ObjectRecord& r) {
        if (r.partIndex > above) --r.partIndex;
      });
      continue;
    }
    const auto from = static_cast<std::uint32_t>(part.firstEntry);
    // Entries dropped so far are the distance this run moves: with runs of 4, 3 and 2 entries and
    // the middle part removed, the third run goes from 7 to 4.
    part.firstEntry -= static_cast<std::int32_t>(entries);
    *Part(i - removed) = part;
    // Runs are packed in ascending order and only ever downwards, so a move ends before the data
    // of the runs still to come.
    MoveDown(PartEntryTable, from, static_cast<std::uint32_t>(part.firstEntry), part.entryCount);
  }
  PartEntryTable.count -= entries;
  PartTable.count -= removed;
}

void CompactModels() {
  std::uint32_t removed = 0, polygons = 0, edges = 0, vertices = 0;
  for (std::uint32_t i = 0; i < ModelTable.count; ++i) {
    CurrentModelIndex = static_cast<std::int16_t>(i - removed);
    if ((Model(i)->flags & kModelMarkedForRemoval) != 0) {
      // Runs while CurrentModelIndex holds the packed index and the model's record, links and
      // vectors are still in place.
      RunModelDeletedHook();
      if (Model(i)->linkCount > 0 || Model(i)->vectorRecordCount > 0)
        ClearModelLinksAndVectors(static_cast<std::int16_t>(i));
      // Looked up after the clearing call, so the counts come from the record as that call left
      // it.
      const ModelRecord* model = Model(i);
      polygons += model->polygonCount;
      edges += model->edgeCount;
      vertices += model->vertexCount;
      ++removed;
      const auto above = static_cast<std::int16_t>(i - removed);
      ForEachMeshObject([above](std::int16_t, ObjectRecord& r) {
        if (r.dataIndex > above) --r.dataIndex;
      });
      continue;
    }
    ModelRecord model = *Model(i);
    // The copy keeps the run starts from before the shift; the moves below need them as source
    // positions once model holds the targets.
    const ModelRecord old = model;
    model.firstPolygon -= static_cast<std::int32_t>(polygons);
    model.firstEdge -= static_cast<std::int32_t>(edges);
    model.firstVertex -= static_cast<std::int32_t>(vertices);
    *Model(i - removed) = model;
    MoveDown(PolygonTable, static_cast<std::uint32_t>(old.firstPolygon), static_cast<std::uint32_t>(model.firstPolygon),
             model.polygonCount);
    MoveDown(EdgeTable, static_cast<std::uint32_t>(old.firstEdge), static_cast<std::uint32_t>(model.firstEdge),
             model.edgeCount);
    MoveDown(VertexTable, static_cast<std::uint32_t>(old.firstVertex), static_cast<std::uint32_t>(model.firstVertex),
             model.vertexCount);
  }
  // The counts wait until the loop is over, since it walks the models by their old numbering up to
  // the old count.
  ModelTable.count -= removed;
  PolygonTable.count -= polygons;
  EdgeTable.count -= edges;
  VertexTable.count -= vertices;
}

}  // namespace

void ShrinkElementPools() {
  ShrinkPool(PolygonTable, sizeof(ModelPolygon));
  ShrinkPool(EdgeTable, sizeof(ModelEdge));
  ShrinkPool(VertexTable, sizeof(ModelVertex));
}

void DeleteModelObject(std::int16_t model) {
  // When no object shows the model, neither the current object nor the selection changes.
  const std::int16_t object = FindObjectOfModel(model);
  if (object == -1) return;
  SetCurrentObject(object);
  TheSelectionManager().SelectOnly(object, 1);
  ReloadActiveCamera();
  DeleteObjectRecord(0, object);
}

int DeleteModel(int mode, std::int16_t m) {
  if (m < 0 || static_cast<std::uint32_t>(m) >= ModelTable.count) return -1;
  // Must come before the renumbering below, because the object is looked up by the model's old
  // index.
  if (mode != kModeKeepObject) DeleteModelObject(m);
  RunModelDeletedHook();
  ForEachMeshObject([m](std::int16_t, ObjectRecord& r) {
    if (r.dataIndex == -1 || r.dataIndex < m) return;
    if (r.dataIndex > m) {
      --r.dataIndex;
      return;
    }
    // DeletePartRecord visits in-use objects only, so it has to run before the in-use bit goes; it
    // then resets this object's partIndex to -1 and lowers the higher ones.
    if (r.partIndex != -1) DeletePartRecord(0, r.partIndex);
    r.flags &= ~kObjectInUse;
  });
  // The links are addressed through index m, so they are cleared before the next model's record
  // slides into that slot.
  if (Model(static_cast<std::uint32_t>(m))->linkCount > 0 || Model(static_cast<std::uint32_t>(m))->vectorRecordCount > 0)
    ClearModelLinksAndVectors(m);

  // A copy, because the first step of the loop overwrites slot m while the counts and run starts
  // are needed to the end.
  const ModelRecord gone = *Model(static_cast<std::uint32_t>(m));
  for (std::uint32_t later = static_cast<std::uint32_t>(m) + 1; later < ModelTable.count; ++later) {
    ModelRecord record = *Model(later);
    record.firstPolygon -= gone.polygonCount;
    record.firstEdge -= gone.edgeCount;
    record.firstVertex -= gone.vertexCount;
    *Model(later - 1) = record;
  }
  --ModelTable.count;
  // Closes the gap in one element table by pulling down what lies behind it. With 20 elements and
  // a run of 6 from 8, elements 14 to 19 move to 8 and the count becomes 14. For the last model
  // nothing lies behind and only the count changes.
  const auto tail = [](ElementTable& table, std::int32_t first, std::uint32_t count) {
    const std::uint32_t from = static_cast<std::uint32_t>(first) + count;
    MoveDown(table, from, static_cast<std::uint32_t>(first), table.count - from);
    table.count -= count;
  };
  tail(PolygonTable, gone.firstPolygon, gone.polygonCount);
  tail(EdgeTable, gone.firstEdge, gone.edgeCount);
  tail(VertexTable, gone.firstVertex, gone.vertexCount);
  ShrinkElementPools();
  MarkDeleted();
  return 0;
}

int CompactModelStore() {
  // Marked objects go first so that the part and model passes no longer count them as in use when
  // they lower indexes.
  DeleteMarkedObjects();
  CompactParts();
  CompactModels();
  ShrinkElementPools();
  MarkDeleted();
  return 1;
}

int DeletePartRecord(int, std::int16_t p) {
  // A bad index gives the same 0 as a completed removal, so callers can't tell the two apart.
  if (p < 0 || static_cast<std::uint32_t>(p) >= PartTable.count) return 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* record = GetObjectRecord(static_cast<std::int16_t>(h));
    // Objects of every kind are checked here, not just meshes, and -1 stands for no part.
    if (!ObjectInUse(*record) || record->partIndex == -1) continue;
    if (record->partIndex > p) {
      --record->partIndex;
    } else if (record->partIndex == p) {
      record->partIndex = -1;
    }
  }
  PartRecord* part = Part(static_cast<std::uint32_t>(p));
  // Count and start are saved before the record is emptied; the shift of the later records and the
  // entry move depend on them.
  const std::uint32_t count = part->entryCount;
  const auto first = static_cast<std::uint32_t>(part->firstEntry);
  part->entryCount = 0;
  part->firstEntry = 0;
  part->flags &= ~kPartGenerated;
  for (std::uint32_t later = static_cast<std::uint32_t>(p) + 1; later < PartTable.count; ++later) {
    PartRecord record = *Part(later);
    record.firstEntry -= static_cast<std::int32_t>(count);
    *Part(later - 1) = record;
  }
  // Entries behind the removed run move down by its length, matching the firstEntry values lowered
  // above.
  if (count > 0) MoveDown(PartEntryTable, first + count, first, PartEntryTable.count - first - count);
  --PartTable.count;
  PartEntryTable.count -= count;
  DocumentModifiedFlag = 1;
  return 0;
}
