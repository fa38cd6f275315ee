/*
 * Works out the four ascending times of a bar while a point, a segment or the whole bar is
 * dragged. RunDragStep reads the start times, writes the moved ones to work and lists their
 * indexes in changed. FitToMediaLength can then round work to whole media lengths, and
 * SpreadDraggedTimes carries the listed times over to another set of four. The mode is shared
 * state: a point dragged past its neighbour changes it, and later steps follow the new mode.
 */
#include "timeline/drag_step.h"

#include <algorithm>

namespace {

// Where low is above high, low wins.
LONG Clamp(LONG v, LONG low, LONG high) { return std::max(low, std::min(v, high)); }

void SetChanged(bxDragStep& step, std::initializer_list<int> indexes) {
  step.changedCount = 0;
  for (int k : indexes) step.changed[step.changedCount++] = k;
}

// Half-up rounding to a multiple of the length.
LONG RoundToLength(LONG x, LONG length) { return (length / 2 + x) / length * length; }

}  // namespace

// The distance d counts from the start times, not from the previous step, so it must be the drag's
// total so far.
void RunDragStep(bxDragStep& step, LONG d, LONG duration, const bxSnapFunction& snap) {
  LONG* s = step.start;
  LONG* w = step.work;
  switch (step.mode) {
    case kDragEntryStart: {
      const LONG v = Clamp(snap(s[0] + d), 0, s[2]);
      // With start times 10, 20, 50, 60 and d = 15, an unsnapped 25 passes 20: both points go to
      // 25 and the mode becomes kDragEntry. s[1] drops to 10 as well, so later steps move the two
      // as a segment of length 0. No case leads back, so they stay joined.
      if (v > s[1]) {
        s[1] = s[0];
        w[1] = v;
        step.mode = kDragEntry;
        SetChanged(step, {1, 0});
      } else {
        SetChanged(step, {0});
      }
      w[0] = v;
      break;
    }
    case kDragEntryEnd: {
      const LONG v = Clamp(snap(s[1] + d), 0, s[3]);
      if (v > s[2]) {
        s[2] = s[1];
        w[2] = v;
        step.mode = kDragEntryEndExitStart;
        SetChanged(step, {2, 1});
      } else if (v < s[0]) {
        s[0] = s[1];
        w[0] = v;
        step.mode = kDragEntry;
        SetChanged(step, {0, 1});
      } else {
        SetChanged(step, {1});
      }
      w[1] = v;
      break;
    }
    case kDragExitStart: {
      const LONG v = Clamp(snap(s[2] + d), s[0], duration);
      if (v < s[1]) {
        s[1] = s[2];
        w[1] = v;
        step.mode = kDragEntryEndExitStart;
        SetChanged(step, {1, 2});
      } else if (v > s[3]) {
        s[3] = s[2];
        w[3] = v;
        step.mode = kDragExit;
        SetChanged(step, {3, 2});
      } else {
        SetChanged(step, {2});
      }
      w[2] = v;
      break;
    }
    case kDragExitEnd: {
      const LONG v = Clamp(snap(s[3] + d), s[1], duration);
      if (v < s[2]) {
        s[2] = s[3];
        w[2] = v;
        step.mode = kDragExit;
        SetChanged(step, {2, 3});
      } else {
        SetChanged(step, {3});
      }
      w[3] = v;
      break;
    }
    case kDragEntry: {
      d = Clamp(d, -s[0], s[2] - s[1]);
      // The snapped start stays where the segment still fits.
      w[0] = Clamp(snap(s[0] + d), 0, s[0] + s[2] - s[1]);
      w[1] = w[0] + s[1] - s[0];
      // SpreadDraggedTimes takes this list from its back. A move to the right lets point 1 make
      // room before point 0 follows; a move to the left does the reverse.
      if (w[0] < s[0]) SetChanged(step, {1, 0});
      else SetChanged(step, {0, 1});
      break;
    }
    case kDragEntryEndExitStart: {
      const LONG v = Clamp(snap(s[1] + d), s[0], s[3]);
      w[1] = w[2] = v;
      if (d < 0) SetChanged(step, {2, 1});
      else SetChanged(step, {1, 2});
      break;
    }
    case kDragExit: {
      d = Clamp(d, s[1] - s[2], duration - s[3]);
      w[3] = Clamp(snap(s[3] + d), s[3] + s[1] - s[2], duration);
      w[2] = w[3] + s[2] - s[3];
      if (w[3] < s[3]) SetChanged(step, {3, 2});
      else SetChanged(step, {2, 3});
      break;
    }
    case kDragBar: {
      d = Clamp(d, -s[0], duration - s[3]);
      // Snapping may overshoot the limited d, hence the second limit. For a bar from 10 to 60 and
      // a duration of 100, the start can reach 50 at most.
      w[0] = Clamp(snap(s[0] + d), 0, duration - (s[3] - s[0]));
      w[1] = w[0] + s[1] - s[0];
      w[2] = w[0] + s[2] - s[0];
      w[3] = w[0] + s[3] - s[0];
      SetChanged(step, {0, 1, 2, 3});
      break;
    }
    default:
      step.changedCount = 0;
      break;
  }
}

