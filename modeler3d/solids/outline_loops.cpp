/*
 * Chains edge segments into closed loops and sorts those loops into outer regions and holes.
 * MakeSegmentHalves turns one edge into two nodes, AddSegmentToChains joins them head to tail with
 * the chains built so far, and SortPlaneLoops turns the finished rings into regions.
 * ExtractPlaneRegions feeds this path with the edges lying in a plane, and CompleteRegionLists
 * feeds it with the edges no neighbouring region shares. A chain is open while its first node has
 * no predecessor, and the loop and region code depends on that mark. PlaneRegionsStayOpen predicts
 * an open result ahead of the work, and the remaining functions write regions to the scratch model
 * and compute bevel offset directions.
 */
#include "solids/outline_loops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/model_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"

namespace {

// Bounds the ring walks, so that a damaged ring which does not lead back to its first node still
// ends the loop.
constexpr int kLoopLimit = 1000;
// Distance from the plane below which a point counts as lying in it. ExtractPlaneRegions and
// PlaneRegionsStayOpen must share this value, or the prediction would no longer match the
// extraction.
constexpr double kInPlane = 1e-5;
constexpr double kQuarterTurn = 1.570796326794895;

// Polygon flag arguments of the scratch drawing: closed, facing, hole.
constexpr int kArgClosed = 0x02;
constexpr int kArgFacing = 0x01;
constexpr int kArgHole = 0x04;

// Compares positions, not pointers: two separate vertex records at one place count as the same
// point.
bool SamePoint(const SolidVertex* a, const SolidVertex* b) {
  double p[3], q[3];
  VertexPoint(a, p);
  VertexPoint(b, q);
  return PointsCoincide(p, q) != 0;
}

// Closing a ring gives its first node a predecessor, so a null one marks an open chain. A loop
// without nodes is reported as not open, and callers that care must test for that themselves.
bool IsOpen(const SolidLoop* loop) { return loop->first != nullptr && loop->first->previous == nullptr; }

// Needs a non-null first node. The step limit matters only if it is handed a closed ring, which
// has no last node.
SolidHalfEdge* ChainEnd(SolidHalfEdge* first) {
  int steps = 0;
  while (first->next != nullptr && ++steps <= 4 * kLoopLimit) first = first->next;
  return first;
}

// Only unlinks; freeing is left to the caller. The region's own links are cleared, so a caller
// walking the list must read the next region beforehand.
void RemoveRegion(SolidFace** list, SolidFace* region) {
  if (region->previous != nullptr) {
    region->previous->next = region->next;
  } else if (*list == region) {
    *list = region->next;
  }
  if (region->next != nullptr) region->next->previous = region->previous;
  region->next = region->previous = nullptr;
}

// If the first loop goes, its successor takes the place that other code reads as the outer loop.
void RemoveLoop(SolidFace* region, SolidLoop* loop) {
  if (loop->previous != nullptr) {
    loop->previous->next = loop->next;
  } else if (region->firstLoop == loop) {
    region->firstLoop = loop->next;
  }
  if (loop->next != nullptr) loop->next->previous = loop->previous;
  loop->next = loop->previous = nullptr;
}

// The region is kept beside the loop because unlinking the loop needs the list head held there,
// and may leave that region empty.
struct ChainAt {
  SolidFace* region = nullptr;
  SolidLoop* loop = nullptr;
};

// Replaces a chain's end node by the first half of a new segment.
void ReplaceEnd(SolidHalfEdge* end, SolidHalfEdge* first) {
  // The end node carries only the last point and a direction pointing backwards. The new node sits
  // at the same point but heads onwards, so it can take the place without moving the outline.
  SolidHalfEdge* before = end->previous;
  if (before != nullptr) before->next = first;
  first->previous = before;
  FreeSolidHalfEdge(end);
}

// Applies a row-major affine matrix with the translation in the fourth column and no division by
// w. The arrays must not overlap, since out[0] is written before the later rows read in[0].
void Transform(const Matrix4& m, const double in[3], double out[3]) {
  for (int r = 0; r < 3; ++r) {
    out[r] = m.m[4 * r] * in[0] + m.m[4 * r + 1] * in[1] + m.m[4 * r + 2] * in[2] + m.m[4 * r + 3];
  }
}

// Newell normal's sign on its dominant axis (ties go to z, then y).
int DominantSign(const double loopNormal[3], const double planeNormal[3]) {
  // The largest component is the least affected by rounding. With (1, 1, 0) the x test fails on
  // the tie and y is used; with (1, 0, 1) z is used.
  const double ax = std::fabs(loopNormal[0]), ay = std::fabs(loopNormal[1]), az = std::fabs(loopNormal[2]);
  int k = 2;
  if (ax > az && ax > ay) {
    k = 0;
  } else if (ay > az) {
    k = 1;
  }
  return (loopNormal[k] >= 0) == (planeNormal[k] >= 0) ? 1 : -1;
}

// The list's region and loop that hold the segment a-b in either direction.
bool FindSegment(SolidFace* list, const SolidVertex* a, const SolidVertex* b, SolidFace** region, SolidLoop** loop) {
  for (SolidFace* f = list; f != nullptr; f = f->next) {
    for (SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      SolidHalfEdge* e = l->first;
      if (e == nullptr) continue;
      int steps = 0;
      do {
        // An open chain's last node starts no segment, so the search moves on to the next loop.
        if (e->next == nullptr) break;
        if ((SamePoint(e->start, a) && SamePoint(e->next->start, b)) ||
            (SamePoint(e->start, b) && SamePoint(e->next->start, a))) {
          *region = f;
          *loop = l;
          return true;
        }
        e = e->next;
      } while (e != l->first && ++steps < kLoopLimit);
    }
  }
  return false;
}

// Gives null for an empty list, which the caller must tell apart from a real tail.
SolidFace* LastOf(SolidFace* list) {
  while (list != nullptr && list->next != nullptr) list = list->next;
  return list;
}

// Regions of one loop each become outer regions (their loop winds with n on
// its dominant axis) holding the holes (the others) that lie inside them.
void SortPlaneLoops(SolidFace** out, const double n[3]) {
  std::vector<SolidFace*> outer, holes;
  for (SolidFace* f = *out; f != nullptr; f = f->next) {
    double ln[3];
    LoopNewellNormal(f->firstLoop, ln);
    // DominantSign looks only at signs and relative sizes, so a very short normal can be left
    // unscaled.
    if (std::sqrt(DotVector3(ln, ln)) >= 1e-4) NormalizeVector3d(ln);
    (DominantSign(ln, n) > 0 ? outer : holes).push_back(f);
  }
  for (SolidFace* hole : holes) {
    double first[3];
    // One point stands for the whole hole, which is enough as long as the loops do not cross each
    // other.
    VertexPoint(hole->firstLoop->first->start, first);
    for (SolidFace* o : outer) {
      if (PointInLoop(first, o->firstLoop, n) != 0) {
        SolidLoop* loop = hole->firstLoop;
        // The loop now belongs to the outer region, so it is detached before its old region is
        // freed. A hole that no outer loop contains does not reach the result.
        hole->firstLoop = nullptr;
        AppendLoop(o, loop);
        break;
      }
    }
    FreeSolidFace(hole);
  }
  *out = nullptr;
  // The links are rebuilt from scratch because the old ones still run through the freed hole
  // regions. Without outer loops the list stays empty.
  SolidFace* last = nullptr;
  for (SolidFace* f : outer) {
    f->previous = last;
    f->next = nullptr;
    if (last != nullptr) {
      last->next = f;
    } else {
      *out = f;
    }
    last = f;
  }
}

// The edges of each region's outer loop that no other region holds in any
// of its loops, the same segment meaning the same end positions either way.
std::vector<SolidHalfEdge*> UnsharedOuterEdges(SolidFace* list) {
  using End = std::array<double, 3>;
  struct Segment {
    End a, b;
  };
  // Puts the smaller end first, so (1,0,0)-(0,0,0) and its reverse both give a = (0,0,0), b =
  // (1,0,0). Ends must match exactly here, without the tolerance of SamePoint. The ring must be
  // closed, since the next node is read untested.
  const auto key = [](const SolidHalfEdge* e) {
    const End a{e->start->x, e->start->y, e->start->z}, b{e->next->start->x, e->next->start->y, e->next->start->z};
    return a < b ? Segment{a, b} : Segment{b, a};
  };
  // Equal positions hash alike, the two zeros included; a position that is
  // not a number equals nothing, itself included, and always takes a slot
  // of its own.
  const auto hash = [](const Segment& k) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const End* end : {&k.a, &k.b}) {
      for (const double v : *end) {
        h = (h ^ std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v)) * 0x100000001B3ull;
        // Multiplication carries changes only towards higher bits, while the table index takes the
        // low ones. Folding the high bits down lets them affect the slot too.
        h ^= h >> 29;
      }
    }
    return h;
  };
  // The regions holding each segment, each counted once: an open-addressed
  // table, probed linearly, of the first edge met with each segment, which
  // keeps the segment's count and latest region for every edge alike.
  std::vector<std::pair<SolidHalfEdge*, Segment>> all;
  // Runs parallel to the edge list, as does onOuter: entry i of each describes edge i.
  std::vector<const SolidFace*> regionOf;
  std::vector<bool> onOuter;
  std::size_t outer = 0;
  for (const SolidFace* f = list; f != nullptr; f = f->next) {
    for (const SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      SolidHalfEdge* e = l->first;
      if (e == nullptr) continue;
      int steps = 0;
      do {
        all.emplace_back(e, key(e));
        regionOf.push_back(f);
        onOuter.push_back(l == f->firstLoop);
        outer += l == f->firstLoop ? 1 : 0;
        e = e->next;
      } while (e != l->first && ++steps < kLoopLimit);
    }
  }
  // A power of two lets the mask replace a division, and a table at most half full guarantees that
  // probing meets an empty slot. For example, 20 edges ask for 40 slots and get 64.
  std::size_t size = 16;
  while (size < 2 * all.size()) size <<= 1;
  const std::size_t mask = size - 1;
  constexpr std::size_t kEmpty = ~std::size_t{0};
  std::vector<std::size_t> table(size, kEmpty), firstOf(all.size());
  // Holder and count are meaningful only at the index of a segment's first edge; other edges reach
  // them through firstOf.
  std::vector<const SolidFace*> holder(all.size());
  std::vector<int> holders(all.size(), 0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Segment& k = all[i].second;
    std::size_t s = hash(k) & mask;
    for (; table[s] != kEmpty; s = (s + 1) & mask) {
      const Segment& held = all[table[s]].second;
      if (held.a == k.a && held.b == k.b) break;
    }
    if (table[s] == kEmpty) {
      table[s] = i;
      holder[i] = regionOf[i];
      holders[i] = 1;
    } else if (const std::size_t first = table[s]; holder[first] != regionOf[i]) {
      // Edges arrive region by region, so comparing with the latest holder is enough to count a
      // region once even if it runs along the segment twice.
      holder[first] = regionOf[i];
      ++holders[first];
    }
    firstOf[i] = table[s];
  }
  std::vector<SolidHalfEdge*> edges;
  edges.reserve(outer);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A segment between two regions has a count of 2 and is skipped. One held by a single region
    // is kept, once for each time its outer loop runs along it.
    if (onOuter[i] && holders[firstOf[i]] == 1) edges.push_back(all[i].first);
  }
  return edges;
}

}  // namespace

