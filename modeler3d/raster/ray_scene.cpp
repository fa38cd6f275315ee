#include "raster/ray_scene.h"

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

int RaySceneStages::TriangulatePolygon(std::int16_t model, std::int32_t polygon, std::int32_t, int,
                                       std::vector<RayTriangleCorners>* triangles) {
  triangles->clear();
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return -1;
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
