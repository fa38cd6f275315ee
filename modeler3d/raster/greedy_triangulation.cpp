#include "raster/greedy_triangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "raster/polygon_triangulation.h"

namespace {

// Both half-edges of the edge a to b, directions set (given, when the
// caller has them already); a NULL pair after giving back what was taken.
int MakeEdgePair(TriPoint* a, TriPoint* b, TriHalfEdge** from, TriHalfEdge** to, const Vector3* along = nullptr,
                 const Vector3* back = nullptr) {
  *from = *to = nullptr;
  if (const int code = AllocHalfEdge(from); code != 0) return code;
  if (const int code = AllocHalfEdge(to); code != 0) {
    FreeHalfEdge(*from);
    *from = nullptr;
    return code;
  }
  SetHalfEdgeOrigin(*from, a);
  SetHalfEdgeOrigin(*to, b);
  SetHalfEdgeTwin(*from, *to);
  SetHalfEdgeTwin(*to, *from);
  SetHalfEdgeFaceDone(*from, 0);
  SetHalfEdgeFaceDone(*to, 0);
  SetHalfEdgeBoundary(*from, 0);
  SetHalfEdgeBoundary(*to, 0);
  if (along && back) {
    (*from)->direction = *along;
    (*to)->direction = *back;
  } else if (ComputeHalfEdgeDirection(*from) != 0 || ComputeHalfEdgeDirection(*to) != 0) {
    FreeHalfEdge(*from);
    FreeHalfEdge(*to);
    *from = *to = nullptr;
    return -1;
  }
  return 0;
}

// Edges whose boxes lie apart by more than the overlap tolerance can
// neither cross nor overlap; the margin is generous, the exact test decides.
constexpr float kBoxMargin = 1e-3f;

struct EdgeBox {
  float low[3];
  float high[3];
};

EdgeBox BoxOf(const TriHalfEdge* edge) {
  const Vector3& a = edge->origin->position;
  const Vector3& b = edge->twin->origin->position;
  return {{std::min(a.x, b.x) - kBoxMargin, std::min(a.y, b.y) - kBoxMargin, std::min(a.z, b.z) - kBoxMargin},
          {std::max(a.x, b.x) + kBoxMargin, std::max(a.y, b.y) + kBoxMargin, std::max(a.z, b.z) + kBoxMargin}};
}

bool BoxesMeet(const EdgeBox& a, const EdgeBox& b) {
  for (int k = 0; k < 3; ++k)
    if (a.high[k] < b.low[k] || b.high[k] < a.low[k]) return false;
  return true;
}

// The table's edges filed in a grid over the points' box, so that a
// candidate meets only the edges near it: about one cell a point, on the
// box's two longest axes (the points lie in a plane).
class EdgeGrid {
 public:
  explicit EdgeGrid(const TriangulationSet& set) {
    for (int k = 0; k < 3; ++k) {
      low_[k] = 1e30f;
      high_[k] = -1e30f;
    }
    for (std::int32_t i = 0; i < set.pointCount; ++i) {
      const float p[3] = {set.points[i].position.x, set.points[i].position.y, set.points[i].position.z};
      for (int k = 0; k < 3; ++k) {
        low_[k] = std::min(low_[k], p[k]);
        high_[k] = std::max(high_[k], p[k]);
      }
    }
    double extent[3], sorted[3];
    for (int k = 0; k < 3; ++k) sorted[k] = extent[k] = std::max(double{high_[k] - low_[k]}, 1e-6);
    std::sort(sorted, sorted + 3);
    const double cell = std::sqrt(sorted[1] * sorted[2] / std::max<std::int32_t>(set.pointCount, 1));
    for (int k = 0; k < 3; ++k) {
      cells_[k] = static_cast<int>(std::clamp(extent[k] / std::max(cell, 1e-9), 1.0, 256.0));
      scale_[k] = cells_[k] / extent[k];
    }
    grid_.resize(static_cast<std::size_t>(cells_[0]) * static_cast<std::size_t>(cells_[1]) *
                 static_cast<std::size_t>(cells_[2]));
    for (int i = 0; i < set.edgeCount; ++i) Add(i, set.edges[i]);
  }
  void Add(int edge, const TriHalfEdge* half) {
    const auto at = static_cast<std::size_t>(edge);
    if (at >= stamps_.size()) {
      stamps_.resize(at + 1, 0);
      filed_.resize(at + 1);
    }
    FiledEdge& kept = filed_[at];
    kept.made = HalfEdgeLine(half, &kept.line) == 0;
    kept.box = BoxOf(half);
    Visit(kept.box, [&](std::vector<int>& cell) { cell.push_back(edge); });
  }
  // The edge's line for the overlap test, null when it has none.
  const Line3* LineOf(int edge) const {
    const FiledEdge& line = filed_[static_cast<std::size_t>(edge)];
    return line.made ? &line.line : nullptr;
  }
  const EdgeBox& BoxOfEdge(int edge) const { return filed_[static_cast<std::size_t>(edge)].box; }
  // Calls f once for every edge filed in a cell the box touches.
  template <class F>
  int ForEachNear(const EdgeBox& box, F f) {
    ++query_;
    int result = 0;
    Visit(box, [&](std::vector<int>& cell) {
      for (const int edge : cell) {
        if (result != 0 || stamps_[static_cast<std::size_t>(edge)] == query_) continue;
        stamps_[static_cast<std::size_t>(edge)] = query_;
        result = f(edge);
      }
    });
    return result;
  }

