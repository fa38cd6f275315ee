// The signed distance of a point from a plane and the orientation of a closed
// 2D polygon.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"

// a·x + b·y + c·z + d for the plane (a, b, c, d); a true distance only for a unit normal.
float PlaneDistance(const Vector3& point, const float plane[4]);
// 1 when the polygon of (x, y) pairs runs clockwise with y up, else 0 (also
// for a degenerate polygon). Callers pass at least one point.
int IsPolygonClockwise2D(const float* points, std::uint16_t count);
// The same for points of three floats (x, y and an ignored value).
int IsPolygonClockwise2DStride3(const float* points, std::uint16_t count);
