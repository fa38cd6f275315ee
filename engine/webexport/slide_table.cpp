#include "webexport/slide_table.h"

namespace {

#define EXP_TRY(call)              \
  do {                             \
    if (LONG status_ = (call)) return status_; \
  } while (0)

LONG SpacerCell(expHtmlWriter& out, int width, int height, const std::string* spacer) {
  EXP_TRY(out.expWriteStartTag(expTD, expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\"", width, height), true));
  if (spacer && !spacer->empty())
    EXP_TRY(out.expWriteStartTag(
        expIMG, expFormatTag("SRC=\"%s\" WIDTH=\"%d\" HEIGHT=\"1\" BORDER=\"0\"", spacer->c_str(), width), true));
  EXP_TRY(out.expWriteEndTag(expTD, true));
  return out.expWriteLineEnd();
}

std::string Colour(const expGridCell& cell) {
  return expFormatTag(" BGCOLOR=#%02x%02x%02x", cell.red, cell.green, cell.blue);
}

}  // namespace

LONG expWriteColourBlock(expHtmlWriter& out, int width, int height, const expGridCell& cell) {
  std::string attributes =
      expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\"", width, height) +
      Colour(cell);
  EXP_TRY(out.expWriteStartTag(expTABLE, attributes, true));
  EXP_TRY(out.expWriteStartTag(expTD, attributes, true));
  EXP_TRY(out.expWriteEndTag(expTD, true));
  return out.expWriteEndTag(expTABLE, true);
}

LONG expWriteSlideTable(expHtmlWriter& out, const expTableGrid& grid, const std::string& spacer,
                        const expCellContent& content) {
  EXP_TRY(out.expWriteStartTag(
      expTABLE, expFormatTag("WIDTH=\"%d\" HEIGHT=\"%d\" BORDER=\"%d\" CELLSPACING=\"%d\" "
                             "CELLPADDING=\"%d\"",
                             grid.tableWidth, grid.tableHeight, grid.border, grid.cellSpacing, grid.cellPadding)));
  EXP_TRY(out.expWriteStartTag(expTR));
  EXP_TRY(SpacerCell(out, 0, 0, nullptr));
  for (int column = 0; column < grid.columns; ++column) EXP_TRY(SpacerCell(out, grid.columnWidth(column), 0, &spacer));
  EXP_TRY(out.expWriteEndTag(expTR));
  for (int row = 0; row < grid.rows && grid.built; ++row) {
    EXP_TRY(out.expWriteStartTag(expTR));
    EXP_TRY(SpacerCell(out, 0, grid.rowHeight(row), nullptr));
    for (int column = 0; column < grid.columns; ++column) {
      const expGridCell& cell = grid.at(row, column);
      if (cell.rowSpan == 0 || cell.colSpan == 0) continue;
      std::string attributes = expFormatTag("ROWSPAN=\"%d\" COLSPAN=\"%d\" WIDTH=\"%d\" HEIGHT=\"%d\"", cell.rowSpan,
                                            cell.colSpan, cell.width, cell.height);
      if (cell.hasColour) attributes += Colour(cell);
      EXP_TRY(out.expWriteStartTag(expTD, attributes, true));
      bool openedLink = false;
      if (cell.placedItem >= 0 && content) EXP_TRY(content(out, cell, openedLink));
      if (openedLink) EXP_TRY(out.expWriteEndTag(expA, true));
      EXP_TRY(out.expWriteEndTag(expTD, true));
      EXP_TRY(out.expWriteLineEnd());
    }
    EXP_TRY(out.expWriteEndTag(expTR));
  }
  return out.expWriteEndTag(expTABLE);
}
