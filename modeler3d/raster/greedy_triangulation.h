// Greedy triangulation of a polygon with holes: every pair of corners,
// shortest first, becomes an edge when it crosses no edge present and leaves
// both corners into the inside; the faces of the resulting planar edge
// structure are the triangles.
#pragma once

#include <cstdint>

#include "geometry/pools.h"
#include "geometry/vector3.h"
#include "raster/tri_half_edges.h"

using TriPoint = TriVertex;

struct TriPair {
  double distance;
  std::int32_t first;
  std::int32_t second;
};
static_assert(sizeof(TriPair) == 16);

struct TriangulationSet {
  std::int32_t capacity;     // points the set can hold
  std::int32_t cornerCount;  // corners of the polygon, holes included
  std::int32_t pointCount;
  std::int32_t edgeCount;
  std::int32_t edgeCapacity;  // 3h + 2n - 3
  std::int32_t value;
  std::int32_t pairCount;
  TriPoint* points;
  TriHalfEdge** edges;
  TriPair* pairs;
  PoolHandle pointPool;
  PoolHandle edgePool;
  PoolHandle pairPool;
  std::int32_t addingPoints;
  std::int32_t addingEdges;
  Vector3 normal;
  std::int32_t holes;
};

struct TriangulationRequest;

// Each answers 0; -1 on misuse (wrong state, full table); -2 when a pool
// block cannot be had.
int BeginTriangulation(TriangulationSet* set, std::int32_t n, std::int32_t corners, std::int32_t value,
                       const Vector3* normal, std::int32_t holes);
int BeginPoints(TriangulationSet* set);
int EndPoints(TriangulationSet* set);
int AddPoint(TriangulationSet* set, const TriPoint* point, std::int32_t* index);
int BeginEdges(TriangulationSet* set);
int EndEdges(TriangulationSet* set);
// 1 (nothing added) when check is 1 and the edge crosses one present; the
// allocator's kHalfEdgeNoMemory when no half-edge can be had.
int AddBoundaryEdge(TriangulationSet* set, std::int32_t a, std::int32_t b, int check);
// Fills the request's triangle list; the set's pools and every half-edge
// are released whatever the result.
int Triangulate(TriangulationSet* set, TriangulationRequest* request);
int ReleaseTriangulationPools(TriangulationSet* set);

int SetPointPosition(TriPoint* point, const Vector3* position);
int GetPointPosition(const TriPoint* point, Vector3* out);
int SetPointVertex(TriPoint* point, std::int32_t vertex);
int GetPointVertex(const TriPoint* point, std::int32_t* out);
int SetPointSequence(TriPoint* point, std::int32_t sequence);
int GetPointSequence(const TriPoint* point, std::int32_t* out);
int ClearPoint(TriPoint* point);
int PointDistance(const TriPoint* a, const TriPoint* b, double* out);
int PointHasEdgeTo(const TriPoint* a, const TriPoint* b, int* out);
// The ring from its first half-edge: RingFirst resets the cursor, RingNext
// gives the next until the ring closes (then NULL).
TriHalfEdge* RingFirst(TriPoint* point);
TriHalfEdge* RingNext(TriPoint* point);
int SetRingCursor(TriPoint* point, TriHalfEdge* edge);
// The boundary half-edges arriving at and leaving a point; -1 when either is missing.
int FindBoundaryEdges(const TriPoint* point, TriHalfEdge** arriving, TriHalfEdge** leaving);