// Accepts both closed rings and open chains. The count stops at 1001, so a damaged ring cannot
// hang the caller.
int LoopNodeCount(const SolidLoop* loop) {
  if (loop == nullptr || loop->first == nullptr) return 0;
  int n = 0;
  const SolidHalfEdge* e = loop->first;
  do {
    ++n;
    e = e->next;
  } while (e != nullptr && e != loop->first && n <= kLoopLimit);
  return n;
}

// The loop's old links are overwritten, so it must already be out of any other list. Adding at the
// tail keeps the outer loop first when holes follow.
void AppendLoop(SolidFace* region, SolidLoop* loop) {
  loop->next = nullptr;
  loop->previous = nullptr;
  if (region->firstLoop == nullptr) {
    region->firstLoop = loop;
    return;
  }
  SolidLoop* last = region->firstLoop;
  while (last->next != nullptr) last = last->next;
  last->next = loop;
  loop->previous = last;
}

// The result is not normalised: its length is twice the enclosed area, and it points to the side
// from which the loop runs counterclockwise. The square (0,0), (1,0), (1,1), (0,1) gives (0, 0,
// 2). The loop must be closed, because each node's successor is read untested.
void LoopNewellNormal(const SolidLoop* loop, double n[3]) {
  n[0] = n[1] = n[2] = 0.0;
  if (loop == nullptr || loop->first == nullptr) return;
  const SolidHalfEdge* e = loop->first;
  int steps = 0;
  do {
    const SolidVertex* a = e->start;
    const SolidVertex* b = e->next->start;
    n[0] += (a->y - b->y) * (a->z + b->z);
    n[1] += (a->z - b->z) * (a->x + b->x);
    n[2] += (a->x - b->x) * (a->y + b->y);
    e = e->next;
  } while (e != loop->first && ++steps < kLoopLimit);
}

