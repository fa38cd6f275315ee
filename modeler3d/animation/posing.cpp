#include "animation/posing.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/chain_memo.h"
#include "animation/compile.h"
#include "animation/effect_blocks.h"
#include "animation/effect_dispatch.h"
#include "animation/node_store.h"
#include "animation/replay_cache.h"
#include "animation/shape_snapshots.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation/whole_numbers.h"
#include "geometry/object_store.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

namespace {

// The first walk's effects, kept between replays so that posing allocates nothing.
std::vector<ReplayStep> stepScratch;

ObjectRecord* InUse(std::int16_t handle) {
  if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count) return nullptr;
  ObjectRecord* object = GetObjectRecordRaw(handle);
  return object != nullptr && ObjectInUse(*object) ? object : nullptr;
}

// The inverse a backward walk applies; false for a factor of 0, which no
// replay can undo.
bool Inverse(std::int32_t kind, double v, double* inverse) {
  if (IsFactorEffect(kind)) {
    if (v == 0.0) return false;
    *inverse = 1.0 / v;
  } else {
    *inverse = -v;
  }
  return true;
}

// The snapshot state put back into the live records before a replay; the
// stored object's drawn bit, or nothing when the snapshot has no object.
std::optional<std::uint32_t> RestoreFromSnapshot(AnimScene& scene, std::int16_t handle, SnapshotSet set) {
  ObjectRecord* live = GetObjectRecordRaw(handle);
  // Only the fields posing changes are put back, read where they are stored.
  const ObjectRecord* stored = AnimSnapshotObject(set, handle);
  if (stored == nullptr) return std::nullopt;
  const std::uint32_t drawn = stored->flags & kObjectDrawn;
  live->transform = stored->transform;
  live->surfaceLevel = stored->surfaceLevel;
  live->surfaceSpread = stored->surfaceSpread;
  std::memcpy(live->color, stored->color, sizeof live->color);
  live->flags = (live->flags & ~kObjectDrawn) | drawn;
  const std::uint32_t kind = ObjectKind(*live);
  if (kind == kKindCamera) {
    CameraRecord camera;
    const auto slot = static_cast<std::uint16_t>(live->dataIndex);
    if (AnimSnapshotGetCamera(set, live->dataIndex, &camera) != 0) {
      CameraRecord* record = GetCameraRecord(slot);
      record->transform = camera.transform;
      record->rotation = camera.rotation;
      record->position = camera.position;
      record->distance = camera.distance;
      record->lens = camera.lens;
    }
    scene.SetActiveCamera(handle);
  } else if (kind == kKindLight) {
    LightRecord light;
    if (AnimSnapshotGetLight(set, live->dataIndex, &light) != 0) {
      if (LightRecord* record = GetLightRecord(static_cast<std::uint16_t>(live->dataIndex))) {
        record->coneAngle = light.coneAngle;
      }
    }
  }
  return drawn;
}

// The walk over the intervals before the target that leaves shape, show
// and morph state as their effects left it.
int ReplayStateEffects(AnimScene& scene, std::int16_t handle, std::int32_t first, std::int32_t target,
                       int* meshChanged) {
  FilePath texture;
  bool textureKept = false;
  for (std::int32_t i = first; i != 0 && i != target;) {
    const AnimNode* node = AnimNodesForReading().At(i);
    if (node == nullptr) return 0;
    const std::int32_t type = node->type;
    const std::int32_t kind = type > kEffectPage ? kEffectPage : type;
    std::int32_t next = node->next;
    if (kind == kEffectShow) {
      scene.ShowObject(handle);
    } else if (kind == kEffectHide) {
      scene.HideObject(handle);
    } else if (kind == kEffectMetamorph || kind == kEffectTextureMorph || kind == kEffectPage) {
      const std::uint32_t bit = kind == kEffectMetamorph ? kPlayMetamorphoses
                                : kind == kEffectTextureMorph ? kPlayTextureMorphs
                                                              : kPlayPageEffects;
      if ((PlaybackOptions & bit) != 0) {
        EffectBlock block;
        if (ReadEffectBlock(&i, &block, 0) == 0) return 0;
        if (kind == kEffectMetamorph) {
          scene.MorphObjectToRecord(handle, TruncatedInt32(block.floats[0]), 1.0);
        } else if (kind == kEffectTextureMorph) {
          if (TextureMorphHasTarget(block)) {
            std::memcpy(&texture, block.bytes, sizeof texture);
            textureKept = true;
          }
        } else if (type > kEffectPage) {
          scene.ApplyPageEffect(type, handle, block.bytes, 1.0);
        }
        if ((node = AnimNodesForReading().At(i)) == nullptr) return 0;
        next = node->next;
      }
    }
    i = next;
  }
  if (textureKept) {
    scene.TextureMorphObject(handle, 1.0, texture);
    *meshChanged = 1;
  }
  return 1;
}

