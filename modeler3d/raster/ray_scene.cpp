#include "raster/ray_scene.h"

#include "geometry/model_store.h"
#include "raster/polygon_triangulation.h"
#include "raster/raster_records.h"

double RayReflectionStrength = 0;

namespace {

RaySceneStages builtIn;
RaySceneStages* installed = &builtIn;

}  // namespace

int RaySceneStages::CreateRayScene(RayScene** scene) {
  *scene = AllocRayScene();
  return *scene ? 0 : -1;
}

void RaySceneStages::SetRaySceneView(RayScene*, const float*, double) {}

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
    triangles->push_back({{edges[0] - record.firstEdge, edges[1] - record.firstEdge, edges[2] - record.firstEdge}});
  }
  ReleaseTriangles(&request);
  return 0;
}

RayTriangle* RaySceneStages::AddRayTriangle(RayScene*, RaySurface*, const RayTriangleCorners&) {
  return AllocRayTriangle();
}

int RaySceneStages::BuildRaySceneGrid(RayScene*) { return 0; }

int RaySceneStages::TracePixelRays(RayScene*, RayTriangle*, const float*, std::uint8_t*) { return 1; }

int RaySceneStages::LookUpReflection(const RasterPolygon&, const float*, const std::int16_t*, std::uint8_t*) {
  return 1;
}

void InstallRaySceneStages(RaySceneStages* stages) { installed = stages ? stages : &builtIn; }

RaySceneStages& RayScenes() { return *installed; }
