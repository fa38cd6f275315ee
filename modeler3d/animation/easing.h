// Easing of effects over their interval: accelerate curves (ease-in and
// ease-out percentages) and Kochanek-Bartels splines through the same effect
// in the neighbouring intervals.
#pragma once

#include <cstdint>

// Channel classes of a prepared ease.
inline constexpr std::uint8_t kChannelAdditive = 0;
inline constexpr std::uint8_t kChannelMultiplicative = 1;
inline constexpr std::uint8_t kChannelRotation = 2;  // spline only
inline constexpr std::uint8_t kChannelMorph = 3;     // spline only

struct PreparedEase {
  std::uint8_t kind;          // 1 spline, 2 accelerate
  std::uint8_t channelClass;
  // Accelerate: curve mode 1..4, raw ease-in, raw ease-out, unused.
  // Spline: P0, P1, M0, M1 (natural logarithms for the multiplicative class).
  float values[4];
};

extern "C" {

int PrepareEffectEase(std::int16_t handle, std::int32_t node, PreparedEase* ease);
void PrepareAccelerateEase(std::int32_t node, PreparedEase* ease);
void PrepareSplineEase(std::int16_t handle, std::int32_t node, PreparedEase* ease);
void AccelerateCurve(double x, float* value, const PreparedEase* ease);
int EvaluatePreparedEase(double x, float* value, const PreparedEase* ease);
float* EffectValueAt(std::int16_t handle, std::int32_t node, double x, float* value);

}  // extern "C"

// D(x) of an accelerate ease with the given raw percentages and curve mode.
double AccelerateFraction(double x, double easeIn, double easeOut, int mode);
