// The records every texture sampler shares: the four corners of a pixel's
// footprint in texture space, the per-layer sampling state through which a
// layer's texture is read and its colour, coverage and height gradients come
// back, the bump-normal outputs and the wrap rule of repeating windows.
#pragma once

#include <cstdint>

#include "raster/fixed_vector.h"

class ImageBuffer;
struct MipPyramidDescription;

// Texel coordinates in 24.8 for images; points in the procedure's space for
// procedural textures. Corners 0-1 and 0-2 are neighbours, corner 3 faces 0.
struct FootprintCorner {
  std::int32_t x;
  std::int32_t y;
  std::int32_t z;
};

struct TextureSampleState {
  std::int16_t pyramidIndex;
  const MipPyramidDescription* pyramidLink;
  std::int32_t windowX0;
  std::int32_t windowY0;
  std::int32_t windowX1;
  std::int32_t windowY1;
  std::uint8_t colour[4];  // blue, green, red, alpha
  std::int32_t samplerMode;
  std::int32_t edgeWrap;
  std::int32_t colourWanted;
  std::uint8_t bumpMode;
  std::uint8_t bumpFlags;
  std::int16_t bumpScale;
  FixedVector3 bumpAxis1;
  FixedVector3 bumpAxis2;
  FixedVector3 surfaceNormal;
  std::int32_t gradientU;
  std::int32_t gradientV;
  std::uint8_t coverage;
  std::int32_t repeat;
  std::int32_t tiling;
  std::int32_t tileX0;
  std::int32_t tileY0;
  std::int32_t tileX1;
  std::int32_t tileY1;
  std::uint8_t mapFlags;
  std::int16_t subSample[3];  // centre u, centre v (1/64 texel), 4 x 4 coverage mask
  std::int32_t subSampleParameters[4];
  std::int32_t singleLayerPass;
};

inline constexpr int kSamplerPyramid = 1;
inline constexpr std::uint8_t kBumpFromAlpha = 1;
inline constexpr std::uint8_t kBumpFromLuminance = 2;
inline constexpr std::uint8_t kBumpInverted = 0x1;
inline constexpr std::uint8_t kMapHasTexture = 0x1;
inline constexpr std::uint8_t kMapSubSampleMask = 0x2;
inline constexpr int kBumpShift = 13;

// One perturbed normal of a bump-mapped pixel and the weight of the samples
// that gave it.
struct BumpEntry {
  std::int16_t offset[3];
  std::int16_t weight;
  std::int32_t layerKey;
  std::int32_t gradientU;
  std::int32_t gradientV;
};

// The height gradients the samplers gather for one pixel.
inline constexpr int kGradientSampleCapacity = 256;
extern std::int32_t GradientSamplesU[kGradientSampleCapacity];
extern std::int32_t GradientSamplesV[kGradientSampleCapacity];
extern int GradientSampleCount;

// The phase of a repeating window [first, first + period - 1]: the window's
// first column is where coordinate 0 of the repeat falls back to.
inline std::int32_t WrapOffset(std::int32_t first, std::int32_t period) {
  if (period <= 0) return 0;
  const std::int32_t r = first >= 0 && first < period ? first : first % period;
  return r != 0 ? period - r - 1 : 0;
}

// t (already offset by WrapOffset) folded into the window; an empty window
// keeps its first column.
inline std::int32_t WrapIntoWindow(std::int32_t t, std::int32_t first, std::int32_t period) {
  if (period <= 0) return first;
  if (t >= 0 && t < period) return first + t;
  return t >= 0 ? first + t % period : first + period - 1 + t % period;
}
