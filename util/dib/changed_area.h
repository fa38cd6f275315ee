// The bounds of the pixels an 8-bit picture's writes changed, and the write
// of one span that keeps them.
#pragma once

#include <platform/types.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace qnd::dib {

// The bounds of changed pixels, gathered in the target's row order.
struct ChangedArea {
  LONG left = std::numeric_limits<LONG>::max(), right = 0, low = std::numeric_limits<LONG>::max(), high = -1;
  void add(LONG row, LONG x0, LONG x1) {
    left = std::min(left, x0);
    right = std::max(right, x1);
    low = std::min(low, row);
    high = std::max(high, row);
  }
  // Rows counted from the top of a picture of `height` rows.
  RECT rect(LONG height) const {
    if (high < 0) return RECT{0, 0, 0, 0};
    return RECT{left, height - 1 - high, right, height - low};
  }
};

// Writes `count` pixels at `at` (those of `bytes`, or `value` throughout
// without), adding the first to the last that differ from what was there
// to the area.
inline void WriteSpan(BYTE* at, LONG row, LONG x, LONG count, const BYTE* bytes, BYTE value, ChangedArea* area) {
  auto next = [&](LONG i) { return bytes ? bytes[i] : value; };
  LONG first = 0, last = count - 1;
  if (area) {
    while (first < count && at[first] == next(first)) ++first;
    if (first == count) return;
    while (at[last] == next(last)) --last;
    area->add(row, x + first, x + last + 1);
  }
  if (bytes) std::memcpy(at + first, bytes + first, static_cast<size_t>(last - first + 1));
  else std::memset(at + first, value, static_cast<size_t>(last - first + 1));
}

}  // namespace qnd::dib
