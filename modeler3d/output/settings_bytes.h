// Little-endian 32-bit fields of the dialogs' remembered records.
#pragma once

#include <bit>
#include <cstdint>

inline void PutWord(std::uint8_t* b, std::uint32_t v) {
  b[0] = v & 0xFF, b[1] = (v >> 8) & 0xFF, b[2] = (v >> 16) & 0xFF, b[3] = v >> 24;
}

inline std::uint32_t Word(const std::uint8_t* b) {
  // The top byte is widened before its shift, since 0x80 << 24 does not fit a 32-bit int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// The bit pattern is stored, so 1.0f becomes 0x3F800000.
inline void PutFloat(std::uint8_t* b, float v) { PutWord(b, std::bit_cast<std::uint32_t>(v)); }
inline float FloatAt(const std::uint8_t* b) { return std::bit_cast<float>(Word(b)); }
