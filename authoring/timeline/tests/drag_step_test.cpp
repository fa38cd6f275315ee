// The drag step of every mode over a 10-second slide: the mode a drag
// turns into, the bounds each keeps, the Shift fit to a sound's length and
// the times the other selected bars take.
#include "timeline/drag_step.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr LONG kDuration = 10000;
using Times = std::array<LONG, 4>;

// Hands the time back unchanged, so that a case shows the clamping alone.
LONG NoSnap(LONG v) { return v; }

// Start and work begin equal, as at the moment of the press, with nothing marked as changed.
bxDragStep Begin(int mode, Times times) {
  bxDragStep step;
  step.mode = mode;
  for (int k = 0; k < 4; ++k) step.start[k] = step.work[k] = times[k];
  return step;
}

Times Work(const bxDragStep& step) { return {step.work[0], step.work[1], step.work[2], step.work[3]}; }

// Only the first changedCount entries count. Their order is compared too, because the spread to
// other bars depends on it.
std::vector<int> Changed(const bxDragStep& step) { return {step.changed, step.changed + step.changedCount}; }

struct DragCase {
  const char* what;
  int mode;
  Times start;
  // All offsets of a case run on the same step, each counted from the press and not from the
  // offset before it. In the second case 1500 takes the entry start from 1000 past the entry end
  // at 2000, which turns mode 10 into 14; 4000 then puts both at 5000.
  std::vector<LONG> offsets;  // successive pointer offsets from the press
  int endMode;
  Times end;
  std::vector<int> changed;  // of the last step
};

// The expected times follow from the room left. A whole bar moved by 5000 has only 2000 between
// its exit end at 8000 and the slide's end, so all four times move by 2000. An entry segment moved
// by 6000 keeps its length of 1000 and stops with its end on the exit start, giving 4000 and 5000.
TEST(DragStep, EveryModeKeepsItsBoundsAndTurnsIntoTheModeItPushes) {
  const Times bar = {1000, 2000, 5000, 8000};
  const DragCase cases[] = {
      {"entry start inside its segment", 10, bar, {500}, 10, {1500, 2000, 5000, 8000}, {0}},
      {"entry start past the entry end moves a zero-length entry", 10, bar, {1500, 4000}, 14,
       {5000, 5000, 5000, 8000}, {0, 1}},
      {"entry start never passes the exit start", 10, bar, {9000}, 14, {5000, 5000, 5000, 8000}, {1, 0}},
      {"entry start never before the slide", 10, bar, {-3000}, 10, {0, 2000, 5000, 8000}, {0}},
      {"entry end past the exit start moves both", 11, bar, {4000}, 15, {1000, 6000, 6000, 8000}, {2, 1}},
      {"both move up to the exit end", 11, bar, {4000, 10000}, 15, {1000, 8000, 8000, 8000}, {1, 2}},
      {"and back down to the entry start", 11, bar, {4000, -5000}, 15, {1000, 1000, 1000, 8000}, {2, 1}},
      {"entry end before the entry start moves a zero-length entry", 11, bar, {-1500}, 14,
       {500, 500, 5000, 8000}, {0, 1}},
      {"exit start before the entry end moves both", 12, bar, {-4000}, 15, {1000, 1000, 1000, 8000}, {1, 2}},
      {"exit start past the exit end moves a zero-length exit", 12, bar, {4000}, 16, {1000, 2000, 9000, 9000},
       {3, 2}},
      {"exit end before the exit start moves a zero-length exit", 13, bar, {-4000}, 16,
       {1000, 2000, 4000, 4000}, {2, 3}},
      {"exit end never past the slide", 13, bar, {5000}, 13, {1000, 2000, 5000, 10000}, {3}},
      {"entry segment keeps its length and stays before the exit start", 14, bar, {6000}, 14,
       {4000, 5000, 5000, 8000}, {0, 1}},
      {"entry segment moved left lists the start last", 14, bar, {-400}, 14, {600, 1600, 5000, 8000}, {1, 0}},
      {"exit segment stays after the entry end and in the slide", 16, bar, {-9000}, 16,
       {1000, 2000, 2000, 5000}, {3, 2}},
      {"whole bar stays inside the slide on the right", 17, bar, {5000}, 17, {3000, 4000, 7000, 10000},
       {0, 1, 2, 3}},
      {"whole bar stays inside the slide on the left", 17, bar, {-3000}, 17, {0, 1000, 4000, 7000},
       {0, 1, 2, 3}},
  };
  for (const DragCase& c : cases) {
    bxDragStep step = Begin(c.mode, c.start);
    for (LONG d : c.offsets) RunDragStep(step, d, kDuration, NoSnap);
    EXPECT_EQ(step.mode, c.endMode) << c.what;
    EXPECT_EQ(Work(step), c.end) << c.what;
    EXPECT_EQ(Changed(step), c.changed) << c.what;
  }
}

TEST(DragStep, TheDraggedValueSnapsBeforeItIsClamped) {
  // Snapping to a 1000 ms grid: 1000 + 1400 lands on 2000, not 2400.
  auto grid = [](LONG v) { return (v + 500) / 1000 * 1000; };
  // The snap is asked about the entry start, and the resulting shift of 1000 carries the other
  // three times along.
  bxDragStep step = Begin(kDragBar, {1000, 2000, 5000, 8000});
  RunDragStep(step, 1400, kDuration, grid);
  EXPECT_EQ(Work(step), (Times{2000, 3000, 6000, 9000}));
  // A snap past the room left keeps the bar inside the slide.
  step = Begin(kDragBar, {1000, 2000, 5000, 8000});
  // The snap asks for a shift of 4000, but the exit end at 8000 leaves room for 2000, so the clamp
  // has the last word.
  RunDragStep(step, 1900, kDuration, [](LONG) { return 5000; });
  EXPECT_EQ(Work(step), (Times{3000, 4000, 7000, 10000}));
}

