// A keyhole outline of a ring for tests and benchmarks: the outer circle
// counter-clockwise from and back to its point at angle 0, a slit in to the
// inner circle's point at angle 0, the inner circle clockwise, and the slit
// back out, corners points in all.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "filters/meta_elements.h"

inline std::vector<MetaPointRecord> KeyholeOutline(int corners, double outerRadius, double innerRadius) {
  const int each = (corners - 2) / 2;
  std::vector<MetaPointRecord> points;
  points.reserve(static_cast<size_t>(corners));
  for (int k = 1; k <= each; ++k) {
    const double a = 2 * std::numbers::pi * k / each;
    points.push_back({outerRadius * std::cos(a), outerRadius * std::sin(a), 0, 0});
  }
  points.back() = {outerRadius, 0, 0, 0};
  for (int j = 0; j < corners - 2 - each; ++j) {
    const double a = -2 * std::numbers::pi * j / (corners - 2 - each);
    points.push_back({innerRadius * std::cos(a), innerRadius * std::sin(a), 0, 0});
  }
  points.push_back({innerRadius, 0, 0, 0});
  points.push_back({outerRadius, 0, 0, 0});
  return points;
}
