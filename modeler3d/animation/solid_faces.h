// The planar face kernel of the solid builder: pooled vertices, half-edges,
// loops, faces and crossing points in double precision; plane predicates
// with fixed tolerances; intersecting faces along their common segment,
// welding coincident vertices, merging coplanar neighbours, point-in-face
// tests, self-intersection repair and the outline edges of a set of faces.
// Results: 0 success, -1 cancelled, -3 or -13 no memory, -4 iteration limit,
// -5 geometric inconsistency or bad argument, -9 ring too long.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct SolidVertex {
  SolidVertex* next;
  SolidVertex* previous;
  double x, y, z;
  std::int16_t index;  // -1 for a new vertex
  double tolerance;
};

inline constexpr std::uint16_t kEdgeTouching = 0x4;  // bit 2
inline constexpr std::uint16_t kEdgeVisited = 0x8;   // bit 3

struct SolidHalfEdge {
  SolidHalfEdge* next;  // in its ring
  SolidHalfEdge* previous;
  SolidVertex* start;
  std::int16_t word;
  std::uint16_t flags;
  std::int16_t kind;  // kinds 1 and 2 can be left out of outlines
  std::int32_t word2;
  double dx, dy, dz;  // unit direction to the next half-edge's start
};

struct SolidLoop {
  SolidLoop* next;
  SolidLoop* previous;
  SolidHalfEdge* first;
};

inline constexpr std::uint32_t kFaceToleranceComputed = 0x4;

struct SolidFace {
  SolidFace* next;
  SolidFace* previous;
  SolidLoop* firstLoop;  // the outer loop; the others are holes
  std::uint32_t flags;
  double nx, ny, nz, d;  // points p of the plane satisfy n.p = d
  double tolerance;
  std::int32_t word1, word2;
};

struct CrossingPoint {
  CrossingPoint* next;
  CrossingPoint* previous;
  CrossingPoint* sortedNext;
  CrossingPoint* sortedPrevious;
  double t;
  std::int32_t type;  // 0 and 2 open a stretch inside the face, 1 and 3 close it
  SolidHalfEdge* edge;
  SolidFace* face;
  SolidLoop* loop;
  double x, y, z;
  std::int32_t vertexMark;  // 1 at a vertex, 0 on an edge
};

// A chain of face lists for MergeFacesIntoRegions.
struct SolidFaceList {
  SolidFaceList* next;
  SolidFace* faces;
};

// What the kernel needs of the outline builder and the application.
class SolidKernelServices {
 public:
  virtual ~SolidKernelServices() = default;
  virtual int MakeEdgePair(SolidHalfEdge* edge, SolidHalfEdge** pair) = 0;
  virtual int StitchEdgePair(SolidHalfEdge* pair, SolidFace** faces) = 0;
  virtual void SweepEmptyLoops(SolidFace** faces) = 0;
  // ProgressMonitor::CheckCancel: non-zero when the user has cancelled.
  virtual int CheckCancel() = 0;
};
SolidKernelServices& SolidServices();
void InstallSolidKernelServices(SolidKernelServices* services);

SolidVertex* NewSolidVertex();
SolidHalfEdge* NewSolidHalfEdge();
SolidLoop* NewSolidLoop();
SolidFace* NewSolidFace();
CrossingPoint* NewCrossingPoint();
void FreeSolidVertex(SolidVertex* record);
void FreeSolidHalfEdge(SolidHalfEdge* record);
void FreeSolidLoop(SolidLoop* record);
void FreeSolidFace(SolidFace* record);
void FreeCrossingPoint(CrossingPoint* record);
// Hands every record back; a few blocks of each kind stay mapped for reuse.
void FreeSolidPools();
// Where the pools stand; rewinding to it hands back every record taken
// since, for work whose records are all dropped. Nothing made since may be
// used after the rewind.
struct SolidPoolMark {
  struct Cut {
    std::size_t block, used;
    bool started;
  };
  Cut vertices, halfEdges, loops, faces, crossings;
};
SolidPoolMark MarkSolidPools();
void RewindSolidPools(const SolidPoolMark& mark);

// The vector helpers run in every inner loop of the kernel and its
// builders, so they are defined here to be inlined.
inline constexpr double kCoincide = static_cast<double>(1e-7f);  // squared distance of points that coincide
inline constexpr double kNormalizeMin = 1e-31;