bool IsStateNode(std::int32_t type) {
  return type == kEffectShow || type == kEffectHide || type == kEffectMetamorph || type == kEffectTextureMorph ||
         type >= kEffectPage;
}

// The first walk from i toward target: the effects in walk order (the
// inverses walking backward), stopping at a node that cannot be read.
void Gather(const AnimNodeReader& nodes, std::int32_t i, std::int32_t target, int backward, GatheredWalk* walk) {
  std::vector<ReplayStep>& steps = walk->steps;
  steps.clear();
  bool failed = false;
  // A forward walk covers the second walk's nodes: without show, hide, morph
  // or page-effect nodes among them that walk has nothing to do.
  bool stateNodes = backward != 0;
  while (i != 0 && i != target) {
    const AnimNode* node = nodes.At(i);
    if (node == nullptr) {
      failed = true;
      break;
    }
    stateNodes = stateNodes || IsStateNode(node->type);
    if (!node->IsHeader()) {
      EffectBlock block;
      const std::int32_t effect = i;
      if (ReadEffectBlock(&i, &block, backward) == 0 || (node = nodes.At(i)) == nullptr) {
        failed = true;
        break;
      }
      for (std::int32_t c = effect; backward == 0 && c != i && !stateNodes;) {
        const AnimNode* continuation = nodes.At(c);
        if (continuation == nullptr) break;
        c = continuation->next;
        const AnimNode* reached = nodes.At(c);
        stateNodes = reached == nullptr || IsStateNode(reached->type);
      }
      if (node->type >= kEffectRot && node->type <= kEffectStretch && IsFullyAppliedEffect(node->type)) {
        double v = block.floats[0];
        if (backward != 0 && !Inverse(node->type, v, &v)) {
          failed = true;
          break;
        }
        ReplayStep& step = steps.emplace_back();
        step.value = v;
        std::memcpy(step.points, block.floats + 1, sizeof step.points);
        step.kind = node->type;
        step.unused = 0;
        i = backward != 0 ? node->previous : node->next;
        continue;
      }
    }
    i = backward != 0 ? node->previous : node->next;
  }
  walk->failed = failed;
  walk->stateNodes = stateNodes;
}

// Whether no node from the first up to target is one the second walk acts
// on; false also when a node on the way cannot be read.
bool NoStateNodesBefore(std::int16_t handle, std::int32_t first, std::int32_t target) {
  const int kept = KeptNoStateNodesBefore(handle, first, target);
  if (kept >= 0) return kept == 1;
  const AnimNodeReader nodes = AnimNodesForReading();
  bool none = true;
  std::int32_t left = AnimNodeLimit();
  for (std::int32_t i = first; i != 0 && i != target; --left) {
    const AnimNode* node = nodes.At(i);
    if (left == 0 || node == nullptr) return false;
    if (IsStateNode(node->type)) {
      none = false;
      break;
    }
    i = node->next;
  }
  KeepNoStateNodesBefore(handle, first, target, none);
  return none;
}

