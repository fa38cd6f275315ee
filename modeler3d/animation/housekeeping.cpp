#include "animation/housekeeping.h"

#include "animation/motion_paths.h"
#include "animation/node_store.h"
#include "animation/snapshots.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"

namespace {

constexpr int kUndoObjectState = 30;
constexpr std::uint32_t kMotion = kObjectAnimState27;

ObjectRecord* Live(std::int16_t handle) {
  if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count) return nullptr;
  return GetObjectRecordRaw(handle);
}

void ShiftBySelectionCenter(float first[3], float second[3], float sign) {
  float c[3];
  GetSelectionCenter(&c[0], &c[1], &c[2]);
  for (int k = 0; k < 3; ++k) {
    first[k] += sign * c[k];
    second[k] += sign * c[k];
  }
}

}  // namespace

extern "C" {

void ClearObjectAnimation(std::int16_t handle, int undo) {
  ObjectRecord* object = Live(handle);
  if (object == nullptr) return;
  if (undo != 0) Services().RecordUndo(kUndoObjectState, handle, {});
  object = Live(handle);
  // Bounded by the store, so that a list damaged into a circle ends.
  std::int32_t i = object->animFirst;
  for (std::int32_t left = AnimNodeLimit(); i != 0 && left > 0; --left) {
    const AnimNode* node = AnimNodesForReading().At(i);
    if (node == nullptr) break;
    const std::int32_t next = node->next;
    AnimNodeFree(i);
    i = next;
  }
  object = Live(handle);
  object->animFirst = 0;
  object->animCursor = 0;
  object->animIndexA = 0;
  object->animIndexB = 0;
  if (AnimHasEntry(handle) == 0) return;
  AnimSnapshotSetObject(kSnapshotA, object, handle);
  AnimSnapshotSetObject(kSnapshotB, object, handle);
  for (SnapshotSet set : {kSnapshotC, kSnapshotD}) {
    if (AnimSnapshotHasObject(set, handle) != 0) AnimSnapshotSetObject(set, object, handle);
  }
}

int AnimRebuildObject(std::int16_t handle, int undo) {
  if (undo != 0) Services().RecordUndo(kUndoObjectState, handle, {});
  AnimErasePath(handle);
  ClearObjectAnimation(handle, 0);
  return 1;
}

int AnimRebuildCurrentObject(int undo) { return AnimRebuildObject(CurrentObjectHandle, undo); }

int ObjectHasAnimation(std::int16_t handle) {
  const ObjectRecord* object = Live(handle);
  return object != nullptr && (object->animCursor != 0 || object->animFirst != 0) ? 1 : 0;
}

int HasVisibleAnimatedObject() {
  constexpr std::uint32_t kAll = kObjectInUse | kMotion | kObjectDrawn;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object != nullptr && (object->flags & kAll) == kAll) return 1;
  }
  return 0;
}

void SubtractSelectionCenter(std::int16_t, float first[3], float second[3]) {
  ShiftBySelectionCenter(first, second, -1.0f);
}

void AddSelectionCenter(std::int16_t, float first[3], float second[3]) { ShiftBySelectionCenter(first, second, 1.0f); }

}  // extern "C"
