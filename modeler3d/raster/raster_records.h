// The scan converter's polygon and edge records. Both come from the raster
// work memory; each record's owner link is also its list node: edges of a
// polygon are linked through their owner links in ascending x, and the
// active polygons through theirs.
#pragma once

#include <cstdint>

#include "raster/raster_memory.h"

struct RasterPolygon {
  RecordLink* owner;
  std::int32_t marker;
  std::int32_t words[2];
  std::uint32_t flags;
  std::uint32_t shadingWord;
  std::uint16_t appliedLayerCount;
  LayerRecord* layerList;
  std::uint16_t highlight;
  std::uint16_t shininess;
  std::uint16_t surfaceId;
  std::uint32_t pixelWord;
  float centre[3];
  float halfDiagonal;
  std::uint8_t baseColour[4];
  float normal[3];
  std::uint32_t spare;
  std::uint16_t pendingEdgeCount;
  RecordLink* edgeList;
  float plane[4];
  float depthStepPerPixel;
  float depthStepPerColumn;
  float depthStepPerRow;
  std::uint16_t reflectivity;
  std::uint16_t tint[3];
  // A triangle of a polygon with its own refracting link: the object's ray
  // scene and the triangle's record in it.
  RayScene* rayScene;
  RayTriangle* rayTriangle;
};
inline constexpr std::uint32_t kPolygonPerPixel = 0x2;
inline constexpr std::uint32_t kPolygonSecondaryStepped = 0x10;
inline constexpr std::uint32_t kPolygonPlainSecondary = 0x40;
inline constexpr std::uint32_t kPolygonSimple = 0x80;
inline constexpr std::uint32_t kPolygonActive = 0x100;
inline constexpr std::uint32_t kPolygonHidden = 0x400;
// Per-pixel polygons whose vertices carry a secondary vector (a ray scene's
// volume surfaces share the bit).
inline constexpr std::uint32_t kPolygonSecondaryVector = 0x10000;

// Six (value, step) texture coordinate pairs of an edge after a leading word.
struct EdgeMapDeltas {
  RecordLink* owner;
  std::int32_t pairs[6][2];
};

struct RasterEdge {
  RecordLink* owner;
  std::int16_t count;
  std::uint16_t y;
  std::int32_t x;
  std::int32_t dx;
  std::int32_t depth;
  std::int32_t depthStep;
  std::int32_t normal[3][2];
  std::int32_t fourth;
  std::int32_t fourthStep;
  std::int32_t reserved[2];
  std::uint16_t startFraction;
  std::uint16_t endFraction;
  std::int32_t secondary[3][2];
  float point[3];
  float direction[3];
  float start[3];
  float ratio;
  float rowsTravelled;
  EdgeMapDeltas* texture;
  std::int32_t spareWord;
  RecordLink* layers;
  std::int32_t slope;
};

// A quick edge, stepped once per row by the span fill: 16.16 column, depth and
// red, green, blue, alpha, each with its step per row.
struct QuickEdgeRecord {
  RecordLink* owner;
  std::int32_t rowsLeft;
  std::int32_t column;
  std::int32_t columnStep;
  std::int32_t depth;
  std::int32_t depthStep;
  std::int32_t colour[4][2];
  RecordLink* layers;
};
inline constexpr int kRed = 0, kGreen = 1, kBlue = 2, kAlpha = 3;

QuickEdgeRecord* AllocQuickEdgeRecord();
QuickEdgeRecord* FreeQuickEdgeRecord(QuickEdgeRecord* edge);

// An edge waiting in the polygon bucket of its start row.
struct PendingEdge {
  RecordLink* owner;
  RasterPolygon* polygon;
  std::int32_t startX;
  std::int32_t startY;
  std::int32_t startDepth;
  std::int32_t endX;
  std::int32_t endY;
  std::int32_t endDepth;
  std::uint16_t firstStart[4];
  std::uint16_t firstEnd[4];
  std::uint16_t secondStart[3];
  std::uint16_t secondEnd[3];
  TextureEnds* texture;
  RecordLink* layers;
};

PendingEdge* AllocPendingEdge();
PendingEdge* FreePendingEdge(PendingEdge* edge);
RasterEdge* AllocEdgeRecord();
RasterEdge* FreeEdgeRecord(RasterEdge* edge);
EdgeMapDeltas* AllocEdgeMapDeltas();
EdgeMapDeltas* FreeEdgeMapDeltas(EdgeMapDeltas* deltas);
RasterPolygon* AllocPolygonRecord();
// Gives back the polygon record; its layer records are the flat pass's.
RasterPolygon* FreePolygonRecordWithLinks(RasterPolygon* polygon);
