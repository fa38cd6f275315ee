// The build sequence: one cell per (series, point), the two windows of the
// build position in which each cell grows in and shrinks out, and the
// coverage of every cell at a position.
#include <platform/core.h>

#include <qndul50/memory.h>

#include <algorithm>

#include "chart/chart.h"

namespace {

// Lays a chart's cells out as a grid whose size depends on the chart type, gives each cell two
// windows on the build position, and turns a position into a coverage from 0 to 0x10000.
// chtCellInterval and chtComputeCoverage size the grid first; Window then places a cell in the
// first and the second sweep. Coverages are stored row by row in build.grid, and chtCellCoverage
// and chtSetCellCoverage index it the same way. chtListBuildSteps collects positions at which
// first windows end.
void GridSize(chtChart* c) {
  const unsigned type = c->type;
  LONG columns = c->seriesCount, rows = c->pointCount;
  switch (type) {
    case 3: case 4: case 7: case 11: case 0x4003: case 0x8003: case 0x8004: case 0x8007: case 0xC003:
      rows = (type == 7 && c->alternateLayout && c->ringPerPoint) ? c->pointCount : 1;
      break;
    case 5: case 8:
      if (c->alternateLayout) columns = 1;
      break;
    case 10: case 0x800A:
      if (c->bins != nullptr) {
        LONG filled = 0, cells = c->binColumns * c->binRows;
        for (LONG i = 0; i < cells; ++i) filled += c->bins[i] > 0;
        columns = filled == 0 ? 1 : std::min(filled, cells - 1);
      } else {
        columns = c->build.gridColumns;
      }
      rows = 1;
      break;
    default:
      break;
  }
  c->build.gridColumns = columns;
  c->build.gridRows = rows;
}

// These types walk their series backwards when the series is the inner index of the first sweep.
// Window settles the direction of the second sweep by itself.
bool InnerSeriesReversed(unsigned type, bool second) {
  if (second) return false;
  switch (type) {
    case 4: case 7: case 0x8004: case 0x8007: case 0x9004: case 0xA001: case 0xA002: return true;
    default: return false;
  }
}

bool OuterSeriesReversed(unsigned type) {
  switch (type) {
    case 4: case 0x8003: case 0x8004: case 0x9004: case 0xA001: case 0xA002: return true;
    default: return false;
  }
}

// The window of one sweep for cell (series, point).
void Window(const chtChart* c, bool second, LONG series, LONG point, int32_t& start, int32_t& end) {
  const unsigned type = c->type;
  const LONG columns = c->build.gridColumns, rows = c->build.gridRows;
  // By series, the series is the inner index i and the point the outer index o; otherwise they
  // swap roles. Either way idx = i + o * n numbers the n * m cells without repeats.
  const bool bySeries = (second ? c->build.secondSweep : c->build.firstSweep) && type != 0x8003;
  LONG i, n, o, m;
  if (bySeries) {
    bool reversed = second ? (type & CHT_STACKED) != 0 : InnerSeriesReversed(type, false);
    if (second && chtBaseType(type) == CHT_PIE) reversed = !reversed;
    i = reversed ? columns - 1 - series : series;
    n = columns;
    o = point;
    m = rows;
  } else {
    bool reversed = second ? (type & CHT_STACKED) != 0 : OuterSeriesReversed(type);
    i = point;
    n = rows;
    o = reversed ? columns - 1 - series : series;
    m = columns;
  }
  const int32_t s = c->build.sweep[second ? 2 : 0];
  const int32_t e = c->build.sweep[second ? 3 : 1];
  const int32_t l = e - s;
  const LONG idx = i + o * n, total = n * m;
  // MulDiv answers -1 for a zero divisor, which would shift a window, so that case gives 0.
  auto part = [](LONG a, LONG b, LONG d) { return d == 0 ? 0 : MulDiv(a, b, d); };
  switch (second ? c->build.secondSweepOrder : c->build.firstSweepOrder) {
    // One cell after the other. With 2 series, 3 points and a sweep of 0 to 21845, series 1 of
    // point 2 has idx 5 of 6 and runs from 18204 to 21845.
    case 0: start = s + part(l, idx, total); end = s + part(l, idx + 1, total); break;
    case 1: start = s + part(l, idx, total); end = s + part(l, n * (o + 1), total); break;
    // The sweep is cut into total + 1 parts and each window spans two, so neighbours overlap by
    // one part and the last cell still ends at e.
    case 2: start = s + part(l, idx, total + 1); end = s + part(l, idx + 2, total + 1); break;
    case 3: {
      LONG g0 = part(l, o, m), g1 = part(l, o + 1, m);
      start = s + g0 + part(g1 - g0, i, n + 1);
      end = s + g0 + part(g1 - g0, i + 2, n + 1);
      break;
    }
    case 4: start = s + part(l, o, m); end = s + part(l, o + 1, m); break;
    // Cells of a group start 655 apart and have equal lengths, the group's window less 655 * (n -
    // 1), so the last one ends with its group.
    case 5: start = s + part(l, o, m) + 655 * i; end = s + part(l, o + 1, m) + 655 * (i - n + 1); break;
    case 7: start = s + 655 * idx; end = s + l + 655 * (idx - total + 1); break;
    default: start = s; end = e; break;
  }
}

}  // namespace

