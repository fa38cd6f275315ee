/*
 * Builds, cuts, welds and merges planar faces bounded by circular rings of half-edges. A half-edge
 * records its start but not its end, which is the start of the next one, so relinking moves ends
 * and directions must be set again. IntersectFaces turns ring crossings on the line of two planes
 * into ordered records and writes the stretches inside both faces into both rings; the weld and
 * the coplanar merge work over a whole face list. Records come from five pools that are marked,
 * rewound and reset together. Pools and working arrays are static, so jobs must not overlap.
 */
#include "animation/solid_faces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "animation/scratch_edit.h"
#include "geometry/pools.h"

namespace {

// Declared ahead because WriteSegment, which stands before the definition, uses it to find holes
// left outside a cut ring.
int PointInRings(const SolidFace* face, const double point[3], bool outerOnly);

// Compared with the length of the cross product of two unit normals, so planes within about a
// millionth of a radian count as parallel.
constexpr double kParallelPlanes = 1e-6;
// Compared with the squared length of a cross product, so for unit directions the sine of the
// angle must stay below 1e-10.
constexpr double kParallelLines = 1e-20;
// Two crossings of one face closer than this along the line are one crossing when their types
// agree.
constexpr double kSameParameter = 1e-8;
// Looser than the limit within one face, since the two faces reach the same point of the line
// through separate calculations.
constexpr double kMatchParameter = 0.002;
// An edge is split only further than this from both ends, which keeps out pieces of almost no
// length.
constexpr double kEdgeParameter = 1e-6;
// A squared distance: 1e-5 allows a point to stand about 0.0032 off the line of an edge.
constexpr double kOnLine = 1e-5;
// The squared length of the sum of two directions; unit directions that cancel to within 1e-6
// count as opposite.
constexpr double kOpposite = 1e-12;
// Bounds most walks round a ring, so that links which never return to the first half-edge still
// let the loop end.
constexpr int kRingLimit = 1000;
constexpr int kFaceLimit = 1000;

// In place until real services are installed. Its edge calls fail with -5, so
// MergeFacesIntoRegions stops at the first outline edge, while cancelling is never reported and
// IntersectFaces, which needs no service, works as usual.
class InertSolidServices final : public SolidKernelServices {
 public:
  int MakeEdgePair(SolidHalfEdge*, SolidHalfEdge**) override { return -5; }
  int StitchEdgePair(SolidHalfEdge*, SolidFace**) override { return -5; }
  void SweepEmptyLoops(SolidFace**) override {}
  int CheckCancel() override { return 0; }
};
InertSolidServices inert;
// Never null: InstallSolidKernelServices puts the inert object back when given null, so
// SolidServices can dereference it unchecked.
SolidKernelServices* installed = &inert;

// Blocks of records of one kind, cut in order, and the records handed
// back. A reset hands every record back at once but keeps a few blocks
// mapped for the next bevel, which would otherwise map, fault in and unmap
// the same memory again for every outline.
template <typename T>
struct FreeList {
  explicit FreeList(std::size_t records) : perBlock(records) {}
  T* head = nullptr;  // records handed back
  std::size_t perBlock;
  std::vector<PoolHandle> blocks;
  std::size_t block = 0;  // the block records are cut from
  std::size_t used = 0;   // records cut from it
  T* base = nullptr;      // its first record, once cut from
};

FreeList<SolidVertex> vertices(682);
FreeList<SolidHalfEdge> halfEdges(1365);
FreeList<SolidLoop> loops(1364);
FreeList<SolidFace> faces(255);
FreeList<CrossingPoint> crossings(113);

// Blocks of each kind kept over a reset.
constexpr std::size_t kKeptBlocks = 32;

// Hands out a zeroed record: one given back if there is any, else the next of the current block,
// else the first of the following block, which is allocated only when no kept block is left. Null
// means that the pool could not grow.
template <typename T>
T* Take(FreeList<T>& list) {
  T* record = list.head;
  if (record != nullptr) {
    list.head = record->next;
  } else {
    if (list.base == nullptr || list.used == list.perBlock) {
      // A null base means that the current block has not been cut from yet, as after a reset, so
      // it is used before moving on.
      if (list.base != nullptr) ++list.block;
      if (list.block == list.blocks.size()) {
        PoolHandle pool = -1;
        if (PoolAlloc(static_cast<std::uint32_t>(list.perBlock * sizeof(T)), 0, 1, &pool) != 0) return nullptr;
        list.blocks.push_back(pool);
      }
      list.base = reinterpret_cast<T*>(PoolBase(list.blocks[list.block]));
      list.used = 0;
    }
    record = list.base + list.used++;
  }
  // A record given back still holds its old fields and a free-list link, so clearing is what makes
  // pointers start out null for the caller.
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  return record;
}

// After this, no record handed out earlier may be used, as the next Take cuts the same memory
// again. Surplus blocks are released from the end, so the kept ones stay numbered from 0 without
// gaps.
template <typename T>
void Reset(FreeList<T>& list) {
  while (list.blocks.size() > kKeptBlocks) {
    PoolFree(&list.blocks.back());
    list.blocks.pop_back();
  }
  list.head = nullptr;
  list.block = 0;
  list.used = 0;
  list.base = nullptr;
}

// The mark is a position and not a copy of any record. Its last field tells a list that has begun
// cutting from one still at rest, whose base is null.
template <typename T>
SolidPoolMark::Cut MarkOf(const FreeList<T>& list) {
  return {list.block, list.used, list.base != nullptr};
}

// Records cut since the mark are cut again; the records handed back before
// it are left out until the reset, as taking some of them since has broken
// their chain.
template <typename T>
void RewindTo(FreeList<T>& list, const SolidPoolMark::Cut& cut) {
  list.head = nullptr;
  list.block = cut.block;
  list.used = cut.used;
  // A list that had not begun gets a null base again, so Take starts with block 0 and does not
  // skip it.
  list.base = cut.started ? reinterpret_cast<T*>(PoolBase(list.blocks[cut.block])) : nullptr;
}

// The record's next field becomes the free-list link, so its neighbour in a ring or list must be
// read before it is given back, as WriteSegment does. Null is ignored.
template <typename T>
void Give(FreeList<T>& list, T* record) {
  if (record == nullptr) return;
  record->next = list.head;
  list.head = record;
}

void Normal(const SolidFace* f, double n[3]) {
  n[0] = f->nx;
  n[1] = f->ny;
  n[2] = f->nz;
}

double DistanceSquared(const double a[3], const double b[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

bool Coincide(const SolidVertex* a, const SolidVertex* b) {
  double p[3], q[3];
  VertexPoint(a, p);
  VertexPoint(b, q);
  return PointsCoincide(p, q) != 0;
}

// Counts to one past the limit and stops there, so a broken or overlong ring answers 1001 and
// callers can test for more than kRingLimit. A missing loop or an empty one counts 0.
int RingSize(const SolidLoop* loop) {
  if (loop == nullptr || loop->first == nullptr) return 0;
  int n = 0;
  const SolidHalfEdge* e = loop->first;
  do {
    ++n;
    e = e->next;
  } while (e != loop->first && n <= kRingLimit);
  return n;
}

// The half-edge comes back unlinked and without a direction; the caller links it first, since the
// direction runs to the start of the next one.
SolidHalfEdge* NewEdge(SolidVertex* start) {
  SolidHalfEdge* e = NewSolidHalfEdge();
  if (e != nullptr) e->start = start;
  return e;
}

SolidVertex* NewVertexAt(const double p[3]) {
  SolidVertex* v = NewSolidVertex();
  if (v != nullptr) {
    v->x = p[0];
    v->y = p[1];
    v->z = p[2];
  }
  return v;
}

// Splits e at point p (on its segment): e ends at a new vertex, a new
// half-edge runs on from it. Answers the new half-edge.
SolidHalfEdge* SplitEdge(SolidHalfEdge* e, const double p[3], std::uint16_t flags) {
  // The new vertex has index -1, which lets CleanFace join it with another new one close by.
  SolidVertex* v = NewVertexAt(p);
  SolidHalfEdge* n = v != nullptr ? NewEdge(v) : nullptr;
  if (n == nullptr) return nullptr;
  // Both halves keep the kind, so CollectOutlineEdges skips or takes them alike.
  n->kind = e->kind;
  n->flags = flags;
  n->next = e->next;
  n->previous = e;
  // The old successor is reached through e->next, so its back link is set before that pointer
  // changes.
  e->next->previous = n;
  e->next = n;
  SetHalfEdgeDirection(e);
  SetHalfEdgeDirection(n);
  return n;
}

// Unlinks e from its ring; the previous half-edge runs on to e's end.
void DropEdge(SolidLoop* loop, SolidHalfEdge* e) {
  // The start vertex of e drops out of the ring but is not given back, since half-edges of other
  // rings may share it.
  SolidHalfEdge* before = e->previous;
  before->next = e->next;
  e->next->previous = before;
  // Moving first on keeps the loop from pointing at a record that is about to be given back.
  if (loop->first == e) loop->first = e->next;
  SetHalfEdgeDirection(before);
  FreeSolidHalfEdge(e);
}

// Walks by the address of each link, so the first loop and a later one are taken out the same way.
// The record is not freed and its own next stays as it was; a loop that is not in the face changes
// nothing.
void UnlinkLoop(SolidFace* face, SolidLoop* loop) {
  for (SolidLoop** link = &face->firstLoop; *link != nullptr; link = &(*link)->next) {
    if (*link == loop) {
      *link = loop->next;
      if (loop->next != nullptr) loop->next->previous = loop->previous;
      return;
    }
  }
}

// New rings go to the end because the first loop is taken as the outer boundary; on a face without
// loops the new ring becomes it.
void AppendLoopToFace(SolidFace* face, SolidLoop* loop) {
  SolidLoop** link = &face->firstLoop;
  SolidLoop* last = nullptr;
  while (*link != nullptr) {
    last = *link;
    link = &(*link)->next;
  }
  *link = loop;
  loop->previous = last;
  loop->next = nullptr;
}

// The band within which a point counts as on the plane: a hundredth of the largest vertex
// tolerance plus the furthest distance of an outer vertex from the plane. With tolerances of
// 0.0001 and a worst distance of 0.0005 it is 0.000501.
void ComputeFaceTolerance(SolidFace* face) {
  double largest = 0.0;
  double distance = 0.0;
  const SolidLoop* outer = face->firstLoop;
  if (outer != nullptr && outer->first != nullptr) {
    const SolidHalfEdge* e = outer->first;
    int steps = 0;
    do {
      largest = std::max(largest, e->start->tolerance);
      distance = std::max(distance, std::fabs(face->nx * e->start->x + face->ny * e->start->y + face->nz * e->start->z - face->d));
      e = e->next;
    } while (e != outer->first && ++steps < kRingLimit);
  }
  face->tolerance = largest / 100.0 + distance;
  face->flags |= kFaceToleranceComputed;
}

// 0 above, 1 below or 2 on for every outer vertex of a against b's plane;
// -1 when they differ.
int CommonClass(const SolidFace* a, const SolidFace* b) {
  // -2 stands for no vertex seen yet, since 0, 1 and 2 are real classes and -1 is the answer for a
  // mix.
  int common = -2;
  const SolidHalfEdge* e = a->firstLoop->first;
  int steps = 0;
  do {
    double p[3];
    VertexPoint(e->start, p);
    const int c = ClassifyAgainstPlane(b, p, b->tolerance);
    if (common == -2) common = c;
    if (c != common) return -1;
    e = e->next;
  } while (e != a->firstLoop->first && ++steps < kRingLimit);
  return common;
}

// The face number travels with the record, so that records of both faces can be sorted into one
// sequence and still be told apart.
struct Crossing {
  CrossingPoint* point;
  int face;  // 0 or 1
};

// The crossing records of face f with the line (p, u) against g's plane.
int CollectCrossings(SolidFace* f, const SolidFace* g, const double p[3], const double u[3], int mode, int index,
                     std::vector<Crossing>* out) {
  // Walks the rings vertex by vertex, looking at the class of the vertex and of its two neighbours
  // against g's plane. Types 0 and 2 enter the face along u, types 1 and 3 leave it; 2 and 3 arise
  // only where the edge before the vertex runs along the line itself. The records come out sorted
  // by t, without near duplicates.
  double n[3];
  Normal(f, n);
  // A nonzero mode takes the inside on the other side of each edge, which swaps entering with
  // leaving in the tests that go through s.
  const auto s = [mode](double x) { return mode == 0 ? x : -x; };
  const auto add = [&](const double point[3], int type, SolidHalfEdge* edge, SolidLoop* loop, int vertexMark) {
    CrossingPoint* c = NewCrossingPoint();
    if (c == nullptr) return false;
    c->x = point[0];
    c->y = point[1];
    c->z = point[2];
    c->t = LineParameter(point, p, u);
    c->type = type;
    c->edge = edge;
    c->face = f;
    c->loop = loop;
    c->vertexMark = vertexMark;
    out->push_back({c, index});
    return true;
  };
  for (SolidLoop* loop = f->firstLoop; loop != nullptr; loop = loop->next) {
    SolidHalfEdge* c = loop->first;
    if (c == nullptr) continue;
    int steps = 0;
    do {
      SolidHalfEdge* e = c->previous;
      double vp[3], pp[3], np[3], ed[3], cd[3], g1[3], g2[3];
      VertexPoint(c->start, vp);
      VertexPoint(e->start, pp);
      VertexPoint(c->next->start, np);
      HalfEdgeDirection(e, ed);
      HalfEdgeDirection(c, cd);
      const int cp = ClassifyAgainstPlane(g, pp, g->tolerance);
      const int cc = ClassifyAgainstPlane(g, vp, g->tolerance);
      const int cn = ClassifyAgainstPlane(g, np, g->tolerance);
      bool ok = true;
      // The vertex is off the plane, so a crossing exists only if the previous one lies on the
      // other side. A previous vertex on the plane was settled in its own turn, and adding it here
      // would count it twice.
      if (cc != 2) {
        if (cp != 2 && cp != cc) {
          double point[3], t;
          ClosestPointOnLines(p, u, pp, ed, point, &t, 0);
          // The normal crossed with the edge points into the face for a ring that runs
          // counterclockwise about it, so a positive product with u means that the line enters
          // there.
          CrossVector3(n, ed, g1);
          ok = add(point, s(DotVector3(g1, u)) <= 0 ? 1 : 0, e, loop, 0);
        }
      } else if (cp == 2 && cn == 2) {
        // Three vertices in a row on the line matter only where the ring turns back on itself;
        // going straight on adds nothing.
        if (DotVector3(ed, cd) <= 0) {
          const int type = DotVector3(ed, u) > 0 ? 0 : 1;
          ok = add(vp, type, c, loop, 1) && add(vp, type == 0 ? 3 : 2, c, loop, 1);
        }
      } else if (cp == 2) {
        CrossVector3(n, ed, g1);
        NormalizeVector3d(g1);
        CrossVector3(n, cd, g2);
        // With unit directions 0.004 is the sine of about a quarter of a degree, so an edge that
        // goes almost straight on is treated like one that turns away from the inside and gets two
        // records, one entering and one leaving.
        if (s(DotVector3(g1, cd)) < 0.004) {
          const int type = s(DotVector3(g2, u)) <= 0 ? 1 : 0;
          ok = add(vp, type, c, loop, 1) && add(vp, type == 0 ? 3 : 2, c, loop, 1);
        } else {
          ok = add(vp, s(DotVector3(g2, u)) <= 0 ? 3 : 2, c, loop, 1);
        }
      } else if (cn != cp) {
        // The ring passes from one side to the other, or comes in from one side to run along the
        // line; either way one record is enough.
        CrossVector3(n, cd, g2);
        ok = add(vp, s(DotVector3(g2, u)) <= 0 ? 1 : 0, c, loop, 1);
      } else {
        // Both neighbours lie on the same side, so the ring only touches the line here, and at a
        // convex corner nothing is added.
        CrossVector3(n, ed, g1);
        NormalizeVector3d(g1);
        if (s(DotVector3(g1, cd)) < 0.004) ok = add(vp, 0, c, loop, 1) && add(vp, 1, c, loop, 1);
      }
      if (!ok) return -13;
      c = c->next;
    } while (c != loop->first && ++steps < kRingLimit);
  }
  // Sorting by t lets both this filter and the walk in IntersectFaces read the records as one
  // ordered trip along the line.
  std::stable_sort(out->begin(), out->end(), [](const Crossing& a, const Crossing& b) { return a.point->t < b.point->t; });
  std::vector<Crossing> unique;
  for (const Crossing& c : *out) {
    bool repeated = false;
    // The kept list is sorted, so looking back can stop at the first record further away than the
    // limit; a record of another type in between does not hide a repeat.
    for (auto it = unique.rbegin(); it != unique.rend() && c.point->t - it->point->t < kSameParameter; ++it) {
      if (it->point->type == c.point->type) repeated = true;
    }
    if (repeated) {
      FreeCrossingPoint(c.point);
    } else {
      unique.push_back(c);
    }
  }
  *out = std::move(unique);
  return 0;
}

// The half-edge of f that starts at point p, splitting the edge that holds
// p when needed; the loop it lies on. Null when p lies on no ring.
SolidHalfEdge* RingPoint(SolidFace* f, const double p[3], SolidLoop** on) {
  // Every ring is tried for a vertex at p before an edge is split, so a point at a corner reuses
  // the corner instead of gaining a second vertex beside it.
  for (SolidLoop* loop = f->firstLoop; loop != nullptr; loop = loop->next) {
    SolidHalfEdge* e = loop->first;
    if (e == nullptr) continue;
    int steps = 0;
    do {
      double a[3];
      VertexPoint(e->start, a);
      if (PointsCoincide(a, p)) {
        *on = loop;
        return e;
      }
      e = e->next;
    } while (e != loop->first && ++steps < kRingLimit);
  }
  for (SolidLoop* loop = f->firstLoop; loop != nullptr; loop = loop->next) {
    SolidHalfEdge* e = loop->first;
    if (e == nullptr) continue;
    int steps = 0;
    do {
      double a[3], b[3], d[3];
      VertexPoint(e->start, a);
      VertexPoint(e->next->start, b);
      HalfEdgeDirection(e, d);
      const double length = std::sqrt(DistanceSquared(a, b));
      // The projection on the edge; for a unit direction t is the distance from a. On an edge from
      // (0,0,0) to (4,0,0) the point (1,0.002,0) has t = 1 and a squared distance of 4e-6, below
      // the 1e-5 allowed, so the edge is split. The new vertex is placed at p itself and not at
      // its foot on the edge.
      const double t = (p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2];
      const double q[3] = {a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]};
      if (t > kEdgeParameter && t < length - kEdgeParameter && DistanceSquared(q, p) <= kOnLine) {
        *on = loop;
        return SplitEdge(e, p, 0);
      }
      e = e->next;
    } while (e != loop->first && ++steps < kRingLimit);
  }
  return nullptr;
}

// Writes the segment from p1 to p2 into f's rings.
int WriteSegment(SolidFace* f, const double p1[3], bool onRing1, const double p2[3], bool onRing2) {
  // What is written depends on where the ends lie: both on one ring cut a piece off, on two rings
  // join them, one end makes a spur into the face, and none makes a new ring. RingPoint may split
  // an edge for the second end, but h1 stays valid because SplitEdge keeps the half-edge it
  // splits.
  SolidLoop* l1 = nullptr;
  SolidLoop* l2 = nullptr;
  SolidHalfEdge* h1 = onRing1 ? RingPoint(f, p1, &l1) : nullptr;
  SolidHalfEdge* h2 = onRing2 ? RingPoint(f, p2, &l2) : nullptr;
  if (h1 != nullptr && h2 != nullptr && l1 == l2) {
    if (h1 == h2) return 0;
    SolidHalfEdge* closing = NewEdge(h1->start);
    if (closing == nullptr) return -13;
    // The part of the ring from h1 up to h2 is given up and one edge straight from p1 to p2 takes
    // its place; the part from h2 round to h1 stays. On a square A B C D with h1 at B and h2 at D,
    // what remains is the ring A, B, D.
    SolidHalfEdge* before = h1->previous;
    for (SolidHalfEdge* e = h1; e != h2;) {
      SolidHalfEdge* next = e->next;
      FreeSolidHalfEdge(e);
      e = next;
    }
    before->next = closing;
    closing->previous = before;
    closing->next = h2;
    h2->previous = closing;
    // The old first half-edge may have been among those just freed.
    l1->first = closing;
    SetHalfEdgeDirection(closing);
    // Holes cut away with the rest of the ring go too.
    for (SolidLoop* hole = f->firstLoop->next; hole != nullptr;) {
      SolidLoop* next = hole->next;
      double first[3];
      VertexPoint(hole->first->start, first);
      // One vertex decides for the whole hole: its first start is tested against the shortened
      // outer ring alone, without other holes counting.
      if (PointInRings(f, first, true) == 0 && hole != l1) {
        UnlinkLoop(f, hole);
        FreeSolidLoop(hole);
      }
      hole = next;
    }
    return 0;
  }
  if (h1 != nullptr && h2 != nullptr) {
    // Two opposite edges join the rings into one: round the first ring to p1, across to p2, round
    // the second ring and back across to p1. Their starts reuse the vertices already there, so no
    // vertex is added.
    SolidHalfEdge* a = NewEdge(h1->start);
    SolidHalfEdge* b = NewEdge(h2->start);
    if (a == nullptr || b == nullptr) return -13;
    SolidHalfEdge* p1e = h1->previous;
    SolidHalfEdge* p2e = h2->previous;
    p1e->next = a;
    a->previous = p1e;
    a->next = h2;
    h2->previous = a;
    p2e->next = b;
    b->previous = p2e;
    b->next = h1;
    h1->previous = b;
    SetHalfEdgeDirection(a);
    SetHalfEdgeDirection(b);
    // The joined ring keeps the outer loop's record when one of them is it.
    SolidLoop* keep = l2 == f->firstLoop ? l2 : l1;
    SolidLoop* gone = keep == l1 ? l2 : l1;
    keep->first = a;
    UnlinkLoop(f, gone);
    FreeSolidLoop(gone);
    return 0;
  }
  if (h1 != nullptr || h2 != nullptr) {
    SolidHalfEdge* h = h1 != nullptr ? h1 : h2;
    // The spur runs from the ring to the inner point and straight back, which keeps the ring
    // closed and its area unchanged. WeldVertices drops such a spike if it is still there by then.
    SolidVertex* inner = NewVertexAt(h1 != nullptr ? p2 : p1);
    SolidHalfEdge* a = NewEdge(h->start);
    SolidHalfEdge* b = inner != nullptr ? NewEdge(inner) : nullptr;
    if (a == nullptr || b == nullptr) return -13;
    SolidHalfEdge* before = h->previous;
    before->next = a;
    a->previous = before;
    a->next = b;
    b->previous = a;
    b->next = h;
    h->previous = b;
    SetHalfEdgeDirection(a);
    SetHalfEdgeDirection(b);
    return 0;
  }
  // Neither end meets a ring, so the segment becomes a ring of its own with two half-edges, one
  // each way, placed behind the outer ring like a hole.
  SolidVertex* v1 = NewVertexAt(p1);
  SolidVertex* v2 = NewVertexAt(p2);
  SolidLoop* loop = NewSolidLoop();
  if (v1 == nullptr || v2 == nullptr || loop == nullptr) return -13;
  loop->first = MakeRing({v1, v2})->first;
  AppendLoopToFace(f, loop);
  return 0;
}

// Joins consecutive new vertices that lie closer than their tolerances and
// drops hole rings left with a single half-edge.
void CleanFace(SolidFace* f) {
  for (SolidLoop* loop = f->firstLoop; loop != nullptr;) {
    SolidLoop* nextLoop = loop->next;
    // The size at the start bounds the rounds, as each round that goes on has removed one
    // half-edge, and at least one is left.
    for (int steps = 0, size = RingSize(loop); steps < size && RingSize(loop) > 1; ++steps) {
      SolidHalfEdge* e = loop->first;
      bool joined = false;
      int walk = 0;
      do {
        SolidVertex* a = e->start;
        SolidVertex* b = e->next->start;
        double p[3], q[3];
        VertexPoint(a, p);
        VertexPoint(b, q);
        const double limit = std::min((a->tolerance + b->tolerance) * (a->tolerance + b->tolerance), kCoincide);
        // Vertices whose index is not -1 are left alone, so only points without an index are
        // joined. With the default tolerance of 0.0001 on both, the squared limit is at most 4e-8,
        // a distance of 0.0002.
        if (a != b && a->index == -1 && b->index == -1 && DistanceSquared(p, q) < limit) {
          b->tolerance = limit;
          SolidHalfEdge* gone = e;
          gone->previous->next = gone->next;
          gone->next->previous = gone->previous;
          if (loop->first == gone) loop->first = gone->next;
          SetHalfEdgeDirection(gone->previous);
          FreeSolidHalfEdge(gone);
          joined = true;
          // The walk starts afresh, since e has just been given back.
          break;
        }
        e = e->next;
      } while (e != loop->first && ++walk < kRingLimit);
      if (!joined) break;
    }
    // One half-edge encloses nothing. The outer ring is kept whatever its size, because otherwise
    // the next hole would move up and be taken for it.
    if (loop != f->firstLoop && RingSize(loop) == 1) {
      UnlinkLoop(f, loop);
      FreeSolidLoop(loop);
    }
    loop = nextLoop;
  }
}

// Tells whether the given face has a crossing at this place on the line, in which case the end of
// a segment there lies on that face's ring and not inside it.
bool NearParameter(const Crossing& c, double t, int face) {
  return c.face == face && std::fabs(c.point->t - t) < kMatchParameter;
}

}  // namespace

SolidKernelServices& SolidServices() { return *installed; }
void InstallSolidKernelServices(SolidKernelServices* services) { installed = services != nullptr ? services : &inert; }

// Index -1 is what CleanFace looks for before joining vertices; the tolerance feeds
// ComputeFaceTolerance and the joining distance. Null when the pool cannot grow.
SolidVertex* NewSolidVertex() {
  SolidVertex* v = Take(vertices);
  if (v != nullptr) {
    v->index = -1;
    v->tolerance = 0.0001;
  }
  return v;
}
SolidHalfEdge* NewSolidHalfEdge() { return Take(halfEdges); }
SolidLoop* NewSolidLoop() { return Take(loops); }
SolidFace* NewSolidFace() { return Take(faces); }
CrossingPoint* NewCrossingPoint() { return Take(crossings); }
void FreeSolidVertex(SolidVertex* record) { Give(vertices, record); }
void FreeSolidHalfEdge(SolidHalfEdge* record) { Give(halfEdges, record); }
void FreeSolidLoop(SolidLoop* record) { Give(loops, record); }
void FreeSolidFace(SolidFace* record) { Give(faces, record); }
void FreeCrossingPoint(CrossingPoint* record) { Give(crossings, record); }

// Take the mark before trial work and rewind to drop whatever was made after it. Changes made
// meanwhile to records that existed before the mark are not undone, and records made after it must
// no longer be referred to.
SolidPoolMark MarkSolidPools() {
  return {MarkOf(vertices), MarkOf(halfEdges), MarkOf(loops), MarkOf(faces), MarkOf(crossings)};
}

void RewindSolidPools(const SolidPoolMark& mark) {
  RewindTo(vertices, mark.vertices);
  RewindTo(halfEdges, mark.halfEdges);
  RewindTo(loops, mark.loops);
  RewindTo(faces, mark.faces);
  RewindTo(crossings, mark.crossings);
}

// Invalidates the vertices, half-edges, loops, faces and crossings all at once, so whole rings
// need not be given back one record at a time.
void FreeSolidPools() {
  Reset(vertices);
  Reset(halfEdges);
  Reset(loops);
  Reset(faces);
  Reset(crossings);
}

// Divides by the largest component of the direction, which avoids a quotient of two tiny numbers.
// From (0,0,0) along (0,0.6,0.8) the point (0,3,4) gives 4 / 0.8 = 5. A zero direction answers 0.
double LineParameter(const double point[3], const double linePoint[3], const double direction[3]) {
  int k = 0;
  for (int c = 1; c < 3; ++c) {
    if (std::fabs(direction[c]) > std::fabs(direction[k])) k = c;
  }
  if (direction[k] == 0.0) return 0.0;
  return (point[k] - linePoint[k]) / direction[k];
}

// Finds the point of line A nearest to line B. With A along x from the origin and B along y
// through (3,2,0), s is 3 and the point is (3,0,0). On parallel lines every point is equally near,
// so pointA itself is answered unless checkParallel asks for -5.
int ClosestPointOnLines(const double pointA[3], const double dirA[3], const double pointB[3], const double dirB[3],
                        double out[3], double* t, int checkParallel) {
  double cross[3];
  CrossVector3(dirA, dirB, cross);
  const double a = DotVector3(dirA, dirA), b = DotVector3(dirA, dirB), c = DotVector3(dirB, dirB);
  const double w[3] = {pointA[0] - pointB[0], pointA[1] - pointB[1], pointA[2] - pointB[2]};
  const double d = DotVector3(dirA, w), e = DotVector3(dirB, w);
  const double denominator = a * c - b * b;
  double s = 0.0;
  if (DotVector3(cross, cross) < kParallelLines || denominator == 0.0) {
    if (checkParallel != 0) return -5;
  } else {
    s = (b * e - c * d) / denominator;
  }
  for (int k = 0; k < 3; ++k) out[k] = pointA[k] + s * dirA[k];
  *t = LineParameter(out, pointA, dirA);
  return 0;
}

// The line's direction is the cross product of the normals. A point on it is found by setting the
// coordinate where the direction is largest to 0 and solving both plane equations for the other
// two. Planes x = 2 and y = 3 give the direction (0,0,1) and the point (2,3,0).
int PlaneIntersectionLine(const SolidFace* a, const SolidFace* b, double point[3], double direction[3]) {
  double na[3], nb[3];
  Normal(a, na);
  Normal(b, nb);
  CrossVector3(na, nb, direction);
  if (std::sqrt(DotVector3(direction, direction)) < kParallelPlanes) return -5;
  NormalizeVector3d(direction);
  int k = 0;
  for (int c = 1; c < 3; ++c) {
    if (std::fabs(direction[c]) > std::fabs(direction[k])) k = c;
  }
  const int i = (k + 1) % 3, j = (k + 2) % 3;
  // Up to sign, this determinant is the largest component of the cross product before it was
  // normalized, so choosing k by size keeps it as far from zero as possible.
  const double det = na[i] * nb[j] - na[j] * nb[i];
  if (det == 0.0) return -5;
  point[k] = 0.0;
  point[i] = (a->d * nb[j] - b->d * na[j]) / det;
  point[j] = (na[i] * b->d - nb[i] * a->d) / det;
  return 0;
}

// Answers 0 above, 1 below and 2 on the plane, with both borders of the band counting as on. With
// d = 5 and a tolerance of 0.01 the values 4.98, 5.005 and 5.02 give 1, 2 and 0.
int ClassifyAgainstPlane(const SolidFace* face, const double point[3], double tolerance) {
  const double v = face->nx * point[0] + face->ny * point[1] + face->nz * point[2];
  if (v < face->d - tolerance) return 1;
  if (v <= face->d + tolerance) return 2;
  return 0;
}

// Compares vertex records by address, so it holds only between edges that share their vertices;
// SameSegment compares coordinates instead. Either direction counts, as neighbouring faces run
// along a common edge in opposite ways.
int SameVertexPair(const SolidHalfEdge* a, const SolidHalfEdge* b) {
  return (a->start == b->start && a->next->start == b->next->start) ||
         (a->start == b->next->start && a->next->start == b->start);
}

// Exact equality with no tolerance: two copies of a point match, while points that merely lie
// close do not until they have been welded.
int SameSegment(const SolidHalfEdge* a, const SolidHalfEdge* b) {
  const auto same = [](const SolidVertex* p, const SolidVertex* q) { return p->x == q->x && p->y == q->y && p->z == q->z; };
  return (same(a->start, b->start) && same(a->next->start, b->next->start)) ||
         (same(a->start, b->next->start) && same(a->next->start, b->start));
}

int FaceHasSegment(const SolidFace* face, const SolidHalfEdge* edge) {
  for (const SolidLoop* loop = face->firstLoop; loop != nullptr; loop = loop->next) {
    const SolidHalfEdge* e = loop->first;
    if (e == nullptr) continue;
    int steps = 0;
    do {
      if (SameSegment(e, edge)) return 1;
      e = e->next;
    } while (e != loop->first && ++steps < kRingLimit);
  }
  return 0;
}


SolidLoop* MakeRing(const std::vector<SolidVertex*>& ring) { return MakeRing(std::span<SolidVertex* const>(ring)); }

// Links one new half-edge per vertex in the order given; a single vertex gives a half-edge that
// follows itself. Null when no vertex was given or a pool ran out.
SolidLoop* MakeRing(std::span<SolidVertex* const> ring) {
  SolidLoop* loop = NewSolidLoop();
  if (loop == nullptr || ring.empty()) return nullptr;
  SolidHalfEdge* first = nullptr;
  SolidHalfEdge* last = nullptr;
  for (SolidVertex* v : ring) {
    SolidHalfEdge* e = NewEdge(v);
    if (e == nullptr) return nullptr;
    if (first == nullptr) {
      first = e;
    } else {
      last->next = e;
      e->previous = last;
    }
    last = e;
  }
  last->next = first;
  first->previous = last;
  SolidHalfEdge* e = first;
  // Directions wait until the ring is closed, since each one runs to the start of the next
  // half-edge.
  for (std::size_t i = 0; i < ring.size(); ++i, e = e->next) SetHalfEdgeDirection(e);
  loop->first = first;
  return loop;
}

// Sums the ring's areas as projected on the three coordinate planes, which gives a usable normal
// for concave and slightly bent rings too. The unit square run counterclockwise in x and y sums to
// (0,0,2), twice its area, and so faces +z. The offset d is the average over the vertices, and a
// ring whose sum cannot be normalized answers -5.
int ComputeFacePlane(SolidFace* face) {
  if (face->firstLoop == nullptr || face->firstLoop->first == nullptr) return -5;
  double n[3] = {};
  double centre[3] = {};
  int count = 0;
  const SolidHalfEdge* e = face->firstLoop->first;
  do {
    const SolidVertex* a = e->start;
    const SolidVertex* b = e->next->start;
    n[0] += (a->y - b->y) * (a->z + b->z);
    n[1] += (a->z - b->z) * (a->x + b->x);
    n[2] += (a->x - b->x) * (a->y + b->y);
    centre[0] += a->x;
    centre[1] += a->y;
    centre[2] += a->z;
    ++count;
    e = e->next;
  } while (e != face->firstLoop->first && count < kRingLimit);
  if (NormalizeVector3d(n) == 0) return -5;
  face->nx = n[0];
  face->ny = n[1];
  face->nz = n[2];
  face->d = DotVector3(n, centre) / count;
  return 0;
}

// Cuts both faces along the line their planes share, on the stretches that lie inside both. 0 also
// covers faces that do not meet, -5 stands for missing rings or crossings that do not alternate,
// and -13 for a pool that ran out. The tolerances are worked out first because the classification
// of points uses them.
int IntersectFaces(SolidFace* a, SolidFace* b, int mode) {
  if (a == nullptr || b == nullptr || a->firstLoop == nullptr || b->firstLoop == nullptr ||
      a->firstLoop->first == nullptr || b->firstLoop->first == nullptr) {
    return -5;
  }
  ComputeFaceTolerance(a);
  ComputeFaceTolerance(b);
  // When all outer vertices of one face fall in the same class, it lies wholly to one side of the
  // other's plane or in it, and there is nothing to cut.
  if (CommonClass(a, b) != -1 || CommonClass(b, a) != -1) return 0;
  double p[3], u[3];
  if (PlaneIntersectionLine(a, b, p, u) != 0) return 0;

  std::vector<Crossing> ofA, ofB;
  const int ra = CollectCrossings(a, b, p, u, mode, 0, &ofA);
  const int rb = ra == 0 ? CollectCrossings(b, a, p, u, mode, 1, &ofB) : 0;
  // Merged before the results are tested, so that release also covers records collected ahead of a
  // failure.
  std::vector<Crossing> merged = ofA;
  merged.insert(merged.end(), ofB.begin(), ofB.end());
  const auto release = [&merged] {
    for (const Crossing& c : merged) FreeCrossingPoint(c.point);
  };
  if (ra != 0 || rb != 0) {
    release();
    return -13;
  }
  std::stable_sort(merged.begin(), merged.end(), [](const Crossing& x, const Crossing& y) { return x.point->t < y.point->t; });
  // Points of the two faces at nearly the same parameter go in type order.
  for (bool swapped = true; swapped;) {
    // A swap brings the smaller type forward, so out-of-order pairs get fewer each time and the
    // loop ends. A type 1 of one face at t = 2.000 and a type 0 of the other at 2.001 change
    // places.
    swapped = false;
    for (std::size_t i = 0; i + 1 < merged.size(); ++i) {
      const Crossing& x = merged[i];
      const Crossing& y = merged[i + 1];
      if (x.face != y.face && std::fabs(x.point->t - y.point->t) < kMatchParameter && y.point->type < x.point->type) {
        std::swap(merged[i], merged[i + 1]);
        swapped = true;
      }
    }
  }

  bool inside[2] = {false, false};
  SolidFace* face[2] = {a, b};
  struct Segment {
    double from[3], to[3], t1, t2;
  };
  std::vector<Segment> segments;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const CrossingPoint* c = merged[i].point;
    bool& in = inside[merged[i].face];
    // Along the line each face has to be entered and left in turn. Entering while inside, or
    // leaving while outside, means that the crossings do not fit together; no segment has been
    // written to the rings by then.
    const bool opens = c->type == 0 || c->type == 2;
    if (opens == in) {
      release();
      return -5;
    }
    in = opens;
    // Inside both faces, the stretch up to the next record belongs to the cut. If a opens at 0 and
    // closes at 5 while b opens at 2 and closes at 7, the one segment runs from 2 to 5.
    if (i + 1 < merged.size() && inside[0] && inside[1]) {
      const CrossingPoint* n = merged[i + 1].point;
      Segment s{{c->x, c->y, c->z}, {n->x, n->y, n->z}, c->t, n->t};
      if (!PointsCoincide(s.from, s.to)) segments.push_back(s);
    }
  }
  // Segments carry coordinates and not half-edges, because writing one relinks the rings and may
  // free half-edges that the crossing records point at.
  for (const Segment& s : segments) {
    for (int k = 0; k < 2; ++k) {
      const bool onRing1 = std::any_of(merged.begin(), merged.end(), [&](const Crossing& c) { return NearParameter(c, s.t1, k); });
      const bool onRing2 = std::any_of(merged.begin(), merged.end(), [&](const Crossing& c) { return NearParameter(c, s.t2, k); });
      if (const int r = WriteSegment(face[k], s.from, onRing1, s.to, onRing2)) {
        release();
        return r;
      }
    }
  }
  release();
  // Cleaning waits until the segments are written, so that points still needed as segment ends are
  // not joined away.
  CleanFace(a);
  CleanFace(b);
  return 0;
}

