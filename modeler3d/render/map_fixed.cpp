/*
 * Converts map coordinates to and from 31-bit fixed-point words and solves the interpolation
 * plane; FixedWordValue does the sign extension for UnpackFixed3.
 */
#include "render/map_fixed.h"

#include <cmath>

void PackFixed3(const float values[3], std::uint32_t out[3]) {
  for (int i = 0; i < 3; ++i) {
    const auto fixed = static_cast<std::int64_t>(std::trunc(static_cast<double>(values[i]) * 65536.0));
    // The mask drops bit 31, so -1.5 (-98304) is stored as 0x7FFE8000 and FixedWordValue restores
    // it from bit 30. Only values from -16384 up to just below 16384 survive the round trip.
    out[i] = static_cast<std::uint32_t>(fixed) & 0x7FFFFFFFu;
  }
}

std::int32_t FixedWordValue(std::uint32_t word) {
  const std::uint32_t extended = (word & 0x40000000u) ? (word | 0x80000000u) : (word & 0x7FFFFFFFu);
  return static_cast<std::int32_t>(extended);
}

void UnpackFixed3(float out[3], const std::uint32_t words[3]) {
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(FixedWordValue(words[i]) * 0.0000152587890625);
}

void SolvePlaneThroughPoints(double x0, double y0, double x1, double y1, double x2, double y2, double f0, double f1,
                             double f2, double* a, double* b, double* c) {
  double det = x0 * (y1 - y2) - x1 * (y0 - y2) + x2 * (y0 - y1);
  // The sign is kept, and an exact zero becomes positive, so collinear points never divide by
  // zero.
  if (det >= 0.0 && det < 0.000001) det = 0.000001;
  if (det < 0.0 && det > -0.000001) det = -0.000001;
  *a = ((y1 - y2) * f0 - (y0 - y2) * f1 + (y0 - y1) * f2) / det;
  *b = (x0 * (f1 - f2) - x1 * (f0 - f2) + x2 * (f0 - f1)) / det;
  *c = (x0 * (y1 * f2 - y2 * f1) - x1 * (y0 * f2 - y2 * f0) + x2 * (y0 * f1 - y1 * f0)) / det;
}