 private:
  template <class F>
  void Visit(const EdgeBox& box, F f) {
    int from[3], to[3];
    for (int k = 0; k < 3; ++k) {
      from[k] = std::clamp(static_cast<int>((box.low[k] - low_[k]) * scale_[k]), 0, cells_[k] - 1);
      to[k] = std::clamp(static_cast<int>((box.high[k] - low_[k]) * scale_[k]), 0, cells_[k] - 1);
    }
    for (int z = from[2]; z <= to[2]; ++z)
      for (int y = from[1]; y <= to[1]; ++y)
        for (int x = from[0]; x <= to[0]; ++x)
          f(grid_[(static_cast<std::size_t>(z) * static_cast<std::size_t>(cells_[1]) + static_cast<std::size_t>(y)) *
                      static_cast<std::size_t>(cells_[0]) +
                  static_cast<std::size_t>(x)]);
  }

  float low_[3];
  float high_[3];
  int cells_[3];
  double scale_[3];
  // What the crossing test takes of a filed edge, made as it is filed.
  struct FiledEdge {
    Line3 line;
    bool made;
    EdgeBox box;
  };
  std::vector<std::vector<int>> grid_;
  std::vector<int> stamps_;
  std::vector<FiledEdge> filed_;
  int query_ = 0;
};

// The grid of the triangulation running, while its pairs are offered.
EdgeGrid* ActiveGrid = nullptr;

// 1 when the candidate crosses an edge of the table, -1 on a numeric failure.
int CrossesTable(const TriangulationSet& set, const TriHalfEdge* candidate) {
  const EdgeBox box = BoxOf(candidate);
  if (ActiveGrid) {
    // Each line and box is made once, the table's as their edges are filed.
    Line3 line{};
    const bool made = HalfEdgeLine(candidate, &line) == 0;
    return ActiveGrid->ForEachNear(box, [&](int i) {
      if (!BoxesMeet(box, ActiveGrid->BoxOfEdge(i))) return 0;
      const Line3* accepted = ActiveGrid->LineOf(i);
      int crossing = 0;
      if (!accepted || !made || HalfEdgeLinesOverlap(set.edges[i], *accepted, candidate, line, &crossing) != 0)
        return -1;
      return crossing ? 1 : 0;
    });
  }
  for (int i = 0; i < set.edgeCount; ++i) {
    if (!BoxesMeet(box, BoxOf(set.edges[i]))) continue;
    int crossing = 0;
    if (HalfEdgesOverlap(set.edges[i], candidate, &crossing) != 0) return -1;
    if (crossing) return 1;
  }
  return 0;
}

// Links h into its origin's ring, kept in order of increasing angle from the
// ring's first edge, turning from its direction toward direction x normal.
void InsertIntoRing(TriHalfEdge* h, const Vector3& m) {
  TriPoint* point = h->origin;
  TriHalfEdge* q = point->ring;
  if (!q) {
    point->ring = h;
    h->next = h->prev = h;
    return;
  }
  Vector3 w{};
  Vector3Cross(&w, &m, &q->direction);
  double s0 = 0, c0 = 0;
  Vector3DotOrdered(&s0, &h->direction, &w);
  Vector3DotOrdered(&c0, &h->direction, &q->direction);
  TriHalfEdge* passed = q;
  TriHalfEdge* r = q->next;
  for (; r != q; passed = r, r = r->next) {
    double s = 0, cr = 0;
    Vector3DotOrdered(&s, &r->direction, &w);
    Vector3DotOrdered(&cr, &r->direction, &q->direction);
    if (s0 <= 0 && (s > 0 || cr < c0)) break;
    if (s0 > 0 && s > 0 && cr > c0) break;
  }
  h->prev = passed;
  h->next = r;
  passed->next = h;
  r->prev = h;
}

// Whether direction d leaves the corner into the polygon's inside.
bool LeavesInside(const TriPoint* corner, const Vector3& d, const Vector3& m) {
  TriHalfEdge *arriving = nullptr, *leaving = nullptr;
  if (FindBoundaryEdges(corner, &arriving, &leaving) != 0) return false;
  const Vector3 c = arriving->direction, e = leaving->direction;
  Vector3 w{};
  Vector3Cross(&w, &m, &c);
  double ew = 0, dw = 0, ec = 0, dc = 0;
  Vector3DotOrdered(&ew, &e, &w);
  Vector3DotOrdered(&dw, &d, &w);
  Vector3DotOrdered(&ec, &e, &c);
  Vector3DotOrdered(&dc, &d, &c);
  if (ew >= 0) return dw < 0 || ec < dc;
  return dw <= 0 && ec > dc;
}

// 1 when the pair became an edge, 0 when refused, -1 with a full table or a
// numeric failure, or the allocator's code. The corner tests are cheap and
// refuse most pairs, so they run on the pair's direction before any
// half-edge is made; the crossing test only for pairs that leave both
// corners inward.
int OfferPair(TriangulationSet* set, std::int32_t a, std::int32_t b) {
  if (set->edgeCount >= set->edgeCapacity) return -1;
  Vector3 d{};
  if (Vector3Difference(&d, &set->points[b].position, &set->points[a].position) != 0 || Vector3Normalize(&d) != 0)
    return -1;
  // The way back, as normalising a - b gives it: each component negated,
  // except that a difference of exactly 0 keeps the sign a - b gives it.
  const Vector3& pa = set->points[a].position;
  const Vector3& pb = set->points[b].position;
  const auto reverse = [](float forward, float from, float to) {
    const double difference = double{from} - to;
    return difference == 0 ? static_cast<float>(difference) : -forward;
  };
  const Vector3 back{reverse(d.x, pa.x, pb.x), reverse(d.y, pa.y, pb.y), reverse(d.z, pa.z, pb.z)};
  if (!LeavesInside(&set->points[a], d, set->normal) || !LeavesInside(&set->points[b], back, set->normal)) return 0;
  TriHalfEdge *from = nullptr, *to = nullptr;
  if (const int code = MakeEdgePair(&set->points[a], &set->points[b], &from, &to, &d, &back); code != 0) return code;
  const int crossing = CrossesTable(*set, from);
  if (crossing == 0) {
    InsertIntoRing(from, set->normal);
    InsertIntoRing(to, set->normal);
    if (ActiveGrid) ActiveGrid->Add(set->edgeCount, from);
    set->edges[set->edgeCount++] = from;
    return 1;
  }
  FreeHalfEdge(from);
  FreeHalfEdge(to);
  return crossing < 0 ? -1 : 0;
}

int CompareDistances(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

int BuildPairs(TriangulationSet* set) {
  const std::uint64_t n = static_cast<std::uint64_t>(set->pointCount);
  const std::uint64_t pairs = n * (n - 1) / 2;
  if (pairs == 0) return 0;
  if (pairs * sizeof(TriPair) > 0xFFFFFFFFu) return -2;
  if (PoolAlloc(static_cast<std::uint32_t>(pairs), 0, sizeof(TriPair), &set->pairPool) != 0) return -2;
  set->pairs = static_cast<TriPair*>(PoolElementPtr(set->pairPool, 0));
  if (!set->pairs) return -2;
  set->pairCount = 0;
  for (std::int32_t i = 0; i < set->pointCount; ++i)
    for (std::int32_t j = i + 1; j < set->pointCount; ++j) {
      int joined = 0;
      PointHasEdgeTo(&set->points[i], &set->points[j], &joined);
      if (joined) continue;
      double distance = 0;
      PointDistance(&set->points[i], &set->points[j], &distance);
      // Two corners at one place (an outline that returns to a point) make
      // no edge: it would have no direction.
      if (!(distance > 0)) continue;
      set->pairs[set->pairCount++] = TriPair{distance, i, j};
    }
  std::stable_sort(set->pairs, set->pairs + set->pairCount,
                   [](const TriPair& x, const TriPair& y) { return CompareDistances(x.distance, y.distance) < 0; });
  return 0;
}

// The faces of the edge structure, each once, the outside never.
int EmitTriangles(TriangulationSet* set, TriangulationRequest* request) {
  // A whole triangulation has 3h + 2n - 3 edges and 2h + n - 2 triangles.
  const std::int32_t expected = (2 * set->edgeCapacity - set->pointCount) / 3;
  if (expected <= 0) return -1;
  if (AllocTriangleList(request, expected) != 0) return -2;
  std::int32_t emitted = 0;
  std::vector<const TriPoint*> corners;
  for (std::int32_t p = 0; p < set->pointCount; ++p) {
    TriPoint* a = &set->points[p];
    for (TriHalfEdge* e = RingFirst(a); e; e = RingNext(a)) {
      if (e->faceDone) continue;
      // The face's corners in order. The search may fall a diagonal short
      // where coinciding or collinear corners refused one: such a face of
      // more than three corners is cut as a fan from its first.
      corners.clear();
      TriHalfEdge* h = e;
      do {
        SetHalfEdgeFaceDone(h, 1);
        corners.push_back(h->origin);
        h = h->next->twin;
      } while (h != e && !h->faceDone && static_cast<std::int32_t>(corners.size()) <= set->pointCount);
      if (h != e || corners.size() < 3) return -1;
      for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
        if (emitted >= expected) return -1;
        PolygonTriangle& triangle = request->triangles[emitted++];
        SetTriangleVertices(&triangle, corners[0]->vertexIndex, corners[k]->vertexIndex, corners[k + 1]->vertexIndex);
        SetTriangleEdges(&triangle, corners[0]->sequence, corners[k]->sequence, corners[k + 1]->sequence);
      }
    }
  }
  request->count = emitted;
  return 0;
}

}  // namespace

