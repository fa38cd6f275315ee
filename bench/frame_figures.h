// Wall-clock samples of an interactive action reported as a median and a
// worst figure beside a frame-time target: ratio_vs_target above 1 means the
// median lies within the target.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

inline constexpr double kSixtyHertzMs = 1000.0 / 60.0;
inline constexpr double kThirtyHertzMs = 1000.0 / 30.0;

// Milliseconds since a steady-clock point: the drawing threads of OSMesa
// count, so the calling thread's CPU time would say too little.
inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline void ReportFigures(benchmark::State& state, const std::string& name, std::vector<double> samples,
                          double targetMs) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  const double median = samples[samples.size() / 2];
  state.counters[name + "_median_ms"] = median;
  state.counters[name + "_worst_ms"] = samples.back();
  state.counters[name + "_target_ms"] = targetMs;
  state.counters[name + "_ratio_vs_target"] = targetMs / median;
}
