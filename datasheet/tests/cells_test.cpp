/*
 * Exercises the cell storage from the single cell up to the whole store. Value tables drive the
 * conversion between text and number, then a single row and finally the full grid are filled,
 * shifted and cleared. Positions are checked through the keys that remain, because rows and cells
 * without content are not kept.
 */
#include "cells/spread_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ParseCase {
  const char* text;
  int isNumber;
  double value;
};

class ParseText : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseText, ReadsTheNumberOrNone) {
  bxCellRecord cell;
  cell.text = GetParam().text;
  // Fills isNumber and value from the text and leaves the text itself as typed.
  cell.ParseText();
  EXPECT_EQ(cell.isNumber, GetParam().isNumber) << cell.text;
  EXPECT_DOUBLE_EQ(cell.value, GetParam().value) << cell.text;
  EXPECT_EQ(cell.text, GetParam().text);
}

// The closing parenthesis makes a number negative, so "5)" is -5 while "(5" is 5. A blank or a
// lone "%" counts as the number 0, and "1e400", too large for a double, is no number.
INSTANTIATE_TEST_SUITE_P(Texts, ParseText,
                         testing::Values(ParseCase{"(1,234.50)", 1, -1234.5}, ParseCase{"$12", 1, 12},
                                         ParseCase{"50%", 1, 0.5}, ParseCase{"1e3", 1, 1000}, ParseCase{"(5", 1, 5},
                                         ParseCase{"5)", 1, -5}, ParseCase{"(0)", 1, 0}, ParseCase{" ", 1, 0},
                                         ParseCase{"%", 1, 0}, ParseCase{"1-2", 0, 0}, ParseCase{"12abc", 0, 0},
                                         ParseCase{"1E5E", 0, 0}, ParseCase{".", 0, 0}, ParseCase{"-", 0, 0},
                                         ParseCase{"'7", 0, 0}, ParseCase{"1e400", 0, 0}));

struct FormatCase {
  double value;
  const char* text;
};

class FormatValue : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatValue, WritesTheText) {
  bxCellRecord cell;
  cell.value = GetParam().value;
  cell.FormatValue();
  EXPECT_EQ(cell.text, GetParam().text);
  EXPECT_EQ(cell.isNumber, 1);
}

// The texts are compared exactly: 1/3 and 12.34 are written with fifteen decimals, 1e20 with an
// exponent.
INSTANTIATE_TEST_SUITE_P(Values, FormatValue,
                         testing::Values(FormatCase{2, "2"}, FormatCase{2.5, "2.5"}, FormatCase{0.3, "0.3"},
                                         FormatCase{1.0 / 3, "0.333333333333333"},
                                         FormatCase{12.34, "12.340000000000000"}, FormatCase{0, "0"},
                                         FormatCase{1e20, "1e+20"}));

TEST(CellList, ForceZeroKeepsAnotherLinksCell) {
  bxCCellList row;
  ASSERT_EQ(row.SetCellText(3, "linked", 2, true), 1);
  // The cell belongs to link 2, and without force a write for link 0 leaves it alone yet still
  // returns 1. The return value therefore does not tell whether anything was stored.
  EXPECT_EQ(row.SetCellText(3, "typed", 0, false), 1);
  EXPECT_EQ(row.SetCellValue(3, 5.0, 0, false), 1);
  std::string text;
  row.GetCellText(3, text);
  EXPECT_EQ(text, "linked");
  EXPECT_EQ(row.SetCellValue(4, 5.0, 0, false), 1);
  double value = 0;
  EXPECT_EQ(row.GetCellValue(4, value), 1);
  EXPECT_EQ(value, 5.0);
  // Empty text at a free column creates no cell, so the count stays at columns 3 and 4.
  EXPECT_EQ(row.SetCellText(9, "", 0, true), 1);
  EXPECT_EQ(row.Count(), 2);
}

std::vector<int32_t> Columns(const bxCCellList& row) {
  std::vector<int32_t> columns;
  for (int32_t i = 0; i < row.Count(); ++i) columns.push_back(row.At(i).key);
  return columns;
}

