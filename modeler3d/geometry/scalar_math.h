// Scalar conversions of computed coordinates and intensities to screen
// integers and 16-bit colour channels, and the silent debug trace.
#pragma once

#include <cstdint>

// Marker for a screen coordinate that cannot be represented.
inline constexpr std::int32_t kScreenOverflow = 0x8000;

// Rounds half away from zero; kScreenOverflow at or beyond ±2147385345 (32767 × 65535).
std::int32_t RoundToInt(double x);
// Truncates toward zero when -32768 < x < 32767, else kScreenOverflow.
std::int32_t TruncToShort(double x);
// A 0..1 intensity to a 0..65535 channel, truncated.
std::int32_t UnitToColor16(double x);
// a + (((b - a) × t + 0x8000) >> 16) with t a 16.16 fraction.
std::int32_t LerpFixed16(std::int32_t a, std::int32_t b, std::int32_t t);
double Hypot2(double a, double b);
// Receives the program's diagnostic texts and prints nothing.
void DebugTrace(const char* format, ...);
