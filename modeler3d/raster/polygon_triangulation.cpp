#include "raster/polygon_triangulation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry/model_store.h"
#include "raster/greedy_triangulation.h"

namespace {

using Corner = PolygonRings::Corner;

// A ring's corners as points of the set.
int AddRing(TriangulationSet* set, const std::vector<Corner>& corners, std::size_t begin, std::size_t end,
            std::vector<std::int32_t>* indexes) {
  for (std::size_t k = begin; k < end; ++k) {
    TriPoint point{};
    ClearPoint(&point);
    SetPointVertex(&point, corners[k].vertex);
    SetPointSequence(&point, corners[k].edge);
    SetPointPosition(&point, &corners[k].position);
    std::int32_t index = 0;
    if (AddPoint(set, &point, &index) != 0) return -1;
    indexes->push_back(index);
  }
  return 0;
}

// A ring's boundary edges: with flip set each runs from a point back to the
// one before and the ring closes from its first point to its last; clear,
// from the one before, closed from the last to the first.
int AddRingEdges(TriangulationSet* set, const std::vector<std::int32_t>& ring, bool flip) {
  const std::size_t n = ring.size();
  for (std::size_t k = 1; k <= n; ++k) {
    const std::int32_t previous = ring[k - 1], current = ring[k % n];
    const int code = flip ? AddBoundaryEdge(set, current, previous, 0) : AddBoundaryEdge(set, previous, current, 0);
    if (code != 0) return code;
  }
  return 0;
}

void StoreTriangle(PolygonTriangle* triangle, const Corner& a, const Corner& b, const Corner& c) {
  *triangle = PolygonTriangle{};
  SetTriangleVertices(triangle, a.vertex, b.vertex, c.vertex);
  SetTriangleEdges(triangle, a.edge, b.edge, c.edge);
}

// The greedy triangulation of the rings into the request's list.
int TriangulateGreedily(const PolygonRings& rings, TriangulationRequest* request) {
  const int total = static_cast<int>(rings.corners.size());
  const std::size_t holes = rings.sides.size() - 1;
  Vector3 normal{};
  std::int32_t facing = 0;
  ComputeModelPolygonNormal(rings.model, rings.polygon, &normal, &facing);
  if (!rings.turn) Vector3Negate(&normal);
  TriangulationSet set{};
  const int holeCorners = total - rings.sides[0];
  int code = BeginTriangulation(&set, total, holeCorners, 0x40000, &normal, static_cast<std::int32_t>(holes));
  if (code != 0) return -1;
  std::vector<std::vector<std::int32_t>> indexes(rings.sides.size());
  std::size_t begin = 0;
  code = BeginPoints(&set);
  for (std::size_t r = 0; code == 0 && r < rings.sides.size(); ++r) {
    const std::size_t end = begin + static_cast<std::size_t>(rings.sides[r]);
    code = AddRing(&set, rings.corners, begin, end, &indexes[r]);
    begin = end;
  }
  if (code == 0) code = EndPoints(&set);
  if (code == 0) code = BeginEdges(&set);
  for (std::size_t r = 0; code == 0 && r < indexes.size(); ++r) {
    const bool same = rings.ringsReversed[r] == rings.reversed;
    code = AddRingEdges(&set, indexes[r], r == 0 ? same : !same);
  }
  if (code == 0) code = EndEdges(&set);
  if (code != 0) {
    ReleaseTriangulationPools(&set);
    ReleaseHalfEdgeBlocks();
    ReleaseTriangles(request);
    return code > 0 ? code : -1;
  }
  code = Triangulate(&set, request);
  if (code != 0) {
    ReleaseTriangles(request);
    return code > 0 ? code : -1;
  }
  return 0;
}

}  // namespace

int ReadPolygonRings(std::int16_t model, std::int16_t polygon, int reversed, PolygonRings* out,
                     std::int32_t firstEdge) {
  out->model = model;
  out->polygon = polygon;
  out->reversed = reversed != 0;
  out->sides.clear();
  out->ringsReversed.clear();
  out->corners.clear();
  ModelRecord record{};
  ModelPolygon outline{};
  if (GetModelRecordCopy(model, &record) != 0) return -1;
  if (polygon < 0 || polygon >= record.polygonCount) return -1;
  if (GetModelPolygonCopy(model, polygon, &outline) != 0) return -1;
  std::int32_t firstLocal = firstEdge;
  if (firstLocal < 0) {
    std::int16_t counted = 0;
    if (GetPolygonFirstEdge(model, polygon, &counted) != 0) return -1;
    firstLocal = counted;
  }
  out->firstEdge = record.firstEdge;
  const bool outlineReversed = (outline.flags & kPolygonWindingReversed) != 0;
  out->turn = outlineReversed == out->reversed;

  // The holes are the polygons behind this one marked as such.
  out->sides.push_back(outline.sideCount);
  out->ringsReversed.push_back(outlineReversed);
  for (std::int32_t p = polygon + 1; p < record.polygonCount; ++p) {
    ModelPolygon hole{};
    if (GetModelPolygonCopy(model, p, &hole) != 0) return -1;
    if (!(hole.flags & kPolygonHole)) break;
    out->sides.push_back(hole.sideCount);
    out->ringsReversed.push_back((hole.flags & kPolygonWindingReversed) != 0);
  }
  int total = 0;
  for (const int sides : out->sides) total += sides;
  for (int k = 0; k < total; ++k) {
    ModelEdge edge{};
    if (GetModelEdgeCopy(model, firstLocal + k, &edge) != 0) return -1;
    ModelVertex position{};
    if (GetModelVertexCopy(model, edge.vertex, &position) != 0) return -1;
    out->corners.push_back({static_cast<std::int32_t>(edge.vertex), record.firstEdge + firstLocal + k, position});
  }
  return total < 3 ? -1 : 0;
}

