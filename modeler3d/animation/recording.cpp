/*
 * Turns edits of scene objects into animation data: effects with an ease in the node list of the
 * object, or changes to the stored start and end records. AnimRecordChange sorts incoming changes
 * and hands those with values to AnimRecordEffect, which makes sure a keyframe exists and appends
 * the effect to the current interval. When there is no current header, the change goes into the
 * start snapshot instead. Edit mode 0 then adds an inverse effect to the following interval, while
 * mode 1 may remove later effects of the same code. Texture morphs take their own route through
 * RecordTargetMorph. The functions share the global Animation state, above all its current frame,
 * edit mode and pending ease.
 */
#include "animation/recording.h"

#include <algorithm>
#include <cstring>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/effect_blocks.h"
#include "animation/keyframes.h"
#include "animation/node_store.h"
#include "animation/shape_snapshots.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation/upkeep.h"
#include "images/file_path.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

namespace {

constexpr int kLinksChanged = 23;
constexpr int kObjectAdded = 30;
constexpr int kRenamed = 32;
constexpr std::uint32_t kChanged = kObjectAnimState25;
constexpr std::uint32_t kGeometryChanged = 0x1;  // an effect's flags: the change altered the geometry
// The word in an object's first node under which its shape copy is kept; a negative float there
// means that none has been stored.
constexpr int kFirstCopyWord = 7;

// The payload that goes with a change code: seven floats, one float, nothing at all, or no
// recording.
enum class Value { kNone, kAxis, kFloat, kEmpty };

Value ValueOf(int code) {
  switch (code) {
    case 3: case 7: case 8: case 17: case 34: case 55: case 56: case 57: case 60: return Value::kAxis;
    case 11: case 12: case 13: case 14: case 20: case 35: case 36: case 37: case 38: case 39: case 40: case 41:
    case 42: case 43: case 44: case 45: case 46: case 47: case 48: case 49: case 50: case 52: case 53: case 54:
    case 58:
      return Value::kFloat;
    case 18: case 19: return Value::kEmpty;
    default: return Value::kNone;
  }
}

// Codes whose value multiplies, so 1 is neutral and the inverse is the reciprocal. The other
// single values are neutral at 0 and are inverted by negation.
bool IsFactorCode(int code) { return code == 11 || (code >= 38 && code <= 40) || (code >= 48 && code <= 50); }

// Tells whether a value changes next to nothing: close to 1 for a factor, close to 0 otherwise.
// Codes 18, 19 and 20 are exempt, as their value is not an amount.
bool Negligible(int code, float v) {
  if (code == 20 || code == 18 || code == 19) return false;
  if (IsFactorCode(code)) return v >= 0.999999f && v <= 1.00001f;
  return v >= -0.00001f && v <= 0.00001f;
}

// Gives null for a negative or out-of-range handle, such as a link of -1. Callers fetch the record
// again after calls that work on the node store instead of keeping the pointer; new code should do
// the same.
ObjectRecord* Live(std::int16_t handle) {
  if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count) return nullptr;
  return GetObjectRecordRaw(handle);
}

// The interval header the editor stands in: none at frame 1.
std::int32_t CurrentHeader(const ObjectRecord& object) {
  return Animation.currentFrame == 1 ? 0 : object.animCursor;
}

// Changes one field of the object's start and end records.
template <typename Change>
void InBothSnapshots(std::int16_t handle, Change change) {
  for (SnapshotSet set : {kSnapshotA, kSnapshotB}) {
    ObjectRecord record;
    // A set that does not hold the object is skipped. The whole record is read, altered and
    // written back, so its other fields survive.
    if (AnimSnapshotGetObject(set, handle, &record) == 0) continue;
    change(record);
    AnimSnapshotSetObject(set, &record, handle);
  }
}

