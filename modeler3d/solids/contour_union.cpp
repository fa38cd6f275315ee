/*
 * Computes the outline of the area that a set of closed rings covers under the non-zero winding
 * rule. Ring edges get shared vertex ids, a sweep finds the pairs that may meet, and both edges of
 * a pair are cut there at the same vertex. Each resulting piece is kept when the winding number is
 * zero on exactly one side, and the kept pieces are linked into loops by vertex id. The steps
 * after the cutting rely on those ids, so the vertex table must live through the whole run. A
 * separate, cheaper test tells whether different rings cross at all.
 */
#include "solids/contour_union.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

namespace {

// The points are the ring's own coordinates, while the ids name points in the vertex table that
// may lie up to one cell away. The ids stay -1 when the edges are built without a table.
struct Edge {
  UnionPoint a;
  UnionPoint b;
  int ring;
  int from;  // vertex ids
  int to;
};

// Positive when the second vector points to the left of the first with y upwards: (1, 0) and (0,
// 1) give 1.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Which side of the line a->b the point lies on, times twice the triangle.
double Side(const UnionPoint& a, const UnionPoint& b, const UnionPoint& p) {
  return Cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y);
}

// Points closer than the cell in x and in y become one vertex.
class VertexTable {
 public:
  explicit VertexTable(double cell) : cell_(cell) {}
  // Returns the id of a stored point within the tolerance, or stores the point. The first point's
  // coordinates stay, and a crossing that later coincides with a ring corner is marked as a
  // corner, never the reverse.
  int Add(const UnionPoint& p, bool original) {
    const auto cx = static_cast<std::int64_t>(std::floor(p.x / cell_));
    const auto cy = static_cast<std::int64_t>(std::floor(p.y / cell_));
    // The neighbouring cells are searched too, since close points can fall on both sides of a cell
    // border: with cell 1, 0.9 and 1.1 lie in cells 0 and 1 but must share a vertex.
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto found = cells_.find(Key(cx + dx, cy + dy));
        if (found == cells_.end()) continue;
        for (const int id : found->second) {
          const UnionPoint& q = points[static_cast<std::size_t>(id)];
          if (std::fabs(q.x - p.x) <= cell_ && std::fabs(q.y - p.y) <= cell_) {
            if (original) corners[static_cast<std::size_t>(id)] = true;
            return id;
          }
        }
      }
    const int id = static_cast<int>(points.size());
    points.push_back(p);
    corners.push_back(original);
    cells_[Key(cx, cy)].push_back(id);
    return id;
  }

  std::vector<UnionPoint> points;
  std::vector<bool> corners;  // a corner of a ring, not only a crossing

 private:
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    // Different cells may yield the same key; that only lengthens a list, because Add compares the
    // coordinates themselves.
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
  }
  double cell_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

// The longer side of the box around the points. Without points the result is minus infinity, which
// NonZeroUnion rejects with its test for a positive scale.
double Extent(const std::vector<UnionRing>& rings) {
  double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
  for (const UnionRing& r : rings)
    for (const UnionPoint& p : r) {
      xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
      ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
  return std::max(xmax - xmin, ymax - ymin);
}

// Every edge of the rings with finite, distinct ends.
std::vector<Edge> EdgesOf(const std::vector<UnionRing>& rings, VertexTable* vertices) {
  std::vector<Edge> edges;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const UnionRing& ring = rings[r];
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const UnionPoint& a = ring[i];
      const UnionPoint& b = ring[(i + 1) % ring.size()];
      // Beyond being useless here, a NaN coordinate would break the ordering that the sweep's sort
      // needs.
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      if (a.x == b.x && a.y == b.y) continue;
      Edge e{a, b, static_cast<int>(r), -1, -1};
      if (vertices) {
        e.from = vertices->Add(a, true);
        e.to = vertices->Add(b, true);
        // Ends that snapped to one vertex leave no piece to trace.
        if (e.from == e.to) continue;
      }
      edges.push_back(e);
    }
  }
  return edges;
}

