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

// Triangles and quadrilaterals are cut directly; outlines past them by the
// greedy search, whose cost grows with the square of their corners. A render
// cuts each refracting polygon once a frame (the mirror pictures' frames
// too), so the greedy cuts are kept, each with the rings it was made from,
// and taken again only while those rings are unchanged.
struct CachedCut {
  PolygonRings rings;
  std::vector<std::array<std::int32_t, 3>> edges;
};

std::map<std::pair<std::int16_t, std::int32_t>, CachedCut>& Cuts() {
  static std::map<std::pair<std::int16_t, std::int32_t>, CachedCut> cuts;
  return cuts;
}

constexpr std::size_t kMaxCachedCuts = 4096;

void PushCorners(const std::int32_t edges[3], std::int32_t firstEdge, std::vector<RayTriangleCorners>* triangles) {
  RayTriangleCorners corners{};
  for (int k = 0; k < 3; ++k) corners.edge[k] = edges[k] - firstEdge;
  triangles->push_back(corners);
}

}  // namespace

int RaySceneStages::TriangulatePolygon(std::int16_t model, std::int32_t polygon, std::int32_t firstEdge, int,
                                       std::vector<RayTriangleCorners>* triangles) {
  triangles->clear();
  PolygonRings& rings = rings_;
  if (ReadPolygonRings(model, static_cast<std::int16_t>(polygon), 0, &rings, firstEdge) != 0) return -1;
  PolygonTriangle direct[2];
  if (const int n = DirectTriangles(rings, direct); n > 0) {
    for (int k = 0; k < n; ++k) PushCorners(direct[k].edge, rings.firstEdge, triangles);
    return 0;
  }
  const auto key = std::make_pair(model, polygon);
  if (const auto at = Cuts().find(key); at != Cuts().end() && at->second.rings == rings) {
    for (const auto& e : at->second.edges) PushCorners(e.data(), 0, triangles);
    return 0;
  }
  TriangulationRequest request{};
  InitTriangulation(&request, model, static_cast<std::int16_t>(polygon), 0);
  if (const int code = TriangulateRings(rings, &request); code != 0) return code;
  PolygonTriangle* triangle = nullptr;
  for (int step = FirstTriangle(&request, &triangle); step == 0 && triangle; step = NextTriangle(&request, &triangle))
    PushCorners(triangle->edge, rings.firstEdge, triangles);
  ReleaseTriangles(&request);
  if (Cuts().size() >= kMaxCachedCuts) Cuts().clear();
  CachedCut& cut = Cuts()[key];
  cut.rings = rings;
  cut.edges.clear();
  for (const RayTriangleCorners& t : *triangles) cut.edges.push_back({t.edge[0], t.edge[1], t.edge[2]});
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
