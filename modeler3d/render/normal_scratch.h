// Shading normals of one polygon's corners outside the render passes: the
// polygon normals of the whole model averaged per vertex in a scratch array
// of 28-byte records that grows on demand, and the release of the
// renderer's memory when that array cannot grow.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct ScratchRecord {
  float normal[3];
  std::int32_t count;
  float projected[3];
};
static_assert(sizeof(ScratchRecord) == 28);

inline constexpr int kScratchCameraSpace = 0x1;
inline constexpr int kScratchNoNormals = 0x2;
inline constexpr int kScratchNoProjected = 0x4;

// Scene-context error codes of the scratch array.
inline constexpr int kScratchCannotGrow = 13;
inline constexpr int kScratchIndexOutOfRange = 19;
inline constexpr int kScratchUnavailable = 20;

// 1 with one normal per corner; 0 for fewer than 3 sides, a missing model,
// polygon or edge, or no scratch array.
int GetPolygonCornerNormals(std::int16_t model, std::int32_t polygon, std::span<Vector3> out, int reversed);
// Unit normal of the transformed (and, with projected normals, projected)
// corners, three at a time until a window is not degenerate.
void GetProjectedPolygonNormal(Vector3* out, std::int16_t model, std::int32_t polygon, std::int32_t firstEdge,
                               const Matrix4& matrix);
// 1; 0 when a polygon or edge cannot be read or the user stops.
int AccumulateVertexNormals(std::int16_t model, int polygonCount, int vertexCount, int reversed, int modeFlags);
void AverageScratchRecord(ScratchRecord& record);
// 0 when the array holds n records; 1 when it cannot be had or grown.
int EnsureScratchCapacity(std::uint32_t n);
// 0; kScratchIndexOutOfRange (reported) for an index beyond the capacity,
// nothing copied.
int ReadScratchRecord(ScratchRecord* record, std::uint32_t index);
int WriteScratchRecord(const ScratchRecord* record, std::uint32_t index);
// The last valid index of the scratch array; 0 without one.
std::uint32_t ScratchCapacity();
void ReleaseScratchArray();
void ReleaseRenderMemory();
void ClearRenderError();
