// A polygon's material layer as the span stages see it, and the colour entry
// each layer leaves for the pixel being shaded.
#pragma once

#include <cstdint>

struct LayerRecord {
  std::uint16_t materialIndex;  // into the frame's material table
  std::int32_t uOffset;
  std::int32_t vOffset;
  std::uint8_t flags;
  std::uint8_t uShift;
  std::uint8_t vShift;
  LayerRecord* maskLayer;  // none: null
  std::int32_t entryIndex;  // the layer's position in the pixel's layer list
};
using MaterialLayer = LayerRecord;

inline constexpr std::uint8_t kLayerForceRepeat = 0x1;
inline constexpr std::uint8_t kLayerSingleOnly = 0x2;
inline constexpr std::uint8_t kLayerPoints3D = 0x4;
inline constexpr std::uint8_t kLayerColour = 0x8;
inline constexpr std::uint8_t kLayerModifiesThird = 0x10;
inline constexpr std::uint8_t LayerScreenLinear = 0x20;
inline constexpr std::uint8_t kLayerModifiesFirst = 0x40;
inline constexpr std::uint8_t kLayerModifiesSecond = 0x80;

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
