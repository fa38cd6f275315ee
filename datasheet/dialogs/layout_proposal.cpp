// Proposals of the Row and Column Layout dialog.
#include "dialogs/layout_proposal.h"

#include <cstdlib>
#include <string>

bxLayoutProposal dshProposeLayout(bxCSpreadsheetDoc& sheet, int32_t seriesInRows) {
  const bxCellRect range = sheet.m_rcPlotRange;
  const int64_t columnSpan = int64_t{range.right} - range.left;
  const int64_t rowSpan = int64_t{range.bottom} - range.top;
  bxLayoutProposal proposal;
  proposal.seriesInRows = seriesInRows;
  if (columnSpan == 0 && rowSpan == 0) {
    proposal.opening = bxLayoutOpening::CloseOk;
    proposal.seriesInRows = 0;
    return proposal;
  }
  // Counted in cells, as the chart counts them, not in spans.
  if ((std::llabs(columnSpan) + 1) * (std::llabs(rowSpan) + 1) > kDshMaxPlotCells) {
    sheet.m_rcPlotRange = {};
    sheet.m_bAutoRange = 1;
    proposal.opening = bxLayoutOpening::TooLarge;
    return proposal;
  }
  proposal.rowChoiceEnabled = rowSpan != 0;
  proposal.columnChoiceEnabled = columnSpan != 0;
  std::string topLeft;
  sheet.m_cells.GetCellText(range.top, range.left, topLeft);
  if (topLeft.empty()) {
    proposal.firstRowLabels = 1;
    proposal.firstColumnLabels = 1;
    return proposal;
  }
  proposal.firstRowLabels = rowSpan != 0 && sheet.HasTextCell(range.left, range.right, range.top, range.top);
  proposal.firstColumnLabels = columnSpan != 0 && sheet.HasTextCell(range.left, range.left, range.top, range.bottom);
  return proposal;
}
