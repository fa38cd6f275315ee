// The gradient pair of a vertex shaded per pixel: the two vectors on its
// tangent plane that one pixel step along screen x and along screen y cover,
// encoded in six 16-bit words of the vertex's map block.
#pragma once

#include <array>
#include <cstdint>

#include "geometry/vector3.h"
#include "render/clip_pipeline.h"

// The vector on the plane through the camera-space point with the unit
// normal that one pixel step along screen x (axis 0) or y (axis 1) covers;
// (0, 0, 0) when the view ray lies in the plane.
Vector3 SurfaceStepVector(int axis, Vector3 point, const Vector3& normal);
// Six components (x step, then y step) as trunc(c x 8191 / m) + 8191 with m
// the largest magnitude (1 when 0.0001 or less).
std::array<std::uint16_t, 6> EncodeGradientPair(const Vector3& xStep, const Vector3& yStep);
// Writes the encoded pair into words 2 to 4 of the block.
void ComputeGradientPair(const Vector3& point, const Vector3& normal, MapBlock& block);