// Cuts the face with the faces of the list other than itself and stops at the first failure, which
// is answered as -5 whatever its code was. Cuts made before it stay.
int IntersectFaceWithList(SolidFace* face, SolidFace* list, int mode) {
  for (SolidFace* g = list; g != nullptr; g = g->next) {
    if (g != face && IntersectFaces(face, g, mode) != 0) return -5;
  }
  return 0;
}

// An edge belongs to the outline when no other face has the same segment, as an edge inside a
// group of faces occurs in two of them. Two squares side by side give 6 edges, since the shared
// side is left out from both. Outer rings alone supply edges, but the search for a match looks at
// holes too. The answer -1 means cancelled, with the result perhaps partly filled.
int CollectOutlineEdges(SolidFace* list, SolidFace* others, int skipKinds, std::vector<SolidHalfEdge*>* edges) {
  edges->clear();
  edges->reserve(100);
  for (SolidFace* f = list; f != nullptr; f = f->next) {
    if (SolidServices().CheckCancel() != 0) return -1;
    if (f->firstLoop == nullptr || f->firstLoop->first == nullptr) continue;
    SolidHalfEdge* e = f->firstLoop->first;
    int steps = 0;
    do {
      bool keep = !(skipKinds != 0 && (e->kind == 1 || e->kind == 2));
      for (SolidFace* g = list; keep && g != nullptr; g = g->next) {
        if (g != f && FaceHasSegment(g, e)) keep = false;
      }
      for (SolidFace* g = others; keep && g != nullptr; g = g->next) {
        if (FaceHasSegment(g, e)) keep = false;
      }
      if (keep) edges->push_back(e);
      e = e->next;
    } while (e != f->firstLoop->first && ++steps < kRingLimit);
  }
  return 0;
}