int BeginTriangulation(TriangulationSet* set, std::int32_t n, std::int32_t corners, std::int32_t value,
                       const Vector3* normal, std::int32_t holes) {
  *set = TriangulationSet{};
  set->pointPool = set->edgePool = set->pairPool = -1;
  if (n < 3 || holes < 0) return -1;
  if (std::uint64_t{static_cast<std::uint32_t>(n)} * sizeof(TriPoint) > 0xFFFFFFFFu) return -2;
  if (PoolAlloc(static_cast<std::uint32_t>(n), 0, sizeof(TriPoint), &set->pointPool) != 0) return -2;
  set->points = static_cast<TriPoint*>(PoolElementPtr(set->pointPool, 0));
  if (!set->points) {
    PoolFree(&set->pointPool);
    return -2;
  }
  set->capacity = n;
  set->cornerCount = corners;
  set->edgeCapacity = 3 * holes + 2 * n - 3;
  set->value = value;
  set->normal = *normal;
  set->holes = holes;
  return 0;
}

int BeginPoints(TriangulationSet* set) {
  if (!set->points || set->addingEdges) return -1;
  set->addingPoints = 1;
  return 0;
}

int EndPoints(TriangulationSet* set) {
  if (!set->addingPoints) return -1;
  set->addingPoints = 0;
  return 0;
}