// Calls visit(i, j) for the pairs of edges whose boxes overlap, by a sweep
// over x.
template <class Visit>
void ForOverlappingBoxes(const std::vector<Edge>& edges, Visit&& visit) {
  std::vector<int> order(edges.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  auto minX = [&](int i) { return std::min(edges[static_cast<std::size_t>(i)].a.x, edges[static_cast<std::size_t>(i)].b.x); };
  std::sort(order.begin(), order.end(), [&](int i, int j) { return minX(i) < minX(j); });
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Edge& e = edges[static_cast<std::size_t>(order[k])];
    const double maxX = std::max(e.a.x, e.b.x);
    const double y0 = std::min(e.a.y, e.b.y), y1 = std::max(e.a.y, e.b.y);
    // The order by left end lets the scan stop at the first edge that starts too far right: for an
    // edge from x 0 to 4, one starting at 4 is still visited and one at 4.1 ends the loop. Each
    // pair is therefore visited at most once.
    for (std::size_t m = k + 1; m < order.size() && minX(order[m]) <= maxX; ++m) {
      const Edge& f = edges[static_cast<std::size_t>(order[m])];
      if (std::max(f.a.y, f.b.y) < y0 || std::min(f.a.y, f.b.y) > y1) continue;
      // A visitor that returns true ends the whole sweep.
      if (visit(order[k], order[m])) return;
    }
  }
}

