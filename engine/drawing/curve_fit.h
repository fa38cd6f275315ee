// Fitting a chain of cubic Bezier segments to freehand points.
#pragma once

#include "model/records.h"

extern "C" {

// The chain (start point, then two control points and an end point per
// segment) fitted to the points within the tolerance, in a utility block the
// caller frees with bxDisposPtr; its number of points, 0 on failure.
LONG gfxFitBezier(const POINT* points, LONG count, LONG tolerance, POINT** chain);

// Replaces a shape outline's points by the chain fitted to them at the
// reference scale; FALSE when nothing was fitted or memory ran out.
BOOL gfxSmoothOutline(qxPresentation* presentation, qxShapeOutline* outline);

}  // extern "C"
