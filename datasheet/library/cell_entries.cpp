// The cell, size, range, title and identity entry points.
#include <qndsh50/datasheet.h>

#include "library/entry_guard.h"
#include "library/sheet_handles.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool ValidCell(LONG row, LONG column) { return row >= 0 && row <= kDshLastRow && column >= 0 && column <= kDshLastColumn; }

}  // namespace

extern "C" {

LONG dshGetCellText(uint32_t sheet, LONG row, LONG column, LPSTR buffer, LONG count) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !buffer || !ValidCell(row, column) || count < 0) return 0;
    std::string text;
    doc->m_cells.GetCellText(row, column, text);
    std::string_view shown = text;
    if (shown.size() >= 2 && shown[0] == '\'') shown.remove_prefix(1);
    const size_t copied = std::min<size_t>(shown.size(), static_cast<size_t>(count));
    std::memcpy(buffer, shown.data(), copied);
    buffer[copied] = '\0';
    return static_cast<LONG>(copied);
  });
}

LONG dshGetCellTextLength(uint32_t sheet, LONG row, LONG column) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !ValidCell(row, column)) return 0;
    std::string text;
    doc->m_cells.GetCellText(row, column, text);
    return static_cast<LONG>(text.size());
  });
}

LONG dshGetCellValue(uint32_t sheet, LONG row, LONG column, double* value) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !value || !ValidCell(row, column)) return 0;
    double number = 0.0;
    doc->m_cells.GetCellValue(row, column, number);
    *value = number;
    return 1;
  });
}

LONG dshGetCellAlignment(uint32_t sheet, LONG row, LONG column) {
  return dshGuard<LONG>(kDshAlignLeft, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !ValidCell(row, column)) return kDshAlignLeft;
    return doc->m_layout.GetAlignment(row, column);
  });
}

LONG dshSetCellText(uint32_t sheet, LONG row, LONG column, LPCSTR text) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !text || !ValidCell(row, column)) return 0;
    return doc->m_cells.SetCellText(row, column, text, 0, true);
  });
}

LONG dshSetCellValue(uint32_t sheet, LONG row, LONG column, const double* value) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !value || !ValidCell(row, column)) return 0;
    return doc->m_cells.SetCellValue(row, column, *value, 0, true);
  });
}

LONG dshSetCellAlignment(uint32_t sheet, LONG row, LONG column, LONG alignment) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || alignment < 1 || alignment > 3 || !ValidCell(row, column)) return 0;
    doc->m_layout.SetAlignment({column, row, column, row}, alignment);
    return 1;
  });
}

LONG dshGetColumnWidth(uint32_t sheet, LONG column) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || column < 0 || column > kDshLastColumn) return 0;
    return doc->m_layout.GetColumnWidth(column);
  });
}

LONG dshGetRowHeight(uint32_t sheet, LONG row) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || row < 0 || row > kDshLastRow) return 0;
    return doc->m_layout.GetRowHeight(row);
  });
}

LONG dshSetColumnWidth(uint32_t sheet, LONG column, LONG width) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || column < 0 || column > kDshLastColumn || width < 20 || width > 400) return 0;
    doc->m_layout.SetColumnWidths(column, column, width, true);
    return 1;
  });
}

LONG dshSetRowHeight(uint32_t sheet, LONG row, LONG height) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || row < 0 || row > kDshLastRow || height < 20 || height > 200) return 0;
    doc->m_layout.SetRowHeights(row, row, height, true);
    return 1;
  });
}

LONG dshGetDefaultColumnWidth(uint32_t sheet) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    return doc ? doc->m_layout.m_nDefColWidth : 0;
  });
}

LONG dshGetDefaultRowHeight(uint32_t sheet) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    return doc ? doc->m_layout.m_nDefRowHeight : 0;
  });
}

