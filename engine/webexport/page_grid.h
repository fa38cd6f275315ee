// The layout grid of a static page: the items' edges become the column and
// row boundaries of one HTML table, each item takes the block of cells
// between its edges and the free space is merged into spanning cells.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

inline constexpr int kExpGridMaxBoundaries = 256;

struct expGridCell {
  uint32_t used = 0;  // taken by an item, a merged free block or covered by a spanning cell
  uint16_t width = 0, height = 0;
  uint16_t rowSpan = 1, colSpan = 1;  // 0 for covered cells
  uint8_t hasColour = 0;
  uint8_t red = 0, green = 0, blue = 0;
  int32_t placedItem = -1;  // index in the converter's placed-item list
};

// What the grid needs of one on-slide item of the page.
struct expGridItem {
  RECT bounds{};
  int32_t placedItem = -1;     // -1: the item has no placed-item record
  int pictureNumber = 0;       // named in the log
  bool plainColour = false;    // the placed item is one plain colour
  COLORREF colour = 0;         // 0x00BBGGRR
};

struct expTableGrid {
  std::vector<int> columnBounds, rowBounds;
  uint16_t columns = 0, rows = 0;
  uint16_t tableWidth = 0, tableHeight = 0;
  uint16_t border = 0, cellSpacing = 0, cellPadding = 0;
  std::vector<expGridCell> cells;  // rows x columns, row by row
  bool built = false;
  // The anchor cell of the block each cell belongs to, -1 while free.
  std::vector<int> owners;

  expGridCell& at(int row, int column) { return cells[static_cast<size_t>(row) * columns + column]; }
  const expGridCell& at(int row, int column) const { return cells[static_cast<size_t>(row) * columns + column]; }
  // Column and row sizes; indexes below 0 count as 0, past the end as the last boundary.
  int boundaryX(int index) const;
  int boundaryY(int index) const;
  int columnWidth(int column) const { return boundaryX(column + 1) - boundaryX(column); }
  int rowHeight(int row) const { return boundaryY(row + 1) - boundaryY(row); }
};

// Reports an item whose edges were moved onto the grid, by picture number.
using expGridAdjustLog = std::function<void(int pictureNumber)>;

// Index of the boundary nearest to `v`; ties go to the lower boundary.
int expNearestBoundary(std::span<const int> bounds, int v);

// Sets the table size, finds the boundaries of `items` and allocates the
// cleared cells; 2100 when memory fails, else 0.
LONG expBuildPageGrid(expTableGrid& grid, int width, int height, std::span<const expGridItem> items);

// Puts every item into the grid in order, then merges the free cells.
// `progress` is called before each item.
void expPlaceItemsOnGrid(expTableGrid& grid, std::span<const expGridItem> items, const expGridAdjustLog& log,
                         const std::function<void()>& progress = {});

// Places one item; FALSE when it is skipped.
bool expPlaceItemCells(expTableGrid& grid, const expGridItem& item, const expGridAdjustLog& log);

void expMergeFreeCells(expTableGrid& grid);
