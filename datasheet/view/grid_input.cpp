// Mouse and keyboard rules of the grid view.
#include "view/grid_input.h"

#include "frame/edit_commands.h"

#include <algorithm>

namespace {

constexpr int32_t kMinimumSize = 20;
constexpr LONG kBorderSlack = 5;

struct Walk {
  int32_t index = -1;
  bool border = false;
};

// The first index whose far edge is past `at`, or whose edge lies within 4
// pixels of it when borders count.
template <typename SizeOf>
Walk WalkTo(int32_t first, int32_t last, LONG start, LONG end, LONG at, bool borders, SizeOf sizeOf) {
  Walk walk;
  LONG edge = start;
  for (int32_t i = first; i <= last; ++i) {
    edge += sizeOf(i);
    walk.index = i;
    if (borders && edge - kBorderSlack < at && at < edge + kBorderSlack) {
      walk.border = true;
      return walk;
    }
    if (edge > at || edge >= end) return walk;
  }
  return walk;
}

}  // namespace

bool dshSpanCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2, bxCellRect& out) {
  out = {std::min(column1, column2), std::min(row1, row2), std::max(column1, column2), std::max(row1, row2)};
  return out.left != out.right || out.top != out.bottom;
}

bool dshCheckCellRange(bxCellRect& rect) {
  for (int32_t column : {rect.left, rect.right})
    if (column < 0 || column > kDshLastColumn) return false;
  for (int32_t row : {rect.top, rect.bottom})
    if (row < 0 || row > kDshLastRow) return false;
  dshSpanCells(rect.left, rect.top, rect.right, rect.bottom, rect);
  return true;
}

bxGridHit dshHitTest(const bxGridPane& pane, const bxCSpreadLayout& layout, POINT point) {
  const LONG w = pane.headers.rowHeader ? layout.m_nStdColWidth : 0;
  const LONG h = pane.headers.columnHeader ? layout.m_nStdRowHeight : 0;
  const LONG x = point.x - pane.client.left;
  const LONG y = point.y - pane.client.top;
  const bool inRowStrip = x < w;
  const bool inColumnStrip = y < h;
  bxGridHit hit;
  if (inRowStrip && inColumnStrip) return hit;
  if (!inRowStrip) {
    const Walk walk = WalkTo(pane.firstVisibleColumn, kDshLastColumn, w, pane.client.right - pane.client.left, x,
                             inColumnStrip, [&](int32_t c) { return layout.GetColumnWidth(c); });
    hit.column = walk.index;
    if (walk.border) hit.zone = bxHitZone::ColumnBorder;
  }
  if (inColumnStrip) return hit;
  const Walk walk = WalkTo(pane.firstVisibleRow, kDshLastRow, h, pane.client.bottom - pane.client.top, y, inRowStrip,
                           [&](int32_t r) { return layout.GetRowHeight(r); });
  hit.row = walk.index;
  if (walk.border) hit.zone = bxHitZone::RowBorder;
  return hit;
}

void bxCGridTracker::ButtonDown(const bxGridPane& pane, POINT point, bool shift) {
  const bxGridHit hit = dshHitTest(pane, sheet_.m_layout, point);
  const bxVisibleRange visible = dshVisibleRange(pane, sheet_.m_layout);
  const bxCellRect active{sheet_.m_nActiveCol, sheet_.m_nActiveRow, sheet_.m_nActiveCol, sheet_.m_nActiveRow};
  if (hit.column < 0 && hit.row < 0) {
    const bxCellRect all{0, 0, kDshLastColumn, kDshLastRow};
    sheet_.SetSelection(&all);
    return;
  }
  if (hit.zone != bxHitZone::Inside) {
    const bool columns = hit.zone == bxHitZone::ColumnBorder;
    mode_ = columns ? bxTrackMode::ColumnResize : bxTrackMode::RowResize;
    sheet_.SetSelection(&active);
    trackColumn_ = hit.column;
    trackRow_ = hit.row;
    startPixel_ = linePixel_ = columns ? point.x : point.y;
    xorLine_(linePixel_, columns);
    return;
  }
  if (hit.row < 0) {
    mode_ = bxTrackMode::Columns;
    trackColumn_ = shift ? sheet_.m_nActiveCol : hit.column;
    anchorColumn_ = trackColumn_;
    anchorRow_ = visible.firstRow;
    if (!shift) {
      const bxCellRect cell{hit.column, visible.firstRow, hit.column, visible.firstRow};
      sheet_.SetSelection(&cell);
    }
  } else if (hit.column < 0) {
    mode_ = bxTrackMode::Rows;
    trackRow_ = shift ? sheet_.m_nActiveRow : hit.row;
    anchorColumn_ = visible.firstColumn;
    anchorRow_ = trackRow_;
    if (!shift) {
      const bxCellRect cell{visible.firstColumn, hit.row, visible.firstColumn, hit.row};
      sheet_.SetSelection(&cell);
    }
  } else {
    mode_ = bxTrackMode::Cells;
    anchorColumn_ = shift ? sheet_.m_nActiveCol : hit.column;
    anchorRow_ = shift ? sheet_.m_nActiveRow : hit.row;
  }
  Select(hit, mode_);
}