TEST(CellList, InsertAndDeleteColumnsMoveCells) {
  bxCCellList row;
  for (int32_t c : {4, 5, 16383}) row.SetCellText(c, "x", 0, true);
  // Column 4 lies before the insertion and stays, 5 moves to 7, and 16383 would become 16385, past
  // the end, so it is dropped.
  row.InsertColumns(5, 2);
  EXPECT_EQ(Columns(row), (std::vector<int32_t>{4, 7}));

  bxCCellList other;
  for (int32_t c : {1, 2, 4, 9}) other.SetCellText(c, "x", 0, true);
  // Columns 2 to 4 go, which takes two stored cells, and 9 moves to 9 - 3 = 6.
  EXPECT_EQ(other.DeleteColumns(2, 3), 1);
  EXPECT_EQ(Columns(other), (std::vector<int32_t>{1, 6}));
  EXPECT_EQ(other.DeleteColumns(16383, 1), 0);
}

std::vector<int32_t> Rows(const bxCSpreadCells& cells) {
  std::vector<int32_t> rows;
  for (int32_t i = 0; i < cells.RowCount(); ++i) rows.push_back(cells.RowAt(i).key);
  return rows;
}

TEST(CellStore, DeleteRowsBounds) {
  bxCSpreadCells cells;
  cells.SetCellText(16383, 0, "last", 0, true);
  // Deleting the last row is refused with 0 and its cell survives; deleting the row before it
  // pulls 16383 down to 16382.
  EXPECT_EQ(cells.DeleteRows(16383, 1), 0);
  EXPECT_EQ(cells.DeleteRows(16382, 1), 1);
  EXPECT_EQ(Rows(cells), (std::vector<int32_t>{16382}));
}

TEST(CellStore, InsertRowsFreesRowsPushedPastTheEnd) {
  bxCSpreadCells cells;
  for (int32_t r : {3, 10, 16380}) cells.SetCellText(r, 0, "x", 0, true);
  EXPECT_EQ(cells.InsertRows(10, 5), 1);
  EXPECT_EQ(Rows(cells), (std::vector<int32_t>{3, 15}));

  bxCSpreadCells end;
  for (int32_t r : {16380, 16381}) end.SetCellText(r, 0, "x", 0, true);
  // Both rows would land at 16385 and 16386, so the store ends up empty.
  end.InsertRows(10, 5);
  EXPECT_EQ(end.RowCount(), 0);
}

TEST(CellStore, ExtentAndEmptiedRows) {
  bxCSpreadCells cells;
  // An empty store gives the same extent as one holding just the first cell, so the extent alone
  // cannot tell them apart.
  EXPECT_EQ(cells.UsedExtent(), (bxCellRect{0, 0, 0, 0}));
  cells.SetCellText(4, 2, "C5", 0, true);
  cells.SetCellText(1, 5, "F2", 0, true);
  EXPECT_EQ(cells.UsedExtent(), (bxCellRect{2, 1, 5, 4}));
  cells.SetCellText(7, 1, "x", 0, true);
  // Emptying the only cell of row 7 removes the row, so the last row falls back to 4.
  cells.SetCellText(7, 1, "", 0, true);
  EXPECT_EQ(cells.GetLastRow(), 4);
  cells.ClearRange({0, 0, 701, 2});
  EXPECT_EQ(cells.GetFirstRow(), 4);
}

TEST(CellStore, SequentialFillFindsEveryCell) {
  bxCSpreadCells cells;
  // Rows arrive from 200 down to 4 and columns upwards, so new rows go in front of existing ones.
  // Row 25, column 9 holds 25 * 100 + 9 = 2509; row 5 is never filled.
  for (int32_t r = 200; r >= 0; r -= 7)
    for (int32_t c = 0; c < 20; c += 3) cells.SetCellValue(r, c, r * 100 + c, 0, true);
  double value = 0;
  EXPECT_EQ(cells.GetCellValue(7 * 3 + 4, 9, value), 1);
  EXPECT_EQ(value, 2509);
  EXPECT_EQ(cells.GetCellValue(5, 9, value), 0);
}

}  // namespace