// Wraps the ring in a temporary face on the stack that borrows its nodes. Only the ring is copied
// over, so loops following this one in its region play no part.
int PointInLoop(const double point[3], const SolidLoop* loop, const double normal[3]) {
  SolidLoop outer{};
  outer.first = loop->first;
  SolidFace face{};
  face.firstLoop = &outer;
  face.nx = normal[0];
  face.ny = normal[1];
  face.nz = normal[2];
  return PointInFace(&face, point);
}

int MakeSegmentHalves(SolidHalfEdge** first, SolidHalfEdge** second, SolidHalfEdge* node) {
  *first = *second = nullptr;
  if (node == nullptr || node->next == nullptr || node->start == nullptr || node->next->start == nullptr) return -5;
  SolidHalfEdge* a = NewSolidHalfEdge();
  // The second node is requested only if the first was obtained, so a null b stands for either
  // failure.
  SolidHalfEdge* b = a != nullptr ? NewSolidHalfEdge() : nullptr;
  if (b == nullptr) {
    FreeSolidHalfEdge(a);
    return -13;
  }
  // The halves refer to the source edge's own vertices, so no points are created and an index
  // later stored in a vertex is seen through both.
  a->start = node->start;
  b->start = node->next->start;
  double d[3] = {b->start->x - a->start->x, b->start->y - a->start->y, b->start->z - a->start->z};
  NormalizeVector3d(d);
  a->dx = d[0];
  a->dy = d[1];
  a->dz = d[2];
  b->dx = -d[0];
  b->dy = -d[1];
  b->dz = -d[2];
  *first = a;
  *second = b;
  return 0;
}

