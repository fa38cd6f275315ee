#include "geometry/selection_deletion.h"

#include <memory>
#include <vector>

#include "geometry/model_deletion.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_adjustments.h"
#include "geometry/object_display.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/polygon_drawing.h"
#include "geometry/pools.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"

namespace {

constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoObjectDeleted = 20;
constexpr std::uint32_t kPolygonMarked = 0x80;
constexpr std::uint32_t kPolygonColoured = 0x1;
constexpr std::uint32_t kModelColourChecked = 0x4;
constexpr std::uint32_t kObjectColourDiffers = 1u << 16;
constexpr std::uint32_t kObjectFourthDiffers = 1u << 18;

std::vector<std::int16_t> Listed(ObjectFilter filter) {
  SelectionManager& manager = TheSelectionManager();
  const int count = manager.Count(filter);
  const std::unique_ptr<std::int16_t[]> list = count > 0 ? manager.List(filter) : nullptr;
  if (!list) return {};
  return {list.get(), list.get() + count};
}

bool Shielded(const ObjectRecord& record) { return (record.state & kStateUndeletable) != 0; }

void ClearMarks() {
  ClearObjectRemovalMarks();
  for (std::uint32_t m = 0; m < ModelTable.count; ++m) {
    TableElement<ModelRecord>(ModelTable, m)->flags &= ~kModelMarkedForRemoval;
  }
  for (std::uint32_t p = 0; p < PartTable.count; ++p) {
    GetPartRecord(static_cast<std::int16_t>(p))->flags &= ~kPartRemovalMark;
  }
}

// Moves count elements of a table from `from` down to `to`.
void MoveDown(ElementTable& table, std::uint32_t from, std::uint32_t to) {
  if (from < table.count) PoolMoveElements(table.pool, from, to, table.count - from);
  table.count -= from - to;
}

}  // namespace

void DeleteSelection(int undo, int notify, int group) {
  if (notify != 0) {
    const std::vector<std::int16_t> selected = Listed(IsObjectSelected);
    Services().RenderDeviceForgetObjects(selected);
  }
  DeleteSelectedObjects(undo, notify, group);
  TheSelectionManager().Reset();
}

void DeleteSelectedObjects(int undo, int notify, int group) {
  GeometryServices& services = Services();
  ClearMarks();
  const bool grouped = undo != 0 && group != 0;
  if (grouped) services.RecordUndo(kUndoGroupOpen, -1, {});
  const std::vector<std::int16_t> listed = Listed(AlwaysMatch);
  if (notify != 0) {
    for (const std::int16_t handle : listed) {
      const ObjectRecord& record = *GetObjectRecord(handle);
      if (ObjectKind(record) == kKindGroup || Shielded(record)) continue;
      SetCurrentObject(handle);
      ReloadActiveCamera();
    }
  }
  for (const std::int16_t handle : listed) {
    ObjectRecord* record = GetObjectRecord(handle);
    if (Shielded(*record)) continue;
    record->flags |= kObjectMarkedForDeletion;
    if (undo != 0) {
      services.AnimRebuildObject(handle, 1);
      services.RecordUndo(kUndoObjectDeleted, handle, {});
      record = GetObjectRecord(handle);
    }
    switch (ObjectKind(*record)) {
      case kKindLight:
        DeleteLightRecord(handle);
        break;
      case kKindMesh:
        if (record->dataIndex >= 0) GetModelRecord(record->dataIndex)->flags |= kModelMarkedForRemoval;
        break;
      default:
        break;
    }
    if (record->partIndex != -1) GetPartRecord(record->partIndex)->flags |= kPartRemovalMark;
  }
  if (services.HasVisibleAnimatedObject() == 0) AnimationModeFlag = 0;
  CompactModelStore();
  if (grouped) services.RecordUndo(kUndoGroupClose, -1, {});
  ClearObjectRemovalMarks();
}