// Drags of the entry start, exit end or exit segment fit the span from entry start to exit end;
// drags of the entry end or exit start fit only their own segment. In the first case the exit end
// reaches 4500, a span of 3500, which rounds to 3000 and ends at 4000. In the second the span of
// 7900 would round to 9000 and end at 11000, past the slide, so it drops to 6000 and ends at 8000.
TEST(DragStep, ShiftMakesTheVisibleSpanAWholeMultipleOfTheSoundThatFits) {
  constexpr LONG kSound = 3000;
  struct Case {
    const char* what;
    int mode;
    Times start;
    LONG offset;
    Times end;
  } cases[] = {
      {"exit end rounds to one length", 13, {1000, 1000, 2000, 2000}, 2500, {1000, 1000, 2000, 4000}},
      {"exit end never past what fits", 13, {2000, 2000, 3000, 3000}, 6900, {2000, 2000, 3000, 8000}},
      {"entry start rounds the span from the exit end", 10, {2000, 2000, 8000, 8000}, -1200, {2000, 2000, 8000, 8000}},
      {"entry start lowers a span that does not fit", 10, {0, 5000, 5000, 5000}, 0, {2000, 5000, 5000, 5000}},
      {"entry start rounds up to a length", 10, {500, 4000, 4000, 4000}, 1200, {1000, 4000, 4000, 4000}},
      {"entry end rounds its own segment", 11, {0, 1000, 9000, 9000}, 1800, {0, 3000, 9000, 9000}},
      {"exit start rounds its own segment", 12, {0, 0, 5000, 10000}, 800, {0, 0, 7000, 10000}},
      {"a moved exit segment makes the span a multiple", 16, {0, 0, 1000, 2000}, 500, {0, 0, 2000, 3000}},
      {"whole bar drags are not fitted", 17, {0, 0, 1000, 2000}, 500, {500, 500, 1500, 2500}},
  };
  for (const Case& c : cases) {
    bxDragStep step = Begin(c.mode, c.start);
    RunDragStep(step, c.offset, kDuration, NoSnap);
    // The fit corrects the times the step has just set, so it has to come after the step.
    FitToMediaLength(step, kSound, kDuration);
    EXPECT_EQ(Work(step), c.end) << c.what;
  }
  // The same drag as the first case: without a usable length the exit end stays at 4500 instead of
  // going back to 4000.
  bxDragStep step = Begin(kDragExitEnd, {1000, 1000, 2000, 2000});
  RunDragStep(step, 2500, kDuration, NoSnap);
  FitToMediaLength(step, -1, kDuration);
  EXPECT_EQ(Work(step), (Times{1000, 1000, 2000, 4500})) << "no sound: no fit";
}

TEST(DragStep, OtherSelectedBarsTakeTheChangedTimesInsideTheirOwnOrder) {
  bxDragStep whole = Begin(kDragBar, {1000, 2000, 5000, 8000});
  RunDragStep(whole, 1000, kDuration, NoSnap);
  // The other bar takes the dragged bar's resulting times, not its shift: its entry start goes
  // from 0 to 2000, although the drag moved by 1000.
  Times other = {0, 0, 9000, 9500};
  EXPECT_TRUE(SpreadDraggedTimes(whole, kDuration, other.data()));
  EXPECT_EQ(other, (Times{2000, 3000, 6000, 9000})) << "a whole-bar drag gives all four times";

  bxDragStep end = Begin(kDragEntryEnd, {1000, 2000, 5000, 8000});
  RunDragStep(end, 2000, kDuration, NoSnap);
  // The dragged entry end reaches 4000, but this bar's own exit start at 3000 stops it there.
  other = {0, 1000, 3000, 9000};
  EXPECT_TRUE(SpreadDraggedTimes(end, kDuration, other.data()));
  EXPECT_EQ(other, (Times{0, 3000, 3000, 9000})) << "kept below its own exit start";

  bxDragStep pushed = Begin(kDragEntryEnd, {1000, 2000, 5000, 8000});
  // The first offset pushes the entry end past the exit start and turns the mode into one that
  // moves both; the second puts both at 6500. The other bar's exit start must go from 3000 to 6500
  // before its entry end follows, or the entry end would be held at 3000.
  RunDragStep(pushed, 4000, kDuration, NoSnap);
  RunDragStep(pushed, 4500, kDuration, NoSnap);
  other = {0, 1000, 3000, 9000};
  SpreadDraggedTimes(pushed, kDuration, other.data());
  EXPECT_EQ(other, (Times{0, 6500, 6500, 9000})) << "exit start first, then the entry end up to it";

  // This bar already has the entry end of 3000 that the zero offset leaves, so nothing changes.
  // Its exit times differ from the dragged bar's, which shows that unchanged times are not copied.
  other = {1000, 3000, 6000, 9000};
  Times same = other;
  bxDragStep none = Begin(kDragEntryEnd, {1000, 3000, 5000, 8000});
  RunDragStep(none, 0, kDuration, NoSnap);
  EXPECT_FALSE(SpreadDraggedTimes(none, kDuration, other.data()));
  EXPECT_EQ(other, same);
}

}  // namespace
