/*
 * Copies a caller's ascending values, then reads them by position or finds a position by binary
 * search, which relies on that order.
 */
#include "outline/packed_index.h"

#include <algorithm>
#include <new>

bool bxCPackedIndex::Build(const int32_t* values, size_t n) {
  try {
    m_values.assign(values, values + n);
  } catch (const std::bad_alloc&) {
    m_values.clear();
    return false;
  }
  return true;
}

int32_t bxCPackedIndex::ValueAt(long i) const {
  if (i < 0 || m_values.empty()) return 0;
  return m_values[std::min<size_t>(static_cast<size_t>(i), m_values.size() - 1)];
}

long bxCPackedIndex::PositionOf(int32_t v) const {
  // Equal values are passed over: in 3, 5, 5, 9 the position of 5 is 3.
  return static_cast<long>(std::upper_bound(m_values.begin(), m_values.end(), v) - m_values.begin());
}