// The outline is collected in full before an edge is paired, since the services receive the face
// list itself and may change it while stitching. The first nonzero answer of a service is passed
// on, and lists already finished stay as they are.
int MergeFacesIntoRegions(SolidFaceList* lists) {
  SolidKernelServices& services = SolidServices();
  for (SolidFaceList* list = lists; list != nullptr; list = list->next) {
    std::vector<SolidHalfEdge*> edges;
    if (CollectOutlineEdges(list->faces, nullptr, 0, &edges) != 0) return -1;
    for (SolidHalfEdge* e : edges) {
      SolidHalfEdge* pair = nullptr;
      if (const int r = services.MakeEdgePair(e, &pair)) return r;
      if (const int r = services.StitchEdgePair(pair, &list->faces)) return r;
    }
    services.SweepEmptyLoops(&list->faces);
  }
  return 0;
}

namespace {

constexpr std::uint32_t kNoItem = ~std::uint32_t{0};

using WeldCell = std::array<std::int64_t, 3>;

// The weld's working arrays, kept from one call to the next so that
// welding layer after layer allocates nothing new.
struct WeldScratch {
  std::vector<SolidHalfEdge*> all;
  std::vector<std::uint32_t> at;  // each half-edge's vertex now
  std::vector<std::uint32_t> head, after;  // per vertex, the half-edges that start there now
  std::vector<SolidVertex*> vertices;
  std::vector<SolidVertex*> addresses;  // open-addressed by the vertex's address
  std::vector<std::uint32_t> numbers;
  std::vector<WeldCell> cells;  // open-addressed by cell, listing the vertices in each
  std::vector<std::uint32_t> cellHead, cellSlot, inCell;
  std::vector<std::uint8_t> inside;  // per vertex, whether every point near it lies in its own cell
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  std::vector<std::uint32_t> first, others, filled;
  std::vector<std::uint8_t> moved;  // per half-edge, whether its start moved
  std::vector<SolidHalfEdge*> stale;
};

// A half-edge whose direction the weld has yet to set again.
constexpr std::uint16_t kEdgeStaleDirection = 0x4000;

// One set of arrays serves all welds, so a weld must finish before another starts, and
// FindCoincidentVertices has to copy its results out.
WeldScratch& TheWeldScratch() {
  static WeldScratch scratch;
  return scratch;
}

// A power of two, so that a mask can stand for the remainder, and at least twice the number of
// items, so that probing meets an empty slot. 20 items give 64 slots.
std::size_t TableSize(std::size_t items) {
  std::size_t size = 16;
  while (size < 2 * items) size <<= 1;
  return size;
}

// Answers the slot that holds v or the empty one where it would go, so callers must look into the
// slot to tell the two apart.
std::size_t AddressSlot(const WeldScratch& w, const SolidVertex* v) {
  const std::size_t mask = w.addresses.size() - 1;
  std::size_t s = (reinterpret_cast<std::uintptr_t>(v) >> 4) * 0x9E3779B97F4A7C15u >> 20 & mask;
  while (w.addresses[s] != nullptr && w.addresses[s] != v) s = (s + 1) & mask;
  return s;
}

// Numbers the distinct vertices the half-edges start at, in the order first met.
void NumberVertices(WeldScratch& w) {
  // Sized by half-edges, as there can be no more distinct start vertices than that.
  const std::size_t size = TableSize(w.all.size());
  w.addresses.assign(size, nullptr);
  w.numbers.resize(size);
  w.vertices.clear();
  w.at.resize(w.all.size());
  for (std::size_t j = 0; j < w.all.size(); ++j) {
    SolidVertex* v = w.all[j]->start;
    const std::size_t s = AddressSlot(w, v);
    if (w.addresses[s] == nullptr) {
      w.addresses[s] = v;
      w.numbers[s] = static_cast<std::uint32_t>(w.vertices.size());
      w.vertices.push_back(v);
    }
    w.at[j] = w.numbers[s];
  }
}

// The pairs of vertices that coincide, each pair once. Vertices are filed
// in cells far wider than the
// coincidence distance, so that the points near one mostly lie in its own
// cell alone; each pair is tried from its first vertex.
void FindCoincidentPairs(WeldScratch& w) {
  const std::vector<SolidVertex*>& vertices = w.vertices;
  const std::size_t n = vertices.size();
  // Cells are 128 times as wide as the coincidence distance, itself enlarged by one percent to
  // leave room for rounding, so few points lie near a wall and need more than one cell searched.
  const double reach = 1.01 * std::sqrt(kCoincide), perCell = 1.0 / (128 * reach);
  // Points beyond this, or not finite, are filed nowhere: such a point
  // coincides with no other point that is filed.
  constexpr double kFarthest = 4e18;
  // A point this far inside its cell, in cells, has every point near it there.
  constexpr double kInside = 2.0 / 128;
  // Floors taken by truncation, which costs no call into the maths library.
  const auto cellOf = [&](double x, double y, double z, WeldCell* c, bool* inside) {
    const double q[3] = {x * perCell, y * perCell, z * perCell};
    *inside = true;
    for (int k = 0; k < 3; ++k) {
      // Written with a negation so that a value that is not a number is refused too; a plain test
      // for too large would let it through.
      if (!(std::fabs(q[k]) < kFarthest)) return false;
      // The cast rounds towards zero, so negative values may need one less: -2.3 becomes -2 and
      // then -3, while -3.0 stays -3.
      const auto whole = static_cast<std::int64_t>(q[k]);
      (*c)[k] = q[k] < static_cast<double>(whole) ? whole - 1 : whole;
      const double within = q[k] - static_cast<double>((*c)[k]);
      *inside = *inside && within > kInside && within < 1 - kInside;
    }
    return true;
  };
  const std::size_t size = TableSize(n), mask = size - 1;
  // Old cell keys may stay in place, as a key is read only where cellHead says that the slot is
  // taken.
  w.cells.resize(size);
  w.cellHead.assign(size, kNoItem);
  w.cellSlot.assign(n, kNoItem);
  w.inCell.assign(n, kNoItem);
  const auto slotOf = [&](const WeldCell& c) {
    const std::uint64_t h = static_cast<std::uint64_t>(c[0]) * 0x9E3779B97F4A7C15u ^
                            static_cast<std::uint64_t>(c[1]) * 0xC2B2AE3D27D4EB4Fu ^
                            static_cast<std::uint64_t>(c[2]) * 0x165667B19E3779F9u;
    std::size_t s = static_cast<std::size_t>(h ^ (h >> 29)) & mask;
    // Different cells can lead to the same slot, so the key is compared before the chain there is
    // taken as this cell's.
    while (w.cellHead[s] != kNoItem && (w.cells[s][0] != c[0] || w.cells[s][1] != c[1] || w.cells[s][2] != c[2])) {
      s = (s + 1) & mask;
    }
    return s;
  };
  // Filed from the last, so that each cell lists its vertices in order;
  // a vertex's own cell lists the vertices after it from its own entry on.
  std::vector<std::uint8_t>& inside = w.inside;
  inside.assign(n, 0);
  for (std::size_t k = n; k-- > 0;) {
    WeldCell c{};
    const SolidVertex* v = vertices[k];
    bool within = false;
    if (!cellOf(v->x, v->y, v->z, &c, &within)) continue;
    inside[k] = within ? 1 : 0;
    const std::size_t s = slotOf(c);
    w.cells[s] = c;
    w.inCell[k] = w.cellHead[s];
    w.cellHead[s] = static_cast<std::uint32_t>(k);
    w.cellSlot[k] = static_cast<std::uint32_t>(s);
  }
  w.pairs.clear();
  const auto tryAfter = [&](std::size_t a, std::uint32_t b) {
    for (; b != kNoItem; b = w.inCell[b]) {
      // Taking only later vertices gives each pair once, also where the search runs over whole
      // cells that list earlier ones.
      if (b > a && Coincide(vertices[a], vertices[b])) w.pairs.emplace_back(static_cast<std::uint32_t>(a), b);
    }
  };
  for (std::size_t a = 0; a < n; ++a) {
    if (w.cellSlot[a] == kNoItem) continue;
    // This vertex lies well inside its cell, so those after it in the same chain are the only
    // candidates.
    if (inside[a] != 0) {
      tryAfter(a, w.inCell[a]);
      continue;
    }
    const SolidVertex* v = vertices[a];
    WeldCell lo{}, hi{};
    bool ignored = false;
    if (!cellOf(v->x - reach, v->y - reach, v->z - reach, &lo, &ignored) ||
        !cellOf(v->x + reach, v->y + reach, v->z + reach, &hi, &ignored)) {
      continue;
    }
    // Near a wall the search box reaches into at most two cells along each axis, so at most eight
    // chains are tried; a cell without vertices leads to an empty slot and adds nothing.
    for (std::int64_t x = lo[0]; x <= hi[0]; ++x) {
      for (std::int64_t y = lo[1]; y <= hi[1]; ++y) {
        for (std::int64_t z = lo[2]; z <= hi[2]; ++z) tryAfter(a, w.cellHead[slotOf({x, y, z})]);
      }
    }
  }
}

// The pairs as one list of coincident vertices for each vertex.
void CoincidenceLists(WeldScratch& w) {
  // The lists lie end to end in others, and the list of vertex k runs from first[k] up to first[k
  // + 1]. With three vertices, the pairs (0,1) and (0,2) give first = 0, 2, 3, 4 and others = 1,
  // 2, 0, 0.
  const std::size_t n = w.vertices.size();
  w.first.assign(n + 1, 0);
  for (const auto& [u, v] : w.pairs) ++w.first[u + 1], ++w.first[v + 1];
  for (std::size_t k = 0; k < n; ++k) w.first[k + 1] += w.first[k];
  w.others.resize(2 * w.pairs.size());
  // The next free place in each list, starting at its beginning.
  w.filled.assign(w.first.begin(), w.first.end() - 1);
  for (const auto& [u, v] : w.pairs) w.others[w.filled[u]++] = v, w.others[w.filled[v]++] = u;
}

// The faces' half-edges in list order, or -4 for too many faces or a ring too long.
int GatherHalfEdges(SolidFace* list, std::vector<SolidHalfEdge*>* all) {
  all->clear();
  int faceCount = 0;
  for (SolidFace* f = list; f != nullptr; f = f->next) {
    if (++faceCount > kFaceLimit) return -4;
    for (SolidLoop* loop = f->firstLoop; loop != nullptr; loop = loop->next) {
      SolidHalfEdge* e = loop->first;
      if (e == nullptr) continue;
      int steps = 0;
      do {
        // A ring of exactly 1000 half-edges passes. A longer one is refused and not cut short,
        // because welding part of a ring would leave the rest on the old vertices.
        if (++steps > kRingLimit) return -4;
        all->push_back(e);
        e = e->next;
      } while (e != loop->first);
    }
  }
  return 0;
}

}  // namespace

