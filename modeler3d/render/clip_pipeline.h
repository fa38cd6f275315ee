// The view-volume clip pipeline: one Sutherland-Hodgman stage per bounding
// plane (left, upper y, right, lower y, near, and the mirror plane while a
// mirror picture renders), each keeping the polygon's first and previous
// vertex and passing on crossing points and inside vertices, ending in the
// raster projection stage that builds the polygon's edges.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "geometry/vector3.h"
#include "raster/raster_memory.h"

struct RasterPolygon;

// The map-coordinate block that travels with each vertex; the chain holds
// one work record per applied layer.
struct MapBlock {
  std::uint32_t word0;
  RecordLink* chain;
  std::uint32_t words[3];
};

struct ClipVertex {
  Vector3 position;
  std::array<std::uint16_t, 4> colour;
  std::int32_t polygonReference;  // -1 for a crossing point
  std::int32_t sceneVertex;       // -1 for a crossing point
  std::array<std::uint16_t, 4> secondary;
  MapBlock map;
  RasterPolygon* polygon;
  RasterNode* mapList;
};

struct ClipStageState {
  std::uint8_t hasFirst;
  std::uint8_t previousInside;
  ClipVertex first;
  ClipVertex previous;
};

// The projection stage's memory of the polygon: the first vertex and the
// previous vertex's screen point and depth.
struct ProjectionStageState {
  std::uint8_t hasFirst;
  ClipVertex first;
  ClipVertex previous;
  std::int32_t previousX;
  std::int32_t previousY;
  std::int32_t previousValue;
  double previousDepth;
};

enum ClipStage { kStageLeft, kStageUpperY, kStageRight, kStageLowerY, kStageNear, kStageMirror, kClipStageCount };

// The spherical pipeline's memory of the polygon: its first and previous
// vertex in camera space, and where the previous vertex and the last seam
// crossing landed on the panorama.
struct SphericalPoint {
  double x;
  double y;
  double depth;
  ClipVertex vertex;
};

struct SphericalStageState {
  std::uint8_t hasPrevious;
  std::uint8_t active;
  int crossings;
  ClipVertex firstVertex;
  ClipVertex previousVertex;
  SphericalPoint first;
  SphericalPoint last;
  SphericalPoint crossing;
};

struct ClipPipelineState {
  std::array<ClipStageState, kClipStageCount> stages;
  ProjectionStageState projection;
  SphericalStageState spherical;
  // Where surviving vertices go; the raster projection stage unless replaced.
  std::function<void(ClipVertex&)> output;
  // Clears every has-first flag for a new polygon.
  void BeginPolygon();
};

// The pass that converts an object's polygons provides the state.
extern ClipPipelineState* CurrentClipState;
// Bit 0: near-plane clipping on.
extern std::uint32_t ClipOptionBits;
// The mirror plane a, b, c, d in clip space, valid while MirrorFrameFlag is set.
extern float MirrorPlane[4];
// The current polygon's shading flags and its count of picture-map links.
extern std::uint32_t PolygonShadingFlags;
extern int PolygonMapLinkCount;
// Set while the polygon is a contour (a hole) of the one before it: its
// crossing points do not widen the layers' bounds.
extern std::uint8_t ContourPolygon;

void ClipToLeftPlane(ClipVertex& vertex);
void ClipToUpperYPlane(ClipVertex& vertex);
void ClipToRightPlane(ClipVertex& vertex);
void ClipToLowerYPlane(ClipVertex& vertex);
void ClipToNearPlane(ClipVertex& vertex);
void ClipToMirrorPlane(ClipVertex& vertex);
// Closes the polygon in every stage; the vertex's map record list is updated.
// A polygon that went through the spherical pipeline is closed there.
void FlushClipPipeline(ClipVertex& last);

// The spherical pipeline, in place of the clip stages while the spherical
// projection renders an environment picture: a camera-space vertex, its
// edge from the previous one subdivided while the two directions are
// further apart than the subdivision angle, and edges that cross the
// panorama's seam split at its borders (a polygon round a pole closed along
// the top or bottom row).
void AddSphericalVertex(ClipVertex& vertex);
void FlushSphericalPipeline(ClipVertex& last);
// pi / (c + 1), c = min(36, 2 x edges that still fit / edges in the store),
// the hidden meshes' edges counting as room; the pipeline's angle.
extern double SphericalSubdivisionAngle;
void SetSphericalSubdivisionAngle();
