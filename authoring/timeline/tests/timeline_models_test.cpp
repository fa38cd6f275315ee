// The timeline's models by tables: snap points and the snap rule, units
// and milliseconds, ruler labels and tips, the zoom steps, Distribute
// Timelines, the Insert/Remove Time limits, marker drops, tool-tip ids and
// the preview pane's slots and quiet time.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "timeline/pane_model.h"
#include "timeline/snap_points.h"
#include "timeline/timeline_math.h"
#include "timeline/timeline_rules.h"
#include "timeline/timeline_zoom.h"

namespace {

// Points are kept in time order with a reference count each, so several edges at one time share a
// single entry.
TEST(SnapPoints, CountsReferencesAndFindsTheNearestTheEarlierOnATie) {
  bxCSnapPoints points;
  EXPECT_FALSE(points.Nearest(100).has_value()) << "no points, no snap";
  // 3000 goes in twice and out of order, so the expected list proves both the sorting and a count
  // of 2 instead of a repeated entry.
  for (LONG t : {3000, 1000, 5000, 3000}) points.Add(t);
  using Pairs = std::vector<std::pair<LONG, LONG>>;
  EXPECT_EQ(points.Points(), (Pairs{{1000, 1}, {3000, 2}, {5000, 1}}));
  // 2000 lies 1000 from both neighbours and takes the earlier; 2001 is only 999 from 3000 and goes
  // there. 4000 is the same tie between 3000 and 5000. Times outside the points, -50 and 9999,
  // take the first and the last one.
  const std::pair<LONG, LONG> nearest[] = {
      {2000, 1000}, {2001, 3000}, {1999, 1000}, {-50, 1000}, {9999, 5000}, {3000, 3000}, {4000, 3000}};
  for (auto [time, snapped] : nearest) EXPECT_EQ(points.Nearest(time), snapped) << time;
  points.Remove(3000);
  EXPECT_EQ(points.CountOf(3000), 1) << "one reference left";
  points.Remove(3000);
  // Removing a time that was never added must leave the rest alone: 1000 and 5000 remain, and 2500
  // is nearer to 1000.
  points.Remove(4242);
  EXPECT_EQ(points.CountOf(3000), 0);
  EXPECT_EQ(points.Nearest(2500), 1000);
  // With a single point there is no second neighbour to compare with. No distance limit applies
  // here either: a point 100700 ms away still counts as nearest.
  bxCSnapPoints one;
  one.Add(700);
  EXPECT_EQ(one.Nearest(-100000), 700);
}

// The rule comes to: not compact, and preference differs from Alt. Alt therefore turns snapping on
// when the preference is off, and off when it is on.
TEST(SnapRule, RulerUnitsApplyWithThePreferenceExclusiveOrAltButNeverInACompactBar) {
  struct Case {
    BOOL compact, preference, alt, snaps;
  } cases[] = {
      {FALSE, FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE, TRUE}, {FALSE, FALSE, TRUE, TRUE},
      {FALSE, TRUE, TRUE, FALSE},   {TRUE, TRUE, FALSE, FALSE}, {TRUE, FALSE, TRUE, FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SnapsToRulerUnits(c.compact, c.preference, c.alt), c.snaps)
        << c.compact << c.preference << c.alt;
  }
}

// The grid step comes from the tick but has a floor, 100 ms in seconds and 0.1% of the slide in
// percent. Without the floor a fine tick would snap to times that the labels cannot show.
TEST(SnapRule, RulerUnitsRoundHalfUpToTheTickGridWithItsFloor) {
  constexpr LONG kScale = 2048;
  struct Case {
    const char* what;
    BOOL percent;
    // A ruler value is tenths of a second, or percent, times the scale. So 5 * kScale is 500 ms in
    // one mode and 5% in the other, which on a 10 s slide is 500 ms as well.
    LONG tick;  // ruler values
    LONG duration, time, snapped;
  } cases[] = {
      {"half-second ticks, below the half", FALSE, 5 * kScale, 10000, 1249, 1000},
      {"half-second ticks, a half goes up", FALSE, 5 * kScale, 10000, 1250, 1500},
      {"tenth ticks", FALSE, kScale, 10000, 2549, 2500},
      {"finer ticks still snap to 100 ms", FALSE, kScale / 4, 10000, 2549, 2500},
      {"a time before the slide rounds down", FALSE, 5 * kScale, 10000, -300, -500},
      {"5% ticks on a 10 s slide", TRUE, 5 * kScale, 10000, 740, 500},
      {"5% ticks, a half goes up", TRUE, 5 * kScale, 10000, 750, 1000},
      {"finer ticks keep 0.1% of the slide", TRUE, kScale / 100, 10000, 14, 10},
  };
  // Worked rows: 1250 / 500 is 2.5 and goes up to 3 steps, 1500. A tick of kScale / 4 is 25 ms and
  // would give 2550, but the floor gives 2500. -300 is -0.6 of a step and must reach -500; a
  // division that truncates toward zero would give 0.
  for (const Case& c : cases) {
    bxRulerSnap ruler{c.percent, c.tick, kScale, c.duration};
    EXPECT_EQ(SnapToRulerUnits(c.time, ruler), c.snapped) << c.what;
  }
}

// The full slide is 32000 units whatever its duration, so 16000 units of 10 s are 16000 * 10000 /
// 32000 = 5000 ms. 1 ms of 3 is 10666.67 units and rounds up.
TEST(TimelineMath, UnitsAndMillisecondsOfTheItemsSlide) {
  EXPECT_EQ(UnitsToMs(16000, 10000), 5000);
  EXPECT_EQ(MsToUnits(2500, 10000), 8000);
  EXPECT_EQ(UnitsToMs(32000, kDefaultDuration), 15000);
  EXPECT_EQ(MsToUnits(1, 3), 10667) << "rounded to the nearest";
  // A zero duration must not be divided by. The two directions have different fixed answers: the
  // end of the slide in units, but 0 in milliseconds.
  EXPECT_EQ(MsToUnits(5000, 0), 32000) << "no duration: the slide's end";
  EXPECT_EQ(UnitsToMs(16000, 0), 0);
}

TEST(TimelineMath, RulerScaleLabelsAndTipTimes) {
  // An hour is 36000 tenths, which is 73728000 at a scale of 2048 and 18432000 at 512. In percent
  // the ruler ends at 100 for every duration, so the scale needs no cut.
  EXPECT_EQ(TimelineRulerScale(10000, FALSE), 2048);
  EXPECT_EQ(TimelineRulerScale(3600000, FALSE), 512) << "an hour in tenths fits the ruler's values";
  EXPECT_EQ(TimelineRulerScale(3600000, TRUE), 2048);
  const LONG scale = 2048;
  // In seconds the value divided by the scale is tenths: 15 reads "1.5", while 20 drops its zero
  // decimal and reads "2". In percent the quotient is the label itself.
  struct Label {
    LONG value;
    BOOL percent;
    const char* text;
  } labels[] = {{15 * scale, FALSE, "1.5"}, {20 * scale, FALSE, "2"}, {0, FALSE, "0"},
                {25 * scale, TRUE, "25"}, {105 * scale, FALSE, "10.5"}};
  for (const Label& l : labels) EXPECT_STREQ(TimelineRulerLabel(l.value, scale, l.percent), l.text) << l.text;
  // Tips, unlike ruler labels, keep one decimal even when it is zero. The percentage is of the
  // given duration: 2500 of 20000 is 12.5%.
  struct Tip {
    LONG ms, duration;
    BOOL percent;
    const char* text;
  } tips[] = {{2500, 10000, FALSE, "2.5s"}, {2500, 10000, TRUE, "25.0%"}, {2500, 20000, TRUE, "12.5%"},
              {0, 10000, FALSE, "0.0s"}, {15000, 15000, TRUE, "100.0%"}};
  for (const Tip& t : tips) EXPECT_STREQ(TimelineTipTime(t.ms, t.duration, t.percent), t.text) << t.text;
}

// A target is a position in the zoom list, or -1 when there is nothing to step to. The current
// span is in milliseconds, or in hundredths of a percent, so 2500 is 25%.
TEST(TimelineZoom, ZoomInAndOutStepThroughTheListedSpans) {
  struct Case {
    const char* what;
    BOOL percent, in;
    LONG current;
    int target;
  } cases[] = {
      {"in at 1 sec", FALSE, TRUE, 1000, -1},
      {"out at 1 min", FALSE, FALSE, 60000, -1},
      {"in from a 15 s fit picks 10 sec", FALSE, TRUE, 15000, 4},
      {"out from a 15 s fit picks 30 sec", FALSE, FALSE, 15000, 5},
      {"in from a 70 s fit", FALSE, TRUE, 70000, -1},
      {"out from a 70 s fit", FALSE, FALSE, 70000, -1},
      {"in at 10 sec", FALSE, TRUE, 10000, 3},
      {"out at 10 sec", FALSE, FALSE, 10000, 5},
      {"in at 25%", TRUE, TRUE, 2500, 4},
      {"out at 50%", TRUE, FALSE, 5000, -1},
  };
  // 15 s is not listed and lies between 10 sec at 4 and 30 sec at 5, so each direction takes its
  // own neighbour. From 70 s, past the last entry, even zooming in finds no target.
  for (const Case& c : cases) {
    const int target = c.in ? TimelineZoomInTarget(c.percent, c.current) : TimelineZoomOutTarget(c.percent, c.current);
    EXPECT_EQ(target, c.target) << c.what;
  }
  // As an argument -1 is Fit, the first list entry; as a result it means not listed. 2500 is found
  // as 25% in percent mode but not as 2.5 s in seconds mode.
  EXPECT_EQ(TimelineZoomPosition(FALSE, -1), 0);
  EXPECT_EQ(TimelineZoomPosition(TRUE, 2500), 5);
  EXPECT_EQ(TimelineZoomPosition(FALSE, 2500), -1);
}

// Spans come back in item order, so reversing changes which item gets which span and not the order
// of the list.
TEST(DistributeTimelines, ButtonsSpreadTheRangeOverTheItems) {
  using Spans = std::vector<std::pair<LONG, LONG>>;
  struct Case {
    const char* what;
    int command, count;
    LONG c, b;
    Spans spans;
  } cases[] = {
      {"102 with one item covers the range", 102, 1, 0, 9000, {{0, 9000}}},
      {"103 with three goes back to back", 103, 3, 0, 9000, {{0, 3000}, {3000, 6000}, {6000, 9000}}},
      {"108 reverses", 108, 3, 0, 9000, {{6000, 9000}, {3000, 6000}, {0, 3000}}},
      {"116 nests the second", 116, 2, 0, 8000, {{0, 8000}, {2000, 6000}}},
      {"112 staggers the starts to a common end", 112, 2, 1000, 5000, {{1000, 5000}, {3000, 5000}}},
      {"113 staggers the ends from a common start", 113, 2, 1000, 5000, {{1000, 5000}, {1000, 3000}}},
      {"106 overlaps long effects", 106, 2, 0, 5000, {{0, 4000}, {1000, 5000}}},
      {"no items", 103, 0, 0, 9000, {}},
  };
  // Examples: 103 cuts 9000 by three into steps of 3000. 112 moves the second start by half of the
  // 4000 range, to 3000, and 113 draws the second end back by the same amount. 116 insets the
  // second item by 2000 on both sides. With a count of zero the result is empty and nothing is
  // divided by the count.
  for (const Case& c : cases) {
    EXPECT_EQ(DistributeSpans(DistributionOfCommand(c.command), c.count, c.c, c.b), c.spans) << c.what;
  }
}

// The four times are entry start, entry end, exit start and exit end, and must never decrease. The
// span written wins, and the times of the other effect are pushed to its edge.
TEST(DistributeTimelines, AnEffectSpanKeepsTheTimesInOrder) {
  struct Case {
    const char* what;
    BOOL exit;
    LONG start, end;
    std::vector<LONG> before, after;
  } cases[] = {
      {"an entry past the exit start raises it", FALSE, 1000, 7000, {0, 2000, 5000, 6000}, {1000, 7000, 7000, 7000}},
      {"an exit start before the entry end lowers it", TRUE, 3000, 7000, {0, 5000, 6000, 8000}, {0, 3000, 3000, 7000}},
      {"an exit before the entry start lowers both", TRUE, 500, 900, {1000, 2000, 6000, 8000}, {500, 500, 500, 900}},
      {"an empty span keeps the start", FALSE, 4000, 3000, {0, 1000, 5000, 8000}, {4000, 4000, 5000, 8000}},
  };
  for (const Case& c : cases) {
    // The times are changed in place through a bare pointer, so the vector must hold all four and
    // the table row is copied first.
    std::vector<LONG> times = c.before;
    ApplyDistributedSpan(c.exit, c.start, c.end, times.data());
    EXPECT_EQ(times, c.after) << c.what;
  }
}

// A removal may take no more than lies after the point: 12000 - 10000 leaves 2000. An insertion
// may bring the slide up to one hour: 3600000 - 10000 leaves 3590000.
TEST(InsertTimeLimits, AmountsAreCutToWhatTheSlideAllows) {
  struct Case {
    const char* what;
    BOOL remove;
    LONG amount, point, duration;
    BOOL valid;
    LONG amountAfter, pointAfter;
  } cases[] = {
      {"remove 5 s at 10 s of 12 s", TRUE, 5000, 10000, 12000, FALSE, 2000, 10000},
      {"insert an hour into 10 s", FALSE, 3600000, 0, 10000, FALSE, 3590000, 0},
      {"a point past the end", TRUE, 1000, 20000, 12000, FALSE, 0, 12000},
      {"remove what is there", TRUE, 2000, 10000, 12000, TRUE, 2000, 10000},
      {"insert up to an hour", FALSE, 3590000, 10000, 10000, TRUE, 3590000, 10000},
  };
  for (const Case& c : cases) {
    bxInsertTimeLimits limits{c.remove, c.amount, c.point, c.duration};
    EXPECT_EQ(limits.Valid(), c.valid) << c.what;
    // The point has to be cut before the amount. With the point at 20000 of 12000, cutting the
    // amount first would give -8000; with the point at 12000 it gives 0, which counts as valid.
    // Limits that were valid already come through unchanged.
    limits.Correct();
    EXPECT_EQ(limits.amount, c.amountAfter) << c.what;
    EXPECT_EQ(limits.point, c.pointAfter) << c.what;
    EXPECT_TRUE(limits.Valid()) << c.what;
  }
}

TEST(MarkerDrop, ADraggedMarkerLeavingTheRulerIsDeletedANewOneIsOnlyPlaced) {
  struct Case {
    const char* what;
    // An index from 0 up is an existing marker being dragged, and -1 is a new one not yet on the
    // slide, so there is nothing to delete.
    int marker;
    BOOL inStrip;
    LONG t;
    bxMarkerDrop action;
  } cases[] = {
      {"dropped left of the ruler", 0, FALSE, -500, bxMarkerDrop::kDelete},
      {"dropped past the slide's end", 2, TRUE, 10001, bxMarkerDrop::kDelete},
      {"moved inside", 1, TRUE, 4000, bxMarkerDrop::kEdit},
      {"a new one inside", -1, TRUE, 4000, bxMarkerDrop::kEdit},
      {"a new one past the end", -1, TRUE, 10001, bxMarkerDrop::kNothing},
      {"a new one at the end", -1, TRUE, 10000, bxMarkerDrop::kEdit},
  };
  // The slide's end itself is inside: 10000 edits, 10001 does not. The time decides even when the
  // pointer is still in the strip.
  for (const Case& c : cases) EXPECT_EQ(MarkerDropAction(c.marker, c.inStrip, c.t, 10000), c.action) << c.what;
}

TEST(TipIds, EveryHandleSegmentIconAndMarkerKeepsItsOwnIdPastTwoHundredTracks) {
  // One set serves all kinds and indexes, so an id of one kind running into the range of another
  // is caught. The indexes on both sides of 200 are where a fixed block of 200 ids would overflow.
  std::set<UINT> ids;
  for (int index : {0, 1, 199, 200, 201, 450}) {
    for (int kind = kTipIcon; kind <= kTipMarker; ++kind) {
      const UINT id = TimelineTipId(kind, index);
      EXPECT_NE(id, 0u) << "0 is no tool";
      EXPECT_TRUE(ids.insert(id).second) << "kind " << kind << " of " << index << " collides";
      // Starting from -1 makes an output that was never written fail the round trip.
      int k = -1, i = -1;
      TimelineTipOfId(id, &k, &i);
      EXPECT_EQ(k, kind);
      EXPECT_EQ(i, index);
    }
  }
}

// The slots follow the order entry start, entry end, exit start, exit end. Only state 1 fills a
// slot; state 2, mixed, and state 0 both leave it empty. 8000 units of 10 s are 2.5 s.
TEST(PanePicture, TimesOfTheSelectionAreSecondsOrEmptyWhenMixed) {
  qxTimingAttrs timing{};
  timing.duration = 10000;
  timing.entryStartState = 1;
  timing.entryEndState = 2;  // mixed over the selection
  timing.exitStartState = 1;
  timing.exitEndState = 0;
  timing.entryStart = 8000;
  timing.exitStart = 16000;
  bxPaneSlot slots[4];
  PaneTimesFromTiming(timing, slots);
  EXPECT_TRUE(slots[0].valid);
  EXPECT_DOUBLE_EQ(slots[0].seconds, 2.5);
  EXPECT_FALSE(slots[1].valid) << "differing entry ends leave that edit empty";
  EXPECT_TRUE(slots[2].valid);
  EXPECT_DOUBLE_EQ(slots[2].seconds, 5.0);
  EXPECT_FALSE(slots[3].valid);
  EXPECT_EQ(PaneSecondsToUnits(2.5, 10000), 8000);
  // Seconds to milliseconds truncates, 12345.6 to 12345, whereas the conversion to units rounds to
  // the nearest.
  EXPECT_EQ(PaneSecondsToMs(0.1), 100);
  EXPECT_EQ(PaneSecondsToMs(12.3456), 12345) << "the fraction of a millisecond is dropped";
}

// The time is passed in, so a second of quiet needs no waiting. Change answers whether the caller
// has to start the timer, and Tick returns a bit for each edit that is due.
TEST(PaneDebounce, TypingAppliesAfterASecondOfQuietOrAtOnceWhenTheEditIsLeft) {
  bxPaneDebounce typing;
  EXPECT_TRUE(typing.Change(kPaneEntryBegin, 0)) << "the first change starts the timer";
  EXPECT_EQ(typing.Tick(500), 0u);
  // The change at 600 moves the quiet period without a new timer: 1500 is too early, and 1600,
  // exactly 1000 ms later, is due.
  EXPECT_FALSE(typing.Change(kPaneEntryBegin, 600)) << "a running timer is not started again";
  EXPECT_EQ(typing.Tick(1500), 0u) << "900 ms after the last change";
  EXPECT_EQ(typing.Tick(1600), 1u << kPaneEntryBegin);
  EXPECT_FALSE(typing.TimerRunning());
  EXPECT_EQ(typing.Tick(5000), 0u) << "applied once";

  // Leaving an edit with a change pending applies all pending edits together, here the entry start
  // as well. Leaving an edit without one applies nothing and keeps the others waiting.
  bxPaneDebounce leaving;
  leaving.Change(kPaneEntryBegin, 0);
  leaving.Change(kPaneExitEnd, 10);
  EXPECT_EQ(leaving.Leave(kPaneDuration), 0u) << "nothing pending in that edit";
  EXPECT_EQ(leaving.Leave(kPaneExitEnd), (1u << kPaneEntryBegin) | (1u << kPaneExitEnd));
  EXPECT_EQ(leaving.Pending(), 0u);
}

}  // namespace