int DirectTriangles(const PolygonRings& rings, PolygonTriangle out[2]) {
  const std::vector<Corner>& c = rings.corners;
  if (c.size() == 3) {
    if (rings.turn)
      StoreTriangle(&out[0], c[2], c[1], c[0]);
    else
      StoreTriangle(&out[0], c[0], c[1], c[2]);
    return 1;
  }
  if (c.size() != 4 || rings.sides.size() != 1) return 0;
  if (rings.turn) {
    StoreTriangle(&out[0], c[2], c[1], c[0]);
    StoreTriangle(&out[1], c[3], c[2], c[0]);
  } else {
    StoreTriangle(&out[0], c[0], c[1], c[2]);
    StoreTriangle(&out[1], c[0], c[2], c[3]);
  }
  return 2;
}

int TriangulateRings(const PolygonRings& rings, TriangulationRequest* request) {
  ReleaseTriangles(request);
  PolygonTriangle direct[2];
  if (const int n = DirectTriangles(rings, direct); n > 0) {
    if (AllocTriangleList(request, n) != 0) return -1;
    std::copy(direct, direct + n, request->triangles);
  } else if (const int code = TriangulateGreedily(rings, request); code != 0) {
    return code;
  }
  request->ready = 1;
  request->cursor = 0;
  return 0;
}

int InitTriangulation(TriangulationRequest* request, std::int16_t model, std::int16_t polygon, int reversed) {
  *request = TriangulationRequest{};
  request->model = model;
  request->polygon = polygon;
  request->pool = -1;
  request->reversed = reversed != 0 ? 1 : 0;
  return 0;
}

int TriangulatePolygon(TriangulationRequest* request) {
  ReleaseTriangles(request);
  PolygonRings rings;
  if (ReadPolygonRings(request->model, request->polygon, request->reversed, &rings) != 0) return -1;
  return TriangulateRings(rings, request);
}

int FirstTriangle(TriangulationRequest* request, PolygonTriangle** triangle) {
  if (!request->ready) return -1;
  request->cursor = 0;
  *triangle = request->count > 0 ? &request->triangles[0] : nullptr;
  if (request->count > 0) request->cursor = 1;
  return 0;
}

int NextTriangle(TriangulationRequest* request, PolygonTriangle** triangle) {
  if (!request->ready || request->cursor > request->count) return -1;
  *triangle = request->cursor < request->count ? &request->triangles[request->cursor] : nullptr;
  ++request->cursor;
  return 0;
}

int AllocTriangleList(TriangulationRequest* request, std::int32_t n) {
  ReleaseTriangles(request);
  if (n <= 0) return -1;
  if (std::uint64_t{static_cast<std::uint32_t>(n)} * sizeof(PolygonTriangle) > 0xFFFFFFFFu) return -1;
  if (PoolAlloc(static_cast<std::uint32_t>(n), 0, sizeof(PolygonTriangle), &request->pool) != 0) return -1;
  request->triangles = static_cast<PolygonTriangle*>(PoolElementPtr(request->pool, 0));
  if (!request->triangles) {
    PoolFree(&request->pool);
    return -1;
  }
  for (std::int32_t i = 0; i < n; ++i) request->triangles[i] = PolygonTriangle{};
  request->count = n;
  return 0;
}

int ReleaseTriangles(TriangulationRequest* request) {
  PoolFree(&request->pool);
  request->triangles = nullptr;
  request->count = 0;
  request->ready = 0;
  request->cursor = 0;
  return 0;
}

int SetTriangleVertices(PolygonTriangle* triangle, std::int32_t a, std::int32_t b, std::int32_t c) {
  triangle->vertex[0] = a;
  triangle->vertex[1] = b;
  triangle->vertex[2] = c;
  return 0;
}
int GetTriangleVertices(const PolygonTriangle* triangle, std::int32_t out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = triangle->vertex[k];
  return 0;
}
int SetTriangleEdges(PolygonTriangle* triangle, std::int32_t a, std::int32_t b, std::int32_t c) {
  triangle->edge[0] = a;
  triangle->edge[1] = b;
  triangle->edge[2] = c;
  return 0;
}
int GetTriangleEdges(const PolygonTriangle* triangle, std::int32_t out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = triangle->edge[k];
  return 0;
}
