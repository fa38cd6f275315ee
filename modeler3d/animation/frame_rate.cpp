#include "animation/frame_rate.h"

namespace {
std::int16_t overrideRate = 0;
}  // namespace

std::int16_t GetFramesPerSecond() { return overrideRate != 0 ? overrideRate : kStandardFramesPerSecond; }

void SetFrameRateOverride(std::int16_t framesPerSecond) { overrideRate = framesPerSecond; }
