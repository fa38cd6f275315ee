// Cell records of one row and the text-number conversions.
#include "cells/cell_list.h"

#include <platform/core.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

// Copies the characters a number may hold into digits and lets strtod judge the result. Any early
// return leaves the cell as text with value 0. For example "(1,250)" gives digits "1250" and the
// value -1250, and "12%" gives 0.12.
void bxCellRecord::ParseText() {
  isNumber = 0;
  value = 0.0;
  std::string digits;
  bool seenExponent = false;
  bool percent = false;
  bool negate = false;
  for (char raw : text) {
    const auto c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(raw)));
    if (IsDBCSLeadByte(c)) return;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
      digits += static_cast<char>(c);
    } else if (c == 'E') {
      if (seenExponent) return;
      seenExponent = true;
      digits += 'E';
    } else if (c == ' ' || c == '$' || c == '(' || c == ',') {
    } else if (c == '%') {
      percent = true;
    } else if (c == ')') {
      negate = true;
    } else {
      return;
    }
  }
  char* end = nullptr;
  const double result = std::strtod(digits.c_str(), &end);
  // The whole string must be consumed, so "5-3" stays text, as does "1E999", which overflows to
  // infinity.
  if (!std::isfinite(result) || *end != '\0') return;
  isNumber = 1;
  value = result;
  if (percent) value *= 0.01;
  // A value already negative keeps its sign, so "(-5)" is -5 and not 5.
  if (negate && value > 0) value = -value;
}

void bxCellRecord::FormatValue() {
  isNumber = 1;
  const double a = std::fabs(value);
  char buffer[512];
  // Zero fails the lower bound and is printed by %g as "0".
  if (a >= 1e-15 && a <= 1e15) {
    double whole;
    double f = std::modf(a, &whole);
    int decimals = 0;
    // Counts the decimals needed: 0.25 leaves 0.5 after one step and 0 after two, giving "0.25".
    // The cap of 15 ends fractions that never reach zero.
    while (f != 0.0 && decimals < 15) {
      f *= 10;
      ++decimals;
      f = std::modf(f, &whole);
    }
    std::snprintf(buffer, sizeof buffer, "%0.*f", decimals, value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%g", value);
  }
  text = buffer;
}

// Sets keep when the cell exists under another linkNumber and force is off; the caller must then
// leave it unchanged. Returns null only when memory runs out.
bxCellRecord* bxCCellList::FindOrCreate(int32_t column, uint32_t linkNumber, bool force, bool& keep) {
  keep = false;
  if (bxCellRecord* cell = m_cells.Find(column, true)) {
    keep = !force && cell->linkNumber != linkNumber;
    return cell;
  }
  try {
    auto cell = std::make_unique<bxCellRecord>();
    cell->key = column;
    return m_cells.InsertSorted(std::move(cell));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int bxCCellList::SetCellText(int32_t column, std::string_view text, uint32_t linkNumber, bool force) {
  if (text.empty()) {
    RemoveCell(column);
    return 1;
  }
  bool keep = false;
  bxCellRecord* cell = FindOrCreate(column, linkNumber, force, keep);
  if (!cell) return 0;
  // A cell kept for its other link counts as success, though nothing is written.
  if (keep) return 1;
  try {
    cell->text.assign(text);
  } catch (const std::bad_alloc&) {
    // A failed assign leaves the old text, so empty text here means a record just created, which
    // must not stay behind blank.
    if (cell->text.empty()) RemoveCell(column);
    return 0;
  }
  cell->linkNumber = linkNumber;
  cell->ParseText();
  return 1;
}

int bxCCellList::SetCellValue(int32_t column, double value, uint32_t linkNumber, bool force) {
  bool keep = false;
  bxCellRecord* cell = FindOrCreate(column, linkNumber, force, keep);
  if (!cell) return 0;
  if (keep) return 1;
  cell->value = value;
  cell->linkNumber = linkNumber;
  cell->FormatValue();
  return 1;
}

int bxCCellList::GetCellText(int32_t column, std::string& text) {
  text.clear();
  const bxCellRecord* cell = m_cells.Find(column, true);
  if (!cell || cell->text.empty()) return 0;
  text = cell->text;
  return 1;
}

// Returns 1 for a text cell too, with the value 0 that ParseText left.
int bxCCellList::GetCellValue(int32_t column, double& value) {
  value = 0.0;
  const bxCellRecord* cell = m_cells.Find(column, true);
  if (!cell) return 0;
  value = cell->value;
  return 1;
}

// Both ends are inclusive, and later cells keep their columns, unlike in DeleteColumns.
void bxCCellList::ClearColumns(int32_t first, int32_t last) {
  const int32_t from = m_cells.LowerBound(first);
  int32_t to = from;
  while (to < m_cells.GetSize() && m_cells.At(to)->key <= last) ++to;
  if (to > from) m_cells.RemoveRange(from, to - from);
  m_cells.SetHint(0);
}

void bxCCellList::RemoveCell(int32_t column) {
  // A successful Find leaves the hint at the record found, which gives RemoveAt its index.
  if (m_cells.Find(column, true)) m_cells.RemoveAt(m_cells.Hint());
  m_cells.SetHint(0);
}

int bxCCellList::DeleteColumns(int32_t first, int32_t count) {
  // Summed in 64 bits so that a large count cannot overflow before the range check. The end is
  // exclusive: first 2 and count 3 remove columns 2 to 4, and column 7 becomes 4.
  const int64_t end = static_cast<int64_t>(first) + count;
  if (first < 0 || first > kDshLastRow || end < 0 || end > kDshLastRow) return 0;
  const int32_t from = m_cells.LowerBound(first);
  int32_t to = from;
  while (to < m_cells.GetSize() && m_cells.At(to)->key < end) ++to;
  if (to > from) m_cells.RemoveRange(from, to - from);
  for (int32_t i = from; i < m_cells.GetSize(); ++i) m_cells.At(i)->key -= count;
  m_cells.SetHint(0);
  return 1;
}

int bxCCellList::InsertColumns(int32_t first, int32_t count) {
  const int32_t from = m_cells.LowerBound(first);
  int32_t keep = m_cells.GetSize();
  // Keys ascend, so once one cell would pass kDshLastRow all later ones would too; they are
  // dropped together below.
  for (int32_t i = from; i < m_cells.GetSize(); ++i) {
    const int64_t moved = static_cast<int64_t>(m_cells.At(i)->key) + count;
    if (moved > kDshLastRow) {
      keep = i;
      break;
    }
    m_cells.At(i)->key = static_cast<int32_t>(moved);
  }
  if (keep < m_cells.GetSize()) m_cells.RemoveRange(keep, m_cells.GetSize() - keep);
  m_cells.FreeExtra();
  m_cells.SetHint(0);
  return 1;
}

// Does no ordering check of its own; callers must append in ascending column order, which
// LowerBound relies on.
void bxCCellList::AppendCopy(const bxCellRecord& cell) { m_cells.Append(std::make_unique<bxCellRecord>(cell)); }