// A segment joins only head to tail, so the segments' direction matters. With AB, BC, CA the first
// starts chain A-B, the second replaces the end B and gives A-B-C, and the third matches both the
// end C and the head A and closes the ring. Two segments leaving the same point do not join.
int AddSegmentToChains(SolidHalfEdge* first, SolidHalfEdge* second, SolidFace** regions, ChainEnds* ends) {
  first->next = second;
  first->previous = nullptr;
  second->previous = first;
  second->next = nullptr;
  // The cache is optional: a chain it does not know is walked to its end instead.
  const auto endOf = [ends](const SolidLoop* loop) {
    if (ends != nullptr)
      if (SolidHalfEdge* known = ends->Find(loop)) return known;
    return ChainEnd(loop->first);
  };
  ChainAt appendTo, prependTo;
  for (SolidFace* f = *regions; f != nullptr; f = f->next) {
    if (SolidServices().CheckCancel() != 0) return -1;
    for (SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      // Finished rings take no further segments, even if one touches them.
      if (!IsOpen(l)) continue;
      if (appendTo.loop == nullptr && SamePoint(endOf(l)->start, first->start)) appendTo = {f, l};
      if (prependTo.loop == nullptr && SamePoint(l->first->start, second->start)) prependTo = {f, l};
    }
  }
  if (appendTo.loop != nullptr && prependTo.loop != nullptr) {
    SolidHalfEdge* end = endOf(appendTo.loop);
    // Joining a chain to itself makes a ring, which has no end to remember. With two chains, the
    // end of the second becomes the end of the whole.
    SolidHalfEdge* joinedEnd = prependTo.loop != appendTo.loop ? endOf(prependTo.loop) : nullptr;
    ReplaceEnd(end, first);
    SolidHalfEdge* head = prependTo.loop->first;
    first->next = head;
    // Giving the head a predecessor is what turns the chain into a closed ring for IsOpen, or
    // makes it the inner part of a longer chain.
    head->previous = first;
    FreeSolidHalfEdge(second);
    if (ends != nullptr) {
      // Must happen before the loop record is freed, or a later loop allocated at the same address
      // could pick up the stale end.
      ends->Erase(prependTo.loop);
      if (joinedEnd != nullptr)
        ends->Set(appendTo.loop, joinedEnd);
      else
        ends->Erase(appendTo.loop);  // closed
    }
    if (prependTo.loop != appendTo.loop) {
      RemoveLoop(prependTo.region, prependTo.loop);
      FreeSolidLoop(prependTo.loop);
      // A region whose only loop was absorbed leaves the list, since later steps read the first
      // loop of each region.
      if (prependTo.region->firstLoop == nullptr) {
        RemoveRegion(regions, prependTo.region);
        FreeSolidFace(prependTo.region);
      }
    }
    return 0;
  }
  if (appendTo.loop != nullptr) {
    ReplaceEnd(endOf(appendTo.loop), first);
    // The appended segment's second node is now the last one.
    if (ends != nullptr) ends->Set(appendTo.loop, second);
    return 0;
  }
  if (prependTo.loop != nullptr) {
    SolidHalfEdge* head = prependTo.loop->first;
    first->next = head;
    head->previous = first;
    FreeSolidHalfEdge(second);
    // The first node has no predecessor, so the chain stays open. Its end has not moved, so the
    // cache needs no update.
    prependTo.loop->first = first;
    return 0;
  }
  SolidFace* region = NewSolidFace();
  SolidLoop* loop = region != nullptr ? NewSolidLoop() : nullptr;
  if (loop == nullptr) {
    FreeSolidFace(region);
    return -3;
  }
  loop->first = first;
  region->firstLoop = loop;
  // Each unmatched segment starts a region of its own with one loop. SortPlaneLoops relies on that
  // one-to-one relation.
  region->next = *regions;
  if (*regions != nullptr) (*regions)->previous = region;
  *regions = region;
  if (ends != nullptr) ends->Set(loop, second);
  return 0;
}

void DropOpenChains(SolidFace** regions) {
  for (SolidFace* f = *regions; f != nullptr;) {
    // Successors are read first because the removal clears the links and the record is then freed.
    SolidFace* nextRegion = f->next;
    for (SolidLoop* l = f->firstLoop; l != nullptr;) {
      SolidLoop* nextLoop = l->next;
      if (IsOpen(l) || l->first == nullptr) {
        RemoveLoop(f, l);
        FreeSolidLoop(l);
      }
      l = nextLoop;
    }
    if (f->firstLoop == nullptr) {
      RemoveRegion(regions, f);
      FreeSolidFace(f);
    }
    f = nextRegion;
  }
}

