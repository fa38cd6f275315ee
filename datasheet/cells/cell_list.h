// One row's cells: cell records keyed by column, the operations on them, and
// the conversions between a cell's text and its number.
#pragma once

#include "cells/sorted_array.h"

#include <cstdint>
#include <string>
#include <string_view>

// The sheet's bounds: rows 0 to 16383, columns 0 (A) to 701 (ZZ).
constexpr int32_t kDshLastRow = 16383;
constexpr int32_t kDshLastColumn = 701;

struct bxCellRecord {
  int32_t key = 0;  // the column
  int32_t isNumber = 0;
  uint32_t linkNumber = 0;
  double value = 0.0;
  std::string text;

  // From the text: isNumber and value.
  void ParseText();
  // From the value: the text, and isNumber = 1.
  void FormatValue();
};

class bxCCellList {
 public:
  bxCCellList() = default;
  virtual ~bxCCellList() = default;
  bxCCellList(const bxCCellList&) = delete;
  bxCCellList& operator=(const bxCCellList&) = delete;

  // 1 on success, also when nothing changed because the cell belongs to
  // another link; 0 when a new cell could not be made.
  int SetCellText(int32_t column, std::string_view text, uint32_t linkNumber, bool force);
  int SetCellValue(int32_t column, double value, uint32_t linkNumber, bool force);
  int GetCellText(int32_t column, std::string& text);
  int GetCellValue(int32_t column, double& value);
  bxCellRecord* FindCell(int32_t column) { return m_cells.Find(column, true); }
  void ClearColumns(int32_t first, int32_t last);
  void RemoveCell(int32_t column);
  void RemoveAll() { m_cells.RemoveAll(); }
  int DeleteColumns(int32_t first, int32_t count);
  int InsertColumns(int32_t first, int32_t count);
  int32_t FirstColumn() const { return m_cells.GetSize() ? m_cells.At(0)->key : 0; }
  int32_t LastColumn() const { return m_cells.GetSize() ? m_cells.At(m_cells.GetSize() - 1)->key : 0; }
  bool IsEmpty() const { return m_cells.GetSize() == 0; }
  int32_t Count() const { return m_cells.GetSize(); }
  const bxCellRecord& At(int32_t index) const { return *m_cells.At(index); }
  // Appends a copy of a cell whose column follows every stored one.
  void AppendCopy(const bxCellRecord& cell);

 private:
  bxCellRecord* FindOrCreate(int32_t column, uint32_t linkNumber, bool force, bool& keep);

  bxCSortedPtrArray<bxCellRecord> m_cells;
};
