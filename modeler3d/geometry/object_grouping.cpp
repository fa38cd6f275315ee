/*
 * Aligns selected objects and moves objects between the top level and groups. The hierarchy lives
 * in three links per record: firstChild, nextSibling and backLink, which names the previous
 * sibling, the parent for a first child, or -1 at the head of the top level. Detaching and
 * attaching rewrite these links and adjust the transform so that the object keeps its place in the
 * world. Grouping and ungrouping are built on those two steps and bracket their undo records
 * between an open and a close entry.
 */
#include "geometry/object_grouping.h"

#include <array>
#include <cstring>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/mask_maps.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_matrices.h"
#include "geometry/object_naming.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"

namespace {

constexpr int kUndoMove = 1;
constexpr int kUndoCreated = 16;
constexpr int kUndoRemoved = 20;
constexpr int kUndoSettings = 24;
constexpr int kUndoSpare = 38;
constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kCommandAlign = 1044;
constexpr int kAnimMoveX = 35;
constexpr int kAnimLinks = 23;
constexpr int kAnimObjectCreated = 30;
constexpr int kAnimDetached = 18;
constexpr std::uint32_t kCreateGroupFlags = 8;
constexpr std::uint32_t kObjectRefusesUngroup = 0x8000000;
constexpr double kEdgeMargin = 0.05000000074505806;

struct Box {
  double min[3];
  double max[3];
};

bool ObjectBox(std::int16_t handle, Box& box) {
  // The out-parameters run min x, max x, then max y, min y, max z, min z, so the maximum comes
  // first for y and z.
  return ComputeObjectBounds(handle, &box.min[0], &box.max[0], &box.max[1], &box.min[1], &box.max[2], &box.min[2], 1) != 0;
}

void Links(std::int16_t handle) {
  if (handle >= 0) Services().AnimRecordChange(kAnimLinks, handle, {});
}

// Turns a negative link into null, so callers can test the pointer instead of the handle.
ObjectRecord* Record(std::int16_t handle) { return handle >= 0 ? GetObjectRecord(handle) : nullptr; }

// The product of the transforms of the object's ancestors, from p upward.
Matrix4 AncestorsFrom(std::int16_t p) {
  Matrix4 m;
  m.SetIdentity();
  // The nearest ancestor is applied first and the outermost last. A negative p leaves the
  // identity, which is what a top-level object needs.
  for (std::int16_t g = p; g >= 0; g = GetParentHandle(g)) m.Concatenate(GetObjectRecord(g)->transform);
  return m;
}

std::vector<std::int16_t> SelectedList() {
  SelectionManager& manager = TheSelectionManager();
  const int n = manager.Count(IsObjectSelected);
  std::vector<std::int16_t> handles;
  if (n <= 0) return handles;
  const auto list = manager.List(IsObjectSelected);
  if (list) handles.assign(list.get(), list.get() + n);
  return handles;
}

// Everything below the group is spared when a replay deletes the group.
void RecordSpareSubtree(std::int16_t group) {
  const SubtreeList list = BuildSubtreeList(group, 0);
  if (!list) return;
  // Entry 0 is the group itself and is skipped. The list ends at the first -1, or at the table
  // size when every slot is filled.
  for (std::uint32_t i = 1; i < ObjectTable.count && list[i] != -1; ++i) Services().RecordUndo(kUndoSpare, list[i], {});
}

}  // namespace