void DeleteSelectionWithUndo() {
  HierarchySwitch = 0;
  SceneChangedFlag = 1;
  DeleteSelectedObjects(1, 1, 1);
  TheSelectionManager().Reset();
  HierarchySwitch = 1;
}

void DeleteCurrentObject() {
  const std::int16_t current = CurrentObjectHandle;
  DeselectObjectTree(current);
  DeleteObjectRecord(0, current);
  DrawingState.newModelMode = 1;
  DrawingState.drawingFailed = 0;
}

void DeleteCurrentPolygonRange() {
  const std::int16_t model = CurrentModelIndex;
  ModelRecord record;
  if (GetModelRecordCopy(model, &record) != 0) return;
  const std::int32_t first = CurrentEditCursor.polygonFirst, last = CurrentEditCursor.polygonLast;
  if (last - first + 1 == record.polygonCount) {
    DeleteObjectRecord(0, CurrentObjectHandle);
    DeleteModel(0, model);
    return;
  }
  std::vector<std::uint16_t> marks(std::size_t{record.polygonCount} + record.vertexCount, 0);
  for (std::int32_t j = first; j <= last && j < record.polygonCount; ++j) marks[static_cast<std::size_t>(j)] = 1;
  DeletePolygons(marks.data(), 1);
}

int DeleteMarkedPolygons(std::int16_t model, std::int32_t n, std::int32_t* removed, int redraw) {
  ModelRecord record;
  *removed = 0;
  if (model != CurrentModelIndex || GetModelRecordCopy(model, &record) != 0) return 0;
  std::vector<std::uint16_t> marks(std::size_t{record.polygonCount} + record.vertexCount, 0);
  for (std::int32_t j = 0; j < n && j < record.polygonCount; ++j) {
    if ((GetModelPolygon(model, j)->flags & kPolygonMarked) == 0) continue;
    marks[static_cast<std::size_t>(j)] = 1;
    ++*removed;
  }
  DeletePolygons(marks.data(), redraw);
  return 1;
}

