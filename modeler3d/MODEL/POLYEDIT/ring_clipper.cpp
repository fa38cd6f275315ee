#include "MODEL/POLYEDIT/ring_clipper.h"

#include <algorithm>
#include <cmath>

#include <platform/user.h>

RingClipState RingClip;

namespace {

constexpr float kTolerance = 0.001f;
constexpr float kMergeDistance = 0.015f;
constexpr double kOnBoundary = 1e-7;
constexpr unsigned kBeepType = 1;

struct Crossing {
  float x;
  float y;
  std::int32_t edgeA;
  std::int32_t edgeB;
};

// Where a crossing sits in one ring, kept in ring order.
struct CrossingEntry {
  std::int32_t position;
  std::int32_t crossing;
};

enum class PointKind { TargetVertex, Cutter, Crossing };

// The working lists of one clip, kept between clips so that they grow once.
struct ClipWork {
  std::vector<Crossing> crossings;
  std::vector<LineCrossing> line;
  std::vector<std::int32_t> order;
  std::vector<RingPoint> ring;
  std::vector<CrossingEntry> listA;
  std::vector<CrossingEntry> listB;
  std::vector<std::int32_t> entryInA;
  std::vector<std::int32_t> entryInB;
  std::vector<RingPoint> loop;
  std::vector<char> onLoopA;
  std::vector<char> onLoopB;
};

ClipWork Work;

double Distance(float ax, float ay, float bx, float by) { return std::hypot(double{ax} - bx, double{ay} - by); }

void OrientCounterClockwise(std::vector<RingPoint>& ring) {
  const std::size_t n = ring.size();
  double s = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const RingPoint& p = ring[i];
    const RingPoint& q = ring[(i + 1) % n];
    s += (double{p.x} - q.x) * (double{p.y} + q.y);
  }
  if (s < 0.0 && n > 2) std::reverse(ring.begin() + 1, ring.end());
}

// Which side of the line through a and b the point lies on.
int SideOfLine(const RingPoint& a, const RingPoint& b, float x, float y) {
  const double cross = (double{b.x} - a.x) * (double{y} - a.y) - (double{b.y} - a.y) * (double{x} - a.x);
  return cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
}

int Wrap(std::int32_t i, std::int32_t n) { return ((i % n) + n) % n; }

void ClosePiece(bool readdHoles) {
  RingClipState& s = RingClip;
  if (!s.builder->ClosePolygon(false)) s.error = kClipWalkFailed;
  if (readdHoles) {
    for (const RememberedHole& hole : s.holes) {
      const bool inside = std::all_of(hole.points.begin(), hole.points.end(),
                                      [&](const RingPoint& p) { return PointInRing(s.outline, p.x, p.y) != 0; });
      if (inside && !s.builder->AddHole(hole)) s.error = kClipWalkFailed;
    }
  }
  s.outline.clear();
}

bool AddPiecePoint(float x, float y, std::int32_t tag, PointKind kind) {
  RingClipState& s = RingClip;
  const bool added = kind == PointKind::TargetVertex ? s.builder->AddTargetVertex(tag) : s.builder->AddNewPoint(x, y);
  s.outline.push_back({x, y, tag});
  return added;
}

// Emits one point of the current piece; a point back at the piece's first
// point, or a target vertex already emitted, closes it instead.
bool Emit(float x, float y, std::int32_t tag, PointKind kind) {
  RingClipState& s = RingClip;
  if (s.piecePoints == 0) {
    s.x0 = x, s.y0 = y;
  } else if (s.piecePoints >= s.pointLimit - 1) {
    s.error = kClipLimitExceeded;
  } else if ((std::fabs(x - s.x0) < kTolerance && std::fabs(y - s.y0) < kTolerance) ||
             (kind == PointKind::TargetVertex && tag == kVisitedTag)) {
    s.closed = true;
    if (s.collect) {
      s.collected = s.piecePoints;
    } else {
      ClosePiece(true);
      ++s.pieces;
    }
    return s.error == 0;
  }
  if (s.collect) {
    s.ringC.push_back({x, y, 0});
  } else if (!AddPiecePoint(x, y, tag, kind)) {
    s.error = kClipWalkFailed;
    return false;
  }
  ++s.piecePoints;
  return true;
}

