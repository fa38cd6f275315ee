#include "images/crt_random.h"

namespace crt {
namespace {
uint32_t g_state = 1;
}  // namespace

int Rand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFF);
}

void Srand(uint32_t seed) { g_state = seed; }

}  // namespace crt
