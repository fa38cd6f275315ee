#include "layout/spread_layout.h"

#include <gtest/gtest.h>

TEST(Layout, ColumnRunsSplitAroundANewRun) {
  bxCSpreadLayout layout;
  layout.SetColumnWidths(0, 9, 100, true);
  layout.SetColumnWidths(5, 3, 50, true);
  EXPECT_EQ(layout.ColumnRuns(), (std::vector<bxSizeRun>{{0, 2, 100}, {6, 9, 100}, {3, 5, 50}}));
  EXPECT_EQ(layout.GetColumnWidth(4), 50);
  EXPECT_EQ(layout.GetColumnWidth(6), 100);
  EXPECT_EQ(layout.GetColumnWidth(10), 70);
  EXPECT_EQ(layout.GetColumnWidth(-1), 70);
}

TEST(Layout, RemovingARunFallsBackToTheDefault) {
  bxCSpreadLayout layout;
  layout.SetColumnWidths(0, 9, 100, true);
  layout.SetColumnWidths(3, 5, 0, false);
  EXPECT_EQ(layout.ColumnRuns(), (std::vector<bxSizeRun>{{0, 2, 100}, {6, 9, 100}}));
  layout.SetColumnWidths(0, 702, 50, true);
  EXPECT_EQ(layout.ColumnRuns().size(), 2u);
  layout.SetRowHeights(16383, 16383, 30, true);
  EXPECT_EQ(layout.GetRowHeight(16383), 30);
}

TEST(Layout, AlignmentRectanglesSubtract) {
  bxCSpreadLayout layout;
  layout.Reset(true);
  EXPECT_EQ(layout.GetAlignmentMask({0, 0, 701, 16383}), 1);
  layout.SetAlignment({2, 2, 4, 4}, kDshAlignCenter);
  EXPECT_EQ(layout.GetAlignment(3, 3), kDshAlignCenter);
  EXPECT_EQ(layout.GetAlignment(1, 3), kDshAlignLeft);
  EXPECT_EQ(layout.GetAlignment(3, 1), kDshAlignLeft);
  EXPECT_EQ(layout.GetAlignment(3, 5), kDshAlignLeft);
  EXPECT_EQ(layout.GetAlignment(5, 3), kDshAlignLeft);
  EXPECT_EQ(layout.GetAlignmentMask({0, 0, 10, 10}), 5);
  EXPECT_EQ(layout.GetAlignmentMask({0, 0, 702, 10}), 0);
  // No two rectangles share a cell.
  for (int32_t row = 0; row < 8; ++row)
    for (int32_t column = 0; column < 8; ++column) {
      int covering = 0;
      for (const bxAlignRect& a : layout.AlignRects())
        covering += column >= a.rect.left && column <= a.rect.right && row >= a.rect.top && row <= a.rect.bottom;
      EXPECT_EQ(covering, 1);
    }
}

TEST(Layout, NewTopInsideAStoredRectangleKeepsTheRowsAbove) {
  bxCSpreadLayout layout;
  layout.SetAlignment({0, 0, 5, 5}, kDshAlignRight);
  layout.SetAlignment({0, 3, 5, 8}, kDshAlignCenter);
  EXPECT_EQ(layout.GetAlignment(2, 4), kDshAlignRight);
  EXPECT_EQ(layout.GetAlignment(3, 4), kDshAlignCenter);
  EXPECT_EQ(layout.GetAlignment(20, 20), kDshAlignLeft);
}
