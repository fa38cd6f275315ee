// How a speed slider (0 Slow .. 9 Fast) and an item's timeline meet: the
// Tunepad's Transition page sets the entry transition's length from the
// slider, the Object Transition dialog the entry or exit transition's.
// Times are timeline units (0..32000 of the item's slide).
#pragma once

#include <platform/types.h>

// The four timeline values the pages use, each with whether it is known.
struct bxSpeedTimeline {
  LONG start = 0, end = 0, entryEnd = 0, exitStart = 0;
  BOOL startKnown = FALSE, endKnown = FALSE, entryEndKnown = FALSE, exitStartKnown = FALSE;
};

// The Tunepad's slider position of a timeline; an entry end not after the
// start is first taken as a quarter of the smaller of end and exit start.
int TunepadSpeedOfTimeline(bxSpeedTimeline& timeline);
// Sets the entry end (and moves an exit start it passes) for a position.
void TunepadTimelineOfSpeed(int position, bxSpeedTimeline& timeline);

// The dialog's slider position of a transition lasting `length` of a span
// from `start` to `end`; spans under 45 units give 9 or 0 (no division).
int DialogSpeedOfLength(LONG start, LONG end, LONG length);
// The length a slider position gives over the span.
LONG DialogLengthOfSpeed(int position, LONG start, LONG end);
