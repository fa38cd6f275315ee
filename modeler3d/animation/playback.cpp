/*
 * Moves animated objects between their live records and three snapshot sets before and after
 * playback. Set A supplies the start state, set B the end state, and set C receives the state that
 * intervals are based on. PrepareScenePlayback creates set C and then resets each object from A,
 * while CaptureIntervalBases fills C from the live records instead. Shapes and morphs live outside
 * the object record, so they are restored separately by walking the object's node list. The cursor
 * fields of the live records are shared with the posing code.
 */
#include "animation/playback.h"

#include <cstring>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/compile.h"
#include "animation/effect_blocks.h"
#include "animation/node_store.h"
#include "animation/script_names.h"
#include "animation/shape_snapshots.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation/whole_numbers.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

namespace {

// Flag bits that PrepareObjectPlayback keeps from the live record; the remaining bits come from
// snapshot A.
constexpr std::uint32_t kCarriedFlags = 0x1000000 | 0x2000000 | 0x8000000 | 0x4000000 | 0x1e | 0x60 | 0x180 |
                                        0x10000 | 0x20000 | 0x40000 | 0x80000 | 0x20000000;
constexpr int kImageFolders = 2;
// Word of a list's first node holding the number of the start shape snapshot; a negative number
// means there is none.
constexpr int kStartShapeWord = 7;
// Word of the same node that backward and forward replays read to restore the base shape.
constexpr int kBaseShapeWord = 8;

// Null covers free slots and the system camera alike; the callers treat it as nothing to do, not
// as a failure.
ObjectRecord* Played(std::int16_t h) {
  ObjectRecord* o = GetObjectRecordRaw(h);
  if (o == nullptr || !ObjectInUse(*o) || ObjectKind(*o) == kKindSystemCamera) return nullptr;
  return o;
}

// Compiling may touch the object table, so callers holding a record pointer fetch it again
// afterwards.
void EnsureEngine() {
  if (!Animation.evaluationValid) AnimCompileAllObjects();
}

bool CreateBases() {
  return AnimSnapshotCreateObjects(kSnapshotC) != 0 && AnimSnapshotCreateCameras(kSnapshotC) != 0 &&
         AnimSnapshotCreateLights(kSnapshotC) != 0;
}

}  // namespace

extern "C" {

// Puts each cursor on the first node and converts that node's word 5 into steps. A total of 0
// gives a rate of 0 instead of a division by zero.
void RetimeFirstIntervals(double total, std::int32_t count) {
  const double r = total == 0.0 ? 0.0 : count / total;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* o = Played(static_cast<std::int16_t>(h));
    if (o == nullptr) continue;
    o->animCursor = o->animFirst;
    if (const AnimNode* first = AnimNodesForReading().At(o->animFirst)) {
      // Adding 0.5 before truncating rounds to the nearest step: with total 4 and count 100 the
      // rate is 25, so a value of 0.5 gives 12.5 and is stored as 13.
      o->animIndexA = static_cast<std::int16_t>(static_cast<std::int32_t>(first->Float(5) * r + 0.5));
    }
  }
}

void PlaceCursorsAtEnd(double m) {
  for (std::uint32_t i = 0; i < ObjectTable.count; ++i) {
    const auto h = static_cast<std::int16_t>(i);
    ObjectRecord* o = GetObjectRecordRaw(h);
    if (o == nullptr || !ObjectInUse(*o)) continue;
    std::int32_t cursor = 0;
    // The cursor ends on the last-interval node, or on the last readable node if the chain has
    // none; an empty list leaves it 0.
    for (std::int32_t n = o->animFirst; n != 0;) {
      const AnimNode* node = AnimNodesForReading().At(n);
      if (node == nullptr) break;
      cursor = n;
      if (node->type == kNodeLastInterval) break;
      n = node->next;
    }
    o->animCursor = cursor;
    o->animIndexA = 0;
    std::int32_t frames = 0;
    float duration = 0.0f;
    AnimObjectDuration(h, &frames, &duration);
    // Only the whole part of the multiplier counts: 2.7 doubles the frames. At 0.001 or below the
    // frames stay as they are.
    if (m > 0.001) frames *= static_cast<std::int32_t>(m);
    o = GetObjectRecordRaw(h);
    o->animIndexB = static_cast<std::int16_t>(frames);
    o->animValue = duration;
  }
}

