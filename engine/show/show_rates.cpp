/*
 * Converts slider values to a rate in two straight pieces that meet at 32: 0 gives 0x2000, 32
 * gives 0x10000, 64 gives 0x80000.
 */
#include "show/show_rates.h"

#include <platform/core.h>

LONG MulDivRound(LONG value, LONG numerator, LONG denominator) { return MulDiv(value, numerator, denominator); }

LONG shwRateForSpeed(LONG value) {
  if (value > 32) return 0x10000 + MulDiv(0x70000, value - 32, 32);
  return 8192 + MulDiv(0xE000, value, 32);
}

LONG shwLevelForValue(LONG value) {
  // Without this case zero would yield -1; 64 gives 0x3FFF.
  if (value == 0) return 0;
  return MulDiv(0x4000, value, 64) - 1;
}