int ExtractPlaneRegions(SolidFace* list, SolidFace** out, const double n[3], double c, int drop, SolidFace** openRegion,
                        SolidLoop** openLoop) {
  if (openRegion != nullptr) *openRegion = nullptr;
  if (openLoop != nullptr) *openLoop = nullptr;
  // n must have unit length for the result to be a distance comparable with the tolerance.
  const auto inPlane = [&](const SolidVertex* v) { return std::fabs(n[0] * v->x + n[1] * v->y + n[2] * v->z - c) < kInPlane; };
  ChainEnds ends;
  for (SolidFace* f = list; f != nullptr; f = f->next) {
    for (SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) {
      SolidHalfEdge* e = l->first;
      if (e == nullptr) continue;
      int steps = 0;
      do {
        // Reports an overlong ring as an error instead of cutting the walk short, which would
        // silently lose edges.
        if (++steps > kLoopLimit) return -12;
        if (e->next == nullptr || e->start == nullptr || e->next->start == nullptr) return -5;
        // Both ends must lie in the plane. For z = 2, the edge (0,0,2)-(1,0,2) is taken, while
        // (0,0,2)-(0,0,3) only touches the plane and is passed over.
        if (inPlane(e->start) && inPlane(e->next->start)) {
          SolidHalfEdge* first = nullptr;
          SolidHalfEdge* second = nullptr;
          // Any failure in here comes back as -13, including a cancelled chaining.
          if (MakeSegmentHalves(&first, &second, e) != 0 || AddSegmentToChains(first, second, out, &ends) != 0) return -13;
        }
        e = e->next;
      } while (e != l->first);
    }
  }

  // Chains can be judged only now, since any later segment might still have closed one.
  for (SolidFace* f = *out; f != nullptr;) {
    SolidFace* nextRegion = f->next;
    SolidLoop* open = nullptr;
    for (SolidLoop* l = f->firstLoop; l != nullptr && open == nullptr; l = l->next) {
      if (IsOpen(l)) open = l;
    }
    if (open == nullptr) {
      f->nx = n[0];
      f->ny = n[1];
      f->nz = n[2];
      f->d = c;
    } else if (drop != 0) {
      RemoveRegion(out, f);
    } else {
      SolidFace* region = nullptr;
      SolidLoop* loop = nullptr;
      const SolidHalfEdge* head = open->first;
      // Looks up the chain's first segment in the source faces, so the caller learns which face
      // and loop the gap comes from.
      if (head->next != nullptr && FindSegment(list, head->start, head->next->start, &region, &loop)) {
        if (openRegion != nullptr) *openRegion = region;
        if (openLoop != nullptr) *openLoop = loop;
        return -14;
      }
      RemoveRegion(out, f);
      // An open chain that cannot be traced to a source face is fatal only if nothing else
      // remains.
      if (*out == nullptr) return -14;
    }
    f = nextRegion;
  }

  // Needs closed loops only, which the pass above has ensured by this point.
  SortPlaneLoops(out, n);
  return 0;
}

