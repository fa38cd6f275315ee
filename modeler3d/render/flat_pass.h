// The flat polygon pass: one light-model colour per polygon, taken at its
// first corner, and every corner sent through the clip pipeline (or straight
// to the projection stage) into the scan converter. Also the polygon-level
// operations the smooth path shares: completing a scan-converter polygon
// record with its shading values and depth plane, and the shift counts of a
// layer's map extent.
#pragma once

#include <cstdint>

#include "geometry/vector3.h"
#include "raster/raster_records.h"

// Flag bits of a completed polygon record.
inline constexpr std::uint32_t kPolygonCallerB = 0x4;
inline constexpr std::uint32_t kPolygonMetal = 0x8;
inline constexpr std::uint32_t kPolygonCallerD = 0x10;
inline constexpr std::uint32_t kPolygonUnlit = 0x20;
inline constexpr std::uint32_t kPolygonTransparent = 0x40;
inline constexpr std::uint32_t kPolygonPlainSurface = 0x80;
inline constexpr std::uint32_t kPolygonComplete = 0x400;
inline constexpr std::uint32_t kPolygonScreenLayer = 0x1000;
inline constexpr std::uint32_t kPolygonFacing = 0x2000;

struct PolygonShading {
  int callerFlagB;
  const float* centre;  // three floats
  double halfDiagonal;
  const std::uint8_t* colour;  // red, green, blue, transparency
  const std::uint16_t* flatColour;  // three words
  std::uint32_t packedLayers;
  int appliedLayers;
  Vector3 normal;
  int callerFlagD;
  int facing;
};

// What the object pass hands the flat pass.
struct FlatPassArguments {
  std::int16_t model;
  std::uint8_t colour[4];  // red, green, blue, transparency
  float centre[3];
  double halfDiagonal;
  bool insideOnly;
  bool mirrored;
  bool cornerNormalsValid;
  int shadingMode;
};

// Main polygons started this frame, less those the inside-only rule dropped.
extern std::int32_t FramePolygonCount;

// Converts the current object's polygons; stops early on a user break, a
// failed read or RasterOutOfMemory, keeping what was already emitted.
void RenderObjectPolygonsFlat(const FlatPassArguments& arguments);

// Stores the shading values and turns the accumulated plane normal into the
// depth plane over the outline points the edge stage recorded (OutlineTable).
void FillRasterPolygon(const PolygonShading& shading, RasterPolygon& record);
// 1 when the polygon (with the contours that follow it) may be shaded by a
// plane gradient: more than four sides in all, and flat (flag 0x20) or,
// with contours, all of them flat or every later polygon of the model one of
// the first polygon's contours.
int PolygonGradientTest(std::int16_t model, std::int32_t polygon, std::int32_t polygonCount, int sides, bool flat);
// Leading zero bits of the extent less 4, within 0..27 (27 for 0).
int MapLinkShift(std::uint32_t extent);
// The u and v shifts of a layer's map bounds.
void SetMapLinkShifts(std::int32_t minU, std::int32_t maxU, std::int32_t minV, std::int32_t maxV,
                      std::uint8_t shifts[2]);
