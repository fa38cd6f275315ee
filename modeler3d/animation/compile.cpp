/*
 * Brings an object's animation list into a normal form, interval by interval, and stores the state
 * it ends in as snapshot B. Compiling starts from snapshot A's record, installed over the live
 * object. Pass A plays an interval's effects at full strength to find where it ends; pass B then
 * merges repeated effects and takes the turns out, and re-keying writes these back in combined
 * form. The end found by pass A is the next interval's start, so the intervals must run in list
 * order. The live scene serves as the calculator, and LiveSceneKeeper puts its records back
 * afterwards.
 */
#include "animation/compile.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/effect_blocks.h"
#include "animation/node_store.h"
#include "animation/rekeying.h"
#include "animation/snapshots.h"
#include "geometry/camera_view.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/camera_records.h"
#include "scene/light_records.h"

namespace {

constexpr EaseRecord kDefaultEase{kEaseSpline, {-0.4f, 0.0f, 0.0f}};
constexpr double kSameAxisDegrees = 0.1;
constexpr double kConeLow = 0.00872664626;
constexpr double kConeHigh = 1.5271630955;
constexpr std::uint32_t kKeptFlagBits = 0x8000000 | 0x4000000 | 0x1e | 0x60 | 0x180 | 0x10000 | 0x20000 |
                                        0x40000 | 0x80000 | 0x20000000;
constexpr std::uint32_t kGeometryBit = 0x1;

ObjectRecord* Live(std::int16_t handle) { return GetObjectRecordRaw(handle); }

bool InRange(std::int32_t id, std::int32_t low, std::int32_t high) { return id >= low && id <= high; }

// Runs an operation of the current object on the working matrix.
template <typename Op>
void ThroughWorking(std::int16_t handle, Matrix4* working, Op op) {
  // The scene's operations act on the current object's live record, so the matrix is lent to that
  // record and read back afterwards. The handle must therefore be the current object, which
  // AnimCompileObject sets up first.
  Live(handle)->transform = *working;
  op();
  *working = Live(handle)->transform;
}

// The channel's present value and its bounds, for the ranged channels.
bool ChannelRange(std::int16_t handle, std::int32_t id, double* current, double* low, double* high) {
  const ObjectRecord* o = Live(handle);
  if (InRange(id, kEffectColorRed, kEffectColorAlpha)) {
    *current = o->color[id - kEffectColorRed];
    *low = 0.0;
    *high = 255.0;
  } else if (id == kEffectShininess) {
    *current = o->surfaceLevel;
    *low = 0.0;
    *high = 1.0;
  } else if (id == kEffectRoughness) {
    *current = o->surfaceSpread;
    *low = 0.1;
    *high = 25.0;
  } else if (id == kEffectConeAngle) {
    const LightRecord* light = GetLightRecord(static_cast<std::uint16_t>(o->dataIndex));
    if (light == nullptr) return false;
    *current = light->coneAngle;
    *low = kConeLow;
    *high = kConeHigh;
  } else {
    return false;
  }
  return true;
}

// Channels whose changes pass A limits to their range; AnimMergeChannelEffects only sums them,
// without applying them again. An id added here needs a branch in ChannelRange too, or its values
// go unlimited.
bool IsRanged(std::int32_t id) {
  return InRange(id, kEffectColorRed, kEffectRoughness) || id == kEffectConeAngle;
}


// An interval's turns folded into one angle about one line. The line and the ease are those of the
// latest effect, and the angle counts in that line's direction. Once two successive lines differ,
// mixed stays set, the sum has no meaning, and the re-keying is given an angle of 0 instead.
struct RotationGroup {
  bool taken = false;
  bool mixed = false;
  double angle = 0.0;
  float axis[6] = {};
  EaseRecord ease = kDefaultEase;
};

// Folds one more axis effect into the group.
void Accumulate(RotationGroup* group, const float* value, const EaseRecord& ease) {
  group->ease = ease;
  if (!group->taken) {
    group->taken = true;
    group->angle = value[0];
  } else if (!group->mixed) {
    const int same = AnimSameAxis(value + 1, group->axis, kSameAxisDegrees);
    if (same == 0) group->mixed = true;
    // The sum is turned to fit the newest line: 30 so far and then 50 about the same line gives
    // 80, but 50 about the reversed line gives 50 - 30 = 20 in the new direction.
    group->angle = same == 2 ? value[0] - group->angle : value[0] + group->angle;
  }
  std::memcpy(group->axis, value + 1, sizeof group->axis);
}

// Everything the compilation changes in the live scene, put back on every exit.
class LiveSceneKeeper {
 public:
  LiveSceneKeeper(std::int16_t handle, AnimScene& scene)
      : handle_(handle), scene_(scene), current_(CurrentObjectHandle), camera_(scene.ActiveCamera()) {
    GetObjectRecordCopy(handle, &record_);
    TheSelectionManager().SaveSelection(selection_, 0);
    const std::uint32_t kind = ObjectKind(record_);
    if (kind == kKindCamera) hasCamera_ = GetCameraRecordCopy(static_cast<std::uint16_t>(record_.dataIndex), &cameraRecord_) == 0;
    if (kind == kKindLight) hasLight_ = GetLightRecordCopy(static_cast<std::uint16_t>(record_.dataIndex), &light_) == 0;
  }
  ~LiveSceneKeeper() {
    if (hasCamera_) SetCameraRecord(static_cast<std::uint16_t>(record_.dataIndex), &cameraRecord_);
    if (hasLight_) SetLightRecord(static_cast<std::uint16_t>(record_.dataIndex), &light_);
    SetObjectRecord(handle_, &record_);
    // The saved record still has this flag, since only flagged objects get this far, so clearing
    // it has to follow SetObjectRecord. Without Succeeded the flag stays set, and the next compile
    // takes the object up again.
    if (changedCleared_) Live(handle_)->flags &= ~kObjectAnimState25;
    scene_.SetCurrentObject(current_);
    scene_.SetActiveCamera(camera_);
    TheSelectionManager().RestoreSelection(selection_);
  }
  LiveSceneKeeper(const LiveSceneKeeper&) = delete;
  LiveSceneKeeper& operator=(const LiveSceneKeeper&) = delete;

