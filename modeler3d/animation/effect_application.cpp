/*
 * Applies the effects of one animation interval to an object, the main camera or a light at a time
 * t from 0 to 1. ApplyIntervalEffects walks the node chain from the interval's first effect up to
 * the next header, eases each value and hands it to ApplyEffectValue, which picks the scene
 * operation. Intervals made only of plain value effects take a shorter way through a kept plan,
 * which spares reading the nodes again. Page effects and texture morphs can span several
 * intervals, so MeasureRun first converts t into progress over the whole run.
 */
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/chain_memo.h"
#include "animation/easing.h"
#include "animation/effect_blocks.h"
#include "animation/effect_dispatch.h"
#include "animation/node_store.h"
#include "animation/posing.h"
#include "animation/whole_numbers.h"
#include "geometry/object_store.h"

namespace {

constexpr double kRunTolerance = 0.00001;
constexpr std::uint32_t kHeaderContinuesRun = 0x2;

// Gives the active camera back on every exit.
class ActiveCameraKeeper {
 public:
  // Must be constructed before the active camera is changed, since it remembers the one active at
  // that moment.
  explicit ActiveCameraKeeper(AnimScene& scene) : scene_(scene), kept_(scene.ActiveCamera()) {}
  ~ActiveCameraKeeper() { scene_.SetActiveCamera(kept_); }
  ActiveCameraKeeper(const ActiveCameraKeeper&) = delete;
  ActiveCameraKeeper& operator=(const ActiveCameraKeeper&) = delete;