// Does the searching part of a weld alone and copies it out, so that WeldVertices can start from
// it later. The result names half-edges and vertices by address, so it holds only while the list
// keeps the same half-edges and starts.
int FindCoincidentVertices(SolidFace* list, CoincidentStarts* starts) {
  WeldScratch& w = TheWeldScratch();
  if (const int r = GatherHalfEdges(list, &w.all)) return r;
  NumberVertices(w);
  FindCoincidentPairs(w);
  starts->halfEdges.assign(w.all.begin(), w.all.end());
  starts->vertices.assign(w.vertices.begin(), w.vertices.end());
  starts->at.assign(w.at.begin(), w.at.end());
  starts->pairs.assign(w.pairs.begin(), w.pairs.end());
  return 0;
}

namespace {

int WeldNumbered(WeldScratch& w, SolidFace* list, bool directionsSet);

}  // namespace

// Known pairs replace the search and are taken without measuring; a pair with a vertex that no
// half-edge of the list starts at is ignored. Answers 0, or -4 for too many faces, a ring too long
// or one that does not settle.
int WeldVertices(SolidFace* list, bool directionsSet, const CoincidentPairs* known) {
  WeldScratch& w = TheWeldScratch();
  if (const int r = GatherHalfEdges(list, &w.all)) return r;
  NumberVertices(w);
  if (known != nullptr) {
    w.pairs.clear();
    for (const auto& [u, v] : *known) {
      const std::size_t a = AddressSlot(w, u), b = AddressSlot(w, v);
      if (w.addresses[a] != nullptr && w.addresses[b] != nullptr) w.pairs.emplace_back(w.numbers[a], w.numbers[b]);
    }
  } else {
    FindCoincidentPairs(w);
  }
  return WeldNumbered(w, list, directionsSet);
}