  const ObjectRecord& Record() const { return record_; }
  void Succeeded() { changedCleared_ = true; }

 private:
  std::int16_t handle_;
  AnimScene& scene_;
  std::int16_t current_;
  std::int16_t camera_;
  ObjectRecord record_{};
  SavedSelection selection_;
  CameraRecord cameraRecord_{};
  LightRecord light_{};
  bool hasCamera_ = false;
  bool hasLight_ = false;
  bool changedCleared_ = false;
};

bool IsCameraTurn(std::int32_t id) { return id == 7 || id == 8 || id == 34 || id == 55 || id == 56; }

bool IsRotationGroupOne(std::int32_t id) { return id == kEffectRot || IsCameraTurn(id) || id == kEffectRevolve || id == kEffectStretch; }

// Turns the active camera by an axis effect of ids 7, 8, 34, 55 and 56; a
// pan or tilt without points turns about the camera's own vertical or
// horizontal line.
void TurnCamera(AnimScene& scene, std::int32_t id, const float* value) {
  float p[3] = {value[1], value[2], value[3]};
  float q[3] = {value[4], value[5], value[6]};
  const bool unset = p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f && q[0] == 0.0f && q[1] == 0.0f && q[2] == 0.0f;
  if ((id == 7 || id == 8) && unset) {
    Vector3 target, position;
    GetCameraTarget(&target, &position);
    p[0] = q[0] = position.x;
    p[1] = q[1] = position.y;
    p[2] = q[2] = position.z;
    // The second point lies one unit from the first, along y for id 7 and along x for id 8: a
    // camera at (2, 3, 4) with id 7 gets the line from (2, 3, 4) to (2, 4, 4).
    q[id == 7 ? 1 : 0] += 1.0f;
  }
  if (id == 34) {
    scene.RotateCameraAboutAxisDirection(value[0], p, q);
  } else if (id == 56) {
    scene.RotateCameraAboutPositionLine(value[0], p, q);
  } else {
    scene.RotateCameraAboutLine(value[0], p, q);
  }
}

// What the compilation of a camera carries from interval to interval: the
// reference look-at, the state at the interval's start, the state pass A
// reached, and the pan and track accumulators.
struct CameraPass {
  Vector3 target{}, position{};
  Vector3 startTarget{}, startPosition{};
  double startLens = 0.0;
  Matrix4 startTransform{}, startRotation{};
  Matrix4 endTransform{}, endRotation{};
  // The camera transform after the revolve was re-keyed, or pass A's end transform when the
  // interval has no turns. The new revolve's line is expressed in it, and snapshot B gets the last
  // interval's.
  Matrix4 rekeyed{};
  RotationGroup pan;
  EaseRecord tracks[3] = {kDefaultEase, kDefaultEase, kDefaultEase};
};

// The camera as one piece of state, to be put back after a measurement.
struct CameraState {
  Vector3 target{}, position{};
  double lens = 0.0;
  Matrix4 transform{}, rotation{};
  static CameraState Read() {
    CameraState c;
    GetCameraTarget(&c.target, &c.position);
    GetCameraLens(&c.lens);
    GetCameraTransform(&c.transform);
    GetCameraRotation(&c.rotation);
    return c;
  }
  void Write() const {
    SetCameraLookAt(target, position);
    SetCameraLens(lens);
    SetCameraRotation(&rotation);
    SetCameraTransform(&transform);
  }
};

// Pass A: every effect of the interval at full strength, ranged values
// rewritten to stay in range; the working transform ends at the interval's end.
bool PassA(std::int16_t handle, std::int32_t firstEffect, bool camera, Matrix4* working) {
  AnimScene& scene = AnimSceneOps();
  for (std::int32_t i = firstEffect; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    if (node.IsHeader()) break;
    const std::int32_t effect = i;
    const std::int32_t id = node.type;
    EffectBlock block;
    if (ReadEffectBlock(&i, &block, 0) == 0) return false;
    if (id == kEffectRot) {
      ThroughWorking(handle, working, [&] { scene.TransformCurrentObject(block.floats[0], block.floats + 1, block.floats + 4); });
    } else if (id == kEffectStretch) {
      ThroughWorking(handle, working, [&] { scene.StretchCurrentObject(block.floats + 1, block.floats + 4, block.floats[0]); });
    } else if (camera && IsCameraTurn(id)) {
      TurnCamera(scene, id, block.floats);
    } else if (id == kEffectRevolve) {
      scene.RotateCameraAboutCameraLine(block.floats[0], block.floats + 1, block.floats + 4);
    } else if (id == kEffectPan) {
      scene.RotateCameraRotationAboutLine(block.floats[0], block.floats + 1, block.floats + 4);
    } else if (IsRanged(id)) {
      double c = 0.0, low = 0.0, high = 0.0;
      double v = block.floats[0];
      if (ChannelRange(handle, id, &c, &low, &high)) {
        // The change is cut, not just the result, and the cut value is stored, so that a later sum
        // leads to the same end. Red at 200 with changes +100 and -30: the first becomes 55, red
        // reaches 255 and then 225, and merging 55 and -30 gives +25, again 225. The uncut sum of
        // +70 would run past 255.
        if (c + v > high) v = high - c;
        if (c + v < low) v = low - c;
        const float stored = static_cast<float>(v);
        if (AnimWriteEffectValue(effect, &stored) == 0) return false;
      }
      AnimApplyChannelValue(handle, id, v, working);
    } else if (InRange(id, kEffectTrackX, kEffectDolly) || id == kEffectShow || id == kEffectHide ||
               InRange(id, kEffectMoveX, kEffectPerspective) || InRange(id, kEffectSceneScaleX, kEffectSceneScaleZ) ||
               InRange(id, 52, 54)) {
      AnimApplyChannelValue(handle, id, block.floats[0], working);
    }
    // A camera's turns and tracks move the camera itself and not the matrix, so the matrix is
    // fetched again after each effect.
    if (camera) GetCameraTransform(working);
    if (AnimNodeRead(&node, i) == 0) return false;
    i = node.next;
  }
  return true;
}

// Takes out every texture morph of the interval after position and puts
// back the last one there; *position ends on it.
bool CollapseTextureMorphs(std::int16_t handle, std::int32_t* position) {
  std::vector<std::uint8_t> value(400);
  std::vector<std::uint8_t> kept;
  AnimNode last{};
  EaseRecord ease{};
  AnimNode start;
  if (AnimNodeRead(&start, *position) == 0) return false;
  for (std::int32_t i = start.next; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    if (node.IsHeader()) break;
    if (node.type == kEffectTextureMorph) {
      const std::size_t needed = static_cast<std::size_t>(kEffectValueBytes + kContinuationValueBytes * ContinuationCount(node.size));
      if (value.size() < needed) value.resize(needed);
      std::int32_t at = i;
      if (AnimTakeEffect(handle, &at, value.data(), &ease) == 0) return false;
      kept.assign(value.begin(), value.begin() + needed);
      last = node;
      AnimNode before;
      if (AnimNodeRead(&before, at) == 0) return false;
      i = before.next;
      continue;
    }
    i = node.next;
  }
  // Pass B calls this with a texture morph right after position, so one is found there and
  // position moves on; with none, the list and position stay as they are.
  if (kept.empty()) return true;
  return AnimAppendEffect(handle, position, kEffectTextureMorph, kept.data(), last.size, last.flags, &ease) != 0;
}

// Pass B: the interval's effects in normal form; *walk ends on the
// interval's last node.
bool PassB(std::int16_t handle, std::int32_t header, CameraPass* camera, std::int32_t* walk, Matrix4* working,
           RotationGroup* rotations) {
  AnimNode head;
  if (AnimNodeRead(&head, header) == 0) return false;
  std::int32_t position = header;
  for (;;) {
    // position is the last node already finished, and its successor is read anew each time,
    // because taking out and merging effects change the links after it.
    AnimNode at;
    if (AnimNodeRead(&at, position) == 0) return false;
    const std::int32_t i = at.next;
    if (i == 0) break;
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    if (node.IsHeader()) break;
    if ((node.flags & kGeometryBit) != 0) {
      // AnimCompileObject zeroed the header's flags, so the bit there tells that an effect met in
      // this pass carries it. The header is read again before the write, as an old copy would undo
      // link changes made by removals.
      if (AnimNodeRead(&head, header) == 0) return false;
      head.flags |= kGeometryBit;
      if (AnimNodeWrite(&head, header) == 0) return false;
    }
    const std::int32_t id = node.type > kEffectPage ? kEffectPage : node.type;
    std::int32_t next = i;
    const bool track = InRange(id, kEffectTrackX, kEffectDolly) || InRange(id, 52, 54);
    // What is taken out here leaves no node behind, so position stays on the node before it.
    // FinishCameraInterval or AnimRekeyObjectRotation later writes the combined effects.
    if (camera != nullptr ? IsRotationGroupOne(id) || id == kEffectPan || track : id == kEffectRot) {
      EffectBlock block;
      next = i;
      if (AnimTakeEffect(handle, &next, block.bytes, &block.ease) == 0) return false;
      position = next;
      if (track) {
        // Only the ease is kept, as FinishCameraInterval works out the value from the camera's
        // measured move. Both sets of track ids share three entries, so id 53 lands in tracks[1],
        // and the last effect on an axis decides its ease.
        camera->tracks[id >= 52 ? id - 52 : id - kEffectTrackX] = block.ease;
        continue;
      }
      float* line = block.floats + 1;
      if (id == 34) {
        line[2] = -line[2];
        line[5] = -line[5];
      } else if (id == 56) {
        for (int k = 0; k < 6; ++k) line[k] += (&camera->position.x)[k % 3];
      } else if (id == kEffectRevolve) {
        for (int k = 0; k < 2; ++k) {
          // The line is given relative to the camera, with z opposite to the matrix's, hence the
          // sign changes around the transform: under an identity transform (1, 2, 3) goes in as
          // (1, 2, -3) and comes out as (1, 2, 3). FinishCameraInterval does the inverse for the
          // merged line.
          Vector3 point{line[3 * k], line[3 * k + 1], -line[3 * k + 2]};
          Mat4TransformPoint(camera->endTransform.m, &point);
          line[3 * k] = point.x;
          line[3 * k + 1] = point.y;
          line[3 * k + 2] = -point.z;
        }
      }
      Accumulate(id == kEffectPan ? &camera->pan : rotations, block.floats, block.ease);
      continue;
    }
    if (camera != nullptr && id == kEffectPerspective) {
      // Merging applies the changes to the live camera, which pass A left at the interval's end.
      // The camera is therefore set to the interval's start with the reference look-at, the
      // look-at that results becomes the new reference, and now.Write() brings pass A's state back
      // for the steps that follow.
      const CameraState now = CameraState::Read();
      SetCameraLookAt(camera->target, camera->position);
      SetCameraLens(camera->startLens);
      SetCameraRotation(&camera->startRotation);
      SetCameraTransform(&camera->startTransform);
      if (AnimMergeChannelEffects(handle, id, i, working) == 0) return false;
      GetCameraTarget(&camera->target, &camera->position);
      now.Write();
      EffectBlock block;
      if (ReadEffectBlock(&next, &block, 0) == 0) return false;
      position = next;
      continue;
    }
    if (id == kEffectZoom || id == kEffectMetamorph || InRange(id, kEffectMoveX, kEffectPerspective - 1) ||
        InRange(id, kEffectColorRed, kEffectSceneScaleZ) || id == kEffectConeAngle) {
      if (AnimMergeChannelEffects(handle, id, i, working) == 0) return false;
      EffectBlock block;
      if (ReadEffectBlock(&next, &block, 0) == 0) return false;
    } else if (id == kEffectTextureMorph) {
      next = position;
      if (!CollapseTextureMorphs(handle, &next)) return false;
    } else if (id == kEffectPage) {
      next = i;
      if (AnimCollapsePageEffects(handle, &next) == 0) return false;
    } else {
      EffectBlock block;
      if (ReadEffectBlock(&next, &block, 0) == 0) return false;
    }
    position = next;
  }
  *walk = position;
  return true;
}

// The camera's state at the interval's start, and the transform its pass A starts from.
void StartCameraInterval(CameraPass* camera, Matrix4* working) {
  GetCameraTarget(&camera->startTarget, &camera->startPosition);
  GetCameraLens(&camera->startLens);
  GetCameraTransform(&camera->startTransform);
  GetCameraRotation(&camera->startRotation);
  *working = camera->startTransform;
  camera->pan = RotationGroup{};
  for (EaseRecord& e : camera->tracks) e = kDefaultEase;
}

// The camera's interval in normal form: the reference look-at follows the
// camera's move, the turns become one Rev and one Pan, and the move that
// remains becomes track effects.
bool FinishCameraInterval(std::int16_t handle, CameraPass* camera, const RotationGroup& rotations,
                          std::int32_t* walk) {
  AnimScene& scene = AnimSceneOps();
  Vector3 target, position;
  GetCameraTarget(&target, &position);
  SetCameraLookAt(camera->startTarget, camera->startPosition);
  // The live camera does the sum: it is set to the interval's start view, moved by the distance
  // pass A covered and read back as the reference, then gets the end view again.
  scene.TranslateCamera(double{position.x} - camera->startPosition.x, double{position.y} - camera->startPosition.y,
                        double{position.z} - camera->startPosition.z);
  GetCameraTarget(&camera->target, &camera->position);
  SetCameraLookAt(target, position);

  camera->rekeyed = camera->endTransform;
  double revolve = rotations.mixed ? 0.0 : rotations.angle;
  float line[6];
  std::memcpy(line, rotations.axis, sizeof line);
  if (rotations.taken) {
    Matrix4 start = camera->startTransform;
    AnimRekeyCameraRevolve(handle, &revolve, line, line + 3, &start, &camera->endTransform, &camera->target,
                           &camera->position);
    camera->rekeyed = start;
  }
  double pan = camera->pan.mixed ? 0.0 : camera->pan.angle;
  float panLine[6];
  std::memcpy(panLine, camera->pan.axis, sizeof panLine);
  if (camera->pan.taken) {
    Matrix4 rotation = camera->startRotation;
    AnimRekeyCameraPan(&pan, panLine, panLine + 3, &rotation, &camera->endRotation);
  }

  // Comes after the revolve's re-keying, which gets the reference position by pointer; the
  // difference from the start is then the move left for the tracks. An axis whose moves cancel out
  // gets no track effect.
  const float moved[3] = {camera->position.x - camera->startPosition.x, camera->position.y - camera->startPosition.y,
                          camera->position.z - camera->startPosition.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(moved[axis]) > kNegligible &&
        AnimAddToEffect(handle, kEffectTrackX + axis, *walk, moved[axis], &camera->tracks[axis]) == 0) {
      return false;
    }
  }
  if (rotations.taken) {
    Matrix4 flip, frame, inverse;
    flip.SetIdentity();
    flip.m[10] = -1.0f;
    Mat4Multiply(flip.m, camera->rekeyed.m, frame.m);
    Mat4Invert(frame.m, inverse.m);
    for (int k = 0; k < 2; ++k) {
      Vector3 point{line[3 * k], line[3 * k + 1], -line[3 * k + 2]};
      Mat4TransformPoint(inverse.m, &point);
      line[3 * k] = point.x;
      line[3 * k + 1] = point.y;
      line[3 * k + 2] = point.z;
    }
    if (AnimAppendAxisEffect(handle, kEffectRevolve, walk, revolve, line, line + 3, &rotations.ease) == 0) return false;
  }
  if (camera->pan.taken &&
      AnimAppendAxisEffect(handle, kEffectPan, walk, pan, panLine, panLine + 3, &camera->pan.ease) == 0) {
    return false;
  }
  return true;
}

}  // namespace