inline double DotVector3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// 0, leaving v as it is, when v is too short to give a direction.
inline int NormalizeVector3d(double v[3]) {
  const double sq = DotVector3(v, v);
  if (sq < kNormalizeMin) return 0;
  const double length = std::sqrt(sq);
  for (int c = 0; c < 3; ++c) v[c] /= length;
  return 1;
}
inline void NegateVector3(double v[3]) {
  for (int c = 0; c < 3; ++c) v[c] = -v[c];
}
// The cross product a x b; out may be a or b.
inline void CrossVector3(const double a[3], const double b[3], double out[3]) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}
// A vertex's point and a half-edge's unit direction as vectors.
inline void VertexPoint(const SolidVertex* v, double p[3]) {
  p[0] = v->x;
  p[1] = v->y;
  p[2] = v->z;
}
inline void HalfEdgeDirection(const SolidHalfEdge* e, double d[3]) {
  d[0] = e->dx;
  d[1] = e->dy;
  d[2] = e->dz;
}
inline int PointsCoincide(const double a[3], const double b[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz < kCoincide ? 1 : 0;
}
double LineParameter(const double point[3], const double linePoint[3], const double direction[3]);
int ClosestPointOnLines(const double pointA[3], const double dirA[3], const double pointB[3], const double dirB[3],
                        double out[3], double* t, int checkParallel);
int PlaneIntersectionLine(const SolidFace* a, const SolidFace* b, double point[3], double direction[3]);
int ClassifyAgainstPlane(const SolidFace* face, const double point[3], double tolerance);

int SameVertexPair(const SolidHalfEdge* a, const SolidHalfEdge* b);
int SameSegment(const SolidHalfEdge* a, const SolidHalfEdge* b);
int FaceHasSegment(const SolidFace* face, const SolidHalfEdge* edge);

int IntersectFaces(SolidFace* a, SolidFace* b, int mode);
int IntersectFaceWithList(SolidFace* face, SolidFace* list, int mode);
int CollectOutlineEdges(SolidFace* faces, SolidFace* others, int skipKinds, std::vector<SolidHalfEdge*>* edges);
int MergeFacesIntoRegions(SolidFaceList* lists);
// Pairs of distinct vertices that lie close enough to be welded.
using CoincidentPairs = std::vector<std::pair<SolidVertex*, SolidVertex*>>;
// With directionsSet, the caller vouches that every half-edge's direction
// was set from its ends, and only those whose ends move are set again.
// known, when given, stands for the search: the pairs FindCoincidentVertices
// gives, or, for a caller welding faces at the same points again, those
// pairs with its new vertices in place of the earlier ones.
int WeldVertices(SolidFace* faces, bool directionsSet = false, const CoincidentPairs* known = nullptr);
// The starts of the faces' half-edges as WeldVertices numbers them, and the
// pairs of them it finds coincident, in the order it finds them: for a
// caller that looks at them before it welds with them as known pairs.
struct CoincidentStarts {
  std::vector<SolidHalfEdge*> halfEdges;  // faces, loops and rings in list order
  std::vector<SolidVertex*> vertices;     // the distinct starts, numbered in the order first met
  std::vector<std::uint32_t> at;          // each half-edge's start
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
};
// -4 where the weld would stop for too many faces or a ring too long.
int FindCoincidentVertices(SolidFace* faces, CoincidentStarts* starts);
// WeldVertices with the pairs of the starts FindCoincidentVertices gave for
// the same faces, unchanged since, without numbering them again.
int WeldVertices(SolidFace* faces, const CoincidentStarts& starts, bool directionsSet);
// Whether MergeCoplanarFaces takes two planes, n . p = d each, for one.
inline constexpr double kCoplanarOffset = 0.01;
inline constexpr double kCoplanarDot = 0.9999996;
inline bool PlanesCoplanar(double da, const double na[3], double db, const double nb[3]) {
  return !(std::fabs(da - db) > kCoplanarOffset) && !(DotVector3(na, nb) <= kCoplanarDot);
}
int MergeCoplanarFaces(SolidFace** faces);
int PointInFace(const SolidFace* face, const double point[3]);
int FixSelfIntersections(SolidLoop* loop);
int SolidKernelHook(void* data);
int CheckFaceEdges(SolidFace* face);

// Helpers for the builders: a ring through the given vertices (directions
// set), a face with its plane from its outer ring, and the unit direction of
// a half-edge recomputed from its ends.
SolidLoop* MakeRing(const std::vector<SolidVertex*>& vertices);
SolidLoop* MakeRing(std::span<SolidVertex* const> vertices);
int ComputeFacePlane(SolidFace* face);
inline void SetHalfEdgeDirection(SolidHalfEdge* edge) {
  double d[3] = {edge->next->start->x - edge->start->x, edge->next->start->y - edge->start->y,
                 edge->next->start->z - edge->start->z};
  NormalizeVector3d(d);
  edge->dx = d[0];
  edge->dy = d[1];
  edge->dz = d[2];
}