LONG dshGetPlotRange(uint32_t sheet, dshRangeRecord* range) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    if (!range || range->tag != DSH_RANGE_TAG || range->size != DSH_RANGE_SIZE) return 0;
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc) return 0;
    if (range->mask & DSH_RANGE_MASK_RANGE) {
      range->left = doc->m_rcPlotRange.left;
      range->top = doc->m_rcPlotRange.top;
      range->right = doc->m_rcPlotRange.right;
      range->bottom = doc->m_rcPlotRange.bottom;
    }
    if (range->mask & DSH_RANGE_MASK_AUTO) range->autoRange = doc->m_bAutoRange;
    if (range->mask & DSH_RANGE_MASK_ROW_LABELS) range->firstRowLabels = doc->m_bFirstRowLabels;
    if (range->mask & DSH_RANGE_MASK_COLUMN_LABELS) range->firstColumnLabels = doc->m_bFirstColLabels;
    if (range->mask & DSH_RANGE_MASK_SERIES_IN_ROWS) range->seriesInRows = doc->m_bSeriesInRows;
    return 1;
  });
}

void dshSetPlotRange(uint32_t sheet, const dshRangeRecord* range) {
  dshGuardVoid([&] {
    if (!range || range->tag != DSH_RANGE_TAG || range->size != DSH_RANGE_SIZE) return;
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc) return;
    if (range->mask & DSH_RANGE_MASK_RANGE) doc->m_rcPlotRange = {range->left, range->top, range->right, range->bottom};
    if (range->mask & DSH_RANGE_MASK_AUTO) doc->m_bAutoRange = range->autoRange;
    if (range->mask & DSH_RANGE_MASK_ROW_LABELS) doc->m_bFirstRowLabels = range->firstRowLabels;
    if (range->mask & DSH_RANGE_MASK_COLUMN_LABELS) doc->m_bFirstColLabels = range->firstColumnLabels;
    if (range->mask & DSH_RANGE_MASK_SERIES_IN_ROWS) doc->m_bSeriesInRows = range->seriesInRows;
  });
}

void dshGetTitle(uint32_t sheet, LPSTR buffer, LONG size) {
  dshGuardVoid([&] {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !buffer || size < 2) return;
    buffer[0] = '\0';
    const size_t copied = std::min<size_t>(doc->m_strSheetTitle.size(), static_cast<size_t>(size - 2));
    std::memcpy(buffer, doc->m_strSheetTitle.data(), copied);
    buffer[copied] = '\0';
    doc->ClearPathName();
  });
}

void dshSetTitle(uint32_t sheet, LPCSTR text) {
  dshGuardVoid([&] {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc) return;
    doc->m_strSheetTitle = text ? text : "";
    doc->ClearPathName();
  });
}

WORD dshGetSheetId(uint32_t sheet) {
  return dshGuard<WORD>(0, [&]() -> WORD {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    return doc ? doc->m_nSheetId : 0;
  });
}

void dshSetSheetId(uint32_t sheet, WORD id) {
  dshGuardVoid([&] {
    if (bxCSpreadsheetDoc* doc = dshSheet(sheet)) doc->m_nSheetId = id;
  });
}

LONG dshIsSameSheet(uint32_t sheet, uint32_t other) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* first = dshSheet(sheet);
    bxCSpreadsheetDoc* second = dshSheet(other);
    return first && second ? first->IsSameIdentity(*second) : 0;
  });
}

LONG dshIsCellNumeric(uint32_t sheet, LONG row, LONG column) {
  return dshGuard<LONG>(0, [&]() -> LONG {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    if (!doc || !ValidCell(row, column)) return 0;
    const bxCellRecord* cell = doc->m_cells.FindCell(row, column);
    return cell ? cell->isNumber : 0;
  });
}

void dshSetOwner(uint32_t sheet, uint32_t owner) {
  dshGuardVoid([&] {
    if (bxCSpreadsheetDoc* doc = dshSheet(sheet)) doc->m_dwOwner = owner;
  });
}

uint32_t dshGetOwner(uint32_t sheet) {
  return dshGuard<uint32_t>(0, [&]() -> uint32_t {
    bxCSpreadsheetDoc* doc = dshSheet(sheet);
    return doc ? doc->m_dwOwner : 0;
  });
}

}  // extern "C"