// Works on copies, as the weld changes the numbering, and so leaves starts as it was.
int WeldVertices(SolidFace* list, const CoincidentStarts& starts, bool directionsSet) {
  WeldScratch& w = TheWeldScratch();
  w.all.assign(starts.halfEdges.begin(), starts.halfEdges.end());
  w.at.assign(starts.at.begin(), starts.at.end());
  w.vertices.assign(starts.vertices.begin(), starts.vertices.end());
  w.pairs.assign(starts.pairs.begin(), starts.pairs.end());
  return WeldNumbered(w, list, directionsSet);
}

namespace {

// The weld of the half-edges in w.all, numbered with their coincident pairs.
int WeldNumbered(WeldScratch& w, SolidFace* list, bool directionsSet) {
  std::vector<SolidHalfEdge*>& all = w.all;
  // Each later half-edge whose start coincides with an earlier one's takes
  // that vertex, the half-edges taken in turn. A start that moves only ever
  // moves to another of the vertices the half-edges started at, so the
  // coincidences are those among the first vertices, found once; each
  // vertex keeps the list of the half-edges that start at it now.
  CoincidenceLists(w);
  std::vector<std::uint32_t>& at = w.at;
  w.moved.assign(all.size(), 0);
  w.head.assign(w.vertices.size(), kNoItem);
  w.after.resize(all.size());
  // Filled from the last half-edge, so that each list begins in rising order.
  for (std::size_t j = all.size(); j-- > 0;) {
    w.after[j] = w.head[at[j]];
    w.head[at[j]] = static_cast<std::uint32_t>(j);
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Read when its turn comes, since an earlier half-edge may have moved this one. Coincidence is
    // not passed along a chain: if A meets B and B meets C but A does not meet C, with one
    // half-edge at each in that order, B moves to A and C keeps its own vertex.
    const std::uint32_t v = at[i];
    for (std::uint32_t k = w.first[v]; k < w.first[v + 1]; ++k) {
      // The half-edges after i that start at a coincident vertex move to v.
      for (std::uint32_t* link = &w.head[w.others[k]]; *link != kNoItem;) {
        const std::uint32_t j = *link;
        // Moved half-edges are put in front, so the list may be out of order and an earlier one is
        // stepped over instead of ending the search.
        if (j <= i) {
          link = &w.after[j];
          continue;
        }
        *link = w.after[j];
        w.after[j] = w.head[v];
        w.head[v] = j;
        at[j] = v;
        all[j]->start = w.vertices[v];
        w.moved[j] = 1;
      }
    }
  }
  // Directions already set from the ends change only where an end moved:
  // those half-edges are marked, and where the walk below sets directions
  // only marked ones are set again; the marks go when the weld ends.
  w.stale.clear();
  if (directionsSet) {
    for (std::size_t j = 0; j < all.size(); ++j) {
      if (w.moved[j] == 0) continue;
      // Moving a start changes two directions: the half-edge's own and that of the one before it,
      // which ends there.
      for (SolidHalfEdge* e : {all[j], all[j]->previous}) {
        if ((e->flags & kEdgeStaleDirection) != 0) continue;
        e->flags |= kEdgeStaleDirection;
        w.stale.push_back(e);
      }
    }
  }
  // Runs on the early return too, so no mark outlives the weld. Some marked half-edges may have
  // been dropped by then; their pool memory is still there, and Take clears a record before it is
  // used again.
  struct ClearMarks {
    std::vector<SolidHalfEdge*>& marked;
    ~ClearMarks() {
      for (SolidHalfEdge* e : marked) e->flags &= static_cast<std::uint16_t>(~kEdgeStaleDirection);
    }
  } clearMarks{w.stale};
  const auto refresh = [directionsSet](SolidHalfEdge* e) {
    if (directionsSet && (e->flags & kEdgeStaleDirection) == 0) return;
    SetHalfEdgeDirection(e);
    e->flags &= static_cast<std::uint16_t>(~kEdgeStaleDirection);
  };
  for (SolidFace* f = list; f != nullptr; f = f->next) {
    for (SolidLoop* loop = f->firstLoop; loop != nullptr;) {
      SolidLoop* nextLoop = loop->next;
      // After each removal the walk starts again from the first half-edge, because the neighbours
      // now meet at a new angle and may form the next spike.
      for (int steps = 0; RingSize(loop) > 2; ++steps) {
        if (steps > kRingLimit) return -4;
        SolidHalfEdge* e = loop->first;
        bool changed = false;
        int walk = 0;
        // Each step sets the direction of the edge after it; the next step's
        // edge keeps the one just set.
        refresh(e);
        do {
          refresh(e->next);
          const double sum[3] = {e->dx + e->next->dx, e->dy + e->next->dy, e->dz + e->next->dz};
          // Compared by address, which works because the weld has already given coinciding starts
          // one vertex record.
          if (e->next->start == e->start) {
            DropEdge(loop, e);  // no length
            changed = true;
          } else if (DotVector3(sum, sum) < kOpposite) {
            // The two directions cancel, so the second edge doubles back over the first. Going
            // from A to B and back to A takes two rounds in a ring that is long enough: dropping
            // the way back leaves an edge from A to A, and the next round drops that for having no
            // length.
            DropEdge(loop, e->next);  // a spike: out and straight back
            changed = true;
          }
          if (changed) break;
          e = e->next;
        } while (e != loop->first && ++walk < kRingLimit);
        if (!changed) break;
      }
      // A hole needs three half-edges to enclose anything. The outer ring stays even when it has
      // shrunk below that, so callers may meet such faces.
      if (loop != f->firstLoop && RingSize(loop) < 3) {
        UnlinkLoop(f, loop);
        FreeSolidLoop(loop);
      }
      loop = nextLoop;
    }
  }
  return 0;
}

// Rings whose boxes stand further apart than this can neither split each
// other's edges (ends within the on-line distance) nor share a vertex.
constexpr double kRingsApart = 0.01;

// Starts turned inside out, so that the first point sets both corners.
struct RingBox {
  double lo[3] = {1e300, 1e300, 1e300};
  double hi[3] = {-1e300, -1e300, -1e300};
};

// Walks without a step limit, so the caller has to make sure that the ring closes, as the merge
// does through RingSize.
RingBox BoxOf(const SolidLoop* ring) {
  RingBox box;
  const SolidHalfEdge* e = ring->first;
  do {
    double p[3];
    VertexPoint(e->start, p);
    for (int c = 0; c < 3; ++c) box.lo[c] = std::min(box.lo[c], p[c]), box.hi[c] = std::max(box.hi[c], p[c]);
    e = e->next;
  } while (e != ring->first);
  return box;
}

// A gap along one axis is enough to keep two boxes apart.
bool Apart(const RingBox& a, const RingBox& b) {
  for (int c = 0; c < 3; ++c) {
    if (a.lo[c] > b.hi[c] + kRingsApart || b.lo[c] > a.hi[c] + kRingsApart) return true;
  }
  return false;
}

}  // namespace

