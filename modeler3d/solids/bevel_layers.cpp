#include "solids/bevel_layers.h"

#include <cmath>
#include <array>
#include <memory>
#include <numbers>
#include <vector>

#include "scene/current_object.h"
#include "solids/outline_groups.h"
#include "solids/outline_loops.h"
#include "solids/region_checks.h"
#include "images/scene_context.h"

BevelProfileEntry WorkingProfile[kBevelMaxLayers];
std::int16_t WorkingLayerCount = 0;

namespace {

constexpr double kAngleMargin = 0.001;
constexpr double kTinyDistance = 1e-10;
constexpr int kAttempts = 5;
constexpr int kStartShift = 33;
constexpr int kPollEvery = 17;
constexpr double kNoMeeting = 1e20;
constexpr std::size_t kLoopLimit = 1000;

using V3 = std::array<double, 3>;

V3 AddScaled(const V3& a, const V3& b, double k) { return {a[0] + k * b[0], a[1] + k * b[1], a[2] + k * b[2]}; }
V3 CrossV(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 At(const SolidVertex* v) { return {v->x, v->y, v->z}; }
V3 Dir(const SolidHalfEdge* e) { return {e->dx, e->dy, e->dz}; }

// An angle within the margin of 0 or of a half turn is moved just off it, on its own side.
double EffectiveAngle(double a) {
  const double pi = std::numbers::pi;
  if (std::fabs(a) < kAngleMargin) return a >= 0 ? kAngleMargin : -kAngleMargin;
  if (std::fabs(a) > pi - kAngleMargin && std::fabs(a) < pi + kAngleMargin) {
    if (a > pi) return pi + kAngleMargin;
    if (a > 0) return pi - kAngleMargin;
    if (a > -pi) return kAngleMargin - pi;
    return -(pi + kAngleMargin);
  }
  return a;
}

// The step face's normal over the edge that leaves the node.
V3 StepFace(const SolidHalfEdge* node, const V3& n, double angle) {
  V3 f{};
  RotateOffsetDirection(node, n.data(), angle, f.data(), static_cast<float>(angle) > 0.0f ? 1 : 0);
  return f;
}

SolidVertex* NewPoint(const V3& p, double tolerance) {
  SolidVertex* v = NewSolidVertex();
  if (v != nullptr) {
    v->x = p[0];
    v->y = p[1];
    v->z = p[2];
    v->tolerance = tolerance;
  }
  return v;
}

// A face over the points with the node kinds; null when the pools are exhausted.
SolidFace* MakeFace(const std::vector<SolidVertex*>& points, const std::vector<std::int16_t>& kinds, const V3& normal,
                    double tolerance) {
  SolidFace* face = NewSolidFace();
  SolidLoop* loop = face != nullptr ? MakeRing(points) : nullptr;
  if (loop == nullptr) return nullptr;
  face->firstLoop = loop;
  SolidHalfEdge* e = loop->first;
  for (std::int16_t kind : kinds) {
    e->kind = kind;
    e = e->next;
  }
  face->nx = normal[0];
  face->ny = normal[1];
  face->nz = normal[2];
  double sum = 0;
  for (const SolidVertex* p : points) sum += Dot(normal, At(p));
  face->d = sum / static_cast<double>(points.size());
  face->tolerance = tolerance;
  return face;
}

void AppendFace(SolidFace** list, SolidFace** last, SolidFace* face) {
  face->next = nullptr;
  face->previous = *last;
  if (*last != nullptr) {
    (*last)->next = face;
  } else {
    *list = face;
  }
  *last = face;
}

void ReverseLoop(SolidLoop* loop) {
  SolidHalfEdge* e = loop->first;
  std::vector<SolidHalfEdge*> nodes;
  do {
    nodes.push_back(e);
    e = e->next;
  } while (e != loop->first);
  for (SolidHalfEdge* node : nodes) std::swap(node->next, node->previous);
  for (SolidHalfEdge* node : nodes) SetHalfEdgeDirection(node);
}

struct LayerStep {
  V3 n;           // the outline's plane normal
  double angle;   // the effective angle
  double s;       // the step's length
  double dNew;    // the moved outline's plane offset
  double tolerance;
};

// The side faces of one loop, appended to the layer's list. 0 or a status.
int LoopFaces(SolidLoop* loop, const LayerStep& step, std::uint32_t* counter, int* countdown, SolidFace** faces,
              SolidFace** last, FaceCrossingIndex* index) {
  std::vector<SolidHalfEdge*> nodes;
  SolidHalfEdge* e = loop->first;
  do {
    if (nodes.size() == kLoopLimit) return -12;
    nodes.push_back(e);
    e = e->next;
  } while (e != loop->first);
  const std::size_t count = nodes.size();
  if (count < 2) return 0;
  std::vector<V3> face(count), inward(count), along(count);
  for (std::size_t i = 0; i < count; ++i) {
    face[i] = StepFace(nodes[i], step.n, step.angle);
    inward[i] = CrossV(face[i], Dir(nodes[i]));
    NormalizeVector3d(inward[i].data());
  }
  // One offset direction per vertex, shared by the two faces that meet there.
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t before = (i + count - 1) % count;
    OffsetVertexRecord record{};
    for (int k = 0; k < 3; ++k) {
      record.fallback[k] = inward[before][k];
      record.u[k] = face[before][k];
      record.w[k] = face[i][k];
    }
    OffsetDirectionAtVertex(&record);
    along[i] = {record.out[0], record.out[1], record.out[2]};
  }
  const auto ontoPlane = [&](const V3& q) { return AddScaled(q, step.n, step.dNew - Dot(step.n, q)); };
  for (std::size_t i = 0; i < count; ++i) {
    if (++*counter > kBevelElementLimit) return -5;
    const std::size_t j = (i + 1) % count;
    SolidVertex* v = nodes[i]->start;
    SolidVertex* x = nodes[j]->start;
    const V3 vp = At(v), xp = At(x), ev = Dir(nodes[i]);
    const V3 p = AddScaled(vp, inward[i], step.s);
    V3 i1{}, i2{}, i3{};
    double t1 = 0, t2 = 0, t3 = 0;
    if (ClosestPointOnLines(vp.data(), along[i].data(), p.data(), ev.data(), i1.data(), &t1, 1) != 0) return -5;
    if (ClosestPointOnLines(xp.data(), along[j].data(), p.data(), ev.data(), i2.data(), &t2, 1) != 0) return -5;
    if (ClosestPointOnLines(vp.data(), along[i].data(), xp.data(), along[j].data(), i3.data(), &t3, 1) != 0 || t3 < 0) {
      t3 = kNoMeeting;
    }
    SolidFace* made = nullptr;
    if (t3 <= t1) {
      SolidVertex* apex = NewPoint(i3, step.tolerance);
      if (apex == nullptr) return -3;
      made = MakeFace({v, x, apex}, {1, 0, 0}, face[i], step.tolerance);
    } else {
      SolidVertex* b = NewPoint(ontoPlane(i2), step.tolerance);
      SolidVertex* a = b != nullptr ? NewPoint(ontoPlane(i1), step.tolerance) : nullptr;
      if (a == nullptr) return -3;
      made = MakeFace({v, x, b, a}, {1, 0, 2, 0}, face[i], step.tolerance);
    }
    if (made == nullptr) return -3;
    if (index->Check(made) != 0) return -5;
    if (--*countdown <= 0) {
      *countdown = kPollEvery;
      if (PollContextAbort() != 0) return -1;
    }
    AppendFace(faces, last, made);
    index->Add(made);
  }
  return 0;
}

int CountRegions(const SolidFace* list) {
  int n = 0;
  for (; list != nullptr; list = list->next) ++n;
  return n;
}

}  // namespace

