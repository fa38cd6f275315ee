// Editing commands of the editor frame.
#include "frame/edit_commands.h"

namespace {

// Carries out editing commands on the sheet's current selection, whose edges are inclusive. Most
// commands copy the selection, change the cell table or the layout, and finish in Notify, which
// marks the document modified and passes the views a hint with the rectangle. The remaining
// functions only read the layout, to fill a dialog or to set the look of a button.
bool SpansAllColumns(const bxCellRect& s) { return s.left == 0 && s.right == kDshLastColumn; }
bool SpansAllRows(const bxCellRect& s) { return s.top == 0 && s.bottom == kDshLastRow; }

void Notify(bxCSpreadsheetDoc& sheet, LPARAM hint, const bxCellRect& rect) {
  // The hint object lives on the stack, so views may use it only during the update call.
  bxCRectHint object(rect);
  sheet.SetModifiedFlag();
  sheet.UpdateAllViews(nullptr, hint, &object);
}

int AlignmentBit(int32_t alignment) {
  switch (alignment) {
    case kDshAlignLeft: return 1;
    case kDshAlignRight: return 2;
    case kDshAlignCenter: return 4;
    default: return 0;
  }
}

}  // namespace

bxCellProperties dshCellPropertiesOf(bxCSpreadsheetDoc& sheet) {
  const bxCellRect s = sheet.m_rcSelection;
  const bxCSpreadLayout& layout = sheet.m_layout;
  bxCellProperties properties;
  properties.columnWidth = layout.GetColumnWidth(s.left);
  // The first column sets the value and the first different one ends the loop: widths 9, 9, 12
  // give -1, while a single column keeps its own width.
  for (int32_t c = s.left + 1; c <= s.right && properties.columnWidth != -1; ++c)
    if (layout.GetColumnWidth(c) != properties.columnWidth) properties.columnWidth = -1;
  properties.rowHeight = layout.GetRowHeight(s.top);
  for (int32_t r = s.top + 1; r <= s.bottom && properties.rowHeight != -1; ++r)
    if (layout.GetRowHeight(r) != properties.rowHeight) properties.rowHeight = -1;
  return properties;
}

void dshApplyCellProperties(bxCSpreadsheetDoc& sheet, const bxCellProperties& answers) {
  const bxCellRect s = sheet.m_rcSelection;
  bxCSpreadLayout& layout = sheet.m_layout;
  if (answers.applyColumnWidth)
    layout.SetColumnWidths(s.left, s.right, answers.columnWidthDefault ? layout.m_nDefColWidth : answers.columnWidth,
                           true);
  if (answers.applyRowHeight)
    layout.SetRowHeights(s.top, s.bottom, answers.rowHeightDefault ? layout.m_nDefRowHeight : answers.rowHeight,
                         true);
  // The dialog's 0 to 2 become the layout's 1 to 3; an answer of -1, no choice, fails the range
  // test and changes nothing.
  if (answers.applyAlignment && answers.alignment >= 0 && answers.alignment <= 2)
    layout.SetAlignment(s, answers.alignment + 1);
  Notify(sheet, kDshHintRedrawAll, s);
}

void dshClearSelection(bxCSpreadsheetDoc& sheet, bxClearKind kind) {
  const bxCellRect s = sheet.m_rcSelection;
  if (kind != bxClearKind::Formats) sheet.m_cells.ClearRange(s);
  if (kind == bxClearKind::Contents) {
    Notify(sheet, kDshHintRedrawRange, s);
    return;
  }
  // Sizes go back to the default by removing their runs.
  if (SpansAllColumns(s)) sheet.m_layout.SetRowHeights(s.top, s.bottom, 0, false);
  // Sizes belong to whole rows or columns, so clearing a partial block leaves them alone.
  if (SpansAllRows(s)) sheet.m_layout.SetColumnWidths(s.left, s.right, 0, false);
  sheet.m_layout.SetAlignment(s, kDshAlignLeft);
  Notify(sheet, kDshHintRedrawAll, s);
}

void dshInsertRows(bxCSpreadsheetDoc& sheet) {
  const bxCellRect s = sheet.m_rcSelection;
  // Both edges count, so a selection from row 3 to row 5 inserts three rows.
  sheet.m_cells.InsertRows(s.top, s.bottom - s.top + 1);
  Notify(sheet, kDshHintRedrawAll, s);
}

void dshInsertColumns(bxCSpreadsheetDoc& sheet) {
  const bxCellRect s = sheet.m_rcSelection;
  sheet.m_cells.InsertColumns(s.left, s.right - s.left + 1);
  Notify(sheet, kDshHintRedrawAll, s);
}

void dshDeleteRows(bxCSpreadsheetDoc& sheet) {
  const bxCellRect s = sheet.m_rcSelection;
  sheet.m_cells.DeleteRows(s.top, s.bottom - s.top + 1);
  Notify(sheet, kDshHintRedrawAll, s);
}

void dshDeleteColumns(bxCSpreadsheetDoc& sheet) {
  const bxCellRect s = sheet.m_rcSelection;
  sheet.m_cells.DeleteColumns(s.left, s.right - s.left + 1);
  Notify(sheet, kDshHintRedrawAll, s);
}

void dshAlignSelection(bxCSpreadsheetDoc& sheet, int32_t alignment) {
  sheet.m_layout.SetAlignment(sheet.m_rcSelection, alignment);
  Notify(sheet, kDshHintRedrawRange, sheet.m_rcSelection);
}

int dshAlignmentButtonState(const bxCSpreadsheetDoc& sheet, int32_t alignment) {
  const int mask = sheet.m_layout.GetAlignmentMask(sheet.m_rcSelection);
  const int bit = AlignmentBit(alignment);
  if (!(mask & bit)) return 0;
  // With left and centre both present the mask is 1 + 4 = 5: left gives 2, right gives 0. A mask
  // of just 1 gives 1 for left.
  return mask == bit ? 1 : 2;
}

bool dshApplyOptions(bxCSpreadsheetDoc& sheet, int32_t rowHeight, int32_t columnWidth) {
  bxCSpreadLayout& layout = sheet.m_layout;
  if (rowHeight == layout.m_nDefRowHeight && columnWidth == layout.m_nDefColWidth) return false;
  layout.m_nDefRowHeight = rowHeight;
  layout.m_nDefColWidth = columnWidth;
  Notify(sheet, kDshHintRedrawAll, sheet.m_rcSelection);
  return true;
}
