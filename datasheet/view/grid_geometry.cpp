// Column letters, references, visible ranges, cell rectangles and scroll
// targets of the grid view.
#include "view/grid_geometry.h"

#include <platform/user/scrollbars.h>

#include <algorithm>
#include <cctype>

std::string dshColumnLetters(int32_t column1) {
  const int32_t k = std::max(column1, 1) - 1;
  if (k >= 26 && k <= kDshLastColumn)
    return {static_cast<char>('A' + k / 26 - 1), static_cast<char>('A' + k % 26)};
  return std::string(1, static_cast<char>('A' + k % 26));
}

std::string dshCellReference(int32_t column, int32_t row) {
  return dshColumnLetters(column + 1) + std::to_string(std::max(row + 1, 1));
}

std::string dshRangeReference(const bxCellRect& rect) {
  std::string text = dshCellReference(rect.left, rect.top);
  if (rect.left != rect.right || rect.top != rect.bottom) text += ":" + dshCellReference(rect.right, rect.bottom);
  return text;
}

bxPaneHeaders dshPaneHeaders(int paneRows, int paneColumns, int row, int column) {
  if (paneRows <= 0 || paneColumns <= 0) return {};
  return {paneColumns == 1 || column == 0, paneRows == 1 || row == 0};
}

RECT dshDataArea(const bxGridPane& pane, const bxCSpreadLayout& layout) {
  RECT area = pane.client;
  if (pane.headers.rowHeader) area.left += layout.m_nStdColWidth;
  if (pane.headers.columnHeader) area.top += layout.m_nStdRowHeight;
  return area;
}

namespace {

// The last index whose strip starts at or before the far edge.
template <typename SizeOf>
int32_t LastVisible(int32_t first, int32_t last, LONG start, LONG end, SizeOf sizeOf) {
  int32_t lastShown = first;
  LONG edge = start;
  for (int32_t i = first; i <= last && edge <= end; ++i) {
    edge += sizeOf(i);
    lastShown = i;
  }
  return lastShown;
}

}  // namespace

bxVisibleRange dshVisibleRange(const bxGridPane& pane, const bxCSpreadLayout& layout) {
  const RECT area = dshDataArea(pane, layout);
  bxVisibleRange range{pane.firstVisibleColumn, pane.firstVisibleRow, 0, 0};
  range.lastColumn = LastVisible(pane.firstVisibleColumn, kDshLastColumn, area.left, area.right,
                                 [&](int32_t c) { return layout.GetColumnWidth(c); });
  range.lastRow = LastVisible(pane.firstVisibleRow, kDshLastRow, area.top, area.bottom,
                              [&](int32_t r) { return layout.GetRowHeight(r); });
  return range;
}

std::optional<RECT> dshCellRect(const bxGridPane& pane, const bxCSpreadLayout& layout, int32_t column,
                                int32_t row) {
  const bxVisibleRange visible = dshVisibleRange(pane, layout);
  if (column < visible.firstColumn || column > visible.lastColumn || row < visible.firstRow || row > visible.lastRow)
    return std::nullopt;
  const RECT area = dshDataArea(pane, layout);
  RECT cell{area.left, area.top, 0, 0};
  for (int32_t c = visible.firstColumn; c < column; ++c) cell.left += layout.GetColumnWidth(c);
  for (int32_t r = visible.firstRow; r < row; ++r) cell.top += layout.GetRowHeight(r);
  cell.right = std::min(cell.left + layout.GetColumnWidth(column), area.right);
  cell.bottom = std::min(cell.top + layout.GetRowHeight(row), area.bottom);
  return cell;
}

std::optional<RECT> dshRangeRect(const bxGridPane& pane, const bxCSpreadLayout& layout, const bxCellRect& range) {
  const bxVisibleRange visible = dshVisibleRange(pane, layout);
  const int32_t left = std::max(range.left, visible.firstColumn);
  const int32_t top = std::max(range.top, visible.firstRow);
  const int32_t right = std::min(range.right, visible.lastColumn);
  const int32_t bottom = std::min(range.bottom, visible.lastRow);
  if (left > right || top > bottom) return std::nullopt;
  const auto first = dshCellRect(pane, layout, left, top);
  const auto last = dshCellRect(pane, layout, right, bottom);
  if (!first || !last) return std::nullopt;
  return RECT{first->left, first->top, last->right, last->bottom};
}

int32_t dshScrollTarget(int code, int32_t p, int32_t page, int32_t position, int32_t last) {
  int64_t target = p;
  switch (code) {
    case SB_LINEUP: target = int64_t{p} - 1; break;
    case SB_LINEDOWN: target = int64_t{p} + 1; break;
    case SB_PAGEUP: target = int64_t{p} - page; break;
    case SB_PAGEDOWN: target = int64_t{p} + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = position; break;
    default: break;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(target, 0, last));
}

bool dshMakeCellVisible(bxGridPane& pane, const bxCSpreadLayout& layout, int32_t column, int32_t row) {
  column = std::clamp(column, 0, kDshLastColumn);
  row = std::clamp(row, 0, kDshLastRow);
  const bxGridPane before = pane;
  for (bool moved = true; moved;) {
    moved = false;
    bxVisibleRange visible = dshVisibleRange(pane, layout);
    if (row < visible.firstRow) {
      --pane.firstVisibleRow;
      moved = true;
    } else if (row >= visible.lastRow && row != visible.firstRow) {
      ++pane.firstVisibleRow;
      moved = true;
    }
    visible = dshVisibleRange(pane, layout);
    if (column < visible.firstColumn) {
      --pane.firstVisibleColumn;
      moved = true;
    } else if (column >= visible.lastColumn && column != visible.firstColumn) {
      ++pane.firstVisibleColumn;
      moved = true;
    }
  }
  return pane.firstVisibleColumn != before.firstVisibleColumn || pane.firstVisibleRow != before.firstVisibleRow;
}

std::optional<std::pair<int32_t, int32_t>> dshParseCellReference(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper.size() < 2 || upper[0] < 'A' || upper[0] > 'Z') return std::nullopt;
  int32_t column = upper[0] - 'A';
  size_t digits = 1;
  if (upper[1] >= 'A' && upper[1] <= 'Z') {
    column = (column + 1) * 26 + (upper[1] - 'A');
    digits = 2;
  }
  int64_t number = 0;
  for (size_t i = digits; i < upper.size(); ++i) {
    if (upper[i] < '0' || upper[i] > '9') return std::nullopt;
    number = std::min<int64_t>(number * 10 + (upper[i] - '0'), int64_t{kDshLastRow} + 2);
  }
  const int64_t row = number - 1;
  if (row < 0 || row > kDshLastRow || column > kDshLastColumn) return std::nullopt;
  return std::pair{column, static_cast<int32_t>(row)};
}