bool IsInputPointA(const RingPoint& p) { return p.tag != kVisitedTag && p.tag != kCrossingTag; }

// Finding crossings: every edge of ring A against ring B along the edge's line.
bool FindCrossings(std::span<const RingPoint> a, std::span<const RingPoint> b) {
  std::vector<Crossing>& out = Work.crossings;
  out.clear();
  const auto nA = static_cast<std::int32_t>(a.size());
  float left = b[0].x, right = left, bottom = b[0].y, top = bottom;
  for (const RingPoint& p : b) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  std::int32_t start = 0;
  while (start < nA && PointInRing(b, a[start].x, a[start].y) == 2) ++start;
  if (start == nA) start = 0;

  bool pending = false;
  int pendingSide = 0;
  std::int32_t pendingEdgeB = 0;
  std::size_t lineMet = 0;
  for (std::int32_t k = 0; k < nA; ++k) {
    const std::int32_t i = (start + k) % nA;
    const RingPoint& s = a[i];
    const RingPoint& r = a[(i + 1) % nA];
    const bool hadPending = pending;
    const std::size_t previousLineMet = lineMet;
    pending = false;
    lineMet = 0;
    const double length = Distance(s.x, s.y, r.x, r.y);
    const auto widen = static_cast<float>(kTolerance * length);
    if (std::max(s.x, r.x) + widen < left || std::min(s.x, r.x) - widen > right ||
        std::max(s.y, r.y) + widen < bottom || std::min(s.y, r.y) - widen > top)
      continue;
    if (length < kTolerance) continue;
    LineCrossings(b, s.x, s.y, r.x - s.x, r.y - s.y, true, Work.line);
    lineMet = Work.line.size();
    // A line meets a closed ring an even number of times; one meeting is a touch.
    if (Work.line.size() < 2) continue;
    for (const LineCrossing& c : Work.line) {
      const float t = c.t;
      if (t <= -kTolerance || t >= 1.0f + kTolerance) continue;
      const RingPoint& e0 = b[c.edge];
      const RingPoint& e1 = b[(c.edge + 1) % b.size()];
      std::int32_t edge = i;
      if (std::fabs(1.0f - t) < kTolerance) {
        // Decided at the next edge's start: recorded there only when ring A crosses.
        pending = true;
        pendingSide = SideOfLine(e0, e1, s.x, s.y);
        pendingEdgeB = c.edge;
        continue;
      }
      if (t < kTolerance) {
        if (hadPending) {
          const RingPoint& p0 = b[pendingEdgeB];
          const RingPoint& p1 = b[(pendingEdgeB + 1) % b.size()];
          if (SideOfLine(p0, p1, r.x, r.y) * pendingSide >= 0) continue;
        } else {
          // The previous edge's line passed this point without crossing ring B there.
          if (previousLineMet > 1) continue;
          if (k == 0) edge = Wrap(start - 1, nA);
        }
      }
      if (static_cast<int>(out.size()) + 1 >= kMaxRingCrossings) {
        MessageBeep(kBeepType);
        RingClip.error = kClipLimitExceeded;
        return false;
      }
      out.push_back({s.x + t * (r.x - s.x), s.y + t * (r.y - s.y), edge, c.edge});
    }
  }
  return true;
}

