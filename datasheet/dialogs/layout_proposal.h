// What the Row and Column Layout dialog proposes for a sheet's plot range,
// or whether it closes at once.
#pragma once

#include "document/spread_doc.h"

#include <cstdint>

// The chart takes at most this many cells of a plot range.
constexpr int64_t kDshMaxPlotCells = 4095;

enum class bxLayoutOpening { Show, CloseOk, TooLarge };

struct bxLayoutProposal {
  bxLayoutOpening opening = bxLayoutOpening::Show;
  int32_t firstRowLabels = 0;
  int32_t firstColumnLabels = 0;
  int32_t seriesInRows = 0;
  bool rowChoiceEnabled = false;
  bool columnChoiceEnabled = false;
};

// Proposes the answers from the sheet's cells. A range of more cells than
// the chart takes resets the plot range to automatic and is refused.
bxLayoutProposal dshProposeLayout(bxCSpreadsheetDoc& sheet, int32_t seriesInRows);
