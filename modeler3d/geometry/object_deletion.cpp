// Deletion of an object record: its children move to the top level with
// their world transforms, and a group left with one child is dissolved.
#include "geometry/mask_maps.h"
#include "geometry/model_deletion.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"

namespace {

constexpr int kUndoObjectRemoved = 20;
constexpr int kModeSkipAnimation = 99;

bool IsStoredObject(std::int16_t handle) {
  return handle >= 0 && static_cast<std::uint32_t>(handle) < ObjectTable.count;
}

// Points whatever linked to old (its predecessor's next sibling or its
// parent's first child, or the head of the top level) at replacement.
void Relink(std::int16_t old, std::int16_t back, std::int16_t replacement) {
  if (back != -1) {
    // A back link names the previous sibling or, for a first child, the parent. Whichever forward
    // link equals old tells the two apart.
    ObjectRecord* predecessor = GetObjectRecord(back);
    if (predecessor->nextSibling == old) {
      predecessor->nextSibling = replacement;
    } else if (predecessor->firstChild == old) {
      predecessor->firstChild = replacement;
    }
  } else if (FirstRootObject == old) {
    FirstRootObject = replacement;
  }
}

// Releases the slot by clearing its in-use bit. It resets no links itself, so callers must unlink
// the record themselves.
void FreeRecord(std::int16_t handle) {
  ObjectRecord* record = GetObjectRecord(handle);
  if (record->partIndex != -1) DeletePartRecord(0, record->partIndex);
  record->flags &= ~kObjectInUse;
  TheSelectionManager().DeselectTree(handle, 1);
  ObjectFreeRecordsFlag = 1;
}

// Gives every child its world transform, since it leaves its parent.
void FoldWorldIntoChildren(std::int16_t firstChild) {
  for (std::int16_t child = firstChild; child != -1; child = GetObjectRecord(child)->nextSibling) {
    Matrix4 world;
    GetObjectWorldMatrix(child, 0, &world);
    GetObjectRecord(child)->transform.Concatenate(world);
  }
}

void MoveChildrenToTopLevel(std::int16_t handle) {
  ObjectRecord* record = GetObjectRecord(handle);
  const std::int16_t firstChild = record->firstChild;
  std::int16_t last = LastTopLevelObject();
  // If the deleted object is itself last, its children go after its predecessor. With top level A,
  // B and B holding C, deleting B makes A point to C; the later Relink no longer finds B behind A
  // and leaves C in place.
  if (last == handle) last = record->backLink;
  if (last == -1) {
    FirstRootObject = firstChild;
  } else {
    GetObjectRecord(last)->nextSibling = firstChild;
  }
  GetObjectRecord(firstChild)->backLink = last;
  record->firstChild = -1;
}

// Puts the only remaining child in the group's place in the sibling list and folds the group's
// transform into the child's, so it stays where it was in the scene.
void DissolveGroup(std::int16_t group, std::int16_t survivor) {
  TranslateMaskMaps(survivor, 1);
  ObjectRecord* groupRecord = GetObjectRecord(group);
  if ((groupRecord->flags & kObjectMarkedForDeletion) == 0) Services().RecordUndo(kUndoObjectRemoved, group, {});
  ObjectRecord* child = GetObjectRecord(survivor);
  child->nextSibling = groupRecord->nextSibling;
  child->backLink = groupRecord->backLink;
  Relink(group, groupRecord->backLink, survivor);
  if (groupRecord->nextSibling != -1) GetObjectRecord(groupRecord->nextSibling)->backLink = survivor;
  child->transform.Concatenate(groupRecord->transform);
  // Cut before FreeRecord, whose tree deselection would otherwise reach the surviving child.
  groupRecord->firstChild = -1;
  FreeRecord(group);
}

}  // namespace

int DeleteObjectRecord(int mode, std::int16_t handle) {
  // A handle without a live record has nothing to unlink.
  if (!IsStoredObject(handle) || !ObjectInUse(*GetObjectRecord(handle))) return 0;
  DocumentModifiedFlag = 1;
  // Read before anything is unlinked, because the parent is found through the links.
  const std::int16_t parent = GetParentHandle(handle);
  CurrentObjectHandle = CurrentObjectHandleCopy = handle;

  if (mode != kModeSkipAnimation && !(AnimationModeFlag != 0 && RendererBusyFlag != 0))
    Services().AnimObjectDeletedHook();

  ObjectRecord* record = GetObjectRecord(handle);
  const bool isGroup = ObjectKind(*record) == kKindGroup;
  const std::int16_t firstChild = record->firstChild;
  if (firstChild != -1) {
    // With the hierarchy flag clear, the children take over their world transforms and move to the
    // top level. With it set they are not moved, and only a group's children get the transforms.
    // Folding comes first, while the parent chain still exists.
    if (HierarchyDeletionFlag == 0 || isGroup) FoldWorldIntoChildren(firstChild);
    if (HierarchyDeletionFlag == 0) MoveChildrenToTopLevel(handle);
  }

  record = GetObjectRecord(handle);
  Relink(handle, record->backLink, record->nextSibling);
  if (record->nextSibling != -1) GetObjectRecord(record->nextSibling)->backLink = record->backLink;

  FreeRecord(handle);
  if (record->firstChild != -1) {
    GetObjectRecord(record->firstChild)->backLink = -1;
    record->firstChild = -1;
  }

  // Outside animation mode, a parent group with one child left is dissolved. In animation mode, a
  // group is deleted only once it is empty, and that call can go on to an emptied group above it.
  // The undeletable state bit prevents both.
  if (parent != -1 && ObjectKind(*GetObjectRecord(parent)) == kKindGroup) {
    const ObjectRecord* group = GetObjectRecord(parent);
    const bool keep = (group->state & kStateUndeletable) != 0;
    if (group->firstChild != -1) {
      const std::int16_t survivor = group->firstChild;
      if (AnimationModeFlag == 0 && !keep && GetObjectRecord(survivor)->nextSibling == -1)
        DissolveGroup(parent, survivor);
    } else if (AnimationModeFlag != 0 && !keep) {
      DeleteObjectRecord(mode, parent);
    }
  }
  return 0;
}
