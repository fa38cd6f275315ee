// Outline records for the tests: loops and regions from point lists, and
// readers of what a region holds.
#pragma once

#include <array>
#include <vector>

#include "animation/solid_faces.h"
#include "solids/outline_loops.h"

using Pt3 = std::array<double, 3>;
using LoopRing = std::vector<Pt3>;

inline SolidLoop* LoopOf(const LoopRing& ring) {
  std::vector<SolidVertex*> vertices;
  for (const Pt3& p : ring) {
    SolidVertex* v = NewSolidVertex();
    v->x = p[0];
    v->y = p[1];
    v->z = p[2];
    vertices.push_back(v);
  }
  return MakeRing(vertices);
}

// A region whose first ring is the outer loop; its plane from that ring.
inline SolidFace* RegionOf(const std::vector<LoopRing>& rings) {
  SolidFace* region = NewSolidFace();
  for (const LoopRing& ring : rings) AppendLoop(region, LoopOf(ring));
  ComputeFacePlane(region);
  return region;
}

inline SolidFace* Chain(std::vector<SolidFace*> regions) {
  for (std::size_t i = 0; i < regions.size(); ++i) {
    regions[i]->previous = i > 0 ? regions[i - 1] : nullptr;
    regions[i]->next = i + 1 < regions.size() ? regions[i + 1] : nullptr;
  }
  return regions.empty() ? nullptr : regions.front();
}

inline int RegionCount(const SolidFace* list) {
  int n = 0;
  for (; list != nullptr; list = list->next) ++n;
  return n;
}

inline int LoopCount(const SolidFace* region) {
  int n = 0;
  for (const SolidLoop* l = region->firstLoop; l != nullptr; l = l->next) ++n;
  return n;
}

inline LoopRing PointsOf(const SolidLoop* loop) {
  LoopRing out;
  const SolidHalfEdge* e = loop->first;
  do {
    out.push_back({e->start->x, e->start->y, e->start->z});
    e = e->next;
  } while (e != nullptr && e != loop->first);
  return out;
}

// The signed area of a loop in the x-y plane.
inline double AreaXY(const SolidLoop* loop) {
  const LoopRing r = PointsOf(loop);
  double a = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const Pt3& p = r[i];
    const Pt3& q = r[(i + 1) % r.size()];
    a += p[0] * q[1] - q[0] * p[1];
  }
  return a / 2;
}

// The walls of a prism over a ring (counter-clockwise about +z) from z0 to z1.
inline std::vector<SolidFace*> PrismWalls(const LoopRing& ring, double z0, double z1) {
  std::vector<SolidFace*> faces;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Pt3& a = ring[i];
    const Pt3& b = ring[(i + 1) % ring.size()];
    faces.push_back(RegionOf({{{a[0], a[1], z0}, {b[0], b[1], z0}, {b[0], b[1], z1}, {a[0], a[1], z1}}}));
  }
  return faces;
}

inline LoopRing SquareLoop(double x0, double y0, double size) {
  return {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
}

inline LoopRing Reversed(LoopRing r) { return LoopRing(r.rbegin(), r.rend()); }