namespace {

// The faces in list order with their planes, read once, so that the scan
// over pairs runs through one array; a face merged away is marked gone.
struct MergePlane {
  SolidFace* face;
  double d;
  double n[3];
  // Once this is set the face pointer must not be followed, as the merged face has been given back
  // to its pool.
  bool gone;
};

// The merge's working arrays, kept from one call to the next.
struct MergeScratch {
  std::vector<MergePlane> planes;
  std::vector<std::int64_t> sliceKeys;
  std::vector<std::size_t> sliceHeads, inSlice, unordered, partners;
};

MergeScratch& TheMergeScratch() {
  static MergeScratch scratch;
  return scratch;
}

}  // namespace

// Joins into each face the later coplanar faces whose outer rings touch its own, and answers 0, -9
// for a ring over the limit or -13 when a pool runs out. The surviving face keeps its place in the
// list and its plane, while the absorbed one leaves the list and is given back.
int MergeCoplanarFaces(SolidFace** list) {
  MergeScratch& scratch = TheMergeScratch();
  std::vector<MergePlane>& planes = scratch.planes;
  planes.clear();
  for (SolidFace* f = *list; f != nullptr; f = f->next) planes.push_back({f, f->d, {f->nx, f->ny, f->nz}, false});
  const auto coplanar = [&](std::size_t a, std::size_t b) {
    return PlanesCoplanar(planes[a].d, planes[a].n, planes[b].d, planes[b].n) &&
           planes[a].face->firstLoop != nullptr && planes[b].face->firstLoop != nullptr;
  };
  // Only faces whose offsets lie close can be coplanar: faces are filed by
  // offset in slices twice as thick as the offsets may differ, so that a
  // face's partners lie in its own slice or the two beside it. Faces with
  // an offset that is not finite, or too far out to number its slice, are
  // tried against every face, as the plain comparison lets them through.
  const double perSlice = 1.0 / (2 * kCoplanarOffset);
  constexpr double kFarthest = 4e18;
  const auto sliceOf = [&](double d, std::int64_t* slice) {
    const double q = d * perSlice;
    if (!(std::fabs(q) < kFarthest)) return false;
    const auto whole = static_cast<std::int64_t>(q);
    *slice = q < static_cast<double>(whole) ? whole - 1 : whole;
    return true;
  };
  std::size_t size = 16;
  while (size < 2 * planes.size()) size <<= 1;
  const std::size_t mask = size - 1;
  constexpr std::size_t kEmpty = ~std::size_t{0};
  std::vector<std::int64_t>& sliceKeys = scratch.sliceKeys;
  std::vector<std::size_t>& sliceHeads = scratch.sliceHeads;
  std::vector<std::size_t>& inSlice = scratch.inSlice;
  std::vector<std::size_t>& unordered = scratch.unordered;
  sliceKeys.resize(size);
  sliceHeads.assign(size, kEmpty);
  inSlice.assign(planes.size(), kEmpty);
  unordered.clear();
  const auto slotOf = [&](std::int64_t slice) {
    std::uint64_t h = static_cast<std::uint64_t>(slice) * 0x9E3779B97F4A7C15u;
    std::size_t at = static_cast<std::size_t>(h ^ (h >> 29)) & mask;
    while (sliceHeads[at] != kEmpty && sliceKeys[at] != slice) at = (at + 1) & mask;
    return at;
  };
  // Filing from the last puts each slice's faces in list order.
  for (std::size_t k = planes.size(); k-- > 0;) {
    std::int64_t slice = 0;
    if (!sliceOf(planes[k].d, &slice)) {
      unordered.push_back(k);
      continue;
    }
    const std::size_t at = slotOf(slice);
    sliceKeys[at] = slice;
    inSlice[k] = sliceHeads[at];
    sliceHeads[at] = k;
  }
  std::vector<std::size_t>& partners = scratch.partners;
  for (std::size_t a = 0; a < planes.size(); ++a) {
    if (planes[a].gone) continue;
    SolidFace* p = planes[a].face;
    // Face a's partners after it in list order: the pairs the scan over all
    // later faces would find coplanar, in the same order.
    partners.clear();
    const auto consider = [&](std::size_t b) {
      if (b > a && coplanar(a, b)) partners.push_back(b);
    };
    std::int64_t slice = 0;
    if (sliceOf(planes[a].d, &slice)) {
      for (std::int64_t near = slice - 1; near <= slice + 1; ++near) {
        for (std::size_t b = sliceHeads[slotOf(near)]; b != kEmpty; b = inSlice[b]) consider(b);
      }
      for (const std::size_t b : unordered) consider(b);
    } else {
      for (std::size_t b = a + 1; b < planes.size(); ++b) consider(b);
    }
    // The candidates come from three slices and the unordered list, so they are put back into list
    // order, on which the outcome of the merging can depend.
    std::sort(partners.begin(), partners.end());
    for (std::size_t next = 0; next < partners.size();) {
      const std::size_t b = partners[next];
      if (planes[b].gone) {
        ++next;
        continue;
      }
      SolidFace* q = planes[b].face;
      const double* nq = planes[b].n;
      SolidLoop* rings[2] = {p->firstLoop, q->firstLoop};
      for (SolidLoop* ring : rings) {
        if (RingSize(ring) > kRingLimit) return -9;
        SolidHalfEdge* e = ring->first;
        do {
          // Marks left from an earlier partner would mislead the walk below, which stops at a
          // visited half-edge and turns only at touching ones.
          e->flags &= static_cast<std::uint16_t>(~(kEdgeTouching | kEdgeVisited));
          e = e->next;
        } while (e != ring->first);
      }
      if (Apart(BoxOf(rings[0]), BoxOf(rings[1]))) {
        ++next;
        continue;
      }
      // Split each edge at the other's ends that fall inside it.
      bool touched = false;
      for (int pass = 0; pass < 2; ++pass) {
        SolidLoop* mine = rings[pass];
        SolidLoop* theirs = rings[1 - pass];
        SolidHalfEdge* e = mine->first;
        int steps = 0;
        do {
          SolidHalfEdge* o = theirs->first;
          int inner = 0;
          do {
            double ed[3], od[3], cross[3], a[3], b[3];
            HalfEdgeDirection(e, ed);
            HalfEdgeDirection(o, od);
            CrossVector3(ed, od, cross);
            VertexPoint(e->start, a);
            VertexPoint(e->next->start, b);
            double length = std::sqrt(DistanceSquared(a, b));
            for (const SolidVertex* end : {o->start, o->next->start}) {
              double q3[3];
              VertexPoint(end, q3);
              const double t = (q3[0] - a[0]) * ed[0] + (q3[1] - a[1]) * ed[1] + (q3[2] - a[2]) * ed[2];
              const double foot[3] = {a[0] + t * ed[0], a[1] + t * ed[1], a[2] + t * ed[2]};
              // Only edges on a common line count: nearly parallel, with the other edge's end
              // within the on-line distance.
              if (DotVector3(cross, cross) >= kParallelLines || DistanceSquared(foot, q3) > kOnLine) continue;
              // Set also when the end lies on the line beyond this edge, so it says no more than
              // that the rings have edges on a common line; the walk decides whether they really
              // join.
              touched = true;
              if (t > kEdgeParameter && t < length - kEdgeParameter) {
                if (SplitEdge(e, q3, kEdgeTouching) == nullptr) return -13;
                // The edge is shorter now, so its end and length are read again before the other
                // end is tested against it.
                HalfEdgeDirection(e, ed);
                VertexPoint(e->next->start, b);
                length = std::sqrt(DistanceSquared(a, b));
              }
            }
            o = o->next;
          } while (o != theirs->first && ++inner < kRingLimit);
          e = e->next;
        } while (e != mine->first && ++steps < kRingLimit);
      }
      if (!touched) {
        ++next;
        continue;
      }
      // Edges whose ends meet the other ring's ends touch it.
      for (int pass = 0; pass < 2; ++pass) {
        SolidHalfEdge* e = rings[pass]->first;
        do {
          SolidHalfEdge* o = rings[1 - pass]->first;
          do {
            if (Coincide(e->start, o->start) || Coincide(e->start, o->next->start)) e->flags |= kEdgeTouching;
            o = o->next;
          } while (o != rings[1 - pass]->first);
          e = e->next;
        } while (e != rings[pass]->first);
      }
      // Walk P's ring, turning onto Q's where it runs further out; the rings
      // are listed first, since the walk relinks them.
      std::vector<SolidHalfEdge*> members[2];
      for (int k = 0; k < 2; ++k) {
        SolidHalfEdge* e = rings[k]->first;
        do {
          members[k].push_back(e);
          e = e->next;
        } while (e != rings[k]->first);
      }
      int ring = 0;
      bool changedRings = false;
      SolidHalfEdge* cur = p->firstLoop->first;
      for (int steps = 0; (cur->flags & kEdgeVisited) == 0 && steps < 2 * kRingLimit; ++steps) {
        cur->flags |= kEdgeVisited;
        SolidHalfEdge* succ = cur->next;
        if ((succ->flags & kEdgeTouching) != 0) {
          SolidHalfEdge* other = nullptr;
          for (SolidHalfEdge* o : members[1 - ring]) {
            if (other == nullptr && (o->flags & kEdgeTouching) != 0 && Coincide(o->start, succ->start)) other = o;
          }
          if (other != nullptr) {
            // w points out of the face, to the right of travel, and the branch that leans further
            // that way follows the outer boundary. Take two unit squares side by side: coming
            // along the bottom of the left one, its own next edge goes up and scores -1, while the
            // right square's bottom goes straight on and scores 0, so the walk changes over. The
            // shared side is left out in both directions, and a 2 by 1 ring remains.
            double cd[3], w[3], sd[3], od[3];
            HalfEdgeDirection(cur, cd);
            CrossVector3(cd, nq, w);
            NormalizeVector3d(w);
            HalfEdgeDirection(succ, sd);
            HalfEdgeDirection(other, od);
            if (DotVector3(od, w) > DotVector3(sd, w)) {
              cur->next = other;
              other->previous = cur;
              SetHalfEdgeDirection(cur);
              ring = 1 - ring;
              changedRings = true;
            }
          }
        }
        cur = cur->next;
      }
      // Without a change of ring no link was altered, so the pair stays two faces; vertices added
      // by the splitting remain.
      if (!changedRings) {
        ++next;
        continue;
      }
      // The old first half-edge may lie on a stretch that the walk left out, whereas cur is where
      // the walk came round to.
      p->firstLoop->first = cur;
      if (q->previous != nullptr) q->previous->next = q->next;
      if (q->next != nullptr) q->next->previous = q->previous;
      if (*list == q) *list = q->next;
      // The loop record goes with the face, but the half-edges are not given back, since some of
      // them now belong to p's ring.
      UnlinkLoop(q, rings[1]);
      FreeSolidLoop(rings[1]);
      FreeSolidFace(q);
      planes[b].gone = true;
      // The grown ring may now touch a partner that was passed over before, so the partners are
      // tried again from the first.
      next = 0;
    }
  }
  return 0;
}