namespace {

// Where the weld may leave the starts: each one anywhere in the box of the
// starts joined to it by coincident pairs, at most its drift away.
struct StartReach {
  // Holds union-find parents while pairs are being joined. When ReachOf returns, each entry is its
  // group's root, so two starts share a group exactly when their entries are equal.
  std::vector<std::uint32_t> group;
  std::vector<double> drift;
};

void ReachOf(const CoincidentStarts& starts, StartReach* reach) {
  const std::size_t n = starts.vertices.size();
  std::vector<std::uint32_t>& parent = reach->group;
  parent.resize(n);
  for (std::uint32_t k = 0; k < n; ++k) parent[k] = k;
  const auto root = [&](std::uint32_t k) {
    while (parent[k] != k) k = parent[k] = parent[parent[k]];
    return k;
  };
  for (const auto& [a, b] : starts.pairs) parent[root(a)] = root(b);
  // The boxes start inverted, so the first point of a group sets both bounds.
  std::vector<std::array<double, 6>> box(n, {1e300, 1e300, 1e300, -1e300, -1e300, -1e300});
  for (std::uint32_t k = 0; k < n; ++k) {
    parent[k] = root(k);
    const SolidVertex* v = starts.vertices[k];
    const double at[3] = {v->x, v->y, v->z};
    std::array<double, 6>& b = box[parent[k]];
    for (int i = 0; i < 3; ++i) b[i] = std::min(b[i], at[i]), b[3 + i] = std::max(b[3 + i], at[i]);
  }
  reach->drift.resize(n);
  for (std::uint32_t k = 0; k < n; ++k) {
    const std::array<double, 6>& b = box[parent[k]];
    const double span[3] = {b[3] - b[0], b[4] - b[1], b[5] - b[2]};
    // The box diagonal bounds any move within the group. Two paired starts 1e-6 apart both get a
    // drift of 1e-6; a start in no pair gets 0.
    reach->drift[k] = std::sqrt(DotVector3(span, span));
  }
}

// A ring (by start numbers) the weld leaves as it is in every order: its
// starts lie in groups of their own, so no edge loses its length, and no
// corner comes near enough to a spike for the starts' drift to make one.
bool RingKeepsItsCorners(const CoincidentStarts& starts, const StartReach& reach, const std::uint32_t* ring, std::size_t m) {
  constexpr double kSpikeMargin = 1e-3;  // far above the weld's spike test of 1e-12 on the squared sum
  if (m < 3) return false;
  for (std::size_t a = 0; a < m; ++a) {
    for (std::size_t b = a + 1; b < m; ++b) {
      if (reach.group[ring[a]] == reach.group[ring[b]]) return false;
    }
  }
  std::vector<std::array<double, 3>> along(m);
  std::vector<double> slack(m);  // how far each direction may turn
  for (std::size_t k = 0; k < m; ++k) {
    const std::uint32_t a = ring[k], b = ring[(k + 1) % m];
    const SolidVertex* p = starts.vertices[a];
    const SolidVertex* q = starts.vertices[b];
    double d[3] = {q->x - p->x, q->y - p->y, q->z - p->z};
    const double length = std::sqrt(DotVector3(d, d));
    // Written as a negated comparison so that a length that is not a number also fails. The tests
    // below follow the same pattern, and doubt yields false.
    if (!(length > 1e-9)) return false;
    for (double& c : d) c /= length;
    along[k] = {d[0], d[1], d[2]};
    // Moving both ends turns a unit direction by at most about twice their combined shift divided
    // by the length.
    slack[k] = 2 * (reach.drift[a] + reach.drift[b]) / length;
    if (!(slack[k] < 0.01)) return false;
  }
  for (std::size_t k = 0; k < m; ++k) {
    const std::array<double, 3>& in = along[k];
    const std::array<double, 3>& out = along[(k + 1) % m];
    const double sum[3] = {in[0] + out[0], in[1] + out[1], in[2] + out[2]};
    // The sum of two unit directions has length 2 when the outline runs straight on, about 1.41 at
    // a right angle and 0 when it doubles back. Both slacks are subtracted to cover the worst case
    // after the weld.
    if (!(std::sqrt(DotVector3(sum, sum)) - slack[k] - slack[(k + 1) % m] > kSpikeMargin)) return false;
  }
  return true;
}

}  // namespace

bool PlaneRegionsStayOpen(const SolidFace* list, const CoincidentStarts& starts, const double n[3], double c) {
  // Why such a point leaves a chain open in every order. The weld only
  // moves a half-edge's start to a point coincident with it, so each point
  // ends within its group's box and a point in no pair keeps its place and
  // takes no other; merges split edges only at points already there and
  // change only the rings of the faces they merge; so no end of an edge on
  // the plane comes near the point but its own edge's, and no segment can be
  // chained on before it (or after it).
  const std::size_t count = starts.vertices.size();
  // 1 for a start met once and in no pair: the candidates.
  std::vector<std::uint8_t> alone(count, 0);
  // The states are 0 unseen, 1 met once, 2 ruled out. With the starts 0, 1, 2, 0, start 0 ends at
  // 2 and the others stay at 1.
  for (const std::uint32_t v : starts.at) alone[v] = alone[v] == 0 ? 1 : 2;
  for (const auto& [a, b] : starts.pairs) alone[a] = alone[b] = 2;
  // The distance ExtractPlaneRegions measures, the way it measures it.
  const auto offPlane = [&](std::uint32_t k) {
    const SolidVertex* v = starts.vertices[k];
    return std::fabs(n[0] * v->x + n[1] * v->y + n[2] * v->z - c);
  };
  // Narrows the accepted ranges slightly, so that a point on the very limit is not treated as
  // certain.
  constexpr double kRounding = 1e-12;
  bool any = false;
  // A cheap test that avoids building the groups when no candidate lies on the plane.
  for (std::uint32_t k = 0; k < count && !any; ++k) any = alone[k] == 1 && offPlane(k) < kInPlane - kRounding;
  if (!any) return false;
  StartReach reach;
  bool reached = false;
  std::size_t j = 0;  // the first half-edge of the face, in the starts' order
  for (const SolidFace* f = list; f != nullptr; f = f->next) {
    std::size_t m = 0;
    for (const SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) m += static_cast<std::size_t>(LoopNodeCount(l));
    const std::size_t first = j;
    // Advances for skipped faces too. The starts must be numbered in this same walk order, or the
    // rings would be read from the wrong place.
    j += m;
    if (j > starts.at.size()) return false;
    // Only faces with exactly one loop are considered, as the ring tests below handle a single
    // ring.
    if (f->firstLoop == nullptr || f->firstLoop->next != nullptr) continue;
    const std::uint32_t* ring = starts.at.data() + first;
    bool candidate = false;
    for (std::size_t k = 0; k < m && !candidate; ++k) {
      if (alone[ring[k]] != 1 || !(offPlane(ring[k]) < kInPlane - kRounding)) continue;
      if (!reached) {
        ReachOf(starts, &reach);
        reached = true;
      }
      // Each neighbour is on the plane or off it wherever the weld leaves it.
      int on = 0;
      bool sure = true;
      for (const std::uint32_t q : {ring[(k + m - 1) % m], ring[(k + 1) % m]}) {
        const double off = offPlane(q);
        // With a drift of 1e-6, a neighbour is surely on the plane below about 9e-6 and surely off
        // it above about 1.1e-5. Anything between makes the answer unsure.
        if (off < kInPlane - reach.drift[q] - kRounding) {
          ++on;
        } else if (!(off > kInPlane + reach.drift[q] + kRounding)) {
          sure = false;
        }
      }
      // Exactly one neighbour on the plane means one edge in it ends at this point, with nothing
      // to continue the chain. With two, the outline simply passes through.
      candidate = sure && on == 1;
    }
    if (!candidate || !RingKeepsItsCorners(starts, reach, ring, m)) continue;
    const double fn[3] = {f->nx, f->ny, f->nz};
    bool merges = false;
    for (const SolidFace* g = list; g != nullptr && !merges; g = g->next) {
      const double gn[3] = {g->nx, g->ny, g->nz};
      // A face that may merge with a coplanar one could lose the very edge the argument rests on,
      // so it proves nothing.
      merges = g != f && g->firstLoop != nullptr && PlanesCoplanar(f->d, fn, g->d, gn);
    }
    if (!merges) return true;
  }
  return false;
}

