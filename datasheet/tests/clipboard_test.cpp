/*
 * Carries cells between sheets through global memory blocks, first directly and then by way of the
 * system clipboard. MakeBlock packs the selection of one sheet and PasteBlock unpacks it at the
 * active cell of another, while PasteText reads plain tabbed text. Small helpers build text blocks
 * and read or alter single header fields. A block stays with the test that made it and is freed
 * there, unless it is given to the clipboard.
 */
#include <platform/clipboard.h>
#include <platform/memory.h>

#include "clipboard/clip_transfer.h"
#include "document/spread_doc.h"
#include "fixtures.h"
#include "library/spread_app.h"
#include "library/sheet_handles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The extra byte holds the closing zero. The caller owns the returned block.
HGLOBAL TextBlock(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

std::string Text(bxCSpreadsheetDoc& doc, int32_t row, int32_t column) {
  std::string text;
  doc.m_cells.GetCellText(row, column, text);
  return text;
}

// Copies four bytes out while the block is locked, so the offset need not be aligned.
int32_t Field(HGLOBAL block, size_t offset) {
  const auto* p = static_cast<const uint8_t*>(GlobalLock(block));
  int32_t value;
  std::memcpy(&value, p + offset, 4);
  GlobalUnlock(block);
  return value;
}

void SetField(HGLOBAL block, size_t offset, int32_t value) {
  std::memcpy(static_cast<uint8_t*>(GlobalLock(block)) + offset, &value, 4);
  GlobalUnlock(block);
}

}  // namespace

TEST(Clipboard, CopyAndPasteARange) {
  bxCSpreadsheetDoc source;
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t column = 0; column < 3; ++column)
      if (row != 1 || column != 1) source.m_cells.SetCellText(row, column, std::to_string(row * 10 + column), 0, true);
  source.m_layout.SetColumnWidths(1, 1, 150, true);
  source.m_layout.SetAlignment({2, 0, 2, 0}, kDshAlignRight);
  source.m_rcSelection = {0, 0, 2, 1};

  HGLOBAL block = MakeBlock(source);
  // Two rows of three cells without the one at row 1, column 1 leave five stored cells; the row
  // and column counts follow at 20 and 24.
  EXPECT_EQ(Field(block, 4), 5);
  EXPECT_EQ(Field(block, 20), 2);
  EXPECT_EQ(Field(block, 24), 3);
  EXPECT_EQ(GlobalSize(block), 221u * 10 + 249);

  bxCSpreadsheetDoc target;
  target.m_nActiveCol = 2;
  target.m_nActiveRow = 9;
  bxCellRect redraw;
  ASSERT_EQ(PasteBlock(target, block, redraw), 1);
  // Three columns from 2 end at 4 and two rows from 9 end at 10. Source row 1, column 2 therefore
  // arrives at row 10, column 4.
  EXPECT_EQ(redraw, (bxCellRect{2, 9, 4, 10}));
  EXPECT_EQ(Text(target, 9, 2), "0");
  EXPECT_EQ(Text(target, 10, 4), "12");
  EXPECT_EQ(target.m_cells.FindCell(10, 3), nullptr);
  // Widths and alignments move by the same offset as the cells: source column 1 becomes 3, while
  // column 2 keeps its 70.
  EXPECT_EQ(target.m_layout.GetColumnWidth(3), 150);
  EXPECT_EQ(target.m_layout.GetColumnWidth(2), 70);
  EXPECT_EQ(target.m_layout.GetAlignment(9, 4), kDshAlignRight);
  GlobalFree(block);
}

