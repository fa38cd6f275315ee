// Trilinear sampling from a texture's mip-map pyramid: the two levels that
// bracket the footprint's size are each sampled bilinearly at the footprint's
// centre and blended; the same scheme gives the bump height gradients. Each
// takes (image, state, four rectangle values it does not use, centre u,
// centre v, size), all 24.8 texels of level 0, and answers 0, or -1 with
// nothing written when the texture has no pyramid.
#pragma once

#include <cstdint>

#include "raster/texture_state.h"

int PyramidSampleColour(ImageBuffer* image, TextureSampleState* state, std::int32_t uLo, std::int32_t vLo,
                        std::int32_t uHi, std::int32_t vHi, std::int32_t centreU, std::int32_t centreV,
                        std::int32_t size);
int PyramidSample(ImageBuffer* image, TextureSampleState* state, std::int32_t uLo, std::int32_t vLo,
                  std::int32_t uHi, std::int32_t vHi, std::int32_t centreU, std::int32_t centreV, std::int32_t size);
int PyramidSampleGrey(ImageBuffer* image, TextureSampleState* state, std::int32_t uLo, std::int32_t vLo,
                      std::int32_t uHi, std::int32_t vHi, std::int32_t centreU, std::int32_t centreV,
                      std::int32_t size);
