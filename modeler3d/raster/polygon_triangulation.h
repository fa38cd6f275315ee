// A model polygon with the hole polygons behind it as a list of triangles of
// its vertices: directly for a triangle or a quadrilateral, otherwise by the
// greedy triangulation.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/pools.h"
#include "geometry/vector3.h"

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

// A polygon with its holes as the model store holds them: everything its
// triangles are made from.
struct PolygonRings {
  struct Corner {
    std::int32_t vertex;
    std::int32_t edge;  // global edge number
    Vector3 position;
    bool operator==(const Corner& other) const {
      return vertex == other.vertex && edge == other.edge && position.x == other.position.x &&
             position.y == other.position.y && position.z == other.position.z;
    }
  };
  std::int16_t model = 0;
  std::int16_t polygon = 0;
  std::int32_t firstEdge = 0;  // the model's first global edge number
  bool reversed = false;       // the caller's request
  bool turn = false;
  std::vector<int> sides;            // the outline's, then each hole's
  std::vector<bool> ringsReversed;   // each ring's winding flag
  std::vector<Corner> corners;       // the outline's, then each hole's
  bool operator==(const PolygonRings&) const = default;
};

// 0, or -1 when a model read fails or the rings hold fewer than 3 corners.
// firstEdge is the polygon's first edge within the model when the caller
// knows it, -1 to have it counted.
int ReadPolygonRings(std::int16_t model, std::int16_t polygon, int reversed, PolygonRings* out,
                     std::int32_t firstEdge = -1);
// The 1 or 2 triangles of a triangle or of a quadrilateral without holes,
// or 0 for a polygon that takes the greedy triangulation.
int DirectTriangles(const PolygonRings& rings, PolygonTriangle out[2]);
// TriangulatePolygon from rings already read.
int TriangulateRings(const PolygonRings& rings, TriangulationRequest* request);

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
