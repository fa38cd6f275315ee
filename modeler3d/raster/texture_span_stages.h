// The span stages of the texture side of the scan converter: the layered
// shading of anti-aliased bands and the texels of the quick spans' layers,
// over the band set-up, the layer textures and the compositing.
#pragma once

#include "raster/layered_band.h"
#include "raster/span_stages.h"

class TextureSpanStages : public SpanStages {
 public:
  int SetUpLayeredBand(RasterPolygon& polygon, const RasterEdge& topLeft, const RasterEdge& bottomLeft,
                       const RasterEdge& topRight, const RasterEdge& bottomRight) override;
  void EndLayeredBand() override;
  void ShadeLayeredPixel(RasterPolygon& polygon, int x, std::uint16_t mask, std::uint16_t depth,
                         const void* layerEntries, bool modifiers, LayerShade& shade) override;
  int SampleLayerTexel(const RasterWorkRecord& layer, std::int32_t u, std::int32_t v, std::uint8_t bgra[4]) override;

 private:
  LayeredBand band_{};
};