extern "C" LONG chtCellInterval(chtChart* c, int32_t* out, LONG series, LONG point) {
  if (c == nullptr || c->owner == nullptr || out == nullptr) return CHT_BAD_ARGUMENT;
  // The grid is sized anew before the range check, so indexes are tested against the chart's
  // current type and counts.
  GridSize(c);
  if (series < 0 || point < 0 || series >= c->build.gridColumns || point >= c->build.gridRows) return CHT_BAD_ARGUMENT;
  Window(c, false, series, point, out[0], out[1]);
  Window(c, true, series, point, out[2], out[3]);
  return CHT_OK;
}

extern "C" LONG chtCellCoverage(const chtChart* c, LONG series, LONG point) {
  if (c == nullptr || c->build.grid == nullptr || series < 0 || point < 0 || series >= c->build.gridColumns ||
      point >= c->build.gridRows)
    return 0;
  return c->build.grid[series + point * c->build.gridColumns];
}

extern "C" LONG chtComputeCoverage(chtChart* c, LONG a) {
  if (c == nullptr) return CHT_BAD_ARGUMENT;
  bxDisposPtr(c->build.grid);
  c->build.grid = nullptr;
  GridSize(c);
  const LONG columns = c->build.gridColumns, rows = c->build.gridRows;
  if (columns <= 0 || rows <= 0) return CHT_OK;
  c->build.grid = static_cast<int32_t*>(bxNewPtrN(static_cast<LONG>(sizeof(int32_t)) * columns * rows));
  if (c->build.grid == nullptr) return CHT_NO_MEMORY;
  for (LONG r = 0; r < rows; ++r) {
    for (LONG col = 0; col < columns; ++col) {
      int32_t w[4];
      if (LONG result = chtCellInterval(c, w, col, r)) return result;
      LONG coverage;
      // Both divisions are reached only with a nonzero divisor: a lies above w[0] and not above
      // w[1], or above w[2] and not above w[3]. With a first window of 0 to 21845, position 4369
      // gives 13107, a fifth of full coverage.
      if (w[0] >= a || w[3] < a) coverage = 0;
      else if (a <= w[1]) coverage = MulDiv(0x10000, a - w[0], w[1] - w[0]);
      else if (a <= w[2]) coverage = 0x10000;
      else coverage = MulDiv(0x10000, w[3] - a, w[3] - w[2]);
      c->build.grid[col + r * columns] = coverage;
    }
  }
  return CHT_OK;
}

// The value lasts until the next chtComputeCoverage, which frees the grid and builds a new one.
// Without a grid, or outside it, nothing is stored.
extern "C" void chtSetCellCoverage(chtChart* c, LONG series, LONG point, LONG value) {
  if (c == nullptr || c->build.grid == nullptr || series < 0 || point < 0 || series >= c->build.gridColumns ||
      point >= c->build.gridRows)
    return;
  c->build.grid[series + point * c->build.gridColumns] = value;
}

extern "C" void chtAddUniqueStep(int32_t* list, LONG* count, LONG capacity, int32_t step) {
  // A full list drops further steps silently. Steps stay in the order they were added, not sorted.
  if (*count >= capacity || std::find(list, list + *count, step) != list + *count) return;
  list[(*count)++] = step;
}

extern "C" LONG chtListBuildSteps(chtChart* c, int32_t* list, LONG capacity) {
  if (c == nullptr || list == nullptr || capacity <= 0) return 0;
  GridSize(c);
  const LONG columns = c->build.gridColumns, rows = c->build.gridRows;
  LONG count = 0;
  auto addEnd = [&](LONG column, LONG row) {
    int32_t w[4];
    // Cells that finish together yield one step: 2 series by 3 points in sweep order 4, taken by
    // series, have six ends but add only 7282, 14563 and 21845.
    if (chtCellInterval(c, w, column, row) == CHT_OK) chtAddUniqueStep(list, &count, capacity, w[1]);
  };
  switch (c->build.stepMode) {
    case 1:
      for (LONG col = 0; col < columns; ++col)
        for (LONG r = 0; r < rows; ++r) addEnd(col, r);
      break;
    case 2:
      // One step per outer group: the last column of each row when the series is the inner index,
      // else the last row of each column.
      if (c->build.firstSweep) {
        for (LONG r = 0; r < rows; ++r) addEnd(columns - 1, r);
      } else {
        for (LONG col = 0; col < columns; ++col) addEnd(col, rows - 1);
      }
      break;
    case 3: chtAddUniqueStep(list, &count, capacity, c->build.sweep[1]); break;
    default: break;
  }
  return count;
}
