/*
 * Keeps one object current and steps through its polygons, its edges and the objects below it.
 * SetCurrentObject writes the current handle, the model index and the shared cursor, which
 * NextCurrentPolygon and NextEdgeOfCurrentPolygon then advance: a polygon step sets how many edges
 * the edge calls may hand out. NextObjectAsCurrent keeps its pending handles in one file-wide
 * stack between calls, so a walk has to run to its 0 return before another one starts.
 */
#include "scene/current_object.h"

#include "geometry/memory_block.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/display_producer.h"

EditCursor CurrentEditCursor;
float CurrentColorF[4] = {0, 0, 0, 0};
std::uint16_t CurrentColor16[4] = {0, 0, 0, 0};

namespace {

constexpr int kOuterPolygon = 1;
constexpr int kHolePolygon = 2;
constexpr std::uint32_t kPolygonHole = 0x2;

// The handles still to visit by NextObjectAsCurrent; the bottom entry is the start.
class WalkStack {
 public:
  std::int32_t Size() const { return static_cast<std::int32_t>(block_.UsedSize() / sizeof(std::int16_t)); }
  bool Push(std::int16_t handle) {
    // The old size is the byte offset of the new entry, so it is taken before the resize.
    const std::uint32_t size = block_.UsedSize();
    if (block_.Resize(size + sizeof handle) != kBlockOk) return false;
    *reinterpret_cast<std::int16_t*>(block_.Base() + size) = handle;
    return true;
  }
  // Needs a non-empty stack, as the unsigned size would wrap below zero. The handle is read before
  // the resize gives up its bytes.
  std::int16_t Pop() {
    const std::uint32_t size = block_.UsedSize() - sizeof(std::int16_t);
    const std::int16_t handle = *reinterpret_cast<std::int16_t*>(block_.Base() + size);
    block_.Resize(size);
    return handle;
  }
  std::int16_t Bottom() const { return *reinterpret_cast<std::int16_t*>(block_.Base()); }
  void Release() { block_.Release(); }

 private:
  VirtualBlock block_{64 * 1024};
};

WalkStack walkStack;

// Pushes siblings from first to last, so the last child is popped first. The step limit ends the
// loop even if the sibling links form a ring.
bool PushChildren(std::int16_t handle) {
  std::int16_t child = GetObjectRecord(handle)->firstChild;
  for (std::uint32_t steps = 0; child != -1 && steps <= ObjectTable.count; ++steps) {
    if (!walkStack.Push(child)) return false;
    child = GetObjectRecord(child)->nextSibling;
  }
  return true;
}

// Clears the bit on a whole sibling list and recurses into each entry's children, whatever its
// kind; -1 ends a list.
void InvalidateBelow(std::int16_t first) {
  for (std::int16_t child = first; child != -1; child = GetObjectRecord(child)->nextSibling) {
    ObjectRecord* record = GetObjectRecord(child);
    record->state &= ~kStateScreenRectValid;
    InvalidateBelow(record->firstChild);
  }
}

}  // namespace

void SetCurrentObject(std::int16_t handle) {
  // Clearing comes first, so a refused handle leaves no object current. The model index and the
  // cursor then keep their former values.
  CurrentObjectHandle = CurrentObjectHandleCopy = -1;
  // A handle outside the store reads the empty record, which is not in use.
  const ObjectRecord& record = *GetObjectRecord(handle);
  if (handle == -1 || !ObjectInUse(record)) return;
  CurrentObjectHandle = CurrentObjectHandleCopy = handle;
  CurrentModelIndex = CurrentEditCursor.currentModelCopy = record.dataIndex;
  EditCursor& cursor = CurrentEditCursor;
  cursor.polygonFirst = 0;
  cursor.edgeCursor = 0;
  cursor.vertexSlot = 0;
  cursor.partCursor = 0;
  cursor.walkCursor = 0;
  cursor.polygonWalkActive = 0;
  ModelRecord model;
  // A model without polygons gets the empty cursor, so no walk runs over 65535 missing polygons.
  if (ObjectKind(record) == kKindMesh && record.dataIndex != -1 && GetModelRecordCopy(record.dataIndex, &model) == 0 &&
      model.polygonCount > 0) {
    // The last polygon is inclusive: a model with 6 polygons gets 5.
    cursor.polygonLast = static_cast<std::uint16_t>(model.polygonCount - 1);
    cursor.firstPolygonElement = model.firstPolygon;
    cursor.firstEdgeElement = model.firstEdge + cursor.edgeCursor;
    // Polygon 0's side count is loaded here, so its edges can be read without a polygon step
    // first.
    cursor.edgesLeft = static_cast<std::int16_t>(GetModelPolygon(record.dataIndex, 0)->sideCount);
  } else {
    cursor.polygonLast = 0;
    cursor.firstPolygonElement = 0;
    cursor.firstEdgeElement = 0;
    cursor.edgesLeft = 0;
  }
  UpdateCurrentObjectViewMatrix();
}