// Brings a new object into both snapshots and gives it a first interval. The neighbours' stored
// links are patched first, so that the start and end records describe the same tree as the live
// scene.
void ObjectAdded(std::int16_t h) {
  ObjectRecord* object = Live(h);
  if (object == nullptr) return;
  const std::int16_t p = object->backLink;
  // No back link means that the object heads the scene's list, so the snapshots must start from it
  // as well.
  if (p == -1) {
    Animation.snapshotFirstObject = h;
  } else if (const ObjectRecord* parent = Live(p)) {
    // The back link names either the parent or the previous sibling; which of that record's links
    // points here tells the two apart.
    if (parent->firstChild == h) {
      InBothSnapshots(p, [h](ObjectRecord& r) { r.firstChild = h; });
    } else if (parent->nextSibling == h) {
      InBothSnapshots(p, [h](ObjectRecord& r) { r.nextSibling = h; });
    }
  }
  if (object->nextSibling >= 0) InBothSnapshots(object->nextSibling, [h](ObjectRecord& r) { r.backLink = h; });
  if (object->firstChild >= 0) InBothSnapshots(object->firstChild, [h](ObjectRecord& r) { r.backLink = h; });
  AnimNode work;
  std::int32_t first = 0;
  if (AnimCreateFirstInterval(h, &work, &first) != 0) return;
  object = Live(h);
  object->flags &= ~kObjectAnimState27;
  float duration = 0.0f;
  std::int32_t frames = 0;
  AnimGetSceneLength(&duration, &frames);
  const std::int32_t n = Animation.currentFrame;
  // Frames count from 1 while the locating calls take positions from 0. At frame 5 of 30 this
  // passes 4 and 29, and the object alone is then located at 3 below.
  if (n != 0) AnimLocateAll(n - 1, duration, frames - 1);
  // The copy is taken only after everything has been located, and goes to both sets because a new
  // object starts and ends alike. The state flags are cleared in the copy, not in the live record.
  ObjectRecord copy = *Live(h);
  copy.flags &= ~(kObjectAnimState25 | kObjectAnimState24 | kObjectAnimState27);
  AnimBufferAppendA(&copy, h);
  AnimBufferAppendB(&copy, h);
  // A light keeps its values in a separate record, which has to be stored beside the object.
  if (ObjectKind(copy) == kKindLight) {
    LightRecord light;
    if (GetLightRecordCopy(static_cast<std::uint16_t>(copy.dataIndex), &light) == 0) {
      AnimSnapshotSetLight(kSnapshotA, &light, copy.dataIndex);
      AnimSnapshotSetLight(kSnapshotB, &light, copy.dataIndex);
    }
  }
  if (n != 0) {
    AnimLocateInterval(h, n - 2, duration, frames - 1);
  } else if (frames != 1) {
    AnimLocateInterval(h, frames - 2, duration, frames - 1);
  }
}

// The first effect of code in the interval that starts after header (at
// the first node when header is 0): its ease, when it has one.
bool EaseOfFirstIn(std::int32_t start, int code, EaseRecord* ease) {
  // False means only that a node could not be read. Reaching the next header or the end of the
  // list is a success that leaves ease as the caller set it.
  for (std::int32_t i = start; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    if (node.IsHeader()) return true;
    if (node.type == code) {
      *ease = node.Ease();
      return true;
    }
    i = node.next;
  }
  return true;
}

// Declared ahead because AnimRecordEffect calls it, while its definition follows further down.
int RecordTargetMorph(std::int16_t h, const void* value, std::int32_t size, std::uint32_t flags, EaseRecord ease);

}  // namespace

