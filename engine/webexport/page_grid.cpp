#include "webexport/page_grid.h"

#include <algorithm>
#include <new>

namespace {

constexpr LONG kOutOfMemory = 2100;

int BoundaryAt(const std::vector<int>& bounds, int index) {
  if (bounds.empty()) return 0;
  if (index < 0) index = 0;
  if (index >= static_cast<int>(bounds.size())) index = static_cast<int>(bounds.size()) - 1;
  return bounds[static_cast<size_t>(index)];
}

// Marks `edge` when it lies on the table, then keeps the first 256 marks in order.
std::vector<int> Boundaries(int size, std::span<const expGridItem> items, bool across) {
  std::vector<uint8_t> marks(static_cast<size_t>(std::max(size, 1)), 0);
  auto mark = [&](long edge) {
    if (edge >= 0 && edge <= size - 1) marks[static_cast<size_t>(edge)] = 1;
  };
  mark(0);
  mark(size - 1);
  for (const expGridItem& item : items) {
    if (item.placedItem < 0) continue;
    mark(across ? item.bounds.left : item.bounds.top);
    mark(across ? item.bounds.right : item.bounds.bottom);
  }
  std::vector<int> bounds;
  for (size_t i = 0; i < marks.size() && bounds.size() < kExpGridMaxBoundaries; ++i)
    if (marks[i]) bounds.push_back(static_cast<int>(i));
  return bounds;
}

void Cover(expTableGrid& grid, int row, int column, int owner) {
  expGridCell& cell = grid.at(row, column);
  cell = expGridCell{};
  cell.used = 1;
  cell.rowSpan = cell.colSpan = 0;
  grid.owners[static_cast<size_t>(row) * grid.columns + column] = owner;
}

// Frees every cell of the block whose anchor is `owner`.
void Release(expTableGrid& grid, int owner) {
  int anchorRow = owner / grid.columns, anchorColumn = owner % grid.columns;
  const expGridCell anchor = grid.at(anchorRow, anchorColumn);
  int rowEnd = std::min<int>(grid.rows, anchorRow + std::max<int>(anchor.rowSpan, 1));
  int columnEnd = std::min<int>(grid.columns, anchorColumn + std::max<int>(anchor.colSpan, 1));
  for (int r = anchorRow; r < rowEnd; ++r)
    for (int c = anchorColumn; c < columnEnd; ++c) {
      size_t index = static_cast<size_t>(r) * grid.columns + c;
      if (grid.owners[index] != owner) continue;
      grid.cells[index] = expGridCell{};
      grid.owners[index] = -1;
    }
}

}  // namespace

int expTableGrid::boundaryX(int index) const { return BoundaryAt(columnBounds, index); }
int expTableGrid::boundaryY(int index) const { return BoundaryAt(rowBounds, index); }

int expNearestBoundary(std::span<const int> bounds, int v) {
  if (bounds.empty() || bounds[0] >= v) return 0;
  for (size_t i = 1; i < bounds.size(); ++i) {
    if (bounds[i] < v) continue;
    if (bounds[i] == v) return static_cast<int>(i);
    return bounds[i] - v >= v - bounds[i - 1] ? static_cast<int>(i) - 1 : static_cast<int>(i);
  }
  return static_cast<int>(bounds.size()) - 1;
}