// Rings that only share stretches of boundary, lying on either side of it,
// cross where each shared stretch begins and ends; the union walks round them.
void AddSharedStretchCrossings(std::span<const RingPoint> a, std::span<const RingPoint> b) {
  std::vector<Crossing>& out = Work.crossings;
  out.clear();
  const auto nA = static_cast<std::int32_t>(a.size()), nB = static_cast<std::int32_t>(b.size());
  for (std::int32_t i = 0; i < nA; ++i) {
    const RingPoint& s = a[i];
    const RingPoint& r = a[(i + 1) % nA];
    const double dx = double{r.x} - s.x, dy = double{r.y} - s.y;
    const double length = std::hypot(dx, dy);
    if (length < kTolerance) continue;
    auto offLine = [&](const RingPoint& p) { return std::fabs((dx * (p.y - s.y) - dy * (p.x - s.x)) / length) > kTolerance; };
    auto along = [&](const RingPoint& p) { return ((p.x - s.x) * dx + (p.y - s.y) * dy) / (length * length); };
    for (std::int32_t j = 0; j < nB; ++j) {
      const RingPoint& p = b[j];
      const RingPoint& q = b[(j + 1) % nB];
      if (offLine(p) || offLine(q) || (double{q.x} - p.x) * dx + (double{q.y} - p.y) * dy >= 0.0) continue;
      const double lo = std::max(0.0, along(q)), hi = std::min(1.0, along(p));
      if ((hi - lo) * length < kTolerance) continue;
      for (const double t : {lo, hi})
        out.push_back({static_cast<float>(s.x + t * dx), static_cast<float>(s.y + t * dy), i, j});
    }
  }
  // Where one shared stretch runs on into the next, the two meeting ends are no crossing.
  std::vector<Crossing> kept;
  for (const Crossing& c : out) {
    const auto same = std::count_if(out.begin(), out.end(), [&](const Crossing& o) {
      return std::fabs(o.x - c.x) < kTolerance && std::fabs(o.y - c.y) < kTolerance;
    });
    if (same == 1) kept.push_back(c);
  }
  out.swap(kept);
}

// Inserts the crossings after their edges' start points, in order along each edge.
void InsertCrossings(std::vector<RingPoint>& ring, bool onA, std::vector<CrossingEntry>& list) {
  const auto n = static_cast<std::int32_t>(ring.size());
  const std::vector<Crossing>& cs = Work.crossings;
  std::vector<std::int32_t>& order = Work.order;
  order.resize(cs.size());
  for (std::size_t i = 0; i < cs.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  auto edgeOf = [&](std::int32_t c) { return onA ? cs[c].edgeA : cs[c].edgeB; };
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t l, std::int32_t r) {
    if (edgeOf(l) != edgeOf(r)) return edgeOf(l) < edgeOf(r);
    const RingPoint& start = ring[edgeOf(l)];
    auto squared = [&](const Crossing& c) {
      return (double{c.x} - start.x) * (double{c.x} - start.x) + (double{c.y} - start.y) * (double{c.y} - start.y);
    };
    return squared(cs[l]) < squared(cs[r]);
  });
  std::vector<RingPoint>& out = Work.ring;
  out.clear();
  list.clear();
  std::size_t next = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    out.push_back(ring[i]);
    for (; next < order.size() && edgeOf(order[next]) == i; ++next) {
      list.push_back({static_cast<std::int32_t>(out.size()), order[next]});
      out.push_back({cs[order[next]].x, cs[order[next]].y, kCrossingTag});
    }
  }
  ring.swap(out);
}

void RemovePoint(std::vector<RingPoint>& ring, std::vector<CrossingEntry>& list, std::int32_t at) {
  ring.erase(ring.begin() + at);
  for (CrossingEntry& e : list)
    if (e.position > at) --e.position;
}

// Ring A only: a crossing next to an input point takes that point's place.
void MergeCrossings(std::vector<RingPoint>& a, std::vector<CrossingEntry>& list) {
  for (CrossingEntry& e : list) {
    const auto n = static_cast<std::int32_t>(a.size());
    const std::int32_t before = Wrap(e.position - 1, n);
    if (a[before].tag == kCrossingTag) continue;
    RingPoint& x = a[e.position];
    Crossing& record = Work.crossings[e.crossing];
    if (Distance(a[before].x, a[before].y, x.x, x.y) < kMergeDistance) {
      a[before].tag = kCrossingTag;
      record.x = a[before].x, record.y = a[before].y;
      const std::int32_t removed = e.position;
      e.position = before;
      RemovePoint(a, list, removed);
      continue;
    }
    const std::int32_t after = (e.position + 1) % n;
    const RingPoint& next = a[after];
    if (next.tag >= 0 && Distance(next.x, next.y, x.x, x.y) < kMergeDistance) {
      x.x = next.x, x.y = next.y;
      record.x = next.x, record.y = next.y;
      RemovePoint(a, list, after);
    }
  }
  std::sort(list.begin(), list.end(),
            [](const CrossingEntry& l, const CrossingEntry& r) { return l.position < r.position; });
}