// Moves one object so that an edge or its centre meets the target, and returns the move in the
// parent's space. A zero vector means that the object has no bounds or is already in place;
// AlignSelection then records nothing for it.
Vector3 AlignObject(int mode, std::int16_t handle, double target, double step, int index) {
  Box box;
  if (!ObjectBox(handle, box)) return {0, 0, 0};
  float centre[3];
  for (int k = 0; k < 3; ++k) centre[k] = static_cast<float>((box.min[k] + box.max[k]) * 0.5);
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, s = 0;
  if (mode >= 13 && mode <= 20) {
    GetOutputRectWorld(&x0, &x1, &y0, &y1);
    // Scales the output rectangle to the depth of the object's centre: with a camera distance of
    // 10 and a centre at z 2, the factor is 0.8.
    s = (CameraDistance - centre[2]) / CameraDistance;
  }
  double w[3] = {0, 0, 0};
  // Pulls an edge about a tenth of the way toward zero, so 10 becomes about 9 and -10 about -9.
  const auto edge = [](double c) { return c - 2 * kEdgeMargin * c; };
  switch (mode) {
    case 1: w[0] = target - box.min[0]; break;
    case 2: w[0] = target - box.max[0]; break;
    case 3: w[1] = target - box.max[1]; break;
    case 4: w[1] = target - box.min[1]; break;
    case 5: w[2] = target - box.max[2]; break;
    case 6: w[2] = target - box.min[2]; break;
    case 7: w[0] = target - centre[0]; break;
    case 8: w[1] = target - centre[1]; break;
    case 9: w[2] = target - centre[2]; break;
    // Here index is the object's position in the order sorted by AlignSelection, so its centre
    // lands index steps from the target.
    case 10: case 11: case 12: w[mode - 10] = target + (index * step - centre[mode - 10]); break;
    case 13: w[0] = edge(s * x0) - box.min[0]; break;
    case 14: w[0] = edge(s * x1) - box.max[0]; break;
    case 15: w[1] = edge(s * y1) - box.max[1]; break;
    case 16: w[1] = edge(s * y0) - box.min[1]; break;
    case 17: w[1] = (y0 + y1) / 2 - centre[1]; break;
    case 18: w[0] = (x0 + x1) / 2 - centre[0]; break;
    case 19: w[1] = s * y1 / 3 - box.min[1]; break;
    case 20: w[1] = s * y0 / 3 - box.max[1]; break;
    default: break;
  }
  Vector3 world{static_cast<float>(w[0]), static_cast<float>(w[1]), static_cast<float>(w[2])};
  if (world.x == 0 && world.y == 0 && world.z == 0) return {0, 0, 0};
  Matrix4 parents;
  GetObjectWorldMatrix(handle, 0, &parents);
  // The move is an offset, not a position. Clearing the translation keeps the parents' location
  // out of it, and the inverse turns the world offset into the space in which the object's own
  // transform is moved.
  parents.ClearTranslation();
  parents.Invert();
  Vector3 v;
  parents.TransformPoint(v, world);
  SetCurrentObject(handle);
  TranslateCurrentObject(v.x, v.y, v.z);
  return v;
}

// Works out one target, and for modes 10 to 12 a spacing, from the whole selection, then lets
// AlignObject move each object and records what really moved for undo and animation.
void AlignSelection(int mode, int reloadFirst, int recalcAfter, int recordUndo) {
  GeometryServices& services = Services();
  std::vector<std::int16_t> list = SelectedList();
  const int n = static_cast<int>(list.size());
  float smallest[3] = {}, largest[3] = {};
  bool anyCentre = false;
  for (const std::int16_t h : list) {
    float c[3];
    if (!ComputeObjectCenter(h, c, 1)) continue;
    for (int k = 0; k < 3; ++k) {
      // The first centre found seeds both limits; starting from the zeros would wrongly draw the
      // origin into the range.
      if (!anyCentre || c[k] < smallest[k]) smallest[k] = c[k];
      if (!anyCentre || c[k] > largest[k]) largest[k] = c[k];
    }
    anyCentre = true;
  }
  Box all;
  if (list.empty() ||
      !ComputeObjectsBounds(list.data(), n, &all.min[0], &all.max[0], &all.max[1], &all.min[1], &all.max[2], &all.min[2]))
    return;
  double target = 0, step = 0;
  if (mode >= 1 && mode <= 6) {
    // Modes 1 and 2 act on x, 3 and 4 on y, 5 and 6 on z. Modes 2, 3 and 5 use the maximum,
    // matching the cases in AlignObject.
    const int axis = (mode - 1) / 2;
    const bool useMax = mode == 2 || mode == 3 || mode == 5;
    target = useMax ? all.max[axis] : all.min[axis];
  } else if (mode == 7 || mode == 18) {
    target = (all.min[0] + all.max[0]) * 0.5;
  } else if (mode == 8 || mode == 9) {
    target = (all.min[mode - 7] + all.max[mode - 7]) * 0.5;
  } else if (mode >= 10 && mode <= 12) {
    // A lone object has nothing to be spaced from: it stays where it is.
    if (n < 2) return;
    target = smallest[mode - 10];
    // There is one gap fewer than objects: centres at 0, 1 and 10 give a step of 5, so the objects
    // end at 0, 5 and 10.
    step = (largest[mode - 10] - smallest[mode - 10]) / (n - 1);
  }

  list = SelectedList();
  if (list.empty()) return;
  if (mode >= 10 && mode <= 12) {
    const int axis = mode - 10;
    const auto centreOf = [axis](std::int16_t h) {
      float c[3] = {};
      ComputeObjectCenter(h, c, 1);
      return c[axis];
    };
    // Sorts by centre along the axis so that spacing keeps the objects' spatial order. The strict
    // comparison leaves equal centres alone; swapping those would keep the loop running forever.
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (centreOf(list[i + 1]) < centreOf(list[i])) {
          std::swap(list[i], list[i + 1]);
          swapped = true;
        }
      }
    }
  }
  // The early returns all lie above this point, so an opened undo group is also closed.
  if (recordUndo) services.RecordUndo(kUndoGroupOpen, -1, {});
  if (reloadFirst) {
    for (const std::int16_t h : list) {
      SetCurrentObject(h);
      ReloadActiveCamera();
    }
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const std::int16_t h = list[i];
    const Vector3 v = AlignObject(mode, h, target, step, static_cast<int>(i));
    if (v.x == 0 && v.y == 0 && v.z == 0) continue;
    TheSelectionManager().InvalidateScreenRect(h);
    if (recalcAfter) RecalcCameraView(0);
    if (recordUndo) {
      // Undo keeps the parent-space move that was actually applied, not the world offset.
      const std::array<double, 3> moved = {v.x, v.y, v.z};
      services.RecordUndo(kUndoMove, h, moved);
    }
    const float parts[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; ++k) {
      const std::array<double, 1> value = {parts[k]};
      // One record per axis, with codes 35, 36 and 37 for x, y and z.
      services.AnimRecordChange(kAnimMoveX + k, h, value);
    }
    services.AnimUpdateObjectTree(h, 1);
  }
  if (recordUndo) {
    services.RecordUndo(kUndoGroupClose, -1, {});
    services.SetLastCommandId(kCommandAlign);
  }
}

