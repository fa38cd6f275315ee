/*
 * Covers the state a sheet keeps beside its cells: selection, plot range, identity, links and the
 * reset of its contents. Each test builds its own documents, changes them through the document's
 * methods and reads the fields back. Rectangles hold left, top, right and bottom, counted from
 * zero.
 */
#include "document/spread_doc.h"
#include "oleitem/spread_ole_item.h"

#include <gtest/gtest.h>

TEST(SheetDocument, SelectionIsClampedAndOrdered) {
  bxCSpreadsheetDoc doc;
  // Both pairs are in the wrong order and 20000 is past the last row, so the result runs from
  // column 3 to 5 and row 10 to 16383.
  const bxCellRect wild{5, 20000, 3, 10};
  doc.SetSelection(&wild);
  EXPECT_EQ(doc.m_rcSelection, (bxCellRect{3, 10, 5, 16383}));
  const bxCellRect one{4, 6, 4, 6};
  doc.SetSelection(&one);
  EXPECT_EQ(doc.m_nActiveCol, 4);
  EXPECT_EQ(doc.m_nActiveRow, 6);
  doc.OnSelectAll();
  EXPECT_EQ(doc.m_rcSelection, (bxCellRect{0, 0, 701, 16383}));
  // Selecting one cell moved the active cell there; selecting the whole sheet leaves it in place.
  EXPECT_EQ(doc.m_nActiveCol, 4);
}

TEST(SheetDocument, AutomaticRangeFollowsTheData) {
  bxCSpreadsheetDoc doc;
  doc.m_cells.SetCellText(4, 2, "C5", 0, true);
  doc.m_cells.SetCellText(1, 5, "F2", 0, true);
  doc.OnAutomaticRange();
  EXPECT_EQ(doc.m_rcPlotRange, (bxCellRect{2, 1, 5, 4}));
}

TEST(SheetDocument, PlotRangeFromDataCutsTheSelection) {
  bxCSpreadsheetDoc doc;
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t c = 1; c <= 3; ++c) doc.m_cells.SetCellValue(r, c, 1, 0, true);
  doc.m_rcSelection = {0, 0, 10, 10};
  doc.PlotRangeFromData();
  EXPECT_EQ(doc.m_rcPlotRange, (bxCellRect{1, 1, 3, 3}));
  // A single selected cell does not narrow the range to itself: the result is still the full block
  // of data.
  doc.m_rcSelection = {2, 2, 2, 2};
  doc.PlotRangeFromData();
  EXPECT_EQ(doc.m_rcPlotRange, (bxCellRect{1, 1, 3, 3}));
}

TEST(SheetDocument, NewSheetsHaveDistinctCompleteIdentities) {
  bxCSpreadsheetDoc a, b;
  EXPECT_NE(a.m_nIdentitySerial, 0);
  EXPECT_NE(a.m_nIdentityTime, 0);
  EXPECT_FALSE(a.IsSameIdentity(b));
  bxCSpreadsheetDoc copy;
  a.m_strSheetTitle = "Sales";
  a.AddLinkItem()->m_linkNumber = 1;
  // The copy takes over the identity but neither the title nor the link items.
  copy.CopyFrom(a);
  EXPECT_TRUE(copy.IsSameIdentity(a));
  EXPECT_TRUE(copy.m_strSheetTitle.empty());
  EXPECT_TRUE(copy.GetItems().empty());
  a.EnsureIdentity(1);
  // After this call the sheet does not even match itself, so IsSameIdentity is more than a
  // comparison of equal fields.
  EXPECT_FALSE(a.IsSameIdentity(a));
}

TEST(SheetDocument, RemovingALinkFreesItsNumberAndCells) {
  bxCSpreadsheetDoc doc;
  bxCSpreadOleItem* first = doc.AddLinkItem();
  first->m_linkNumber = doc.NextLinkNumber();
  bxCSpreadOleItem* second = doc.AddLinkItem();
  second->m_linkNumber = doc.NextLinkNumber();
  EXPECT_EQ(second->m_linkNumber, 2u);
  doc.m_cells.SetCellText(0, 0, "linked", 1, true);
  doc.RemoveItem(first);
  // Number 1 is free again while the second link keeps 2, so the lowest unused number is given
  // out. The cell stays but loses its link.
  EXPECT_EQ(doc.NextLinkNumber(), 1u);
  EXPECT_EQ(doc.m_cells.FindCell(0, 0)->linkNumber, 0u);
}

TEST(SheetDocument, DeleteContentsKeepsTitleAndLeftAligns) {
  bxCSpreadsheetDoc doc;
  doc.m_strSheetTitle = "Kept";
  doc.m_cells.SetCellText(0, 0, "x", 0, true);
  doc.m_layout.SetColumnWidths(0, 0, 90, true);
  doc.DeleteContents();
  EXPECT_EQ(doc.m_cells.RowCount(), 0);
  EXPECT_TRUE(doc.m_layout.ColumnRuns().empty());
  EXPECT_EQ(doc.m_layout.GetAlignmentMask({0, 0, 701, 16383}), 1);
  EXPECT_EQ(doc.m_strSheetTitle, "Kept");
}
