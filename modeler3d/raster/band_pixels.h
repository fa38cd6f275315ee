// The flat span of the anti-aliased rows: one band of a polygon (its four
// corners on the row's top and bottom edges) drawn pixel by pixel from the
// coverage row, with depth from the polygon's plane, written straight,
// cross-faded with a surface within the depth tolerance, or handed to the
// fragment store when partly covered or transparent.
#pragma once

#include <cstdint>

#include "raster/raster_records.h"

// Set while the silhouette pass draws: visible pixels become opaque black.
extern std::uint8_t SilhouettePass;
// Draws each band one pixel wider on both sides.
extern std::uint8_t BandEdgeWidening;

inline constexpr std::uint32_t kPolygonMetal = 0x8;
inline constexpr std::uint32_t kPolygonConstantColour = 0x20;
inline constexpr std::uint32_t kPolygonHighlights = 0x40;
// Shading-word bits that send a polygon through its material layers; of
// them, the lighting multiplied by the layer colour, the reflection mode,
// the highlight scaling, and the bits that call for the layer modifiers.
inline constexpr std::uint32_t kLayeredShadingBits = 0x3303 | 0xC0 | 0xC00;
inline constexpr std::uint32_t kShadeByLayerColour = 0x3;
inline constexpr std::uint32_t kShadeReflection = 0x300;
inline constexpr std::uint32_t kShadeHighlightScale = 0xC00;
inline constexpr std::uint32_t kShadeModifiers = 0xC0 | 0xC00 | 0x3000;

std::uint16_t RenderBandPixels(RasterPolygon& polygon, const RasterEdge& topLeft, const RasterEdge& bottomLeft,
                               const RasterEdge& topRight, const RasterEdge& bottomRight, int one,
                               const void* layerEntries);
// One corner of a band's outline: a 16.16 sub-column and a 16-bit depth.
struct BandOutlineCorner {
  std::int32_t column;
  std::int32_t depth;
};
inline constexpr int kKeepRightOfBoundary = 1;
inline constexpr int kKeepLeftOfBoundary = 2;
// Clips an outline against the vertical line at a whole sub-column,
// inserting the crossings; keeps the part at or right of it (1) or left of
// it (2). Answers the output count (at most count + 1 corners are written).
int ClipBandToColumn(int boundary, const BandOutlineCorner* in, BandOutlineCorner* out, int count, int keep);

// Mode 1: the new surface is level with or behind the stored one; mode 2:
// in front (it then takes the depth).
void BlendNearDepth(int mode, int x, std::uint16_t z, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