 private:
  AnimScene& scene_;
  std::int16_t kept_;
};

// The time base of a page effect or texture morph that runs over several
// intervals: the durations before the current one (backward) and from it on.
struct Run {
  double before = 0.0;
  double from = 0.0;
  double fraction = 1.0;
  std::int32_t kind = 0;  // the page effect's own kind
  // Stays 0 when no node of the run names a target.
  std::int32_t target = 0;  // the texture morph's target node
  EffectBlock block{};
};

bool IsRunNode(std::int32_t type, bool textureMorph) {
  return textureMorph ? type == kEffectTextureMorph : type >= kEffectPage;
}

// Sums the run around header and the fraction at t; false when a node
// cannot be read.
bool MeasureRun(std::int32_t header, double t, bool textureMorph, Run* run) {
  // Walks back from the header to total the earlier durations, then forward from it to the node
  // that closes the run. Earlier intervals of 2, a current one of 3 and a last one of 5 give
  // before = 2 and from = 8, so t = 0.5 yields (1.5 + 2) / 10 = 0.35.
  AnimNode h;
  if (AnimNodeRead(&h, header) == 0) return false;
  const double duration = h.Float(5);
  bool seen = false;
  for (std::int32_t i = h.previous; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    if (node.IsHeader()) {
      // Going backwards, an interval's effects come before its header, so seen tells whether the
      // interval just crossed took part. The first one that did not ends the run.
      if (!seen) break;
      run->before += node.Float(5);
      seen = false;
    } else if (textureMorph ? node.type == kEffectTextureMorph : node.type == kEffectPage) {
      EffectBlock block;
      if (ReadEffectBlock(&i, &block, 1) == 0) return false;
      // A morph with a target closes its run, so one met on the way back belongs to an earlier run
      // and is not counted.
      if (!textureMorph || !TextureMorphHasTarget(block)) seen = true;
    }
    // The read takes i by pointer and may move it, so the node is fetched anew before its link is
    // followed.
    if (AnimNodeRead(&node, i) == 0) return false;
    i = node.previous;
  }
  double last = duration;
  for (std::int32_t i = header; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    if (node.IsHeader()) last = node.Float(5);
    if (IsRunNode(node.type, textureMorph)) {
      const std::int32_t start = i;
      if (ReadEffectBlock(&i, &run->block, 0) == 0) return false;
      run->from += last;
      run->kind = node.type;
      // The run closes at the texture morph that names a target, or at the node whose type is a
      // specific page effect and not the plain kEffectPage.
      if (textureMorph ? TextureMorphHasTarget(run->block) : node.type > kEffectPage) {
        run->target = start;
        break;
      }
      if (AnimNodeRead(&node, i) == 0) return false;
    }
    i = node.next;
  }
  const double total = run->before + run->from;
  // A run of practically no length counts as finished, which also avoids dividing by zero.
  run->fraction = total > -kRunTolerance && total < kRunTolerance ? 1.0 : (duration * t + run->before) / total;
  // The run goes on past this interval: its next header says so.
  for (std::int32_t i = h.next; i != 0;) {
    AnimNode node;
    if (AnimNodeRead(&node, i) == 0) return false;
    if (node.IsHeader()) {
      // The forward sum exceeds this interval's duration only when later intervals contributed.
      // The flag is only ever set here, not cleared.
      if (std::fabs(run->from - duration) > kRunTolerance) {
        node.flags |= kHeaderContinuesRun;
        AnimNodeWrite(&node, i);
      }
      break;
    }
    i = node.next;
  }
  return true;
}

// The interval's plan as its nodes give it; not simple when a node cannot be
// read or an effect needs more than its value and ease.
IntervalPlan MakePlan(std::int32_t first) {
  IntervalPlan plan;
  const AnimNodeReader nodes = AnimNodesForReading();
  for (std::int32_t i = first;;) {
    const AnimNode* node = nodes.At(i);
    if (node == nullptr) return {};
    const std::int32_t effect = i;
    const std::int32_t kind = node->type > kEffectPage ? kEffectPage : node->type;
    EffectBlock block;
    // An accelerate ease depends on its own node alone, so it can be prepared once and kept. A
    // spline depends on neighbouring intervals, and other ease kinds are rewritten by
    // EffectValueAt, so both rule out a plan.
    if (!IsFullyAppliedEffect(kind) || node->Ease().kind != kEaseAccelerate || ReadEffectBlock(&i, &block, 0) == 0) {
      return {};
    }
    IntervalEffect& e = plan.effects.emplace_back();
    e.kind = kind;
    e.value = block.floats[0];
    // The axis points follow the value in the block; for an effect without an axis they are the
    // zeros ReadEffectBlock put there.
    std::memcpy(e.points, block.floats + 1, sizeof e.points);
    e.ease = {};
    PrepareAccelerateEase(effect, &e.ease);
    if ((node = nodes.At(i)) == nullptr) return {};
    i = node->next;
    if (i == 0) break;
    if ((node = nodes.At(i)) == nullptr) return {};
    if (node->IsHeader()) break;
  }
  plan.simple = true;
  return plan;
}

// A simple plan's effects, copied out before they are applied.
std::vector<IntervalEffect> planScratch;

// Returns node itself when that is a header, and 0 when none is found or a read fails.
std::int32_t HeaderBefore(std::int32_t node) {
  for (std::int32_t i = node; i != 0;) {
    AnimNode n;
    if (AnimNodeRead(&n, i) == 0) return 0;
    if (n.IsHeader()) return i;
    i = n.previous;
  }
  return 0;
}

}  // namespace

int ReadEffectBlock(std::int32_t* index, EffectBlock* block, int backward) {
  const AnimNode* node = AnimNodesForReading().At(*index);
  // Values are laid out in whole nodes, so the size limit leaves room for rounding up at the end
  // of the buffer.
  if (node == nullptr || node->size < 0 || node->size > static_cast<std::int32_t>(sizeof block->bytes) - 20) return 0;
  // Only the bytes the value covers (and the seven floats of an axis block) are ever read.
  constexpr std::size_t kAxisBytes = 28;
  const std::size_t used = static_cast<std::size_t>(kEffectValueBytes + kContinuationValueBytes * ContinuationCount(node->size));
  // At least 28 bytes are cleared, one value and two points of three floats, so callers can pass
  // on the points of any effect without checking for an axis.
  std::memset(block->bytes, 0, used > kAxisBytes ? used : kAxisBytes);
  return AnimReadEffect(index, block->bytes, &block->ease, backward);
}

