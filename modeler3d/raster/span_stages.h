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

// What the layers of one pixel give the band pixel renderer.
struct LayerShade {
  std::uint8_t colour[3];
  std::uint8_t entry[3];
  int opacity;
  int highlight;
  int glow;
};

// The span stages; this base draws the shaded spans and nothing else (no
// layered bands, every layer disabled). The built-in stages are the texture
// stages, which shade the layers too.
class SpanStages {
 public:
  virtual ~SpanStages() = default;
  virtual void RasteriseShadedSpan(RasterPolygon& polygon, const RasterEdge& leftBefore, const RasterEdge& leftAfter,
                                   const RasterEdge& rightBefore, const RasterEdge& rightAfter, int fog,
                                   const CrossingTable& crossings);
  // The band set-up of a polygon shaded through its material layers; 0
  // draws nothing of the band. EndLayeredBand gives back what it took.
  virtual int SetUpLayeredBand(RasterPolygon& polygon, const RasterEdge& topLeft, const RasterEdge& bottomLeft,
                               const RasterEdge& topRight, const RasterEdge& bottomRight);
  virtual void EndLayeredBand();
  // One visible pixel's layers sampled, masked and composited over the
  // polygon's constant colour into shade.colour (red, green, blue), with the
  // current single layer's entry colour; with modifiers, the opacity,
  // highlight and glow factors adjusted from 255, 255 and 0.
  virtual void ShadeLayeredPixel(RasterPolygon& polygon, int x, std::uint16_t mask, std::uint16_t depth,
                                 const void* layerEntries, bool modifiers, LayerShade& shade);
  // One layer of a quick span's pixel: the layer's material texture read at
  // texel (u, v) as a point footprint into blue, green, red, alpha. 0 when
  // the layer's material is disabled (the pixel's later layers are skipped).
  virtual int SampleLayerTexel(const RasterWorkRecord& layer, std::int32_t u, std::int32_t v,
                               std::uint8_t bgra[4]);
};

// Installs the stages (null restores the built-in ones).
void InstallSpanStages(SpanStages* stages);
SpanStages& Spans();
