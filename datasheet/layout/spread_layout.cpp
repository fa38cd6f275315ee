// Sparse sizes and alignments of a sheet's grid.
#include "layout/spread_layout.h"

#include <algorithm>

namespace {

int32_t SizeOf(const std::vector<bxSizeRun>& runs, int32_t index, int32_t fallback) {
  for (const bxSizeRun& run : runs)
    if (index >= run.first && index <= run.last) return run.size;
  return fallback;
}

// Takes lo..hi out of every run, splitting a run that covers it; with add,
// appends the run (lo, hi, size).
void SetSizes(std::vector<bxSizeRun>& runs, int32_t first, int32_t last, int32_t limit, int32_t size, bool add) {
  if (first < 0 || first > limit || last < 0 || last > limit) return;
  const int32_t lo = std::min(first, last);
  const int32_t hi = std::max(first, last);
  std::vector<bxSizeRun> kept;
  kept.reserve(runs.size() + 2);
  std::vector<bxSizeRun> appended;
  for (bxSizeRun r : runs) {
    if (r.first > hi || r.last < lo) {
      kept.push_back(r);
    } else if (r.first >= lo && r.last > hi) {
      r.first = hi + 1;
      kept.push_back(r);
    } else if (r.first < lo && r.last < hi) {
      r.last = lo - 1;
      kept.push_back(r);
    } else if (r.first < lo) {
      appended.push_back({r.first, lo - 1, r.size});
      if (r.last > hi) appended.push_back({hi + 1, r.last, r.size});
    }
  }
  kept.insert(kept.end(), appended.begin(), appended.end());
  if (add) kept.push_back({lo, hi, size});
  runs = std::move(kept);
}

bool Overlaps(const bxCellRect& a, const bxCellRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

bool bxCSpreadLayout::CheckRect(bxCellRect& rect) {
  auto column = [](int32_t c) { return c >= 0 && c <= kDshLastColumn; };
  auto row = [](int32_t r) { return r >= 0 && r <= kDshLastRow; };
  if (!column(rect.left) || !column(rect.right) || !row(rect.top) || !row(rect.bottom)) return false;
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return true;
}

int32_t bxCSpreadLayout::GetColumnWidth(int32_t column) const {
  return column == -1 ? m_nDefColWidth : SizeOf(m_colRuns, column, m_nDefColWidth);
}

int32_t bxCSpreadLayout::GetRowHeight(int32_t row) const {
  return row == -1 ? m_nDefRowHeight : SizeOf(m_rowRuns, row, m_nDefRowHeight);
}

void bxCSpreadLayout::SetColumnWidths(int32_t first, int32_t last, int32_t width, bool add) {
  SetSizes(m_colRuns, first, last, kDshLastColumn, width, add);
}

void bxCSpreadLayout::SetRowHeights(int32_t first, int32_t last, int32_t height, bool add) {
  SetSizes(m_rowRuns, first, last, kDshLastRow, height, add);
}

int32_t bxCSpreadLayout::GetAlignment(int32_t row, int32_t column) {
  for (bxAlignRect& entry : m_alignRects) {
    const bxCellRect& r = entry.rect;
    if (column >= r.left && column <= r.right && row >= r.top && row <= r.bottom) {
      if (entry.alignment == 0) entry.alignment = kDshAlignLeft;
      return entry.alignment;
    }
  }
  return kDshAlignLeft;
}

int32_t bxCSpreadLayout::GetAlignmentMask(bxCellRect rect) const {
  if (!CheckRect(rect)) return 0;
  int32_t mask = 0;
  for (const bxAlignRect& entry : m_alignRects) {
    if (!Overlaps(entry.rect, rect)) continue;
    if (entry.alignment == kDshAlignLeft) mask |= 1;
    else if (entry.alignment == kDshAlignRight) mask |= 2;
    else if (entry.alignment == kDshAlignCenter) mask |= 4;
  }
  return mask ? mask : 1;
}

void bxCSpreadLayout::SetAlignment(bxCellRect n, int32_t alignment) {
  if (!CheckRect(n)) return;
  std::vector<bxAlignRect> kept;
  kept.reserve(m_alignRects.size() + 4);
  for (const bxAlignRect& entry : m_alignRects) {
    const bxCellRect& s = entry.rect;
    if (!Overlaps(s, n)) {
      kept.push_back(entry);
      continue;
    }
    if (s.top < n.top) kept.push_back({{s.left, s.top, s.right, n.top - 1}, entry.alignment});
    if (s.bottom > n.bottom) kept.push_back({{s.left, n.bottom + 1, s.right, s.bottom}, entry.alignment});
    const int32_t top = std::max(s.top, n.top);
    const int32_t bottom = std::min(s.bottom, n.bottom);
    if (s.left < n.left) kept.push_back({{s.left, top, n.left - 1, bottom}, entry.alignment});
    if (s.right > n.right) kept.push_back({{n.right + 1, top, s.right, bottom}, entry.alignment});
  }
  kept.push_back({n, alignment});
  m_alignRects = std::move(kept);
}

void bxCSpreadLayout::Reset(bool withDefault) {
  m_colRuns.clear();
  m_rowRuns.clear();
  m_alignRects.clear();
  if (withDefault) m_alignRects.push_back({{0, 0, kDshLastColumn, kDshLastRow}, kDshAlignLeft});
}

void bxCSpreadLayout::CopyFrom(const bxCSpreadLayout& other) {
  m_nStdColWidth = other.m_nStdColWidth;
  m_nStdRowHeight = other.m_nStdRowHeight;
  m_nDefColWidth = other.m_nDefColWidth;
  m_nDefRowHeight = other.m_nDefRowHeight;
  m_colRuns.insert(m_colRuns.end(), other.m_colRuns.begin(), other.m_colRuns.end());
  m_rowRuns.insert(m_rowRuns.end(), other.m_rowRuns.begin(), other.m_rowRuns.end());
  m_alignRects.insert(m_alignRects.end(), other.m_alignRects.begin(), other.m_alignRects.end());
}
