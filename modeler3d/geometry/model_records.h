// The records of the model store: models, polygons, edges, vertices and the
// per-corner vector records. Fields in their stored order; sizes are fixed.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"

struct ModelRecord {
  Vector3 minCorner;
  Vector3 maxCorner;
  std::int32_t firstPolygon;
  std::int32_t firstEdge;
  std::int32_t firstVertex;
  std::int16_t firstLinkEntry;
  std::int16_t spare1;
  std::int32_t firstVectorRecord;
  std::uint16_t polygonCount;
  std::uint16_t edgeCount;
  std::uint16_t vertexCount;
  std::int16_t linkCount;
  std::int32_t vectorRecordCount;
  std::uint8_t byteValue;
  std::uint8_t leadingLinkCount;
  std::int16_t spare2;
  std::uint32_t flags;
};
static_assert(sizeof(ModelRecord) == 64);

inline constexpr std::uint32_t kModelMarkedForRemoval = 0x1;
inline constexpr std::uint32_t kModelBoundingBoxMarked = 0x2;

// The 32-bit value sits directly behind the 16-bit fields, so the record is
// packed to 2-byte alignment.
#pragma pack(push, 2)
struct ModelPolygon {
  std::uint16_t sideCount;
  std::int16_t linkSlot;
  std::int16_t vectorsPerSide;
  std::int32_t value;
  std::int16_t spare1;
  std::uint32_t flags;
  std::uint32_t spare2;
};
#pragma pack(pop)
static_assert(sizeof(ModelPolygon) == 20);

struct ModelEdge {
  std::uint16_t vertex;
  std::int16_t spare1;
  std::int32_t vectorIndex;
  Vector3 edgeVector;
  std::int16_t value;
  std::int16_t spare2;
};
static_assert(sizeof(ModelEdge) == 24);

using ModelVertex = Vector3;
using ModelNormal = Vector3;
static_assert(sizeof(ModelVertex) == 12);

// Model index of the scratch model while it is open; -1 names no model.
inline constexpr std::int16_t kScratchIndex = -2;
