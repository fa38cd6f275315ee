/*
 * Scales a 32-bit integer by a ratio through a 64-bit product, rounding halves away from zero, and
 * returns -1 for a zero divisor or a result outside 32 bits.
 */
#include <platform/core.h>

#include <cstdint>
#include <limits>

extern "C" int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // |a * b| < 2^62 and |c| <= 2^31, so the magnitudes fit in 64 bits.
  int64_t product = static_cast<int64_t>(number) * numerator;
  bool negative = (product < 0) != (denominator < 0);
  uint64_t dividend = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  uint64_t divisor = denominator < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(denominator))
                                     : static_cast<uint64_t>(denominator);
  uint64_t quotient = dividend / divisor;
  if ((dividend % divisor) * 2 >= divisor) ++quotient;  // halves away from zero
  // The negative side reaches one further: a magnitude of 2^31 is INT_MIN when negative, but
  // overflows when positive.
  uint64_t limit = negative ? uint64_t{1} << 31 : std::numeric_limits<int32_t>::max();
  if (quotient > limit) return -1;
  return negative ? static_cast<int>(-static_cast<int64_t>(quotient)) : static_cast<int>(quotient);
}
