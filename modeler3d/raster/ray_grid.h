// The ray tracer's geometry: triangles with their planes and barycentric
// weights, the uniform grid the triangles are filed into and walked through
// by rays, and the colour vectors traced colours are summed in.
#pragma once

#include <cstdint>

#include "raster/raster_memory.h"

// Where a ray met a triangle: its parameter, the point and the weights of
// the corners a, b and c.
struct RayHit {
  double t;
  double point[3];
  double weight[3];
};

// n, d, the dominant axis and the edge vectors from the corners; flipped
// cleared. Nonzero when a value leaves the float range.
int SetupRayTriangle(RayTriangle* triangle);
// 1 with the hit between tMin and tMax, 0 without.
int IntersectRayTriangle(const RayTriangle& triangle, const double origin[3], const double direction[3], double tMin,
                         double tMax, RayHit* hit);
// The weights of a point (a, b, c), held to the triangle.
void ClampedBarycentric(const RayTriangle& triangle, const double point[3], double weight[3]);
// The weighted corner normals, normalised: -1 when they cancel out.
int InterpolateTriangleNormal(const RayTriangle& triangle, const double weight[3], double out[3]);
void InterpolateTrianglePoint(const RayTriangle& triangle, const double weight[3], double out[3]);
// For each light and each of its three values the weighted corner sum, truncated.
void InterpolateHitLightValues(const RayTriangle& triangle, const double weight[3], int lights, std::int32_t* out);
void FlipRayTriangle(RayTriangle* triangle);
// n and d, negated for a flipped triangle.
void GetTrianglePlane(const RayTriangle& triangle, double n[3], double* d);

// 0, or -2 when the cell table cannot be had; count is the wanted cell count.
int SetupRayGrid(RayGrid* grid, const double minimum[3], const double maximum[3], std::int32_t count);
// The point times the scale, less the origin first when relative is 1.
int ToGridCoordinates(const RayGrid& grid, const double point[3], int relative, double out[3]);
// 0, 254 when a cell node cannot be had, -1 for a cell outside the table.
int AddTriangleToGrid(RayGrid* grid, RayTriangle* triangle);
// Packs the cell lists for the walk, keeping their order: 0, or -1 when the
// memory cannot be had (the walk keeps the lists). Filing another triangle
// unpacks the grid.
int PackRayGrid(RayGrid* grid);
// 0 with hit 1 and the nearest triangle met between tMin and tMax (ignore
// left out), or hit 0; -1 when the walk leaves the table.
int TraceRayInGrid(const RayGrid& grid, const double origin[3], const double direction[3], const RayTriangle* ignore,
                   double tMin, double tMax, int* hit, RayTriangle** triangle, RayHit* record);

struct ColourVector {
  double red, green, blue;
};
void ColourFromBytes(ColourVector* colour, const std::uint8_t bgr[3]);
void ColourToBytes(const ColourVector& colour, std::uint8_t bgr[3]);
void AddColours(ColourVector* a, const ColourVector& b);
void ScaleColour(ColourVector* a, double f);
void ClearColour(ColourVector* a);