bool TextureMorphHasTarget(const EffectBlock& block) {
  return block.bytes[offsetof(FilePath, name)] != 0;
}

// Expects v already eased: a factor for the scaling kinds, an amount for the others. An unknown
// kind does nothing.
void ApplyEffectValue(AnimScene& scene, std::int16_t handle, std::int32_t kind, double v, const float* points) {
  const float* p1 = points;
  const float* p2 = points + 3;
  switch (kind) {
    case kEffectRot: scene.TransformCurrentObject(v, p1, p2); return;
    case kEffectZoom: scene.ZoomActiveCamera(v); return;
    case kEffectRevolve: scene.RotateCameraAboutCameraLine(v, p1, p2); return;
    case kEffectPerspective: scene.ChangeCameraPerspective(v); return;
    case kEffectShininess: scene.AddObjectHighlight(v, 0.0); return;
    case kEffectRoughness: scene.AddObjectHighlight(0.0, v); return;
    case kEffectPan: scene.RotateCameraRotationAboutLine(v, p1, p2); return;
    case kEffectConeAngle: scene.AddLightConeAngle(handle, v); return;
    case kEffectStretch: scene.StretchCurrentObject(p1, p2, v); return;
    default: break;
  }
  const double d[3] = {0.0, 0.0, 0.0};
  const double f[3] = {1.0, 1.0, 1.0};
  // Puts v on one axis and leaves the others neutral: a value of 5 on the second axis gives (0, 5,
  // 0) as a move and (1, 5, 1) as a scale. This relies on the kinds of each group being numbered
  // consecutively.
  auto with = [v](const double (&base)[3], int axis, int c) { return c == axis ? v : base[c]; };
  if (kind >= kEffectTrackX && kind <= kEffectDolly) {
    const int a = kind - kEffectTrackX;
    scene.TranslateCamera(with(d, a, 0), with(d, a, 1), with(d, a, 2));
  } else if (kind >= kEffectMoveX && kind <= kEffectMoveZ) {
    const int a = kind - kEffectMoveX;
    scene.TranslateCurrentObject(with(d, a, 0), with(d, a, 1), with(d, a, 2));
  } else if (kind >= kEffectScaleX && kind <= kEffectScaleZ) {
    const int a = kind - kEffectScaleX;
    scene.ScaleObjectAboutPivot(with(f, a, 0), with(f, a, 1), with(f, a, 2));
  } else if (kind >= kEffectColorRed && kind <= kEffectColorAlpha) {
    const int a = kind - kEffectColorRed;
    scene.AddObjectColor(a == 0 ? v : 0.0, a == 1 ? v : 0.0, a == 2 ? v : 0.0, a == 3 ? v : 0.0);
  } else if (kind >= kEffectSceneScaleX && kind <= kEffectSceneScaleZ) {
    const int a = kind - kEffectSceneScaleX;
    scene.ScaleCurrentObjectInSceneAxes(with(f, a, 0), with(f, a, 1), with(f, a, 2));
  }
}

// Must agree with ApplyEffectValue: a kind accepted here but not handled there would silently have
// no effect.
bool IsFullyAppliedEffect(std::int32_t kind) {
  return kind == kEffectRot || (kind >= kEffectZoom && kind <= kEffectDolly) || kind == kEffectRevolve ||
         (kind >= kEffectMoveX && kind <= kEffectSceneScaleZ) || kind == kEffectPan || kind == kEffectConeAngle ||
         kind == kEffectStretch;
}

