// The platform C library's rand: a 32-bit linear congruential state and
// 15-bit results, reproduced exactly for effects and shows that must match it.
#pragma once

#include <cstdint>

namespace qnd::dib {

class CrtRand {
 public:
  explicit CrtRand(uint32_t seed = 1) : state_(seed) {}
  void seed(uint32_t seed) { state_ = seed; }
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

}  // namespace qnd::dib