TEST(Clipboard, HostileBlocksPasteNothingOrOnlyWhatFits) {
  bxCSpreadsheetDoc source;
  source.m_cells.SetCellText(0, 0, std::string(300, 'z'), 0, true);
  source.m_cells.SetCellText(0, 1, "b", 0, true);
  source.m_rcSelection = {0, 0, 1, 0};
  HGLOBAL block = MakeBlock(source);

  bxCSpreadsheetDoc target;
  bxCellRect redraw;
  // The block holds two cells, so a count of 12 does not match its contents and nothing is pasted.
  // The right count is put back before the next field is changed.
  SetField(block, 4, 12);
  EXPECT_EQ(PasteBlock(target, block, redraw), 0);
  SetField(block, 4, 2);
  SetField(block, 16, 1);
  EXPECT_EQ(PasteBlock(target, block, redraw), 0);
  SetField(block, 16, 0);
  EXPECT_EQ(target.m_cells.RowCount(), 0);

  // Starting in the last cell of the grid, "b" would fall into column 702 and is left out. The
  // redraw area shrinks to the one cell, and the 300 characters are cut to 200.
  target.m_nActiveCol = 701;
  target.m_nActiveRow = 16383;
  ASSERT_EQ(PasteBlock(target, block, redraw), 1);
  EXPECT_EQ(Text(target, 16383, 701), std::string(200, 'z'));
  EXPECT_EQ(target.m_cells.RowCount(), 1);
  EXPECT_EQ(redraw, (bxCellRect{701, 16383, 701, 16383}));
  GlobalFree(block);
}

TEST(Clipboard, PasteTextFillsClearsAndReportsItsExtent) {
  bxCSpreadsheetDoc doc;
  doc.m_cells.SetCellText(0, 1, "old", 0, true);
  doc.m_cells.SetCellText(0, 3, "linked", 4, true);
  HGLOBAL text = TextBlock("a\t\tb\tnew\r\n");
  bxCellRect filled;
  // The empty second field clears "old", but without force "new" does not replace the cell of link
  // 4. The line break at the end opens another row, so the reported area reaches row 1.
  ASSERT_EQ(PasteText(doc, text, 0, 0, &filled, 0, false), 0);
  EXPECT_EQ(Text(doc, 0, 0), "a");
  EXPECT_EQ(doc.m_cells.FindCell(0, 1), nullptr);
  EXPECT_EQ(Text(doc, 0, 2), "b");
  EXPECT_EQ(Text(doc, 0, 3), "linked");
  EXPECT_EQ(filled, (bxCellRect{0, 0, 3, 1}));
  GlobalFree(text);

  HGLOBAL tooLong = TextBlock(std::string(260, 'q'));
  // A field of 260 characters stops the paste with -100, and the area still names the starting
  // cell.
  EXPECT_EQ(PasteText(doc, tooLong, 5, 5, &filled, 0, true), -100);
  EXPECT_EQ(filled, (bxCellRect{5, 5, 5, 5}));
  GlobalFree(tooLong);
}

TEST(Clipboard, CopyReplacesWhatOthersLeft) {
  bxCSpreadsheetDoc doc;
  doc.m_cells.SetCellText(0, 0, "mine", 0, true);
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  // The clipboard takes ownership of the block here, so the test does not free it.
  SetClipboardData(CF_TEXT, TextBlock("theirs"));
  CopyRange(doc);
  CloseClipboard();

  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(dshApp().m_cfDatasheet));
  bxCSpreadsheetDoc target;
  target.m_nActiveCol = 1;
  bxCellRect redraw;
  EXPECT_EQ(PasteFromClipboard(target, redraw), 1);
  CloseClipboard();
  EXPECT_EQ(Text(target, 0, 1), "mine");
}

TEST(Clipboard, PasteCallsTheReplotCallback) {
  // Static, because a lambda used as a plain function pointer cannot capture locals.
  static uint32_t seenOwner = 0;
  static uint32_t seenSheet = 0;
  auto sheet = std::make_unique<bxCSpreadsheetDoc>();
  // Taken before the move below, after which sheet no longer gives access to the document. The
  // pointer is used until dshRemoveSheet.
  bxCSpreadsheetDoc* doc = sheet.get();
  doc->m_dwOwner = 77;
  const uint32_t handle = dshAddSheet(std::move(sheet));
  dshApp().m_replot = [](uint32_t owner, uint32_t s) {
    seenOwner = owner;
    seenSheet = s;
  };
  HGLOBAL block = MakeBlock(*doc);
  bxCellRect redraw;
  PasteBlock(*doc, block, redraw);
  dshApp().m_replot = nullptr;
  EXPECT_EQ(seenOwner, 77u);
  EXPECT_EQ(seenSheet, handle);
  GlobalFree(block);
  dshRemoveSheet(handle);
}