// AnimReplayToInterval; targetOnChain: the target was reached from the first
// node by its next links, so a backward walk finds the chain's end from it.
int Replay(std::int16_t handle, std::int32_t target, int backward, int* meshChanged, bool targetOnChain) {
  ObjectRecord* object = InUse(handle);
  if (object == nullptr || object->animFirst == 0) return 1;
  if (!Animation.evaluationValid) {
    AnimCompileAllObjects();
    object = GetObjectRecordRaw(handle);
    targetOnChain = false;
  }
  Animation.currentFrame = 0;
  AnimScene& scene = AnimSceneOps();
  const std::int16_t activeCamera = scene.ActiveCamera();
  const std::optional<std::uint32_t> restoredDrawn =
      RestoreFromSnapshot(scene, handle, backward != 0 ? kSnapshotB : kSnapshotA);
  const std::int32_t first = object->animFirst;
  // A backward walk starts at the list's last node, found from here.
  const std::int32_t from = backward != 0 && targetOnChain && target != 0 ? target : first;
  // The effects are gathered first and applied in walk order; a walk that
  // fails half-way still applies those before the failure. The walk is kept
  // while the list stays as it is.
  bool failed = false, stateNodes = false;
  if (const GatheredWalk* kept = KeptWalk(handle, first, target, backward, from)) {
    stateNodes = kept->stateNodes;
    ApplyReplaySteps(scene, handle, target, backward, kept->steps, true, kept->stamp);
  } else {
    std::vector<ReplayStep> steps = std::move(stepScratch);
    std::uint64_t stamp = 0;
    // The walks read nodes only.
    const AnimNodeReader nodes = AnimNodesForReading();
    std::int32_t i = from;
    if (backward != 0) {
      for (const AnimNode* node = nodes.At(i); node != nullptr && node->next != 0; node = nodes.At(i)) i = node->next;
    }
    GatheredWalk walk;
    walk.steps = std::move(steps);
    Gather(nodes, i, target, backward, &walk);
    const GatheredWalk* made = walk.failed ? nullptr : KeepWalk(handle, first, target, backward, from, walk);
    if (made != nullptr) stamp = made->stamp;
    steps = std::move(walk.steps);
    failed = walk.failed;
    stateNodes = walk.stateNodes;
    ApplyReplaySteps(scene, handle, target, backward, steps, !failed, stamp);
    stepScratch = std::move(steps);
  }
  scene.SetActiveCamera(activeCamera);
  if (failed) return 0;

  object = GetObjectRecordRaw(handle);
  // The start state's drawn bit, as read for the restore when that was from snapshot A.
  std::optional<std::uint32_t> startDrawn = backward == 0 ? restoredDrawn : std::nullopt;
  if (backward != 0) {
    if (const ObjectRecord* start = AnimSnapshotObject(kSnapshotA, handle)) startDrawn = start->flags & kObjectDrawn;
  }
  if (startDrawn) object->flags = (object->flags & ~kObjectDrawn) | *startDrawn;
  scene.RestoreMorphVertices(handle);
  AnimNode head;
  if (AnimNodeRead(&head, first) == 0) return 0;
  const float base = head.Float(8);
  if (base >= 0.0f) {
    const bool part = HasGeneratedPart(*object);
    scene.RestoreShapeSnapshot(part ? object->partIndex : object->dataIndex, static_cast<std::int32_t>(base),
                               part ? 1 : 0);
    if (part) *meshChanged = 1;
  }
  if (!stateNodes || NoStateNodesBefore(handle, first, target)) return 1;
  return ReplayStateEffects(scene, handle, first, target, meshChanged);
}

}  // namespace

extern "C" {

int AnimReplayToInterval(std::int16_t handle, std::int32_t target, int backward, int* meshChanged) {
  return Replay(handle, target, backward, meshChanged, false);
}

int AnimPoseObjectAtFrame(std::int16_t handle, std::int32_t position, double sceneDuration, std::int32_t sceneSteps) {
  ObjectRecord* object = InUse(handle);
  if (object == nullptr || object->animFirst == 0) return 1;
  const std::uint32_t kind = ObjectKind(*object);
  if (kind == kKindSystemCamera) return 1;
  if ((PlaybackOptions & kPlayCamerasOnly) != 0 && kind != kKindCamera) return 1;
  AnimScene& scene = AnimSceneOps();
  scene.SetCurrentObject(handle);
  if (AnimLocateInterval(handle, position, sceneDuration, sceneSteps) == 0) return 0;
  object = GetObjectRecordRaw(handle);
  const std::int32_t header = object->animCursor;
  const std::int32_t k = object->animIndexA;
  const std::int32_t s = object->animIndexB - k;
  const int backward = sceneSteps - s < s ? 1 : 0;
  int meshChanged = 0;
  if (Replay(handle, header, backward, &meshChanged, true) == 0) return 0;
  if (k != 0 && position > s && header != 0) {
    const std::int32_t n = std::min(position - s, k);
    const float t = static_cast<float>(n) / static_cast<float>(k);
    const AnimNodeReader nodes = AnimNodesForReading();
    const AnimNode* h = nodes.At(header);
    if (h == nullptr) return 0;
    if (const std::int32_t after = h->next; after != 0) {
      const AnimNode* next = nodes.At(after);
      if (next == nullptr) return 0;
      if (!next->IsHeader() && ApplyIntervalEffects(handle, t, after, &meshChanged) == 0) return 0;
    }
  }
  object = GetObjectRecordRaw(handle);
  if (meshChanged != 0 && HasGeneratedPart(*object)) scene.RegeneratePartMesh(object->partIndex);
  return 1;
}

}  // extern "C"
