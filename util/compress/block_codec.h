// Checks and helpers shared by the implode blocks, the packed container and
// the stream copy.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <span>

namespace qndul {

// A block header is refused when either size is 0, the plain size does not
// fit a signed 32-bit count, or the packed size is more than ten times the
// plain size.
bool BlockHeaderPlausible(uint32_t packedSize, uint32_t plainSize);

// Explodes a whole implode stream into `out`; the bytes produced, or 0 when
// the data are damaged or unpack to more than `out` holds.
LONG ExplodeInto(std::span<const uint8_t> packed, std::span<BYTE> out);

}  // namespace qndul
