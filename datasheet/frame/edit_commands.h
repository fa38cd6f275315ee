// The editor's editing commands on a sheet: rows and columns inserted or
// deleted, clearing, alignment, cell sizes and the default sizes. Each
// tells the sheet's views what changed.
#pragma once

#include "document/spread_doc.h"

#include <cstdint>

constexpr LPARAM kDshHintColumnWidths = 1;
constexpr LPARAM kDshHintRowHeights = 2;
constexpr LPARAM kDshHintCell = 3;
constexpr LPARAM kDshHintRepaint = 5;
constexpr LPARAM kDshHintAdoptScroll = 6;

// The cell rectangle that hints 3 and 4 carry.
class bxCRectHint : public CObject {
 public:
  explicit bxCRectHint(const bxCellRect& rect) : m_rect(rect) {}
  bxCellRect m_rect;
};

enum class bxClearKind { Contents = 0, Formats = 1, All = 2 };

// What Cell Properties starts with and what it answers.
struct bxCellProperties {
  int columnWidth = -1;  // -1 when the selection's columns differ
  int rowHeight = -1;
  int alignment = -1;  // -1 none, 0 left, 1 right, 2 centre
  int applyAlignment = 0;
  int rowHeightDefault = 0;
  int columnWidthDefault = 0;
  int applyRowHeight = 0;
  int applyColumnWidth = 0;
};

bxCellProperties dshCellPropertiesOf(bxCSpreadsheetDoc& sheet);
void dshApplyCellProperties(bxCSpreadsheetDoc& sheet, const bxCellProperties& answers);
void dshClearSelection(bxCSpreadsheetDoc& sheet, bxClearKind kind);
void dshInsertRows(bxCSpreadsheetDoc& sheet);
void dshInsertColumns(bxCSpreadsheetDoc& sheet);
void dshDeleteRows(bxCSpreadsheetDoc& sheet);
void dshDeleteColumns(bxCSpreadsheetDoc& sheet);
void dshAlignSelection(bxCSpreadsheetDoc& sheet, int32_t alignment);
// 1 checked, 2 indeterminate, 0 unchecked: how an alignment button shows
// over the selection.
int dshAlignmentButtonState(const bxCSpreadsheetDoc& sheet, int32_t alignment);
// New default sizes; true (and the views told) when one changed.
bool dshApplyOptions(bxCSpreadsheetDoc& sheet, int32_t rowHeight, int32_t columnWidth);