int CompleteRegionLists(SolidFaceList* merged) {
  for (SolidFaceList* entry = merged; entry != nullptr; entry = entry->next) {
    if (SolidServices().CheckCancel() != 0) return -1;
    SolidFace* chains = nullptr;
    ChainEnds ends;
    const std::vector<SolidHalfEdge*> edges = UnsharedOuterEdges(entry->faces);
    for (SolidHalfEdge* e : edges) {
      SolidHalfEdge* first = nullptr;
      SolidHalfEdge* second = nullptr;
      if (const int r = MakeSegmentHalves(&first, &second, e)) return r;
      // The halves are passed in swapped order, so the new loops run along each edge opposite to
      // the face that holds it, as neighbouring faces of a closed solid do.
      if (const int r = AddSegmentToChains(second, first, &chains, &ends)) return r;
    }
    // Has to come before the normals are computed, because LoopNewellNormal would step past the
    // end of an open chain.
    DropOpenChains(&chains);
    if (chains == nullptr) continue;
    // The largest loop gives the plane's facing.
    double reference[3] = {0, 0, 0};
    for (SolidFace* f = chains; f != nullptr; f = f->next) {
      double ln[3];
      LoopNewellNormal(f->firstLoop, ln);
      // Squared lengths of the unnormalised normals compare enclosed areas, so the largest loop
      // wins.
      if (DotVector3(ln, ln) > DotVector3(reference, reference)) {
        for (int k = 0; k < 3; ++k) reference[k] = ln[k];
      }
    }
    NormalizeVector3d(reference);
    // The largest loop agrees with the reference and becomes an outer one; loops winding the other
    // way become holes.
    SortPlaneLoops(&chains, reference);
    for (SolidFace* f = chains; f != nullptr; f = f->next) ComputeFacePlane(f);
    SolidFace* last = LastOf(entry->faces);
    if (last != nullptr) {
      last->next = chains;
      if (chains != nullptr) chains->previous = last;
    } else {
      entry->faces = chains;
    }
  }
  return 0;
}

// The negated z must be undone before the inverse matrix is applied, as RegionsToScratchPolygons
// does. The two arrays must be distinct.
void ModelToOutlineSpace(const double in[3], double out[3]) {
  Transform(ViewMatrix, in, out);
  out[2] = -out[2];
}

