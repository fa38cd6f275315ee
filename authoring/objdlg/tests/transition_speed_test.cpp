// The speed sliders and the timeline: the Tunepad's entry length from the
// slider and back, and the Object Transition dialog's, whose short spans
// divide by no zero.
#include "objdlg/transition_speed.h"

#include <gtest/gtest.h>

namespace {

bxSpeedTimeline Known(LONG start, LONG end, LONG entryEnd, LONG exitStart) {
  return {start, end, entryEnd, exitStart, TRUE, TRUE, TRUE, TRUE};
}

TEST(TunepadSpeed, TheSliderSetsTheEntryLengthBetweenAnEighthAndAThird) {
  struct Case {
    const char* what;
    int position;
    bxSpeedTimeline before;
    LONG entryEnd, exitStart;
  } cases[] = {
      {"Fast on 0..32000", 9, Known(0, 32000, 100, 30000), 4000, 30000},
      {"Slow on 0..32000", 0, Known(0, 32000, 100, 30000), 10666, 30000},
      {"half way", 4, Known(0, 32000, 100, 30000), 7703, 30000},
      {"an exit start before it moves", 0, Known(0, 32000, 100, 5000), 10666, 10666},
      {"an unknown exit start goes half way to the end", 9, {0, 32000, 0, 0, TRUE, TRUE, FALSE, FALSE}, 4000, 18000},
      {"nothing known takes the whole slide", 9, {}, 4000, 32000},
      {"a span of 0 keeps the start", 5, Known(8000, 8000, 8000, 8000), 8000, 8000},
  };
  for (const Case& c : cases) {
    bxSpeedTimeline t = c.before;
    TunepadTimelineOfSpeed(c.position, t);
    EXPECT_EQ(t.entryEnd, c.entryEnd) << c.what;
    EXPECT_EQ(t.exitStart, c.exitStart) << c.what;
  }
}

TEST(TunepadSpeed, TheSliderFollowsTheEntryLength) {
  struct Case {
    const char* what;
    bxSpeedTimeline t;
    int position;
  } cases[] = {
      {"an eighth is Fast", Known(0, 32000, 4000, 32000), 9},
      {"a third is Slow", Known(0, 32000, 10666, 32000), 0},
      {"longer than a third is Slow", Known(0, 32000, 20000, 32000), 0},
      {"in between", Known(0, 32000, 7000, 32000), 5},
      {"an entry end at the start is a quarter of the exit start", Known(0, 32000, 0, 16000), 9},
      {"unknown values give Slow", {0, 32000, 0, 0, TRUE, FALSE, TRUE, FALSE}, 0},
  };
  for (const Case& c : cases) {
    bxSpeedTimeline t = c.t;
    EXPECT_EQ(TunepadSpeedOfTimeline(t), c.position) << c.what;
  }
}

TEST(DialogSpeed, PositionsAndLengthsOverTheItemsSpan) {
  struct Case {
    const char* what;
    LONG start, end, length;
    int position;
  } cases[] = {
      {"an eighth of 32000 is Fast", 0, 32000, 4000, 9},
      {"a third is Slow", 0, 32000, 10666, 0},
      {"in between", 0, 32000, 6000, 6},
      {"a 40-unit span, short", 0, 40, 5, 9},
      {"a 40-unit span, long", 0, 40, 6, 0},
      {"an empty span", 100, 100, 0, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(DialogSpeedOfLength(c.start, c.end, c.length), c.position) << c.what;
  EXPECT_EQ(DialogLengthOfSpeed(0, 0, 32000), 10666);
  EXPECT_EQ(DialogLengthOfSpeed(9, 0, 32000), 4000);
  EXPECT_EQ(DialogLengthOfSpeed(4, 0, 32000), 7330);
  for (int p = 1; p < 9; ++p) EXPECT_EQ(DialogLengthOfSpeed(p, 0, 40), 5) << "a short span gives the eighth";
  EXPECT_EQ(DialogLengthOfSpeed(0, 0, 40), 13);
}

}  // namespace