extern "C" {

int AnimNearZero(double x) { return x >= -0.005 && x <= 0.005 ? 1 : 0; }

void AnimDefaultEase(int code, EaseRecord* ease) {
  // Codes outside this list get the accelerating ease, among them 18 and 19 and the single-value
  // codes 20, 41, 46 and 47.
  const bool spline = code == 3 || code == 7 || code == 8 || (code >= 11 && code <= 14) || code == 17 ||
                      code == 34 || (code >= 35 && code <= 40) || (code >= 42 && code <= 45) ||
                      (code >= 48 && code <= 50) || (code >= 52 && code <= 58) || code == 60;
  *ease = spline ? EaseRecord{kEaseSpline, {-0.4f, 0.0f, 0.0f}} : EaseRecord{kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
}

// Stores the object's present state as its start state, together with its camera or light record.
// It answers 1 on every path, so the result does not tell whether anything was stored.
int AnimSnapshotObject(std::int16_t handle) {
  if (AnimationModeFlag == 0) return 1;
  const ObjectRecord* object = Live(handle);
  if (object == nullptr) return 1;
  ObjectRecord copy = *object;
  copy.flags &= ~kChanged;
  AnimBufferAppendA(&copy, handle);
  const std::uint32_t kind = ObjectKind(copy);
  if (kind == kKindCamera) {
    // The camera is kept as it is without the reduced zoom.
    int reduced = 0;
    AnimSuspendReducedZoom(&reduced);
    CameraRecord camera;
    if (GetCameraRecordCopy(static_cast<std::uint16_t>(copy.dataIndex), &camera) == 0) {
      AnimSnapshotSetCamera(kSnapshotA, &camera, copy.dataIndex);
    }
    // Stands outside the test so that the zoom is put back even when the camera could not be read.
    AnimRestoreReducedZoom(reduced);
  } else if (kind == kKindLight) {
    LightRecord light;
    if (GetLightRecordCopy(static_cast<std::uint16_t>(copy.dataIndex), &light) == 0) {
      AnimSnapshotSetLight(kSnapshotA, &light, copy.dataIndex);
    }
  }
  return 1;
}

// Guarantees a first interval, and a keyframe at the current frame, before an effect is recorded.
// Zero means failure.
int AnimEnsureFirstInterval(std::int16_t handle) {
  ObjectRecord* object = Live(handle);
  if (object == nullptr) return 0;
  if (object->animFirst == 0) {
    AnimNode work;
    std::int32_t first = 0;
    if (AnimCreateFirstInterval(handle, &work, &first) != 0) return 0;
    object = Live(handle);
  }
  const std::int32_t n = Animation.currentFrame;
  if (n == 0) return 1;
  bool follows = false;
  // Looks for a header after the current one, since the position of the keyframe is worked out
  // differently in the last interval.
  for (std::int32_t i = object->animCursor; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return 0;
    if (node.IsHeader() && i != object->animCursor) {
      follows = true;
      break;
    }
    i = node.next;
  }
  // k is the keyframe position counted from 0. With a following header and animIndexB 10, frame 11
  // already has its keyframe and frame 15 inserts one at 14. In the last interval, indices 30 and
  // 10 give k = 20, which matches frame 21.
  const std::int32_t k = follows ? object->animIndexB : object->animIndexB - object->animIndexA;
  if (n != k + 1 && n != 1) return InsertKeyframe(handle, n - 1);
  return 1;
}

// Removes the later effects of a code, through all following intervals to the end of the list. The
// given node itself stays, as the walk starts after it.
int AnimPropagateEffect(std::int16_t handle, std::int32_t node, int code) {
  AnimNode start;
  if (AnimNodeRead(&start, node) == 0) return 0;
  // Codes 18 and 19 are opposites of one switch, so either one also removes the other.
  const bool visibility = code == 18 || code == 19;
  for (std::int32_t i = start.next; i != 0;) {
    AnimNode n;
    if (AnimNodeRead(&n, i) == 0) return 0;
    const bool match = !n.IsHeader() && (n.type == code || (visibility && (n.type == 18 || n.type == 19)));
    std::int32_t next = n.next;
    if (match) {
      // An effect can occupy several nodes. ReadEffectBlock moves end to the last of them, and the
      // link behind it must be read before the removal takes the nodes away.
      std::int32_t end = i;
      EffectBlock block;
      if (ReadEffectBlock(&end, &block, 0) == 0) return 0;
      AnimNode tail;
      if (AnimNodeRead(&tail, end) == 0) return 0;
      next = tail.next;
      if (AnimRemoveEffect(handle, i) == 0) return 0;
    }
    i = next;
  }
  return 1;
}

// Adds the opposite of an effect to the interval after header, so that the change does not carry
// on beyond it. With header 0 the search starts at the first node itself.
int AnimAppendInverse(std::int16_t handle, std::int32_t header, int code, const void* value, std::int32_t size,
                      std::uint32_t flags, const EaseRecord* ease) {
  ObjectRecord* object = Live(handle);
  if (object == nullptr) return 0;
  std::int32_t i = object->animFirst;
  if (header != 0) {
    AnimNode c;
    if (AnimNodeRead(&c, header) == 0) return 0;
    i = c.next;
  }
  std::int32_t next = 0;
  for (; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return 0;
    if (node.IsHeader()) {
      // Nothing follows that would need the way back, which counts as success.
      if (node.type == kNodeLastInterval) return 1;
      next = i;
      break;
    }
    i = node.next;
  }
  if (next == 0) return 1;
  Animation.evaluationValid = false;
  if (code >= kEffectPage) return 1;
  EffectBlock inverse{};
  if (size > 0) std::memcpy(inverse.bytes, value, static_cast<std::size_t>(size));
  int inverseCode = code;
  if (code == kEffectTextureMorph) {
    FilePath target;
    std::memcpy(&target, inverse.bytes, sizeof target);
    std::int32_t inverseSize = 0;
    // A morph has no arithmetic inverse; the call replaces the target path and its size with those
    // for the way back.
    if (AnimTargetMorphInverse(handle, next, &target, &inverseSize) == 0) return 0;
    Live(handle)->flags |= kChanged;
    std::int32_t at = next;
    return AnimAppendEffect(handle, &at, code, &target, inverseSize, flags, ease);
  }
  // Only the first float is inverted, so an axis stored in the other words is kept. Code 11 with 2
  // gives 0.5, code 12 with 3 gives -3, and code 18 becomes 19. A factor of 0 has no reciprocal
  // and fails.
  switch (ValueOf(code)) {
    case Value::kAxis:
      if (code == 60) {
        if (inverse.floats[0] == 0.0f) return 0;
        inverse.floats[0] = 1.0f / inverse.floats[0];
      } else {
        inverse.floats[0] = -inverse.floats[0];
      }
      break;
    case Value::kFloat:
      if (code == kEffectMetamorph) {
        // The value is the number of a morph, so it is replaced by the number of a newly created
        // reverse morph; 0 reports failure.
        const int reverse = AnimSceneOps().CreateReverseMorph(static_cast<int>(inverse.floats[0]));
        if (reverse == 0) return 0;
        inverse.floats[0] = static_cast<float>(reverse);
      } else if (IsFactorCode(code)) {
        if (inverse.floats[0] == 0.0f) return 0;
        inverse.floats[0] = 1.0f / inverse.floats[0];
      } else {
        inverse.floats[0] = -inverse.floats[0];
      }
      break;
    case Value::kEmpty: inverseCode = code == 18 ? 19 : 18; break;
    case Value::kNone: return 0;
  }
  Live(handle)->flags |= kChanged;
  std::int32_t at = next;
  return AnimAppendEffect(handle, &at, inverseCode, inverse.bytes, size, flags, ease);
}

// Records one effect at the current frame. Returns 0 when done or when animation is off, -1 on
// failure, and for a second texture morph in the same interval the -2 of RecordTargetMorph.
int AnimRecordEffect(int code, std::int16_t h, const void* value, std::int32_t size, std::uint32_t flags) {
  if (AnimationModeFlag == 0) return 0;
  // A pending ease serves a single recording: it is copied for the effect (e1) and its inverse
  // (e2), then cleared before any step can fail.
  EaseRecord e1 = Animation.pendingEase;
  EaseRecord e2 = Animation.pendingEase;
  Animation.pendingEase.kind = 0;
  if (AnimEnsureFirstInterval(h) == 0) return -1;
  ObjectRecord* object = Live(h);
  if (code == kEffectTextureMorph) return RecordTargetMorph(h, value, size, flags, e1);
  const std::int32_t c = CurrentHeader(*object);
  if (c == 0 && Animation.currentFrame == 0) return -1;
  Animation.evaluationValid = false;
  std::int32_t insertion = 0;
  bool append = false;
  if (c != 0) {
    AnimNode header;
    if (AnimNodeRead(&header, c) == 0) return -1;
    // Marks the interval as one with changes. AnimRecordChange restores the earlier type when the
    // value turns out to be negligible.
    header.type = kNodeInterval;
    if (AnimNodeWrite(&header, c) == 0) return -1;
    insertion = c;
    append = true;
    bool easeTaken = false;
    std::int32_t i = header.next;
    for (; i != 0;) {
      AnimNode node;
      if (AnimNodeRead(&node, i) == 0) return -1;
      if (node.IsHeader()) break;
      insertion = i;
      // The first effect of the same code in the interval lends its ease, so repeated edits move
      // alike.
      if (node.type == code && !easeTaken) {
        e1 = node.Ease();
        easeTaken = true;
      }
      // An interval needs only one of the codes 18 and 19, so an existing node is switched over
      // and nothing is appended.
      if ((code == 18 || code == 19) && (node.type == 18 || node.type == 19)) {
        node.type = code;
        if (AnimNodeWrite(&node, i) == 0) return -1;
        Live(h)->flags |= kChanged;
        append = false;
        break;
      }
      i = node.next;
    }
    if (i != 0) {
      AnimNode next;
      // The inverse takes its ease from an effect of the same code further on, if there is one.
      if (AnimNodeRead(&next, i) == 0 || !EaseOfFirstIn(next.next, code, &e2)) return -1;
    }
  } else {
    // Without a current header the change belongs to the start state: the snapshot is taken again
    // and no forward effect is added.
    AnimSnapshotObject(h);
    AnimNode first;
    if (AnimNodeRead(&first, Live(h)->animFirst) == 0 || !EaseOfFirstIn(first.next, code, &e2)) return -1;
    if ((flags & kGeometryChanged) != 0 &&
        StoreObjectShapeCopy(h, Live(h)->animFirst, kFirstCopyWord, nullptr) == 0) {
      return -1;
    }
    // In this mode the new start state simply stands, so no inverse is wanted and the work ends
    // here.
    if (Animation.editMode == 1) {
      if ((code == 18 || code == 19) && AnimPropagateEffect(h, Live(h)->animFirst, code) == 0) return -1;
      Live(h)->flags |= kChanged;
      return 0;
    }
  }
  // Kind 0 stands for no ease, neither pending nor found on an earlier effect.
  if (e1.kind == 0) AnimDefaultEase(code, &e1);
  if (e2.kind == 0) AnimDefaultEase(code, &e2);
  if (append) {
    if (AnimAppendEffect(h, &insertion, code, value, size, flags, &e1) == 0) return -1;
    Live(h)->flags |= kChanged;
  }
  if (Animation.currentFrame != 0) {
    if (Animation.editMode == 0) {
      AnimAppendInverse(h, c, code, value, size, flags, &e2);
      Live(h)->flags |= kChanged;
    } else if (append && (code == 18 || code == 19)) {
      if (AnimPropagateEffect(h, insertion, code) == 0) return -1;
    }
  }
  if ((flags & kGeometryChanged) != 0) {
    AnimNode first;
    const std::int32_t head = Live(h)->animFirst;
    if (AnimNodeRead(&first, head) == 0) return -1;
    // A geometry change needs a shape copy in the first node; one that is already there is not
    // replaced.
    if (first.Float(kFirstCopyWord) < 0.0f && StoreObjectShapeCopy(h, head, kFirstCopyWord, nullptr) == 0) return -1;
  }
  return 0;
}

}  // extern "C"

namespace {

// At frame 1 the target is the start shape's: the first copy keeps the
// present model under the target's name, and the way back opens the first
// interval.
int RecordFirstFrameTarget(std::int16_t h, const void* value, std::int32_t size, std::uint32_t flags,
                           const EaseRecord& ease) {
  if (Animation.editMode == 0 && AnimAppendInverse(h, 0, kEffectTextureMorph, value, size, flags, &ease) == 0) {
    return -1;
  }
  FilePath target{};
  // The copy is bounded by the path structure, a negative size counts as 0, and the rest stays
  // zero.
  std::memcpy(&target, value, std::min(sizeof target, static_cast<std::size_t>(size > 0 ? size : 0)));
  char name[kShapeHeaderSize] = {};
  // Leaves the last byte zero, so a longer name is cut but still terminated.
  std::memcpy(name, target.name, sizeof name - 1);
  const std::int32_t first = Live(h)->animFirst;
  if (StoreObjectShapeCopy(h, first, kFirstCopyWord, name) == 0) return -1;
  Live(h)->flags &= ~kObjectAnimState24;
  if (Animation.editMode == 1 && AnimPropagateEffect(h, first, kEffectTextureMorph) == 0) return -1;
  return 0;
}

// A texture morph toward the file of value: one to an interval.
int RecordTargetMorph(std::int16_t h, const void* value, std::int32_t size, std::uint32_t flags, EaseRecord ease) {
  const std::int32_t c = CurrentHeader(*Live(h));
  if (c == 0 && Animation.currentFrame == 0) return -1;
  Animation.evaluationValid = false;
  if (ease.kind == 0) ease = EaseRecord{kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
  if (c == 0) return RecordFirstFrameTarget(h, value, size, flags, ease);
  AnimNode header;
  if (AnimNodeRead(&header, c) == 0) return -1;
  header.type = kNodeInterval;
  if (AnimNodeWrite(&header, c) == 0) return -1;
  std::int32_t last = c;
  for (std::int32_t i = header.next; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return -1;
    if (node.IsHeader()) break;
    // A second morph in the interval is refused before any effect or inverse has been added.
    if (node.type == kEffectTextureMorph) return -2;
    last = i;
    i = node.next;
  }
  // The way back is recorded before the morph itself, so if it fails no forward morph is left
  // without its inverse.
  if (Animation.editMode == 0 && Animation.currentFrame != 0 &&
      AnimAppendInverse(h, c, kEffectTextureMorph, value, size, flags, &ease) == 0) {
    return -1;
  }
  if (AnimAppendEffect(h, &last, kEffectTextureMorph, value, size, flags, &ease) == 0) return -1;
  if (Animation.editMode == 1 && Animation.currentFrame != 0 &&
      AnimPropagateEffect(h, last, kEffectTextureMorph) == 0) {
    return -1;
  }
  ObjectRecord* object = Live(h);
  object->flags = (object->flags & ~kObjectAnimState24) | kChanged;
  return 0;
}

}  // namespace

extern "C" {

// Applies an attribute change to the start and end records. Each stored record is loaded into the
// live object, changed by SetObjectAttr and read back, so the snapshots follow the same rules as a
// direct edit.
int AnimRecordObjectValue(std::int16_t h, int code, const void* value, int) {
  if (AnimationModeFlag == 0) return 0;
  ObjectRecord live;
  if (GetObjectRecordCopy(h, &live) != 0) return 0;
  for (SnapshotSet set : {kSnapshotA, kSnapshotB}) {
    ObjectRecord stored;
    if (AnimSnapshotGetObject(set, h, &stored) == 0) continue;
    SetObjectRecord(h, &stored);
    SetObjectAttr(h, code, value);
    GetObjectRecordCopy(h, &stored);
    AnimSnapshotSetObject(set, &stored, h);
  }
  // The loop leaves a snapshot in the live object, so the saved record has to be put back last.
  SetObjectRecord(h, &live);
  return 0;
}

int AnimRecordObjectFlags(std::int16_t h) {
  const ObjectRecord* object = Live(h);
  if (object == nullptr) return 1;
  // Only the low 12 bits of the state are passed on: 0x5A3F gives 0xA3F. The 37 below is an
  // attribute number for SetObjectAttr, not an effect code.
  const std::int32_t bits = static_cast<std::int32_t>(object->state & 0xFFFu);
  AnimRecordObjectValue(h, 37, &bits, 0);
  return 1;
}

// Entry point for changes to an object. Additions and link changes are handled first because they
// apply whether or not the object has an interval; the remaining codes depend on that.
void AnimRecordChange(int code, std::int16_t h, const double values[kRecordValues]) {
  if (AnimationModeFlag == 0) return;
  ObjectRecord* object = Live(h);
  if (object == nullptr) return;
  if (code == kObjectAdded) {
    ObjectAdded(h);
    return;
  }
  if (code == kLinksChanged) {
    const ObjectRecord live = *object;
    ObjectRecord start;
    // Only the three links are copied, so other live values do not slip into the start record.
    if (AnimSnapshotGetObject(kSnapshotA, h, &start) != 0) {
      start.backLink = live.backLink;
      start.nextSibling = live.nextSibling;
      start.firstChild = live.firstChild;
      AnimSnapshotSetObject(kSnapshotA, &start, h);
    }
    return;
  }
  // An object with no intervals has just a start state, so a fresh snapshot covers the change, a
  // new name included.
  if (object->animCursor == 0 && object->animFirst == 0) {
    AnimSnapshotObject(h);
    return;
  }
  if (code == kRenamed) {
    ObjectRecord start;
    if (AnimSnapshotGetObject(kSnapshotA, h, &start) != 0) {
      std::memcpy(start.name, object->name, sizeof start.name);
      AnimSnapshotSetObject(kSnapshotA, &start, h);
    }
    return;
  }
  // This camera gets no effects; its record is stored as both start and end state.
  if (ObjectKind(*object) == kKindSystemCamera) {
    AnimBufferAppendA(object, h);
    AnimBufferAppendB(Live(h), h);
    return;
  }
  const std::int32_t c = CurrentHeader(*object);
  std::int32_t type = 0;
  if (c != 0) {
    AnimNode header;
    if (AnimNodeRead(&header, c) == 0) return;
    // Kept because AnimRecordEffect overwrites the type of the header.
    type = header.type;
  }
  float value[kRecordValues] = {};
  std::int32_t size = 0;
  switch (ValueOf(code)) {
    case Value::kAxis:
      for (int k = 0; k < kRecordValues; ++k) value[k] = static_cast<float>(values[k]);
      size = 28;
      break;
    case Value::kFloat:
      value[0] = static_cast<float>(values[0]);
      size = 4;
      break;
    case Value::kEmpty: break;
    case Value::kNone: return;
  }
  AnimRecordEffect(code, h, value, size, 0);
  // A negligible value is still recorded, but the header gets its old type back, so the interval
  // is not marked as changed by it. Code 12 with 0.000001 is such a case.
  if (c != 0 && Negligible(code, value[0])) {
    AnimNode header;
    if (AnimNodeRead(&header, c) == 0) return;
    header.type = type;
    AnimNodeWrite(&header, c);
  }
}

}  // extern "C"