// Compares directions first, then position: the lines must be parallel within the tolerance, and
// either their first points coincide or the way from one first point to the other runs along the
// line. From (0,0,0) to (1,0,0) against (5,0,0) to (4,0,0), the directions are opposite and the
// way runs along x, so the result is 2. Against (0,1,0) to (1,1,0) the way runs along y, giving 0.
int AnimSameAxis(const float first[6], const float second[6], double toleranceDegrees) {
  auto unit = [](const float* a, const float* b, double* u) {
    double length = 0.0;
    for (int c = 0; c < 3; ++c) {
      u[c] = double{b[c]} - a[c];
      length += u[c] * u[c];
    }
    length = std::sqrt(length);
    // A line whose points coincide keeps a zero direction; its cosine is then 0, and it counts as
    // different for tolerances below 90 degrees.
    if (length > 0.0) {
      for (int c = 0; c < 3; ++c) u[c] /= length;
    }
    return length;
  };
  double u[3], w[3];
  unit(first, first + 3, u);
  unit(second, second + 3, w);
  const int q = std::fabs(u[0] + w[0]) <= 0.005 && std::fabs(u[1] + w[1]) <= 0.005 && std::fabs(u[2] + w[2]) <= 0.005;
  const double limit = std::cos(toleranceDegrees * kDegreesToRadians);
  const double cosine = u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
  if (cosine > -limit && cosine < limit) return 0;
  bool same = true;
  for (int c = 0; c < 3; ++c) same = same && std::fabs(double{first[c]} - second[c]) <= 0.005;
  if (same) return q + 1;
  double d[3];
  unit(first, second, d);
  const double along = u[0] * d[0] + u[1] * d[1] + u[2] * d[2];
  return along >= limit || along <= -limit ? q + 1 : 0;
}

