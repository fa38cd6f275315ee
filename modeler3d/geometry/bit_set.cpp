/*
 * Stores bits in whole bytes, so the usable range rounds up, and Set and Test check against that
 * rounded count rather than the one asked for.
 */
#include "geometry/bit_set.h"

#include <algorithm>

BitSet::BitSet(std::int32_t bits) : bytes_(bits < 1 ? 32 : (static_cast<std::size_t>(bits) + 7) / 8, 0) {}

int BitSet::Resize(std::int32_t bits) {
  if (bits <= 0) return 0;
  // For 9 bits this gives (9 + 7) / 8 = 2 bytes, so BitCount becomes 16.
  bytes_.resize((static_cast<std::size_t>(bits) + 7) / 8, 0);
  return 1;
}

int BitSet::Equal(const BitSet& other) const {
  const auto& shorter = bytes_.size() <= other.bytes_.size() ? bytes_ : other.bytes_;
  const auto& longer = bytes_.size() <= other.bytes_.size() ? other.bytes_ : bytes_;
  // Running over the shorter buffer keeps the reads inside both.
  if (!std::equal(shorter.begin(), shorter.end(), longer.begin())) return 0;
  return std::all_of(longer.begin() + static_cast<std::ptrdiff_t>(shorter.size()), longer.end(),
                     [](std::uint8_t b) { return b == 0; })
             ? 1
             : 0;
}

void BitSet::Set(std::uint32_t bit) {
  if (bit < BitCount()) bytes_[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
}

bool BitSet::Test(std::uint32_t bit) const {
  return bit < BitCount() && (bytes_[bit / 8] & (1u << (bit % 8))) != 0;
}
