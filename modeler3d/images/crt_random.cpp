/*
 * Holds the one generator state that Rand advances and Srand restarts.
 */
#include "images/crt_random.h"

namespace crt {
namespace {
RandomSequence g_sequence;
}  // namespace

int Rand() { return g_sequence.Next(); }

void Srand(uint32_t seed) { g_sequence.Seed(seed); }

}  // namespace crt
