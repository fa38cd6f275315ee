// The engine's polygon record: points with their bounds, and the shadow and
// unscaled copies that coordinate scaling keeps beside them.
#pragma once

#include <platform/types.h>

// Shadow bounds and shadow points use this x for "not computed".
constexpr LONG kOutlineUnset = -32000;

struct qxOutlinePoint {
  LONG x;
  LONG y;
};

struct qxShapeOutline {
  WORD type;   // 0xFF03
  WORD count;  // points in use
  RECT bounds;
  RECT shadowBounds;      // left kOutlineUnset: unset
  LONG unscaledBounds[4];  // 16.16
  qxOutlinePoint* points;  // capacity may exceed the count
  qxOutlinePoint* shadowPoints;
  qxOutlinePoint* unscaledPoints;
};

extern "C" {

// A new outline with room for n points, count 0, no shadow or unscaled
// arrays; null when out of memory.
qxShapeOutline* gfxNewOutline(LONG n);
// As gfxNewOutline, with shadow and unscaled arrays of n points.
qxShapeOutline* gfxNewOutline3(LONG n);
// Frees an outline and its arrays; null is ignored.
void gfxFreeOutline(qxShapeOutline* outline);

}  // extern "C"