// Searches children at every depth, but root does not count as part of its own subtree, so equal
// handles give 0.
int IsInSubtree(std::int16_t root, std::int16_t handle) {
  const ObjectRecord* r = Record(root);
  for (std::int16_t c = r ? r->firstChild : -1; c >= 0; c = GetObjectRecord(c)->nextSibling)
    if (c == handle || IsInSubtree(c, handle)) return 1;
  return 0;
}

// Takes the object out of its sibling list and appends it to the end of the top level. A parent
// group left with a single child is removed as well, so the caller must not assume that the old
// parent still exists.
int DetachObjectToTopLevel(std::int16_t h, int skipMapTranslation) {
  if (!skipMapTranslation) TranslateMaskMaps(h, 1);
  ObjectRecord* object = GetObjectRecord(h);
  const std::int16_t p = GetParentHandle(h);
  const Matrix4 ancestors = AncestorsFrom(p);
  // Done before any link changes: the ancestors' transforms move into the object's own, so it does
  // not jump when it leaves them.
  object->transform.Concatenate(ancestors);

  const std::int16_t q = object->backLink;
  ObjectRecord* before = Record(q);
  // As the first in its list, the object hands the head over to its next sibling, either in the
  // parent or in FirstRootObject; otherwise the previous sibling skips over it.
  if (h == FirstRootObject || (before && before->firstChild == h)) {
    if (!before) {
      FirstRootObject = object->nextSibling;
    } else {
      before->firstChild = object->nextSibling;
      Links(q);
    }
  } else if (before) {
    before->nextSibling = object->nextSibling;
    Links(q);
  }
  if (object->nextSibling >= 0) {
    GetObjectRecord(object->nextSibling)->backLink = object->backLink;
    Links(object->nextSibling);
  }

  std::int16_t last = -1;
  // The end of the list is looked up only after the object has been unlinked; otherwise an object
  // that was already last would be linked to itself. The list can be empty here if it was the sole
  // top-level object.
  if (FirstRootObject < 0) {
    FirstRootObject = h;
    object->backLink = -1;
  } else {
    last = FirstRootObject;
    while (GetObjectRecord(last)->nextSibling >= 0) last = GetObjectRecord(last)->nextSibling;
    GetObjectRecord(last)->nextSibling = h;
    object->backLink = last;
  }
  object->nextSibling = -1;
  Links(h);
  Links(last);

  const ObjectRecord* parent = Record(p);
  if (parent && ObjectKind(*parent) == kKindGroup && parent->firstChild >= 0 &&
      GetObjectRecord(parent->firstChild)->nextSibling < 0) {
    const std::int16_t only = parent->firstChild;
    if (!skipMapTranslation) TranslateMaskMaps(only, 1);
    const std::uint8_t saved = HierarchyDeletionFlag;
    // With the flag clear, the deletion moves the one remaining child to the top level with its
    // world transform. The old value is put back because UngroupSelection keeps the flag set
    // throughout its loop.
    HierarchyDeletionFlag = 0;
    DeleteObjectRecord(0, p);
    HierarchyDeletionFlag = saved;
  }
  Services().AnimRecordChange(kAnimDetached, h, {});
  return 1;
}

