// The texture stage of a textured layer's pixel: the footprint (the pixel's
// corners in texture space) is reduced to the texture's colour, the
// footprint's coverage by the texture window and, for bump-mapped layers, a
// list of perturbed-normal entries, either by one point sample or by area
// sampling when texture filtering is on.
#pragma once

#include <cstdint>

#include "raster/texture_state.h"

class ImageBuffer;

// The layer set-up's derivatives of the texture's u and v for the pixel:
// along footprint side 0-2 (P) and side 0-1 (Q), per whole pixel.
struct PixelTextureDerivatives {
  double pu;
  double qu;
  double pv;
  double qv;
};
extern PixelTextureDerivatives TextureDerivatives;
// Set when a sampler perturbed the pixel's normals.
extern std::uint8_t NormalsPerturbed;

inline constexpr int kBumpIndexCapacity = 256;

// A texel base for direct addressing: its second word is the base address.
struct DirectTexelBase {
  std::int32_t tag;
  std::uint8_t* base;
};
// 0 with the texel's address, or -1 when it has none. Rows are stored
// bottom-up; v equal to the height reads the top row.
int GetTexelAddress(ImageBuffer* image, int height, int u, int v, const DirectTexelBase* direct, int rowStride,
                    int byteOffset, std::uint8_t** out);

// The corners are changed in place (half a texel added). 0; -1 when the bump
// index list has no room or a texel has no address; else a sampler's error.
int SampleTexture(ImageBuffer* image, TextureSampleState* state, FootprintCorner* c0, FootprintCorner* c1,
                  FootprintCorner* c2, FootprintCorner* c3, int widen, int level, std::int32_t layerKey,
                  BumpEntry* entries, std::int16_t* indices, int* entryCount, int* indexCount);
