// The value of a polygon under a view point: a scan line through the
// polygon's screen projection interpolates per-vertex vectors (positions,
// normals) at the spot under the point.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/vector3.h"

// vertexVectors holds one vector per side of the polygon, in its edge order.
void PointOnPolygonUnder(std::int16_t handle, std::int32_t polygon, std::span<const Vector3> vertexVectors,
                         double x, double y, double z, Vector3* out);
