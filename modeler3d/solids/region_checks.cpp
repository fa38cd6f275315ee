/*
 * Tests outline regions for edges that meet where they should not, and faces for cutting through
 * one another. RegionSelfIntersects flattens a region to two axes and sweeps over its sorted
 * edges. FacesCross judges a pair of faces by comparing the stretches they cover on the common
 * line of their planes. FaceCrossingIndex limits which pairs reach it by filing each face's box in
 * grid cells, or in a list tried against all when a box suits no cells. The index keeps pointers
 * to the faces, so they must outlive it and keep their shape once filed.
 */
#include "solids/region_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Bounds each ring walk, so that a chain of half edges that never returns to its first one still
// ends.
constexpr int kLoopLimit = 1000;
// Least distance from a plane that counts as off it, used where a face's own tolerance is smaller.
constexpr double kOnPlane = 1e-9;

struct Segment {
  double ax, ay, bx, by;
  const SolidVertex* a;
  const SolidVertex* b;
};

// Twice the signed area of the triangle a, b, c: positive when c lies left of a to b, zero when
// the three are in line. For (0, 0), (4, 0), (1, 2) it is 4 * 2 - 0 * 1 = 8.
double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Looks only at the bounding box, so it answers correctly only for a point already known to be in
// line with the segment.
bool OnSegment(double ax, double ay, double bx, double by, double px, double py) {
  return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py && py <= std::max(ay, by);
}

bool SamePosition(const SolidVertex* p, const SolidVertex* q) {
  const double d[3] = {p->x - q->x, p->y - q->y, p->z - q->z};
  // The dot product is a squared length, so positions less than 1e-7 apart count as one.
  return DotVector3(d, d) < 1e-14;
}

// Crossing or touching of two segments that share no end point; touching at
// a shared end point alone is allowed.
bool Cross2D(const Segment& s, const Segment& t, double eps) {
  const bool shareA = SamePosition(s.a, t.a) || SamePosition(s.a, t.b);
  const bool shareB = SamePosition(s.b, t.a) || SamePosition(s.b, t.b);
  const double d1 = Orient(t.ax, t.ay, t.bx, t.by, s.ax, s.ay);
  const double d2 = Orient(t.ax, t.ay, t.bx, t.by, s.bx, s.by);
  const double d3 = Orient(s.ax, s.ay, s.bx, s.by, t.ax, t.ay);
  const double d4 = Orient(s.ax, s.ay, s.bx, s.by, t.bx, t.by);
  // A true crossing: each segment has its ends clearly on opposite sides of the other.
  if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps))) {
    return true;
  }
  if (shareA && shareB) return true;  // the same edge twice
  if (shareA || shareB) {
    // Sharing one end S: they overlap only when they leave S the same way.
    const bool tStartsThere = shareA ? SamePosition(s.a, t.a) : SamePosition(s.b, t.a);
    const double sx = shareA ? s.ax : s.bx, sy = shareA ? s.ay : s.by;
    const double px = (shareA ? s.bx : s.ax) - sx, py = (shareA ? s.by : s.ay) - sy;
    const double qx = (tStartsThere ? t.bx : t.ax) - sx, qy = (tStartsThere ? t.by : t.ay) - sy;
    // In line and with a positive dot product, both leave S the same way. From S = (0, 0), ends at
    // (2, 0) and (1, 0) give 2 and overlap; (2, 0) and (-1, 0) give -2 and merely continue each
    // other.
    return std::fabs(px * qy - py * qx) <= eps && px * qx + py * qy > 0;
  }
  // What is left is touching: an end of one segment lying on the other.
  if (std::fabs(d1) <= eps && OnSegment(t.ax, t.ay, t.bx, t.by, s.ax, s.ay)) return true;
  if (std::fabs(d2) <= eps && OnSegment(t.ax, t.ay, t.bx, t.by, s.bx, s.by)) return true;
  if (std::fabs(d3) <= eps && OnSegment(s.ax, s.ay, s.bx, s.by, t.ax, t.ay)) return true;
  if (std::fabs(d4) <= eps && OnSegment(s.ax, s.ay, s.bx, s.by, t.bx, t.by)) return true;
  return false;
}

