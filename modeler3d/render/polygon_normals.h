// Polygon normals of one model in camera or model space and the averaged
// vertex normals of the smooth path: every vertex sums the normals of the
// polygons that meet there; a vertex on only two polygons takes its normal
// from finished neighbours by barycentric weights, so that a crease is not
// shaded with one polygon's normal alone.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/vector3.h"

// One per model vertex. count is made negative once the record is finished;
// the two slots keep the first two polygons met, with the vertex's corner
// and the polygon's first and last edge (model-relative edge numbers).
struct AveragedNormalRecord {
  float normal[3];
  float second[3];
  std::int32_t count;
  std::int16_t polygon[2];
  std::int16_t corner[2];
  std::int16_t firstEdge[2];
  std::int16_t lastEdge[2];
};
static_assert(sizeof(AveragedNormalRecord) == 44);

// Bit 0: camera-space points of the current scene vertices; clear: model
// space. Bit 1: compute nothing. Answers 1.
inline constexpr int kNormalsCameraSpace = 0x1;
inline constexpr int kNormalsNone = 0x2;
int ComputePolygonNormals(std::int16_t model, std::span<Vector3> normals, bool mirrored, int flags);
// Newell's normal of the corner points, unit length, (0, 0, 0) below 1e-8;
// negated when reversed and again while a mirror picture is rendered.
Vector3 NewellNormalOfPoints(std::span<const Vector3> points, bool reverse);
// Model-space normal of the polygon whose corners are the model's edges
// from firstEdge on. Answers 1.
int NewellNormal(std::int16_t model, std::int32_t firstEdge, int sides, Vector3* out, bool reverse);
// The same of the corners' camera points after the perspective projection.
int ProjectedPolygonNormal(std::int16_t model, std::int32_t firstEdge, int sides, Vector3* out, bool reverse);

// Bit 0: repair two-polygon vertices; bit 1: positions only; bit 2: no
// second vectors. Answers 1, or 0 when a polygon or edge cannot be read.
inline constexpr int kAverageRepair = 0x1;
inline constexpr int kAveragePositionsOnly = 0x2;
inline constexpr int kAverageNoSecond = 0x4;
int AccumulateAveragedNormals(std::int16_t model, int polygonCount, int vertexCount, int flags,
                              std::span<AveragedNormalRecord> records, std::span<const Vector3> polygonNormals);
void FinishAveragedNormal(AveragedNormalRecord& record);
void FinishVertexNormals(std::int16_t model, std::span<AveragedNormalRecord> records, int flags);
// For a vertex that one polygon meets (corners firstCorner .. lastCorner):
// its normal from three finished corners; 0 when one is missing.
int FillNormalFromNeighbours(std::int16_t model, int firstCorner, int lastCorner, int corner, int vertex,
                             std::span<AveragedNormalRecord> records, AveragedNormalRecord& out);
// Barycentric weights of the vertex in the neighbours' screen triangle; 0
// when the triangle is degenerate in every plane or a weight exceeds 1.25.
int InterpolateNormalAtVertex(const int neighbours[3], int vertex, AveragedNormalRecord& out,
                              std::span<const AveragedNormalRecord> records);
