#include "animation/replay_cache.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "animation/anim_scene.h"
#include "animation/effect_blocks.h"
#include "animation/effect_dispatch.h"
#include "geometry/object_store.h"
#include "geometry/object_rotation.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "scene/current_object.h"

namespace {

// Kept replays per object; the oldest gives way beyond this.
constexpr std::size_t kEntriesPerObject = 48;

// What the kept effects read and write: the transform, the highlight, the
// colour and (for the scales) the pivot.
struct PoseState {
  Matrix4 transform;
  float surfaceLevel;
  float surfaceSpread;
  std::uint8_t color[4];
  Vector3 pivot;
};
static_assert(sizeof(PoseState) == 88);

PoseState Capture(const ObjectRecord& object) {
  PoseState s;
  s.transform = object.transform;
  s.surfaceLevel = object.surfaceLevel;
  s.surfaceSpread = object.surfaceSpread;
  std::memcpy(s.color, object.color, sizeof s.color);
  s.pivot = object.pivot;
  return s;
}

bool Same(const PoseState& a, const PoseState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A kept replay of steps to a target in one direction (its key) from a start state.
struct Entry {
  PoseState start{};
  PoseState end{};
  std::vector<ReplayStep> steps;
  std::uint64_t stamp = 0;
  // The geometry core's current-object matrix (and its inverse's source) as the last
  // move, scale or stretch left them.
  bool setsMatrix = false;
  Matrix4 matrix{};
  Matrix4 inverse{};
};

// An entry's target and direction in one word, so that a look-up reads the
// entries' keys side by side instead of one entry after another.
std::uint64_t EntryKey(std::int32_t target, int backward) {
  return std::uint64_t{static_cast<std::uint32_t>(target)} << 32 | static_cast<std::uint32_t>(backward);
}

struct ObjectEntries {
  std::vector<Entry> entries;
  std::vector<std::uint64_t> keys;  // keys[i] is entries[i]'s
  std::size_t nextVictim = 0;
  // The entry found last, looked at first: poses at following frames of one
  // interval replay the same steps. No two entries answer one look-up.
  std::size_t lastFound = 0;
};

std::vector<ObjectEntries> kept;

bool IsScale(std::int32_t kind) { return kind >= kEffectScaleX && kind <= kEffectScaleZ; }

bool SetsMatrix(std::int32_t kind) {
  return (kind >= kEffectMoveX && kind <= kEffectScaleZ) || kind == kEffectStretch;
}

// Effects that act on the current object's own transform, colour or
// highlight only (the scene-axis scales read the ancestors, the camera and
// light effects other records).
bool IsOwnStateEffect(std::int32_t kind) {
  return kind == kEffectRot || (kind >= kEffectMoveX && kind <= kEffectScaleZ) ||
         (kind >= kEffectColorRed && kind <= kEffectRoughness) || kind == kEffectStretch;
}

bool KeepableObject(AnimScene& scene, std::int16_t handle, const ObjectRecord& object) {
  if (!AnimSceneIsCore(scene) || handle != CurrentObjectHandle) return false;
  const std::uint32_t kind = ObjectKind(object);
  return kind == kKindMesh || kind == kKindGroup;
}

// Whether the steps' replay may be kept for the object; the pivot is part of
// a kept replay's start state, so steps that found one kept are keepable.
bool KeepableSteps(const ObjectRecord& object, const std::vector<ReplayStep>& steps) {
  const bool pivotSet = object.pivot.x != 0.0f || object.pivot.y != 0.0f || object.pivot.z != 0.0f;
  for (const ReplayStep& step : steps) {
    if (!IsOwnStateEffect(step.kind)) return false;
    // An unset pivot is taken from the selection.
    if (IsScale(step.kind) && !pivotSet) return false;
  }
  return true;
}

// Steps being applied, copied first: the scene's operations may change what
// the steps were read from.
std::vector<ReplayStep> applyScratch;

void Apply(AnimScene& scene, std::int16_t handle, const std::vector<ReplayStep>& steps) {
  std::vector<ReplayStep> own = std::move(applyScratch);
  own.assign(steps.begin(), steps.end());
  for (const ReplayStep& step : own) ApplyEffectValue(scene, handle, step.kind, step.value, step.points);
  applyScratch = std::move(own);
}

bool SameSteps(const std::vector<ReplayStep>& a, const std::vector<ReplayStep>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

}  // namespace

void ApplyReplaySteps(AnimScene& scene, std::int16_t handle, std::int32_t target, int backward,
                      const std::vector<ReplayStep>& steps, bool keep, std::uint64_t stamp) {
  ObjectRecord* object = GetObjectRecordRaw(handle);
  if (!keep || steps.empty() || object == nullptr || !KeepableObject(scene, handle, *object)) {
    Apply(scene, handle, steps);
    return;
  }
  const PoseState start = Capture(*object);
  if (kept.size() <= static_cast<std::size_t>(handle)) kept.resize(static_cast<std::size_t>(handle) + 1);
  ObjectEntries& slot = kept[static_cast<std::size_t>(handle)];
  const std::uint64_t key = EntryKey(target, backward);
  auto answers = [&](std::size_t i) {
    if (slot.keys[i] != key) return false;
    const Entry& e = slot.entries[i];
    return Same(e.start, start) && ((stamp != 0 && e.stamp == stamp) || SameSteps(e.steps, steps));
  };
  std::size_t found = slot.keys.size();
  if (slot.lastFound < slot.keys.size() && answers(slot.lastFound)) {
    found = slot.lastFound;
  } else {
    for (std::size_t i = 0; i < slot.keys.size(); ++i) {
      if (answers(i)) {
        found = i;
        break;
      }
    }
  }
  if (found < slot.keys.size()) {
    slot.lastFound = found;
    const Entry& e = slot.entries[found];
    object->transform = e.end.transform;
    object->surfaceLevel = e.end.surfaceLevel;
    object->surfaceSpread = e.end.surfaceSpread;
    std::memcpy(object->color, e.end.color, sizeof object->color);
    if (e.setsMatrix) {
      CurrentObjectMatrix = e.matrix;
      CurrentObjectInverseSource = e.inverse;
    }
    SceneChangedFlag = 1;
    return;
  }
  if (!KeepableSteps(*object, steps)) {
    Apply(scene, handle, steps);
    return;
  }
  std::vector<ReplayStep> applied(steps);
  Apply(scene, handle, applied);
  object = GetObjectRecordRaw(handle);
  Entry* e;
  if (slot.entries.size() < kEntriesPerObject) {
    e = &slot.entries.emplace_back();
    slot.keys.push_back(key);
  } else {
    e = &slot.entries[slot.nextVictim];
    slot.keys[slot.nextVictim] = key;
    slot.nextVictim = (slot.nextVictim + 1) % kEntriesPerObject;
  }
  e->start = start;
  e->end = Capture(*object);
  e->steps = std::move(applied);
  e->stamp = stamp;
  e->setsMatrix = false;
  for (const ReplayStep& step : e->steps) e->setsMatrix = e->setsMatrix || SetsMatrix(step.kind);
  e->matrix = CurrentObjectMatrix;
  e->inverse = CurrentObjectInverseSource;
}

void ClearReplayCache() { std::vector<ObjectEntries>().swap(kept); }