int LocateTextureMorphFiles() {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* o = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (o == nullptr || !ObjectInUse(*o)) continue;
    for (std::int32_t i = o->animFirst; i != 0;) {
      AnimNode node;
      if (AnimNodeRead(&node, i) == 0) return 0;
      if (node.type == kEffectTextureMorph) {
        EffectBlock block;
        if (ReadEffectBlock(&i, &block, 0) == 0) return 0;
        Animation.pendingEase = block.ease;
        if (TextureMorphHasTarget(block)) {
          FilePath path;
          std::memcpy(&path, block.bytes, sizeof path);
          LocateScriptFile(&path, kImageFolders);
        }
        // ReadEffectBlock moves i to the node where the block ends, so that node must be read
        // again before its next link is followed.
        if (AnimNodeRead(&node, i) == 0) return 0;
      }
      i = node.next;
    }
  }
  return 1;
}

// Builds the record from snapshot A with some live fields laid over it, then writes it both live
// and to set C. Without a stored object it fails before the record is changed.
int PrepareObjectPlayback(std::int16_t h) {
  ObjectRecord* live = Played(h);
  if (live == nullptr) return 1;
  EnsureEngine();
  AnimScene& scene = AnimSceneOps();
  live = GetObjectRecordRaw(h);
  ObjectRecord start;
  if (AnimSnapshotGetObject(kSnapshotA, h, &start) == 0) return 0;
  // These fields keep their live values, so going back to the start state does not undo the
  // current node list, cursor or pivot.
  start.pointA = live->pointA;
  start.pointB = live->pointB;
  start.pivot = live->pivot;
  start.animValue = live->animValue;
  start.animCursor = live->animCursor;
  start.animFirst = live->animFirst;
  start.animIndexA = live->animIndexA;
  start.animIndexB = live->animIndexB;
  // The low 12 bits stay live and the rest come from the snapshot: 0x5ABC stored with 0x2123 live
  // gives 0x5123.
  start.state = (start.state & ~0xFFFu) | (live->state & 0xFFFu);
  start.flags = (start.flags & ~kCarriedFlags) | (live->flags & kCarriedFlags);
  SetObjectRecord(h, &start);
  scene.RestoreMorphVertices(h);
  live = GetObjectRecordRaw(h);
  AnimSnapshotSetObject(kSnapshotC, live, h);
  const std::uint32_t kind = ObjectKind(*live);
  if (kind == kKindCamera) {
    CameraRecord camera;
    if (AnimSnapshotGetCamera(kSnapshotA, live->dataIndex, &camera) != 0) {
      SetCameraRecord(static_cast<std::uint16_t>(live->dataIndex), &camera);
      AnimSnapshotSetCamera(kSnapshotC, &camera, live->dataIndex);
    }
  } else if (kind == kKindLight) {
    LightRecord light;
    if (AnimSnapshotGetLight(kSnapshotA, live->dataIndex, &light) != 0) {
      SetLightRecord(static_cast<std::uint16_t>(live->dataIndex), &light);
      AnimSnapshotSetLight(kSnapshotC, &light, live->dataIndex);
    }
  }
  live = GetObjectRecordRaw(h);
  // Cleared after the copy to set C was taken, so that copy still holds the carried values.
  live->animIndexB = 0;
  live->animValue = 0.0f;
  const std::int32_t first = live->animFirst;
  if (first == 0) return 1;
  AnimNode head;
  if (AnimNodeRead(&head, first) == 0) return 0;
  const float startShape = head.Float(kStartShapeWord);
  if (startShape < 0.0f) return 1;
  int shapeKind = 0;
  const std::int16_t key = ShapeSnapshotKey(*live, &shapeKind);
  if (scene.RestoreShapeSnapshot(key, static_cast<std::int32_t>(startShape), shapeKind) == 0) return 0;
  if (live->partIndex != -1) {
    // Shows the first texture morph that has a target at fraction 0, the state before any
    // morphing. The search starts after the head node and stops at the last interval.
    for (std::int32_t i = head.next; i != 0;) {
      AnimNode node;
      if (AnimNodeRead(&node, i) == 0) return 0;
      if (node.type == kEffectTextureMorph) {
        EffectBlock block;
        if (ReadEffectBlock(&i, &block, 0) == 0) return 0;
        if (TextureMorphHasTarget(block)) {
          FilePath path;
          std::memcpy(&path, block.bytes, sizeof path);
          scene.TextureMorphObject(h, 0.0, path);
          break;
        }
        if (AnimNodeRead(&node, i) == 0) return 0;
      }
      if (node.type == kNodeLastInterval) break;
      i = node.next;
    }
    scene.RegeneratePartMesh(GetObjectRecordRaw(h)->partIndex);
  }
  return StoreObjectShapeCopy(h, first, kBaseShapeWord, nullptr);
}