// Signed distances of the face's outer points to the other face's plane:
// true when some lie clearly above and some clearly below.
bool Straddles(const SolidFace* face, const SolidFace* plane, double tolerance) {
  // Both must be seen, so a face that only touches the plane or lies in it does not straddle.
  bool above = false, below = false;
  const SolidHalfEdge* e = face->firstLoop->first;
  int steps = 0;
  do {
    const double v = plane->nx * e->start->x + plane->ny * e->start->y + plane->nz * e->start->z - plane->d;
    above = above || v > tolerance;
    below = below || v < -tolerance;
    e = e->next;
  } while (e != face->firstLoop->first && ++steps < kLoopLimit);
  return above && below;
}

// The stretch of the line (p, u) inside the face, from where its outer
// ring crosses the other plane.
bool Stretch(const SolidFace* face, const SolidFace* plane, const double p[3], const double u[3], double tolerance,
             double* lo, double* hi) {
  *lo = 1e300;
  *hi = -1e300;
  const SolidHalfEdge* e = face->firstLoop->first;
  int steps = 0;
  const auto distance = [&](const SolidVertex* v) {
    return plane->nx * v->x + plane->ny * v->y + plane->nz * v->z - plane->d;
  };
  const auto take = [&](const double q[3]) {
    // Position along u measured from p. Both faces are measured from the same p, which makes their
    // stretches comparable even when p is not on the common line.
    const double t = (q[0] - p[0]) * u[0] + (q[1] - p[1]) * u[1] + (q[2] - p[2]) * u[2];
    *lo = std::min(*lo, t);
    *hi = std::max(*hi, t);
  };
  do {
    const SolidVertex* a = e->start;
    const SolidVertex* b = e->next->start;
    const double da = distance(a), db = distance(b);
    // A corner on the plane is taken as it is; the edge test below needs both ends clearly off the
    // plane, so the same spot is not worked out again.
    if (std::fabs(da) <= tolerance) {
      const double q[3] = {a->x, a->y, a->z};
      take(q);
    }
    if ((da > tolerance && db < -tolerance) || (da < -tolerance && db > tolerance)) {
      // Share of the edge before the plane: distances 3 and -1 give k = 3 / 4.
      const double k = da / (da - db);
      const double q[3] = {a->x + k * (b->x - a->x), a->y + k * (b->y - a->y), a->z + k * (b->z - a->z)};
      take(q);
    }
    e = e->next;
  } while (e != face->firstLoop->first && ++steps < kLoopLimit);
  return *lo <= *hi;
}

}  // namespace

int RegionSelfIntersects(const SolidFace* region) {
  if (region == nullptr || region->firstLoop == nullptr) return 0;
  // Project on the plane of the two axes the normal leans on least.
  const double n[3] = {std::fabs(region->nx), std::fabs(region->ny), std::fabs(region->nz)};
  // Dropping the normal's largest component avoids flattening the region to a line. A normal of
  // (0.1, 0.9, 0.2) drops y and leaves z and x as the two axes.
  const int drop = n[0] > n[1] && n[0] > n[2] ? 0 : (n[1] > n[2] ? 1 : 2);
  const int i = (drop + 1) % 3, j = (drop + 2) % 3;
  const auto coord = [](const SolidVertex* v, int k) { return k == 0 ? v->x : (k == 1 ? v->y : v->z); };
  std::vector<Segment> segments;
  double extent = 0.0;
  for (const SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) {
    const SolidHalfEdge* e = loop->first;
    if (e == nullptr) continue;
    int steps = 0;
    do {
      const SolidVertex* a = e->start;
      const SolidVertex* b = e->next->start;
      segments.push_back({coord(a, i), coord(a, j), coord(b, i), coord(b, j), a, b});
      extent = std::max({extent, std::fabs(coord(a, i)), std::fabs(coord(a, j))});
      e = e->next;
    } while (e != loop->first && ++steps < kLoopLimit);
  }
  // Orient multiplies two lengths, so its rounding error grows with the square of the coordinates.
  const double eps = 1e-12 * std::max(1.0, extent * extent);
  // Sweep along the first axis: only segments whose spans overlap there can meet.
  const double slack = 1e-9 * std::max(1.0, extent);
  // Ties are ordered by the ends' positions, so that the pairs tried and
  // the order within each do not depend on where each loop starts.
  const auto ends = [](const Segment& p) { return std::array<double, 6>{p.a->x, p.a->y, p.a->z, p.b->x, p.b->y, p.b->z}; };
  std::sort(segments.begin(), segments.end(), [&](const Segment& p, const Segment& q) {
    const double pm = std::min(p.ax, p.bx), qm = std::min(q.ax, q.bx);
    if (pm < qm) return true;
    if (qm < pm) return false;
    return ends(p) < ends(q);
  });
  // Segments apart on the second axis by more than the slack and the
  // distance at which ends count as one cannot meet either.
  const double apart = slack + 1e-6;
  for (std::size_t a = 0; a < segments.size(); ++a) {
    const double end = std::max(segments[a].ax, segments[a].bx) + slack;
    const double low = std::min(segments[a].ay, segments[a].by) - apart;
    const double high = std::max(segments[a].ay, segments[a].by) + apart;
    // The sort by lowest first coordinate allows stopping here: with spans 0 to 2, 1 to 3 and 5 to
    // 6, the first segment is tried against the second, and the third ends the search.
    for (std::size_t b = a + 1; b < segments.size() && std::min(segments[b].ax, segments[b].bx) <= end; ++b) {
      if (std::max(segments[b].ay, segments[b].by) < low || std::min(segments[b].ay, segments[b].by) > high) continue;
      if (Cross2D(segments[a], segments[b], eps)) return 1;
    }
  }
  return 0;
}

