// Curves flattened to device points for the stroker and the filler.
#pragma once

#include "gdi/coords.h"

#include <cmath>
#include <vector>

namespace platform::gdi {

// Points along the ellipse inscribed in bounds (device coordinates, right
// and bottom exclusive), from where the radial through start meets it to
// where the radial through end does, counter-clockwise on the screen unless
// clockwise is set. Equal radials give the whole ellipse.
std::vector<POINT> ArcPoints(const RECT& bounds, PointF start, PointF end, bool clockwise);

// Appends the points of the cubic Bézier p0..p3 after p0, ending on p3.
void FlattenBezier(PointF p0, PointF p1, PointF p2, PointF p3, std::vector<POINT>& out);

// Appends a point unless it repeats the last one.
void AppendPoint(std::vector<POINT>& out, POINT p);

inline POINT Rounded(PointF p) {
  return {static_cast<LONG>(std::floor(p.x + 0.5)), static_cast<LONG>(std::floor(p.y + 0.5))};
}

}  // namespace platform::gdi