// Set C must exist before the objects are prepared, because each one writes its base there. A
// failure stops the loop with the earlier objects already reset.
int PrepareScenePlayback() {
  if (!Animation.textureMorphFilesLocated && LocateTextureMorphFiles() == 0) return 0;
  if (!CreateBases()) return 0;
  if (Animation.snapshotFirstObject >= 0) FirstRootObject = Animation.snapshotFirstObject;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    if (PrepareObjectPlayback(static_cast<std::int16_t>(h)) == 0) return 0;
  }
  return 1;
}

int CaptureIntervalBases() {
  if (!CreateBases()) return 0;
  EnsureEngine();
  for (std::uint32_t i = 0; i < ObjectTable.count; ++i) {
    const auto h = static_cast<std::int16_t>(i);
    const ObjectRecord* o = GetObjectRecordRaw(h);
    if (o == nullptr || ObjectKind(*o) == kKindSystemCamera) continue;
    // Free slots are copied too; only the camera, light and shape work is limited to objects in
    // use.
    AnimSnapshotSetObject(kSnapshotC, o, h);
    if (!ObjectInUse(*o)) continue;
    if (ObjectKind(*o) == kKindCamera) {
      CameraRecord camera;
      // These two getters answer 0 on success, the reverse of the snapshot calls.
      if (GetCameraRecordCopy(static_cast<std::uint16_t>(o->dataIndex), &camera) == 0) {
        AnimSnapshotSetCamera(kSnapshotC, &camera, o->dataIndex);
      }
    } else if (ObjectKind(*o) == kKindLight) {
      LightRecord light;
      if (GetLightRecordCopy(static_cast<std::uint16_t>(o->dataIndex), &light) == 0) {
        AnimSnapshotSetLight(kSnapshotC, &light, o->dataIndex);
      }
    }
  }
  for (std::uint32_t i = 0; i < ObjectTable.count; ++i) {
    const auto h = static_cast<std::int16_t>(i);
    const ObjectRecord* o = Played(h);
    if (o == nullptr || o->animFirst == 0) continue;
    AnimNode head;
    if (AnimNodeRead(&head, o->animFirst) == 0) return 0;
    if (head.Float(kStartShapeWord) >= 0.0f && StoreObjectShapeCopy(h, o->animFirst, kBaseShapeWord, nullptr) == 0) {
      return 0;
    }
  }
  return 1;
}

