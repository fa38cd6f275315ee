// The 16.16 playback rate and the 14-bit level of a show from the host's
// 0 to 64 slider values (32 is normal speed).
#pragma once

#include <platform/types.h>

LONG shwRateForSpeed(LONG value);
LONG shwLevelForValue(LONG value);
// value x numerator / denominator rounded half away from zero.
LONG MulDivRound(LONG value, LONG numerator, LONG denominator);
