/*
 * Adapts the span-stage interface to the free functions of the layer textures and the layered
 * band. Setting up, shading and ending share one band record, so pixels are shaded after
 * SetUpLayeredBand and before EndLayeredBand.
 */
#include "raster/texture_span_stages.h"

#include "raster/layer_textures.h"

int TextureSpanStages::SetUpLayeredBand(RasterPolygon& polygon, const RasterEdge& topLeft,
                                        const RasterEdge& bottomLeft, const RasterEdge& topRight,
                                        const RasterEdge& bottomRight) {
  return ::SetUpLayeredBand(&band_, polygon, topLeft, bottomLeft, topRight, bottomRight);
}

void TextureSpanStages::EndLayeredBand() { ::EndLayeredBand(&band_); }

void TextureSpanStages::ShadeLayeredPixel(RasterPolygon& polygon, int x, std::uint16_t, std::uint16_t, const void*,
                                          bool modifiers, LayerShade& shade) {
  // Opacity, highlight and glow go in with the caller's values and are copied back afterwards;
  // colour and entry start at zero.
  LayeredPixelShade out{{0, 0, 0}, {0, 0, 0}, shade.opacity, shade.highlight, shade.glow};
  ShadeLayeredBandPixel(&band_, polygon, x, modifiers, &out);
  for (int c = 0; c < 3; ++c) {
    shade.colour[c] = out.colour[c];
    shade.entry[c] = out.entry[c];
  }
  shade.opacity = out.opacity;
  shade.highlight = out.highlight;
  shade.glow = out.glow;
}

int TextureSpanStages::SampleLayerTexel(const RasterWorkRecord& layer, std::int32_t u, std::int32_t v,
                                        std::uint8_t bgra[4]) {
  return ::SampleLayerTexel(layer, u, v, bgra);
}
