// Rows stored with horizontal differencing (each byte the change from the
// same byte of the pixel before) summed back into 32-bit pixels.
#pragma once

#include <cstdint>

// Sums `width` differenced pixels of `group` bytes (3 or 4, red first) into
// blue, green, red, alpha pixels at `out`; 3-byte pixels get alpha 0.
void SumDifferencedRow(const uint8_t* in, uint8_t* out, int width, int group);
