/*
 * Grows the shared vertex table by one slot directly behind the current model's run and fills it
 * with a picked screen point. All checks and the pool growth come before the first write, so a
 * refusal leaves the tables untouched. Afterwards the model's count and the start of each later
 * model's run are raised to match the moved vertices.
 */
#include "geometry/vertex_insertion.h"

#include <cstring>
#include <limits>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/scene_state.h"
#include "geometry/camera_view.h"
#include "scene/current_object.h"

std::int32_t InsertCurrentModelVertex(double sx, double sy, double depth) {
  const std::int16_t model = CurrentModelIndex;
  ModelRecord record;
  if (model < 0 || GetModelRecordCopy(model, &record) != 0) return -1;
  // The count is 16-bit: one more would wrap it and orphan the model's vertices.
  if (record.vertexCount == std::numeric_limits<std::uint16_t>::max()) return -1;
  if (VertexTable.count >= VertexTable.capacity && ReserveVertexPool(1) != 0) return -1;

  // One behind the model's last vertex: with firstVertex 100, vertexCount 8 and 150 vertices in
  // the table, end is 108 and the 42 vertices from there on move up.
  const auto end = static_cast<std::uint32_t>(record.firstVertex) + record.vertexCount;
  ModelVertex* slot = TableElement<ModelVertex>(VertexTable, end);
  if (slot == nullptr) return -1;
  std::memmove(slot + 1, slot, std::size_t{VertexTable.count - end} * sizeof(ModelVertex));
  ++VertexTable.count;

  KeptEditVertexPosition = *GetModelVertex(model, CurrentEditCursor.vertexSlot);
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  ScreenToEditSpace(sx, sy, depth, &x, &y, &z);
  *slot = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};

  ++record.vertexCount;
  SetModelRecord(model, &record);
  // This relies on runs lying in model order: whatever a later model owns has just moved by one
  // slot.
  for (std::uint32_t later = static_cast<std::uint32_t>(model) + 1; later < ModelTable.count; ++later)
    ++TableElement<ModelRecord>(ModelTable, later)->firstVertex;
  return record.vertexCount - 1;
}
