// The set-up of one band of a polygon (the slice between the top and bottom
// line of a pixel row) for the span kernels: its breakpoints (the distinct
// corner columns), eye-space points along its centre line and, when the
// polygon has material layers, the layers' mapping coordinates on the band's
// top and bottom outlines at every breakpoint, with shading attributes, world
// points and coverage heights on request.
#pragma once

#include <cstdint>

#include "raster/raster_memory.h"

struct BandCorner {
  std::int16_t row;     // sub-scanline (four to a pixel row)
  std::int32_t column;  // 16.16 screen column
  std::int32_t attribute4;
  std::uint16_t rowFraction;
  std::uint16_t secondRowFraction;
  struct {
    std::int32_t value;
    std::int32_t unused;
  } attributes[3];
  float eye[3];
  RecordLink* layerEntries;  // nodes whose records are the corner's RasterWorkRecords, in layer order
};

// Per breakpoint, attributes 1 to 4, each (value, step to the next breakpoint, value).
struct BandAttributeRecord {
  std::int32_t attribute[4][3];
};
struct BandWorldPoint {
  float point[3];
  float copy[3];
  float difference[3];  // to the next breakpoint's point
};

// What the band set-up reads of the frame: the projection scale (the view's
// scale over 4), the polygon's material layer count and the scene's scale
// factors per axis. The perspective flag is the view's PerspectiveOn.
struct SpanBandSettings {
  float projectionScale;
  std::int16_t layerCount;
  double worldScale[3];
};
extern SpanBandSettings BandSettings;

// Multiplies by the scene's scale factors.
void ScaleToWorld(const float in[3], float out[3]);

// Keys: the corners' integer columns (top-left <= top-right, bottom-left <=
// bottom-right). Answers the number of intervals (1 to 3), or 0 for fewer
// than two distinct keys or when work records cannot be had. Outputs that a
// request does not switch on may be null.
int SetUpSpanBand(std::int32_t keyTopLeft, std::int32_t keyBottomLeft, std::int32_t keyTopRight,
                  std::int32_t keyBottomRight, std::int32_t breakKeys[4], const BandCorner* topLeft,
                  const BandCorner* bottomLeft, const BandCorner* topRight, const BandCorner* bottomRight,
                  float centrePoints[4][3], float centreDifferences[3][3], float centreCopies[4][3],
                  int attributeRequest, BandAttributeRecord* topAttributes, BandAttributeRecord* bottomAttributes,
                  RecordLink** chain, int coverageRequest, double coverageHeights[4], double coverageSteps[3],
                  std::int32_t bottomSteeper[3], std::int32_t breakColumns[4], int worldRequest,
                  BandWorldPoint* topWorld, BandWorldPoint* bottomWorld);