namespace {

// Whether two faces cut through each other.
bool FacesCross(const SolidFace* face, const SolidFace* g) {
  // A face is not tested against itself, so it may already be in the list. The caller must have
  // checked the first face with Usable.
  if (g == face || g->firstLoop == nullptr || g->firstLoop->first == nullptr) return false;
  const double tf = std::max(face->tolerance, kOnPlane), tg = std::max(g->tolerance, kOnPlane);
  // The cheap rejection comes first: unless each face reaches both sides of the other's plane,
  // they cannot cut through each other.
  if (!Straddles(face, g, tg) || !Straddles(g, face, tf)) return false;
  const double nf[3] = {face->nx, face->ny, face->nz}, ng[3] = {g->nx, g->ny, g->nz};
  // The cross product of the normals runs along the line common to both planes. For parallel
  // planes it has no length, and there is no such line.
  double u[3] = {nf[1] * ng[2] - nf[2] * ng[1], nf[2] * ng[0] - nf[0] * ng[2], nf[0] * ng[1] - nf[1] * ng[0]};
  if (NormalizeVector3d(u) == 0) return false;
  const double p[3] = {face->firstLoop->first->start->x, face->firstLoop->first->start->y,
                       face->firstLoop->first->start->z};
  double flo, fhi, glo, ghi;
  if (!Stretch(face, g, p, u, tg, &flo, &fhi) || !Stretch(g, face, p, u, tf, &glo, &ghi)) return false;
  // The stretches must share more than the tolerance: 0 to 2 and 1.5 to 4 share 0.5 and cross,
  // while 0 to 2 and 2 to 4 only touch.
  return std::min(fhi, ghi) - std::max(flo, glo) > std::max(tf, tg);
}

bool Usable(const SolidFace* face) { return face != nullptr && face->firstLoop != nullptr && face->firstLoop->first != nullptr; }

}  // namespace

int FacesCutThrough(const SolidFace* face, const SolidFace* other) {
  return Usable(face) && Usable(other) && FacesCross(face, other) ? 1 : 0;
}

int CheckFaceCrossing(const SolidFace* face, const SolidFace* list) {
  if (!Usable(face)) return 0;
  // An index made without a space has no grid, so each face of the list is tried by its box in
  // list order.
  FaceCrossingIndex index;
  for (const SolidFace* g = list; g != nullptr; g = g->next) index.Add(g);
  return index.Check(face);
}

FaceCrossingIndex::Filed FaceCrossingIndex::Box(const SolidFace* face) {
  Filed box{{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}, face};
  const SolidHalfEdge* e = face->firstLoop->first;
  int steps = 0;
  do {
    const double p[3] = {e->start->x, e->start->y, e->start->z};
    for (int k = 0; k < 3; ++k) {
      box.lo[k] = std::min(box.lo[k], p[k]);
      box.hi[k] = std::max(box.hi[k], p[k]);
    }
    e = e->next;
  } while (e != face->firstLoop->first && ++steps < kLoopLimit);
  // The faces' own tolerances widen the boxes.
  for (int k = 0; k < 3; ++k) {
    box.lo[k] -= std::max(face->tolerance, kOnPlane);
    box.hi[k] += std::max(face->tolerance, kOnPlane);
  }
  return box;
}

