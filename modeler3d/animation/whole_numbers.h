// Numbers from scripts and effect values made whole numbers.
#pragma once

#include <cstdint>

// x truncated toward zero and held within 32 bits; NaN gives 0.
inline std::int32_t TruncatedInt32(double x) {
  if (!(x > -2147483648.0)) return x != x ? 0 : -2147483647 - 1;
  return x >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(x);
}
