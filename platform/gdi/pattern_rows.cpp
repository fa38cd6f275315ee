#include "gdi/pattern_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::gdi {

PatternRows::PatternRows(const Paint& paint, POINT origin)
    : width_(paint.pattern->width()), height_(paint.pattern->height()), origin_(origin) {
  values_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  clear_.resize(values_.size());
  row_clear_.resize(static_cast<size_t>(height_));
  std::fill(clear_.begin(), clear_.end(), uint8_t{0});
  std::fill(row_clear_.begin(), row_clear_.end(), uint8_t{0});
  // Entry (r, k) is the pixel at device x = origin.x + k of the rows whose
  // pattern row is r: the pattern's own pixel (k, r).
  const Surface& pattern = *paint.pattern;
  for (int r = 0; r < height_; ++r) {
    for (int k = 0; k < width_; ++k) {
      const size_t at = static_cast<size_t>(r) * static_cast<size_t>(width_) + static_cast<size_t>(k);
      // One-bit patterns, the most common, are read straight from their bits.
      const uint32_t raw = pattern.bits_per_pixel() == 1 ? (pattern.row(r)[k >> 3] >> (7 - (k & 7))) & 1u : pattern.pixel(k, r);
      if (!paint.mono_pattern) {
        values_[at] = raw;
        continue;
      }
      values_[at] = raw ? paint.pattern_bg : paint.pattern_fg;
      clear_[at] = raw && paint.transparent_bg ? 1 : 0;
      row_clear_[static_cast<size_t>(r)] |= clear_[at];
    }
  }
}

bool PatternRows::Fill(int x, int y, int n, uint8_t* out, uint8_t* keep) const {
  if (n <= 0) return false;
  const size_t row = Row(y) * static_cast<size_t>(width_);
  const uint32_t* values = values_.data() + row;
  const int at = Wrapped(x - origin_.x, width_);
  // The period from `at` on, its start after it, then copies of what is
  // already written, each twice as long as the last.
  const size_t w = static_cast<size_t>(width_), total = static_cast<size_t>(n);
  if (total <= w - static_cast<size_t>(at)) {
    // Within one period: a few values, copied without a call.
    for (size_t k = 0; k < total; ++k) std::memcpy(out + 4 * k, values + at + k, 4);
    return keep && row_clear_[Row(y)] && MarkClear(row, at, total, keep);
  }
  const size_t first = std::min(total, w - static_cast<size_t>(at));
  std::memcpy(out, values + at, 4 * first);
  size_t filled = first;
  if (filled < total) {
    const size_t rest = std::min(total - filled, static_cast<size_t>(at));
    std::memcpy(out + 4 * filled, values, 4 * rest);
    filled += rest;
  }
  while (filled < total) {
    const size_t more = std::min(filled - filled % w, total - filled);
    std::memcpy(out + 4 * filled, out, 4 * more);
    filled += more;
  }
  return keep && row_clear_[Row(y)] && MarkClear(row, at, total, keep);
}

bool PatternRows::MarkClear(size_t row, int at, size_t n, uint8_t* keep) const {
  const uint8_t* clear = clear_.data() + row;
  const size_t w = static_cast<size_t>(width_);
  bool any = false;
  for (size_t k = 0, c = static_cast<size_t>(at); k < n; ++k) {
    if (clear[c]) {
      keep[k] = 0;
      any = true;
    }
    if (++c == w) c = 0;
  }
  return any;
}

namespace {

// What a pattern's rows are resolved from. The pattern itself is held, so
// that its address names no other pattern while it is kept.
struct ResolvedKey {
  std::shared_ptr<const Surface> pattern;
  bool mono = false, transparent = false;
  uint32_t fg = 0, bg = 0;
  POINT origin{};

  bool Matches(const Paint& paint, POINT at) const {
    return pattern == paint.pattern && mono == paint.mono_pattern && transparent == paint.transparent_bg &&
           fg == paint.pattern_fg && bg == paint.pattern_bg && origin.x == at.x && origin.y == at.y;
  }
};

struct ResolvedEntry {
  ResolvedKey key;
  std::shared_ptr<const PatternRows> rows;
};

}  // namespace

std::shared_ptr<const PatternRows> ResolvedPattern(const Paint& paint, POINT origin) {
  // A few brushes take turns in one drawing (stripes, dots, a body).
  thread_local std::array<ResolvedEntry, 4> kept;
  thread_local size_t next = 0;
  for (const ResolvedEntry& entry : kept)
    if (entry.rows && entry.key.Matches(paint, origin)) return entry.rows;
  ResolvedEntry& entry = kept[next];
  next = (next + 1) % kept.size();
  entry.key = {paint.pattern, paint.mono_pattern, paint.transparent_bg, paint.pattern_fg, paint.pattern_bg, origin};
  entry.rows = std::make_shared<const PatternRows>(paint, origin);
  return entry.rows;
}

}  // namespace platform::gdi
