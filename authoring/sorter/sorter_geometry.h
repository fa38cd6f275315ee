// Where the sorter's cells sit, apart from any window: the parts of one
// cell, the grid of cells in the client area, which cell and side a point
// falls on, and how far to scroll to bring a cell into view.
#pragma once

#include <platform/types.h>

// Hit flags: the side of the cell, on the cell itself, and its areas.
enum : DWORD {
  qndHitBefore = 0x1,
  qndHitAfter = 0x2,
  qndHitDuration = 0x08,
  qndHitTransition = 0x10,
  qndHitSound = 0x40,
  qndHitName = 0x80,
  qndHitHidden = 0x100,
  qndHitOnCell = 0x8000,
};

// Gaps of the grid: the row gap sits above the first row too; the sides
// of the thumbnail area and the height of the information rows.
constexpr int kSorterRowGap = 6;
constexpr int kSorterCellInset = 10;
constexpr int kSorterInfoHeight = 45;
// The icon box holds four 16-pixel icons; rows this wide or narrower have none.
constexpr int kSorterIconBoxWidth = 64;
constexpr int kSorterIconRowMinimum = 90;

// A rectangle that is not known: every side -1.
constexpr RECT kUnknownRect{-1, -1, -1, -1};
inline bool IsKnownRect(const RECT& r) { return r.left != -1 || r.top != -1 || r.right != -1 || r.bottom != -1; }

// The parts of one cell, in client coordinates.
struct qndCellRects {
  RECT cell = kUnknownRect;
  RECT thumbnail = kUnknownRect;
  RECT name = kUnknownRect;
  RECT duration = kUnknownRect;
  RECT icons = kUnknownRect;  // unknown when the duration row is too narrow for icons
};

// The cell width at a zoom in percent (120 at 100 %) and its height with
// or without the information rows.
int SorterCellWidth(int zoomPercent);
int SorterCellHeight(int cellWidth, bool information);
// The zoom percent a per-mille value asks for: 0 means 100, at least 50.
int SorterZoomPercent(LONG perMille);

// The parts of a cell placed at `cell`; `textHeight` is the sorter font's.
qndCellRects PlaceSorterCell(const RECT& cell, bool information, int textHeight);

// The grid of cells in a client area of `width` by `height`.
struct qndSorterGrid {
  int cellWidth = 120;
  int cellHeight = 165;
  int columns = 1;
  int rows = 1;
  int leftMargin = 8;
  int columnGap = 8;
  int firstVisible = 0;  // always a multiple of columns
  int scrollMaximum = 0;

  int RowPitch() const { return cellHeight + kSorterRowGap; }
  int ScrollPosition() const { return firstVisible / columns; }
  // The rectangle of cell `index` when it lies at or after the first
  // visible cell (rows counted from the first visible row).
  RECT CellRect(int index) const;
};

// Columns, gaps, rows and the scroll range for `cells` cells; the first
// visible cell is rounded down to its row and, when nothing can scroll,
// goes back to cell 0.
qndSorterGrid LayoutSorterGrid(int width, int height, int cellWidth, int cellHeight, int cells, int firstVisible);

struct qndSorterHit {
  int index = -1;
  DWORD flags = 0;
};

// The cell and side of (x, y) with `cells` cells: each column owns half a
// pitch either side of its centre, the left half before the cell and the
// right half after it; below the last cell is after the last. The areas of
// a cell are not looked at here (see SorterHitArea).
qndSorterHit HitTestSorterGrid(const qndSorterGrid& grid, int cells, int x, int y);
// The area flag of (x, y) in a cell placed as `rects` with the icons last
// drawn at `transition`, `sound` and `hidden`: 0 outside the cell.
DWORD SorterHitArea(const qndCellRects& rects, bool information, const RECT& transition, const RECT& sound,
                    const RECT& hidden, int x, int y);

// The first visible cell after scrolling the fewest rows that bring cell
// `index` into view.
int SorterFirstVisibleFor(const qndSorterGrid& grid, int cells, int index);
