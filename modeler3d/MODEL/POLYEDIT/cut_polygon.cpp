#include "MODEL/POLYEDIT/cut_polygon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "MODEL/POLYEDIT/ring_clipper.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"

namespace {

constexpr std::uint32_t kHole = 0x2;
constexpr std::uint32_t kOwnColour = 0x1;
constexpr std::uint32_t kMappingBits = 0x1c;
constexpr std::uint32_t kClosedByStore = 0x20;
constexpr std::uint32_t kFacing = 0x40;
constexpr std::uint32_t kObjectCutMark = 0x80;
constexpr double kEdgeOn = 5e-5;
constexpr float kSamePoint = 0.001f;
constexpr int kUndoGroupClose = 47;
constexpr int kPointLimit = 1024;

struct Designated {
  std::int16_t handle;
  std::int16_t model;
  std::uint16_t first;
  std::uint16_t last;
};

// The cutting set: designated objects with their polygon ranges, the
// objects the tool drags, and the objects it cuts.
struct CuttingSet {
  std::vector<Designated> designated;
  std::vector<std::int16_t> moved;
  std::vector<std::int16_t> targets;
};

CuttingSet Cutting;

struct Point3 {
  double x, y, z;
  Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Point3 operator*(double k) const { return {x * k, y * k, z * k}; }
  double Dot(const Point3& o) const { return x * o.x + y * o.y + z * o.z; }
  Point3 Cross(const Point3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double Length() const { return std::sqrt(Dot(*this)); }
};

Point3 Apply(const Matrix4& m, const Point3& p) {
  Vector3 out;
  m.TransformPoint(out, {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
  return {out.x, out.y, out.z};
}

std::vector<std::int16_t> Listed(ObjectFilter filter) {
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(filter);
  std::vector<std::int16_t> out;
  std::unique_ptr<std::int16_t[]> list = selection.List(filter);
  if (list != nullptr) out.assign(list.get(), list.get() + count);
  return out;
}

// The vertex indexes of one polygon, in edge order; empty when unreadable.
std::vector<std::int32_t> PolygonVertices(std::int16_t model, std::int32_t polygon) {
  std::vector<std::int32_t> out;
  const ModelRecord* record = GetModelRecord(model);
  std::int16_t first = 0;
  if (polygon < 0 || polygon >= record->polygonCount || GetPolygonFirstEdge(model, polygon, &first) != 0) return out;
  const std::int32_t sides = GetModelPolygon(model, polygon)->sideCount;
  for (std::int32_t i = 0; i < sides; ++i) {
    const std::int32_t edge = std::uint16_t(first) + i;
    if (edge >= record->edgeCount) return {};
    const std::int32_t vertex = GetModelEdge(model, edge)->vertex;
    if (vertex >= record->vertexCount) return {};
    out.push_back(vertex);
  }
  return out;
}

Point3 VertexAt(std::int16_t model, std::int32_t vertex) {
  const ModelVertex* v = GetModelVertex(model, vertex);
  return {v->x, v->y, v->z};
}

// The plane of a polygon's three well-spread vertices under a matrix:
// a unit normal and the offset d with n·p + d = 0; false when degenerate.
bool PolygonPlane(std::int16_t model, std::int32_t polygon, const Matrix4& m, Point3* normal, double* d) {
  std::int32_t a = 0, b = 0, c = 0;
  std::int16_t firstEdge = 0;
  if (PickPolygonNormalTriple(model, polygon, &a, &b, &c, nullptr, &firstEdge) == 0) return false;
  const Point3 pa = Apply(m, VertexAt(model, a)), pb = Apply(m, VertexAt(model, b)), pc = Apply(m, VertexAt(model, c));
  const Point3 n = (pb - pa).Cross(pc - pa);
  const double length = n.Length();
  if (length == 0.0) return false;
  *normal = n * (1.0 / length);
  *d = -normal->Dot(pa);
  return true;
}

Point3 NewellNormal(std::int16_t model, const std::vector<std::int32_t>& vertices) {
  Point3 n{0, 0, 0};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Point3 p = VertexAt(model, vertices[i]), q = VertexAt(model, vertices[(i + 1) % vertices.size()]);
    n = n + Point3{(p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y)};
  }
  return n;
}

// The head-on frame of a target polygon: its plane in model space seen
// straight on, with 2D coordinates along two axes in the plane.
struct HeadOnFrame {
  Point3 origin{};
  Point3 u{};
  Point3 w{};

  bool Build(std::int16_t model, const std::vector<std::int32_t>& outer) {
    const Point3 n = NewellNormal(model, outer);
    const double length = n.Length();
    if (length == 0.0) return false;
    const Point3 unit = n * (1.0 / length);
    origin = VertexAt(model, outer[0]);
    // The axis of the world least aligned with the normal gives the first in-plane direction.
    const Point3 axis = std::fabs(unit.x) < 0.6 ? Point3{1, 0, 0} : Point3{0, 1, 0};
    u = axis - unit * axis.Dot(unit);
    u = u * (1.0 / u.Length());
    w = unit.Cross(u);
    return true;
  }
  RingPoint ToRing(const Point3& p, std::int32_t tag) const {
    const Point3 r = p - origin;
    return {static_cast<float>(r.Dot(u)), static_cast<float>(r.Dot(w)), tag};
  }
  Point3 FromRing(float x, float y) const { return origin + u * x + w * y; }
};

// Builds the pieces of a cut as polygons appended to the target's model.
class CutPieceBuilder final : public RingPieceBuilder {
 public:
  CutPieceBuilder(const HeadOnFrame& frame, std::uint32_t mappingBits) : frame_(frame), mappingBits_(mappingBits) {}

  bool AddTargetVertex(std::int32_t vertex) override { return AddScratchPolygonEdge(vertex) == 0; }
  bool AddNewPoint(float x, float y) override {
    const Point3 p = frame_.FromRing(x, y);
    const Vector3 v{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    return AddScratchPoint(&v) == 0;
  }
  bool ClosePolygon(bool hole) override {
    if (CloseScratchPolygon() != 0) return false;
    return !hole || MarkHole();
  }
  bool AddHole(const RememberedHole& hole) override {
    for (const std::int32_t vertex : hole.vertices)
      if (AddScratchPolygonEdge(vertex) != 0) return false;
    return CloseScratchPolygon() == 0 && MarkHole();
  }

 private:
  // A hole of the piece before it, with the target's mapping bits; not
  // coloured, not closed by the store, no facing of its own.
  bool MarkHole() const {
    // The drawing's flag argument carries the polygon's bits in its own order.
    int argument = 0x04;
    if ((mappingBits_ & 0x04) != 0) argument |= 0x20;
    if ((mappingBits_ & 0x08) != 0) argument |= 0x40;
    if ((mappingBits_ & 0x10) != 0) argument |= 0x80;
    return SetScratchPolygonFlags(argument) != nullptr;
  }

  const HeadOnFrame& frame_;
  std::uint32_t mappingBits_;
};

// A cutter group's outline and holes, as vertex lists of the cutter's model.
struct CutterGroup {
  std::int16_t object;
  std::int16_t model;
  std::int32_t first;
  std::vector<std::vector<std::int32_t>> rings;  // outline first, then holes
  Matrix4 edit;
};

struct TargetPlane {
  Point3 n;
  double d;
  bool edgeOn;
  double zMin;
  double zMax;
};

// Eye-space points of a cutter ring pushed along the line of sight onto the target's plane.
std::vector<Point3> ProjectCutterRing(const CutterGroup& cutter, const std::vector<std::int32_t>& ring,
                                      const TargetPlane& plane) {
  std::vector<Point3> out;
  for (const std::int32_t vertex : ring) {
    const Point3 e = Apply(cutter.edit, VertexAt(cutter.model, vertex));
    if (PerspectiveOn != 0) {
      // The ray from the eye through the cutter point.
      const double along = plane.n.Dot(e);
      if (std::fabs(along) < 1e-12) return {};
      out.push_back(e * (-plane.d / along));
    } else {
      out.push_back({e.x, e.y, -(plane.n.x * e.x + plane.n.y * e.y + plane.d) / plane.n.z});
    }
  }
  return out;
}

// The crossing parameters of the target's line with one cutter ring, first
// and last kept when their number is odd.
void RingLineCrossings(const CutterGroup& cutter, const std::vector<std::int32_t>& ring, const Point3& origin,
                       const Point3& direction, std::vector<float>& out) {
  std::vector<RingPoint> points;
  for (const std::int32_t vertex : ring) {
    const Point3 e = Apply(cutter.edit, VertexAt(cutter.model, vertex));
    points.push_back({static_cast<float>(e.x), static_cast<float>(e.y), 0});
  }
  std::vector<LineCrossing> crossings;
  LineCrossings(points, static_cast<float>(origin.x), static_cast<float>(origin.y), static_cast<float>(direction.x),
                static_cast<float>(direction.y), false, crossings);
  out.clear();
  if (crossings.size() < 2) return;
  if (crossings.size() % 2 != 0) {
    out = {crossings.front().t, crossings.back().t};
    return;
  }
  for (const LineCrossing& c : crossings) out.push_back(c.t);
}

// A target seen edge-on is cut in full-height bands where its line runs
// inside the cutter; the bands join below the target, where they cut nothing.
std::vector<Point3> EdgeOnFootprint(const CutterGroup& cutter, const TargetPlane& plane) {
  Point3 origin{}, direction{};
  if (std::fabs(plane.n.y) >= 1e-4) {
    origin = {0, -plane.d / plane.n.y, 0}, direction = {1, -plane.n.x / plane.n.y, 0};
  } else if (std::fabs(plane.n.x) >= 1e-4) {
    origin = {-plane.d / plane.n.x, 0, 0}, direction = {0, 1, 0};
  } else {
    return {};
  }
  std::vector<float> params, hole;
  RingLineCrossings(cutter, cutter.rings[0], origin, direction, params);
  if (params.size() < 2) return {};
  for (std::size_t h = 1; h < cutter.rings.size(); ++h) {
    RingLineCrossings(cutter, cutter.rings[h], origin, direction, hole);
    if (hole.size() < 2) continue;
    if (params.size() + hole.size() > static_cast<std::size_t>(kMaxRingCrossings - 1)) break;
    params.insert(params.end(), hole.begin(), hole.end());
    std::sort(params.begin(), params.end());
  }
  const double lo = plane.zMin - 10, hi = plane.zMax + 10, mid = plane.zMin - 5;
  auto at = [&](std::size_t k, double z) {
    const Point3 p = origin + direction * params[k];
    return Point3{p.x, p.y, z};
  };
  const std::size_t n = params.size();
  std::vector<Point3> ring{at(0, lo), at(0, hi)};
  for (std::size_t k = 1; k + 1 < n; k += 2) {
    ring.insert(ring.end(), {at(k, hi), at(k, mid), at(k + 1, mid), at(k + 1, hi)});
  }
  ring.insert(ring.end(), {at(n - 1, hi), at(n - 1, lo)});
  return ring;
}

std::vector<RingPoint> ToFrame(const std::vector<Point3>& eye, const Matrix4& targetInverse, const HeadOnFrame& frame,
                               std::int32_t firstTag) {
  std::vector<RingPoint> out;
  for (std::size_t i = 0; i < eye.size(); ++i)
    out.push_back(frame.ToRing(Apply(targetInverse, eye[i]), firstTag + static_cast<std::int32_t>(i)));
  return out;
}

std::vector<RingPoint> TargetRing(std::int16_t model, const std::vector<std::int32_t>& vertices,
                                  const HeadOnFrame& frame) {
  std::vector<RingPoint> out;
  for (const std::int32_t v : vertices) out.push_back(frame.ToRing(VertexAt(model, v), v));
  return out;
}

// The outer ring without repeated vertices or points that coincide on screen.
std::vector<RingPoint> OuterRing(std::int16_t model, const std::vector<std::int32_t>& vertices,
                                 const HeadOnFrame& frame) {
  std::vector<RingPoint> out;
  auto same = [](const RingPoint& a, const RingPoint& b) {
    return a.tag == b.tag || (std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint);
  };
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const RingPoint p = frame.ToRing(VertexAt(model, vertices[i]), vertices[i]);
    if (!out.empty() && same(p, out.back())) continue;
    if (i + 1 == vertices.size() && !out.empty() && same(p, out.front())) continue;
    out.push_back(p);
  }
  return out;
}

// The new polygons take the replaced polygon's closed and facing bits (the
// facing turned where a piece came out reversed) and its own colour.
void FinishPieces(std::int16_t model, std::int32_t firstNew, const ModelPolygon& replaced,
                  const Point3& replacedNormal) {
  const std::int32_t count = GetModelRecord(model)->polygonCount;
  for (std::int32_t p = firstNew; p < count; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    if ((polygon->flags & kHole) != 0 || polygon->sideCount <= 2) continue;
    const bool same = NewellNormal(model, PolygonVertices(model, p)).Dot(replacedNormal) > 0.0;
    const std::uint32_t facing = same ? replaced.flags & kFacing : ~replaced.flags & kFacing;
    polygon->flags = (polygon->flags & ~(kClosedByStore | kFacing)) | (replaced.flags & kClosedByStore) | facing;
    if ((replaced.flags & kOwnColour) != 0 && (replaced.flags & kMappingBits) == 0) {
      polygon->value = replaced.value;
      polygon->flags |= kOwnColour;
    }
  }
}

// Cuts one target group [first, last] of the current object; true when the
// group is replaced by what the scratch drawing appended.
bool CutTargetGroup(std::int16_t target, std::int16_t model, std::int32_t first, std::int32_t last,
                    const CutterGroup& cutter) {
  RingClip.error = 0;
  SetCurrentObject(target);
  UpdateCurrentObjectViewMatrix();
  const Matrix4 targetEdit = ViewMatrix, targetInverse = ViewMatrixInverse;
  const std::vector<std::int32_t> outer = PolygonVertices(model, first);
  if (outer.size() < 3) return false;

  TargetPlane plane{};
  if (!PolygonPlane(model, first, targetEdit, &plane.n, &plane.d)) return false;
  plane.edgeOn = std::fabs(plane.n.z) <= kEdgeOn;
  if (plane.edgeOn) {
    plane.zMin = plane.zMax = Apply(targetEdit, VertexAt(model, outer[0])).z;
    for (const std::int32_t v : outer) {
      const double z = Apply(targetEdit, VertexAt(model, v)).z;
      plane.zMin = std::min(plane.zMin, z), plane.zMax = std::max(plane.zMax, z);
    }
  }
  const std::vector<Point3> cutterEye =
      plane.edgeOn ? EdgeOnFootprint(cutter, plane) : ProjectCutterRing(cutter, cutter.rings[0], plane);
  if (cutterEye.size() < 3) return false;

  HeadOnFrame frame;
  if (!frame.Build(model, outer)) return false;
  std::vector<RingPoint> ringB = ToFrame(cutterEye, targetInverse, frame, 1);

  const ModelPolygon replaced = *GetModelPolygon(model, first);
  const Point3 replacedNormal = NewellNormal(model, outer);
  CutPieceBuilder builder(frame, replaced.flags & kMappingBits);
  const int savedMode = DrawingState.newModelMode;
  DrawingState.newModelMode = 0;
  RingClip.builder = &builder;
  RingClip.pointLimit = kPointLimit;
  RingClip.outline.clear();
  RingClip.holes.clear();
  const std::int32_t firstNew = GetModelRecord(model)->polygonCount;
  auto finish = [&](bool commit) {
    RingClip.builder = nullptr;
    RingClip.holes.clear();
    const bool committed = commit && CommitDrawnPolygons(0, 0) == 0;
    if (!committed) ResetScratchDrawing();
    DrawingState.newModelMode = savedMode;
    return committed;
  };

  // Target holes: a hole the cutter crosses merges into the cutter; the others are remembered.
  for (std::int32_t h = first + 1; h <= last; ++h) {
    const std::vector<std::int32_t> hole = PolygonVertices(model, h);
    if (hole.size() < 3) return finish(false);
    const std::vector<RingPoint> holeRing = TargetRing(model, hole, frame);
    std::vector<RingPoint> ringA = holeRing;
    RingClip.pass = ClipPass::Union;
    RingClip.collect = true;
    if (!ClipRings(ringA, ringB)) return finish(false);
    RingClip.collect = false;
    if (RingClip.outcome == ClipOutcome::Crossed) {
      ringB.assign(RingClip.ringC.begin(), RingClip.ringC.begin() + RingClip.collected);
    } else if (RingClip.outcome == ClipOutcome::CutterInsideRingA) {
      ringB.clear();
      break;
    } else if (RingClip.outcome == ClipOutcome::Disjoint) {
      // A hole inside the cutter goes with the material cut away around it.
      RingClip.holes.push_back({hole, holeRing});
    }
  }
  if (ringB.size() < 3) return finish(false);

  const std::vector<RingPoint> outerRing = OuterRing(model, outer, frame);
  std::vector<RingPoint> ringA = outerRing;
  RingClip.pass = ClipPass::Difference;
  RingClip.collect = false;
  if (!ClipRings(ringA, ringB)) return finish(false);
  const ClipOutcome outcome = RingClip.outcome;
  if (outcome == ClipOutcome::Disjoint) return finish(false);

  // The difference also took the target inside the cutter's holes: it goes back as pieces.
  if (!plane.edgeOn) {
    for (std::size_t h = 1; h < cutter.rings.size(); ++h) {
      const std::vector<Point3> holeEye = ProjectCutterRing(cutter, cutter.rings[h], plane);
      if (holeEye.size() < 3) continue;
      std::vector<RingPoint> holeRing = ToFrame(holeEye, targetInverse, frame, 1);
      ringA = outerRing;
      RingClip.pass = ClipPass::Intersection;
      if (!ClipRings(ringA, holeRing)) return finish(false);
    }
  }
  if (!finish(true)) return false;
  FinishPieces(model, firstNew, replaced, replacedNormal);
  return true;
}

void CutSelectionWithCutterGroup(CutterGroup& cutter, std::int16_t* lastTarget) {
  SetCurrentObject(cutter.object);
  UpdateCurrentObjectViewMatrix();
  cutter.edit = ViewMatrix;
  Point3 n{};
  double d = 0;
  if (!PolygonPlane(cutter.model, cutter.first, cutter.edit, &n, &d) || std::fabs(n.z) <= kEdgeOn) return;

  bool submitted = false;
  for (const std::int16_t target : Listed(IsNotGroupObject)) {
    const ObjectRecord* record = GetObjectRecord(target);
    if (ObjectKind(*record) != kKindMesh || record->dataIndex < 0) continue;
    const std::int16_t model = record->dataIndex;
    const std::int32_t count = GetModelRecord(model)->polygonCount;
    std::vector<std::uint16_t> marks(static_cast<std::size_t>(count), 0);
    bool marked = false;
    for (std::int32_t p = 0; p < count;) {
      std::int32_t q = p;
      while (q + 1 < count && (GetModelPolygon(model, q + 1)->flags & kHole) != 0) ++q;
      // The cutter's own group is not cut by itself.
      if (model != cutter.model || p != cutter.first) {
        submitted = true;
        if (CutTargetGroup(target, model, p, q, cutter) && RingClip.error == 0) {
          std::fill(marks.begin() + p, marks.begin() + q + 1, 1);
          marked = true;
          GetObjectRecord(target)->flags &= ~kObjectCutMark;
          if (ObjectInUse(*GetObjectRecord(target))) ComputeModelBoundingBox(model);
        }
      }
      p = q + 1;
    }
    *lastTarget = target;
    if (!marked) continue;
    SetCurrentObject(target);
    const ModelRecord* after = GetModelRecord(model);
    marks.resize(std::size_t{after->polygonCount} + after->vertexCount, 0);
    DeletePolygons(marks.data(), 0);
  }
  if (submitted) Services().RecordUndo(kUndoGroupClose, -1, {});
}

}  // namespace

int DesignateCuttingPolygons() {
  FreeBooleanWorkArrays();
  for (const std::int16_t handle : Listed(IsNotGroupObject)) {
    SetCurrentObject(handle);
    const ObjectRecord* record = GetObjectRecord(handle);
    if (ObjectKind(*record) != kKindMesh || record->dataIndex < 0) continue;
    const std::uint16_t polygons = GetModelRecord(record->dataIndex)->polygonCount;
    if (polygons == 0) continue;
    Cutting.designated.push_back({handle, record->dataIndex, 0, static_cast<std::uint16_t>(polygons - 1)});
  }
  Cutting.moved = Listed(IsObjectSelected);
  return static_cast<int>(Cutting.designated.size());
}

int CountCuttingPolygons() { return static_cast<int>(Cutting.designated.size()); }

void SelectCuttingObjects() {
  SelectionManager& selection = TheSelectionManager();
  for (std::size_t i = 0; i < Cutting.designated.size(); ++i) {
    if (i == 0) {
      selection.SelectOnly(Cutting.designated[i].handle, 1);
    } else {
      selection.Select(Cutting.designated[i].handle, 1);
    }
  }
}

void MoveDesignatedObjects(float dx, float dy, float dz) {
  for (const std::int16_t handle : Cutting.moved) {
    SetCurrentObject(handle);
    TranslateCurrentObject(dx, dy, dz);
  }
}

void CaptureCutTargets() { Cutting.targets = Listed(IsNotGroupObject); }

void ReselectCutTargets() {
  for (const std::int16_t handle : Cutting.targets) TheSelectionManager().Select(handle, 1);
}

void RefreshCutTargetsBefore() {
  for (const std::int16_t handle : Cutting.targets) {
    SetCurrentObject(handle);
    UpdateCurrentObjectViewMatrix();
    Services().DrawObjectWithMatrix(handle, ViewMatrix);
  }
}

void RefreshCutTargetsAfter() {
  for (const std::int16_t handle : Cutting.targets) {
    SetCurrentObject(handle);
    TheSelectionManager().InvalidateScreenRect(handle);
    Services().RenderDeviceUpdateObject(handle, 1);
    Services().AnimRebuildObject(handle, 0);
  }
}

int CutWithCuttingPolygons() {
  if (Services().HasVisibleAnimatedObject() != 0) return 0;
  RingClip.pointLimit = kPointLimit;
  UpdateViewMatrix();
  std::int16_t lastTarget = -1;
  const std::vector<Designated> designated = Cutting.designated;
  for (const Designated& d : designated) {
    const ObjectRecord* record = GetObjectRecord(d.handle);
    if (!ObjectInUse(*record) || record->dataIndex != d.model) continue;
    const std::int32_t count = GetModelRecord(d.model)->polygonCount;
    const std::int32_t last = std::min<std::int32_t>(d.last, count - 1);
    for (std::int32_t p = d.first; p <= last;) {
      CutterGroup cutter{d.handle, d.model, p, {PolygonVertices(d.model, p)}, {}};
      std::int32_t q = p;
      while (q + 1 <= last && (GetModelPolygon(d.model, q + 1)->flags & kHole) != 0)
        cutter.rings.push_back(PolygonVertices(d.model, ++q));
      const bool readable = std::all_of(cutter.rings.begin(), cutter.rings.end(),
                                        [](const std::vector<std::int32_t>& r) { return r.size() >= 3; });
      if (readable) CutSelectionWithCutterGroup(cutter, &lastTarget);
      p = q + 1;
    }
  }
  if (lastTarget >= 0) {
    SetCurrentObject(lastTarget);
    Services().RenderDeviceUpdateObject(lastTarget, 1);
  }
  return 1;
}

int FreeBooleanWorkArrays() {
  Cutting = {};
  return 0;
}
