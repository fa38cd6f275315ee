// A set of bits in an owned byte buffer; bit n is bit n % 8 of byte n / 8.
#pragma once

#include <cstdint>
#include <vector>

class BitSet {
 public:
  // 32 bytes for bits < 1, else (bits + 7) / 8 bytes, all zero.
  explicit BitSet(std::int32_t bits);
  BitSet(const BitSet&) = default;
  BitSet& operator=(const BitSet&) = default;
  virtual ~BitSet() = default;

  // Keeps the common prefix and zero-fills the rest; 0 for bits <= 0, else 1.
  int Resize(std::int32_t bits);
  // 1 when the common prefix is equal and the longer set's extra bytes are zero.
  int Equal(const BitSet& other) const;

  void Set(std::uint32_t bit);
  bool Test(std::uint32_t bit) const;
  std::uint32_t BitCount() const { return static_cast<std::uint32_t>(bytes_.size()) * 8; }

 private:
  std::vector<std::uint8_t> bytes_;
};