void bxCGridTracker::Select(const bxGridHit& hit, bxTrackMode mode) {
  bxCellRect rect;
  switch (mode) {
    case bxTrackMode::Columns:
      dshSpanCells(trackColumn_, 0, hit.column < 0 ? trackColumn_ : hit.column, kDshLastRow, rect);
      break;
    case bxTrackMode::Rows:
      dshSpanCells(0, trackRow_, kDshLastColumn, hit.row < 0 ? trackRow_ : hit.row, rect);
      break;
    case bxTrackMode::Cells:
      dshSpanCells(anchorColumn_, anchorRow_, hit.column < 0 ? anchorColumn_ : hit.column,
                   hit.row < 0 ? anchorRow_ : hit.row, rect);
      break;
    default: return;
  }
  if (!(rect == sheet_.m_rcSelection)) sheet_.SetSelection(&rect);
}

void bxCGridTracker::Move(const bxGridPane& pane, POINT point) {
  if (mode_ == bxTrackMode::ColumnResize || mode_ == bxTrackMode::RowResize) {
    const bool columns = mode_ == bxTrackMode::ColumnResize;
    const int32_t size = columns ? sheet_.m_layout.GetColumnWidth(trackColumn_) : sheet_.m_layout.GetRowHeight(trackRow_);
    LONG at = columns ? point.x : point.y;
    if (size + at - startPixel_ < kMinimumSize) at = startPixel_ - size + kMinimumSize;
    xorLine_(linePixel_, columns);
    linePixel_ = at;
    xorLine_(linePixel_, columns);
    return;
  }
  Select(dshHitTest(pane, sheet_.m_layout, point), mode_);
}

void bxCGridTracker::ButtonUp(const bxGridPane& pane, POINT point) {
  const bxTrackMode mode = mode_;
  mode_ = bxTrackMode::None;
  if (mode == bxTrackMode::ColumnResize || mode == bxTrackMode::RowResize) {
    const bool columns = mode == bxTrackMode::ColumnResize;
    xorLine_(linePixel_, columns);
    const LONG delta = (columns ? point.x : point.y) - startPixel_;
    if (columns) {
      const int32_t width = std::max<int32_t>(kMinimumSize, sheet_.m_layout.GetColumnWidth(trackColumn_) + delta);
      sheet_.m_layout.SetColumnWidths(trackColumn_, trackColumn_, width, true);
      bxCRectHint hint({trackColumn_, 0, kDshLastColumn, kDshLastRow});
      sheet_.UpdateAllViews(nullptr, kDshHintColumnWidths, &hint);
    } else {
      const int32_t height = std::max<int32_t>(kMinimumSize, sheet_.m_layout.GetRowHeight(trackRow_) + delta);
      sheet_.m_layout.SetRowHeights(trackRow_, trackRow_, height, true);
      bxCRectHint hint({0, trackRow_, kDshLastColumn, kDshLastRow});
      sheet_.UpdateAllViews(nullptr, kDshHintRowHeights, &hint);
    }
    return;
  }
  Select(dshHitTest(pane, sheet_.m_layout, point), mode);
}

void bxCGridTracker::Escape() {
  const bxTrackMode mode = mode_;
  mode_ = bxTrackMode::None;
  if (mode == bxTrackMode::None) return;
  if (mode == bxTrackMode::ColumnResize || mode == bxTrackMode::RowResize) {
    xorLine_(linePixel_, mode == bxTrackMode::ColumnResize);
    return;
  }
  const bxCellRect cell{anchorColumn_, anchorRow_, anchorColumn_, anchorRow_};
  sheet_.SetSelection(&cell);
}

