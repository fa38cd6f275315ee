/*
 * Turns a Distribute command, a time range or a marker drop into plain values, with no window or
 * engine involved. DistributionOfCommand picks the pattern, DistributeSpans lays the items out in
 * it, and ApplyDistributedSpan fits one span into an item's four times. No state is kept between
 * calls.
 */
#include "timeline/timeline_rules.h"

#include <algorithm>
#include <cmath>

bxDistribution DistributionOfCommand(int command) {
  static constexpr double kStaggerRatios[] = {0.25, 1, 4.0 / 3, 2, 4};
  bxDistribution how;
  // Ten staggered commands, five ratios forward and the same five reversed: 109 gives c = 7, so
  // ratio 4/3 with reverse set.
  const int c = command - 102;
  if (c >= 0 && c < 10) {
    how.ratio = kStaggerRatios[c % 5];
    how.reverse = c >= 5;
    return how;
  }
  switch (command) {
    case 112: how = {kDistributeCommonEnd, 1, FALSE}; break;
    case 114: how = {kDistributeCommonEnd, 2, FALSE}; break;
    case 113: how = {kDistributeCommonStart, 1, FALSE}; break;
    case 115: how = {kDistributeCommonStart, 2, FALSE}; break;
    case 116: how = {kDistributeNested, 1, FALSE}; break;
    case 117: how = {kDistributeCommonEnd, 1, TRUE}; break;
    case 119: how = {kDistributeCommonEnd, 2, TRUE}; break;
    case 118: how = {kDistributeCommonStart, 1, TRUE}; break;
    case 120: how = {kDistributeCommonStart, 2, TRUE}; break;
    case 121: how = {kDistributeNested, 1, TRUE}; break;
    default: break;
  }
  return how;
}

std::vector<std::pair<LONG, LONG>> DistributeSpans(const bxDistribution& how, int count, LONG c, LONG b) {
  std::vector<std::pair<LONG, LONG>> spans;
  if (count <= 0) return spans;
  LONG span = b - c;
  // Nested spans shrink from both ends, so each end may move by half the range at most.
  if (how.mode == kDistributeNested) span /= 2;
  const int n = count - 1;
  // Before rounding, n steps and one length fill the range. Three items over 0..9000 at ratio 2
  // give e = 2250 and length 4500: 0-4500, 2250-6750, 4500-9000.
  const double e = span / (how.ratio + n);
  const double length = how.ratio * e;
  double offset = how.reverse ? n * e : 0;
  const double step = how.reverse ? -e : e;
  auto round = [](double v) { return static_cast<LONG>(std::floor(v + 0.5)); };
  for (int i = 0; i < count; ++i, offset += step) {
    switch (how.mode) {
      case kDistributeCommonEnd: spans.emplace_back(c + round(offset), b); break;
      case kDistributeCommonStart: spans.emplace_back(c, b - round(offset)); break;
      case kDistributeNested: {
        const LONG s = round(offset);
        spans.emplace_back(c + s, b - s);
        break;
      }
      default: {
        const LONG start = c + round(offset);
        spans.emplace_back(start, start + round(length));
        break;
      }
    }
  }
  return spans;
}

void ApplyDistributedSpan(BOOL exit, LONG start, LONG end, LONG times[4]) {
  if (end <= start) end = start;
  // The new span wins and the other effect gives way: entry 1500-2500 turns {0, 1000, 2000, 3000}
  // into {1500, 2500, 2500, 3000}.
  if (!exit) {
    times[0] = start;
    times[1] = end;
    if (times[2] < times[1]) times[2] = times[1];
    if (times[3] < times[2]) times[3] = times[2];
  } else {
    times[3] = end;
    times[2] = start;
    if (times[1] > times[2]) times[1] = times[2];
    if (times[0] > times[1]) times[0] = times[1];
  }
}

BOOL bxInsertTimeLimits::Valid() const {
  if (point > duration) return FALSE;
  return remove ? duration - point >= amount : duration + amount <= kLongestSlide;
}

void bxInsertTimeLimits::Correct() {
  // The point is lowered first because the removable amount depends on it.
  if (point > duration) point = duration;
  if (remove) amount = std::min(amount, duration - point);
  else amount = std::min(amount, kLongestSlide - duration);
}

bxMarkerDrop MarkerDropAction(int marker, BOOL inStrip, LONG t, LONG duration) {
  // Index -1 is a marker not yet made, so there is nothing to delete and only the time decides.
  if ((!inStrip || t > duration) && marker != -1) return bxMarkerDrop::kDelete;
  if (t >= 0 && t <= duration) return bxMarkerDrop::kEdit;
  return bxMarkerDrop::kNothing;
}

// The leading 1 keeps id 0 unused; kind must stay below 8. Kind 7 of index 2 is 24, and 23 splits
// back into 7 and 2.
UINT TimelineTipId(int kind, int index) { return 1 + static_cast<UINT>(index) * 8 + static_cast<UINT>(kind); }

void TimelineTipOfId(UINT id, int* kind, int* index) {
  *kind = static_cast<int>((id - 1) % 8);
  *index = static_cast<int>((id - 1) / 8);
}