extern "C" {

void Mat4SetIdentity(float* m) {
  for (int k = 0; k < 16; ++k) m[k] = k % 5 == 0 ? 1.0f : 0.0f;
}

int AnimApplyChannelValue(std::int16_t handle, std::int32_t id, double v, Matrix4* working) {
  AnimScene& scene = AnimSceneOps();
  // Puts v into one component and the neutral value into the others, 0 where the operation adds
  // and 1 where it scales: v = 2 on the second scale channel gives (1, 2, 1).
  auto axis = [&](int a, int c, double base) { return a == c ? v : base; };
  if (id == kEffectZoom) {
    scene.ZoomActiveCamera(v);
  } else if (InRange(id, kEffectTrackX, kEffectDolly)) {
    const int a = id - kEffectTrackX;
    scene.TranslateCamera(axis(a, 0, 0), axis(a, 1, 0), axis(a, 2, 0));
  } else if (id == kEffectShow) {
    scene.ShowObject(handle);
  } else if (id == kEffectHide) {
    scene.HideObject(handle);
  } else if (InRange(id, kEffectMoveX, kEffectMoveZ)) {
    const int a = id - kEffectMoveX;
    ThroughWorking(handle, working, [&] { scene.TranslateCurrentObject(axis(a, 0, 0), axis(a, 1, 0), axis(a, 2, 0)); });
  } else if (InRange(id, kEffectScaleX, kEffectScaleZ)) {
    const int a = id - kEffectScaleX;
    ThroughWorking(handle, working, [&] { scene.ScaleObjectAboutPivot(axis(a, 0, 1), axis(a, 1, 1), axis(a, 2, 1)); });
  } else if (id == kEffectPerspective) {
    scene.ChangeCameraPerspective(v);
  } else if (InRange(id, kEffectColorRed, kEffectColorAlpha)) {
    const int a = id - kEffectColorRed;
    scene.AddObjectColor(axis(a, 0, 0), axis(a, 1, 0), axis(a, 2, 0), axis(a, 3, 0));
  } else if (id == kEffectShininess) {
    scene.AddObjectHighlight(v, 0.0);
  } else if (id == kEffectRoughness) {
    scene.AddObjectHighlight(0.0, v);
  } else if (InRange(id, kEffectSceneScaleX, kEffectSceneScaleZ)) {
    const int a = id - kEffectSceneScaleX;
    ThroughWorking(handle, working,
                   [&] { scene.ScaleCurrentObjectInSceneAxes(axis(a, 0, 1), axis(a, 1, 1), axis(a, 2, 1)); });
  } else if (id == kEffectConeAngle) {
    scene.AddLightConeAngle(handle, v);
  } else if (InRange(id, 52, 54)) {
    const int a = id - 52;
    // The operation tracks along the camera's own axes, so the camera is first given the working
    // transform. The result stays in the camera; the caller has to fetch it, as pass A does.
    SetCameraTransform(working);
    scene.TrackCameraInOwnAxes(axis(a, 0, 0), axis(a, 1, 0), axis(a, 2, 0));
  }
  return 1;
}

// Folds the later effects of this id in the interval into the given node, whose value is Float(5),
// and removes them. Values of 2 and 3 become 5, or 6 for factor effects other than stretch.
// Unranged values are also applied one by one, which carries the working matrix along; ranged ones
// are not, since pass A already applied them to the live object.
int AnimMergeChannelEffects(std::int16_t handle, std::int32_t id, std::int32_t node, Matrix4* working) {
  AnimNode n;
  if (AnimNodeRead(&n, node) == 0) return 0;
  const bool apply = !IsRanged(id);
  if (apply) AnimApplyChannelValue(handle, id, n.Float(5), working);
  for (std::int32_t i = n.next; i != 0;) {
    AnimNode other;
    if (AnimNodeRead(&other, i) == 0) return 0;
    if (other.IsHeader()) break;
    std::int32_t after = other.next;
    if (other.type == id) {
      if (id != kEffectMetamorph) {
        if (apply) AnimApplyChannelValue(handle, id, other.Float(5), working);
        // Read again each time, because the previous removal may have changed this node's links
        // and the write stores the whole node.
        if (AnimNodeRead(&n, node) == 0) return 0;
        n.SetFloat(5, IsFactorEffect(id) && id != kEffectStretch ? n.Float(5) * other.Float(5)
                                                                  : n.Float(5) + other.Float(5));
        if (AnimNodeWrite(&n, node) == 0) return 0;
      }
      if (AnimRemoveEffect(handle, i) == 0) return 0;
    } else if (!other.IsHeader()) {
      std::int32_t last = i;
      EffectBlock block;
      if (ReadEffectBlock(&last, &block, 0) == 0) return 0;
      AnimNode end;
      if (AnimNodeRead(&end, last) == 0) return 0;
      after = end.next;
    }
    i = after;
  }
  return 1;
}

// Copies an effect out and unlinks it, leaving *index on the node before, from which a caller can
// append or go on walking. The value buffer has to hold the effect with its continuation nodes.
// Index 0 counts as success and leaves value and ease untouched.
int AnimTakeEffect(std::int16_t handle, std::int32_t* index, void* value, EaseRecord* ease) {
  if (*index == 0) return 1;
  AnimNode node;
  if (AnimNodeRead(&node, *index) == 0) return 0;
  std::int32_t end = *index;
  if (AnimReadEffect(&end, value, ease, 0) == 0) return 0;
  const std::int32_t before = node.previous;
  if (AnimRemoveEffect(handle, *index) == 0) return 0;
  *index = before;
  return 1;
}

// Takes out the page effects from *position to the interval's end and puts the last one back after
// the node that preceded *position, so the final page wins. If none is found, neither the list nor
// *position changes.
int AnimCollapsePageEffects(std::int16_t handle, std::int32_t* position) {
  AnimNode start;
  if (AnimNodeRead(&start, *position) == 0) return 0;
  std::int32_t before = start.previous;
  EffectBlock kept;
  AnimNode last{};
  bool any = false;
  for (std::int32_t i = *position; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return 0;
    if (node.IsHeader()) break;
    if (node.type >= kEffectPage) {
      std::int32_t at = i;
      if (node.size > static_cast<std::int32_t>(sizeof kept.bytes) - kContinuationValueBytes) return 0;
      if (AnimTakeEffect(handle, &at, kept.bytes, &kept.ease) == 0) return 0;
      last = node;
      any = true;
      AnimNode previous;
      if (AnimNodeRead(&previous, at) == 0) return 0;
      i = previous.next;
      continue;
    }
    std::int32_t end = i;
    EffectBlock block;
    if (ReadEffectBlock(&end, &block, 0) == 0) return 0;
    if (AnimNodeRead(&node, end) == 0) return 0;
    i = node.next;
  }
  if (!any) return 1;
  *position = before;
  return AnimAppendEffect(handle, position, last.type, kept.bytes, last.size, last.flags, &kept.ease) != 0;
}

// Returns 1 on success and also when there is nothing to compile: no object in use, no change flag
// or no list; 0 means failure. The keeper restores the scene's records on either result, while
// rewritten nodes stay.
int AnimCompileObject(std::int16_t handle) {
  ObjectRecord* object = GetObjectRecordRaw(handle);
  if (object == nullptr || ObjectKind(*object) == kKindSystemCamera || !ObjectInUse(*object)) return 1;
  if ((object->flags & kObjectAnimState25) == 0 || object->animFirst == 0) return 1;
  AnimScene& scene = AnimSceneOps();
  // The start record stands in for the live one, links and all, while the object compiles.
  const ChangingLinksScope changingLinks;
  // Declared after the links scope, so it is destroyed first and puts the record with its links
  // back while that scope is still open.
  LiveSceneKeeper keeper(handle, scene);
  const ObjectRecord& live = keeper.Record();
  const std::uint32_t kind = ObjectKind(live);
  scene.SetCurrentObject(handle);
  ObjectRecord start;
  if (AnimSnapshotGetObject(kSnapshotA, handle, &start) == 0) start = live;
  ObjectRecord install = start;
  install.pointA = live.pointA;
  install.pointB = live.pointB;
  install.pivot = live.pivot;
  install.animValue = live.animValue;
  install.animCursor = live.animCursor;
  install.animFirst = live.animFirst;
  install.animIndexA = live.animIndexA;
  install.animIndexB = live.animIndexB;
  // The low 12 bits come from the live record: a start of 0x5123 and a live 0x9ABC give 0x5ABC.
  install.state = (start.state & ~0xFFFu) | (live.state & 0xFFFu);
  install.flags = (start.flags & ~kKeptFlagBits) | (live.flags & kKeptFlagBits);
  SetObjectRecord(handle, &install);
  if (kind == kKindCamera) {
    CameraRecord camera;
    if (AnimSnapshotGetCamera(kSnapshotA, live.dataIndex, &camera) != 0) {
      SetCameraRecord(static_cast<std::uint16_t>(live.dataIndex), &camera);
    }
    scene.SetActiveCamera(handle);
  } else if (kind == kKindLight) {
    LightRecord light;
    if (AnimSnapshotGetLight(kSnapshotA, live.dataIndex, &light) != 0) {
      SetLightRecord(static_cast<std::uint16_t>(live.dataIndex), &light);
    }
  }
  Matrix4 working = install.transform;
  const bool isCamera = kind == kKindCamera;
  CameraPass camera;
  if (isCamera) {
    GetCameraTarget(&camera.target, &camera.position);
    GetCameraTransform(&working);
    camera.rekeyed = working;
  }
  for (std::int32_t header = live.animFirst; header != 0;) {
    AnimNode head;
    if (AnimNodeRead(&head, header) == 0) return 0;
    head.flags = 0;
    if (AnimNodeWrite(&head, header) == 0) return 0;
    if (head.next == 0) break;
    if (isCamera) StartCameraInterval(&camera, &working);
    const Matrix4 intervalStart = working;
    if (!PassA(handle, head.next, isCamera, &working)) return 0;
    const Matrix4 intervalEnd = working;
    if (isCamera) {
      camera.endTransform = intervalEnd;
      GetCameraRotation(&camera.endRotation);
    }
    // Pass B sets out again from the interval's start and carries the moves and scales it merges,
    // without the turns. The re-keying gets this matrix along with pass A's end, so that one
    // rotation can stand for the turns taken out.
    Matrix4 reference = intervalStart;
    RotationGroup rotations;
    std::int32_t walk = header;
    if (!PassB(handle, header, isCamera ? &camera : nullptr, &walk, &reference, &rotations)) return 0;
    if (isCamera) {
      if (!FinishCameraInterval(handle, &camera, rotations, &walk)) return 0;
    } else if (rotations.taken) {
      const double angle = rotations.mixed ? 0.0 : rotations.angle;
      if (AnimRekeyObjectRotation(handle, angle, rotations.axis, rotations.axis + 3, &walk, &rotations.ease,
                                  &reference, &intervalEnd) == 0) {
        return 0;
      }
    }
    working = intervalEnd;
    for (header = walk; header != 0;) {
      AnimNode n;
      if (AnimNodeRead(&n, header) == 0) return 0;
      // Track effects are added without moving walk, so nodes may still follow it before the next
      // header. When the interval has become empty, walk is the header itself; without the second
      // condition the loop would stop there and the same interval would be compiled again without
      // end.
      if (n.IsHeader() && header != walk) break;
      header = n.next;
    }
  }
  ObjectRecord end;
  GetObjectRecordCopy(handle, &end);
  if (kind != kKindCamera) end.transform = working;
  end.flags &= ~kObjectAnimState25;
  if (AnimSnapshotHasObjects(kSnapshotB) == 0 && AnimSnapshotCreateObjects(kSnapshotB) == 0) return 0;
  if (AnimSnapshotSetObject(kSnapshotB, &end, handle) == 0) return 0;
  if (kind == kKindCamera) {
    CameraRecord record;
    if (GetCameraRecordCopy(static_cast<std::uint16_t>(live.dataIndex), &record) == 0) {
      record.transform = camera.rekeyed;
      record.position = camera.position;
      AnimSnapshotSetCamera(kSnapshotB, &record, live.dataIndex);
    }
  } else if (kind == kKindLight) {
    LightRecord light;
    if (GetLightRecordCopy(static_cast<std::uint16_t>(live.dataIndex), &light) == 0) {
      AnimSnapshotSetLight(kSnapshotB, &light, live.dataIndex);
    }
  }
  keeper.Succeeded();
  return 1;
}

int AnimCompileAllObjects() {
  // Results are ignored, so one object's failure does not keep the rest from compiling. The
  // function returns 0 in either case, which here does not mean failure.
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) AnimCompileObject(static_cast<std::int16_t>(h));
  Animation.evaluationValid = true;
  return 0;
}

}  // extern "C"
