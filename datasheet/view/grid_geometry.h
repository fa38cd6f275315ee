// Where the grid view's columns, rows and headers fall: column letters,
// cell references, the visible range of a pane, cell rectangles and the
// targets of scrolling. Pure arithmetic over the sheet layout, so the view
// and its tests share one copy.
#pragma once

#include <platform/types.h>

#include "cells/spread_cells.h"
#include "layout/spread_layout.h"

#include <cstdint>
#include <optional>
#include <string>

// Letters of a 1-based column number: 1 is A, 27 is AA, 702 is ZZ.
std::string dshColumnLetters(int32_t column1);
// "B7" for the 0-based column 1 and row 6.
std::string dshCellReference(int32_t column, int32_t row);
// "A1" for one cell, "A1:C3" for a range.
std::string dshRangeReference(const bxCellRect& rect);

// Which header strips a pane shows, from its place in a splitter of
// paneRows by paneColumns (0 by 0 for a view outside any splitter).
struct bxPaneHeaders {
  bool rowHeader = false;
  bool columnHeader = false;
  bool operator==(const bxPaneHeaders&) const = default;
};
bxPaneHeaders dshPaneHeaders(int paneRows, int paneColumns, int row, int column);

// One pane's geometry: its client size, header strips and scroll position.
struct bxGridPane {
  RECT client{};
  bxPaneHeaders headers;
  int32_t firstVisibleColumn = 0;
  int32_t firstVisibleRow = 0;
};

struct bxVisibleRange {
  int32_t firstColumn = 0;
  int32_t firstRow = 0;
  int32_t lastColumn = 0;
  int32_t lastRow = 0;
  bool operator==(const bxVisibleRange&) const = default;
};

RECT dshDataArea(const bxGridPane& pane, const bxCSpreadLayout& layout);
bxVisibleRange dshVisibleRange(const bxGridPane& pane, const bxCSpreadLayout& layout);
// The pixel rectangle of one cell, clipped to the data area; none outside
// the visible range.
std::optional<RECT> dshCellRect(const bxGridPane& pane, const bxCSpreadLayout& layout, int32_t column,
                                int32_t row);
// From the top-left to the bottom-right visible cell of a range.
std::optional<RECT> dshRangeRect(const bxGridPane& pane, const bxCSpreadLayout& layout, const bxCellRect& range);

// The scroll position a scroll-bar code leads to from position p, clamped
// to 0..last; page is the size of a page in columns or rows.
int32_t dshScrollTarget(int code, int32_t p, int32_t page, int32_t position, int32_t last);

// Moves the pane's scroll position until the cell is visible; true when it
// moved.
bool dshMakeCellVisible(bxGridPane& pane, const bxCSpreadLayout& layout, int32_t column, int32_t row);

// Parses a Go To reference such as "b7" or "ZZ16384" into a 0-based column
// and row; none when it does not name a cell of the sheet.
std::optional<std::pair<int32_t, int32_t>> dshParseCellReference(std::string_view text);
