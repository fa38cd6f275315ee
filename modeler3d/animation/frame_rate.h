// The frame rate in force for animation timing and scene time values.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kStandardFramesPerSecond = 30;

extern "C" {

// The movie output's frame rate while it has set its override, else 30.
std::int16_t GetFramesPerSecond();

}  // extern "C"

// Set by the movie output code while it renders at its own frame rate;
// 0 removes the override.
void SetFrameRateOverride(std::int16_t framesPerSecond);
