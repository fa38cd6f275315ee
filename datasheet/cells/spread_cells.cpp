// The sheet-level cell store.
#include "cells/spread_cells.h"

#include <algorithm>
#include <new>

bxRowRecord* bxCSpreadCells::FindOrCreateRow(int32_t row) {
  if (bxRowRecord* record = m_rows.Find(row, true)) return record;
  try {
    auto record = std::make_unique<bxRowRecord>();
    record->key = row;
    return m_rows.InsertSorted(std::move(record));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The hint points at the record after a Find or an insertion.
void bxCSpreadCells::DropRowIfEmpty(bxRowRecord* record) {
  if (!record->cells.IsEmpty()) return;
  if (m_rows.Find(record->key, true)) m_rows.RemoveAt(m_rows.Hint());
  m_rows.SetHint(0);
}

int bxCSpreadCells::GetCellText(int32_t row, int32_t column, std::string& text) {
  text.clear();
  bxRowRecord* record = m_rows.Find(row, true);
  return record ? record->cells.GetCellText(column, text) : 0;
}

int bxCSpreadCells::GetCellValue(int32_t row, int32_t column, double& value) {
  value = 0.0;
  bxRowRecord* record = m_rows.Find(row, true);
  return record ? record->cells.GetCellValue(column, value) : 0;
}

int bxCSpreadCells::SetCellText(int32_t row, int32_t column, std::string_view text, uint32_t linkNumber, bool force) {
  if (text.empty() && !m_rows.Find(row, true)) return 1;
  bxRowRecord* record = FindOrCreateRow(row);
  if (!record) return 0;
  if (!record->cells.SetCellText(column, text, linkNumber, force)) return 0;
  DropRowIfEmpty(record);
  return 1;
}

int bxCSpreadCells::SetCellValue(int32_t row, int32_t column, double value, uint32_t linkNumber, bool force) {
  bxRowRecord* record = FindOrCreateRow(row);
  if (!record) return 0;
  return record->cells.SetCellValue(column, value, linkNumber, force);
}

bxCellRecord* bxCSpreadCells::FindCell(int32_t row, int32_t column) {
  bxRowRecord* record = m_rows.Find(row, true);
  return record ? record->cells.FindCell(column) : nullptr;
}

void bxCSpreadCells::ClearRange(const bxCellRect& rect) {
  int32_t i = m_rows.LowerBound(rect.top);
  while (i < m_rows.GetSize() && m_rows.At(i)->key <= rect.bottom) {
    bxRowRecord* record = m_rows.At(i);
    record->cells.ClearColumns(rect.left, rect.right);
    if (record->cells.IsEmpty()) {
      m_rows.RemoveAt(i);
    } else {
      ++i;
    }
  }
  m_rows.SetHint(0);
}

int bxCSpreadCells::RemoveAll() {
  m_rows.RemoveAll();
  return 1;
}

int bxCSpreadCells::DeleteRows(int32_t first, int32_t count) {
  const int64_t end = static_cast<int64_t>(first) + count;
  if (first < 0 || first > kDshLastRow || end < 0 || end > kDshLastRow) return 0;
  const int32_t from = m_rows.LowerBound(first);
  int32_t to = from;
  while (to < m_rows.GetSize() && m_rows.At(to)->key < end) ++to;
  if (to > from) m_rows.RemoveRange(from, to - from);
  for (int32_t i = from; i < m_rows.GetSize(); ++i) m_rows.At(i)->key -= count;
  m_rows.SetHint(0);
  return 1;
}

int bxCSpreadCells::InsertRows(int32_t first, int32_t count) {
  const int32_t from = m_rows.LowerBound(first);
  int32_t keep = m_rows.GetSize();
  for (int32_t i = from; i < m_rows.GetSize(); ++i) {
    const int64_t moved = static_cast<int64_t>(m_rows.At(i)->key) + count;
    if (moved > kDshLastRow) {
      keep = i;
      break;
    }
    m_rows.At(i)->key = static_cast<int32_t>(moved);
  }
  if (keep < m_rows.GetSize()) m_rows.RemoveRange(keep, m_rows.GetSize() - keep);
  m_rows.FreeExtra();
  m_rows.SetHint(0);
  return 1;
}

int bxCSpreadCells::DeleteColumns(int32_t first, int32_t count) {
  for (int32_t i = 0; i < m_rows.GetSize(); ++i) m_rows.At(i)->cells.DeleteColumns(first, count);
  return 1;
}

int bxCSpreadCells::InsertColumns(int32_t first, int32_t count) {
  for (int32_t i = 0; i < m_rows.GetSize(); ++i) m_rows.At(i)->cells.InsertColumns(first, count);
  return 1;
}

int32_t bxCSpreadCells::GetFirstRow() const { return m_rows.GetSize() ? m_rows.At(0)->key : 0; }

int32_t bxCSpreadCells::GetLastRow() const { return m_rows.GetSize() ? m_rows.At(m_rows.GetSize() - 1)->key : 0; }

int32_t bxCSpreadCells::GetFirstColumn() const {
  int32_t first = 800000;
  for (int32_t i = 0; i < m_rows.GetSize(); ++i)
    if (!m_rows.At(i)->cells.IsEmpty()) first = std::min(first, m_rows.At(i)->cells.FirstColumn());
  return first == 800000 ? 0 : first;
}

int32_t bxCSpreadCells::GetLastColumn() const {
  int32_t last = 0;
  for (int32_t i = 0; i < m_rows.GetSize(); ++i) last = std::max(last, m_rows.At(i)->cells.LastColumn());
  return last;
}

bxRowRecord& bxCSpreadCells::AppendRow(int32_t row) {
  auto record = std::make_unique<bxRowRecord>();
  record->key = row;
  return *m_rows.Append(std::move(record));
}