// Makes child the last child of parent. It gives -1 for equal, negative or unused handles, and
// also when child is already somewhere below parent, not just directly under it.
int AttachObjectToParent(std::int16_t parent, std::int16_t child) {
  if (parent == child || parent < 0 || child < 0) return -1;
  if (!ObjectInUse(*GetObjectRecord(parent)) || !ObjectInUse(*GetObjectRecord(child))) return -1;
  if (IsInSubtree(parent, child)) return -1;
  // A parent inside the child's own subtree would close a cycle.
  if (IsInSubtree(child, parent)) return -1;

  if (!TextEntryActive) {
    std::int16_t reference = -1;
    Matrix4 identity;
    identity.SetIdentity();
    // The walk does not stop at the first match, so the outermost ancestor with a transform other
    // than the identity becomes the reference.
    for (std::int16_t g = parent; g >= 0; g = GetParentHandle(g))
      if (!GetObjectRecord(g)->transform.Equals(identity)) reference = g;
    if (reference >= 0) WorldReferenceObject = reference;
    // After this the child's transform is its world transform, which the inverse below relies on.
    // While text entry is active the step is skipped and the transform is taken as it stands.
    DetachObjectToTopLevel(child, 0);
  }

  ObjectRecord* object = GetObjectRecord(child);
  // Unlinks the child from its present list, normally the top level it was just moved to, before
  // it is linked under the parent.
  if (object->backLink < 0) {
    if (FirstRootObject == child) FirstRootObject = object->nextSibling;
  } else {
    ObjectRecord* q = GetObjectRecord(object->backLink);
    if (q->nextSibling == child) {
      q->nextSibling = object->nextSibling;
    } else {
      q->firstChild = object->nextSibling;
    }
    Links(object->backLink);
  }
  if (object->nextSibling >= 0) {
    GetObjectRecord(object->nextSibling)->backLink = object->backLink;
    Links(object->nextSibling);
  }

  ObjectRecord* p = GetObjectRecord(parent);
  if (p->firstChild < 0) {
    p->firstChild = child;
    object->backLink = parent;
  } else {
    std::int16_t last = p->firstChild;
    while (GetObjectRecord(last)->nextSibling >= 0) last = GetObjectRecord(last)->nextSibling;
    GetObjectRecord(last)->nextSibling = child;
    object->backLink = last;
    Links(last);
  }
  object->nextSibling = -1;

  Matrix4 inverse;
  AncestorsFrom(parent).GetInverse(inverse);
  // Cancels the new ancestors' transforms so the child stays in place: under a parent moved by 5
  // in x, a child at world x 7 gets a local x of 2.
  object->transform.Concatenate(inverse);
  Links(parent);
  Links(child);
  TheSelectionManager().InvalidateScreenRect(child);
  TheSelectionManager().InvalidateScreenRect(parent);
  return 1;
}

std::int16_t GroupObjects(std::int16_t a, std::int16_t b) {
  if (a == b) return -1;
  const std::int16_t group = CreateObjectRecord(kCreateGroupFlags, -1);
  if (group <= 0) return -1;
  ObjectRecord* record = GetObjectRecord(group);
  record->dataIndex = -1;
  SetObjectKind(*record, kKindGroup);
  // With an identity transform, attaching the members leaves their matrices equal to their world
  // transforms.
  record->transform.SetIdentity();
  GenerateObjectName(record->name);
  TheSelectionManager().Deselect(group);
  for (const std::int16_t x : {a, b}) {
    // A negative handle is passed over, so a group can be made with only one member.
    if (x < 0) continue;
    DetachObjectToTopLevel(x, 0);
    AttachObjectToParent(group, x);
  }
  Services().AnimRecordChange(kAnimObjectCreated, group, {});
  return group;
}

int GroupSelection() {
  const std::vector<std::int16_t> list = SelectedList();
  // One object makes no group; the selection stays as it was.
  if (list.size() < 2) return 1;
  SetNewObjectName("Group");
  // Undo takes the new group away and puts back each object's matrix and the hierarchy.
  GeometryServices& services = Services();
  const double withHierarchy[1] = {1.0};
  services.RecordUndo(kUndoGroupOpen, -1, {});
  // Recorded before any grouping, while the matrices and links are still the old ones.
  for (const std::int16_t h : list) services.RecordUndo(kUndoSettings, h, withHierarchy);
  std::int16_t group = -1;
  for (size_t i = 1; i < list.size(); ++i) {
    if (i == 1) {
      // The first two objects create the group and later ones are attached to it, so the list
      // needs at least two entries.
      group = GroupObjects(list[0], list[1]);
      if (group < 0) break;
    } else {
      AttachObjectToParent(group, list[i]);
    }
  }
  if (group >= 0) {
    services.RecordUndo(kUndoCreated, group, {});
    RecordSpareSubtree(group);
  }
  services.RecordUndo(kUndoGroupClose, -1, {});
  TheSelectionManager().SelectOnly(group, 0);
  return 1;
}