// The ends of each edge must lie on opposite sides of the other. A zero fails the test, so edges
// that merely touch or overlap along a line do not count.
bool CrossStrictly(const Edge& e, const Edge& f) {
  const double d1 = Side(e.a, e.b, f.a), d2 = Side(e.a, e.b, f.b);
  const double d3 = Side(f.a, f.b, e.a), d4 = Side(f.a, f.b, e.b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A position along an edge, from 0 at its start to 1 at its end, and the vertex placed there.
struct Cut {
  double t;
  int vertex;
};

// Cuts both edges where they meet: at a crossing, where the end of one lies
// on the other, and where collinear edges overlap.
void CutAtMeeting(const std::vector<Edge>& edges, int i, int j, double cell, VertexTable& vertices,
                  std::vector<std::vector<Cut>>& cuts) {
  const Edge& e = edges[static_cast<std::size_t>(i)];
  const Edge& f = edges[static_cast<std::size_t>(j)];
  const double rx = e.b.x - e.a.x, ry = e.b.y - e.a.y, sx = f.b.x - f.a.x, sy = f.b.y - f.a.y;
  const double lr = std::hypot(rx, ry), ls = std::hypot(sx, sy);
  const double qx = f.a.x - e.a.x, qy = f.a.y - e.a.y;
  const double denominator = Cross(rx, ry, sx, sy);
  // The parameter on edge g of point p, when p lies on its inside.
  auto onInside = [&](const Edge& g, double length, const UnionPoint& p, double* t) {
    const double gx = g.b.x - g.a.x, gy = g.b.y - g.a.y;
    // Side equals the distance from the line times the edge length, so the tolerance is scaled by
    // the length as well.
    if (std::fabs(Side(g.a, g.b, p)) > cell * length) return false;
    *t = ((p.x - g.a.x) * gx + (p.y - g.a.y) * gy) / (length * length);
    // Points within one cell of either end are refused, because the edge already has a vertex
    // there.
    return *t * length > cell && (1 - *t) * length > cell;
  };
  // The cross product is both lengths times the sine of the angle between the edges, so this
  // compares the sine alone, whatever the lengths. Edges that fail it count as parallel and are
  // handled below.
  if (std::fabs(denominator) > 1e-12 * lr * ls) {
    // For e from (0, 0) to (4, 0) and f from (1, -1) to (1, 3), the denominator is 16 and t and u
    // are both 4 / 16 = 0.25, which is the point (1, 0) on either edge.
    const double t = Cross(qx, qy, sx, sy) / denominator, u = Cross(qx, qy, rx, ry) / denominator;
    // One cell expressed in each edge's own parameter.
    const double et = cell / lr, eu = cell / ls;
    if (t < -et || t > 1 + et || u < -eu || u > 1 + eu) return;
    // A meeting at an end reuses that end's vertex, and only an edge met in its interior is cut.
    // Both edges thus refer to the same id, which the linking depends on.
    const bool eEnd = t <= et || t >= 1 - et, fEnd = u <= eu || u >= 1 - eu;
    int vertex;
    if (eEnd)
      vertex = t <= et ? e.from : e.to;
    else if (fEnd)
      vertex = u <= eu ? f.from : f.to;
    else
      vertex = vertices.Add({e.a.x + t * rx, e.a.y + t * ry}, false);
    if (!eEnd) cuts[static_cast<std::size_t>(i)].push_back({t, vertex});
    if (!fEnd) cuts[static_cast<std::size_t>(j)].push_back({u, vertex});
    return;
  }
  // Parallel edges cut each other at ends lying inside the other. With e from 0 to 4 and f from 2
  // to 6 on one line, e is cut at 0.5 with f's start and f at 0.5 with e's end, so both contain
  // the piece 2 to 4 under the same two ids.
  double t = 0;
  if (onInside(e, lr, f.a, &t)) cuts[static_cast<std::size_t>(i)].push_back({t, f.from});
  if (onInside(e, lr, f.b, &t)) cuts[static_cast<std::size_t>(i)].push_back({t, f.to});
  if (onInside(f, ls, e.a, &t)) cuts[static_cast<std::size_t>(j)].push_back({t, e.from});
  if (onInside(f, ls, e.b, &t)) cuts[static_cast<std::size_t>(j)].push_back({t, e.to});
}

// The rings' winding number at a point, over the edges kept in horizontal
// bands so that each point looks at the edges of its own band only.
class WindingBands {
 public:
  // Keeps a reference to the edges, which must outlive this object. The band count grows with the
  // square root of the edge count: 100 edges give 11 bands.
  explicit WindingBands(const std::vector<Edge>& edges) : edges_(edges) {
    ymin_ = INFINITY, ymax_ = -INFINITY;
    for (const Edge& e : edges) ymin_ = std::min({ymin_, e.a.y, e.b.y}), ymax_ = std::max({ymax_, e.a.y, e.b.y});
    const auto count = static_cast<std::size_t>(std::sqrt(static_cast<double>(edges.size()))) + 1;
    bands_.resize(count);
    height_ = (ymax_ - ymin_) / static_cast<double>(count);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const Edge& e = edges[i];
      const std::size_t lo = Band(std::min(e.a.y, e.b.y)), hi = Band(std::max(e.a.y, e.b.y));
      // An edge is entered in each band it reaches, so the one band of a point holds all edges
      // that pass its height.
      for (std::size_t b = lo; b <= hi; ++b) bands_[b].push_back(static_cast<int>(i));
    }
  }
  int At(const UnionPoint& p) const {
    if (!(p.y >= ymin_ && p.y <= ymax_)) return 0;
    int winding = 0;
    for (const int i : bands_[Band(p.y)]) {
      const Edge& e = edges_[static_cast<std::size_t>(i)];
      // Upward edges with the point on their left add one and downward edges with it on their
      // right subtract one. The lower end counts and the upper end does not, so a vertex shared by
      // two rising edges is counted once at its height.
      if (e.a.y <= p.y) {
        if (e.b.y > p.y && Side(e.a, e.b, p) > 0) ++winding;
      } else if (e.b.y <= p.y && Side(e.a, e.b, p) < 0) {
        --winding;
      }
    }
    return winding;
  }

 private:
  std::size_t Band(double y) const {
    // Edges that all lie at one height leave bands of no height; the first band then serves,
    // avoiding a division by zero.
    if (!(height_ > 0)) return 0;
    const double b = std::floor((y - ymin_) / height_);
    return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(bands_.size() - 1)));
  }
  const std::vector<Edge>& edges_;
  std::vector<std::vector<int>> bands_;
  double ymin_, ymax_, height_ = 0;
};

struct Piece {
  int from;
  int to;
};