// A cutter point within 0.001 of a crossing on it is swallowed by the crossing.
void MarkCoincidentPoints(std::vector<RingPoint>& b, const std::vector<CrossingEntry>& list) {
  const auto n = static_cast<std::int32_t>(b.size());
  auto near = [](const RingPoint& p, const RingPoint& q) { return std::fabs(p.x - q.x) + std::fabs(p.y - q.y) < kTolerance; };
  auto swallowable = [](const RingPoint& p) { return p.tag != kCrossingTag && p.tag != kSwallowedTag; };
  for (const CrossingEntry& e : list) {
    RingPoint& x = b[e.position];
    RingPoint& before = b[Wrap(e.position - 1, n)];
    RingPoint& after = b[(e.position + 1) % n];
    RingPoint* other = swallowable(before) && near(before, x) ? &before
                       : swallowable(after) && near(after, x) ? &after
                                                             : nullptr;
    if (other == nullptr) continue;
    x.tag = -other->tag;
    other->tag = kSwallowedTag;
  }
}

std::int32_t FirstEntryAtOrAfter(const std::vector<CrossingEntry>& list, std::int32_t position) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].position >= position) return static_cast<std::int32_t>(i);
  return 0;
}

struct WalkPosition {
  bool onA;
  std::int32_t at;
  std::int32_t cursor;
};

// One step of the walk's switching rules; the point stepped over is returned.
RingPoint Step(WalkPosition& w, const std::vector<RingPoint>& a, const std::vector<RingPoint>& b, int direction,
               bool* switchedToA, std::int32_t* crossingOnA) {
  const auto nA = static_cast<std::int32_t>(a.size()), nB = static_cast<std::int32_t>(b.size());
  const auto nc = static_cast<std::int32_t>(Work.listA.size());
  *switchedToA = false;
  if (w.onA) {
    const RingPoint p = a[w.at];
    if (Work.listA[w.cursor].position == w.at) {
      const std::int32_t j = Work.entryInB[Work.listA[w.cursor].crossing];
      w = {false, Wrap(Work.listB[j].position + direction, nB), Wrap(j + direction, nc)};
    } else {
      w.at = (w.at + 1) % nA;
    }
    return p;
  }
  const RingPoint p = b[w.at];
  if (Work.listB[w.cursor].position == w.at) {
    const std::int32_t i = Work.entryInA[Work.listB[w.cursor].crossing];
    *switchedToA = true;
    *crossingOnA = Work.listA[i].position;
    w = {true, (Work.listA[i].position + 1) % nA, (i + 1) % nc};
  } else {
    w.at = Wrap(w.at + direction, nB);
  }
  return p;
}

// The union's outer boundary: the loop from the start encloses every input
// point of both rings that it does not pass through.
bool LoopEnclosesAll(std::int32_t start, const std::vector<RingPoint>& a, const std::vector<RingPoint>& b) {
  const std::size_t cap = std::min<std::size_t>(a.size() + b.size() + Work.listA.size(), 1024);
  Work.loop.clear();
  Work.onLoopA.assign(a.size(), 0);
  Work.onLoopB.assign(b.size(), 0);
  WalkPosition w{true, start, FirstEntryAtOrAfter(Work.listA, start)};
  bool closed = false;
  while (Work.loop.size() < cap) {
    const bool wasOnA = w.onA;
    const std::int32_t at = w.at;
    bool switched = false;
    std::int32_t crossingOnA = 0;
    const RingPoint p = Step(w, a, b, 1, &switched, &crossingOnA);
    if (!Work.loop.empty() && std::fabs(p.x - Work.loop[0].x) < kTolerance && std::fabs(p.y - Work.loop[0].y) < kTolerance) {
      closed = true;
      break;
    }
    (wasOnA ? Work.onLoopA : Work.onLoopB)[at] = 1;
    if (switched) Work.onLoopA[crossingOnA] = 1;
    Work.loop.push_back(p);
  }
  if (!closed) return true;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Work.onLoopA[i] && IsInputPointA(a[i]) && PointInRing(Work.loop, a[i].x, a[i].y) == 0) return false;
  for (std::size_t i = 0; i < b.size(); ++i)
    if (!Work.onLoopB[i] && b[i].tag != kCrossingTag && PointInRing(Work.loop, b[i].x, b[i].y) == 0) return false;
  return true;
}

