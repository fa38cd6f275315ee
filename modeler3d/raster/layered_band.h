// The layered shading of an anti-aliased band: the band set-up of a polygon
// shaded through its material layers, and for each visible pixel its layers
// sampled at the pixel's two edges, masked, composited over the polygon's
// constant colour and applied as modifiers.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/layer_textures.h"
#include "raster/raster_records.h"
#include "raster/span_band.h"

// One band between its set-up and its end.
struct LayeredBand {
  int intervals;
  std::int32_t keys[4];     // breakpoints in whole sub-columns
  std::int32_t columns[4];  // and as 16.16 sub-columns
  float centre[4][3];
  RecordLink* chain;        // two work records per layer and breakpoint
  std::vector<RecordLink*> cornerChains;  // the corners' layer values, current as start
  int layerCount;
  std::vector<LayerColourEntry> entries;
  TextureSampleState state;
  std::vector<BumpEntry> bumpEntries;
  std::vector<std::int16_t> bumpIndices;
};

// What a pixel's layers give the band pixel renderer: the layer colour (red,
// green, blue), the current single layer's entry colour, and the opacity,
// highlight and glow factors (255, 255 and 0 unless modifiers change them).
struct LayeredPixelShade {
  std::uint8_t colour[3];
  std::uint8_t entry[3];
  int opacity;
  int highlight;
  int glow;
};

// The band's corners are the polygon's edges before and after the row, left
// then right; 0 when the band cannot be set up (nothing of it is drawn).
int SetUpLayeredBand(LayeredBand* band, const RasterPolygon& polygon, const RasterEdge& topLeft,
                     const RasterEdge& bottomLeft, const RasterEdge& topRight, const RasterEdge& bottomRight);
void ShadeLayeredBandPixel(LayeredBand* band, const RasterPolygon& polygon, int x, bool modifiers,
                           LayeredPixelShade* shade);
// Gives back the band's work records.
void EndLayeredBand(LayeredBand* band);
