// Vertex normal groups of a mesh smoothed by groups: each vertex gets one
// normal per set of its faces joined across smooth edges (edge flag 0x2),
// so hard edges stay sharp. Records come from free lists cut out of 64 KB
// pool blocks and are released all at once after each object.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/vector3.h"
#include "render/polygon_normals.h"
#include "solids/edge_smoothing.h"

struct NeighbourNode {
  NeighbourNode* next;
  std::int32_t vertex;
};
struct FaceNode {
  FaceNode* next;
  std::int16_t polygon;
};
// The averaged part keeps the layout of AveragedNormalRecord, so a group can
// stand where such a record is expected.
struct NormalGroup {
  NormalGroup* next;
  NeighbourNode* neighbours;
  FaceNode* faces;
  AveragedNormalRecord data;
};

// Count given to a group made at a hard corner.
inline constexpr std::int32_t kHardCornerCount = 10;
inline constexpr std::uint32_t kNormalGroupBlockBytes = 65528;
// Pool blocks one build may hold; the next one is refused as out of memory.
inline constexpr int kNormalGroupBlockLimit = 256;
inline constexpr int kGroupsNoProjected = 0x4;

// 0, or -2 when a pool block cannot be had; the table holds one group per
// model vertex, the head of that vertex's chain.
int BuildNormalGroups(std::int16_t model, int modeFlags, std::span<const Vector3> polygonNormals,
                      std::span<NormalGroup>* table, bool mirrored);
int BuildNormalGroupsUnmirrored(std::int16_t model, int modeFlags, std::span<const Vector3> polygonNormals,
                                std::span<NormalGroup>* table);
// The normal of the vertex's group that holds the polygon; (0, 0, 1) when none.
void FindGroupNormal(std::span<const NormalGroup> table, int polygon, int vertex, Vector3* out);
// The group's averaged part; without a group only the vectors, (0, 0, 1).
void FindGroupRecord(std::span<const NormalGroup> table, int polygon, int vertex, AveragedNormalRecord* out);
int ReleaseNormalGroups();
// Blocks held by the groups now (for tests and the release check).
int NormalGroupBlockCount();
// One more block on the unit's list: false when the list is full or no pool
// can be had.
bool TakeNormalGroupBlock();

// Plain normals of a model for drawing outside a render: one unit normal per
// polygon and the averaged normal of every vertex, both in model space. 1, or
// 0 when the model or its polygons cannot be read.
int GetModelNormalArrays(std::int16_t model, std::vector<Vector3>* polygonNormals, std::vector<Vector3>* vertexNormals);
