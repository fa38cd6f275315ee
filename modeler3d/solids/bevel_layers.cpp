#include "solids/bevel_layers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <span>
#include <utility>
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
constexpr int kOpenOutline = -14;  // the moved outline's edges do not close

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
V3 StepFace(const SolidHalfEdge* node, const V3& n, double angle, const OffsetTurn& turn) {
  V3 f{};
  RotateOffsetDirection(node, n.data(), turn, f.data(), static_cast<float>(angle) > 0.0f ? 1 : 0);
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
SolidFace* MakeFace(std::span<SolidVertex* const> points, std::span<const std::int16_t> kinds, const V3& normal,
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

// The side face one node of a loop gives: a triangle up to the apex p, or
// a quad whose moved edge runs from p back to q.
struct NodeFace {
  V3 normal;
  V3 p, q;
  bool apex;
  std::array<SolidVertex*, 2> made;  // the vertices at p and q in the latest attempt
};

// A vertex of a layer's side faces by where it comes from: an outline
// vertex, the same in every attempt, or one a node's face makes anew.
struct VertexRef {
  SolidVertex* outline;
  std::uint32_t memo, node, corner;
};

// What a layer's first attempt works out for one loop. A later attempt
// starts the loop further on but makes the same faces from the same nodes,
// so it takes them from here; only the faces that now come before others
// of the loop they used to follow are tried against those for crossings.
struct LoopMemo {
  std::vector<SolidHalfEdge*> nodes;  // from the loop's first node in the first attempt
  std::vector<NodeFace> faces;
  // For each node, from laterFrom[node] to laterFrom[node + 1], the later
  // nodes whose faces' boxes meet its own.
  std::vector<std::uint32_t> laterFrom, later;
  std::size_t shift = 0;  // the node a later attempt starts at
};

// The layer's side faces go on the list and into the crossing index; the
// polls for a cancel and the element count run per face.
struct FaceSink {
  std::uint32_t* counter;
  int* countdown;
  SolidFace** faces;
  SolidFace** last;
  FaceCrossingIndex* index;
};

SolidFace* BuildNodeFace(NodeFace& f, SolidVertex* v, SolidVertex* x, double tolerance) {
  static constexpr std::int16_t kTriangle[3] = {1, 0, 0};
  static constexpr std::int16_t kQuad[4] = {1, 0, 2, 0};
  f.made = {nullptr, nullptr};
  if (f.apex) {
    SolidVertex* apex = NewPoint(f.p, tolerance);
    if (apex == nullptr) return nullptr;
    f.made[0] = apex;
    SolidVertex* const points[3] = {v, x, apex};
    return MakeFace(points, kTriangle, f.normal, tolerance);
  }
  SolidVertex* b = NewPoint(f.p, tolerance);
  SolidVertex* a = b != nullptr ? NewPoint(f.q, tolerance) : nullptr;
  if (a == nullptr) return nullptr;
  f.made = {b, a};
  SolidVertex* const points[4] = {v, x, b, a};
  return MakeFace(points, kQuad, f.normal, tolerance);
}

// The cancel poll every few faces; -1 when cancelled.
int Poll(int* countdown) {
  if (--*countdown <= 0) {
    *countdown = kPollEvery;
    if (PollContextAbort() != 0) return -1;
  }
  return 0;
}

// The side faces of one loop in the layer's first attempt, appended to the
// layer's list, with what a later attempt takes again. 0 or a status.
int LoopFaces(SolidLoop* loop, const LayerStep& step, const FaceSink& sink, LoopMemo* memo) {
  std::vector<SolidHalfEdge*>& nodes = memo->nodes;
  SolidHalfEdge* e = loop->first;
  do {
    if (nodes.size() == kLoopLimit) return -12;
    nodes.push_back(e);
    e = e->next;
  } while (e != loop->first);
  const std::size_t count = nodes.size();
  if (count < 2) return 0;
  std::vector<V3> face(count), inward(count), along(count);
  const OffsetTurn turn = OffsetTurnFor(step.angle);
  for (std::size_t i = 0; i < count; ++i) {
    face[i] = StepFace(nodes[i], step.n, step.angle, turn);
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
  memo->faces.resize(count);
  std::vector<std::uint32_t> overlapping;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> meeting;  // earlier node, later node
  const std::uint32_t firstItem = sink.index->Count();
  for (std::size_t i = 0; i < count; ++i) {
    if (++*sink.counter > kBevelElementLimit) return -5;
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
    NodeFace& made = memo->faces[i];
    made.normal = face[i];
    made.apex = t3 <= t1;
    if (made.apex) {
      made.p = i3;
    } else {
      made.p = ontoPlane(i2);
      made.q = ontoPlane(i1);
    }
    SolidFace* f = BuildNodeFace(made, v, x, step.tolerance);
    if (f == nullptr) return -3;
    overlapping.clear();
    // Filed at once: a cancel below drops the index with the layer.
    if (sink.index->CheckAndAdd(f, &overlapping) != 0) return -5;
    if (Poll(sink.countdown) != 0) return -1;
    AppendFace(sink.faces, sink.last, f);
    // Faces of other loops keep their order in every attempt.
    for (const std::uint32_t other : overlapping) {
      if (other >= firstItem) meeting.emplace_back(other - firstItem, static_cast<std::uint32_t>(i));
    }
  }
  memo->laterFrom.assign(count + 1, 0);
  for (const auto& [earlier, after] : meeting) ++memo->laterFrom[earlier + 1];
  for (std::size_t i = 0; i < count; ++i) memo->laterFrom[i + 1] += memo->laterFrom[i];
  memo->later.resize(meeting.size());
  std::vector<std::uint32_t> filled(memo->laterFrom.begin(), memo->laterFrom.end() - 1);
  for (const auto& [earlier, after] : meeting) memo->later[filled[earlier]++] = after;
  return 0;
}

// The side faces of one loop again in a later attempt, from the loop's new
// first node. 0 or a status.
int LoopFacesAgain(const LayerStep& step, const FaceSink& sink, LoopMemo* memo, std::vector<SolidFace*>* made) {
  const std::size_t count = memo->nodes.size();
  if (count < 2) return 0;
  const std::size_t shift = memo->shift;
  made->assign(count, nullptr);
  for (std::size_t n = 0; n < count; ++n) {
    if (++*sink.counter > kBevelElementLimit) return -5;
    const std::size_t i = (shift + n) % count;
    SolidFace* f = BuildNodeFace(memo->faces[i], memo->nodes[i]->start, memo->nodes[(i + 1) % count]->start, step.tolerance);
    if (f == nullptr) return -3;
    // Faces before the new start now follow those from it on.
    if (i < shift) {
      for (std::uint32_t k = memo->laterFrom[i]; k < memo->laterFrom[i + 1]; ++k) {
        const std::uint32_t other = memo->later[k];
        if (other >= shift && FacesCutThrough(f, (*made)[other]) != 0) return -5;
      }
    }
    (*made)[i] = f;
    if (Poll(sink.countdown) != 0) return -1;
    AppendFace(sink.faces, sink.last, f);
  }
  return 0;
}

// The pairs by where their vertices come from.
void RefsOf(const std::vector<LoopMemo>& memos, const CoincidentPairs& pairs,
            std::vector<std::pair<VertexRef, VertexRef>>* refs) {
  // The vertices the faces made, sorted by address for the look-ups.
  std::vector<std::pair<const SolidVertex*, VertexRef>> made;
  for (std::uint32_t m = 0; m < memos.size(); ++m) {
    for (std::uint32_t i = 0; i < memos[m].faces.size(); ++i) {
      for (std::uint32_t k = 0; k < 2; ++k) {
        if (const SolidVertex* v = memos[m].faces[i].made[k]) made.emplace_back(v, VertexRef{nullptr, m, i, k});
      }
    }
  }
  const auto byAddress = [](const auto& a, const auto& b) { return std::less<const SolidVertex*>{}(a.first, b.first); };
  std::sort(made.begin(), made.end(), byAddress);
  const auto refOf = [&](SolidVertex* v) {
    const auto known = std::lower_bound(made.begin(), made.end(), std::pair<const SolidVertex*, VertexRef>{v, {}}, byAddress);
    return known != made.end() && known->first == v ? known->second : VertexRef{v, 0, 0, 0};
  };
  refs->clear();
  for (const auto& [u, w] : pairs) refs->emplace_back(refOf(u), refOf(w));
}

// The box of the outline's points widened by the step on every side, and
// the count of its edges: where the layer's side faces will lie, and about
// how many they will be.
std::size_t OutlineSpace(const SolidFace* regions, double widen, double lo[3], double hi[3]) {
  for (int k = 0; k < 3; ++k) lo[k] = 1e300, hi[k] = -1e300;
  std::size_t edges = 0;
  for (const SolidFace* region = regions; region != nullptr; region = region->next) {
    for (const SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) {
      const SolidHalfEdge* e = loop->first;
      if (e == nullptr) continue;
      do {
        const double p[3] = {e->start->x, e->start->y, e->start->z};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
        ++edges;
        e = e->next;
      } while (e != loop->first && edges <= kBevelElementLimit);
    }
  }
  for (int k = 0; k < 3; ++k) lo[k] -= widen, hi[k] += widen;
  return edges;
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
    std::vector<LoopMemo> memos;
    std::vector<SolidFace*> madeAgain;
    CoincidentStarts starts;
    CoincidentPairs againPairs;
    std::vector<std::pair<VertexRef, VertexRef>> pairRefs;
    double spaceLo[3], spaceHi[3];
    const std::size_t expected = OutlineSpace(current, std::fabs(s) + OutlineTripleWeldTolerance, spaceLo, spaceHi);
    // The side faces span the layer's step along the normal: the axis it
    // leans on most is not split.
    const double lean[3] = {std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])};
    const int flatAxis = lean[0] > lean[1] && lean[0] > lean[2] ? 0 : (lean[1] > lean[2] ? 1 : 2);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
      if (attempt == 2) {
        // The first attempt's pairs by where their vertices come from, taken
        // while the memos still name the vertices that attempt made.
        CoincidentPairs firstPairs;
        for (const auto& [u, w] : starts.pairs) firstPairs.emplace_back(starts.vertices[u], starts.vertices[w]);
        RefsOf(memos, firstPairs, &pairRefs);
      }
      // A failed attempt's records are all dropped: the next one reuses them.
      const SolidPoolMark mark = MarkSolidPools();
      const double angle = EffectiveAngle(a);
      LayerStep step{n, angle, s, d - std::sin(angle) * s, OutlineTripleWeldTolerance};
      faces = nullptr;
      SolidFace* last = nullptr;
      int countdown = kPollEvery;
      FaceCrossingIndex crossings(spaceLo, spaceHi, expected, flatAxis);
      const FaceSink sink{counter, &countdown, &faces, &last, &crossings};
      std::size_t memoAt = 0;
      for (SolidFace* region = current; region != nullptr && !failed; region = region->next) {
        // A later attempt's regions are the first's, their loops started
        // elsewhere, and passed the check there.
        if (attempt == 1 && RegionSelfIntersects(region) != 0) {
          if (layer == 0) return -8;
          failed = true;
          break;
        }
        for (SolidLoop* loop = region->firstLoop; loop != nullptr; loop = loop->next) {
          if (attempt == 1) {
            memos.emplace_back();
            if (const int r = LoopFaces(loop, step, sink, &memos.back())) return r;
            continue;
          }
          for (int k = 0; k < kStartShift; ++k) loop->first = loop->first->next;
          LoopMemo& memo = memos[memoAt++];
          if (!memo.nodes.empty()) memo.shift = (memo.shift + kStartShift) % memo.nodes.size();
          if (const int r = LoopFacesAgain(step, sink, &memo, &madeAgain)) return r;
        }
      }
      if (failed) break;
      // The moved edges run against the outline: seen from the other side
      // of the plane they sort into outer loops and holes, then turn back.
      const double down[3] = {-n[0], -n[1], -n[2]};
      // Every side face's ring was made with its directions set. A later
      // attempt's faces lie where the first's did, and so do the pairs of
      // their vertices that coincide.
      if (attempt == 1) {
        if (const int r = FindCoincidentVertices(faces, &starts)) return r;
        // Every attempt fails as this one would: none is made.
        if (PlaneRegionsStayOpen(faces, starts, down, -step.dNew)) return kOpenOutline;
      } else {
        againPairs.clear();
        const auto now = [&](const VertexRef& r) {
          return r.outline != nullptr ? r.outline : memos[r.memo].faces[r.node].made[r.corner];
        };
        for (const auto& [u, w] : pairRefs) againPairs.emplace_back(now(u), now(w));
      }
      if (const int r = attempt == 1 ? WeldVertices(faces, starts, true) : WeldVertices(faces, true, &againPairs)) return r;
      if (PollContextAbort() != 0) return -1;
      if (const int r = MergeCoplanarFaces(&faces)) return r;
      if (PollContextAbort() != 0) return -1;
      moved = nullptr;
      const int status = ExtractPlaneRegions(faces, &moved, down, -step.dNew, 0, nullptr, nullptr);
      if (status == 0) {
        d = step.dNew;
        break;
      }
      d = remembered;
      if (attempt == kAttempts) return status;
      RewindSolidPools(mark);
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
