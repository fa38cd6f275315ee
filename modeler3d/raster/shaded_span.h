// The shaded span of polygons whose normal is interpolated per pixel: one
// closed edge group on the current row, each covered pixel's depth tested
// against the row, its normal and 3D point lit by the per-pixel light, and
// the colour written into the row (fully covered and opaque) or added as a
// fragment.
#pragma once

#include "raster/span_stages.h"

// Margin kept inside a span's depth range, in 16-bit depth units.
inline constexpr int kShadedDepthMargin = 5;

// One shadow sample of the frame's lights for the pixel being shaded: its
// colour scale (256 whole) and its weight (64 whole).
struct ShadowSampleRecord {
  std::uint16_t colourScale;
  std::uint16_t weight;
};
// The pixel's shadow samples: one of full colour and weight 64, the shadow
// factor itself coming from each light's shadow look-up inside the light
// evaluation. Answers the count.
int SampleSpanShadows(ShadowSampleRecord* samples, int capacity);

void RasteriseShadedSpan(RasterPolygon& polygon, const RasterEdge& leftBefore, const RasterEdge& leftAfter,
                         const RasterEdge& rightBefore, const RasterEdge& rightAfter, int fog,
                         const CrossingTable& crossings);

// Visibility of a pixel at depth z against the stored depth and surface:
// -1 hidden, 0 in front, 1 and 2 touching (behind and in front).
int ShadedVisibility(std::uint16_t z, std::uint16_t stored, bool sameSurface, std::uint16_t tolerance);