extern "C" int ApplyIntervalEffects(std::int16_t handle, double t, std::int32_t first, int* meshChanged) {
  // Returns 0 when a node cannot be read, in which case effects applied before it remain in the
  // scene. An interval without effects returns 1.
  AnimScene& scene = AnimSceneOps();
  // Of each node only its kind is needed past the read.
  const AnimNode* node = AnimNodesForReading().At(first);
  if (node == nullptr) return 0;
  std::int32_t type = node->type;
  // Camera effects act on the active camera, so the main one is made active for the duration of
  // the call and the keeper restores the former one on each return.
  ActiveCameraKeeper keeper(scene);
  scene.SetActiveCamera(scene.MainCamera());
  if (type == kNodeInterval || type == kNodeLastInterval) return 1;
  // An interval of value effects alone is applied from its kept plan.
  if (const ObjectRecord* object = GetObjectRecordRaw(handle)) {
    const std::int32_t list = object->animFirst;
    const IntervalPlan* plan = KeptIntervalPlan(handle, list, first);
    // A plan that is not simple is handed over for keeping as well, and the interval then goes
    // through the node walk below.
    if (plan == nullptr) plan = KeepIntervalPlan(handle, list, first, MakePlan(first));
    if (plan != nullptr && plan->simple) {
      planScratch.assign(plan->effects.begin(), plan->effects.end());
      for (const IntervalEffect& e : planScratch) {
        float v = e.value;
        AccelerateCurve(t, &v, &e.ease);
        ApplyEffectValue(scene, handle, e.kind, v, e.points);
      }
      return 1;
    }
  }
  const std::int32_t header = HeaderBefore(first);
  for (std::int32_t i = first;;) {
    // Remembers the effect's first node, which holds its ease, because the read may move i on to a
    // continuation node.
    const std::int32_t effect = i;
    EffectBlock block;
    if (ReadEffectBlock(&i, &block, 0) == 0) return 0;
    const std::int32_t kind = type > kEffectPage ? kEffectPage : type;
    if (IsFullyAppliedEffect(kind)) {
      float v = block.floats[0];
      EffectValueAt(handle, effect, t, &v);
      ApplyEffectValue(scene, handle, kind, v, block.floats + 1);
    } else if (kind == kEffectShow) {
      scene.ShowObject(handle);
    } else if (kind == kEffectHide) {
      scene.HideObject(handle);
    } else if (kind == kEffectMetamorph) {
      if ((PlaybackOptions & kPlayMetamorphoses) != 0) {
        // The stored value is a record number, so it is truncated and not eased; t passes through
        // as it is.
        scene.MorphObjectToRecord(handle, TruncatedInt32(block.floats[0]), t);
      }
    } else if (kind == kEffectPage) {
      Run run;
      if ((PlaybackOptions & kPlayPageEffects) != 0 && MeasureRun(header, t, false, &run)) {
        // Uses the kind MeasureRun found, since kind here has been folded to kEffectPage. The
        // block likewise comes from the last node the run reached.
        scene.ApplyPageEffect(run.kind, handle, run.block.bytes, run.fraction);
      }
    } else if (kind == kEffectTextureMorph && (PlaybackOptions & kPlayTextureMorphs) != 0) {
      Run run;
      if (MeasureRun(header, t, true, &run)) {
        float weight = 1.0f;
        // The ease of the node that names the target governs the whole run, so it is evaluated at
        // the run's fraction and not at t.
        if (run.target != 0) EffectValueAt(handle, run.target, run.fraction, &weight);
        FilePath target;
        if (run.target != 0) std::memcpy(&target, run.block.bytes, sizeof target);
        scene.TextureMorphObject(handle, weight, target);
      }
      *meshChanged = 1;
    }
    // No node pointer is held across the scene calls; i now stands on the effect's last node,
    // whose link leads to the next effect or header.
    if ((node = AnimNodesForReading().At(i)) == nullptr) return 0;
    i = node->next;
    if (i == 0) return 1;
    if ((node = AnimNodesForReading().At(i)) == nullptr) return 0;
    if (node->IsHeader()) return 1;
    type = node->type;
  }
}
