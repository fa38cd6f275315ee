// How a sheet's grid is laid out: column-width and row-height runs,
// alignment rectangles, and the default and header sizes.
#pragma once

#include "cells/spread_cells.h"

#include <cstdint>
#include <memory>
#include <vector>

struct bxSizeRun {
  int32_t first = 0;
  int32_t last = 0;
  int32_t size = 0;
  bool operator==(const bxSizeRun&) const = default;
};

struct bxAlignRect {
  bxCellRect rect;
  int32_t alignment = 1;  // 1 left, 2 right, 3 center
  bool operator==(const bxAlignRect&) const = default;
};

constexpr int32_t kDshAlignLeft = 1;
constexpr int32_t kDshAlignRight = 2;
constexpr int32_t kDshAlignCenter = 3;

class bxCSpreadLayout {
 public:
  bxCSpreadLayout() = default;
  virtual ~bxCSpreadLayout() = default;
  bxCSpreadLayout(const bxCSpreadLayout&) = delete;
  bxCSpreadLayout& operator=(const bxCSpreadLayout&) = delete;

  int32_t GetColumnWidth(int32_t column) const;
  int32_t GetRowHeight(int32_t row) const;
  void SetColumnWidths(int32_t first, int32_t last, int32_t width, bool add);
  void SetRowHeights(int32_t first, int32_t last, int32_t height, bool add);
  int32_t GetAlignment(int32_t row, int32_t column);
  int32_t GetAlignmentMask(bxCellRect rect) const;
  void SetAlignment(bxCellRect rect, int32_t alignment);
  void Reset(bool withDefault);
  // Sizes, runs and rectangles of another layout, in order.
  void CopyFrom(const bxCSpreadLayout& other);

  // Passes when the rectangle lies in the sheet; puts its corners in order.
  static bool CheckRect(bxCellRect& rect);

  const std::vector<bxSizeRun>& ColumnRuns() const { return m_colRuns; }
  const std::vector<bxSizeRun>& RowRuns() const { return m_rowRuns; }
  const std::vector<bxAlignRect>& AlignRects() const { return m_alignRects; }

  int32_t m_nStdColWidth = 70;
  int32_t m_nStdRowHeight = 20;
  int32_t m_nDefColWidth = 70;
  int32_t m_nDefRowHeight = 20;

 private:
  std::vector<bxSizeRun> m_colRuns;
  std::vector<bxSizeRun> m_rowRuns;
  std::vector<bxAlignRect> m_alignRects;
};
