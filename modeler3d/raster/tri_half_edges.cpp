/*
 * Keeps half-edge records in a pool of fixed-size blocks and answers geometric questions about
 * them. Records are taken from and returned to a free list threaded through their own next and
 * prev links; blocks are added on demand up to a limit and go back together in
 * ReleaseHalfEdgeBlocks. The accessors check nothing, so an edge needs its origin, its twin and
 * the twin's origin before its direction is computed, and its direction before it is tested for
 * overlap.
 */
#include "raster/tri_half_edges.h"

#include <cstdio>

#include "raster/line3.h"

TriHalfEdge* HalfEdgeFreeList = nullptr;
HalfEdgeBlockList HalfEdgeBlocks{};

namespace {

constexpr double kOverlapTolerance = 1e-5;

int RefuseBlock(TriHalfEdge** out) {
  std::printf("Unable to allocate memory for triangularization\n");
  std::fflush(stdout);
  *out = nullptr;
  return kHalfEdgeNoMemory;
}

// Chains a new block's records into the free list.
bool TakeBlock() {
  if (HalfEdgeBlocks.count >= kHalfEdgeBlockLimit) return false;
  PoolHandle handle = -1;
  if (PoolAlloc(kHalfEdgesPerBlock * sizeof(TriHalfEdge), 0, 1, &handle) != 0) return false;
  auto* records = static_cast<TriHalfEdge*>(PoolElementPtr(handle, 0));
  if (!records) {
    PoolFree(&handle);
    return false;
  }
  // The handle is recorded once the records are reachable, so a block given back above never
  // enters the list.
  HalfEdgeBlocks.handles[HalfEdgeBlocks.count++] = handle;
  for (int i = 0; i < kHalfEdgesPerBlock; ++i) {
    records[i] = TriHalfEdge{};
    records[i].prev = i > 0 ? &records[i - 1] : nullptr;
    records[i].next = i + 1 < kHalfEdgesPerBlock ? &records[i + 1] : nullptr;
  }
  // This replaces the list head, so a block may be taken only when the list is empty, as
  // AllocHalfEdge ensures.
  HalfEdgeFreeList = records;
  return true;
}

}  // namespace

int GetTriVertexPosition(const TriVertex* vertex, Vector3* out) {
  *out = vertex->position;
  return 0;
}

int GetTriVertexId(const TriVertex* vertex, std::int32_t* out) {
  *out = vertex->vertexIndex;
  return 0;
}

int AllocHalfEdge(TriHalfEdge** out) {
  if (!HalfEdgeFreeList && !TakeBlock()) return RefuseBlock(out);
  TriHalfEdge* edge = HalfEdgeFreeList;
  HalfEdgeFreeList = edge->next;
  // The head's prev is kept null, so a record handed out has a null prev without clearing it.
  if (HalfEdgeFreeList) HalfEdgeFreeList->prev = nullptr;
  edge->next = nullptr;
  edge->twin = nullptr;
  edge->origin = nullptr;
  *out = edge;
  return 0;
}

// Neighbours are not relinked here; links to this record have to be cut first, since its next and
// prev now serve the free list.
int FreeHalfEdge(TriHalfEdge* edge) {
  edge->prev = nullptr;
  edge->next = HalfEdgeFreeList;
  if (HalfEdgeFreeList) HalfEdgeFreeList->prev = edge;
  HalfEdgeFreeList = edge;
  return 0;
}

// Ends the life of every record at once, in use or free, so no half-edge pointer may be used past
// this call.
int ReleaseHalfEdgeBlocks() {
  for (int i = 0; i < HalfEdgeBlocks.count; ++i) PoolFree(&HalfEdgeBlocks.handles[i]);
  HalfEdgeBlocks.count = 0;
  HalfEdgeFreeList = nullptr;
  return 0;
}

