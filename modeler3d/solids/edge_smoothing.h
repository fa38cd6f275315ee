// Smooth and sharp edges of a mesh: each edge of the current object's model
// is classed as boundary, sharp crease or smooth by the angle between the two
// polygons that share it, and the object records whether it mixes both.
#pragma once

#include <cstdint>

// Edge classes in the two low bits of a model edge's flags word.
inline constexpr std::int16_t kEdgeBoundary = 0;
inline constexpr std::int16_t kEdgeSharp = 1;
inline constexpr std::int16_t kEdgeSmooth = 2;
// Polygon flag: none of its edges is smooth.
inline constexpr std::uint32_t kPolygonFaceted = 0x20;
// Polygons whose normals have a dot product above this are smooth neighbours.
inline constexpr float kSmoothCosine = 0.809f;

// Classifies the current object's model edges; 1 always. With mode 1 an
// edge of a polygon of five or more sides is never smooth.
int ClassifyMeshEdges(int mode);
// 1 when a vertex that starts one of the polygon's edges also starts an edge
// of another polygon of the model.
int PolygonSharesVertex(std::int16_t model, std::int32_t polygon);
int SetObjectMixedSmoothing(std::int16_t handle, int value);
int SetObjectEdgesClassified(std::int16_t handle, int value);
