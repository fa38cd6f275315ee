// The timing of an animated-picture source: when in scene time its clip runs,
// in which sense, how long one source frame lasts, how it is sampled and
// whether it plays once, loops or swings back and forth; and the mapping of
// a scene time to a source position.
#pragma once

#include <cstdint>

#include "animation/time_values.h"

inline constexpr std::int32_t kRotoscopeLinear = 1;
inline constexpr std::int32_t kRotoscopeLooped = 2;
inline constexpr std::int32_t kRotoscopeBackAndForth = 3;

struct RotoscopeTiming {
  std::int32_t active = 1;
  std::int32_t mode = kRotoscopeLinear;
  TimeSpan span{};
  std::int32_t reverseSense = 0;  // 1: time counts back from the span end
  TimeDuration loopLength{};      // period of Looped, half period of BackAndForth
  TimeDuration sourcePeriod{};    // scene time one source frame lasts
  TimeDuration samplePeriod{};    // 0: continuous
};

extern "C" {

// The source position (in source frames, the caller takes the floor) for
// scene time t; 1, or 0 for an inactive source or an empty span. A failed exact step leaves
// the value that step leaves on failure, so a zero source period maps to 0.
int RotoscopeMapTime(const RotoscopeTiming* timing, TimePoint t, Rational* position);

}  // extern "C"

extern "C" {

// The scene changed from oldSteps + 1 to newSteps + 1 frames: the span and
// the three periods are scaled by newSteps / oldSteps (twice that, once, when
// a still duration was set since: *rescalePending is then cleared). An
// undefined factor (oldSteps 0) leaves the timing unchanged. Values whose
// product would overflow are coarsened first.
void RotoscopeRescaleTiming(RotoscopeTiming* timing, std::int32_t newSteps, std::int32_t oldSteps,
                            std::int32_t* rescalePending);

}  // extern "C"
