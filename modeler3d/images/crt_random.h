// The C library's pseudo-random generator as the program's run time defines
// it: a linear congruential generator with 15-bit results, seed 1 at start.
// The dither tables and the 5-5-5 dither depend on this exact sequence.
#pragma once

#include <cstdint>

namespace crt {

inline constexpr int kRandMax = 0x7FFF;

// Next value, 0..0x7FFF.
int Rand();
// Restarts the sequence from the seed.
void Srand(uint32_t seed);

}  // namespace crt
