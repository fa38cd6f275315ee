// Quadrilaterals of the warp: the corners of the source and where they go.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>

namespace qnd::warp {

using Quad = std::array<POINT, 4>;

// The corners of a rectangle of pixels in the order top-left, top-right,
// bottom-right, bottom-left; right and bottom exclusive.
inline Quad CornersOf(LONG left, LONG top, LONG right, LONG bottom) {
  return {POINT{left, top}, POINT{right - 1, top}, POINT{right - 1, bottom - 1}, POINT{left, bottom - 1}};
}

// Twice the signed area; zero for a quadrilateral that covers no area.
inline int64_t DoubleArea(const Quad& q) {
  int64_t sum = 0;
  for (size_t i = 0; i < 4; ++i) {
    const POINT& a = q[i];
    const POINT& b = q[(i + 1) % 4];
    sum += static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(b.x) * a.y;
  }
  return sum;
}

}  // namespace qnd::warp
