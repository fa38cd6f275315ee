// The span stages that the coverage builder hands each closed group of edges
// to when it is shaded per pixel, and the layer shading of the flat bands
// and the quick spans. The program installs its stages; tests install
// recording fakes.
#pragma once

#include <cstdint>

#include "raster/raster_records.h"

inline constexpr int kCrossingsPerSubRow = 128;
// Where each edge crosses the middle of each of the row's four sub-rows (x
// in 16.16 quarter pixels), with a count per sub-row.
struct CrossingTable {
  std::uint32_t x[4][kCrossingsPerSubRow];
  int count[4];
};

class SpanStages {
 public:
  virtual ~SpanStages() = default;
  virtual void RasteriseShadedSpan(RasterPolygon& polygon, const RasterEdge& leftBefore, const RasterEdge& leftAfter,
                                   const RasterEdge& rightBefore, const RasterEdge& rightAfter, int fog,
                                   const CrossingTable& crossings) = 0;
  // The layer-by-layer shading of an anti-aliased band's pixels.
  virtual void ShadeLayeredBand(RasterPolygon& polygon, const RasterEdge& topLeft, const RasterEdge& bottomLeft,
                                const RasterEdge& topRight, const RasterEdge& bottomRight, int fog,
                                const void* layerEntries) = 0;
  // One layer of a quick span's pixel: the layer's material texture read at
  // texel (u, v) as a point footprint into blue, green, red, alpha. 0 when
  // the layer's material is disabled (the pixel's later layers are skipped).
  virtual int SampleLayerTexel(const RasterWorkRecord& layer, std::int32_t u, std::int32_t v,
                               std::uint8_t bgra[4]) = 0;
};

// Installs the stages (null restores the inert ones, which draw nothing).
void InstallSpanStages(SpanStages* stages);
SpanStages& Spans();
