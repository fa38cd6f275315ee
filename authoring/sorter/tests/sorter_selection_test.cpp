/*
 * Checks the sorter's selection rules on plain data, with no window or engine. Cells builds a
 * selection from a string such as "x.x.", a test calls ChangeRange, Key, PressAt or ReleaseAt on
 * it, and Flags turns the result back into a string to compare. Key also needs a grid from
 * LayoutSorterGrid, because rows, pages and the visible part decide where a key leads.
 */
#include "sorter/sorter_selection.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <string>

#include "sorter/sorter_geometry.h"

namespace {

// The selection as a string: "x" selected, "." not.
std::string Flags(const qndSorterSelection& s) {
  std::string out;
  for (bool b : s.selected) out += b ? 'x' : '.';
  return out;
}

// The inverse of Flags: a character other than 'x' gives an unselected cell. The anchor keeps its
// initial value, so a test that needs one sets it itself.
qndSorterSelection Cells(const char* flags, int current) {
  qndSorterSelection s;
  for (const char* p = flags; *p != 0; ++p) s.selected.push_back(*p == 'x');
  s.current = current;
  return s;
}

TEST(SorterSelection, ChangeRange) {
  const struct {
    const char* before;
    int a, b, c, d;
    const char* after;
  } cases[] = {
      {".....", 2, 2, 2, 3, "..xx."},
      {"..xx.", 2, 3, 2, 2, "..x.."},
      {"..x..", 2, 2, 2, 0, "xxx.."},
      {"x...x", 1, 3, 3, 1, "xxxxx"},  // outside the old range stays
      {".....", -1, -1, 4, 1, ".xxxx"},
  };
  for (const auto& c : cases) {
    qndSorterSelection s = Cells(c.before, 0);
    s.ChangeRange(c.a, c.b, c.c, c.d);
    EXPECT_EQ(Flags(s), c.after) << c.before << " " << c.a << c.b << c.c << c.d;
  }
}

// The range turns about cell 2, where Shift was first used: Right gives 2..3, then two Lefts pass
// back over it to 1..2. A plain arrow drops the anchor to -1.
TEST(SorterSelection, ShiftArrowsExtendAndShrink) {
  const qndSorterGrid grid = LayoutSorterGrid(520, 400, 120, 165, 6, 0);
  qndSorterSelection s = Cells("..x...", 2);
  ASSERT_TRUE(s.Key(VK_RIGHT, true, false, grid));
  EXPECT_EQ(Flags(s), "..xx..");
  ASSERT_TRUE(s.Key(VK_LEFT, true, false, grid));
  ASSERT_TRUE(s.Key(VK_LEFT, true, false, grid));
  EXPECT_EQ(Flags(s), ".xx...");
  EXPECT_EQ(s.current, 1);
  ASSERT_TRUE(s.Key(VK_RIGHT, false, false, grid));
  EXPECT_EQ(Flags(s), "..x...");
  EXPECT_EQ(s.anchor, -1);
}

TEST(SorterSelection, KeyTargets) {
  // 4 columns on 2 rows, 12 cells, the second row first.
  const qndSorterGrid grid = LayoutSorterGrid(520, 400, 120, 165, 12, 4);
  // Cells 4 to 11 are visible. Page Down from 5 would reach 5 + 8 = 13 and stops at 11; Home goes
  // to 4, the first visible cell, and only Ctrl+Home to 0. Right on the last cell stays there but
  // still counts as handled.
  const struct {
    UINT vk;
    bool ctrl;
    int current, target;
  } cases[] = {
      {VK_RIGHT, false, 5, 6}, {VK_LEFT, false, 5, 4},  {VK_DOWN, false, 5, 9}, {VK_UP, false, 5, 1},
      {VK_UP, false, 2, 0},    {VK_NEXT, false, 5, 11}, {VK_PRIOR, false, 9, 1}, {VK_HOME, false, 9, 4},
      {VK_HOME, true, 9, 0},   {VK_END, false, 5, 11},  {VK_END, true, 5, 11},  {VK_RIGHT, false, 11, 11},
  };
  for (const auto& c : cases) {
    qndSorterSelection s = Cells("............", c.current);
    s.selected[c.current] = true;
    ASSERT_TRUE(s.Key(c.vk, false, c.ctrl, grid)) << c.vk;
    EXPECT_EQ(s.current, c.target) << c.vk << " from " << c.current;
    qndSorterSelection alone = Cells("............", 0);
    alone.selected[c.target] = true;
    EXPECT_EQ(Flags(s), Flags(alone)) << c.vk << " from " << c.current;
  }
}

TEST(SorterSelection, SpaceEscapeAndOtherKeys) {
  const qndSorterGrid grid = LayoutSorterGrid(520, 400, 120, 165, 4, 0);
  qndSorterSelection s = Cells("x.x.", 2);
  s.anchor = 0;
  ASSERT_TRUE(s.Key(VK_SPACE, true, false, grid));  // Shift+Space toggles one cell
  EXPECT_EQ(Flags(s), "x...");
  ASSERT_TRUE(s.Key(VK_ESCAPE, false, false, grid));  // the current cell stays, alone
  EXPECT_EQ(Flags(s), "..x.");
  EXPECT_FALSE(s.Key('A', false, false, grid));
  // With a single cell an arrow has nowhere to go, and the key is reported as not handled.
  qndSorterSelection one = Cells("x", 0);
  EXPECT_FALSE(one.Key(VK_RIGHT, false, false, grid));
}

// Index -1 is a press beside the cells: it clears the selection unless Shift is down. With Ctrl
// the pressed cell becomes current even when the press deselects it.
TEST(SorterSelection, Presses) {
  const struct {
    const char* before;
    int current, index;
    bool shift, ctrl;
    qndSorterSelection::Press answer;
    const char* after;
    int newCurrent;
  } cases[] = {
      {".x..", 1, -1, false, false, qndSorterSelection::Press::kIgnored, "....", 1},
      {".x..", 1, -1, true, false, qndSorterSelection::Press::kIgnored, ".x..", 1},
      {".x..", 1, 3, true, false, qndSorterSelection::Press::kHandled, ".xxx", 3},
      {".x..", 1, 3, false, true, qndSorterSelection::Press::kHandled, ".x.x", 3},
      {".x.x", 1, 3, false, true, qndSorterSelection::Press::kHandled, ".x..", 3},
      {".x..", 1, 2, false, false, qndSorterSelection::Press::kHandled, "..x.", 2},
      // A press on a selected cell changes nothing until the release.
      {"xx..", 1, 0, false, false, qndSorterSelection::Press::kDrag, "xx..", 1},
  };
  for (const auto& c : cases) {
    qndSorterSelection s = Cells(c.before, c.current);
    EXPECT_EQ(s.PressAt(c.index, c.shift, c.ctrl), c.answer) << c.before << " " << c.index;
    EXPECT_EQ(Flags(s), c.after) << c.before << " " << c.index;
    EXPECT_EQ(s.current, c.newCurrent) << c.before << " " << c.index;
  }
}

TEST(SorterSelection, ReleaseWithoutMove) {
  qndSorterSelection s = Cells("xx..", 1);
  s.ReleaseAt(0, false);
  EXPECT_EQ(Flags(s), "x...");
  s = Cells("xx..", 1);
  s.ReleaseAt(0, true);
  EXPECT_EQ(Flags(s), ".x..");
  // Ctrl on the only selected cell would leave none; after KeepOneSelected cell 0 is selected.
  s = Cells("x...", 0);
  s.ReleaseAt(0, true);
  s.KeepOneSelected();
  EXPECT_EQ(Flags(s), "x...");
}

}  // namespace
