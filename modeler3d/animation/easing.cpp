/*
 * Works out how far an effect has come at a position x from 0 to 1 within its interval. An
 * effect's ease record is first turned into a PreparedEase, holding either an accelerate curve's
 * mode and percentages or the four coefficients of a cubic spline, and that is then evaluated at
 * x. EffectValueAt does both steps in one call, while PrepareEffectEase and EvaluatePreparedEase
 * split them so that one preparation can serve many positions. Spline preparation also reads the
 * neighbouring intervals, starting from the object's animCursor, which must already stand on the
 * header of the effect's own interval.
 */
#include "animation/easing.h"

#include <cmath>

#include "animation/anim_services.h"
#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/timing.h"
#include "geometry/object_store.h"

namespace {

constexpr double kAxisToleranceDegrees = 3.0;

// Nodes as easing reads them, without counting as a change of the store.
const AnimNode* NodeFor(std::int32_t index) { return AnimNodesForReading().At(index); }

// These types hold factors, whose neutral value is 1 and not 0, so they ease from 1 towards their
// value.
bool IsMultiplicativeForAccelerate(std::int32_t id) {
  return id == 11 || (id >= 38 && id <= 40) || (id >= 48 && id <= 50);
}

std::uint8_t SplineClass(std::int32_t id) {
  // Type 60 is multiplicative under a spline only; an accelerate ease treats it as additive, so an
  // effect's class depends on its ease kind too.
  if (IsMultiplicativeForAccelerate(id) || id == 60) return kChannelMultiplicative;
  if (id == 3 || id == 17 || id == 57) return kChannelRotation;
  if (id == 20 || id == 51 || id == 1000) return kChannelMorph;
  return kChannelAdditive;
}

double Limit(double percent) {
  const double v = percent * 0.01;
  return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// Rise over [0, a], constant speed, fall over [1 - b, 1]; D(0) = 0, D(1) = 1.
double Profile(double x, double a, double b) {
  // Speed climbs along a parabola to v and falls the same way, so each ramp covers two thirds of
  // what full speed would. Setting the whole distance to 1 gives this v: with a = b = 0.5 it is
  // 1.5, and D(0.5) = 1.5 * (0.125 - 0.0417) / 0.25 = 0.5.
  const double v = 3.0 / (3.0 - a - b);
  if (x <= a && a > 0.0) return v * (a * x * x - x * x * x / 3.0) / (a * a);
  if (x >= 1.0 - b && b > 0.0) {
    const double y = 1.0 - x;
    // The fall is the rise mirrored about the end, measured back from x = 1.
    return 1.0 - v * (b * y * y - y * y * y / 3.0) / (b * b);
  }
  // The rise has already covered v * 2a/3; the rest runs at full speed from x = a.
  return v * (2.0 * a / 3.0 + (x - a));
}

// The axis of an axis effect: the two points.
bool ReadAxis(std::int32_t node, float* angle, float axis[6]) {
  EaseRecord ease;
  std::int32_t index = node;
  return AnimReadAxisEffect(&index, angle, axis, axis + 3, &ease, 0) == 1;
}

// The value an accelerate-eased effect reaches at x, in the spline's space.
double EasedValue(std::int32_t node, double x, bool logSpace) {
  // Serves the spline's tangents: its callers sample one frame away from the boundary shared with
  // an accelerate-eased neighbour.
  PreparedEase e;
  PrepareAccelerateEase(node, &e);
  float v = NodeFor(node)->Float(5);
  AccelerateCurve(x, &v, &e);
  return logSpace ? std::log(v) : v;
}

}  // namespace

double AccelerateFraction(double x, double easeIn, double easeOut, int mode) {
  double a = Limit(easeIn);
  double b = Limit(easeOut);
  // Ramps may not overlap, so ease-in keeps its length and ease-out gives way: 70 and 60 become
  // 0.7 and 0.3.
  if (a + b > 1.0) b = 1.0 - a;
  switch (mode) {
    case 1:
      // A single ramp over the whole interval, equal to Profile with a = 1 here and with b = 1 on
      // the next line. With both percentages zero the motion is linear.
      if (easeIn != 0.0) return 1.5 * x * x - 0.5 * x * x * x;
      if (easeOut != 0.0) return 1.5 * x - 0.5 * x * x * x;
      return x;
    case 2:
      return Profile(x, a, 0.0);
    case 3:
      return Profile(x, 0.0, b);
    case 4:
      return Profile(x, a, b);
    default:
      return 0.0;
  }
}

extern "C" {

void PrepareAccelerateEase(std::int32_t node, PreparedEase* ease) {
  const AnimNode* n = NodeFor(node);
  if (n == nullptr) return;
  const EaseRecord record = n->Ease();
  const double in = record.values[0];
  const double out = record.values[1];
  double a = Limit(in);
  double b = Limit(out);
  if (a + b > 1.0) b = 1.0 - a;
  // Mode 1 covers the cases without a constant-speed stretch beside a single ramp: 0 and 0 is
  // linear, 100 and 0 a full ease-in. For example, 30 and 0 gives mode 2, 0 and 30 mode 3, 30 and
  // 30 mode 4.
  int mode = 1;
  if (a != 0.0 && b != 0.0) {
    mode = 4;
  } else if (a != 0.0 && a < 1.0) {
    mode = 2;
  } else if (b != 0.0 && b < 1.0) {
    mode = 3;
  }
  ease->kind = kEaseAccelerate;
  ease->channelClass = IsMultiplicativeForAccelerate(n->type) ? kChannelMultiplicative : kChannelAdditive;
  ease->values[0] = static_cast<float>(mode);
  ease->values[1] = record.values[0];
  ease->values[2] = record.values[1];
  ease->values[3] = 0.0f;
}

void AccelerateCurve(double x, float* value, const PreparedEase* ease) {
  const double d = AccelerateFraction(x, ease->values[1], ease->values[2], static_cast<int>(ease->values[0]));
  // A factor is eased by its distance from 1: at d = 0.5 a factor of 3 gives 2, whereas an
  // additive 3 gives 1.5.
  if (ease->channelClass == kChannelMultiplicative) {
    *value = static_cast<float>(1.0 + (*value - 1.0) * d);
  } else {
    *value = static_cast<float>(*value * d);
  }
}

// Builds a segment from the effect's start (P0) to its full value (P1), with tangents taken from
// the same effect type in the intervals on either side. Values are relative to the start of this
// interval. Whenever a needed node or axis cannot be read it returns early and leaves ease as the
// caller passed it.
void PrepareSplineEase(std::int16_t handle, std::int32_t node, PreparedEase* ease) {
  const AnimNode* effect = NodeFor(node);
  if (effect == nullptr) return;
  const std::int32_t id = effect->type;
  const std::uint8_t cls = SplineClass(id);
  const bool logSpace = cls == kChannelMultiplicative;
  const double base = logSpace ? 1.0 : 0.0;
  const EaseRecord own = effect->Ease();

  float axis[6] = {};
  double p1 = effect->Float(5);
  if (cls == kChannelRotation) {
    float angle;
    if (!ReadAxis(node, &angle, axis)) return;
    p1 = angle;
  } else if (cls == kChannelMorph) {
    // A morph's stored value is not an amount to interpolate, so its progress runs from 0 to 1.
    p1 = 1.0;
  }
  double p0 = base;

  const AnimNode* current = NodeFor(GetObjectRecord(handle)->animCursor);
  if (current == nullptr) return;
  double n = current->Float(5);
  // Written as a negated comparison so that NaN also falls back to the default. A duration near
  // zero would upset the ratios sIn and sOut below.
  if (!(n > 0.00001)) n = Animation.defaultIntervalDuration;
  // Without a neighbour the duration counts as equal, which makes the matching ratio exactly 1.
  double nPrev = n;
  double nNext = n;

  // End key: the same effect in the next interval.
  bool m1Fixed = true;
  double m1 = 0.0;
  double pNext = base;
  EaseRecord endKey{};
  std::int32_t i = effect->next;
  const AnimNode* walk = NodeFor(i);
  while (walk != nullptr && !walk->IsHeader()) walk = NodeFor(i = walk->next);
  // A null node under a nonzero index is a failed read, not the end of the chain.
  if (i != 0 && walk == nullptr) return;
  if (walk != nullptr) {
    nNext = walk->Float(5);
    std::int32_t j = walk->next;
    const AnimNode* next = NodeFor(j);
    while (next != nullptr && !next->IsHeader() && next->type != id) next = NodeFor(j = next->next);
    if (j != 0 && next == nullptr) return;
    if (next != nullptr && !next->IsHeader()) {
      const bool spline = next->Ease().kind == kEaseSpline;
      bool compared = true;
      if (cls == kChannelRotation) {
        float angle;
        float nextAxis[6];
        compared = ReadAxis(j, &angle, nextAxis);
        if (compared && spline) {
          const int same = AnimServices().AnimSameAxis(axis, nextAxis, kAxisToleranceDegrees);
          // The next rotation continues from p1: 30 degrees followed by 20 gives 50 about the same
          // line, or 10 when that line is reversed. A different line has no common angle, so the
          // neutral value is used.
          pNext = same == 0 ? base : (same == 1 ? angle + p1 : angle - p1);
        }
      } else if (spline) {
        pNext = logSpace ? p1 * next->Float(5) : p1 + next->Float(5);
      }
      if (spline && compared) {
        m1Fixed = false;
        endKey = next->Ease();
      } else {
        const double f = AnimDurationToFramesF(nNext);
        // An accelerate-eased neighbour has no key to shape the joint, so the tangent matches its
        // speed: the change over its first frame times its frame count. When no such effect
        // follows, m1 stays 0 and the motion comes to rest.
        m1 = f > 0.0 ? f * EasedValue(j, 1.0 / f, logSpace) : 0.0;
      }
    }
  }

  // Start key: the same effect in the previous interval (first in chain order).
  bool m0Fixed = true;
  double m0 = 0.0;
  double pPrev = base;
  std::int32_t found = 0;
  for (std::int32_t k = current->previous; k != 0;) {
    const AnimNode* prev = NodeFor(k);
    if (prev == nullptr) return;
    if (prev->IsHeader()) {
      nPrev = prev->Float(5);
      break;
    }
    if (prev->type == id) found = k;
    k = prev->previous;
  }
  if (found != 0) {
    const AnimNode* prev = NodeFor(found);
    if (prev->Ease().kind == kEaseSpline) {
      m0Fixed = false;
      if (cls == kChannelRotation) {
        float angle;
        float prevAxis[6];
        if (!ReadAxis(found, &angle, prevAxis)) return;
        pPrev = AnimServices().AnimSameAxis(prevAxis, axis, kAxisToleranceDegrees) == 0 ? base : -angle;
      } else {
        // The previous effect ended where this one starts, so its own start lies one step behind
        // neutral: an offset of 4 puts it at -4, a factor of 2 at 0.5.
        pPrev = logSpace ? 1.0 / prev->Float(5) : -prev->Float(5);
      }
    } else {
      const double f = AnimDurationToFramesF(nPrev);
      if (f > 0.0) {
        const double total = logSpace ? std::log(prev->Float(5)) : prev->Float(5);
        // The mirror of the end tangent: the change over the neighbour's last frame, scaled to its
        // whole interval.
        m0 = f * (total - EasedValue(found, 1.0 - 1.0 / f, logSpace));
      }
    }
  }

  // Factors are interpolated as logarithms, so equal steps multiply equally; this needs factors
  // above zero. EvaluatePreparedEase takes the exponential again.
  if (logSpace) {
    p0 = std::log(p0);
    p1 = std::log(p1);
    pPrev = std::log(pPrev);
    pNext = std::log(pNext);
  }
  // Corrects the tangents for unequal interval lengths: with n = 2 and nPrev = 1, sIn is 4/3; with
  // equal lengths it is 1.
  const double sIn = 2.0 * n / (n + nPrev);
  const double sOut = 2.0 * n / (n + nNext);
  if (!m0Fixed) {
    // Tension, continuity and bias belong to the key at an effect's start, so m0 uses this
    // effect's record and m1 the next one's. With all three at zero the tangent is the mean of
    // both steps: pPrev = -2, p0 = 0, p1 = 4 gives 3 for equal durations.
    const double t = own.values[0], c = own.values[1], b = own.values[2];
    m0 = sIn * ((1 - t) * (1 + c) * (1 + b) / 2 * (p0 - pPrev) + (1 - t) * (1 - c) * (1 - b) / 2 * (p1 - p0));
  }
  if (!m1Fixed) {
    const double t = endKey.values[0], c = endKey.values[1], b = endKey.values[2];
    m1 = sOut * ((1 - t) * (1 - c) * (1 + b) / 2 * (p1 - p0) + (1 - t) * (1 + c) * (1 - b) / 2 * (pNext - p1));
  }
  ease->kind = kEaseSpline;
  ease->channelClass = cls;
  ease->values[0] = static_cast<float>(p0);
  ease->values[1] = static_cast<float>(p1);
  ease->values[2] = static_cast<float>(m0);
  ease->values[3] = static_cast<float>(m1);
}

// The result is 1 only when the node itself cannot be read.
int PrepareEffectEase(std::int16_t handle, std::int32_t node, PreparedEase* ease) {
  const AnimNode* n = NodeFor(node);
  if (n == nullptr) return 1;
  if (n->Ease().kind == kEaseSpline) {
    PrepareSplineEase(handle, node, ease);
  } else {
    PrepareAccelerateEase(node, ease);
  }
  return 0;
}

int EvaluatePreparedEase(double x, float* value, const PreparedEase* ease) {
  // Only this branch uses the incoming value, scaling it in place; a spline already carries its
  // target in P1 and overwrites the value.
  if (ease->kind != kEaseSpline) {
    AccelerateCurve(x, value, ease);
    return 0;
  }
  const double x2 = x * x;
  const double x3 = x2 * x;
  // Hermite weights: at x = 0 the result is P0 and at x = 1 it is P1, whatever the tangents.
  const double h01 = 3 * x2 - 2 * x3;
  const double f = (1 - h01) * ease->values[0] + h01 * ease->values[1] + (x3 - 2 * x2 + x) * ease->values[2] +
                   (x3 - x2) * ease->values[3];
  *value = static_cast<float>(ease->channelClass == kChannelMultiplicative ? std::exp(f) : f);
  return 0;
}

float* EffectValueAt(std::int16_t handle, std::int32_t node, double x, float* value) {
  const AnimNode* n = NodeFor(node);
  if (n == nullptr) return nullptr;
  PreparedEase ease{};
  const std::int32_t kind = n->Ease().kind;
  if (kind == kEaseSpline) {
    PrepareSplineEase(handle, node, &ease);
    EvaluatePreparedEase(x, value, &ease);
    return value;
  }
  // An effect with any other ease kind is given a 50/50 accelerate ease in the store itself, so
  // this evaluation can alter the node.
  if (kind != kEaseAccelerate) AnimNodeAt(node)->SetEase({kEaseAccelerate, {50.0f, 50.0f, 0.0f}});
  PrepareAccelerateEase(node, &ease);
  AccelerateCurve(x, value, &ease);
  return value;
}

}  // extern "C"