int AddPoint(TriangulationSet* set, const TriPoint* point, std::int32_t* index) {
  if (!set->addingPoints || set->pointCount >= set->capacity) return -1;
  TriPoint& stored = set->points[set->pointCount];
  stored = *point;
  stored.ring = stored.cursor = nullptr;
  *index = set->pointCount++;
  return 0;
}

int BeginEdges(TriangulationSet* set) {
  if (!set->points || set->addingPoints || set->edgePool != -1) return -1;
  const auto capacity = static_cast<std::uint32_t>(std::max(set->edgeCapacity, 1));
  if (PoolAlloc(capacity, 0, sizeof(TriHalfEdge*), &set->edgePool) != 0) return -2;
  set->edges = static_cast<TriHalfEdge**>(PoolElementPtr(set->edgePool, 0));
  if (!set->edges) {
    PoolFree(&set->edgePool);
    return -2;
  }
  set->addingEdges = 1;
  return 0;
}

int EndEdges(TriangulationSet* set) {
  if (!set->addingEdges) return -1;
  set->addingEdges = 0;
  return 0;
}

int AddBoundaryEdge(TriangulationSet* set, std::int32_t a, std::int32_t b, int check) {
  if (!set->addingEdges || set->edgeCount >= set->edgeCapacity) return -1;
  if (a < 0 || b < 0 || a >= set->pointCount || b >= set->pointCount || a == b) return -1;
  TriHalfEdge *from = nullptr, *to = nullptr;
  if (const int code = MakeEdgePair(&set->points[a], &set->points[b], &from, &to); code != 0) return code;
  SetHalfEdgeFaceDone(to, 1);
  SetHalfEdgeBoundary(from, 1);
  SetHalfEdgeBoundary(to, 1);
  if (check == 1) {
    const int crossing = CrossesTable(*set, from);
    if (crossing != 0) {
      FreeHalfEdge(from);
      FreeHalfEdge(to);
      return crossing < 0 ? -1 : 1;
    }
  }
  InsertIntoRing(from, set->normal);
  InsertIntoRing(to, set->normal);
  set->edges[set->edgeCount++] = from;
  return 0;
}

