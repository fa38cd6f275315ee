// Small integer direction vectors of the scan converter (unit length 8191),
// the two integer square roots that normalise them and the clamped dot
// product; integer-only and allocation-free, since shading calls them per pixel.
#pragma once

#include <cstdint>

struct FixedVector3 {
  std::int16_t x;
  std::int16_t y;
  std::int16_t z;
};

inline constexpr std::int16_t FixedUnit = 8191;
extern const std::int8_t SqrtSeedTable[16];

std::uint16_t IntSqrt16(std::uint16_t x);
// x must not be negative.
std::uint16_t IntSqrt32(std::int32_t x);
// Scales v to length FixedUnit; the zero vector stays zero and is traced.
void NormalizeFixedVector(FixedVector3* v);
// (a . b) >> 13, clamped to [-8191, 8191].
std::int32_t FixedDotClamped(const FixedVector3& a, const FixedVector3& b);