int SetHalfEdgeOrigin(TriHalfEdge* edge, TriVertex* origin) {
  edge->origin = origin;
  return 0;
}
int GetHalfEdgeOrigin(const TriHalfEdge* edge, TriVertex** out) {
  *out = edge->origin;
  return 0;
}
int SetHalfEdgeNext(TriHalfEdge* edge, TriHalfEdge* next) {
  edge->next = next;
  return 0;
}
int GetHalfEdgeNext(const TriHalfEdge* edge, TriHalfEdge** out) {
  *out = edge->next;
  return 0;
}
int SetHalfEdgePrev(TriHalfEdge* edge, TriHalfEdge* prev) {
  edge->prev = prev;
  return 0;
}
int GetHalfEdgePrev(const TriHalfEdge* edge, TriHalfEdge** out) {
  *out = edge->prev;
  return 0;
}
int SetHalfEdgeTwin(TriHalfEdge* edge, TriHalfEdge* twin) {
  edge->twin = twin;
  return 0;
}
int GetHalfEdgeTwin(const TriHalfEdge* edge, TriHalfEdge** out) {
  *out = edge->twin;
  return 0;
}
int SetHalfEdgeFaceDone(TriHalfEdge* edge, std::int32_t value) {
  edge->faceDone = value;
  return 0;
}
int GetHalfEdgeFaceDone(const TriHalfEdge* edge, std::int32_t* out) {
  *out = edge->faceDone;
  return 0;
}
int SetHalfEdgeBoundary(TriHalfEdge* edge, std::int32_t value) {
  edge->boundary = value;
  return 0;
}
int GetHalfEdgeBoundary(const TriHalfEdge* edge, std::int32_t* out) {
  *out = edge->boundary;
  return 0;
}
int GetHalfEdgeDirection(const TriHalfEdge* edge, Vector3* out) {
  *out = edge->direction;
  return 0;
}
int GetTwinOrigin(const TriHalfEdge* edge, TriVertex** out) {
  *out = edge->twin->origin;
  return 0;
}

int ComputeHalfEdgeDirection(TriHalfEdge* edge) {
  Vector3 from{}, to{}, d{};
  GetTriVertexPosition(edge->origin, &from);
  GetTriVertexPosition(edge->twin->origin, &to);
  // Coincident ends have no direction, and the stored one is then left as it was.
  if (Vector3Difference(&d, &to, &from) != 0 || Vector3Normalize(&d) != 0) return -1;
  edge->direction = d;
  return 0;
}

// The line starts at the edge's origin and has a unit direction, so a parameter on it is the
// distance along the edge.
int HalfEdgeLine(const TriHalfEdge* edge, Line3* line) {
  *line = Line3{};
  Vector3 origin{};
  GetTriVertexPosition(edge->origin, &origin);
  Line3SetPoint(line, &origin);
  return Line3SetDirection(line, &edge->direction);
}

int HalfEdgesOverlap(const TriHalfEdge* a, const TriHalfEdge* b, int* out) {
  Line3 lineA{}, lineB{};
  if (HalfEdgeLine(a, &lineA) != 0 || HalfEdgeLine(b, &lineB) != 0) return -1;
  return HalfEdgeLinesOverlap(a, lineA, b, lineB, out);
}

int HalfEdgeLinesOverlap(const TriHalfEdge* a, const Line3& lineA, const TriHalfEdge* b, const Line3& lineB, int* out) {
  constexpr double e = kOverlapTolerance;
  Vector3 a1p{}, b1p{};
  GetTriVertexPosition(a->twin->origin, &a1p);
  GetTriVertexPosition(b->twin->origin, &b1p);
  std::int32_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  GetTriVertexId(a->origin, &a0);
  GetTriVertexId(a->twin->origin, &a1);
  GetTriVertexId(b->origin, &b0);
  GetTriVertexId(b->twin->origin, &b1);

  // Edges with a common vertex touch there anyway, so the directions decide. Equal starts or equal
  // ends need directions that agree (dot near 1); an end meeting a start needs opposite ones (near
  // -1), which is how an edge overlaps its twin.
  if (b0 == a0 || b0 == a1 || b1 == a0 || b1 == a1) {
    double s = 0;
    Vector3DotOrdered(&s, &lineA.direction, &lineB.direction);
    if (b0 == a0 || b1 == a1)
      *out = s > 1 - e ? 1 : 0;
    else
      *out = s < -1 + e ? 1 : 0;
    return 0;
  }
  LineRelation relation = kLinesParallel;
  double t = 0;
  Vector3 crossing{};
  if (Line3Intersect(&lineA, &lineB, &relation, &t, &crossing) != 0) return -1;
  double lengthA = 0;
  Line3ParameterOf(&lineA, &a1p, &lengthA);
  const auto onA = [&](double p) { return p >= -e && p <= lengthA + e; };
  *out = 0;
  if (relation == kLinesCrossing) {
    if (!onA(t)) return 0;
    double tB = 0, lengthB = 0;
    // A crossing that lies on a must also fall within b, measured along b's own line.
    Line3ParameterOf(&lineB, &crossing, &tB);
    Line3ParameterOf(&lineB, &b1p, &lengthB);
    *out = tB >= -e && tB <= lengthB + e ? 1 : 0;
  } else if (relation == kLinesCollinear) {
    // Here t is where b's origin lies along a, and far is where its end lies. With a from 0 to 10,
    // b from 5 to 15 gives t = 5 and overlaps; b from 12 to 15 does not.
    double far = 0;
    Line3ParameterOf(&lineA, &b1p, &far);
    *out = onA(t) || onA(far) ? 1 : 0;
  }
  return 0;
}
