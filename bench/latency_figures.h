// The figures of the input latency benchmark: when the screen answered one
// input (its first damage, and the last before it stayed quiet), the median
// and worst of many such answers, and how they read against a 60 Hz frame.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace latency {

// One frame of a 60 Hz display, in milliseconds.
inline constexpr double kFrameMs = 1000.0 / 60.0;

// How the screen answered one input, in milliseconds after it was sent.
struct Answer {
  double first;    // the first damage
  double settled;  // the last damage before a quiet period
};

// The answer that damage arriving at `arrivals` (milliseconds after the
// input, in order) makes: the first arrival, and the last one before a gap
// of at least `quiet` milliseconds, after which later damage (a caret's
// blink, a timer) is no longer this input's. Nothing when none arrived.
inline std::optional<Answer> AnswerOf(const std::vector<double>& arrivals, double quiet) {
  if (arrivals.empty()) return std::nullopt;
  Answer answer{arrivals.front(), arrivals.front()};
  for (size_t i = 1; i < arrivals.size() && arrivals[i] - arrivals[i - 1] < quiet; ++i) answer.settled = arrivals[i];
  return answer;
}

struct Spread {
  double median;
  double worst;
};

// The median (of the middle two when the count is even) and the largest.
inline std::optional<Spread> SpreadOf(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return Spread{median, values.back()};
}

// "median / worst ms (m.mm / w.ww frames)".
inline std::string InFrames(const Spread& spread) {
  char text[96];
  std::snprintf(text, sizeof text, "%6.1f / %6.1f ms (%.2f / %.2f frames)", spread.median, spread.worst,
                spread.median / kFrameMs, spread.worst / kFrameMs);
  return text;
}

}  // namespace latency
