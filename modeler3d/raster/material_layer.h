// What the texture and compositing stages read of a polygon's material layer
// (the flat pass's LayerRecord: its map entry is the material, its linked
// record the mask layer, its layer number the entry index), and the colour
// entry each layer leaves for the pixel being shaded.
#pragma once

#include <cstdint>

#include "raster/raster_memory.h"

using MaterialLayer = LayerRecord;

inline constexpr std::uint32_t kLayerForceRepeat = 0x1;
inline constexpr std::uint32_t kLayerSingleOnly = 0x2;
inline constexpr std::uint32_t kLayerPoints3D = 0x4;
inline constexpr std::uint32_t kLayerColour = 0x8;
inline constexpr std::uint32_t kLayerModifiesThird = 0x10;
inline constexpr std::uint32_t LayerScreenLinear = 0x20;
inline constexpr std::uint32_t kLayerModifiesFirst = 0x40;
inline constexpr std::uint32_t kLayerModifiesSecond = 0x80;

struct LayerColourEntry {
  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
  std::uint8_t opacity;
  std::uint8_t maskValue;
  std::uint8_t coverage;
  std::int32_t subSampleFlag;
  std::uint16_t subSampleMask;
  std::int16_t subSampleValues[2];
};

// The layer sampled on its own for the current pixel, and its entry index.
extern LayerRecord* CurrentSingleLayer;
extern std::int32_t CurrentSingleLayerIndex;
// The renderer's sub-sample switch.
extern std::uint8_t SubSampleSwitch;
