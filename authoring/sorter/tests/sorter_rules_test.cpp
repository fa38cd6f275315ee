/*
 * Checks the sorter's decisions that need no window: duration text in both directions, the new
 * order after a drop, and what the toolbar lists may show. Each test passes plain values to one
 * function and compares the full answer, including what must stay unchanged when input is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sorter/duration_text.h"
#include "sorter/move_order.h"
#include "sorter/sorter_bar_rules.h"

namespace {

// Whole seconds carry no decimal; anything else is rounded to tenths, halves upwards. So 15000
// gives 15s but 9960 gives 10.0s. The largest DWORD is there because adding 50 to round it in 32
// bits would wrap round to a tiny value.
TEST(SorterDuration, Format) {
  const struct {
    DWORD ms;
    const char* text;
  } cases[] = {{0, "0s"},        {500, "0.5s"},   {1049, "1.0s"},   {1050, "1.1s"},
               {60000, "60s"},   {2340, "2.3s"},  {2350, "2.4s"},   {9960, "10.0s"},
               {15000, "15s"},   {4294967295u, "4294967.3s"}};
  for (const auto& c : cases) EXPECT_EQ(FormatSorterDuration(c.ms), c.text) << c.ms;
}

// Digits past the millisecond are cut, not rounded: 1.0019 gives 1001. The upper limit is the
// largest signed 32-bit value, although the result is a DWORD.
TEST(SorterDuration, Parse) {
  const struct {
    const char* text;
    bool ok;
    DWORD ms;
  } cases[] = {
      {"2.35", true, 2350},  {"2.4s", true, 2400},   {" 15 ", true, 15000}, {".5", true, 500},
      {"1.0019", true, 1001}, {"0", true, 0},        {"7.", true, 7000},    {"2147483.647", true, 2147483647u},
      // Refused: never 0 ms for a word, never a negative value.
      {"abc", false, 0},     {"-1", false, 0},       {"", false, 0},        {".", false, 0},
      {"s", false, 0},       {"1.2.3", false, 0},    {"1e3", false, 0},     {"2147483.648", false, 0},
      {"99999999999", false, 0},
  };
  for (const auto& c : cases) {
    // A value no case expects, so a refused text that still wrote to ms is noticed.
    DWORD ms = 12345;
    EXPECT_EQ(ParseSorterDuration(c.text, ms), c.ok) << c.text;
    EXPECT_EQ(ms, c.ok ? c.ms : 12345u) << c.text;
  }
}

std::vector<bool> Selected(const char* flags) {
  std::vector<bool> out;
  for (const char* p = flags; *p != 0; ++p) out.push_back(*p == 'x');
  return out;
}

// order lists old indices in their new places. anchor is the old index of the unselected cell the
// block goes after, -1 for the beginning, and insertAt counts places among the unselected cells.
// For .x.x. dropped after 4, cells 0, 2, 4 remain; the anchor is 4, the block goes in at 3, and 1
// and 3 keep their order: 0, 2, 4, 1, 3.
TEST(SorterMove, Plans) {
  const struct {
    const char* selected;
    int drop;
    bool before;
    std::vector<int> order;
    int anchor, insertAt;
    bool changes;
  } cases[] = {
      // The only selected cell dropped on itself, either side, or before
      // the cell after it: nothing changes.
      {"..x..", 2, false, {0, 1, 2, 3, 4}, 1, 2, false},
      {"..x..", 2, true, {0, 1, 2, 3, 4}, 1, 2, false},
      {"..x..", 3, true, {0, 1, 2, 3, 4}, 1, 2, false},
      // Before cell 0: to the very beginning.
      {"...x.", 0, true, {3, 0, 1, 2, 4}, -1, 0, true},
      // Slide 3 before slide 1.
      {"..x..", 0, true, {2, 0, 1, 3, 4}, -1, 0, true},
      {".x.x.", 4, false, {0, 2, 4, 1, 3}, 4, 3, true},
      {"x.x..", 3, false, {1, 3, 0, 2, 4}, 3, 2, true},
      // Dropped onto a selected cell: after the unselected cell before it.
      {".xx..", 2, false, {0, 1, 2, 3, 4}, 0, 1, false},
  };
  for (const auto& c : cases) {
    const qndSorterMove m = PlanSorterMove(Selected(c.selected), c.drop, c.before);
    EXPECT_EQ(m.order, c.order) << c.selected << " " << c.drop;
    EXPECT_EQ(m.anchor, c.anchor) << c.selected << " " << c.drop;
    EXPECT_EQ(m.insertAt, c.insertAt) << c.selected << " " << c.drop;
    EXPECT_EQ(m.changes, c.changes) << c.selected << " " << c.drop;
  }
}

// Only exactly 1 together with false applies; 0 and 2 are both refused.
TEST(SorterBarRules, NextSlideList) {
  EXPECT_TRUE(NextSlideListApplies(1, false));
  EXPECT_FALSE(NextSlideListApplies(2, false));
  EXPECT_FALSE(NextSlideListApplies(1, true));
  EXPECT_FALSE(NextSlideListApplies(0, false));
}

// A choice that was not read, is not valid or is mixed gives -1, whatever the index. Index 12
// passes through only when master is true and otherwise becomes 0.
TEST(SorterBarRules, TransitionChoice) {
  const struct {
    bool read, valid;
    int index;
    bool mixed, master;
    int choice;
  } cases[] = {
      {true, true, 7, false, true, 7},   {false, true, 7, false, true, -1}, {true, false, 7, false, true, -1},
      {true, true, 4, true, true, -1},   {true, true, 4, false, true, 4},   {true, true, 12, false, false, 0},
      {true, true, 12, false, true, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SorterTransitionChoice(c.read, c.valid, c.index, c.mixed, c.master), c.choice) << c.index;
  }
}

}  // namespace
