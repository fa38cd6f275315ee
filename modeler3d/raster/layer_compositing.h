// Combining a pixel's material layers: a layer's mask weakens it, colour
// layers blend front to back over the background, and modifier layers scale
// three shading factors of the pixel. 8-bit fixed point throughout.
#pragma once

#include <cstdint>

#include "raster/material_layer.h"

// The mask a mask layer's entry gives: 255 where it does not cover the pixel.
std::uint8_t EffectiveMask(const LayerColourEntry& mask);
// The number of sub-samples a mask covers, as the renderer counts them: 0.
int CountMaskBits(std::uint16_t mask);

// Weakens the entry by the current single layer's mask layer; answers the
// multiplier used (mask + 1), or 0 when the mask is 0 (the entry is then
// cleared) or there is no mask layer.
int ApplySingleLayerMask(LayerColourEntry* entry, const LayerColourEntry* entries);

struct ColourSums {
  std::uint16_t red;
  std::uint16_t green;
  std::uint16_t blue;
};
// The layer list is a chain of links whose records are LayerRecords, front
// first; background is red, green, blue. Answers 0.
int CompositeLayerColours(const RecordLink* layers, const LayerColourEntry* entries, ColourSums* sums,
                          const std::uint8_t background[3], std::int16_t subSampleValues[2],
                          std::uint16_t* subSampleMask);

struct ShadingFactors {
  std::uint16_t f1;
  std::uint16_t f2;
  std::uint16_t f3;
};
ShadingFactors* ApplyLayerModifiers(const RecordLink* layers, const LayerColourEntry* entries,
                                    ShadingFactors* factors);
