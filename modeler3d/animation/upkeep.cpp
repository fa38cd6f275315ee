/*
 * Carries edits made in animation mode over to snapshot A: a group dissolved into its children, a
 * deleted model or light, a refreshed light. Records are read as copies, so a change counts only
 * once it is written back. Links and data indices between records must be kept consistent by hand,
 * which is what most of the steps do. Two further parts pose the objects for a frame with the mode
 * switched off, and suspend and restore reduced zoom.
 */
#include "animation/upkeep.h"

#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/posing.h"
#include "animation/snapshots.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "render/mirror_pictures.h"
#include "render/render_state.h"
#include "scene/light_records.h"

namespace {

// Negative handles, which end a chain of links, are refused here, so a link can be passed on
// without a test.
bool Read(std::int16_t h, ObjectRecord* r) { return h >= 0 && AnimSnapshotGetObject(kSnapshotA, h, r) != 0; }
bool Write(std::int16_t h, const ObjectRecord& r) { return AnimSnapshotSetObject(kSnapshotA, &r, h) != 0; }

}  // namespace

extern "C" {

// Works on the current object: its children take over its accumulated transform, the group is
// unlinked and marked unused, and the children join the end of the top-level chain. Last, the live
// object's animation nodes are removed.
void AnimFoldGroupIntoChildren() {
  if (AnimationModeFlag == 0) return;
  const std::int16_t g = CurrentObjectHandle;
  ObjectRecord* live = GetObjectRecordRaw(g);
  if (live == nullptr) return;
  live->flags &= ~kObjectAnimState27;
  ObjectRecord group;
  if (!Read(g, &group)) return;
  if (group.firstChild >= 0) {
    Matrix4 m = group.transform;
    // Up through the back links: a record whose first child is the walker is its parent.
    for (std::int16_t walker = g, up = group.backLink; up >= 0;) {
      ObjectRecord r;
      if (!Read(up, &r)) return;
      // A back link leads to the previous sibling or, from a first child, to the parent. Only
      // parents contribute their transform; siblings are just passed.
      if (r.firstChild == walker) Mat4Multiply(m.m, r.transform.m, m.m);
      walker = up;
      up = r.backLink;
    }
    for (std::int16_t c = group.firstChild; c >= 0;) {
      ObjectRecord child;
      if (!Read(c, &child)) return;
      // The child's own transform comes first, then the group's and its ancestors', because the
      // child will no longer have any parent to supply them.
      Mat4Multiply(child.transform.m, m.m, child.transform.m);
      if (!Write(c, child)) return;
      c = child.nextSibling;
    }
  }
  group.flags &= ~kObjectInUse;
  if (!Write(g, group)) return;
  const std::int16_t b = group.backLink;
  // No back link means that the group headed the top-level chain, so the head moves on to its
  // sibling.
  if (b == -1) {
    Animation.snapshotFirstObject = group.nextSibling;
  } else {
    ObjectRecord before;
    if (!Read(b, &before)) return;
    // Tells a parent from a previous sibling, since the group is referred to by a different field
    // in each.
    if (before.firstChild == g) {
      before.firstChild = group.nextSibling;
    } else {
      before.nextSibling = group.nextSibling;
    }
    if (!Write(b, before)) return;
  }
  if (group.nextSibling >= 0) {
    ObjectRecord next;
    if (!Read(group.nextSibling, &next)) return;
    next.backLink = b;
    if (!Write(group.nextSibling, next)) return;
  }
  if (group.firstChild >= 0) {
    // The chain is empty when the group was its only member; its children then become the whole
    // chain.
    if (Animation.snapshotFirstObject == -1) {
      Animation.snapshotFirstObject = group.firstChild;
    } else {
      std::int16_t top = Animation.snapshotFirstObject;
      ObjectRecord r;
      for (;;) {
        if (!Read(top, &r)) return;
        if (r.nextSibling < 0) break;
        top = r.nextSibling;
      }
      r.nextSibling = group.firstChild;
      if (!Write(top, r)) return;
      // Read again, not reused, so that the transform written above is kept. Only the first child
      // needs a new back link; the others already point to their siblings.
      ObjectRecord child;
      if (!Read(group.firstChild, &child)) return;
      child.backLink = top;
      if (!Write(group.firstChild, child)) return;
    }
  }
  ObjectRecord first;
  // Whatever now heads the chain may still point back to the removed group. An empty chain, with
  // head -1, fails the read.
  if (Read(Animation.snapshotFirstObject, &first)) {
    first.backLink = -1;
    Write(Animation.snapshotFirstObject, first);
  }
  live = GetObjectRecordRaw(g);
  for (std::int32_t i = live->animFirst; i != 0;) {
    const AnimNode* node = AnimNodesForReading().At(i);
    if (node == nullptr) break;
    // Taken before the removal, after which the node can no longer be relied on.
    const std::int32_t next = node->next;
    AnimRemoveNode(g, i);
    i = next;
  }
  GetObjectRecordRaw(g)->animFirst = 0;
}

void AnimModelDeleted() {
  if (AnimationModeFlag == 0) return;
  const std::int16_t m = CurrentModelIndex;
  const std::int16_t q = CurrentPartIndex;
  const ObjectRecord* current = GetObjectRecordRaw(CurrentObjectHandle);
  if (current == nullptr) return;
  const std::uint32_t kind = ObjectKind(*current);
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord r;
    if (!Read(static_cast<std::int16_t>(h), &r)) continue;
    if (ObjectInUse(r) && ObjectKind(r) == kind && r.dataIndex != -1) {
      // Closes the gap in the numbering: with model 2 deleted, index 1 stays, the record with 2 is
      // marked unused, and 3 becomes 2.
      if (r.dataIndex == m) {
        r.flags &= ~kObjectInUse;
      } else if (r.dataIndex > m) {
        --r.dataIndex;
      }
      if (q != -1 && r.partIndex != -1) {
        // Part numbers close up the same way, but a record that loses its part stays in use with
        // part -1.
        if (r.partIndex == q) {
          r.partIndex = -1;
        } else if (r.partIndex > q) {
          --r.partIndex;
        }
      }
    }
    Write(static_cast<std::int16_t>(h), r);
  }
}

