// The ray tracer as the scene pass and the shaded span meet it: a refracting
// object's polygons become the triangles of a ray scene with a surface
// record each, and the pixels of its polygons are traced through it; the
// pixels of reflecting polygons look their reflection up in the spherical
// reflection picture. Tests put their own stages in.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/polygon_triangulation.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"

#include "raster/ray_tracer.h"
#include "raster/reflection_lookup.h"

struct RayTriangleCorners {
  std::int32_t edge[3];  // the model's edge indices of the three corners
  RayTriangleSource source;  // their camera-space points and normals
};

// The reflection strength of refracting surfaces.
extern double RayReflectionStrength;

class RaySceneStages {
 public:
  virtual ~RaySceneStages() = default;
  // 0 with a new empty scene, -1 without memory.
  virtual int CreateRayScene(RayScene** scene);
  // The object's centre and radius, kept for the reflection sampling.
  virtual void SetRaySceneView(RayScene* scene, const float centre[3], double radius);
  // The polygon (edges from firstEdge) and the contours that follow it as
  // triangles of its corners (edge indices within the model): 0, or a code
  // to pass on.
  virtual int TriangulatePolygon(std::int16_t model, std::int32_t polygon, std::int32_t firstEdge, int sides,
                                 std::vector<RayTriangleCorners>* triangles);
  // A triangle of the scene tied to its surface; null without memory.
  virtual RayTriangle* AddRayTriangle(RayScene* scene, RaySurface* surface, const RayTriangleCorners& corners);
  // Files the scene's triangles into its grid: 0, or a code.
  virtual int BuildRaySceneGrid(RayScene* scene);
  // The traced colour of a pixel of a refracting polygon, blue, green, red,
  // from the four corners of its footprint in camera space: 0 when written,
  // nonzero when the tracer gives none (the span keeps its colour).
  virtual int TracePixelRays(RayScene* scene, RayTriangle* triangle, const float (*corners)[3], std::uint8_t bgr[3]);
  // The reflection colour at a pixel of a polygon with reflection-map bits,
  // blue, green, red: 0 when written, nonzero when there is none.
  virtual int LookUpReflection(const RasterPolygon& polygon, const float point[3], const std::int16_t normal[3],
                               std::uint8_t bgr[3]);

 private:
  PolygonRings rings_;  // the last polygon's, its storage kept for the next
  const RasterPolygon* seamPolygon_ = nullptr;
  int seam_ = 0;
};

// Null puts the built-in stand-ins back.
void InstallRaySceneStages(RaySceneStages* stages);
RaySceneStages& RayScenes();
