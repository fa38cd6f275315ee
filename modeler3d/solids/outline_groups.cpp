#include "solids/outline_groups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/scene_state.h"
#include "scene/current_object.h"
#include "solids/outline_loops.h"

double OutlineWeldTolerance = 0.0001;
double OutlineTripleWeldTolerance = 0.0003;

namespace {

constexpr std::uint32_t kFacingFlag = 0x40;
constexpr int kLoopLimit = 1000;

bool Near(const double a[3], const double b[3], double tolerance) {
  return std::fabs(a[0] - b[0]) < tolerance && std::fabs(a[1] - b[1]) < tolerance && std::fabs(a[2] - b[2]) < tolerance;
}

SolidHalfEdge* ReadLoop(std::int32_t first, std::int32_t end, bool ascending, double offset, const double n[3],
                        int project) {
  const std::int16_t model = CurrentModelIndex;
  const ModelRecord* record = GetModelRecord(model);
  struct Read {
    double p[3];
    std::int16_t index;
  };
  std::vector<Read> points;
  for (std::int32_t k = 0; k < end - first; ++k) {
    const std::int32_t edge = ascending ? first + k : end - 1 - k;
    if (edge < 0 || edge >= record->edgeCount) return nullptr;
    const std::int32_t vertex = GetModelEdge(model, edge)->vertex;
    if (vertex >= record->vertexCount) return nullptr;
    const ModelVertex* v = GetModelVertex(model, vertex);
    const double at[3] = {v->x, v->y, v->z};
    Read r{};
    ModelToOutlineSpace(at, r.p);
    r.index = static_cast<std::int16_t>(vertex);
    if (project != 0) {
      const double move = offset - DotVector3(n, r.p);
      for (int c = 0; c < 3; ++c) r.p[c] += n[c] * move;
    }
    if (!points.empty() && Near(points.back().p, r.p, OutlineWeldTolerance)) continue;
    points.push_back(r);
  }
  if (points.size() > 1 && Near(points.back().p, points.front().p, OutlineWeldTolerance)) points.pop_back();
  if (points.empty()) return nullptr;
  std::vector<SolidHalfEdge*> nodes;
  for (const Read& r : points) {
    SolidVertex* v = NewSolidVertex();
    SolidHalfEdge* e = v != nullptr ? NewSolidHalfEdge() : nullptr;
    if (e == nullptr) return nullptr;
    v->x = r.p[0];
    v->y = r.p[1];
    v->z = r.p[2];
    v->index = r.index;
    e->start = v;
    nodes.push_back(e);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i]->next = nodes[(i + 1) % nodes.size()];
    nodes[i]->previous = nodes[(i + nodes.size() - 1) % nodes.size()];
  }
  return nodes.front();
}

}  // namespace

SolidHalfEdge* ReadLoopForward(std::int32_t first, std::int32_t end, double offset, const double n[3], int project) {
  return ReadLoop(first, end, true, offset, n, project);
}

SolidHalfEdge* ReadLoopBackward(std::int32_t first, std::int32_t end, double offset, const double n[3], int project) {
  return ReadLoop(first, end, false, offset, n, project);
}

int ComputeRegionPlane(const SolidFace* region, double normal[3]) {
  if (region == nullptr || region->firstLoop == nullptr) return -5;
  NewellNormal(region->firstLoop, normal);
  if (std::sqrt(DotVector3(normal, normal)) < 0.0001) return -5;
  NormalizeVector3d(normal);
  return 0;
}

double RegionPlaneOffset(const SolidFace* region, const double n[3]) {
  const SolidLoop* loop = region->firstLoop;
  if (loop == nullptr || loop->first == nullptr) return 0.0;
  double sum = 0.0;
  int count = 0;
  const SolidHalfEdge* e = loop->first;
  do {
    sum += n[0] * e->start->x + n[1] * e->start->y + n[2] * e->start->z;
    ++count;
    e = e->next;
  } while (e != loop->first && count < kLoopLimit);
  return sum / count;
}

SolidFace* ReadOutlineGroup(int orientation) {
  OutlineWeldTolerance = 0.0001;
  double shortest = 1e20;
  SolidFace* region = NewSolidFace();
  if (region == nullptr) return nullptr;
  const std::int16_t model = CurrentModelIndex;
  const std::int32_t firstPolygon = CurrentEditCursor.polygonFirst, lastPolygon = CurrentEditCursor.polygonLast;
  double n[3] = {0, 0, 0};
  double offset = 0.0;
  bool planeKnown = false;
  for (std::int32_t p = firstPolygon; p <= lastPolygon; ++p) {
    std::int16_t firstEdge = 0;
    if (GetPolygonFirstEdge(model, p, &firstEdge) != 0) return nullptr;
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    const std::int32_t begin = static_cast<std::uint16_t>(firstEdge);
    const std::int32_t end = begin + polygon->sideCount;
    const bool r = p == firstPolygon ? orientation != 0 : orientation == 0;
    const bool facing = (polygon->flags & kFacingFlag) != 0;
    SolidHalfEdge* head = facing != r ? ReadLoopForward(begin, end, offset, n, planeKnown ? 1 : 0)
                                      : ReadLoopBackward(begin, end, offset, n, planeKnown ? 1 : 0);
    if (head == nullptr) return nullptr;
    SolidLoop* loop = NewSolidLoop();
    if (loop == nullptr) return nullptr;
    loop->first = head;
    AppendLoop(region, loop);
    if (p == firstPolygon) {
      if (ComputeRegionPlane(region, n) != 0) return region;
      offset = RegionPlaneOffset(region, n);
      planeKnown = true;
      SolidHalfEdge* e = head;
      do {
        SolidVertex* v = e->start;
        const double move = offset - (n[0] * v->x + n[1] * v->y + n[2] * v->z);
        v->x += n[0] * move;
        v->y += n[1] * move;
        v->z += n[2] * move;
        e = e->next;
      } while (e != head);
    }
  }
  for (SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) {
    SolidHalfEdge* e = loop->first;
    do {
      const double d[3] = {e->next->start->x - e->start->x, e->next->start->y - e->start->y,
                           e->next->start->z - e->start->z};
      shortest = std::min(shortest, DotVector3(d, d));
      SetHalfEdgeDirection(e);
      e = e->next;
    } while (e != loop->first);
  }
  OutlineWeldTolerance = std::min(std::sqrt(shortest) / 10000000.0, 0.001);
  OutlineTripleWeldTolerance = 3.0 * OutlineWeldTolerance;
  for (SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) {
    SolidHalfEdge* e = loop->first;
    do {
      e->start->tolerance = OutlineWeldTolerance;
      e = e->next;
    } while (e != loop->first);
  }
  return region;
}