// Holes take part in the count, so a point inside a hole meets an even number of edges and answers
// 0.
int PointInFace(const SolidFace* face, const double point[3]) { return PointInRings(face, point, false); }

namespace {

// Ray parity against the face's rings, or against its outer ring alone.
int PointInRings(const SolidFace* face, const double point[3], bool outerOnly) {
  // Project on the plane of the two axes the normal leans on least.
  int drop = 0;
  const double n[3] = {face->nx, face->ny, face->nz};
  for (int c = 1; c < 3; ++c) {
    if (std::fabs(n[c]) > std::fabs(n[drop])) drop = c;
  }
  // Leaving out the axis of the largest normal component keeps the projected ring as large as
  // possible, so it does not collapse to a line.
  const int i = (drop + 1) % 3, j = (drop + 2) % 3;
  std::vector<const SolidHalfEdge*> edges;
  for (const SolidLoop* loop = face->firstLoop; loop != nullptr; loop = outerOnly ? nullptr : loop->next) {
    const SolidHalfEdge* e = loop->first;
    if (e == nullptr) continue;
    int steps = 0;
    do {
      edges.push_back(e);
      e = e->next;
    } while (e != loop->first && ++steps < kRingLimit);
  }
  const auto coord = [](const SolidVertex* v, int k) { return k == 0 ? v->x : (k == 1 ? v->y : v->z); };
  // The ray is aimed at the middle of an edge, so it is sure to head for the boundary, and an odd
  // number of edges ahead of the point means inside. If it grazes a vertex the count is doubtful
  // and the next edge is aimed at; when no aim gives a clear count the answer is 0.
  for (const SolidHalfEdge* aim : edges) {
    const double rx = (coord(aim->start, i) + coord(aim->next->start, i)) / 2 - point[i];
    const double ry = (coord(aim->start, j) + coord(aim->next->start, j)) / 2 - point[j];
    if (rx == 0.0 && ry == 0.0) continue;
    int crossings = 0;
    bool throughVertex = false;
    for (const SolidHalfEdge* e : edges) {
      const double ax = coord(e->start, i) - point[i], ay = coord(e->start, j) - point[j];
      const double bx = coord(e->next->start, i) - point[i], by = coord(e->next->start, j) - point[j];
      const double ex = bx - ax, ey = by - ay;
      // Solves for where the ray meets the edge: s runs along the ray, t from 0 to 1 along the
      // edge. From the centre of the unit square towards the middle of its bottom edge, that edge
      // gives s = 1 and t = 0.5, the top gives s = -1 and lies behind, and the sides are parallel
      // with det = 0. The count is 1, which is inside.
      const double det = rx * (-ey) - ry * (-ex);
      if (det == 0.0) continue;
      const double s = (ax * (-ey) - ay * (-ex)) / det;
      const double t = (rx * ay - ry * ax) / det;
      if (s <= 0.0 || t < -1e-9 || t > 1.0 + 1e-9) continue;
      if (std::fabs(t) < 1e-9 || std::fabs(t - 1.0) < 1e-9) {
        throughVertex = true;
        break;
      }
      ++crossings;
    }
    if (!throughVertex) return crossings % 2;
  }
  return 0;
}

}  // namespace

