#include "solids/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/object_grouping.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"
#include "geometry/scene_state.h"
#include "scene/current_object.h"
#include "solids/contour_union.h"

float SimplifyDeviationLimit = 1.0f;
float SimplifySmoothness = 90.0f;
std::int32_t SimplifyStepCount = 8;

namespace {

constexpr int kNudgePasses = 2;
constexpr std::int32_t kMaxKeptPoints = 768;
constexpr float kMaxDeviationLimit = 2.1f;

// Polygon flags written by Build.
constexpr std::uint32_t kPolygonHoleKind = 2;
constexpr std::uint32_t kPolygonOuter = 0x40;

bool SamePoint(const MeshPoint& a, const MeshPoint& b, float tolerance) {
  if (tolerance == 0) return a.x == b.x && a.y == b.y && a.z == b.z;
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

}  // namespace

// ---- MeshContour ----

MeshContour::~MeshContour() = default;

int MeshContour::AppendPoint(const MeshPoint& point) {
  try {
    if (static_cast<std::size_t>(pointCount) < points.size()) {
      points[static_cast<std::size_t>(pointCount)] = point;
    } else {
      points.push_back(point);
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  ++pointCount;
  return 1;
}

void MeshContour::SetPoint(const MeshPoint& point, std::int32_t i) {
  if (i >= 0 && i < pointCount) points[static_cast<std::size_t>(i)] = point;
}

MeshPoint MeshContour::GetPoint(std::int32_t i) const {
  return i >= 0 && i < pointCount ? points[static_cast<std::size_t>(i)] : MeshPoint{};
}

std::int32_t MeshContour::FindPoint(const MeshPoint& point, float tol) const {
  for (std::int32_t i = 0; i < pointCount; ++i)
    if (SamePoint(GetPoint(i), point, tol)) return i;
  return -1;
}

bool MeshContour::IsClockwise() const {
  double s = 0;
  for (std::int32_t i = 0; i < pointCount; ++i) {
    const MeshPoint a = GetPoint(i == 0 ? pointCount - 1 : i - 1);
    const MeshPoint b = GetPoint(i);
    s += (double{b.y} + a.y) * (double{a.x} - b.x);
  }
  return s < 0;
}

void MeshContour::Reverse() {
  for (std::int32_t i = 1, j = pointCount - 1; i < j; ++i, --j) {
    const MeshPoint a = GetPoint(i);
    SetPoint(GetPoint(j), i);
    SetPoint(a, j);
  }
}

bool MeshContour::EdgeCrossesRay(MeshPoint p1, MeshPoint p2, const MeshPoint& t) const {
  if (p1.y == t.y) p1.y += tolerance;
  if (p2.y == t.y) p2.y += tolerance;
  if ((t.y < p1.y && t.y < p2.y) || (t.y > p1.y && t.y > p2.y)) return false;
  const float x = p1.x + (t.y - p1.y) / (p2.y - p1.y) * (p2.x - p1.x);
  return x > t.x;
}

bool MeshContour::ContainsFirstPointOf(const MeshContour& other) const {
  if (pointCount == 0 || other.pointCount == 0) return false;
  const MeshPoint t = other.GetPoint(0);
  int crossings = 0;
  for (std::int32_t i = 1; i < pointCount; ++i)
    if (EdgeCrossesRay(GetPoint(i - 1), GetPoint(i), t)) ++crossings;
  if (EdgeCrossesRay(GetPoint(pointCount - 1), GetPoint(0), t)) ++crossings;
  return (crossings & 1) != 0;
}

double MeshContour::MeanSquaredDistance(std::int32_t from, std::int32_t to, MeshPoint a, MeshPoint b) const {
  if (from >= to) to = pointCount;
  if (from >= to) return 0;
  double sum = 0;
  const double dx = double{b.x} - a.x, dy = double{b.y} - a.y;
  const double length2 = dx * dx + dy * dy;
  for (std::int32_t i = from; i < to; ++i) {
    const MeshPoint p = GetPoint(i);
    double d2;
    if (a.y == b.y) {
      d2 = (double{p.y} - a.y) * (double{p.y} - a.y);
    } else if (a.x == b.x) {
      d2 = (double{p.x} - a.x) * (double{p.x} - a.x);
    } else {
      const double t = ((double{p.x} - a.x) * dx + (double{p.y} - a.y) * dy) / length2;
      const double fx = a.x + t * dx - p.x, fy = a.y + t * dy - p.y;
      d2 = fx * fx + fy * fy;
    }
    sum += d2;
  }
  return sum / (to - from);
}

void MeshContour::NudgePoints(MeshPoint* kept, const std::int32_t* indices, std::int32_t count) const {
  for (std::int32_t c = 0; c < count; ++c) {
    if (indices[c] == pointCount - 1) continue;
    const std::int32_t prev = c == 0 ? count - 1 : c - 1;
    const std::int32_t next = c == count - 1 ? 0 : c + 1;
    MeshPoint best = kept[c];
    double bestCost = 0;
    bool first = true;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const MeshPoint candidate{kept[c].x + static_cast<float>(dx), kept[c].y + static_cast<float>(dy), kept[c].z};
        const double cost = MeanSquaredDistance(indices[prev], indices[c], kept[prev], candidate) +
                            MeanSquaredDistance(indices[c], indices[next], candidate, kept[next]);
        if (first || cost < bestCost) {
          best = candidate;
          bestCost = cost;
          first = false;
        }
      }
    }
    kept[c] = best;
  }
}

int MeshContour::Simplify() {
  const std::int32_t n = pointCount;
  if (n == 0) return 0;
  const MeshPoint firstPoint = GetPoint(0), lastPoint = GetPoint(n - 1);
  if (std::fabs(firstPoint.x - lastPoint.x) > 3 || std::fabs(firstPoint.y - lastPoint.y) > 3) return 0;

  std::vector<MeshPoint> kept;
  std::vector<std::int32_t> indices;
  while (SimplifyDeviationLimit <= kMaxDeviationLimit) {
    kept.assign(1, GetPoint(0));
    indices.assign(1, 0);
    std::int32_t g = 0, h = 2, remaining = n;
    bool failed = false;
    while (h < remaining && !failed) {
      const MeshPoint s = GetPoint(g), e = GetPoint(g + h);
      const float dx = (e.x - s.x) / static_cast<float>(h), dy = (e.y - s.y) / static_cast<float>(h);
      float sx = 0, sy = 0;
      for (std::int32_t j = 1; j < h; ++j) {
        const MeshPoint p = GetPoint(g + j);
        const float x = static_cast<float>(j) * dx - p.x + s.x;
        const float y = static_cast<float>(j) * dy - p.y + s.y;
        sx += x;
        sy += y;
        const float limit = (static_cast<float>(j) / static_cast<float>(SimplifyStepCount) + 1) * SimplifySmoothness * 0.01f;
        if (std::fabs(x) > SimplifyDeviationLimit || std::fabs(y) > SimplifyDeviationLimit ||
            std::fabs(sx) + std::fabs(sy) > limit) {
          kept.push_back(GetPoint(g + h - 1));
          indices.push_back(g + h - 1);
          remaining -= h - 1;
          g += h - 1;
          h = 1;
          if (static_cast<std::int32_t>(kept.size()) > kMaxKeptPoints) failed = true;
          break;
        }
      }
      ++h;
    }
    if (failed) {
      SimplifyDeviationLimit += 0.2f;
      continue;
    }
    if (h > 2) {
      kept.push_back(GetPoint(n - 1));
      indices.push_back(n - 1);
    }
    const auto m = static_cast<std::int32_t>(kept.size());
    for (int pass = 0; pass < kNudgePasses; ++pass) NudgePoints(kept.data(), indices.data(), m);
    points = std::move(kept);
    pointCount = m;
    return 1;
  }
  return 0;
}

// ---- MeshBuilder ----

MeshBuilder::MeshBuilder() = default;

MeshBuilder::MeshBuilder(const std::uint8_t c[4]) : colorSet(1) { std::memcpy(color, c, 4); }

MeshBuilder::~MeshBuilder() { contours.DeleteNodes(); }

MeshContour* MeshBuilder::Contour(std::int32_t index) const {
  return static_cast<MeshContour*>(contours.WalkFromHead(index));
}

int MeshBuilder::AddVertex(float x, float y, float z, std::int16_t model, std::int32_t* vertexCounter,
                           std::int32_t* edgeCounter) {
  const std::int32_t v = (*vertexCounter)++;
  const ModelVertex vertex{x, y, z};
  if (SetModelVertex(model, v, &vertex) != 0) return 1;
  const std::int32_t e = (*edgeCounter)++;
  ModelEdge edge{};
  edge.vertex = static_cast<std::uint16_t>(v);
  return SetModelEdge(model, e, &edge) != 0 ? 1 : 0;
}

int MeshBuilder::GetPoint(std::int32_t i, MeshPoint* out) {
  const MeshContour* c = Contour(0);
  if (c == nullptr || i < 0 || i >= c->pointCount) return kMeshNoContour;
  *out = c->GetPoint(i);
  return kMeshOk;
}

int MeshBuilder::Clear() {
  contours.DeleteNodes();
  return kMeshOk;
}

int MeshBuilder::SetColor(const std::uint8_t c[4]) {
  std::memcpy(color, c, 4);
  colorSet = 1;
  return kMeshOk;
}

int MeshBuilder::BeginContour() {
  auto* contour = new (std::nothrow) MeshContour;
  if (contour == nullptr) return kMeshOutOfMemory;
  contours.LinkAfter(nullptr, contour);
  return kMeshOk;
}

int MeshBuilder::AddPoint(const MeshPoint& point) {
  MeshContour* c = Contour(0);
  if (c == nullptr) return kMeshNoContour;
  return c->AppendPoint(point) ? kMeshOk : kMeshOutOfMemory;
}

int MeshBuilder::DropContour() {
  if (OwningListNode* head = contours.head) {
    contours.UnlinkNext(nullptr, head);
    delete head;
  }
  return kMeshOk;
}

int MeshBuilder::EndContour() { return kMeshOk; }

int MeshBuilder::HasPoint(const MeshPoint& point, float tol) {
  for (OwningListNode* n = contours.head; n != nullptr; n = n->next)
    if (static_cast<MeshContour*>(n)->FindPoint(point, tol) >= 0) return 1;
  return 0;
}

std::int32_t MeshBuilder::ContourCount() { return contours.count; }

int MeshBuilder::CopyContour(std::int32_t index, std::unique_ptr<MeshPoint[]>* out, std::int32_t* count) {
  const MeshContour* c = index >= 0 ? Contour(index) : nullptr;
  if (c == nullptr || out == nullptr) return kMeshNoContour;
  auto copy = std::unique_ptr<MeshPoint[]>(new (std::nothrow) MeshPoint[static_cast<std::size_t>(c->pointCount) + 1]);
  if (!copy) return kMeshOutOfMemory;
  for (std::int32_t i = 0; i < c->pointCount; ++i) copy[static_cast<std::size_t>(i)] = c->GetPoint(i);
  *out = std::move(copy);
  if (count != nullptr) *count = c->pointCount;
  return kMeshOk;
}

int MeshBuilder::SimplifyContours() {
  for (std::int32_t i = 0; i < contours.count; ++i) {
    MeshContour* c = Contour(i);
    if (c == nullptr || c->Simplify() == 0) return 1;
  }
  return 0;
}

int MeshBuilder::ClassifyContours() {
  std::vector<MeshContour*> outer, inner;
  for (OwningListNode* n = contours.head; n != nullptr; n = n->next) {
    auto* c = static_cast<MeshContour*>(n);
    c->placed = 0;
    bool isInner = false;
    for (std::size_t i = 0; i < outer.size();) {
      if (outer[i]->ContainsFirstPointOf(*c)) {
        inner.push_back(c);
        isInner = true;
        break;
      }
      if (c->ContainsFirstPointOf(*outer[i])) {
        inner.push_back(outer[i]);
        outer.erase(outer.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
    if (!isInner) outer.push_back(c);
  }
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 1; i < inner.size(); ++i) {
      if (inner[i]->ContainsFirstPointOf(*inner[i - 1])) {
        std::swap(inner[i - 1], inner[i]);
        swapped = true;
      }
    }
  }

  // The list is rebuilt without deleting: contours left out (inner ones in
  // no outer contour) are deleted here, since the list owns them.
  std::vector<MeshContour*> all;
  for (OwningListNode* n = contours.head; n != nullptr; n = n->next) all.push_back(static_cast<MeshContour*>(n));
  contours.head = contours.tail = nullptr;
  contours.count = 0;
  auto append = [this](MeshContour* c) {
    c->next = nullptr;
    contours.LinkAfter(contours.tail, c);
  };
  for (MeshContour* o : outer) {
    append(o);
    o->hole = 0;
    if (!o->IsClockwise()) o->Reverse();
    for (std::size_t k = 0; k < inner.size(); ++k) {
      MeshContour* h = inner[k];
      if (h->placed || !o->ContainsFirstPointOf(*h)) continue;
      append(h);
      h->placed = 1;
      int parity = 1;
      for (std::size_t j = 0; j < k; ++j)
        if (inner[j]->ContainsFirstPointOf(*h)) parity ^= 1;
      h->hole = parity;
      if (parity == 1 ? h->IsClockwise() : !h->IsClockwise()) h->Reverse();
    }
  }
  for (MeshContour* c : all) {
    bool kept = false;
    for (OwningListNode* n = contours.head; n != nullptr && !kept; n = n->next) kept = n == c;
    if (!kept) delete c;
  }
  return 0;
}

struct MeshBuilder::OpenModel {
  bool open = false;
  std::int32_t vertices = 0;
  std::int32_t edges = 0;
  std::int32_t polygons = 0;
  std::int16_t firstObject = -1;
};

int MeshBuilder::FinishModel(OpenModel& m, std::uint8_t type, int perOutline, std::int16_t* group) {
  m.open = false;
  ModelRecord record{};
  if (GetModelRecordCopy(kScratchIndex, &record) != 0) {
    EndScratchModel();
    return kMeshStoreFailure;
  }
  record.polygonCount = static_cast<std::uint16_t>(m.polygons);
  record.edgeCount = static_cast<std::uint16_t>(m.edges);
  record.vertexCount = static_cast<std::uint16_t>(m.vertices);
  record.linkCount = 0;
  record.vectorRecordCount = 0;
  record.byteValue = type;
  record.flags &= ~0xEu;
  std::int16_t model = kScratchIndex, object = -1;
  if (SetModelRecord(kScratchIndex, &record) != 0) {
    EndScratchModel();
    return kMeshStoreFailure;
  }
  if (CommitScratchModel(&model, &object, 0) != 0 || object < 0) return kMeshStoreFailure;
  lastObject = object;
  SetCurrentObject(object);
  ComputeModelBoundingBox(model);
  if (colorSet) std::memcpy(GetObjectRecord(object)->color, color, 4);
  if (perOutline) {
    if (*group < 0) {
      *group = GroupObjects(-1, object);
    } else {
      AttachObjectToParent(*group, object);
    }
  }
  return kMeshOk;
}

int MeshBuilder::Build(std::uint8_t type, int perOutline) {
  MergeOverlappingContours();
  ClassifyContours();
  if (contours.count == 0) return kMeshNoContour;
  OpenModel m;
  std::int16_t group = -1;
  for (OwningListNode* n = contours.head; n != nullptr; n = n->next) {
    const auto* c = static_cast<const MeshContour*>(n);
    if (c->pointCount <= 2) continue;
    if ((perOutline && c->hole == 0) || !m.open) {
      if (m.open) {
        if (const int r = FinishModel(m, type, perOutline, &group); r != kMeshOk) return r;
      }
      std::uint16_t v, e, p;
      if (BeginScratchModel(&v, &e, &p) != kScratchIndex) return kMeshStoreFailure;
      m = OpenModel{};
      m.open = true;
    }
    for (std::int32_t i = 0; i < c->pointCount; ++i) {
      const MeshPoint q = c->GetPoint(i);
      if (AddVertex(q.x, q.y, q.z, kScratchIndex, &m.vertices, &m.edges) != 0) {
        EndScratchModel();
        return kMeshStoreFailure;
      }
    }
    ModelPolygon polygon{};
    polygon.sideCount = static_cast<std::uint16_t>(c->pointCount);
    polygon.flags = c->hole ? kPolygonHoleKind : kPolygonOuter;
    if (SetModelPolygon(kScratchIndex, m.polygons++, &polygon) != 0) {
      EndScratchModel();
      return kMeshStoreFailure;
    }
    const auto* following = static_cast<const MeshContour*>(n->next);
    if ((perOutline && (following == nullptr || following->hole == 0)) || following == nullptr) {
      if (const int r = FinishModel(m, type, perOutline, &group); r != kMeshOk) return r;
    }
  }
  if (m.open) {
    if (const int r = FinishModel(m, type, perOutline, &group); r != kMeshOk) return r;
  }
  if (perOutline && group >= 0) SetCurrentObject(group);
  return kMeshOk;
}

// ---- Merging overlapping contours ----

int MeshBuilder::MergeOverlappingContours() {
  std::vector<UnionRing> rings;
  for (OwningListNode* n = contours.head; n != nullptr; n = n->next) {
    const auto* c = static_cast<const MeshContour*>(n);
    if (c->pointCount < 3) continue;
    UnionRing& ring = rings.emplace_back();
    for (std::int32_t i = 0; i < c->pointCount; ++i) {
      const MeshPoint p = c->GetPoint(i);
      ring.push_back({p.x, p.y});
    }
  }
  if (rings.size() < 2 || !RingsCrossEachOther(rings)) return 0;
  const std::vector<UnionRing> loops = NonZeroUnion(rings);
  // The union's loops take the place of every contour that encloses area;
  // the outline lies in one plane, so they keep its depth.
  float z = 0;
  std::vector<OwningListNode*> kept;
  while (OwningListNode* n = contours.PopHead()) {
    auto* c = static_cast<MeshContour*>(n);
    if (c->pointCount < 3) {
      kept.push_back(c);
      continue;
    }
    z = c->GetPoint(0).z;
    delete c;
  }
  for (auto n = kept.rbegin(); n != kept.rend(); ++n) contours.LinkAfter(nullptr, *n);
  for (const UnionRing& loop : loops) {
    auto* contour = new (std::nothrow) MeshContour;
    if (contour == nullptr) return kMeshOutOfMemory;
    contours.LinkAfter(nullptr, contour);
    for (const UnionPoint& p : loop)
      if (!contour->AppendPoint({static_cast<float>(p.x), static_cast<float>(p.y), z})) return kMeshOutOfMemory;
  }
  return static_cast<int>(rings.size());
}
