/*
 * Classes the edges of the current model in two passes. The first pass lists, for each vertex, the
 * polygons that start an edge there and computes one normal per polygon; the second uses both to
 * find each edge's neighbour, compare normals and store the class. A polygon's edges are
 * consecutive in the model, so its first edge index is the running sum of the side counts before
 * it. The results end up in edge values, polygon flags and two marks on the object. A separate
 * vertex-sharing query and the reset of the render setting groups stand on their own.
 */
#include "solids/edge_smoothing.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

namespace {

// A polygon with this bit has its computed normal negated before it is compared with a
// neighbour's.
constexpr std::uint32_t kPolygonReversed = 0x40;

// One node of a singly linked list kept inside a vector. The next field is an index, with -1 as
// the end, so links stay valid when the vector grows and moves its storage.
struct Link {
  std::int32_t polygon;
  std::int32_t next;
};

// Per vertex, the polygons that have an edge starting there, in order.
struct Adjacency {
  std::vector<std::int32_t> heads;
  std::vector<std::int32_t> tails;
  std::vector<Link> links;

  // Appends at the tail, so each vertex lists its polygons in the order they were added. The
  // neighbour search depends on this when several polygons qualify. Vertex numbers outside the
  // model are ignored, and a polygon that visits a vertex twice is listed twice.
  void Add(std::uint16_t vertex, std::int32_t polygon) {
    if (vertex >= heads.size()) return;
    const auto at = static_cast<std::int32_t>(links.size());
    links.push_back({polygon, -1});
    if (heads[vertex] < 0) {
      heads[vertex] = at;
    } else {
      links[static_cast<std::size_t>(tails[vertex])].next = at;
    }
    tails[vertex] = at;
  }
  bool Holds(std::uint16_t vertex, std::int32_t polygon) const {
    if (vertex >= heads.size()) return false;
    for (std::int32_t l = heads[vertex]; l >= 0; l = links[static_cast<std::size_t>(l)].next)
      if (links[static_cast<std::size_t>(l)].polygon == polygon) return true;
    return false;
  }
};

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// Failures return during the first pass, before any edge, polygon or object has been changed. Two
// polygons count as neighbours when both have the edge's two end vertices among their corners; the
// direction in which the other polygon runs along the edge does not matter.
int ClassifyMeshEdges(int mode) {
  const std::int16_t model = CurrentModelIndex;
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return 1;
  const std::int32_t polygons = record.polygonCount;
  Adjacency adjacency;
  adjacency.heads.assign(record.vertexCount, -1);
  adjacency.tails.assign(record.vertexCount, -1);
  // A capacity guess that cuts down on regrowth; the list may still become longer.
  adjacency.links.reserve(static_cast<std::size_t>(std::max<std::int32_t>(polygons, record.vertexCount)) * 8);
  std::vector<Vector3> normals(static_cast<std::size_t>(polygons));
  std::vector<std::int32_t> firstEdges(static_cast<std::size_t>(polygons));
  // A stored model's polygons and edges lie in runs, read in place; the
  // scratch model's are looked up one by one.
  std::int32_t polygonRun = 0, edgeRun = 0;
  ModelPolygon* const polygonsAt = GetModelPolygonRun(model, 0, &polygonRun);
  ModelEdge* const edgesAt = GetModelEdgeRun(model, 0, &edgeRun);
  // Both runs are needed, because the direct path mixes polygon and edge pointers. If either is
  // null, all access goes through the store's lookups.
  const bool inRuns = polygonsAt != nullptr && edgesAt != nullptr;
  std::int32_t vertexRun = 0;
  const ModelVertex* const verticesAt = inRuns ? GetModelVertexRun(model, 0, &vertexRun) : nullptr;
  const auto copyPolygon = [&](std::int32_t p, ModelPolygon* out) {
    if (!inRuns) return GetModelPolygonCopy(model, p, out);
    if (p >= polygonRun) return 1;
    *out = polygonsAt[p];
    return 0;
  };
  const auto copyEdge = [&](std::int32_t i, ModelEdge* out) {
    if (!inRuns) return GetModelEdgeCopy(model, i, out);
    if (i >= edgeRun) return 1;
    *out = edgesAt[i];
    return 0;
  };
  // Every edge index below was read once already, so lies in the run.
  const auto polygonAt = [&](std::int32_t p) { return inRuns ? polygonsAt + p : GetModelPolygon(model, p); };
  const auto edgeAt = [&](std::int32_t i) { return inRuns ? edgesAt + i : GetModelEdge(model, i); };

  std::int32_t edge = 0;
  for (std::int32_t p = 0; p < polygons; ++p) {
    ModelPolygon polygon{};
    if (copyPolygon(p, &polygon) != 0) return 1;
    // Side counts of 4, 3 and 5 give first edges 0, 4 and 7. The second pass reads these instead
    // of adding up again.
    firstEdges[static_cast<std::size_t>(p)] = edge;
    for (std::int32_t k = 0; k < polygon.sideCount; ++k) {
      ModelEdge e{};
      if (copyEdge(edge + k, &e) != 0) return 1;
      // Recording the start vertex is enough: the sides form a closed ring, so each corner starts
      // exactly one side.
      adjacency.Add(e.vertex, p);
    }
    edge += polygon.sideCount;
    Vector3 normal{};
    std::int32_t facing = 0;
    const std::int32_t firstEdge = firstEdges[static_cast<std::size_t>(p)];
    if (verticesAt != nullptr) {
      const auto corner = [&](int k) {
        const std::int32_t i = firstEdge + k;
        // A corner outside either run is fetched from the store instead, so the runs are not read
        // past their ends.
        if (i >= 0 && i < edgeRun && edgesAt[i].vertex < vertexRun) return verticesAt[edgesAt[i].vertex];
        return *GetModelVertex(model, GetModelEdge(model, i)->vertex);
      };
      NewellPolygonNormal(polygon.sideCount, corner, &normal, &facing);
    } else {
      ComputeModelPolygonNormalAt(model, p, firstEdge, &normal, &facing);
    }
    if (polygon.flags & kPolygonReversed) normal = {-normal.x, -normal.y, -normal.z};
    normals[static_cast<std::size_t>(p)] = normal;
  }

  std::int32_t faceted = 0, smooth = 0, sharp = 0;
  for (std::int32_t p = 0; p < polygons; ++p) {
    ModelPolygon* polygon = polygonAt(p);
    const std::int32_t sides = polygon->sideCount;
    const std::int32_t first = firstEdges[static_cast<std::size_t>(p)];
    // Cleared by the first smooth edge. A polygon with nothing but boundary and sharp edges
    // therefore stays faceted.
    bool isFaceted = true;
    for (std::int32_t k = 0; k < sides; ++k) {
      ModelEdge* e = edgeAt(first + k);
      const std::uint16_t a = e->vertex;
      // The end of a side is the start of the next one, wrapping at the last: with 4 sides, k = 3
      // takes its end from side 0.
      const std::uint16_t b = edgeAt(first + (k + 1) % sides)->vertex;
      std::int32_t neighbour = -1;
      if (a < adjacency.heads.size()) {
        // Stops at the first other polygon that holds both ends. Where polygons 0, 1 and 2 share
        // an edge, polygon 0 is compared with 1, while 1 and 2 are both compared with 0.
        for (std::int32_t l = adjacency.heads[a]; l >= 0 && neighbour < 0;
             l = adjacency.links[static_cast<std::size_t>(l)].next) {
          const std::int32_t q = adjacency.links[static_cast<std::size_t>(l)].polygon;
          if (q != p && adjacency.Holds(b, q)) neighbour = q;
        }
      }
      std::int16_t cls = kEdgeBoundary;
      if (neighbour >= 0) {
        // For normals of unit length, 0.809 is the cosine of about 36 degrees, so a gentler bend
        // than that is smooth.
        const bool alike = Dot(normals[static_cast<std::size_t>(p)], normals[static_cast<std::size_t>(neighbour)]) >
                           kSmoothCosine;
        // The side count tested is that of the polygon being walked. In mode 1 an edge between a
        // hexagon and a triangle is sharp on the hexagon's side but can be smooth on the
        // triangle's.
        cls = alike && !(mode == 1 && sides >= 5) ? kEdgeSmooth : kEdgeSharp;
        if (cls == kEdgeSmooth) {
          isFaceted = false;
          ++smooth;
        } else {
          ++sharp;
        }
      }
      // Replaces the two class bits and keeps the rest: a value of 7 classed as smooth becomes 4 |
      // 2 = 6.
      e->value = static_cast<std::int16_t>((e->value & ~3) | cls);
    }
    if (isFaceted) {
      polygon->flags |= kPolygonFaceted;
      ++faceted;
    } else {
      polygon->flags &= ~kPolygonFaceted;
    }
  }
  // Mixed means that some but not all polygons are faceted, or that both smooth and sharp edges
  // occur. Edges are counted once per polygon side, so a shared edge adds two to these counts.
  if ((faceted > 0 && faceted < polygons) || (smooth > 0 && sharp > 0))
    SetObjectMixedSmoothing(CurrentObjectHandle, 1);
  SetObjectEdgesClassified(CurrentObjectHandle, 1);
  return 1;
}

// Remembers the first polygon seen at each vertex and marks the vertex shared when a different one
// turns up; a polygon that repeats its own vertex does not mark it. An invalid model or polygon
// index also gives 0.
int PolygonSharesVertex(std::int16_t model, std::int32_t polygon) {
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0 || polygon < 0 || polygon >= record.polygonCount) return 0;
  std::vector<std::int32_t> owner(record.vertexCount, -1);
  std::vector<bool> shared(record.vertexCount, false);
  std::int32_t edge = 0;
  for (std::int32_t p = 0; p < record.polygonCount; ++p) {
    const std::int32_t sides = GetModelPolygon(model, p)->sideCount;
    for (std::int32_t k = 0; k < sides; ++k) {
      const std::uint16_t v = GetModelEdge(model, edge + k)->vertex;
      if (v >= owner.size()) continue;
      if (owner[v] < 0) {
        owner[v] = p;
      } else if (owner[v] != p) {
        shared[v] = true;
      }
    }
    edge += sides;
  }
  std::int16_t first = 0;
  if (GetPolygonFirstEdge(model, polygon, &first) != 0) return 0;
  const std::int32_t sides = GetModelPolygon(model, polygon)->sideCount;
  for (std::int32_t k = 0; k < sides; ++k) {
    const std::uint16_t v = GetModelEdge(model, first + k)->vertex;
    if (v < shared.size() && shared[v]) return 1;
  }
  return 0;
}

