// The C library's pseudo-random generator as the program's run time defines
// it: a linear congruential generator with 15-bit results, seed 1 at start.
// The dither tables and the 5-5-5 dither depend on this exact sequence.
#pragma once

#include <cstdint>

namespace crt {

inline constexpr int kRandMax = 0x7FFF;

// The generator with its own state, for users that must not disturb the
// process-wide sequence.
class RandomSequence {
 public:
  explicit RandomSequence(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  // Next value, 0..0x7FFF.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

// Next value of the process-wide sequence, 0..0x7FFF.
int Rand();
// Restarts the process-wide sequence from the seed.
void Srand(uint32_t seed);

}  // namespace crt
