// Small numeric routines of the renderer's passes: dot products, unit
// directions, polygon normals, facing tests, the silhouette bend of vertex
// normals, colour clamps, 16.16 interpolation steps and the clip of a
// screen polygon at a scan row. None allocates memory.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

double DotProduct3(float ax, float ay, float az, float bx, float by, float bz);
double DotProduct3Vec(const Vector3& a, const Vector3& b);

// (P1 - P0) x (P2 - P0), normalised when its length is above 0; the
// geometry-error flag is cleared first and set when the length is below 0.05.
void Normal3Points(Vector3* out, const Vector3& p0, const Vector3& p1, const Vector3& p2);

// Newell's normal of the polygon's vertices from its first edge on, in model
// space or transformed by the matrix; the zero vector and the geometry-error
// flag when the polygon has fewer than 3 sides, an element is missing or the
// length is below 1e-8.
void ComputePolygonNormal(Vector3* out, std::int16_t model, std::int32_t polygon, std::int32_t firstEdge);
void ComputePolygonNormalInFrame(Vector3* out, std::int16_t model, std::int32_t polygon, std::int32_t firstEdge,
                                 const Matrix4& matrix);
Vector3 GetPolygonNormalInFrame(std::int16_t model, std::int32_t polygon, std::int32_t firstEdge,
                                const Matrix4& matrix);

// Unit vector of b - a; the raw difference when its length is not above 0.
void DirectionVector(Vector3* out, const Vector3& a, const Vector3& b);
void DirectionVectorTo(Vector3* out, const Vector3& a, const Vector3& b);

// 1 when the view direction (toward the eye in perspective, (0, 0, -1)
// otherwise) meets the normal at a non-negative dot product.
int ViewFacing(const Vector3& point, const Vector3& normal, Vector3* view);
int PlaneSide(const Vector3& normal, const Vector3& point);
void NormalizeInPlace(Vector3* v);
// Turns the vertex normal n into the plane seen edge-on from d.
void BendNormalToSilhouette(const Vector3& d, const Vector3& p, Vector3* n);

void ClampColour255(std::uint16_t* r, std::uint16_t* g, std::uint16_t* b);
void ClampByte(std::int16_t* value);

struct InterpolationStep {
  std::int32_t start;  // 16.16
  std::int32_t step;   // 16.16
};
// start = a x 65536 + 0x800; step = (b - a) x 65536 / n, 0 when a = b or n = 0.
void SetupLinearStep(InterpolationStep* out, std::uint16_t a, std::uint16_t b, std::uint16_t n);
// start = first; step = trunc((last - first) / d), saturated for d <= 1.
void SetupSaturatingStep(InterpolationStep* out, std::int32_t first, std::int32_t last, double d);

struct RowClipPoint {
  std::int32_t y;   // 16.16, the row in the upper 16 bits
  std::uint16_t x;
};
inline constexpr int kKeepAtOrBelow = 1;
inline constexpr int kKeepAtOrAbove = 2;
void IntersectAtRow(int row, const RowClipPoint& a, const RowClipPoint& b, RowClipPoint* out);
// The polygon cut at the row; the number of output points (room for
// count + 1 is enough). Kinds other than 1 and 2 keep nothing.
int ClipPolygonAtRow(int row, std::span<const RowClipPoint> in, RowClipPoint* out, int kind);