void DeletePolygons(std::uint16_t* marks, int redraw) {
  const std::int16_t model = CurrentModelIndex;
  ModelRecord record;
  if (GetModelRecordCopy(model, &record) != 0) return;
  const std::int32_t polygons = record.polygonCount, edges = record.edgeCount, vertices = record.vertexCount;
  GetModelRecord(model)->flags &= ~kModelColourChecked;
  DrawingState.drawingFailed = 0;
  std::uint16_t* shift = marks + polygons;
  std::vector<bool> used(static_cast<std::size_t>(vertices), false);
  for (std::int32_t v = 0; v < vertices; ++v) shift[v] = 0;
  // A stored model's elements are reached in place through its runs; an
  // index beyond them is looked up as before.
  std::int32_t polygonRun = 0, edgeRun = 0, vertexRun = 0;
  ModelPolygon* const polygonsAt = GetModelPolygonRun(model, 0, &polygonRun);
  ModelEdge* const edgesAt = GetModelEdgeRun(model, 0, &edgeRun);
  ModelVertex* const verticesAt = GetModelVertexRun(model, 0, &vertexRun);
  const auto polygonAt = [&](std::int32_t j) {
    return polygonsAt != nullptr && j >= 0 && j < polygonRun ? polygonsAt + j : GetModelPolygon(model, j);
  };
  const auto edgeAt = [&](std::int32_t i) {
    return edgesAt != nullptr && i >= 0 && i < edgeRun ? edgesAt + i : GetModelEdge(model, i);
  };
  const auto vertexAt = [&](std::int32_t v) {
    return verticesAt != nullptr && v >= 0 && v < vertexRun ? verticesAt + v : GetModelVertex(model, v);
  };

  bool removedColoured = false;
  std::int32_t edge = 0;
  for (std::int32_t j = 0; j < polygons; ++j) {
    ModelPolygon* polygon = polygonAt(j);
    if (marks[j] != 0) {
      polygon->flags |= kPolygonMarked;
      removedColoured = removedColoured || (polygon->flags & kPolygonColoured) != 0;
    } else {
      for (int k = 0; k < polygon->sideCount; ++k) {
        const std::uint16_t v = edgeAt(edge + k)->vertex;
        if (v < vertices) used[v] = true;
      }
    }
    edge += polygon->sideCount;
  }

  std::int32_t droppedVertices = 0;
  for (std::int32_t v = 0; v < vertices; ++v) {
    if (!used[static_cast<std::size_t>(v)]) {
      ++droppedVertices;
      continue;
    }
    shift[v] = static_cast<std::uint16_t>(droppedVertices);
    if (droppedVertices > 0) *vertexAt(v - droppedVertices) = *vertexAt(v);
  }

  std::int32_t droppedPolygons = 0, droppedEdges = 0;
  edge = 0;
  for (std::int32_t j = 0; j < polygons; ++j) {
    const ModelPolygon polygon = *polygonAt(j);
    if (marks[j] != 0) {
      ++droppedPolygons;
      droppedEdges += polygon.sideCount;
    } else {
      *polygonAt(j - droppedPolygons) = polygon;
      for (int k = 0; k < polygon.sideCount; ++k) {
        ModelEdge moved = *edgeAt(edge + k);
        if (moved.vertex < vertices) moved.vertex = static_cast<std::uint16_t>(moved.vertex - shift[moved.vertex]);
        *edgeAt(edge + k - droppedEdges) = moved;
      }
    }
    edge += polygon.sideCount;
  }

  if (vertices - droppedVertices >= 1 && edges - droppedEdges >= 1 && polygons - droppedPolygons >= 1) {
    ModelRecord* stored = GetModelRecord(model);
    stored->polygonCount = static_cast<std::uint16_t>(polygons - droppedPolygons);
    stored->edgeCount = static_cast<std::uint16_t>(edges - droppedEdges);
    stored->vertexCount = static_cast<std::uint16_t>(vertices - droppedVertices);
    for (std::uint32_t m = static_cast<std::uint32_t>(model) + 1; m < ModelTable.count; ++m) {
      ModelRecord* later = TableElement<ModelRecord>(ModelTable, m);
      later->firstPolygon -= droppedPolygons;
      later->firstEdge -= droppedEdges;
      later->firstVertex -= droppedVertices;
    }
    const auto end = [](std::int32_t first, std::int32_t count) { return static_cast<std::uint32_t>(first + count); };
    MoveDown(PolygonTable, end(record.firstPolygon, polygons), end(record.firstPolygon, polygons - droppedPolygons));
    MoveDown(EdgeTable, end(record.firstEdge, edges), end(record.firstEdge, edges - droppedEdges));
    MoveDown(VertexTable, end(record.firstVertex, vertices), end(record.firstVertex, vertices - droppedVertices));
    if (redraw != 0) RedrawAfterPolygonEdit();
    if (removedColoured) UpdateObjectColourFlags();
  } else {
    DeleteModel(0, model);
  }
  DrawingState.newModelMode = 1;
  SceneChangedFlag = 1;
}

void UpdateObjectColourFlags() {
  ObjectRecord* object = GetObjectRecord(CurrentObjectHandle);
  const std::int16_t model = CurrentModelIndex;
  const std::uint16_t count = GetModelRecord(model)->polygonCount;
  bool colourDiffers = false, fourthDiffers = false;
  for (std::int32_t j = 0; j < count; ++j) {
    const ModelPolygon* polygon = GetModelPolygon(model, j);
    if ((polygon->flags & kPolygonColoured) == 0) continue;
    const auto value = static_cast<std::uint32_t>(polygon->value);
    for (int c = 0; c < 3; ++c) colourDiffers = colourDiffers || ((value >> (8 * c)) & 0xFF) != object->color[c];
    fourthDiffers = fourthDiffers || (value >> 24) != object->color[3];
  }
  if (!colourDiffers) object->flags &= ~kObjectColourDiffers;
  if (!fourthDiffers) object->flags &= ~kObjectFourthDiffers;
}
