// The sheet's cells: row records in row order, each with its cell list.
#pragma once

#include "cells/cell_list.h"

#include <cstdint>
#include <string>
#include <string_view>

struct bxRowRecord {
  int32_t key = 0;  // the row
  bxCCellList cells;
};

// A cell rectangle, inclusive on every side.
struct bxCellRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const bxCellRect&) const = default;
};

class bxCSpreadCells {
 public:
  bxCSpreadCells() = default;
  virtual ~bxCSpreadCells() = default;
  bxCSpreadCells(const bxCSpreadCells&) = delete;
  bxCSpreadCells& operator=(const bxCSpreadCells&) = delete;

  int GetCellText(int32_t row, int32_t column, std::string& text);
  int GetCellValue(int32_t row, int32_t column, double& value);
  int SetCellText(int32_t row, int32_t column, std::string_view text, uint32_t linkNumber, bool force);
  int SetCellValue(int32_t row, int32_t column, double value, uint32_t linkNumber, bool force);
  bxCellRecord* FindCell(int32_t row, int32_t column);
  void ClearRange(const bxCellRect& rect);
  int RemoveAll();
  int DeleteRows(int32_t first, int32_t count);
  int InsertRows(int32_t first, int32_t count);
  int DeleteColumns(int32_t first, int32_t count);
  int InsertColumns(int32_t first, int32_t count);
  int32_t GetFirstRow() const;
  int32_t GetLastRow() const;
  int32_t GetFirstColumn() const;
  int32_t GetLastColumn() const;
  // (first column, first row, last column, last row).
  bxCellRect UsedExtent() const { return {GetFirstColumn(), GetFirstRow(), GetLastColumn(), GetLastRow()}; }

  int32_t RowCount() const { return m_rows.GetSize(); }
  const bxRowRecord& RowAt(int32_t index) const { return *m_rows.At(index); }
  // Appends an empty row whose number follows every stored one.
  bxRowRecord& AppendRow(int32_t row);

 private:
  bxRowRecord* FindOrCreateRow(int32_t row);
  void DropRowIfEmpty(bxRowRecord* record);

  bxCSortedPtrArray<bxRowRecord> m_rows;
};
