// Replays to an interval start, kept: a replay that applies the same effects
// to the same starting state ends where the kept one ended, so posing at
// every frame does not apply the earlier intervals' effects again. Only
// replays through the core stores whose effects read and write nothing but
// the object's own transform, colour and highlight are kept.
#pragma once

#include <cstdint>
#include <vector>

class AnimScene;

// One effect of a replay's first walk, as it is applied (the inverse when
// walking backward).
struct ReplayStep {
  double value;
  float points[6];
  std::int32_t kind;
  std::int32_t unused;
};
static_assert(sizeof(ReplayStep) == 40);

// Applies the steps to the current object in order; a kept replay with the
// same handle, target, direction, start state and steps is put in place
// instead. keep = false applies them without keeping (a walk that failed).
// stamp: the kept walk the steps came from (0 for none); steps of one stamp
// are one list, so a replay kept with it needs no comparing of steps. The
// steps are copied before any is applied, so they may be a kept walk's own.
void ApplyReplaySteps(AnimScene& scene, std::int16_t handle, std::int32_t target, int backward,
                      const std::vector<ReplayStep>& steps, bool keep, std::uint64_t stamp);
// Forgets every kept replay.
void ClearReplayCache();