void AnimLightDeleted(std::int16_t handle) {
  if (AnimationModeFlag == 0) return;
  ObjectRecord light;
  if (!Read(handle, &light) || ObjectKind(light) != kKindLight) return;
  // Saved before the loop, which renumbers the object records; the light records are shifted by it
  // afterwards.
  const std::int16_t i = light.dataIndex;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord r;
    if (!Read(static_cast<std::int16_t>(h), &r)) continue;
    if (!ObjectInUse(r) || ObjectKind(r) != kKindLight || r.dataIndex == -1) continue;
    if (r.dataIndex > i) {
      --r.dataIndex;
    } else if (r.dataIndex == i) {
      r.flags &= ~kObjectInUse;
    }
    if (!Write(static_cast<std::int16_t>(h), r)) return;
  }
  // Ascending order matters, as each slot is copied down before it is overwritten: with light 1
  // deleted, 2 goes to 1, then 3 to 2.
  for (int j = i + 1; j < SnapshotLightCountA; ++j) {
    LightRecord moved;
    if (AnimSnapshotGetLight(kSnapshotA, static_cast<std::int16_t>(j), &moved) == 0 ||
        AnimSnapshotSetLight(kSnapshotA, &moved, static_cast<std::int16_t>(j - 1)) == 0) {
      return;
    }
  }
}

int AnimRefreshLightSnapshot(std::int16_t handle) {
  if (AnimationModeFlag == 0) return 0;
  ObjectRecord r;
  if (!Read(handle, &r)) return 0;
  r.flags &= ~kObjectAnimState25;
  // Cleared and written for any kind of object, before the answer of -1 for one that is not a
  // light.
  Write(handle, r);
  if (ObjectKind(r) != kKindLight) return -1;
  LightRecord present, stored;
  if (GetLightRecordCopy(static_cast<std::uint16_t>(r.dataIndex), &present) != 0) return 0;
  // The live light replaces the stored one except for its cone angle, which keeps the snapshot's
  // value when that can be read.
  if (AnimSnapshotGetLight(kSnapshotA, r.dataIndex, &stored) != 0) present.coneAngle = stored.coneAngle;
  AnimSnapshotSetLight(kSnapshotA, &present, r.dataIndex);
  return 0;
}

void AnimEvaluateAll(std::int32_t position, double duration, std::int32_t steps, int redraw) {
  if (AnimationModeFlag == 0) return;
  // The mode is off during posing and redrawing, so functions that test it, such as those above,
  // return at once if called meanwhile. It must be set again at the end.
  AnimationModeFlag = 0;
  Animation.pathsCancelled = false;
  {
    // Posing moves objects but never relinks them.
    const FixedHierarchyScope fixedLinks;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      AnimPoseObjectAtFrame(static_cast<std::int16_t>(h), position, duration, steps);
    }
  }
  if (redraw != 0) Services().RedrawScene();
  AnimationModeFlag = 1;
}

// Leaves in previous the value that AnimRestoreReducedZoom needs, so a zoom that was off is not
// switched on by the restore.
int AnimSuspendReducedZoom(int* previous) {
  *previous = ReducedZoomActive != 0 ? 1 : 0;
  if (*previous != 0) SetReducedZoom(0);
  return *previous;
}

int AnimRestoreReducedZoom(int previous) {
  if (previous != 0) SetReducedZoom(1);
  return 0;
}

}  // extern "C"