// The pieces of the cut edges that have filled space on exactly one side,
// each directed so that the filled side is on its left.
std::vector<Piece> BoundaryPieces(const std::vector<Edge>& edges, std::vector<std::vector<Cut>>& cuts,
                                  const VertexTable& vertices, double scale) {
  // Piece ends already handled, in either direction. Overlapping edges produce the same piece
  // twice, and a second copy would give the linking a duplicate path.
  std::unordered_map<std::uint64_t, bool> seen;
  const WindingBands winding(edges);
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    std::vector<Cut>& along = cuts[i];
    // The edge's own ends are added to the cuts, so an edge nothing meets yields itself as a
    // single piece.
    along.push_back({0, edges[i].from});
    along.push_back({1, edges[i].to});
    std::sort(along.begin(), along.end(), [](const Cut& a, const Cut& b) { return a.t < b.t; });
    for (std::size_t k = 0; k + 1 < along.size(); ++k) {
      const int p = along[k].vertex, q = along[k + 1].vertex;
      if (p == q) continue;
      // The smaller id goes into the high half, so 3 to 7 and 7 to 3 share a key.
      const auto key = static_cast<std::uint64_t>(std::min(p, q)) << 32 | static_cast<std::uint32_t>(std::max(p, q));
      if (!seen.emplace(key, true).second) continue;
      const UnionPoint& a = vertices.points[static_cast<std::size_t>(p)];
      const UnionPoint& b = vertices.points[static_cast<std::size_t>(q)];
      const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
      // The test points sit a small step off the middle, at most a quarter of the piece's length.
      // With scale 100 and length 8 the step is min(2, 0.0001) = 0.0001; dividing by the length
      // makes up for dx and dy not being a unit vector.
      const double offset = std::min(0.25 * length, 1e-6 * scale) / length;
      const UnionPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const bool left = winding.At({middle.x - dy * offset, middle.y + dx * offset}) != 0;
      const bool right = winding.At({middle.x + dy * offset, middle.y - dx * offset}) != 0;
      // A piece with the same state on both sides is dropped. A counter-clockwise ring inside
      // another has winding 2 within and 1 around it, so its edges vanish, while a clockwise one
      // has 0 within and remains as a hole.
      if (left != right) pieces.push_back(left ? Piece{p, q} : Piece{q, p});
    }
  }
  return pieces;
}

// Links the pieces into loops, turning at each vertex as sharply left as the
// pieces there allow, so loops that touch at a point stay apart.
std::vector<std::vector<int>> LinkLoops(const std::vector<Piece>& pieces, const VertexTable& vertices) {
  std::unordered_map<int, std::vector<int>> leaving;
  for (std::size_t i = 0; i < pieces.size(); ++i) leaving[pieces[i].from].push_back(static_cast<int>(i));
  std::vector<bool> used(pieces.size(), false);
  std::vector<std::vector<int>> loops;
  auto at = [&](int v) { return vertices.points[static_cast<std::size_t>(v)]; };
  for (std::size_t start = 0; start < pieces.size(); ++start) {
    if (used[start]) continue;
    std::vector<int> loop{pieces[start].from};
    used[start] = true;
    std::size_t current = start;
    for (std::size_t steps = 0; steps < pieces.size(); ++steps) {
      const int v = pieces[current].to;
      const UnionPoint here = at(v), before = at(pieces[current].from);
      const double bx = before.x - here.x, by = before.y - here.y;
      int chosen = -1;
      double best = -1;
      for (const int candidate : leaving[v]) {
        // The starting piece stays eligible although it is used, since choosing it again is how a
        // loop is found to be closed.
        if (used[static_cast<std::size_t>(candidate)] && static_cast<std::size_t>(candidate) != start) continue;
        const UnionPoint next = at(pieces[static_cast<std::size_t>(candidate)].to);
        const double nx = next.x - here.x, ny = next.y - here.y;
        // The angle runs counter-clockwise from the way back to the way on. Arriving eastwards, a
        // turn north measures 270 degrees, straight on 180 and a turn south 90, so the largest
        // angle is the sharpest left turn.
        double angle = std::atan2(Cross(bx, by, nx, ny), bx * nx + by * ny);
        if (angle < 0) angle += 2 * std::numbers::pi;
        if (angle > best) best = angle, chosen = candidate;
      }
      // On closing, v is the loop's first vertex, which is already in the list and must not be
      // added again.
      if (chosen < 0 || static_cast<std::size_t>(chosen) == start) break;
      loop.push_back(v);
      used[static_cast<std::size_t>(chosen)] = true;
      current = static_cast<std::size_t>(chosen);
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

// Drops the crossings through which a loop runs straight on.
UnionRing Straightened(const std::vector<int>& loop, const VertexTable& vertices) {
  std::vector<int> kept;
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int v = loop[i];
    // Ring corners are kept even on a straight run; only vertices made by crossings may go.
    if (!vertices.corners[static_cast<std::size_t>(v)]) {
      const UnionPoint& a = vertices.points[static_cast<std::size_t>(loop[(i + n - 1) % n])];
      const UnionPoint& p = vertices.points[static_cast<std::size_t>(v)];
      const UnionPoint& b = vertices.points[static_cast<std::size_t>(loop[(i + 1) % n])];
      const double ux = p.x - a.x, uy = p.y - a.y, wx = b.x - p.x, wy = b.y - p.y;
      // The first test is relative to both lengths, and the positive dot product keeps a vertex
      // where the path doubles back. For (0, 0), (2, 0), (5, 0) the cross product is 0 and the dot
      // product 6, so the middle vertex goes.
      if (std::fabs(Cross(ux, uy, wx, wy)) <= 1e-12 * std::hypot(ux, uy) * std::hypot(wx, wy) && ux * wx + uy * wy > 0)
        continue;
    }
    kept.push_back(v);
  }
  UnionRing ring;
  ring.reserve(kept.size());
  for (const int v : kept) ring.push_back(vertices.points[static_cast<std::size_t>(v)]);
  return ring;
}

// Signed area: positive for a counter-clockwise ring, negative for a clockwise one. The square
// from (0, 0) to (2, 2) sums to 8 and gives 4.
double Area(const UnionRing& ring) {
  double s = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const UnionPoint& a = ring[i];
    const UnionPoint& b = ring[(i + 1) % ring.size()];
    s += Cross(a.x, a.y, b.x, b.y);
  }
  return s / 2;
}

}  // namespace