int Triangulate(TriangulationSet* set, TriangulationRequest* request) {
  int result = set->points && set->edges && !set->addingPoints && !set->addingEdges ? BuildPairs(set) : -1;
  if (result == 0) {
    EdgeGrid grid(*set);
    ActiveGrid = &grid;
    for (std::int32_t k = 0; result == 0 && k < set->pairCount; ++k) {
      const int offered = OfferPair(set, set->pairs[k].first, set->pairs[k].second);
      if (offered == 1 && set->edgeCount >= set->edgeCapacity) break;
      if (offered < 0) result = offered;
    }
    ActiveGrid = nullptr;
  }
  if (result == 0) result = EmitTriangles(set, request);
  PoolFree(&set->pairPool);
  set->pairs = nullptr;
  set->pairCount = 0;
  ReleaseTriangulationPools(set);
  ReleaseHalfEdgeBlocks();
  return result;
}

int ReleaseTriangulationPools(TriangulationSet* set) {
  PoolFree(&set->pointPool);
  PoolFree(&set->edgePool);
  set->points = nullptr;
  set->edges = nullptr;
  set->pointCount = set->edgeCount = 0;
  set->addingPoints = set->addingEdges = 0;
  return 0;
}

int SetPointPosition(TriPoint* point, const Vector3* position) {
  point->position = *position;
  return 0;
}
int GetPointPosition(const TriPoint* point, Vector3* out) {
  *out = point->position;
  return 0;
}
int SetPointVertex(TriPoint* point, std::int32_t vertex) {
  point->vertexIndex = vertex;
  return 0;
}
int GetPointVertex(const TriPoint* point, std::int32_t* out) {
  *out = point->vertexIndex;
  return 0;
}
int SetPointSequence(TriPoint* point, std::int32_t sequence) {
  point->sequence = sequence;
  return 0;
}
int GetPointSequence(const TriPoint* point, std::int32_t* out) {
  *out = point->sequence;
  return 0;
}
int ClearPoint(TriPoint* point) {
  point->vertexIndex = 0;
  point->ring = point->cursor = nullptr;
  return 0;
}

int PointDistance(const TriPoint* a, const TriPoint* b, double* out) {
  Vector3 d{};
  Vector3Difference(&d, &a->position, &b->position);
  return Vector3LengthD(out, &d);
}

int PointHasEdgeTo(const TriPoint* a, const TriPoint* b, int* out) {
  *out = 0;
  const TriHalfEdge* first = a->ring;
  if (!first) return 0;
  const TriHalfEdge* e = first;
  do {
    if (e->twin && e->twin->origin == b) {
      *out = 1;
      return 0;
    }
    e = e->next;
  } while (e && e != first);
  return 0;
}

TriHalfEdge* RingFirst(TriPoint* point) {
  point->cursor = point->ring;
  return point->cursor;
}

TriHalfEdge* RingNext(TriPoint* point) {
  if (!point->cursor) return nullptr;
  point->cursor = point->cursor->next == point->ring ? nullptr : point->cursor->next;
  return point->cursor;
}

int SetRingCursor(TriPoint* point, TriHalfEdge* edge) {
  point->cursor = edge;
  return 0;
}

int FindBoundaryEdges(const TriPoint* point, TriHalfEdge** arriving, TriHalfEdge** leaving) {
  *arriving = *leaving = nullptr;
  TriHalfEdge* first = point->ring;
  TriHalfEdge* e = first;
  if (e) do {
      if (e->boundary) {
        if (e->faceDone)
          *arriving = e->twin;
        else
          *leaving = e;
      }
      e = e->next;
    } while (e != first);
  return *arriving && *leaving ? 0 : -1;
}
