// The four wireframe symbols of lights and cameras (bulb, distant light,
// spot light, camera), built once at start-up into two process-wide tables
// and handed out as copies.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"

struct SymbolShapeCounts {
  std::int32_t polylines;
  std::int32_t indices;
  std::int32_t vertices;
};

inline constexpr int kSymbolCamera = 100;
// The largest light symbol (spot) and the camera symbol.
inline constexpr int kLightSymbolMaxPolylines = 8;
inline constexpr int kLightSymbolMaxIndices = 66;
inline constexpr int kLightSymbolMaxVertices = 66;
inline constexpr int kCameraSymbolPolylines = 10;
inline constexpr int kCameraSymbolIndices = 56;
inline constexpr int kCameraSymbolVertices = 40;

inline constexpr int kSymbolVertexTableSize = 179;
inline constexpr int kSymbolIndexTableSize = 230;

// Null until the first BuildSymbolShapes.
extern Vector3* SymbolVertexTable;
extern std::uint16_t* SymbolIndexTable;

// 1 when both tables were allocated and filled, 0 otherwise.
int BuildSymbolShapes();
// Copies the symbol of the kind (low 8 bits: 0, 1, 2 or 100): counts first,
// then lengths, indices and vertices to the buffers that are not null.
// 0 and nothing written for an unknown kind or absent tables.
int GetSymbolShape(int kind, Vector3* vertices, std::uint16_t* indices, std::uint16_t* lengths,
                   SymbolShapeCounts* counts);