int UngroupSelection() {
  const std::vector<std::int16_t> list = SelectedList();
  if (list.empty()) return 1;
  SelectionManager& manager = TheSelectionManager();
  // Stays set while the groups are taken apart, and both ways out of the loop clear it again.
  HierarchyDeletionFlag = 1;
  Services().RecordUndo(kUndoGroupOpen, -1, {});
  for (const std::int16_t g : list) {
    ObjectRecord* group = GetObjectRecord(g);
    if (ObjectKind(*group) != kKindGroup) continue;
    // One drawn group with this bit stops the whole command with 0; groups handled earlier in the
    // list stay ungrouped, and the undo group is still closed.
    if (ObjectInUse(*group) && (group->flags & kObjectDrawn) && (group->flags & kObjectRefusesUngroup)) {
      HierarchyDeletionFlag = 0;
      Services().RecordUndo(kUndoGroupClose, -1, {});
      return 0;
    }
    // Undo re-creates the group with the hierarchy as it is now; redoing
    // deletes it again and spares what it held.
    RecordSpareSubtree(g);
    Services().RecordUndo(kUndoRemoved, g, {});
    TranslateMaskMaps(g, 0);
    manager.DeselectTree(g, 1);
    for (std::int16_t c = group->firstChild; c >= 0; c = GetObjectRecord(c)->nextSibling) {
      ObjectRecord* child = GetObjectRecord(c);
      const std::int16_t saved = child->backLink;
      // Select sees the child without a parent or predecessor. The real link goes back at once,
      // because the detach loop below needs it.
      child->backLink = -1;
      manager.Select(c, 0);
      child->backLink = saved;
    }
    // The group can vanish during the loop, so its in-use bit is tested on each pass. With
    // children A, B and C, detaching A leaves two; detaching B leaves only C, and that call
    // deletes the group and moves C to the top level itself.
    while (ObjectInUse(*GetObjectRecord(g)) && GetObjectRecord(g)->firstChild >= 0) {
      DetachObjectToTopLevel(GetObjectRecord(g)->firstChild, 1);
      manager.InvalidateScreenRect(GetObjectRecord(g)->firstChild);
    }
  }
  manager.InvalidateAllScreenRects();
  HierarchyDeletionFlag = 0;
  Services().RecordUndo(kUndoGroupClose, -1, {});
  return 1;
}

// Appends the object, then everything below it, then its siblings if asked, so a parent comes
// before its children. The list must have room for ObjectTable.count entries; reaching that number
// ends the recursion, even on looping links.
int CollectSubtree(std::int16_t* list, std::uint16_t* count, std::int16_t handle, int withSiblings) {
  if (*count >= ObjectTable.count) return 1;
  list[(*count)++] = handle;
  const ObjectRecord* object = GetObjectRecord(handle);
  if (object->firstChild >= 0) CollectSubtree(list, count, object->firstChild, 1);
  if (withSiblings && object->nextSibling >= 0) CollectSubtree(list, count, object->nextSibling, 1);
  return 1;
}

SubtreeList BuildSubtreeList(std::int16_t handle, int withSiblings) {
  const std::uint32_t n = ObjectTable.count;
  // The running count is 16 bits wide, so larger tables are refused. Callers must be ready for
  // null here and when memory runs out.
  if (n == 0 || n >= 0xFFFF || handle < 0 || static_cast<std::uint32_t>(handle) >= n) return nullptr;
  SubtreeList list(new (std::nothrow) std::int16_t[n]);
  if (!list) return nullptr;
  // The unused tail stays at -1, which marks the end for readers; a completely filled list has no
  // such mark.
  std::fill(list.get(), list.get() + n, std::int16_t{-1});
  list[0] = handle;
  std::uint16_t count = 1;
  const ObjectRecord* object = GetObjectRecord(handle);
  if (object->firstChild >= 0) CollectSubtree(list.get(), &count, object->firstChild, 1);
  if (withSiblings && object->nextSibling >= 0) CollectSubtree(list.get(), &count, object->nextSibling, 1);
  return list;
}

void FreeSubtreeList(SubtreeList list) { list.reset(); }
