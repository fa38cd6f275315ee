/*
 * Two routes turn outline points into flat scratch models. On the stored route, JoinStorePaths
 * splices the point links of neighbouring paths, test-walks the resulting loops and notes which of
 * them are holes; BuildStoreObjects must run after it, since it follows those links with
 * AppendLoop and skips paths marked done. On the direct route, BuildPoolPolygon adds one polygon
 * to a scratch model that its caller begins and commits. The walks share the visits counter kept
 * in each point, so it has to be cleared between rounds. A loop that cannot be followed sets
 * OutlineStore.directMode, which sends the reader down the direct route.
 */
#include "animation/outline_join.h"

#include <cmath>
#include <cstring>

#include "animation/outline_services.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"

namespace {

// BuildPoolPolygon casts raw pool bytes to this type and to PoolSegment, so both must keep the
// same layout as their namesakes in outline_paths.cpp, which fill the pools.
struct PoolPoint {
  float x;
  float y;
};
struct PoolSegment {
  std::int16_t from;
  std::int16_t to;
};

// The tolerance applies to each axis separately, so 10.0 and 10.0005 match. A missing point
// matches nothing, which lets callers pass the result of Pt unchecked.
bool Near(const OutlinePoint* a, const OutlinePoint* b) {
  return a != nullptr && b != nullptr && std::fabs(a->x - b->x) <= 0.001f && std::fabs(a->y - b->y) <= 0.001f;
}

void ClearVisits() {
  for (std::int32_t i = 0; i < OutlineStore.pointCount; ++i) PathPointAt(i)->visits = 0;
}

OutlinePoint* Pt(std::int16_t index) { return PathPointAt(index); }

// Wraps in both directions: with 5 points, slot 5 gives 0, and slot -1 gives (-1 + 5) % 5 = 4. The
// path must not be empty, because n is the divisor.
std::int16_t Slot(const OutlinePath& path, std::int32_t slot) {
  const std::int32_t n = path.pointCount;
  return path.points[((slot % n) + n) % n];
}

// Walks a loop and marks it visited, as WalkLoop does; false on a failure.
bool Walk(std::int16_t start, bool forward) {
  OutlinePoint* s = Pt(start);
  if (s == nullptr) return false;
  std::int16_t cur = forward ? s->next : s->previous;
  OutlinePoint* c = Pt(cur);
  if (c == nullptr) return false;
  ++c->visits;
  for (;;) {
    std::int16_t nxt = forward ? c->next : c->previous;
    OutlinePoint* n = Pt(nxt);
    if (n == nullptr) return false;
    // A join can link two paths that run in opposite senses, so that both points reach each other
    // through next. The walk then finds the point it came from ahead of it and has to turn round
    // and follow the other link from here on.
    if (n->visits != 0) {
      nxt = forward ? c->previous : c->next;
      forward = !forward;
      n = Pt(nxt);
      if (n == nullptr) return false;
    }
    // With at most two visits to a point, a chain that does not lead back to start ends as a
    // failure instead of running for ever.
    if (n->visits >= 2) return false;
    ++n->visits;
    if (nxt == start) return true;
    cur = nxt;
    c = n;
  }
}

// Fails when the list is full. A p that is already listed counts as success and adds nothing.
bool AppendHoleCandidate(OutlinePath& root, std::int16_t p, std::uint16_t point) {
  for (std::int32_t h = 0; h < root.holeCount; ++h) {
    if (root.holes[h] == p) return true;
  }
  if (root.holeCount >= kPathMaxHoles) return false;
  root.holes[root.holeCount++] = static_cast<std::int16_t>(point);
  return true;
}

// Each corner gets a vertex of its own, and the edge refers to it by index. Capacity is tested
// before either write, and the counters move once both have succeeded.
bool AddVertexAndCorner(BuilderCounters* counters, const OutlinePoint& point, double depth) {
  if (counters->vertex >= ScratchVertexCapacity || counters->edge >= ScratchEdgeCapacity) return false;
  Vector3 v;
  OutlinePointTo3D(point.x, point.y, depth, &v);
  const ModelVertex vertex{v.x, v.y, v.z};
  ModelEdge edge{};
  edge.vertex = static_cast<std::uint16_t>(counters->vertex);
  if (SetModelVertex(kScratchIndex, counters->vertex, &vertex) != 0 ||
      SetModelEdge(kScratchIndex, counters->edge, &edge) != 0) {
    return false;
  }
  ++counters->vertex;
  ++counters->edge;
  return true;
}

// Call it after the polygon's corners have been appended, since the side count comes from them.
bool AddPolygon(BuilderCounters* counters, std::int32_t corners, std::uint32_t flags) {
  if (counters->polygon >= ScratchPolygonCapacity) return false;
  ModelPolygon polygon{};
  polygon.sideCount = static_cast<std::uint16_t>(corners);
  polygon.flags = flags;
  if (SetModelPolygon(kScratchIndex, counters->polygon, &polygon) != 0) return false;
  ++counters->polygon;
  return true;
}

int Failed() {
  EndScratchModel();
  return 1;
}

}  // namespace