std::int32_t FindStart(const std::vector<RingPoint>& a, const std::vector<RingPoint>& b, bool first) {
  const auto nA = static_cast<std::int32_t>(a.size());
  if (RingClip.pass == ClipPass::Intersection) {
    for (std::int32_t i = 0; i < nA; ++i)
      if (IsInputPointA(a[i]) && PointInRing(b, a[i].x, a[i].y) == 1) return i;
    // A crossing where ring A leaves ring B starts a loop of the common part.
    for (const CrossingEntry& e : Work.listA) {
      if (a[e.position].tag != kCrossingTag) continue;
      const RingPoint& before = a[Wrap(e.position - 1, nA)];
      const RingPoint& x = a[e.position];
      if (PointInRing(b, (before.x + x.x) / 2, (before.y + x.y) / 2) == 1) return e.position;
    }
    return -1;
  }
  std::int32_t candidate = -1;
  for (std::int32_t i = 0; i < nA; ++i) {
    if (!IsInputPointA(a[i]) || PointInRing(b, a[i].x, a[i].y) != 0) continue;
    if (candidate < 0) candidate = i;
    if (!first || RingClip.pass != ClipPass::Union || Work.listA.size() < 4) return i;
    if (LoopEnclosesAll(i, a, b)) return i;
  }
  if (candidate >= 0) return candidate;
  const auto nB = static_cast<std::int32_t>(b.size());
  for (const CrossingEntry& e : Work.listB) {
    const RingPoint& before = b[Wrap(e.position - 1, nB)];
    const std::int32_t onA = Work.listA[Work.entryInA[e.crossing]].position;
    if (PointInRing(a, before.x, before.y) == 1 && a[onA].tag == kCrossingTag) return onA;
  }
  for (const CrossingEntry& e : Work.listA) {
    if (a[e.position].tag == kCrossingTag && a[Wrap(e.position - 1, nA)].tag == kCrossingTag) return e.position;
  }
  return -1;
}

bool Walk(std::vector<RingPoint>& a, std::vector<RingPoint>& b) {
  RingClipState& s = RingClip;
  const int direction = s.pass == ClipPass::Difference ? -1 : 1;
  const std::size_t limit = a.size() + b.size() + Work.listA.size();
  std::int32_t start = FindStart(a, b, true);
  if (start < 0) return true;
  WalkPosition w{true, start, FirstEntryAtOrAfter(Work.listA, start)};
  s.piecePoints = 0;
  s.closed = false;
  for (std::size_t steps = 1;; ++steps) {
    const bool onA = w.onA;
    const std::int32_t at = w.at;
    bool switched = false;
    std::int32_t crossingOnA = 0;
    const RingPoint p = Step(w, a, b, direction, &switched, &crossingOnA);
    bool emitted = true;
    if (onA) {
      emitted = Emit(p.x, p.y, p.tag, p.tag == kCrossingTag ? PointKind::Crossing : PointKind::TargetVertex);
      a[at].tag = kVisitedTag;
    } else if (p.tag != kSwallowedTag) {
      emitted = Emit(p.x, p.y, p.tag, PointKind::Cutter);
    }
    if (switched) a[crossingOnA].tag = kVisitedTag;
    if (!emitted) return false;
    if (steps > limit || s.piecePoints >= s.pointLimit - 1) {
      s.error = kClipLimitExceeded;
      return false;
    }
    if (!s.closed) continue;
    s.closed = false;
    s.piecePoints = 0;
    if (s.collect) {
      if (s.pass != ClipPass::Union) return true;
      s.pass = ClipPass::UnionContinuation;
      s.collect = false;
    }
    start = FindStart(a, b, false);
    if (start < 0) return true;
    w = {true, start, FirstEntryAtOrAfter(Work.listA, start)};
  }
}