LONG expBuildPageGrid(expTableGrid& grid, int width, int height, std::span<const expGridItem> items) {
  grid.cells.clear();
  grid.owners.clear();
  grid.built = false;
  grid.tableWidth = static_cast<uint16_t>(std::clamp(width, 1, 0xFFFF));
  grid.tableHeight = static_cast<uint16_t>(std::clamp(height, 1, 0xFFFF));
  grid.border = grid.cellSpacing = grid.cellPadding = 0;
  try {
    grid.columnBounds = Boundaries(grid.tableWidth, items, true);
    grid.rowBounds = Boundaries(grid.tableHeight, items, false);
    grid.columns = static_cast<uint16_t>(std::max<size_t>(grid.columnBounds.size(), 2) - 1);
    grid.rows = static_cast<uint16_t>(std::max<size_t>(grid.rowBounds.size(), 2) - 1);
    size_t count = std::max<size_t>(static_cast<size_t>(grid.rows) * grid.columns, 2);
    grid.cells.assign(count, expGridCell{});
    grid.owners.assign(count, -1);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  grid.built = true;
  return 0;
}

bool expPlaceItemCells(expTableGrid& grid, const expGridItem& item, const expGridAdjustLog& log) {
  const RECT& r = item.bounds;
  if (r.left > grid.tableWidth || r.top > grid.tableHeight || r.right < 0 || r.bottom < 0) return false;
  int left = expNearestBoundary(grid.columnBounds, r.left);
  int right = expNearestBoundary(grid.columnBounds, r.right);
  int top = expNearestBoundary(grid.rowBounds, r.top);
  int bottom = expNearestBoundary(grid.rowBounds, r.bottom);
  bool moved = grid.boundaryX(left) != r.left || grid.boundaryX(right) != r.right || grid.boundaryY(top) != r.top ||
               grid.boundaryY(bottom) != r.bottom;
  if (moved && log) log(item.pictureNumber);
  // A block without width or height would leave its rows a cell short.
  int columnSpan = right - left, rowSpan = bottom - top;
  if (columnSpan <= 0 || rowSpan <= 0) return false;

  // A later item wins: any block it meets is released whole, so no row keeps
  // a spanning cell over cells that belong to someone else.
  int owner = top * grid.columns + left;
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column) {
      int earlier = grid.owners[static_cast<size_t>(row) * grid.columns + column];
      if (earlier >= 0) Release(grid, earlier);
    }
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column) Cover(grid, row, column, owner);

  expGridCell& cell = grid.at(top, left);
  cell.rowSpan = static_cast<uint16_t>(rowSpan);
  cell.colSpan = static_cast<uint16_t>(columnSpan);
  cell.width = static_cast<uint16_t>(grid.boundaryX(right) - grid.boundaryX(left));
  cell.height = static_cast<uint16_t>(grid.boundaryY(bottom) - grid.boundaryY(top));
  cell.placedItem = item.placedItem;
  if (item.plainColour) {
    cell.hasColour = 1;
    cell.red = static_cast<uint8_t>(item.colour & 0xFF);
    cell.green = static_cast<uint8_t>((item.colour >> 8) & 0xFF);
    cell.blue = static_cast<uint8_t>((item.colour >> 16) & 0xFF);
  }
  return true;
}

void expPlaceItemsOnGrid(expTableGrid& grid, std::span<const expGridItem> items, const expGridAdjustLog& log,
                         const std::function<void()>& progress) {
  for (const expGridItem& item : items) {
    if (progress) progress();
    if (item.placedItem >= 0) expPlaceItemCells(grid, item, log);
  }
  expMergeFreeCells(grid);
}

void expMergeFreeCells(expTableGrid& grid) {
  for (int r = 0; r < grid.rows; ++r) {
    int c = 0;
    while (c < grid.columns) {
      if (grid.at(r, c).used) {
        ++c;
        continue;
      }
      int e = c;
      while (e < grid.columns && !grid.at(r, e).used) ++e;
      int f = r + 1;
      while (f < grid.rows &&
             std::all_of(&grid.at(f, c), &grid.at(f, c) + (e - c), [](const expGridCell& x) { return !x.used; }))
        ++f;
      int owner = r * grid.columns + c;
      for (int row = r; row < f; ++row)
        for (int column = c; column < e; ++column) Cover(grid, row, column, owner);
      expGridCell& cell = grid.at(r, c);
      cell.rowSpan = static_cast<uint16_t>(f - r);
      cell.colSpan = static_cast<uint16_t>(e - c);
      cell.width = static_cast<uint16_t>(grid.boundaryX(e) - grid.boundaryX(c));
      cell.height = static_cast<uint16_t>(grid.boundaryY(f) - grid.boundaryY(r));
      c = e + 1;
    }
  }
}
