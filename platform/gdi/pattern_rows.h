// A brush pattern resolved to raw values once for a brush origin: every row
// of the pattern as the surface takes it, and which of its pixels a
// transparent hatch leaves alone. Spans are then filled by copying whole
// periods instead of looking each pixel up: made once for a fill or a blit.
#pragma once

#include <cstdint>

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
  // The value of device pixel (x, y); false where the pattern leaves it alone.
  bool At(int x, int y, uint32_t& out) const {
    const size_t at = Row(y) * static_cast<size_t>(width_) + static_cast<size_t>(Wrapped(x - origin_.x, width_));
    out = values_[at];
    return clear_[at] == 0;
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

}  // namespace platform::gdi
