#include "gdi/scan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::gdi {

Span EllipseRow(int width, int height, int row) {
  if (width <= 0 || height <= 0 || row < 0 || row >= height) return {0, 0};
  // Pixel i is inside when (2i+1-W)^2 H^2 + (2j+1-H)^2 W^2 <= W^2 H^2.
  // t is the largest with t^2 H^2 <= rem: a guess from the square root,
  // then made exact.
  int64_t t = 0;
  if (width < (1 << 14) && height < (1 << 14)) {
    // Every product fits 64 bits, and a double's root is within a step or two.
    const int64_t w = width, h = height, k = 2 * int64_t{row} + 1 - h;
    const int64_t rem = w * w * (h * h - k * k);
    t = static_cast<int64_t>(std::sqrt(static_cast<double>(rem)) / static_cast<double>(height));
    while ((t + 1) * (t + 1) * h * h <= rem) ++t;
    while (t > 0 && t * t * h * h > rem) --t;
  } else {
    using Wide = __int128;
    const Wide w = width, h = height;
    const Wide k = Wide{2} * row + 1 - h;
    const Wide rem = w * w * (h * h - k * k);
    t = static_cast<int64_t>(std::sqrt(static_cast<long double>(rem)) / height);
    while (Wide{t + 1} * (t + 1) * h * h <= rem) ++t;
    while (t > 0 && Wide{t} * t * h * h > rem) --t;
  }
  // Then of the parity of W + 1.
  if ((t + width + 1) % 2 != 0) --t;
  if (t < 0) return {0, 0};
  const int x0 = static_cast<int>((width - 1 - t) / 2);
  const int x1 = static_cast<int>((width - 1 + t) / 2) + 1;
  return {x0, x1};
}

}  // namespace platform::gdi
