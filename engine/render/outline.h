// The engine's polygon record: points with their bounds and, once rescaled,
// shadow and unscaled copies of both.
#pragma once

#include "model/records.h"

struct qxShapeOutline {
  WORD type;   // type_code::kShapeOutline
  WORD count;  // points in use
  RECT bounds;
  RECT shadowBounds;    // left kUnsetShadow: unset
  RECT unscaledBounds;  // 16.16 inches
  POINT* points;        // memory block; its capacity may exceed the count
  POINT* shadow;        // block of the points' size, or null
  POINT* unscaled;      // block of the points' size, or null
};

// A new outline with room for n points and no shadow or unscaled arrays.
qxShapeOutline* gfxNewOutline(LONG n);
// The same with shadow and unscaled arrays of n points.
qxShapeOutline* gfxNewOutline3(LONG n);
void gfxFreeOutline(qxShapeOutline* outline);
// Points the outline's point block has room for.
LONG gfxOutlineCapacity(const qxShapeOutline* outline);
