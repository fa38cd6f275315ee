/*
 * Checks the layout helpers with tables of plain numbers and rectangles: grid divisions, how two
 * rectangles relate, and trimming one clear of another. The grid function is also called through
 * its DLL ordinal, so both the code and its export are covered.
 */
#include "webexport/layout_tidy.h"

#include <platform/modules.h>
#include <qnden50/webexport.h>

#include <gtest/gtest.h>

namespace {

// The two counts are judged together: 1 by 200 only has its across raised to 4, while 2 by 3 is
// replaced by 8 by 8. A zero in either place drops both.
TEST(GridDivisions, SuggestionKeptWhileCellsStaySmall) {
  struct Case {
    LONG width, height, across, down, wantAcross, wantDown;
  } cases[] = {
      {640, 480, 0, 0, 8, 8},      {640, 480, 20, 15, 20, 15}, {640, 480, 2, 2, 8, 8},
      {640, 480, 0, 15, 8, 8},     {100, 100, 0, 0, 4, 4},     {640, 480, 160, 120, 160, 120},
      {640, 480, 1, 200, 4, 200},    {640, 480, 2, 3, 8, 8},
  };
  for (const Case& c : cases) {
    // No expected count is negative, so an output left unwritten shows up.
    LONG across = -1, down = -1;
    qxComputeGridDivisions(c.width, c.height, c.across, c.down, &across, &down);
    EXPECT_EQ(across, c.wantAcross) << c.across << "x" << c.down;
    EXPECT_EQ(down, c.wantDown) << c.across << "x" << c.down;
  }
}

// The compiler cannot check a looked-up address, so the Divisions type must match the exported
// signature. The module stays loaded until after the call.
TEST(GridDivisions, EntryPoint366) {
  HMODULE module = LoadLibraryA("qnden50.dll");
  ASSERT_NE(module, 0u);
  using Divisions = void (*)(LONG, LONG, LONG, LONG, LONG*, LONG*);
  auto divisions = platform::ProcAs<Divisions>(GetProcAddress(module, QND_ORDINAL_NUMBER(366)));
  ASSERT_NE(divisions, nullptr);
  LONG across = 0, down = 0;
  divisions(640, 480, 0, 0, &across, &down);
  EXPECT_EQ(across, 8);
  EXPECT_EQ(down, 8);
  FreeLibrary(module);
}

// 0 is apart, 1 means a contains b, 2 means b contains a, and 3 is the rest. Sharing just the edge
// x = 10 already counts as 3, and so do crossing bars with no corner inside each other.
TEST(ItemsRelation, ContainmentAndPartialOverlap) {
  struct Case {
    RECT a, b;
    int relation;
  } cases[] = {
      {{0, 0, 10, 10}, {20, 20, 30, 30}, 0},  {{0, 0, 10, 10}, {10, 0, 20, 10}, 3},
      {{0, 0, 100, 100}, {10, 10, 20, 20}, 1}, {{10, 10, 20, 20}, {0, 0, 100, 100}, 2},
      {{0, 0, 50, 50}, {25, 25, 75, 75}, 3},  {{10, 0, 20, 100}, {0, 10, 100, 20}, 3},
      {{0, 20, 100, 30}, {10, 0, 20, 100}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(expItemsRelation(c.a, c.b), c.relation) << c.a.left << "," << c.a.top;
}

TEST(TrimRect, KeepsTheLargestRemainder) {
  struct Case {
    RECT trimmed, other, want;
    BOOL kept;
  } cases[] = {
      // The other covers the right part: moving the right edge keeps most.
      {{0, 0, 100, 50}, {80, 0, 200, 50}, {0, 0, 80, 50}, TRUE},
      {{0, 0, 100, 50}, {-10, -10, 20, 60}, {20, 0, 100, 50}, TRUE},
      {{0, 0, 100, 100}, {-10, 70, 110, 200}, {0, 0, 100, 70}, TRUE},
      {{0, 0, 100, 100}, {-10, -10, 110, 30}, {0, 30, 100, 100}, TRUE},
      // Equal remainders: the left-edge candidate comes first.
      {{0, 0, 100, 100}, {40, 40, 60, 60}, {60, 0, 100, 100}, TRUE},
      {{10, 10, 20, 20}, {0, 0, 30, 30}, {10, 10, 20, 20}, FALSE},
  };
  for (const Case& c : cases) {
    // expTrimRect changes its first argument in place, so it works on a copy. In the equal case
    // each side leaves 40 * 100 = 4000 pixels; when nothing would remain, the rectangle must come
    // back unchanged.
    RECT r = c.trimmed;
    EXPECT_EQ(expTrimRect(r, c.other), c.kept);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(r.bottom, c.want.bottom);
  }
}

}  // namespace