bool BuildFromRing(const std::vector<RingPoint>& ring, PointKind kind) {
  for (const RingPoint& p : ring)
    if (!AddPiecePoint(p.x, p.y, p.tag, kind)) return false;
  return true;
}

// No crossings: one ring inside the other, or the two apart.
bool Classify(const std::vector<RingPoint>& a, const std::vector<RingPoint>& b) {
  RingClipState& s = RingClip;
  if (RingInsideRing(a, b)) {
    s.outcome = ClipOutcome::CutterInsideRingA;
    if (s.collect) return true;
    if (s.pass == ClipPass::Difference) {
      if (!BuildFromRing(a, PointKind::TargetVertex)) return false;
      ClosePiece(true);
      if (!BuildFromRing(b, PointKind::Cutter) || !s.builder->ClosePolygon(true)) return false;
      s.outline.clear();
      s.pieces += 2;
    } else if (s.pass == ClipPass::Intersection) {
      if (!BuildFromRing(b, PointKind::Cutter)) return false;
      ClosePiece(true);
      s.pieces += 1;
    }
    return s.error == 0;
  }
  if (RingInsideRing(b, a)) {
    s.outcome = ClipOutcome::RingAInsideCutter;
    // Target material wholly inside a cutter hole stays.
    if (s.pass == ClipPass::Intersection && !s.collect) {
      if (!BuildFromRing(a, PointKind::TargetVertex)) return false;
      ClosePiece(true);
      s.pieces += 1;
    }
    return s.error == 0;
  }
  s.outcome = ClipOutcome::Disjoint;
  return true;
}

}  // namespace

int PointInRing(std::span<const RingPoint> ring, float x, float y) {
  const std::size_t n = ring.size();
  const double limit = std::sqrt(kOnBoundary);
  // Points on an edge by the distance-sum test lie within this margin of
  // the edge's box; the exact test runs only there.
  double longest = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const RingPoint& v = ring[i];
    const RingPoint& w = ring[(i + 1) % n];
    longest = std::max(longest, std::fabs(double{w.x} - v.x) + std::fabs(double{w.y} - v.y));
  }
  const double margin = std::sqrt(longest * limit + kOnBoundary) + limit;
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    const RingPoint& v = ring[i];
    const RingPoint& w = ring[(i + 1) % n];
    if (x >= std::min(v.x, w.x) - margin && x <= std::max(v.x, w.x) + margin &&
        y >= std::min(v.y, w.y) - margin && y <= std::max(v.y, w.y) + margin) {
      const double pv = Distance(x, y, v.x, v.y);
      if (pv < limit) return 2;
      const double vw = Distance(v.x, v.y, w.x, w.y);
      if (vw > limit) {
        const double excess = pv + Distance(x, y, w.x, w.y) - vw;
        if (excess * excess < kOnBoundary) return 2;
      }
    }
    if ((v.y > y) != (w.y > y)) {
      const double cx = v.x + (double{w.x} - v.x) * (double{y} - v.y) / (double{w.y} - v.y);
      if (cx >= x) inside = !inside;
    }
  }
  return inside ? 1 : 0;
}

bool RingInsideRing(std::span<const RingPoint> p, std::span<const RingPoint> q) {
  return std::all_of(q.begin(), q.end(), [&](const RingPoint& point) { return PointInRing(p, point.x, point.y) != 0; });
}

