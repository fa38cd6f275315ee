// A model polygon with the hole polygons behind it as a list of triangles of
// its vertices: directly for a triangle or a quadrilateral, otherwise by the
// greedy triangulation.
#pragma once

#include <cstdint>

#include "geometry/pools.h"

struct PolygonTriangle {
  std::int32_t vertex[3];  // model vertex numbers
  std::int32_t edge[3];    // global edge numbers of the corners, in the same order
  std::int32_t cornerValue[3];
  std::int16_t cornerIndex[3];
  std::int16_t spare;
};
static_assert(sizeof(PolygonTriangle) == 44);

struct TriangulationRequest {
  std::int16_t model;
  std::int16_t polygon;
  PolygonTriangle* triangles;
  PoolHandle pool;
  std::int32_t count;
  std::int32_t ready;
  std::int32_t cursor;
  std::int32_t reversed;
};

inline constexpr std::uint32_t kPolygonHole = 0x02;
inline constexpr std::uint32_t kPolygonWindingReversed = 0x40;

int InitTriangulation(TriangulationRequest* request, std::int16_t model, std::int16_t polygon, int reversed);
// 0; -1 when a model read fails, a pool cannot be had or the triangulation
// fails; or a triangle operation's own code (kHalfEdgeNoMemory).
int TriangulatePolygon(TriangulationRequest* request);
// -1 unless ready; the first triangle, NULL when there are none.
int FirstTriangle(TriangulationRequest* request, PolygonTriangle** triangle);
// -1 unless ready or past the end; NULL exactly at the end.
int NextTriangle(TriangulationRequest* request, PolygonTriangle** triangle);
int AllocTriangleList(TriangulationRequest* request, std::int32_t n);
int ReleaseTriangles(TriangulationRequest* request);
int SetTriangleVertices(PolygonTriangle* triangle, std::int32_t a, std::int32_t b, std::int32_t c);
int GetTriangleVertices(const PolygonTriangle* triangle, std::int32_t out[3]);
int SetTriangleEdges(PolygonTriangle* triangle, std::int32_t a, std::int32_t b, std::int32_t c);
int GetTriangleEdges(const PolygonTriangle* triangle, std::int32_t out[3]);