// Looks for proper crossings between edges of different rings, so a ring that crosses itself or
// lies wholly inside another does not make it true.
bool RingsCrossEachOther(const std::vector<UnionRing>& rings) {
  const std::vector<Edge> edges = EdgesOf(rings, nullptr);
  bool crossed = false;
  ForOverlappingBoxes(edges, [&](int i, int j) {
    const Edge& e = edges[static_cast<std::size_t>(i)];
    const Edge& f = edges[static_cast<std::size_t>(j)];
    crossed = e.ring != f.ring && CrossStrictly(e, f);
    return crossed;
  });
  return crossed;
}

// The filled side is on the left of each loop, so with y upwards outer loops run counter-clockwise
// and holes clockwise. They come as one flat list that does not say which hole belongs to which
// outline.
std::vector<UnionRing> NonZeroUnion(const std::vector<UnionRing>& rings) {
  const double scale = Extent(rings);
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  // The tolerance follows the size of the input: an extent of 100 gives 1e-7.
  const double cell = scale * 1e-9;
  VertexTable vertices(cell);
  const std::vector<Edge> edges = EdgesOf(rings, &vertices);
  // One list of cuts per edge, under the same index.
  std::vector<std::vector<Cut>> cuts(edges.size());
  ForOverlappingBoxes(edges, [&](int i, int j) {
    CutAtMeeting(edges, i, j, cell, vertices, cuts);
    // False keeps the sweep going, as every meeting has to be cut before the pieces are judged.
    return false;
  });
  const std::vector<Piece> pieces = BoundaryPieces(edges, cuts, vertices, scale);
  std::vector<UnionRing> loops;
  for (const std::vector<int>& loop : LinkLoops(pieces, vertices)) {
    UnionRing ring = Straightened(loop, vertices);
    // Slivers left by the tolerance are dropped; at scale 100 the limit is 1e-5. The absolute
    // value is taken because holes have negative area.
    if (ring.size() >= 3 && std::fabs(Area(ring)) > cell * scale) loops.push_back(std::move(ring));
  }
  return loops;
}
