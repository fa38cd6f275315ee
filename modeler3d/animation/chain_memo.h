// What posing derives from an object's animation list alone, kept while the
// node store stays as it was (AnimNodeGeneration) and the object keeps its
// first node: the interval fields each header leaves, and the effects each
// replay walk gathers. Posing frame after frame then walks no list again.
#pragma once

#include <cstdint>
#include <vector>

#include "animation/easing.h"
#include "animation/replay_cache.h"

// The object's interval fields as the interval walk leaves them at a header.
struct LocatedInterval {
  std::int32_t cursor;
  std::int16_t frames;
  std::int16_t end;
  float placed;
};

// The first walk of a replay: its effects in walk order, and whether a show,
// hide, morph or page-effect node was met (which the second walk acts on).
struct GatheredWalk {
  std::vector<ReplayStep> steps;
  bool failed = false;
  bool stateNodes = false;
  // Set when kept: a number no other kept walk ever had, so one stamp means one list of steps.
  std::uint64_t stamp = 0;
};

// The rows of every header in list order, for one scene duration and step
// count; nullptr when none are kept.
const std::vector<LocatedInterval>* KeptIntervals(std::int16_t handle, std::int32_t first, double duration,
                                                  std::int32_t steps);
const std::vector<LocatedInterval>* KeepIntervals(std::int16_t handle, std::int32_t first, double duration,
                                                  std::int32_t steps, std::vector<LocatedInterval>&& rows);
// The walk from start toward target in the direction; nullptr when none is kept.
const GatheredWalk* KeptWalk(std::int16_t handle, std::int32_t first, std::int32_t target, int backward,
                             std::int32_t start);
const GatheredWalk* KeepWalk(std::int16_t handle, std::int32_t first, std::int32_t target, int backward,
                             std::int32_t start, const GatheredWalk& walk);
// Whether the nodes from the first up to (not including) target hold no show,
// hide, morph or page-effect node: 1 none, 0 some, -1 not known.
int KeptNoStateNodesBefore(std::int16_t handle, std::int32_t first, std::int32_t target);
void KeepNoStateNodesBefore(std::int16_t handle, std::int32_t first, std::int32_t target, bool none);
// One effect of an interval as applying it at a fraction needs it.
struct IntervalEffect {
  std::int32_t kind;
  float value;
  float points[6];
  PreparedEase ease;
};

// The effects of an interval from its first effect node on. simple: every one
// is an effect with a value and an accelerate ease, applied from these alone;
// otherwise the interval is applied from its nodes.
struct IntervalPlan {
  bool simple = false;
  std::vector<IntervalEffect> effects;
};
const IntervalPlan* KeptIntervalPlan(std::int16_t handle, std::int32_t first, std::int32_t effect);
const IntervalPlan* KeepIntervalPlan(std::int16_t handle, std::int32_t first, std::int32_t effect,
                                     IntervalPlan&& plan);
// Forgets everything kept.
void ClearChainMemos();