int BevelOutlineGroup(std::int16_t layerCount, int orientation, BevelResultTable* table, std::uint32_t* counter,
                      int secondPass, BevelResultEntry* entry) {
  SolidFace* current = ReadOutlineGroup(orientation);
  if (current == nullptr) return 0;
  V3 n{};
  if (ComputeRegionPlane(current, n.data()) != 0) return 0;
  double d = RegionPlaneOffset(current, n.data());
  current->nx = n[0];
  current->ny = n[1];
  current->nz = n[2];
  current->d = d;

  SolidFace* walls = nullptr;
  SolidFace* wallsLast = nullptr;
  for (int layer = 0; layer < layerCount && layer < kBevelMaxLayers; ++layer) {
    BevelProfileEntry& working = WorkingProfile[layer];
    if (std::fabs(working.distance) < kTinyDistance) {
      working.distance = working.distance > 0 ? static_cast<float>(kTinyDistance) : -static_cast<float>(kTinyDistance);
    }
    const double a = working.angle;
    const double s = working.distance;
    const double remembered = d;
    if (PollContextAbort() != 0) return -1;

    SolidFace* faces = nullptr;
    SolidFace* moved = nullptr;
    bool failed = false;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
      const double angle = EffectiveAngle(a);
      LayerStep step{n, angle, s, d - std::sin(angle) * s, OutlineTripleWeldTolerance};
      faces = nullptr;
      SolidFace* last = nullptr;
      int countdown = kPollEvery;
      FaceCrossingIndex crossings;
      for (SolidFace* region = current; region != nullptr && !failed; region = region->next) {
        if (RegionSelfIntersects(region) != 0) {
          if (layer == 0) return -8;
          failed = true;
          break;
        }
        for (SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) {
          if (attempt > 1) {
            for (int k = 0; k < kStartShift; ++k) loop->first = loop->first->next;
          }
          if (const int r = LoopFaces(loop, step, counter, &countdown, &faces, &last, &crossings)) return r;
        }
      }
      if (failed) break;
      if (const int r = WeldVertices(faces)) return r;
      if (PollContextAbort() != 0) return -1;
      if (const int r = MergeCoplanarFaces(&faces)) return r;
      if (PollContextAbort() != 0) return -1;
      // The moved edges run against the outline: seen from the other side
      // of the plane they sort into outer loops and holes, then turn back.
      const double down[3] = {-n[0], -n[1], -n[2]};
      moved = nullptr;
      const int status = ExtractPlaneRegions(faces, &moved, down, -step.dNew, 0, nullptr, nullptr);
      if (status == 0) {
        d = step.dNew;
        break;
      }
      d = remembered;
      if (attempt == kAttempts) return status;
    }
    if (failed) continue;  // the next layer starts again from the last good outline
    for (SolidFace* region = moved; region != nullptr; region = region->next) {
      for (SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) ReverseLoop(loop);
      region->nx = n[0];
      region->ny = n[1];
      region->nz = n[2];
      region->d = d;
    }
    for (SolidFace* f = faces; f != nullptr;) {
      SolidFace* next = f->next;
      AppendFace(&walls, &wallsLast, f);
      f = next;
    }
    current = moved;
  }

  *counter += static_cast<std::uint32_t>(CountRegions(current));
  if (*counter > kBevelElementLimit) return -5;
  if (PollContextAbort() != 0) return -1;
  if (secondPass == 0) {
    auto made = std::make_unique<BevelResultEntry>(static_cast<std::int16_t>(CurrentEditCursor.polygonFirst));
    made->AddFirstRegions(walls);
    made->AddSecondRegions(current);
    table->AppendBevelResultEntry(std::move(made));
  } else if (entry != nullptr) {
    entry->SetSlot2Regions(walls);
    entry->SetSlot3Regions(current);
  }
  return 0;
}
