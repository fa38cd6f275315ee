// The triangulator's half-edges: directed edges kept in rings around their
// origin points, handed out from pool blocks of 1820 records that are all
// released together when a polygon set is done, and the test that rejects a
// candidate edge crossing or overlapping an accepted one.
#pragma once

#include <cstdint>

#include "geometry/pools.h"
#include "geometry/vector3.h"
#include "raster/line3.h"

struct TriHalfEdge;

// The triangulator's point: model vertex index, sequence number, the first
// half-edge of its ring, the ring cursor and its position.
struct TriVertex {
  std::int32_t vertexIndex;
  std::int32_t sequence;
  TriHalfEdge* ring;
  TriHalfEdge* cursor;
  Vector3 position;
};

int GetTriVertexPosition(const TriVertex* vertex, Vector3* out);
int GetTriVertexId(const TriVertex* vertex, std::int32_t* out);

struct TriHalfEdge {
  TriVertex* origin;
  TriHalfEdge* next;  // around the origin; the free list's next while free
  TriHalfEdge* prev;
  TriHalfEdge* twin;
  std::int32_t faceDone;
  Vector3 direction;  // unit vector toward the twin's origin
  std::int32_t boundary;
};

inline constexpr int kHalfEdgesPerBlock = 1820;
inline constexpr int kHalfEdgeBlockLimit = 256;
// The allocation failure the triangulator passes back to the polygon preparation.
inline constexpr int kHalfEdgeNoMemory = 254;

struct HalfEdgeBlockList {
  PoolHandle handles[kHalfEdgeBlockLimit];
  std::uint16_t count;
};
extern TriHalfEdge* HalfEdgeFreeList;
extern HalfEdgeBlockList HalfEdgeBlocks;

// 0 with a record whose next, prev, twin and origin are cleared; when no
// block can be had (no memory, or 256 blocks held) prints the message,
// answers kHalfEdgeNoMemory and a NULL record.
int AllocHalfEdge(TriHalfEdge** out);
int FreeHalfEdge(TriHalfEdge* edge);
// Frees every block; every record becomes invalid.
int ReleaseHalfEdgeBlocks();

int SetHalfEdgeOrigin(TriHalfEdge* edge, TriVertex* origin);
int GetHalfEdgeOrigin(const TriHalfEdge* edge, TriVertex** out);
int SetHalfEdgeNext(TriHalfEdge* edge, TriHalfEdge* next);
int GetHalfEdgeNext(const TriHalfEdge* edge, TriHalfEdge** out);
int SetHalfEdgePrev(TriHalfEdge* edge, TriHalfEdge* prev);
int GetHalfEdgePrev(const TriHalfEdge* edge, TriHalfEdge** out);
int SetHalfEdgeTwin(TriHalfEdge* edge, TriHalfEdge* twin);
int GetHalfEdgeTwin(const TriHalfEdge* edge, TriHalfEdge** out);
int SetHalfEdgeFaceDone(TriHalfEdge* edge, std::int32_t value);
int GetHalfEdgeFaceDone(const TriHalfEdge* edge, std::int32_t* out);
int SetHalfEdgeBoundary(TriHalfEdge* edge, std::int32_t value);
int GetHalfEdgeBoundary(const TriHalfEdge* edge, std::int32_t* out);
int GetHalfEdgeDirection(const TriHalfEdge* edge, Vector3* out);
int GetTwinOrigin(const TriHalfEdge* edge, TriVertex** out);
// -1 (direction unchanged) for a zero-length edge.
int ComputeHalfEdgeDirection(TriHalfEdge* edge);
// out 1 when candidate b crosses or overlaps accepted edge a; -1 on a numeric failure.
int HalfEdgesOverlap(const TriHalfEdge* a, const TriHalfEdge* b, int* out);
// The line of an edge as the overlap test takes it: -1 when its direction
// cannot be normalised.
int HalfEdgeLine(const TriHalfEdge* edge, Line3* line);
// HalfEdgesOverlap with both lines made before.
int HalfEdgeLinesOverlap(const TriHalfEdge* a, const Line3& lineA, const TriHalfEdge* b, const Line3& lineB, int* out);