void LineCrossings(std::span<const RingPoint> ring, float ox, float oy, float dx, float dy, bool collinearRuns,
                   std::vector<LineCrossing>& out) {
  out.clear();
  const auto n = static_cast<std::int32_t>(ring.size());
  const double length = std::hypot(double{dx}, double{dy});
  if (n < 2 || length == 0.0) return;
  const double ux = dx / length, uy = dy / length;
  auto side = [&](const RingPoint& p) {
    const double d = ux * (double{p.y} - oy) - uy * (double{p.x} - ox);
    return d > kTolerance ? 1 : d < -kTolerance ? -1 : 0;
  };
  auto parameter = [&](double x, double y) { return static_cast<float>(((x - ox) * ux + (y - oy) * uy) / length); };
  auto insert = [&](float t, std::int32_t edge) {
    if (out.size() >= static_cast<std::size_t>(kMaxRingCrossings)) return;
    const auto at = std::lower_bound(out.begin(), out.end(), t, [](const LineCrossing& c, float v) { return c.t < v; });
    out.insert(at, {t, edge});
  };
  std::int32_t start = 0;
  while (start < n && side(ring[start]) == 0) ++start;
  if (start == n) return;

  int lastSide = side(ring[start]);
  bool onLine = false;
  float entryT = 0;
  std::int32_t entryEdge = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t i = (start + k) % n;
    const RingPoint& p = ring[i];
    const RingPoint& q = ring[(i + 1) % n];
    const int sq = side(q);
    if (sq == 0) {
      // The ring reaches the line at q; it is counted where it leaves, if it changes sides.
      if (!onLine || !collinearRuns) entryT = parameter(q.x, q.y), entryEdge = (i + 1) % n;
      onLine = true;
      continue;
    }
    if (onLine) {
      onLine = false;
      if (sq != lastSide) insert(entryT, entryEdge);
      lastSide = sq;
      continue;
    }
    if (sq == lastSide) continue;
    const double dp = ux * (double{p.y} - oy) - uy * (double{p.x} - ox);
    const double dq = ux * (double{q.y} - oy) - uy * (double{q.x} - ox);
    const double f = dp / (dp - dq);
    insert(parameter(p.x + f * (double{q.x} - p.x), p.y + f * (double{q.y} - p.y)), i);
    lastSide = sq;
  }
}

bool ClipRings(std::vector<RingPoint>& ringA, std::vector<RingPoint>& ringB) {
  RingClipState& s = RingClip;
  s.pieces = 0;
  s.outcome = ClipOutcome::Crossed;
  s.closed = false;
  s.piecePoints = 0;
  s.outline.clear();
  if (s.collect) s.ringC.clear(), s.collected = 0;
  if (ringA.size() < 3 || ringB.size() < 3) {
    s.error = kClipWalkFailed;
    return false;
  }
  OrientCounterClockwise(ringA);
  OrientCounterClockwise(ringB);
  if (!FindCrossings(ringA, ringB)) return false;
  if (Work.crossings.size() < 2) {
    const bool unionPass = s.pass == ClipPass::Union || s.pass == ClipPass::UnionContinuation;
    if (!unionPass || RingInsideRing(ringA, ringB) || RingInsideRing(ringB, ringA)) return Classify(ringA, ringB);
    AddSharedStretchCrossings(ringA, ringB);
    if (Work.crossings.size() < 2) return Classify(ringA, ringB);
  }

  InsertCrossings(ringA, true, Work.listA);
  MergeCrossings(ringA, Work.listA);
  InsertCrossings(ringB, false, Work.listB);
  const std::size_t nc = Work.crossings.size();
  Work.entryInA.assign(nc, 0);
  Work.entryInB.assign(nc, 0);
  for (std::size_t i = 0; i < nc; ++i) {
    Work.entryInA[Work.listA[i].crossing] = static_cast<std::int32_t>(i);
    Work.entryInB[Work.listB[i].crossing] = static_cast<std::int32_t>(i);
  }
  MarkCoincidentPoints(ringB, Work.listB);
  s.error = 0;
  const bool walked = Walk(ringA, ringB);
  if (!walked && s.error == 0) s.error = kClipWalkFailed;
  return walked;
}