namespace {

constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};
// A box covering more cells than this is tried against every face instead.
constexpr std::int64_t kMostCells = 64;
constexpr std::int32_t kMostCellsPerAxis = 256;

}  // namespace

FaceCrossingIndex::FaceCrossingIndex(const double lo[3], const double hi[3], std::size_t expected, int flat) {
  // About two cells a face, as near cubes: an axis the space is thinner
  // along than a cell gets one cell.
  double extent[3];
  for (int k = 0; k < 3; ++k) extent[k] = hi[k] - lo[k];
  // Each early return leaves heads_ empty, which means no grid: answers stay the same, but every
  // filed face is tried.
  if (!std::isfinite(extent[0] + extent[1] + extent[2] + lo[0] + lo[1] + lo[2]) || expected == 0) return;
  const double cells = 2.0 * static_cast<double>(expected);
  bool spread[3] = {true, true, true};
  if (flat >= 0 && flat < 3) spread[flat] = false;
  double side = 0;
  for (int pass = 0; pass < 3; ++pass) {
    double product = 1;
    int axes = 0;
    for (int k = 0; k < 3; ++k) {
      if (spread[k]) product *= extent[k], ++axes;
    }
    if (axes == 0 || !(product > 0)) return;
    // The edge of a cube, square or interval that gives the wanted number of cells. For a space of
    // 100 x 100 x 1 and 50 faces, 100 cells give a side of about 4.6; z is thinner and is dropped,
    // and the next pass gives sqrt(10000 / 100) = 10, a grid of 10 x 10 x 1.
    side = std::pow(product / cells, 1.0 / axes);
    bool dropped = false;
    for (int k = 0; k < 3; ++k) {
      if (spread[k] && extent[k] < side) spread[k] = false, dropped = true;
    }
    if (!dropped) break;
  }
  if (!(side > 0) || !std::isfinite(side)) return;
  std::size_t total = 1;
  for (int k = 0; k < 3; ++k) {
    count_[k] = spread[k] ? static_cast<std::int32_t>(std::clamp(std::ceil(extent[k] / side), 1.0, double{kMostCellsPerAxis})) : 1;
    // An axis without extent gets 0 here, which puts every position in its single cell.
    perCell_[k] = extent[k] > 0 ? count_[k] / extent[k] : 0;
    origin_[k] = lo[k];
    total *= static_cast<std::size_t>(count_[k]);
  }
  heads_.assign(total, kNoEntry);
  filed_.reserve(expected);
  entries_.reserve(2 * expected);
  seen_.reserve(expected);
}

bool FaceCrossingIndex::Cells(const Filed& box, CellRange* range) const {
  if (heads_.empty()) return false;
  std::int64_t covered = 1;
  for (int k = 0; k < 3; ++k) {
    const double lo = (box.lo[k] - origin_[k]) * perCell_[k], hi = (box.hi[k] - origin_[k]) * perCell_[k];
    // Written as a negation so that a NaN fails as well.
    if (!(lo <= hi) || !std::isfinite(hi - lo)) return false;
    // Boxes beyond the grid go to its border cells: clamping keeps the
    // order of the ends, so boxes that overlap still share a cell.
    // Clamped first, the ends are not negative and truncate to their floors.
    const double top = count_[k] - 1;
    range->lo[k] = static_cast<std::int32_t>(std::clamp(lo, 0.0, top));
    range->hi[k] = static_cast<std::int32_t>(std::clamp(hi, 0.0, top));
    covered *= range->hi[k] - range->lo[k] + 1;
    // Leaving inside the loop also keeps the product small. A box over 5 x 5 x 3 = 75 cells is
    // refused here and filed as wide.
    if (covered > kMostCells) return false;
  }
  return true;
}

