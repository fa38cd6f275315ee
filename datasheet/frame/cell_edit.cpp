// The edit bar's accept and cancel.
#include "frame/cell_edit.h"

#include "frame/edit_commands.h"
#include "library/spread_app.h"

// Accepting cuts the text to the edit limit, stores it and reads the cell back before the re-plot
// and the view update, so the box gets the cell's own version of the text; cancelling only reads
// the cell.
std::string dshAcceptCellEdit(bxCSpreadsheetDoc& sheet, std::string_view text) {
  const int32_t column = sheet.m_nActiveCol;
  const int32_t row = sheet.m_nActiveRow;
  sheet.m_cells.SetCellText(row, column, text.substr(0, kDshEditLimit), 0, true);
  sheet.SetModifiedFlag();
  std::string shown;
  sheet.m_cells.GetCellText(row, column, shown);
  dshApp().Replot(sheet);
  bxCRectHint hint({column, row, column, row});
  sheet.UpdateAllViews(nullptr, kDshHintCell, &hint);
  return shown;
}

std::string dshCancelCellEdit(bxCSpreadsheetDoc& sheet) {
  std::string text;
  sheet.m_cells.GetCellText(sheet.m_nActiveRow, sheet.m_nActiveCol, text);
  return text;
}
