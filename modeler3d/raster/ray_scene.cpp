#include "raster/ray_scene.h"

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

int RaySceneStages::TriangulatePolygon(std::int16_t, std::int32_t, std::int32_t firstEdge, int sides,
                                       std::vector<RayTriangleCorners>* triangles) {
  triangles->clear();
  for (int k = 1; k + 1 < sides; ++k) triangles->push_back({{firstEdge, firstEdge + k, firstEdge + k + 1}});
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