std::uint32_t FaceCrossingIndex::Add(const SolidFace* face) {
  // A face without an outer ring is not filed; the number returned goes to the next face that is.
  if (!Usable(face)) return static_cast<std::uint32_t>(filed_.size());
  return File(Box(face));
}

int FaceCrossingIndex::CheckAndAdd(const SolidFace* face, std::vector<std::uint32_t>* overlapping) {
  if (!Usable(face)) return 0;
  const Filed box = Box(face);
  CellRange range{};
  const bool inCells = Cells(box, &range);
  // A crossing face is not filed, so the index and its numbering stay as they were.
  if (const int r = CheckBox(box, inCells ? &range : nullptr, overlapping)) return r;
  File(box, inCells ? &range : nullptr);
  return 0;
}

std::uint32_t FaceCrossingIndex::File(const Filed& box) {
  CellRange range{};
  return File(box, Cells(box, &range) ? &range : nullptr);
}

std::uint32_t FaceCrossingIndex::File(const Filed& box, const CellRange* cells) {
  // Numbers follow the order of filing and are never reused; they index filed_ and seen_ alike.
  const auto item = static_cast<std::uint32_t>(filed_.size());
  filed_.push_back(box);
  if (cells == nullptr) {
    wide_.push_back(item);
    return item;
  }
  const CellRange& range = *cells;
  for (std::int32_t z = range.lo[2]; z <= range.hi[2]; ++z) {
    for (std::int32_t y = range.lo[1]; y <= range.hi[1]; ++y) {
      for (std::int32_t x = range.lo[0]; x <= range.hi[0]; ++x) {
        // Each cell heads a linked list kept inside entries_. The new entry takes the old head as
        // its next and becomes the head, so a box over 2 x 3 x 1 cells adds six entries.
        std::uint32_t& head = heads_[CellAt(x, y, z)];
        entries_.push_back({item, head});
        head = static_cast<std::uint32_t>(entries_.size() - 1);
      }
    }
  }
  return item;
}

int FaceCrossingIndex::Check(const SolidFace* face, std::vector<std::uint32_t>* overlapping) const {
  if (!Usable(face)) return 0;
  const Filed box = Box(face);
  CellRange range{};
  return CheckBox(box, Cells(box, &range) ? &range : nullptr, overlapping);
}

int FaceCrossingIndex::CheckBox(const Filed& box, const CellRange* cells, std::vector<std::uint32_t>* overlapping) const {
  const SolidFace* face = box.face;
  const auto crosses = [&](std::uint32_t item) {
    const Filed& other = filed_[item];
    bool apart = false;
    // Boxes that just touch still count as meeting.
    for (int k = 0; k < 3 && !apart; ++k) apart = box.lo[k] > other.hi[k] || other.lo[k] > box.hi[k];
    if (apart) return false;
    // Numbers are appended before the exact test, without clearing the list. After a crossing it
    // therefore ends with the crossing face and may lack later ones.
    if (overlapping != nullptr) overlapping->push_back(item);
    return FacesCross(face, other.face);
  };
  if (cells == nullptr) {
    for (std::uint32_t item = 0; item < filed_.size(); ++item) {
      if (crosses(item)) return -5;
    }
    return 0;
  }
  const CellRange& range = *cells;
  // Wide faces are in no cell, so the cell walk below would miss them.
  for (const std::uint32_t item : wide_) {
    if (crosses(item)) return -5;
  }
  if (seen_.size() < filed_.size()) seen_.resize(filed_.size(), 0);
  // A face filed in several cells is tested once per check: its mark equals the current stamp
  // after the first visit. Zero is kept for unseen, so when the counter wraps all marks are
  // cleared and it restarts at 1. These marks change even in a const Check, so one index must not
  // be checked from two threads at once.
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  for (std::int32_t z = range.lo[2]; z <= range.hi[2]; ++z) {
    for (std::int32_t y = range.lo[1]; y <= range.hi[1]; ++y) {
      for (std::int32_t x = range.lo[0]; x <= range.hi[0]; ++x) {
        for (std::uint32_t e = heads_[CellAt(x, y, z)]; e != kNoEntry; e = entries_[e].next) {
          const std::uint32_t item = entries_[e].item;
          if (seen_[item] == stamp_) continue;
          seen_[item] = stamp_;
          if (crosses(item)) return -5;
        }
      }
    }
  }
  return 0;
}
