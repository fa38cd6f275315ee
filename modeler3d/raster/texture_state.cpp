/*
 * Holds the gradient lists through which the samplers feed AddBumpEntries.
 */
#include "raster/texture_state.h"

std::int32_t GradientSamplesU[kGradientSampleCapacity];
std::int32_t GradientSamplesV[kGradientSampleCapacity];
int GradientSampleCount = 0;
