/*
 * Pure arithmetic for the sorter's layout and hit testing, with no window or state of its own.
 * LayoutSorterGrid fits columns, rows and scroll position to a window size, and CellRect and
 * HitTestSorterGrid read that grid to turn indexes into rectangles and points into drop places.
 * PlaceSorterCell then divides one cell, and SorterHitArea searches those parts. LayoutSorterGrid
 * puts firstVisible at the start of a row, which the grid arithmetic relies on.
 */
#include "sorter_geometry.h"

#include <platform/core.h>

#include <algorithm>

namespace {

bool Contains(const RECT& r, int x, int y) { return IsKnownRect(r) && x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Rounds down for negative a, where plain division would round towards zero: -1 and 10 give -1. b
// must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int SorterCellWidth(int zoomPercent) { return MulDiv(120, zoomPercent, 100); }

int SorterCellHeight(int cellWidth, bool information) {
  return information ? cellWidth + kSorterInfoHeight : cellWidth;
}

// 1000 gives 100 and 300 is raised to 50, but anything that divides to 0, such as 5, counts as
// 100.
int SorterZoomPercent(LONG perMille) {
  const LONG percent = perMille / 10;
  if (percent == 0) return 100;
  return static_cast<int>(std::max<LONG>(percent, 50));
}

qndCellRects PlaceSorterCell(const RECT& cell, bool information, int textHeight) {
  qndCellRects r;
  r.cell = cell;
  r.thumbnail = RECT{cell.left + kSorterCellInset, cell.top + kSorterCellInset, cell.right - kSorterCellInset,
                     cell.bottom - kSorterCellInset};
  if (!information) return r;
  r.thumbnail.bottom -= kSorterInfoHeight;
  // One text line and 4 pixels for the name, the duration row above it.
  r.name = RECT{cell.left + kSorterCellInset, cell.bottom - kSorterCellInset - textHeight - 4,
                cell.right - kSorterCellInset, cell.bottom - kSorterCellInset};
  r.duration = r.name;
  r.duration.top -= textHeight + 6;
  r.duration.bottom -= textHeight + 6;
  if (r.duration.right - r.duration.left > kSorterIconRowMinimum) {
    r.icons = RECT{r.duration.left, r.duration.top, r.duration.left + kSorterIconBoxWidth, r.duration.bottom};
    r.duration.left += kSorterIconBoxWidth + 2;
  }
  return r;
}

RECT qndSorterGrid::CellRect(int index) const {
  const int offset = index - firstVisible;
  const int row = offset / columns;
  const int column = offset % columns;
  const int left = leftMargin + column * (cellWidth + columnGap);
  const int top = kSorterRowGap + row * RowPitch();
  return RECT{left, top, left + cellWidth, top + cellHeight};
}

qndSorterGrid LayoutSorterGrid(int width, int height, int cellWidth, int cellHeight, int cells, int firstVisible) {
  qndSorterGrid g;
  g.cellWidth = cellWidth;
  g.cellHeight = cellHeight;
  g.columns = std::max(1, (width - 8) / (cellWidth + 8));
  // A window narrower than one cell leaves no space to share out.
  const int spare = std::max(0, width - cellWidth * g.columns);
  g.columnGap = spare / (g.columns + 1);
  // The remainder is split between the two sides: width 403 with cells of 120 gives 3 columns,
  // spare 43, gap 10 and a left margin of 12.
  g.leftMargin = (spare % (g.columns + 1) + 1) / 2 + g.columnGap;
  g.rows = std::max(1, height / g.RowPitch());
  const int totalRows = (cells + g.columns - 1) / g.columns;
  g.scrollMaximum = std::max(0, totalRows - g.rows);
  const int row = std::clamp(std::max(0, firstVisible) / g.columns, 0, g.scrollMaximum);
  g.firstVisible = row * g.columns;
  return g;
}

qndSorterHit HitTestSorterGrid(const qndSorterGrid& g, int cells, int x, int y) {
  qndSorterHit hit;
  if (cells <= 0) return hit;
  const int pitch = g.cellWidth + g.columnGap;
  const int firstCentre = g.leftMargin + g.cellWidth / 2;
  // Each column owns the band around its cell's centre. With a pitch of 130 and the first centre
  // at 70, x 130 is after column 0 and x 140 before column 1.
  const int column = std::clamp(FloorDiv(x - firstCentre + pitch / 2, pitch), 0, g.columns - 1);
  hit.flags = x >= firstCentre + column * pitch ? qndHitAfter : qndHitBefore;
  hit.index = g.firstVisible + column;
  // Rows end half a row gap below their cells.
  int boundary = kSorterRowGap + kSorterRowGap / 2 + g.cellHeight;
  for (int row = 0; row < g.rows && boundary <= y; ++row, boundary += g.RowPitch()) hit.index += g.columns;
  if (hit.index >= cells) {
    hit.index = cells - 1;
    hit.flags = qndHitAfter;
  }
  return hit;
}

DWORD SorterHitArea(const qndCellRects& rects, bool information, const RECT& transition, const RECT& sound,
                    const RECT& hidden, int x, int y) {
  if (!Contains(rects.cell, x, y)) return 0;
  DWORD flags = qndHitOnCell;
  if (!information) return flags;
  const struct {
    const RECT& box;
    DWORD flag;
  } areas[] = {{rects.name, qndHitName},
               {rects.duration, qndHitDuration},
               {transition, qndHitTransition},
               {sound, qndHitSound},
               {hidden, qndHitHidden}};
  for (const auto& area : areas) {
    if (Contains(area.box, x, y)) return flags | area.flag;
  }
  return flags;
}

int SorterFirstVisibleFor(const qndSorterGrid& g, int cells, int index) {
  int first = g.firstVisible;
  while (index < first && first > 0) first = std::max(0, first - g.columns);
  // Limits scrolling down: the start of a partly filled last row, or cells itself when that row is
  // full. With 10 cells, 3 columns, 2 rows and first 0, index 9 takes two steps and gives 6.
  const int last = cells - cells % g.columns;
  while (index >= first + g.columns * g.rows && first + g.columns <= last) first += g.columns;
  return first;
}
