#include "raster/ray_scene.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "geometry/model_store.h"
#include "raster/polygon_triangulation.h"
#include "raster/raster_records.h"

double RayReflectionStrength = 0;

namespace {

RaySceneStages builtIn;
RaySceneStages* installed = &builtIn;

}  // namespace

int RaySceneStages::CreateRayScene(RayScene** scene) { return ::CreateRayScene(scene); }

void RaySceneStages::SetRaySceneView(RayScene* scene, const float* centre, double radius) {
  ::SetRaySceneView(scene, centre, radius, 0);
}

namespace {

// What a polygon's triangulation is made from: the outline's and its holes'
// flags and sides, and every corner's vertex and position.
struct TriangulationInputs {
  std::vector<std::int32_t> words;
  std::vector<float> positions;
  bool operator==(const TriangulationInputs&) const = default;
};

bool ReadInputs(std::int16_t model, std::int32_t polygon, const ModelRecord& record, TriangulationInputs* out) {
  std::int16_t firstLocal = 0;
  if (GetPolygonFirstEdge(model, polygon, &firstLocal) != 0) return false;
  out->words = {record.firstEdge, firstLocal};
  int total = 0;
  for (std::int32_t p = polygon; p < record.polygonCount; ++p) {
    ModelPolygon ring{};
    if (GetModelPolygonCopy(model, p, &ring) != 0) return false;
    if (p > polygon && !(ring.flags & kPolygonHole)) break;
    out->words.push_back(static_cast<std::int32_t>(ring.flags));
    out->words.push_back(ring.sideCount);
    total += ring.sideCount;
  }
  for (int k = 0; k < total; ++k) {
    ModelEdge edge{};
    Vector3 v{};
    if (GetModelEdgeCopy(model, firstLocal + k, &edge) != 0 || GetModelVertexCopy(model, edge.vertex, &v) != 0)
      return false;
    out->words.push_back(edge.vertex);
    out->positions.insert(out->positions.end(), {v.x, v.y, v.z});
  }
  return true;
}

// Outlines past the direct cases are cut by the greedy search, whose cost
// grows with the square of their corners; a render cuts each refracting
// polygon once a frame (the mirror pictures' frames too), so the cuts are
// kept, each with the inputs it was made from, and taken again only while
// those inputs are unchanged.
struct CachedCut {
  TriangulationInputs inputs;
  std::vector<std::array<std::int32_t, 3>> edges;
};

std::map<std::pair<std::int16_t, std::int32_t>, CachedCut>& Cuts() {
  static std::map<std::pair<std::int16_t, std::int32_t>, CachedCut> cuts;
  return cuts;
}

constexpr std::size_t kMaxCachedCuts = 4096;
constexpr int kDirectCorners = 4;

}  // namespace

int RaySceneStages::TriangulatePolygon(std::int16_t model, std::int32_t polygon, std::int32_t, int sides,
                                       std::vector<RayTriangleCorners>* triangles) {
  triangles->clear();
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return -1;
  TriangulationInputs inputs;
  const bool cached = sides > kDirectCorners && ReadInputs(model, polygon, record, &inputs);
  const auto key = std::make_pair(model, polygon);
  if (cached) {
    const auto at = Cuts().find(key);
    if (at != Cuts().end() && at->second.inputs == inputs) {
      for (const auto& e : at->second.edges) {
        RayTriangleCorners corners{};
        for (int k = 0; k < 3; ++k) corners.edge[k] = e[static_cast<std::size_t>(k)];
        triangles->push_back(corners);
      }
      return 0;
    }
  }
  TriangulationRequest request{};
  InitTriangulation(&request, model, static_cast<std::int16_t>(polygon), 0);
  if (const int code = ::TriangulatePolygon(&request); code != 0) return code;
  PolygonTriangle* triangle = nullptr;
  for (int step = FirstTriangle(&request, &triangle); step == 0 && triangle; step = NextTriangle(&request, &triangle)) {
    std::int32_t edges[3];
    GetTriangleEdges(triangle, edges);
    RayTriangleCorners corners{};
    for (int k = 0; k < 3; ++k) corners.edge[k] = edges[k] - record.firstEdge;
    triangles->push_back(corners);
  }
  ReleaseTriangles(&request);
  if (cached) {
    if (Cuts().size() >= kMaxCachedCuts) Cuts().clear();
    CachedCut& cut = Cuts()[key];
    cut.inputs = std::move(inputs);
    cut.edges.clear();
    for (const RayTriangleCorners& t : *triangles) cut.edges.push_back({t.edge[0], t.edge[1], t.edge[2]});
  }
  return 0;
}

RayTriangle* RaySceneStages::AddRayTriangle(RayScene* scene, RaySurface* surface, const RayTriangleCorners& corners) {
  RayTriangle* triangle = nullptr;
  if (::AddRayTriangle(scene, corners.source, surface, &triangle) != 0) return nullptr;
  // A degenerate triangle stays out of the scene; its pixels trace nothing.
  if (!triangle) {
    triangle = AllocRayTriangle();
    if (triangle) *triangle = RayTriangle{};
  }
  return triangle;
}

int RaySceneStages::BuildRaySceneGrid(RayScene* scene) { return ::BuildRaySceneGrid(scene); }

int RaySceneStages::TracePixelRays(RayScene* scene, RayTriangle* triangle, const float (*corners)[3],
                                   std::uint8_t* bgr) {
  if (!scene || !triangle || !triangle->surface) return 1;
  return ::TracePixelRays(scene, triangle, corners, nullptr, nullptr, 0, bgr) == 0 ? 0 : 1;
}

int RaySceneStages::LookUpReflection(const RasterPolygon& polygon, const float* point, const std::int16_t* normal,
                                     std::uint8_t* bgr) {
  const LayerRecord* layer = FindReflectionLayer(polygon.layerList);
  if (!layer) return 1;
  if (seamPolygon_ != &polygon) {
    seamPolygon_ = &polygon;
    seam_ = 0;
  }
  SphereCoords coords{};
  // The pixel's own point lies in the polygon's plane.
  if (ReflectionLookup(point, polygon.centre, normal, polygon.halfDiagonal, polygon.normal, point, &seam_,
                       &coords) == 0)
    return 1;
  return SampleReflectionLayer(*layer, coords, bgr) == 0 ? 0 : 1;
}

void InstallRaySceneStages(RaySceneStages* stages) { installed = stages ? stages : &builtIn; }

RaySceneStages& RayScenes() { return *installed; }
