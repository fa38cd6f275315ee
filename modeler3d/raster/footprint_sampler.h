// The area sampler behind every textured pixel: a footprint rectangle is
// clipped to the texture window (its covered part becomes the coverage),
// then reduced to one colour and two height gradients by the pyramid
// samplers, an exact box filter (at most 64 texels) or a fixed pattern of 32
// point samples. Also the centre and 4 x 4 coverage mask of a footprint's
// visible part.
#pragma once

#include <cstdint>

#include "raster/texture_state.h"

// Rectangle values in 24.8 texels, in this order.
struct FootprintRectangle {
  std::int32_t uMin;
  std::int32_t uMax;
  std::int32_t vMax;
  std::int32_t vMin;
};

extern const std::uint8_t FootprintSampleColumns[32];
extern const std::uint8_t FootprintSampleRows[64];

// 0, or the status of the pyramid sampler. Centre and size (the footprint's
// diameter) go to the pyramid samplers.
int SampleTextureFootprint(ImageBuffer* image, TextureSampleState* state, const FootprintRectangle& rectangle,
                           int clip, std::int32_t centreU, std::int32_t centreV, std::int32_t size);

// A point sample at (u, v) with its weight.
struct GradientSample {
  std::int16_t u;
  std::int16_t v;
  std::int16_t weight;
};
// Height differences from each weighted sample to its nearest right and upper
// neighbours among the samples, summed and counted; always 0.
int AccumulateSampleGradients(ImageBuffer* image, TextureSampleState* state, const GradientSample* samples,
                              int count, std::int32_t* sumU, std::int32_t* sumV, std::int32_t* countU,
                              std::int32_t* countV);

// Corners are (u, v) in 24.8; writes the state's sub-sample results.
void FootprintCentreAndCoverage(TextureSampleState* state, const FootprintCorner& c0, const FootprintCorner& c1,
                                const FootprintCorner& c2, const FootprintCorner& c3);
