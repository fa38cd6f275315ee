// Polygons enter the scan converter as edges: each edge oriented top to
// bottom with its depth encoded to 16 bits waits in the polygon bucket of
// its start row, and the polygon's depth plane is summed; on that row the
// edge becomes a RasterEdge with per-sub-row steps, inserted into its
// polygon's edge list in x order, the polygon onto the active list by depth.
#pragma once

#include <cstdint>

#include "raster/raster_records.h"

// Frame state of the frame renderer: edge anti-aliasing (x and y in quarter
// pixels), the nearest depth key and the depth scale of the frame.
extern std::uint8_t EdgeAntiAliasing;
extern double DepthScale;
// Anti-aliasing option bit 0: exact edge ends.
extern std::uint32_t AntiAliasOptions;
// The render setting that keeps layer chains off the edges.
extern std::uint8_t SuppressLayerChains;
// Edge lists ordered by start row first.
extern std::uint8_t RowOrderedEdges;
// The factor that turns a 16.16 depth back into camera depth.
extern double DepthUnscale;
// Counts the steps of the active-list search and the edges entered.
extern std::int32_t ActiveInsertions;
extern std::int32_t FrameEdgeCount;

// The screen points of the edges added this frame, up to 16 (x and y in
// pixels, the encoded depth); the caller resets the count.
struct OutlinePoint {
  float x;
  float y;
  float depth;
};
inline constexpr int kOutlineCapacity = 16;
extern OutlinePoint OutlineTable[kOutlineCapacity];
extern int OutlineCount;

struct ScreenVertex {
  std::int32_t x;
  std::int32_t y;
  std::int32_t value;
};

// 0x4000 .. 0xBFFF for a camera-space depth.
std::int32_t EncodeDepth(double z);
// The layer values of a vertex are its chain of work records, one per
// applied layer in layer order, each with the vertex's three map values in
// its first triple and its layer record.
void AddPolygonEdge(const ScreenVertex& first, const ScreenVertex& second, const std::uint16_t firstColour[3],
                    const std::uint16_t secondColour[3], RasterPolygon* polygon, int appliedLayers,
                    const std::uint16_t firstNormal[3], const std::uint16_t secondNormal[3],
                    RecordLink* firstLayers, RecordLink* secondLayers, double firstDepth, double secondDepth);
int ActivateRowEdges(int row);
// (x 16.16 pixels, y 16.16 pixels, depth 16.16) back into camera space.
void UnprojectScreenPoint(const std::int32_t screen[3], float result[3]);
// An unprojected point in the camera's own units, where the objects' centres,
// sizes and traced triangles are: x and y over the view window's half
// extents, depth over the camera distance, which keeps angles true.
void ScaleToView(const float point[3], float out[3]);
