/*
 * Converts between units, milliseconds and ruler values, formats them as text and rounds times to
 * the tick grid. The functions keep no state; callers pass the duration, scale and mode, and must
 * use the same scale for a value and its label.
 */
#include "timeline/timeline_math.h"

#include <platform/core.h>

#include <algorithm>
#include <cstdint>

// MulDiv rounds to the nearest and multiplies in 64 bits: 8000 units of a 15000 ms slide are 3750
// ms.
LONG UnitsToMs(LONG units, LONG durationMs) {
  if (durationMs <= 0) return 0;
  return MulDiv(units, durationMs, kTimelineUnits);
}

LONG MsToUnits(LONG ms, LONG durationMs) {
  if (durationMs <= 0) return kTimelineUnits;
  return MulDiv(ms, kTimelineUnits, durationMs);
}

LONG TimelineRulerScale(LONG durationMs, BOOL percent) {
  LONG scale = 2048;
  // 1048575 is the longest duration that times 2048 still fits 32 bits. At 2000000 ms the scale
  // drops once, to 1024.
  if (!percent && durationMs > 1048575) {
    while (scale > 1 && 2147483647 / scale < durationMs) scale /= 2;
  }
  return scale;
}

CString TimelineRulerLabel(LONG value, LONG scale, BOOL percent) {
  // In seconds mode this counts tenths: 30720 at scale 2048 is 15, shown as "1.5".
  const LONG e = value / std::max<LONG>(scale, 1);
  CString text;
  if (percent) text.Format("%ld", static_cast<long>(e));
  else if (e % 10 == 0) text.Format("%ld", static_cast<long>(e / 10));
  else text.Format("%ld.%ld", static_cast<long>(e / 10), static_cast<long>(e % 10 < 0 ? -(e % 10) : e % 10));
  return text;
}

CString TimelineTipTime(LONG ms, LONG durationMs, BOOL percent) {
  LONG v = ms;
  char letter = 's';
  if (percent) {
    v = durationMs > 0 ? MulDiv(ms, 100000, durationMs) : 0;
    letter = '%';
  }
  CString text;
  // Further digits are cut, not rounded: 2590 ms reads "2.5s".
  text.Format("%ld.%ld%c", static_cast<long>(v / 1000), static_cast<long>((v % 1000) / 100), letter);
  return text;
}

namespace {

// The multiple of grid nearest to v, halves going up (v may be negative).
int64_t RoundToGrid(int64_t v, int64_t grid) {
  const int64_t shifted = v + grid / 2;
  int64_t q = shifted / grid;
  // Division truncates towards zero, so negatives need a step down: -130 on grid 100 shifts to
  // -80, quotient 0 becomes -1, result -100.
  if (shifted % grid < 0) --q;
  return q * grid;
}

}  // namespace

LONG SnapToRulerUnits(LONG ms, const bxRulerSnap& ruler) {
  const LONG scale = std::max<LONG>(ruler.scale, 1);
  if (!ruler.percent) {
    // Ticks are in scaled tenths: step 10240 at scale 2048 is 500 ms.
    const LONG grid = std::max<LONG>(MulDiv(ruler.tickStep, 100, scale), 100);
    return static_cast<LONG>(RoundToGrid(ms, grid));
  }
  if (ruler.duration <= 0) return ms;
  // A percent tick is tickStep / scale per cent, a hundred ten-thousandths each.
  const LONG grid = std::max<LONG>(MulDiv(ruler.tickStep, 100, scale), 10);
  const LONG parts = MulDiv(ms, 10000, ruler.duration);
  return MulDiv(static_cast<LONG>(RoundToGrid(parts, grid)), ruler.duration, 10000);
}

BOOL SnapsToRulerUnits(BOOL compact, BOOL snapPreference, BOOL alt) {
  // Alt reverses the preference in either direction.
  if (compact) return FALSE;
  return (snapPreference != FALSE) != (alt != FALSE) ? TRUE : FALSE;
}