// Lays the end state from set B over the live record, then replays the morphs from the start
// shape, since the snapshot record does not bring the shape back.
int RestoreObjectEndState(std::int16_t h) {
  ObjectRecord* live = Played(h);
  if (live == nullptr) return 1;
  if ((PlaybackOptions & kPlayCamerasOnly) != 0 && ObjectKind(*live) != kKindCamera) return 1;
  EnsureEngine();
  Animation.currentFrame = 0;
  TheSelectionManager().SelectOnly(h, 1);
  AnimScene& scene = AnimSceneOps();
  scene.SetCurrentObject(h);
  live = GetObjectRecordRaw(h);
  ObjectRecord end;
  if (AnimSnapshotGetObject(kSnapshotB, h, &end) != 0) {
    // Copied field by field so that the node list and the cursor fields survive.
    live->transform = end.transform;
    live->surfaceLevel = end.surfaceLevel;
    live->surfaceSpread = end.surfaceSpread;
    std::memcpy(live->color, end.color, sizeof live->color);
    live->flags = (live->flags & ~kObjectDrawn) | (end.flags & kObjectDrawn);
  }
  const std::uint32_t kind = ObjectKind(*live);
  if (kind == kKindCamera) {
    CameraRecord stored;
    if (AnimSnapshotGetCamera(kSnapshotB, live->dataIndex, &stored) != 0) {
      CameraRecord* camera = GetCameraRecord(static_cast<std::uint16_t>(live->dataIndex));
      camera->transform = stored.transform;
      camera->rotation = stored.rotation;
      camera->position = stored.position;
      camera->distance = stored.distance;
      camera->lens = stored.lens;
    }
    scene.SetActiveCamera(scene.ActiveCamera());
  } else if (kind == kKindLight) {
    LightRecord stored;
    if (AnimSnapshotGetLight(kSnapshotB, live->dataIndex, &stored) != 0) {
      if (LightRecord* light = GetLightRecord(static_cast<std::uint16_t>(live->dataIndex))) {
        light->coneAngle = stored.coneAngle;
      }
    }
  }
  // The start shape has to be back before the walk below, which applies each metamorphosis on top
  // of it in list order.
  scene.RestoreMorphVertices(h);
  live = GetObjectRecordRaw(h);
  const std::int32_t first = live->animFirst;
  AnimNode head;
  if (first != 0 && AnimNodeRead(&head, first) != 0 && head.Float(kStartShapeWord) >= 0.0f) {
    int shapeKind = 0;
    const std::int16_t key = ShapeSnapshotKey(*live, &shapeKind);
    scene.RestoreShapeSnapshot(key, static_cast<std::int32_t>(head.Float(kStartShapeWord)), shapeKind);
  }
  FilePath texture;
  bool textureKept = false;
  for (std::int32_t i = first; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return 0;
    // Types above kEffectPage are folded into it so that their blocks are read and stepped over;
    // no page effect is applied here.
    const std::int32_t type = node.type > kEffectPage ? kEffectPage : node.type;
    if (node.IsHeader()) {
      // Overwritten at each header, which leaves the cursor on the last one.
      GetObjectRecordRaw(h)->animCursor = i;
    } else if (type == kEffectMetamorph || type == kEffectTextureMorph || type == kEffectPage) {
      EffectBlock block;
      if (ReadEffectBlock(&i, &block, 0) == 0) return 0;
      if (type == kEffectMetamorph && (PlaybackOptions & kPlayMetamorphoses) != 0) {
        scene.MorphObjectToRecord(h, TruncatedInt32(block.floats[0]), 1.0);
      } else if (type == kEffectTextureMorph && (PlaybackOptions & kPlayTextureMorphs) != 0 &&
                 TextureMorphHasTarget(block)) {
        // Each later target replaces the earlier one, so a list with three texture morphs applies
        // only the third, once, after the walk.
        std::memcpy(&texture, block.bytes, sizeof texture);
        textureKept = true;
      }
      if (AnimNodeRead(&node, i) == 0) return 0;
    }
    i = node.next;
  }
  if (textureKept) {
    scene.TextureMorphObject(h, 1.0, texture);
    const ObjectRecord* o = GetObjectRecordRaw(h);
    if (o->partIndex != -1) scene.RegeneratePartMesh(o->partIndex);
  }
  return 1;
}

}  // extern "C"
