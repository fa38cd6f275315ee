// Filters that rank the values of a window per channel: minimum and
// maximum, median, and the mode filter.
#include "effects/effect_kinds.h"

#include <array>
#include <vector>

namespace qnd::effects {

namespace {

// Per-channel value counts of a window that slides along a row.
class WindowHistogram {
 public:
  void Clear() {
    for (auto& h : counts_) h.fill(0);
  }
  void Add(const BYTE* p, int64_t n = 1) {
    for (size_t ch = 0; ch < 3; ++ch) counts_[ch][p[ch]] += n;
  }
  // The value at `position` (from 0) with the values sorted largest first.
  BYTE FromTop(size_t ch, int64_t position) const {
    int64_t seen = 0;
    for (int v = 255; v > 0; --v) {
      seen += counts_[ch][static_cast<size_t>(v)];
      if (seen > position) return static_cast<BYTE>(v);
    }
    return 0;
  }
  // The most frequent value, the lowest of equally frequent ones.
  BYTE MostFrequent(size_t ch) const {
    size_t best = 0;
    for (size_t v = 1; v < 256; ++v)
      if (counts_[ch][v] > counts_[ch][best]) best = v;
    return static_cast<BYTE>(best);
  }

 private:
  std::array<std::array<int64_t, 256>, 3> counts_{};
};

}  // namespace

void MinMaxFilter(const Source& source, const Target& target, const Area& area, LONG size, bool maximum) {
  if (size < 1) return;
  const LONG reach = size / 2;
  const auto better = [maximum](BYTE a, BYTE b) { return maximum ? (a > b ? a : b) : (a < b ? a : b); };
  // The window is separable: first the extreme along each row, then down the columns.
  const LONG firstRow = std::max<LONG>(area.top - reach, 0);
  const LONG lastRow = std::min<LONG>(area.bottom - reach + size - 1, source.height - 1);
  const size_t rowBytes = 3 * static_cast<size_t>(area.width());
  std::vector<BYTE> rows(rowBytes * static_cast<size_t>(lastRow - firstRow + 1));
  for (LONG y = firstRow; y <= lastRow; ++y) {
    BYTE* out = rows.data() + rowBytes * static_cast<size_t>(y - firstRow);
    for (LONG x = area.left; x <= area.right; ++x) {
      BYTE* o = out + 3 * (x - area.left);
      const BYTE* p = source.clamped(x - reach, y);
      o[0] = p[0], o[1] = p[1], o[2] = p[2];
      for (LONG i = 1; i < size; ++i) {
        p = source.clamped(x - reach + i, y);
        for (int ch = 0; ch < 3; ++ch) o[ch] = better(o[ch], p[ch]);
      }
    }
  }
  const auto rowAt = [&](LONG y) {
    return rows.data() + rowBytes * static_cast<size_t>(std::clamp(y, firstRow, lastRow) - firstRow);
  };
  for (LONG y = area.top; y <= area.bottom; ++y) {
    BYTE* out = target.at(area.left, y);
    const BYTE* first = rowAt(y - reach);
    std::copy(first, first + rowBytes, out);
    for (LONG j = 1; j < size; ++j) {
      const BYTE* row = rowAt(y - reach + j);
      for (size_t i = 0; i < rowBytes; ++i) out[i] = better(out[i], row[i]);
    }
  }
}

void MedianFilter(const Source& source, const Target& target, const Area& area, LONG size) {
  if (size < 1) return;
  const LONG reach = size / 2;
  const int64_t position = static_cast<int64_t>(size) * size / 2;
  WindowHistogram histogram;
  const auto addColumn = [&](LONG x, LONG y, int64_t n) {
    for (LONG j = 0; j < size; ++j) histogram.Add(source.clamped(x, y - reach + j), n);
  };
  for (LONG y = area.top; y <= area.bottom; ++y) {
    histogram.Clear();
    for (LONG i = 0; i < size; ++i) addColumn(area.left - reach + i, y, 1);
    for (LONG x = area.left; x <= area.right; ++x) {
      if (x > area.left) {
        addColumn(x - 1 - reach, y, -1);
        addColumn(x - reach + size - 1, y, 1);
      }
      BYTE* out = target.at(x, y);
      for (size_t ch = 0; ch < 3; ++ch) out[ch] = histogram.FromTop(ch, position);
    }
  }
}

void ModeFilter(const Source& source, const Target& target, const Area& area, LONG reach) {
  if (reach < 0) return;
  const LONG top = area.top + reach, bottom = area.bottom - reach;
  const LONG left = area.left + reach, right = area.right - reach;
  if (left > right || top > bottom) return;
  WindowHistogram histogram;
  const auto addColumn = [&](LONG x, LONG y, int64_t n) {
    for (LONG j = -reach; j <= reach; ++j) histogram.Add(source.at(x, y + j), n);
  };
  for (LONG y = top; y <= bottom; ++y) {
    histogram.Clear();
    for (LONG i = -reach; i <= reach; ++i) addColumn(left + i, y, 1);
    for (LONG x = left; x <= right; ++x) {
      if (x > left) {
        addColumn(x - 1 - reach, y, -1);
        addColumn(x + reach, y, 1);
      }
      BYTE* out = target.at(x, y);
      for (size_t ch = 0; ch < 3; ++ch) out[ch] = histogram.MostFrequent(ch);
    }
  }
}

}  // namespace qnd::effects