void FitToMediaLength(bxDragStep& step, LONG mediaLength, LONG duration) {
  const LONG length = mediaLength;
  if (length <= 0) return;
  LONG* w = step.work;
  switch (step.mode) {
    case kDragEntryStart: {
      // A bar from 13 to 50 with length 10 rounds 37 to 40, so its start goes to 10. Lengths that
      // would put the start below 0 are dropped.
      LONG n = RoundToLength(w[3] - w[0], length);
      while (n > w[3]) n -= length;
      if (n > 0) w[0] = std::min(w[1], w[3] - n);
      break;
    }
    case kDragEntryEnd:
      w[1] = std::min(w[2], w[0] + RoundToLength(w[1] - w[0], length));
      break;
    case kDragExitStart:
      w[2] = std::max(w[0], w[3] - RoundToLength(w[3] - w[2], length));
      break;
    case kDragExitEnd: {
      LONG n = RoundToLength(w[3] - w[0], length);
      while (n > duration - w[0]) n -= length;
      if (n > 0) w[3] = std::max(w[2], w[0] + n);
      break;
    }
    case kDragEntry: {
      LONG n = RoundToLength(w[3] - w[0], length);
      while (n > w[3]) n -= length;
      // Only a bar longer than its two end segments together is refitted, so the moved segment
      // cannot run into the other one.
      if (n > (w[1] - w[0]) + (w[3] - w[2])) {
        const LONG segment = w[1] - w[0];
        w[0] = w[3] - n;
        w[1] = w[0] + segment;
      }
      break;
    }
    case kDragExit: {
      LONG n = RoundToLength(w[3] - w[0], length);
      while (n > duration - w[0]) n -= length;
      if (n > (w[1] - w[0]) + (w[3] - w[2])) {
        const LONG segment = w[3] - w[2];
        w[3] = w[0] + n;
        w[2] = w[3] - segment;
      }
      break;
    }
    // Moving the whole bar or the joined inner points does not alter the bar's overall length, so
    // nothing is rounded.
    default:
      break;
  }
}

BOOL SpreadDraggedTimes(const bxDragStep& step, LONG duration, LONG other[4]) {
  BOOL changed = FALSE;
  if (step.changedCount == 4) {
    for (int k = 0; k < 4; ++k) {
      if (other[k] != step.work[k]) changed = TRUE;
      other[k] = step.work[k];
    }
    return changed;
  }
  // Each time is held between its neighbours in other, which keeps that set in order: with 0, 10,
  // 20, 30, moving only point 1 to 25 stores 20.
  for (int i = step.changedCount - 1; i >= 0; --i) {
    const int k = step.changed[i];
    const LONG low = k == 0 ? 0 : other[k - 1];
    const LONG high = k == 3 ? duration : other[k + 1];
    const LONG v = std::max(low, std::min(step.work[k], high));
    if (other[k] != v) changed = TRUE;
    other[k] = v;
  }
  return changed;
}
