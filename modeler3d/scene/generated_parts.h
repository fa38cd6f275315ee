// Generated part meshes: the vertex positions of a mesh computed from its
// part's control points by uniformly shaped cubic Beta-splines, as one ring
// (kind 5) or a grid, with flat end caps removed once they cannot stay flat.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/part_records.h"
#include "geometry/vector3.h"

inline constexpr std::uint32_t kPartKindMask = 0x1f;
inline constexpr std::uint32_t kPartKindRing = 5;
inline constexpr std::uint32_t kPartFirstCap = 1u << 7;
inline constexpr std::uint32_t kPartLastCap = 1u << 8;
inline constexpr std::uint32_t kPartWrapColumns = 1u << 9;
inline constexpr std::uint32_t kPartWrapRows = 1u << 10;

// Ten coefficients from a control point's bias beta1 and tension beta2.
void BetaSplineCoefficients(double beta1, double beta2, double k[10]);
// The four basis weights at u.
void BetaBasis(const double k[10], double u, double weights[4]);

// 1 when the part is generated and its mesh was recomputed, else 0.
int RegeneratePartMesh(std::int16_t part);
// The segments ending at control points k .. k + 3 of the current part; 0
// when a vertex cannot be written.
int RegenerateRingSegments(std::int32_t count, int c, std::int32_t k, std::int16_t model, int closed);
// n + 1 points for u = 0, 1/n, .., 1 with the first control point's shape.
void EvaluateBetaSegment(int n, const PartEntry points[4], std::span<Vector3> out);
// The vertices of grid cell (a, b) of the current part; 0 on a failed read or write.
int EvaluatePatchCell(int a, int b, int columnsC, int rowsR, int c, int wrapU, int wrapV, std::int16_t model);
// 1 when the vertices first..last lie in one plane (within 0.001).
int VertexRingIsPlanar(std::int16_t model, std::int32_t first, std::int32_t last);
// Removes one polygon of a stored model.
void DeleteModelPolygon(std::int16_t model, std::int32_t polygon);
