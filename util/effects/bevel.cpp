// The bevel: four bands along the area's edges, split by its diagonals,
// lightened or darkened by direction.
#include "effects/effect_kinds.h"

#include <platform/core.h>

#include <array>

namespace qnd::effects {

namespace {

enum Band : size_t { kBottom, kLeft, kRight, kTop };

// Values added to the bands, by direction, in band order.
std::array<int64_t, 4> BandValues(LONG direction, int64_t light, int64_t dark) {
  switch (direction) {
    case 0: return {-dark, -dark / 2, light / 2, light};
    case 1: return {-dark / 2, light, -dark, light / 2};
    case 2: return {light, light / 2, -dark / 2, -dark};
    default: return {light / 2, -dark, light, -dark / 2};
  }
}

}  // namespace

void Bevel(const Source& source, const Target& target, const Area& area, LONG size, LONG light, LONG direction) {
  if (direction < 0 || direction > 3) return;
  const std::array<int64_t, 4> add = BandValues(direction, light, light);
  const LONG width = area.width(), height = area.height();
  const LONG bandWidth = MulDiv(width, size, 200), bandHeight = MulDiv(height, size, 200);
  for (LONG n = 0; n < height; ++n) {
    const LONG diagonal = MulDiv(n, width, height);
    for (LONG i = 0; i < width; ++i) {
      const bool leftSide = i < diagonal, rightSide = width - diagonal < i;
      Band band;
      bool inBand;
      if (leftSide && rightSide) {
        band = kTop, inBand = n >= height - bandHeight;
      } else if (leftSide) {
        band = kLeft, inBand = i <= bandWidth;
      } else if (rightSide) {
        band = kRight, inBand = i >= width - bandWidth;
      } else {
        band = kBottom, inBand = n <= bandHeight;
      }
      if (!inBand) continue;
      const BYTE* in = source.at(area.left + i, area.top + n);
      BYTE* out = target.at(area.left + i, area.top + n);
      for (int ch = 0; ch < 3; ++ch) out[ch] = ClampByte(in[ch] + add[band]);
    }
  }
}

}  // namespace qnd::effects
