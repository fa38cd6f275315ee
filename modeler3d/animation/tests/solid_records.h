// Face kernel records for tests: faces built from rings of points, chained
// into lists, and read back as points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "animation/solid_faces.h"

namespace solid_records {

using Point = std::array<double, 3>;

inline SolidVertex* Vertex(const Point& p) {
  SolidVertex* v = NewSolidVertex();
  v->x = p[0];
  v->y = p[1];
  v->z = p[2];
  return v;
}

// A face of the outer ring and its holes, its plane computed.
inline SolidFace* Face(const std::vector<Point>& outer, const std::vector<std::vector<Point>>& holes = {}) {
  SolidFace* f = NewSolidFace();
  std::vector<SolidVertex*> ring;
  for (const Point& p : outer) ring.push_back(Vertex(p));
  f->firstLoop = MakeRing(ring);
  SolidLoop* last = f->firstLoop;
  for (const auto& hole : holes) {
    ring.clear();
    for (const Point& p : hole) ring.push_back(Vertex(p));
    last->next = MakeRing(ring);
    last->next->previous = last;
    last = last->next;
  }
  EXPECT_EQ(ComputeFacePlane(f), 0);
  return f;
}

inline std::vector<Point> Ring(const SolidLoop* loop) {
  std::vector<Point> points;
  const SolidHalfEdge* e = loop->first;
  do {
    points.push_back({e->start->x, e->start->y, e->start->z});
    e = e->next;
  } while (e != loop->first && points.size() < 2000);
  return points;
}

// The signed area of a ring in the x-y plane.
inline double RingArea(const std::vector<Point>& ring) {
  double area = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point& p = ring[i];
    const Point& q = ring[(i + 1) % ring.size()];
    area += p[0] * q[1] - q[0] * p[1];
  }
  return area / 2;
}

inline int Loops(const SolidFace* f) {
  int n = 0;
  for (const SolidLoop* l = f->firstLoop; l != nullptr; l = l->next) ++n;
  return n;
}

inline SolidFace* Chain(std::initializer_list<SolidFace*> faces) {
  SolidFace* previous = nullptr;
  SolidFace* first = nullptr;
  for (SolidFace* f : faces) {
    f->previous = previous;
    if (previous != nullptr) previous->next = f;
    if (first == nullptr) first = f;
    previous = f;
  }
  return first;
}

}  // namespace solid_records
