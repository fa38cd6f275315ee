#include "objdlg/transition_speed.h"

#include <platform/core.h>

#include <algorithm>

int TunepadSpeedOfTimeline(bxSpeedTimeline& t) {
  if (t.startKnown && t.entryEndKnown && t.start >= t.entryEnd) t.entryEnd = std::min(t.end, t.exitStart) / 4;
  if (!t.startKnown || !t.endKnown || !t.entryEndKnown) return 0;
  const LONG span = t.end - t.start;
  const LONG longest = span / 3;
  const LONG shortest = span / 8;
  const LONG duration = t.entryEnd - t.start;
  if (duration <= shortest || longest == shortest) return 9;
  if (duration >= longest) return 0;
  return MulDiv(longest - duration, 9, longest - shortest);
}

void TunepadTimelineOfSpeed(int position, bxSpeedTimeline& t) {
  if (!t.startKnown && !t.endKnown) {
    t = {0, 32000, 0, 32000, TRUE, TRUE, TRUE, TRUE};
  }
  const LONG span = t.end - t.start;
  const LONG longest = span / 3;
  const LONG shortest = span / 8;
  LONG duration;
  if (position >= 9 || longest == shortest) duration = shortest;
  else if (position <= 0) duration = longest;
  else duration = longest - MulDiv(position, longest - shortest, 9);
  t.entryEnd = t.start + duration;
  t.entryEndKnown = TRUE;
  if (!t.exitStartKnown) {
    t.exitStart = (t.end + t.entryEnd) / 2;
    t.exitStartKnown = TRUE;
  } else if (t.exitStart < t.entryEnd) {
    t.exitStart = t.entryEnd;
  }
}

int DialogSpeedOfLength(LONG start, LONG end, LONG length) {
  const LONG span = end - start;
  const LONG third = span / 3;
  const LONG eighth = span / 8;
  const LONG step = (third - eighth) / 10;
  if (step == 0) return length <= eighth ? 9 : 0;
  if (length >= third) return 0;
  if (length <= eighth) return 9;
  return static_cast<int>(std::clamp<LONG>(9 - (length - eighth) / step, 0, 9));
}

LONG DialogLengthOfSpeed(int position, LONG start, LONG end) {
  const LONG span = end - start;
  const LONG third = span / 3;
  const LONG eighth = span / 8;
  if (position <= 0) return third;
  if (position >= 9) return eighth;
  return (9 - position) * ((third - eighth) / 10) + eighth;
}