int NextCurrentPolygon() {
  EditCursor& cursor = CurrentEditCursor;
  const std::int16_t model = CurrentModelIndex;
  // The first call saves the start and moves the cursor one back to cancel the increment below.
  // From 0 the unsigned cursor wraps to 65535 and then returns to 0.
  if (cursor.polygonWalkActive == 0) {
    cursor.polygonWalkActive = 1;
    std::int16_t offset = 0;
    // The edge cursor is looked up at the start of a walk alone. Later polygons go on from where
    // the edge calls left it, so a polygon's edges must be drained before the next polygon step.
    if (GetPolygonFirstEdge(model, cursor.polygonFirst, &offset) == 0) cursor.edgeCursor = static_cast<std::uint16_t>(offset);
    cursor.savedPolygonCursor = cursor.polygonFirst;
    --cursor.polygonFirst;
  }
  ++cursor.polygonFirst;
  if (cursor.polygonFirst > cursor.polygonLast) {
    // At the end the cursor goes back to the polygon where the walk began, and the next call
    // starts a new walk.
    cursor.polygonFirst = cursor.savedPolygonCursor;
    cursor.polygonWalkActive = 0;
    cursor.firstPolygonElement = GetModelRecord(model)->firstPolygon + cursor.polygonFirst;
    return 0;
  }
  const ModelPolygon* polygon = GetModelPolygon(model, cursor.polygonFirst);
  cursor.edgesLeft = static_cast<std::int16_t>(polygon->sideCount);
  return (polygon->flags & kPolygonHole) != 0 ? kHolePolygon : kOuterPolygon;
}

int NextEdgeOfCurrentPolygon(float* x, float* y, float* z, std::uint16_t* vertex) {
  EditCursor& cursor = CurrentEditCursor;
  // A walk that ran past its polygon reads no further edges.
  if (cursor.edgesLeft-- <= 0) return 0;
  const std::int16_t model = CurrentModelIndex;
  const ModelEdge* edge = GetModelEdge(model, cursor.edgeCursor);
  ++cursor.edgeCursor;
  // The element index follows the advanced cursor, so it refers to the edge after the one being
  // returned.
  cursor.firstEdgeElement = GetModelRecord(model)->firstEdge + cursor.edgeCursor;
  const ModelVertex* position = GetModelVertex(model, edge->vertex);
  *x = position->x;
  *y = position->y;
  *z = position->z;
  *vertex = edge->vertex;
  return 1;
}

// The stack size tells the phase of the walk. With start 2 and childless children 5 and 8, the
// first call pushes 2, 5, 8 and returns 1 with 2 still current; the next calls make 8 and then 5
// current, and the fourth makes 2 current again and returns 0.
int NextObjectAsCurrent() {
  const std::int32_t size = walkStack.Size();
  if (size == 0) {
    if (CurrentObjectHandle == -1) return 0;
    const std::int16_t start = CurrentObjectHandle;
    if (!walkStack.Push(start) || !PushChildren(start)) {
      walkStack.Release();
      return 0;
    }
    return 1;
  }
  if (size == 1) {
    SetCurrentObject(walkStack.Bottom());
    walkStack.Release();
    return 0;
  }
  const std::int16_t next = walkStack.Pop();
  SetCurrentObject(next);
  if (!PushChildren(next)) {
    // A failed push ends the walk like a normal finish, with the start current and 0 returned, so
    // the caller cannot tell the two apart.
    SetCurrentObject(walkStack.Bottom());
    walkStack.Release();
    return 0;
  }
  return 1;
}

int SelectOnlyObject(std::int16_t handle) {
  TheSelectionManager().Reset();
  TheSelectionManager().Select(handle, 0);
  SetCurrentObject(handle);
  return 0;
}

void InvalidateScreenRect(std::int16_t handle, int recursive) {
  ObjectRecord* record = GetObjectRecord(handle);
  record->state &= ~kStateScreenRectValid;
  if (recursive != 0 && ObjectKind(*record) == kKindGroup) InvalidateBelow(record->firstChild);
}

void SetLineColorFromObject(std::int16_t handle) {
  const ObjectRecord* record = GetObjectRecord(handle);
  for (int c = 0; c < 4; ++c) {
    // The two scales differ: a component of 255 becomes 1.0 as a float and 65280 as a 16-bit
    // value.
    CurrentColorF[c] = record->color[c] / 255.0f;
    CurrentColor16[c] = static_cast<std::uint16_t>(record->color[c] * 256);
  }
  SetLineColor(CurrentColor16[0], CurrentColor16[1], CurrentColor16[2], CurrentColor16[3]);
}