void TakeConfiguredColor(std::uint8_t rgb[3]) {
  if (OutlineStore.takeColor) {
    std::uint16_t configured[3];
    OutlineServices().NewObjectColor(configured);
    // The configured components are 16-bit and the high byte is kept, so 0x8000 becomes 0x80.
    // Clearing takeColor afterwards makes later calls reuse the stored bytes.
    for (int c = 0; c < 3; ++c) OutlineStore.configuredColor[c] = static_cast<std::uint8_t>(configured[c] >> 8);
    OutlineStore.takeColor = false;
  }
  std::memcpy(rgb, OutlineStore.configuredColor, 3);
}

extern "C" {

void OutlinePointTo3D(float x, float y, double depth, Vector3* out) {
  OutlineImportServices& services = OutlineServices();
  services.ScreenToWorld(x, y, depth, out);
  services.ApplyInverseCameraRotation(out);
  services.ApplyInverseCameraTransform(out);
}

// p and q coincide, and so do their neighbours x and y. The link from p to x is redirected to q's
// other neighbour, which is linked back to p, and q drops out of the loop. If p.next is x and the
// second path runs y, q, r, the result is p.next = r and r.previous = p. If it runs r, q, y, then
// r.next = p as well, and walks must turn there. The answer is x, where a cut-off loop may begin.
std::uint16_t JoinAtSharedEdge(std::int16_t p, std::int16_t q, std::int16_t x, std::int16_t y) {
  OutlinePoint* P = Pt(p);
  OutlinePoint* Q = Pt(q);
  OutlinePoint* X = Pt(x);
  OutlinePoint* Y = Pt(y);
  if (P == nullptr || Q == nullptr || X == nullptr || Y == nullptr) return kJoinRefused;
  const bool xPrevious = P->previous == x;
  const bool xNext = P->next == x;
  const bool yPrevious = Q->previous == y;
  const bool yNext = Q->next == y;
  if (xPrevious && (yPrevious || yNext)) {
    // If the points beyond x and y coincide too, the shared stretch continues past this edge, and
    // the join is refused here.
    if (Near(Pt(X->previous), Pt(yPrevious ? Y->previous : Y->next))) return kJoinRefused;
    const std::int16_t other = yPrevious ? Q->next : Q->previous;
    OutlinePoint* o = Pt(other);
    if (o == nullptr) return kJoinRefused;
    if (yPrevious) {
      o->previous = p;
    } else {
      o->next = p;
    }
    P->previous = other;
  } else if (xNext && (yPrevious || yNext)) {
    if (Near(Pt(X->next), Pt(yPrevious ? Y->previous : Y->next))) return kJoinRefused;
    const std::int16_t other = yPrevious ? Q->next : Q->previous;
    OutlinePoint* o = Pt(other);
    if (o == nullptr) return kJoinRefused;
    if (yPrevious) {
      o->previous = p;
    } else {
      o->next = p;
    }
    P->next = other;
  } else {
    return kJoinRefused;
  }
  Q->joined = 1;
  return static_cast<std::uint16_t>(x);
}

void WalkLoop(std::int16_t start, int forward) {
  if (!Walk(start, forward != 0)) OutlineStore.directMode = true;
}

void JoinStorePaths() {
  PathStore& s = OutlineStore;
  // Every loose end must be the first point of a path.
  for (std::int32_t i = 0; i < s.pointCount; ++i) {
    const OutlinePoint* point = PathPointAt(i);
    if (point->previous != -1 && point->next != -1) continue;
    // A path of one point has both ends loose and is simply marked done. An open path of three
    // points passes at its first point but fails at its last, whose next is -1, and so switches to
    // direct mode.
    bool closed = false;
    for (std::int32_t k = 0; k < s.pathCount; ++k) {
      OutlinePath* path = PathAt(k);
      if (path->pointCount == 0 || path->firstPoint != i) continue;
      if (path->pointCount == 1) path->done = 1;
      closed = true;
    }
    if (!closed) {
      s.directMode = true;
      return;
    }
  }
  // The splicing below rewrites the links and cannot be repeated on the same store.
  if (s.joined) return;
  s.joined = true;

  for (std::int32_t o = 0; o < s.pathCount; ++o) {
    OutlinePath& po = *PathAt(o);
    if (po.pointCount == 0) continue;
    if (po.pointCount == 1) break;
    for (std::int32_t i = 0; i < po.pointCount; ++i) {
      const std::int16_t p = po.points[i];
      OutlinePoint* P = Pt(p);
      // During this pass visits means that the point has already had its turn as P. Points dropped
      // by an earlier join are passed over, and an edge can be matched only from a corner.
      if (P->visits == 0 && P->joined == 0 && po.corner[i] != 0) {
        bool found = false;
        for (std::int32_t k = 0; k < s.pathCount && !found; ++k) {
          OutlinePath& pk = *PathAt(k);
          if (k == o) continue;
          for (std::int32_t j = 0; j < pk.pointCount && !found; ++j) {
            const std::int16_t q = pk.points[j];
            if (pk.corner[j] == 0 || !Near(P, Pt(q))) continue;
            // Neighbours come from the path's own point array and not from the links, which
            // earlier joins may have changed. All four pairings are tried because the two paths
            // can run in the same or in opposite senses; the first pair that coincides settles the
            // matter, even when the colours differ or the join is refused.
            const std::int16_t a = Slot(po, i + 1), d = Slot(po, i - 1);
            const std::int16_t b = Slot(pk, j + 1), c = Slot(pk, j - 1);
            const std::int16_t pairs[4][2] = {{a, b}, {a, c}, {d, b}, {d, c}};
            for (const auto& pair : pairs) {
              if (!Near(Pt(pair[0]), Pt(pair[1]))) continue;
              if (std::memcmp(PathColorAt(k), PathColorAt(o), 4) == 0) {
                const std::uint16_t lost = JoinAtSharedEdge(p, q, pair[0], pair[1]);
                if (lost != kJoinRefused) {
                  pk.done = 1;
                  pk.parent = static_cast<std::int16_t>(o);
                  // When path o was itself merged into another, the candidate goes to that parent,
                  // because a path marked done builds no object.
                  OutlinePath& root = po.parent != -1 ? *PathAt(po.parent) : po;
                  // A root that cannot list more holes ends the join: the
                  // drawing is read again path by path.
                  if (!AppendHoleCandidate(root, p, lost)) {
                    s.directMode = true;
                    return;
                  }
                  found = true;
                }
              }
              break;
            }
          }
        }
      }
      P->visits = 1;
    }
  }

  // The marks left by the join pass would make the walks below turn round at once.
  ClearVisits();
  // A trial walk of each remaining outline, so that a broken loop is found before any object is
  // built.
  for (std::int32_t o = 0; o < s.pathCount; ++o) {
    const OutlinePath& path = *PathAt(o);
    if (path.done != 0 || path.pointCount == 0) continue;
    WalkLoop(path.firstPoint, 1);
    ClearVisits();
    if (s.directMode) return;
  }

  for (std::int32_t o = 0; o < s.pathCount; ++o) {
    OutlinePath& path = *PathAt(o);
    if (path.done != 0 || path.holeCount == 0) continue;
    // Points of the outer loop are marked first, so that only loops the
    // merge separated from it count as holes.
    Walk(path.firstPoint, true);
    for (std::int32_t h = 0; h < path.holeCount; ++h) {
      const std::int16_t start = path.holes[h];
      // A candidate already marked lies on the outer loop or on a hole found earlier, so it starts
      // no new one.
      if (Pt(start) == nullptr || Pt(start)->visits != 0) continue;
      WalkLoop(start, 0);
      if (s.directMode) return;
      path.holeStart[path.holeStart[0] == -1 ? 0 : 1] = start;
    }
    ClearVisits();
  }
}

// Takes the same route as Walk but writes a corner for each point, start first. For a triangle A,
// B, C it writes A before the loop, then B and C, and stops when the next point is A: three
// corners. The visits must be clear for the points of this loop beforehand.
int AppendLoop(BuilderCounters* counters, std::int16_t start, int forward, double depth) {
  const OutlinePoint* s = Pt(start);
  if (s == nullptr || !AddVertexAndCorner(counters, *s, depth)) return -1;
  bool ahead = forward != 0;
  std::int16_t cur = ahead ? s->next : s->previous;
  OutlinePoint* c = Pt(cur);
  if (c == nullptr) return -1;
  c->visits = 1;
  // A loop visits each point once; a longer walk cannot close.
  for (std::int32_t steps = 0; steps <= OutlineStore.pointCount; ++steps) {
    if (!AddVertexAndCorner(counters, *c, depth)) return -1;
    std::int16_t nxt = ahead ? c->next : c->previous;
    OutlinePoint* n = Pt(nxt);
    if (n == nullptr) return -1;
    if (n->visits != 0) {
      nxt = ahead ? c->previous : c->next;
      ahead = !ahead;
      n = Pt(nxt);
      if (n == nullptr) return -1;
    }
    n->visits = 1;
    if (nxt == start) return 0;
    cur = nxt;
    c = n;
  }
  return -1;
}

int BuildStoreObjects() {
  PathStore& s = OutlineStore;
  OutlineImportServices& services = OutlineServices();
  if (services.PushImportedObject(-1) != 0) return 1;
  const double depth = services.OutlineDepth();
  ClearVisits();
  for (std::int32_t o = 0; o < s.pathCount; ++o) {
    OutlinePath& path = *PathAt(o);
    if (path.done != 0 || path.pointCount == 0) continue;
    std::uint8_t color[4];
    std::memcpy(color, PathColorAt(o), 4);
    std::uint8_t standard[3];
    services.DefaultObjectColor(standard);
    // Three bytes are compared and replaced; the fourth byte of the path's colour is kept.
    if (std::memcmp(standard, color, 3) == 0) TakeConfiguredColor(color);

    std::uint16_t v, e, p;
    if (BeginScratchModel(&v, &e, &p) != kScratchIndex) return 1;
    BuilderCounters counters;
    std::int32_t before = counters.edge;
    // The side count is the number of edges added since before: an outer loop of 4 corners gives 4
    // - 0, and a hole of 3 after it gives 7 - 4. Once the scratch model has begun, failures leave
    // through Failed so that it is ended.
    if (AppendLoop(&counters, path.firstPoint, 1, depth) != 0 || !AddPolygon(&counters, counters.edge - before, 0x40)) {
      return Failed();
    }
    for (std::int16_t hole : path.holeStart) {
      if (hole == -1) continue;
      before = counters.edge;
      if (AppendLoop(&counters, hole, 0, depth) != 0 || !AddPolygon(&counters, counters.edge - before, 0x42)) {
        return Failed();
      }
    }
    ModelRecord* scratch = GetModelRecord(kScratchIndex);
    scratch->polygonCount = static_cast<std::uint16_t>(counters.polygon);
    scratch->edgeCount = static_cast<std::uint16_t>(counters.edge);
    scratch->vertexCount = static_cast<std::uint16_t>(counters.vertex);
    std::int16_t model = kScratchIndex;
    std::int16_t object = -1;
    if (CommitScratchModel(&model, &object, 0) != 0) return Failed();
    std::memcpy(GetObjectRecord(object)->color, color, 4);
    services.ReselectCurrentObject(object);
    // Keeps a later call from building this path again. The model is committed by now, so a failed
    // push returns directly and not through Failed.
    path.done = 1;
    if (services.PushImportedObject(object) != 0) return 1;
  }
  return 0;
}

// Appends one subpath to the open scratch model. Pool indices start at 0 for each subpath, so
// first shifts them past the vertices already there: with 4 vertices present, a segment from 1
// refers to vertex 5. An edge stores just its from point, and its end is the from of the next
// segment, so the segments must form a closed chain in order.
int BuildPoolPolygon(const PathPools* pools, BuilderCounters* counters) {
  const double depth = OutlineServices().OutlineDepth();
  const auto* points = reinterpret_cast<const PoolPoint*>(PoolBase(pools->points));
  const auto* segments = reinterpret_cast<const PoolSegment*>(PoolBase(pools->segments));
  if (points == nullptr || segments == nullptr) return -1;
  const std::int32_t first = counters->vertex;
  // Everything is checked before the first write; the segment count must also fit the 16-bit side
  // count.
  if (first + pools->pointCount > ScratchVertexCapacity || counters->edge + pools->segmentCount > ScratchEdgeCapacity ||
      pools->segmentCount > 0xFFFF) {
    return -1;
  }
  for (std::int32_t i = 0; i < pools->pointCount; ++i) {
    Vector3 v;
    OutlinePointTo3D(points[i].x, points[i].y, depth, &v);
    const ModelVertex vertex{v.x, v.y, v.z};
    if (SetModelVertex(kScratchIndex, first + i, &vertex) != 0) return -1;
  }
  counters->vertex += pools->pointCount;
  for (std::int32_t i = 0; i < pools->segmentCount; ++i) {
    ModelEdge edge{};
    edge.vertex = static_cast<std::uint16_t>(first + segments[i].from);
    if (SetModelEdge(kScratchIndex, counters->edge + i, &edge) != 0) return -1;
  }
  counters->edge += pools->segmentCount;
  return AddPolygon(counters, pools->segmentCount, 0) ? 0 : -1;
}

}  // extern "C"
