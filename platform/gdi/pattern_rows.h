// A brush pattern resolved to raw values once for a brush origin: every row
// of the pattern as the surface takes it, and which of its pixels a
// transparent hatch leaves alone. Spans are then filled by copying whole
// periods instead of looking each pixel up: made once for a fill or a blit.
#pragma once

#include <cstdint>
#include <memory>

#include "gdi/raster.h"
#include "gdi/small_buffer.h"

namespace platform::gdi {

class PatternRows {
 public:
  // `paint` must have a pattern; `origin` is the DC's brush origin.
  PatternRows(const Paint& paint, POINT origin);

  // Whether the pattern leaves any pixel of device row y alone.
  bool row_has_clear(int y) const { return row_clear_[Row(y)] != 0; }
  // Writes the values of device pixels [x, x + n) of row y, 4 bytes each
  // (unaligned), to out; where keep is given, its entries of the pixels the
  // pattern leaves alone become 0 (the others stay) and the answer says
  // whether there were any.
  bool Fill(int x, int y, int n, uint8_t* out, uint8_t* keep = nullptr) const;
  // Calls f(j, k, value) for each pixel of columns [x, x + n) of rows
  // [y, y + rows) that the pattern paints, j and k counting from y and x:
  // the pattern's rows and columns are followed, never looked up.
  template <class F>
  void ForEachPainted(int x, int y, int n, int rows, F&& f) const {
    const int first = Wrapped(x - origin_.x, width_);
    for (int j = 0, r = static_cast<int>(Row(y)); j < rows; ++j) {
      const size_t row = static_cast<size_t>(r) * static_cast<size_t>(width_);
      const uint32_t* values = values_.data() + row;
      const uint8_t* clear = clear_.data() + row;
      for (int k = 0, c = first; k < n; ++k) {
        if (!clear[c]) f(j, k, values[c]);
        if (++c == width_) c = 0;
      }
      if (++r == height_) r = 0;
    }
  }

 private:
  static int Wrapped(int v, int period) {
    const int r = v % period;
    return r < 0 ? r + period : r;
  }
  size_t Row(int y) const { return static_cast<size_t>(Wrapped(y - origin_.y, height_)); }
  // Clears keep[k] for the pixels from column `at` of the row starting at
  // `row` that the pattern leaves alone; whether there were any.
  bool MarkClear(size_t row, int at, size_t n, uint8_t* keep) const;

  int width_ = 0, height_ = 0;
  POINT origin_{};
  // height rows of width values; an 8 x 8 brush costs no allocation.
  SmallBuffer<uint32_t, 64> values_;
  SmallBuffer<uint8_t, 64> clear_;
  SmallBuffer<uint8_t, 8> row_clear_;
};

// The rows of a paint's pattern for a brush origin, kept for the thread's
// next fills with the same pattern, colours and origin: one brush mostly
// paints many fills in a row.
std::shared_ptr<const PatternRows> ResolvedPattern(const Paint& paint, POINT origin);

}  // namespace platform::gdi
