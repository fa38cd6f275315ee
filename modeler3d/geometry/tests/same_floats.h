// Float arrays compared bit for bit, signed zeros and infinities included,
// but for NaNs: which NaN an operation on NaNs gives (its sign and payload)
// follows the order the compiler chose for the operands, so any two NaNs
// are the same result.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

inline bool SameFloats(const float* a, const float* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
  }
  return true;
}