// Looks at x and y only. An edge that meets the one after next loses the edge between them: the
// ring (0,0), (2,2), (2,0), (0,2) becomes (0,0), (2,0), (0,2). 1 is answered only when something
// was removed and no pass had to be repeated; 0 covers an untouched ring as well as one that took
// several passes.
int FixSelfIntersections(SolidLoop* loop) {
  bool removed = false;
  bool ranAgain = false;
  for (int pass = 0; pass <= kRingLimit; ++pass) {
    if (RingSize(loop) < 4) return !ranAgain && removed ? 1 : 0;
    bool again = false;
    SolidHalfEdge* e = loop->first;
    int steps = 0, size = RingSize(loop);
    do {
      // In a triangle all edges are neighbours, so there is nothing left to test.
      if (size < 4) break;
      SolidHalfEdge* third = e->next->next;
      if (SegmentsIntersect2D(static_cast<float>(e->start->x), static_cast<float>(e->start->y),
                              static_cast<float>(e->next->start->x), static_cast<float>(e->next->start->y),
                              static_cast<float>(third->start->x), static_cast<float>(third->start->y),
                              static_cast<float>(third->next->start->x), static_cast<float>(third->next->start->y)) != 0) {
        DropEdge(loop, e->next);  // the edge between them goes with its first vertex
        removed = true;
        --size;
      }
      e = e->next;
    } while (e != loop->first && ++steps < kRingLimit);
    // A proper crossing left anywhere runs the procedure again.
    std::vector<SolidHalfEdge*> edges;
    e = loop->first;
    do {
      edges.push_back(e);
      e = e->next;
    } while (e != loop->first && edges.size() < static_cast<std::size_t>(kRingLimit));
    for (std::size_t a = 0; a < edges.size() && !again; ++a) {
      for (std::size_t b = a + 2; b < edges.size() && !again; ++b) {
        // The first and the last half-edge are neighbours across the end of the list.
        if (a == 0 && b + 1 == edges.size()) continue;
        const SolidHalfEdge* x = edges[a];
        const SolidHalfEdge* y = edges[b];
        // Here only the answer 1 counts, whereas the walk above acts on any nonzero one.
        again = SegmentsIntersect2D(static_cast<float>(x->start->x), static_cast<float>(x->start->y),
                                    static_cast<float>(x->next->start->x), static_cast<float>(x->next->start->y),
                                    static_cast<float>(y->start->x), static_cast<float>(y->start->y),
                                    static_cast<float>(y->next->start->x), static_cast<float>(y->next->start->y)) == 1;
      }
    }
    if (!again) return !ranAgain && removed ? 1 : 0;
    ranAgain = true;
  }
  return 0;
}

int SolidKernelHook(void*) { return 0; }

// Tests the pairs of edges that are not neighbours in x and y, holes included, and answers 0 as
// soon as a round finds none that meet. Otherwise the outer ring is repaired and the test
// repeated; after eight rounds with a meeting pair the answer is 1.
int CheckFaceEdges(SolidFace* face) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<SolidHalfEdge*> edges;
    for (SolidLoop* loop = face->firstLoop; loop != nullptr; loop = loop->next) {
      SolidHalfEdge* e = loop->first;
      if (e == nullptr) continue;
      int steps = 0;
      do {
        edges.push_back(e);
        e = e->next;
      } while (e != loop->first && ++steps < kRingLimit);
    }
    bool defect = false;
    for (std::size_t a = 0; a < edges.size() && !defect; ++a) {
      for (std::size_t b = a + 1; b < edges.size() && !defect; ++b) {
        const SolidHalfEdge* x = edges[a];
        const SolidHalfEdge* y = edges[b];
        // Neighbours meet at their shared vertex, which is no defect.
        if (x->next == y || y->next == x) continue;
        defect = SegmentsIntersect2D(static_cast<float>(x->start->x), static_cast<float>(x->start->y),
                                     static_cast<float>(x->next->start->x), static_cast<float>(x->next->start->y),
                                     static_cast<float>(y->start->x), static_cast<float>(y->start->y),
                                     static_cast<float>(y->next->start->x), static_cast<float>(y->next->start->y)) != 0;
      }
    }
    if (!defect) return 0;
    // Hole rings are tested above but left unchanged here.
    FixSelfIntersections(face->firstLoop);
  }
  return 1;
}
