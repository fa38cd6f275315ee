// Refraction ray tracing of transparent objects: a pixel's footprint on a
// refracting triangle is refracted into the object, followed from surface
// to surface through the ray grid (refracting on the way out, reflecting
// where refraction is impossible) and coloured where it leaves from the
// last surface's reflection picture; where the footprint's rays disagree it
// is cut into four and traced again, as far as the quality allows.
#pragma once

#include <cstdint>

#include "raster/ray_grid.h"
#include "raster/raster_memory.h"

// Forced subdivisions a, subdivision limit b and ray levels n of a quality level.
struct RayQuality {
  int forced;
  int limit;
  int levels;
};
// 0, or -1 for a level without an entry.
int GetRayQuality(int level, RayQuality* out);

// 0 with a new scene (empty list, zeroed word), -1 without memory.
int CreateRayScene(RayScene** scene);
void SetRaySceneView(RayScene* scene, const float centre[3], double radius, double value);
void GetRaySceneView(const RayScene& scene, float centre[3], double* radius, double* value);

// Three corners of a triangulated polygon in camera space with their
// normals, and the polygon's reference vector for the facing.
struct RayTriangleSource {
  float point[3][3];
  float normal[3][3];
  std::int32_t reference[3];
};
// 0 with the triangle on the scene's list, 0 with *out NULL for a degenerate
// triangle (dropped), -1 without memory.
int AddRayTriangle(RayScene* scene, const RayTriangleSource& source, RaySurface* surface, RayTriangle** out);
// The grid over all triangles (4 cells a triangle, 100 to 30000) with every
// triangle filed: 0, or the grid's code.
int BuildRaySceneGrid(RayScene* scene);

// Same record, or equal index, reflection, transparency and layers.
bool SurfacesEqual(const RaySurface* a, const RaySurface* b);
bool AllSurfacesEqual(const RaySurface* const* surfaces, int count);

// What the tracer calls for colours: the escape colour of rays leaving the
// object and the light at a shaded hit. Tests put their own in.
class RayColourSource {
 public:
  virtual ~RayColourSource() = default;
  // The surface's reflection picture seen along up to four rays from their
  // points, as a colour vector; missing is set when the rays' surfaces
  // share no reflection picture.
  virtual int SampleEscape(const RayScene& scene, const RaySurface* const surfaces[4], const double rays[4][3],
                           const double points[4][3], ColourVector* colour, bool* missing);
  // Diffuse and highlight colour (red, green, blue) of a hit with the traced colour passed in.
  virtual void EvaluateHitLight(const RaySurface& surface, const double point[3], const std::int16_t normal[3],
                                const std::uint8_t tracedRgb[3], std::uint8_t diffuse[3], std::uint8_t highlight[3]);
};
// Null puts the built-in source back.
void InstallRayColourSource(RayColourSource* source);

// The traced colour of a pixel, blue, green, red: 0, -1 for a bad quality
// level or a numeric failure, or a step's code. Corners are camera-space
// points of the pixel's footprint; normals (14-bit) with indices give extra
// normal samples, sampleCount of them (0: none).
int TracePixelRays(RayScene* scene, RayTriangle* triangle, const float corners[4][3], const std::int16_t (*normals)[3],
                   const int* sampleIndices, int sampleCount, std::uint8_t bgr[3]);