namespace {

POINT MoveTo(bxCSpreadsheetDoc& sheet, int32_t column, int32_t row, int32_t& anchorColumn, int32_t& anchorRow) {
  const bxCellRect cell{column, row, column, row};
  sheet.SetSelection(&cell);
  anchorColumn = column;
  anchorRow = row;
  return {column, row};
}

POINT Extend(bxCSpreadsheetDoc& sheet, int32_t column, int32_t row, int32_t& anchorColumn, int32_t& anchorRow) {
  anchorColumn = std::clamp(column, 0, kDshLastColumn);
  anchorRow = std::clamp(row, 0, kDshLastRow);
  bxCellRect rect;
  dshSpanCells(sheet.m_nActiveCol, sheet.m_nActiveRow, anchorColumn, anchorRow, rect);
  sheet.SetSelection(&rect);
  return {anchorColumn, anchorRow};
}

}  // namespace

POINT dshGridKey(bxCSpreadsheetDoc& sheet, bxGridKey key, bool shift, bool ctrl, const bxVisibleRange& visible,
                 int32_t& anchorColumn, int32_t& anchorRow) {
  const int32_t column = sheet.m_nActiveCol;
  const int32_t row = sheet.m_nActiveRow;
  const int32_t page = visible.lastRow - visible.firstRow;
  const bxCellRect s = sheet.m_rcSelection;
  switch (key) {
    case bxGridKey::Left:
    case bxGridKey::Right:
    case bxGridKey::Up:
    case bxGridKey::Down: {
      const int32_t dx = key == bxGridKey::Left ? -1 : key == bxGridKey::Right ? 1 : 0;
      const int32_t dy = key == bxGridKey::Up ? -1 : key == bxGridKey::Down ? 1 : 0;
      if (shift) {
        const int32_t c = anchorColumn + dx, r = anchorRow + dy;
        if (c < 0 || c > kDshLastColumn || r < 0 || r > kDshLastRow) return {anchorColumn, anchorRow};
        return Extend(sheet, c, r, anchorColumn, anchorRow);
      }
      const int32_t c = column + dx, r = row + dy;
      if (c < 0 || c > kDshLastColumn || r < 0 || r > kDshLastRow) return MoveTo(sheet, column, row, anchorColumn, anchorRow);
      return MoveTo(sheet, c, r, anchorColumn, anchorRow);
    }
    case bxGridKey::PageDown:
    case bxGridKey::PageUp: {
      const int32_t step = key == bxGridKey::PageDown ? page : -page;
      if (shift) return Extend(sheet, anchorColumn, anchorRow + step, anchorColumn, anchorRow);
      return MoveTo(sheet, column, std::clamp(row + step, 0, kDshLastRow), anchorColumn, anchorRow);
    }
    case bxGridKey::Home:
    case bxGridKey::End: {
      const bool home = key == bxGridKey::Home;
      const int32_t c = ctrl ? (home ? 0 : kDshLastColumn) : (home ? visible.firstColumn : visible.lastColumn);
      const int32_t r = ctrl ? (home ? 0 : kDshLastRow) : (home ? visible.firstRow : visible.lastRow);
      if (!shift) return MoveTo(sheet, c, r, anchorColumn, anchorRow);
      return Extend(sheet, c, r, anchorColumn, anchorRow);
    }
    case bxGridKey::Tab: {
      if (ctrl) return {column, row};
      if (s.left == s.right && s.top == s.bottom)
        return MoveTo(sheet, std::clamp(column + (shift ? -1 : 1), 0, kDshLastColumn), row, anchorColumn, anchorRow);
      int32_t c = column + (shift ? -1 : 1), r = row;
      if (c > s.right) {
        c = s.left;
        r = r + 1 > s.bottom ? s.top : r + 1;
      } else if (c < s.left) {
        c = s.right;
        r = r - 1 < s.top ? s.bottom : r - 1;
      }
      sheet.SetActiveCell(c, r);
      return {c, r};
    }
  }
  return {column, row};
}

bxContextMenuItems dshContextMenuItems(const bxCellRect& selection) {
  return {selection.right - selection.left != kDshLastColumn, selection.bottom - selection.top != kDshLastRow};
}

bool dshStartsEdit(char ch) { return ch != '\t' && ch != '\r' && ch != '\n' && ch != 0x1B && ch != '\b'; }

std::string dshGatherTyped(char first, const std::function<bool(char&)>& nextWaiting) {
  std::string typed(1, first);
  for (char ch = 0; nextWaiting(ch);) typed += ch;
  return typed;
}
