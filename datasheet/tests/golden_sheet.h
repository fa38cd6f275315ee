// The 3x3 sheet of the editor's golden image, with its selection and plot
// range, and where the editor window stands for the picture.
#pragma once

#include "document/spread_doc.h"

#include <platform/types.h>

#include <vector>

inline constexpr RECT kGoldenEditorPlace{40, 40, 520, 300};

inline void FillGoldenSheet(bxCSpreadsheetDoc& sheet) {
  sheet.m_strSheetTitle = "Sales";
  const std::vector<std::vector<const char*>> cells{{"", "East", "West"}, {"'2024", "12.5", "40"}, {"'2025", "7", "19"}};
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) sheet.m_cells.SetCellText(r, c, cells[r][c], 0, true);
  sheet.m_rcPlotRange = {0, 0, 2, 2};
  const bxCellRect selection{1, 1, 2, 2};
  sheet.SetSelection(&selection);
  sheet.SetActiveCell(1, 1);
}
