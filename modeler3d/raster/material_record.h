// The frame's material table as the span stages read it: one record per map
// entry of the frame, filled by the frame's map-entry set-up, with the
// picture each map's texture resolves to.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/mip_pyramid.h"
#include "raster/texture_state.h"
#include "render/map_images.h"

class ImageBuffer;

struct MaterialRecord {
  std::uint32_t flags;
  // The second flags: bit 0 the picture is prepared; bit 1 a refracting
  // surface, bit 2 the volume flag (and the layer may become the current
  // single layer).
  std::uint8_t options;
  std::int32_t window[4];     // x0, y0, x1, y1
  std::int32_t transform[4];  // u offset, v offset, u scale, v scale
  std::int16_t bumpScale;
  std::uint8_t filterLevel;
  std::uint8_t widen;
  std::uint8_t textureKind;
  std::int32_t tiling[4];
  std::int32_t subSampleParameters[4];
  float quadTransform[12];          // 3 x 4 rows taking the quad mapping's corners into texture space
  ImageBuffer* image;               // the material's own picture, or the one its texture resolves to
  std::int16_t pyramidIndex;        // kind 4
  MipPyramidDescription pyramid;    // kind 4
  std::uint16_t order = 0;          // the layer's place in a polygon's list
  std::int16_t linkedEntry = -1;    // the map entry this one is linked with
  MapPicture map{};                 // the map's picture as the frame prepared it
  std::uint16_t firstWord = 0;      // its low byte is the ray tracer's quality
  double refraction = 0;            // the refraction index
};

inline constexpr std::uint32_t kMaterialColourMode = 0x3;
inline constexpr std::uint32_t kMaterialEdgeWrap = 1u << 14;
inline constexpr std::uint32_t kMaterialQuadMapping = 1u << 26;
inline constexpr std::uint32_t kMaterialRepeat = 1u << 28;
inline constexpr std::uint32_t kMaterialTiling = 1u << 29;
inline constexpr std::uint32_t kMaterialTexture = 1u << 30;
inline constexpr std::uint32_t kMaterialSubSample = 1u << 31;
inline constexpr std::uint8_t kMaterialPrepared = 0x1;
inline constexpr std::uint8_t kMaterialRefracting = 0x2;
inline constexpr std::uint8_t kMaterialVolume = 0x4;
inline constexpr std::uint8_t kMaterialSingleLayer = 0x4;
inline constexpr std::uint8_t kTextureOwnImage = 2;
inline constexpr std::uint8_t kTexturePyramid = 4;
inline constexpr std::uint8_t kTextureSizeKept = 8;

extern std::vector<MaterialRecord> MaterialTable;

// The material's picture and size (left alone for kind 8), and its pyramid in
// the state for kind 4 (sampler mode 1; else no pyramid, mode 0). Answers 0.
// The material's crop window in picture pixels (first column, first row,
// last column, last row). The automatic maps crop nothing: their stored
// crop ends at -1, which stands for the picture's last column and row.
void GetMaterialCropWindow(const MaterialRecord& material, std::int32_t window[4]);
int GetMaterialTexture(ImageBuffer** image, TextureSampleState* state, const MaterialRecord& material, int* width,
                       int* height);
