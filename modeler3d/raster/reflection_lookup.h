// Spherical reflection pictures: where a reflected view ray, or a ray
// leaving a traced object, meets the sphere around the reflecting object,
// as longitude and latitude of that direction in the world's orientation.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "raster/ray_grid.h"
#include "raster/raster_memory.h"

// 65536 is a full turn of longitude and the half turn of latitude.
struct SphereCoords {
  std::int32_t longitude;
  std::int32_t latitude;
  std::int32_t longitudeCopy;  // the longitude before the seam shift
};

// The camera's rotation, turning camera-space directions as the spherical
// projection turns them, so that automatic environment pictures and their
// look-ups agree.
extern Matrix4 ReflectionRotation;
// The scene's reflection scale: the reflection sphere's radius over the
// object's (3.0 unless the scene file gives another).
extern double ReflectionScale;
// The fast reflection mode: no seam handling.
extern bool FastReflections;

// Once per frame before the rows: the active camera's rotation.
void SetupReflectionLookup();
// The coordinates of a camera-space direction.
int DirectionToSphereCoords(const double direction[3], SphereCoords* out);
// The coordinates of the ray from a point seen on a sphere of the radius
// around centre; -1 when a vector cannot be normalised.
int RayToSphereCoords(const double point[3], const double ray[3], double radius, const float centre[3],
                      SphereCoords* out);
// The reflection of a pixel: point in camera space (eye at the origin),
// its 14-bit normal, the reflecting object's sphere and the polygon's plane
// (normal and a point). 1 with the result, 0 for a point at z = 0. seam
// keeps the side of the previous look-up of the span (0 at its start).
int ReflectionLookup(const float point[3], const float centre[3], const std::int16_t normal[3], double radius,
                     const float planeNormal[3], const float planePoint[3], int* seam, SphereCoords* out);

// The first spherical reflection map of a layer list, or NULL.
const LayerRecord* FindReflectionLayer(const LayerRecord* layers);
// The map's picture at the coordinates, blue, green, red; 0, or -1 when
// the layer has no picture.
int SampleReflectionLayer(const LayerRecord& layer, const SphereCoords& coords, std::uint8_t bgr[3]);
// The reflection of a traced hit: the surface's reflection map seen along
// the four rays from their points, averaged; all zero without a map.
int SampleHitReflection(const RayScene& scene, const RaySurface* surface, const double rays[4][3],
                        const double points[4][3], ColourVector* colour);
