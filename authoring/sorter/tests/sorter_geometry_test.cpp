/*
 * Checks the sorter's layout arithmetic on plain numbers, with no window or engine. The tests
 * follow the way a layout is built: zoom gives a cell size, the size gives the parts of a cell,
 * and the client area gives a grid. Hit testing and scrolling then read that grid. Most grid cases
 * share a 520 by 400 area with cells of 120 by 165, so their figures can be compared.
 */
#include "sorter/sorter_geometry.h"

#include <gtest/gtest.h>

namespace {

// Values below 10 count as unset and give 100, while small ones from 10 up are raised to 50: 499
// would be 49 but gives 50.
TEST(SorterZoom, PerMilleToPercent) {
  const struct {
    LONG perMille;
    int percent;
  } cases[] = {{0, 100}, {9, 100}, {10, 50}, {499, 50}, {500, 50}, {660, 66}, {1000, 100}, {1250, 125}, {4000, 400}};
  for (const auto& c : cases) EXPECT_EQ(SorterZoomPercent(c.perMille), c.percent) << c.perMille;
}

// Widths round to the nearest pixel: 120 * 33 / 100 is 39.6, so 40. The information rows add 45 to
// the height; without them the cell is square.
TEST(SorterCell, WidthAndHeight) {
  EXPECT_EQ(SorterCellWidth(100), 120);
  EXPECT_EQ(SorterCellWidth(66), 79);
  EXPECT_EQ(SorterCellWidth(33), 40);
  EXPECT_EQ(SorterCellHeight(120, true), 165);
  EXPECT_EQ(SorterCellHeight(120, false), 120);
}

// The duration row holds the icons only when it is wider than 90 pixels.
TEST(SorterCell, IconBoxNeedsAWideRow) {
  const int textHeight = 14;
  // The row is the cell width less 10 on each side: 120 leaves 100, enough for 64 of icons, a gap
  // of 2 and the duration. 108 leaves 88, all of it for the duration.
  const qndCellRects wide = PlaceSorterCell(RECT{0, 0, 120, 165}, true, textHeight);
  EXPECT_TRUE(IsKnownRect(wide.icons));
  EXPECT_EQ(wide.icons.right - wide.icons.left, 64);
  EXPECT_EQ(wide.duration.left, wide.icons.left + 66);
  EXPECT_EQ(wide.duration.right, 110);
  const qndCellRects narrow = PlaceSorterCell(RECT{0, 0, 108, 153}, true, textHeight);
  EXPECT_FALSE(IsKnownRect(narrow.icons));
  EXPECT_EQ(narrow.duration.right - narrow.duration.left, 88);
}

TEST(SorterCell, RowsUnderTheThumbnail) {
  // The cell starts away from the origin, so a part placed without the cell's offset would fail.
  // The name row is text height plus 4, from 143 to 161, and the duration row ends 2 above it, at
  // 141.
  const qndCellRects r = PlaceSorterCell(RECT{8, 6, 128, 171}, true, 14);
  EXPECT_EQ(r.thumbnail.left, 18);
  EXPECT_EQ(r.thumbnail.top, 16);
  EXPECT_EQ(r.thumbnail.bottom, 171 - 10 - 45);
  EXPECT_EQ(r.name.bottom, 161);
  EXPECT_EQ(r.name.top, 161 - 14 - 4);
  EXPECT_EQ(r.duration.bottom, r.name.bottom - 20);
  // 45 less height and no rows leave the thumbnail ending at 116, as with rows.
  const qndCellRects bare = PlaceSorterCell(RECT{8, 6, 128, 126}, false, 14);
  EXPECT_EQ(bare.thumbnail.bottom, 116);
  EXPECT_FALSE(IsKnownRect(bare.name));
  EXPECT_FALSE(IsKnownRect(bare.duration));
}

// A column needs its 120 plus a gap of at least 8. In 1280 ten columns would need 1200 + 11 * 8 =
// 1288, so there are nine, and the spare 200 makes ten gaps of 20. In 135 the spare 15 gives a gap
// of 7, and the odd pixel goes to the left margin.
TEST(SorterGrid, ColumnsGapsAndRows) {
  const struct {
    int width, height, cells;
    int columns, rows, gap, margin;
  } cases[] = {
      // 4 columns of 120 in 520: spare 40 over 5 gaps.
      {520, 400, 10, 4, 2, 8, 8},
      // Narrower than 16 + one cell, lower than one row: still one of each.
      {100, 50, 3, 1, 1, 0, 0},
      {135, 171, 3, 1, 1, 7, 8},
      {1280, 800, 200, 9, 4, 20, 20},
  };
  for (const auto& c : cases) {
    const qndSorterGrid g = LayoutSorterGrid(c.width, c.height, 120, 165, c.cells, 0);
    EXPECT_EQ(g.columns, c.columns) << c.width;
    EXPECT_EQ(g.rows, c.rows) << c.width;
    EXPECT_EQ(g.columnGap, c.gap) << c.width;
    EXPECT_EQ(g.leftMargin, c.margin) << c.width;
  }
}

// 4 columns on 2 rows: 10 cells scroll one row, 8 none, and a first
// visible cell past the range goes back to cell 0.
TEST(SorterGrid, ScrollRange) {
  // scrollMaximum counts rows but firstVisible counts cells: 10 cells fill 3 rows, 2 fit, so 1 row
  // is left to scroll and the first visible cell is at most 4.
  const qndSorterGrid ten = LayoutSorterGrid(520, 400, 120, 165, 10, 4);
  EXPECT_EQ(ten.scrollMaximum, 1);
  EXPECT_EQ(ten.firstVisible, 4);
  EXPECT_EQ(LayoutSorterGrid(520, 400, 120, 165, 10, 6).firstVisible, 4);
  const qndSorterGrid eight = LayoutSorterGrid(520, 400, 120, 165, 8, 4);
  EXPECT_EQ(eight.scrollMaximum, 0);
  EXPECT_EQ(eight.firstVisible, 0);
}

TEST(SorterGrid, HitTest) {
  // Columns at 8, 136, 264, 392; pitch 128, centres 68, 196, 324, 452.
  const qndSorterGrid g = LayoutSorterGrid(520, 400, 120, 165, 10, 0);
  // The nearest centre picks the column, and the side of that centre picks before or after. In the
  // last case the point falls in the third row, past all 6 cells, so it gives cell 5 with after,
  // although x = 10 is left of the centre at 68.
  const struct {
    int x, y, cells;
    int index;
    DWORD flags;
  } cases[] = {
      {0, 50, 10, 0, qndHitBefore},
      {67, 50, 10, 0, qndHitBefore},
      {68, 50, 10, 0, qndHitAfter},
      {131, 50, 10, 0, qndHitAfter},    // right half-pitch of column 0
      {132, 50, 10, 1, qndHitBefore},   // left half-pitch of column 1
      {500, 50, 10, 3, qndHitAfter},    // right of the last centre
      {200, 173, 10, 1, qndHitAfter},   // above the boundary half a gap below row 0
      {200, 174, 10, 5, qndHitAfter},
      {200, 390, 10, 9, qndHitAfter},   // below the last cell: the last, after
      {10, 390, 6, 5, qndHitAfter},
  };
  for (const auto& c : cases) {
    const qndSorterHit hit = HitTestSorterGrid(g, c.cells, c.x, c.y);
    EXPECT_EQ(hit.index, c.index) << c.x << "," << c.y;
    EXPECT_EQ(hit.flags, c.flags) << c.x << "," << c.y;
  }
  // With no cells there is no index to clamp to.
  EXPECT_EQ(HitTestSorterGrid(g, 0, 10, 10).index, -1);
}

TEST(SorterGrid, AreasOfACell) {
  const qndCellRects r = PlaceSorterCell(RECT{0, 0, 120, 165}, true, 14);
  // The first 16 pixels of the icon strip stand for one icon. The other two are passed as unknown,
  // so a point 40 into the strip hits only the cell.
  const RECT transition{r.icons.left, r.icons.top, r.icons.left + 16, r.icons.bottom};
  const struct {
    int x, y;
    DWORD flags;
  } cases[] = {
      {60, 60, qndHitOnCell},
      {60, r.name.top + 1, qndHitOnCell | qndHitName},
      {r.duration.left + 1, r.duration.top + 1, qndHitOnCell | qndHitDuration},
      {transition.left + 1, transition.top + 1, qndHitOnCell | qndHitTransition},
      {r.icons.left + 40, r.icons.top + 1, qndHitOnCell},
      {130, 10, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SorterHitArea(r, true, transition, kUnknownRect, kUnknownRect, c.x, c.y), c.flags) << c.x << "," << c.y;
  }
  // With the rows off, a point inside the name rectangle must not count as the name.
  EXPECT_EQ(SorterHitArea(r, false, transition, kUnknownRect, kUnknownRect, 60, r.name.top + 1), qndHitOnCell);
}

// Cells 8 to 15 are in view and stay put. A cell below comes into the bottom row, so 16 gives 12;
// a cell above comes into the top row, so 7 gives 4.
TEST(SorterGrid, ScrollToCell) {
  const qndSorterGrid g = LayoutSorterGrid(520, 400, 120, 165, 20, 8);
  const struct {
    int index, first;
  } cases[] = {{8, 8}, {15, 8}, {16, 12}, {19, 12}, {3, 0}, {7, 4}};
  for (const auto& c : cases) EXPECT_EQ(SorterFirstVisibleFor(g, 20, c.index), c.first) << c.index;
}

}  // namespace