// Just the lowest bit of value counts, so 2 clears the flag as 0 does. The copy serves as a check
// that the handle is valid before the live record is changed; -1 reports that it is not.
int SetObjectMixedSmoothing(std::int16_t handle, int value) {
  ObjectRecord record{};
  if (GetObjectRecordCopy(handle, &record) != 0) return -1;
  ObjectRecord* object = GetObjectRecord(handle);
  object->flags = (value & 1) ? object->flags | kObjectMixedSmoothing : object->flags & ~kObjectMixedSmoothing;
  return 0;
}

// Follows the same low-bit and handle rules, but changes the object's state word rather than its
// flags.
int SetObjectEdgesClassified(std::int16_t handle, int value) {
  ObjectRecord record{};
  if (GetObjectRecordCopy(handle, &record) != 0) return -1;
  ObjectRecord* object = GetObjectRecord(handle);
  object->state = (value & 1) ? object->state | kStateSmoothingComputed : object->state & ~kStateSmoothingComputed;
  return 0;
}

RendererSettingGroups RenderSettingGroups;

// Restores the defaults in the shared settings. The arrays are copied whole with no bounds check,
// so the destination groups must have room for seven and four values.
void ResetRendererSettingGroups() {
  static constexpr std::uint16_t kFirst[7] = {37, 121, 21, 0, 57, 30, 90};
  static constexpr std::uint8_t kSecond[4] = {6, 21, 12, 0};
  static constexpr std::uint8_t kSecondFirstMask = 0xF;
  RendererSettingGroups& g = RenderSettingGroups;
  std::copy(std::begin(kFirst), std::end(kFirst), g.first);
  g.firstExtra = 0;
  std::copy(std::begin(kSecond), std::end(kSecond), g.second);
  g.third = 0;
  g.secondSwitch = 0;
  g.thirdSwitch = 0;
  // The first group is on only when the default's bits where the second
  // group's first value sits are all set.
  g.firstSwitch = (kSecond[0] & kSecondFirstMask) == kSecondFirstMask ? 1 : 0;
}