int RegionsToScratchPolygons(SolidFace* regions, int flip, int newModel, int vertexMode, int redraw) {
  // In mode -1 vertices are shared only when drawing into the existing model, as a new one has
  // none of the earlier vertices.
  const bool reuse = vertexMode == -1 ? newModel == 0 : vertexMode != 0;
  Matrix4 source = ViewMatrix, inverse;
  Mat4Invert(source.m, inverse.m);
  const int savedMode = DrawingState.newModelMode;
  DrawingState.newModelMode = newModel != 0 ? 1 : 0;
  // References of drawn points run on from the current model's vertices.
  const std::int32_t base = newModel != 0 || CurrentModelIndex < 0 ? 0 : GetModelRecord(CurrentModelIndex)->vertexCount;
  std::int32_t drawn = 0;
  std::vector<SolidVertex*> numbered;
  bool failed = false;
  for (SolidFace* f = regions; f != nullptr && !failed; f = f->next) {
    for (SolidLoop* l = f->firstLoop; l != nullptr && !failed; l = l->next) {
      SolidHalfEdge* e = l->first;
      if (e == nullptr) continue;
      int steps = 0;
      do {
        SolidVertex* v = e->start;
        if (reuse && v->index >= 0) {
          failed = AddScratchPolygonEdge(v->index) != 0;
        } else {
          // Reverses ModelToOutlineSpace: z is negated back first, then the inverse matrix leads
          // to model space.
          const double view[3] = {v->x, v->y, -v->z};
          double model[3];
          Transform(inverse, view, model);
          const Vector3 point{static_cast<float>(model[0]), static_cast<float>(model[1]), static_cast<float>(model[2])};
          failed = AddScratchPoint(&point) != 0;
          if (reuse && !failed) {
            // References count from one past the base: with 8 existing vertices the first new
            // point gets 9, and the final loop lowers it to index 8.
            v->index = static_cast<std::int16_t>(base + ++drawn);
            // Remembers only vertices numbered in this call, so a failure resets those and leaves
            // indexes that came in with the regions alone.
            numbered.push_back(v);
          }
        }
        e = e->next;
      } while (!failed && e != l->first && ++steps < kLoopLimit);
      if (failed || CloseScratchPolygon() != 0) {
        failed = true;
        break;
      }
      // A hole gets the opposite facing from its outer loop. Without flip the arguments are 0x02
      // for the outer loop and 0x07 for a hole; with flip they are 0x03 and 0x06.
      const bool hole = l != f->firstLoop;
      int argument = kArgClosed;
      if (!hole) {
        if (flip != 0) argument |= kArgFacing;
      } else {
        argument |= kArgHole;
        if (flip == 0) argument |= kArgFacing;
      }
      SetScratchPolygonFlags(argument);
    }
  }
  const int result = failed ? -1 : UpdateEditDisplay(redraw, 0);
  if (failed) ResetScratchDrawing();
  // Restored on success and failure alike, and only after the display update, which runs under the
  // temporary mode.
  DrawingState.newModelMode = savedMode;
  // The drawn references become the committed vertex indexes.
  for (SolidVertex* v : numbered) v->index = failed || result != 0 ? std::int16_t{-1} : static_cast<std::int16_t>(v->index - 1);
  return result;
}

// The quarter turn is added away from zero, so the sign of the angle picks the side, with zero
// counted as positive. Angle 0 gives a cosine near 0 and a sine of -1.
OffsetTurn OffsetTurnFor(double angle) {
  const double alpha = angle >= 0.0 ? angle + kQuarterTurn : angle - kQuarterTurn;
  return {std::cos(-alpha), std::sin(-alpha)};
}

void RotateOffsetDirection(const SolidHalfEdge* node, const double axis[3], double angle, double out[3], int flip) {
  RotateOffsetDirection(node, axis, OffsetTurnFor(angle), out, flip);
}

void RotateOffsetDirection(const SolidHalfEdge* node, const double axis[3], const OffsetTurn& turn, double out[3], int flip) {
  double d[3];
  HalfEdgeDirection(node, d);
  double v[3];
  // The axis must not be parallel to d, or v is zero and there is nothing to turn. For d along x,
  // axis along z and angle 0, v is y and the result is -z.
  CrossVector3(axis, d, v);
  // Rodrigues' rotation of v about the unit vector d by -alpha.
  const double c = turn.c, s = turn.s;
  double dxv[3];
  CrossVector3(d, v, dxv);
  const double dv = DotVector3(d, v);
  for (int k = 0; k < 3; ++k) out[k] = v[k] * c + dxv[k] * s + d[k] * dv * (1.0 - c);
  NormalizeVector3d(out);
  if (flip != 0) NegateVector3(out);
}

void OffsetDirectionAtVertex(OffsetVertexRecord* r) {
  double R[3];
  CrossVector3(r->u, r->w, R);
  // For unit u and w this is the squared sine of the angle between them, so faces within about
  // 1e-6 radians of parallel take the fallback.
  if (DotVector3(R, R) < 1e-12) {
    for (int k = 0; k < 3; ++k) r->out[k] = r->fallback[k];
    r->resultFlag = 0;
    return;
  }
  NormalizeVector3d(R);
  // The sign of a cross product depends on the order of its operands, so the fallback decides it.
  // With u = (0,0,1) and w = (1,0,0) the line is (0,1,0), and a fallback of (0,-1,0) reverses it.
  if (DotVector3(R, r->fallback) < 0.0) NegateVector3(R);
  for (int k = 0; k < 3; ++k) r->out[k] = R[k];
  r->resultFlag = 1;
}
