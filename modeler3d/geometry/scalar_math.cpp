#include "geometry/scalar_math.h"

#include <cmath>

namespace {
constexpr double kRoundLimit = 2147385345.0;
}

std::int32_t RoundToInt(double x) {
  // Written so that NaN also gives the marker.
  if (!(x > -kRoundLimit && x < kRoundLimit)) return kScreenOverflow;
  return static_cast<std::int32_t>(x >= 0 ? x + 0.5 : x - 0.5);
}

std::int32_t TruncToShort(double x) {
  if (!(x > -32768.0 && x < 32767.0)) return kScreenOverflow;
  return static_cast<std::int32_t>(x);
}

std::int32_t UnitToColor16(double x) { return static_cast<std::int32_t>(x * 65535.0); }

std::int32_t LerpFixed16(std::int32_t a, std::int32_t b, std::int32_t t) {
  // The product wraps in 32 bits, as the fixed-point arithmetic expects.
  const std::uint32_t product = (static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a)) *
                                    static_cast<std::uint32_t>(t) + 0x8000u;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                   static_cast<std::uint32_t>(static_cast<std::int32_t>(product) >> 16));
}

double Hypot2(double a, double b) { return std::sqrt(a * a + b * b); }

void DebugTrace(const char*, ...) {}
