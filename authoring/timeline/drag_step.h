// One step of a drag in the track window: the four times of the dragged
// bar from the pointer's offset, the Shift fit to whole sound lengths, and
// the times the other selected bars take. Times are milliseconds; index 0
// entry start, 1 entry end, 2 exit start, 3 exit end.
#pragma once

#include <platform/types.h>

#include <functional>

// Drag modes (the hit codes that start them).
enum : int {
  kDragEntryStart = 10,
  kDragEntryEnd = 11,
  kDragExitStart = 12,
  kDragExitEnd = 13,
  kDragEntry = 14,
  kDragEntryEndExitStart = 15,
  kDragExit = 16,
  kDragBar = 17,
};

struct bxDragStep {
  int mode = 0;          // the mode in force; a step may turn it into another
  LONG start[4] = {};    // the times the offset counts from, moved along with the mode
  LONG work[4] = {};     // the times shown
  int changed[4] = {};   // the indexes the step set, in order
  int changedCount = 0;
};

using bxSnapFunction = std::function<LONG(LONG)>;

// Sets the working times for the offset d (ms) from the press point.
void RunDragStep(bxDragStep& step, LONG d, LONG duration, const bxSnapFunction& snap);
// With Shift: makes the visible span a whole multiple of the media length
// that fits in the slide (nothing for a length of 0 or -1).
void FitToMediaLength(bxDragStep& step, LONG mediaLength, LONG duration);
// What another selected bar takes of the dragged one's changed times:
// all four, or each changed one kept between its neighbours. TRUE when any
// of its times changed.
BOOL SpreadDraggedTimes(const bxDragStep& step, LONG duration, LONG other[4]);
