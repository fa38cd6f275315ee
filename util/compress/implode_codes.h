// The fixed prefix codes of the implode format and the tables built from them
// at compile time, shared by the encoder and the decoder.
//
// Bits are packed into bytes least significant first. Each code is the
// canonical code for its lengths with every bit inverted, sent most
// significant bit first; extra bits and raw fields are sent as little-endian
// numbers. The tables below hold each code already in stream order, so that
// both sides can treat a code as a plain number of `length` bits.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qnd::implode::codes {

// Header byte 0.
inline constexpr uint8_t kBinaryLiterals = 0;
inline constexpr uint8_t kAsciiLiterals = 1;
// Header byte 1: log2 of the dictionary size minus 6.
inline constexpr unsigned kMinDictionaryBits = 4;
inline constexpr unsigned kMaxDictionaryBits = 6;

inline constexpr unsigned kMinMatch = 2;
inline constexpr unsigned kMaxMatch = 518;
// The length one past the longest match marks the end of the data.
inline constexpr unsigned kEndOfData = 519;
// Matches of length 2 carry 2 low distance bits instead of the dictionary's.
inline constexpr unsigned kShortMatchLowBits = 2;

// Length symbols: base length and number of extra bits.
inline constexpr unsigned kLengthSymbols = 16;
inline constexpr std::array<uint16_t, kLengthSymbols> kLengthBase = {
    3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
inline constexpr std::array<uint8_t, kLengthSymbols> kLengthExtra = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr std::array<uint8_t, kLengthSymbols> kLengthCodeLengths = {
    2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};

// Distance symbols: the high bits of (distance - 1).
inline constexpr unsigned kDistanceSymbols = 64;

struct Run {
  uint8_t count;
  uint8_t length;
};

template <size_t N, size_t R>
constexpr std::array<uint8_t, N> ExpandRuns(const std::array<Run, R>& runs) {
  std::array<uint8_t, N> lengths{};
  size_t symbol = 0;
  for (const Run& run : runs) {
    for (unsigned i = 0; i < run.count; ++i) lengths[symbol++] = run.length;
  }
  return lengths;
}

inline constexpr auto kDistanceCodeLengths = ExpandRuns<kDistanceSymbols>(
    std::array<Run, 6>{{{1, 2}, {2, 4}, {4, 5}, {15, 6}, {26, 7}, {16, 8}}});

// Literal code lengths of the ASCII literal mode, by byte value.
inline constexpr auto kAsciiCodeLengths = ExpandRuns<256>(std::array<Run, 98>{{
    {1, 11},  {8, 12},  {1, 8},   {1, 7},   {2, 12},  {1, 7},   {12, 12}, {1, 13},
    {5, 12},  {1, 4},   {1, 10},  {1, 8},   {1, 12},  {1, 10},  {1, 12},  {1, 10},
    {1, 8},   {2, 7},   {1, 8},   {1, 9},   {1, 7},   {1, 6},   {1, 7},   {1, 8},
    {1, 7},   {1, 6},   {4, 7},   {1, 8},   {2, 7},   {2, 8},   {1, 12},  {1, 11},
    {1, 7},   {1, 9},   {1, 11},  {1, 12},  {1, 6},   {1, 7},   {2, 6},   {1, 5},
    {1, 7},   {2, 8},   {1, 6},   {1, 11},  {1, 9},   {1, 6},   {1, 7},   {2, 6},
    {1, 7},   {1, 11},  {3, 6},   {1, 7},   {1, 9},   {1, 8},   {2, 9},   {1, 11},
    {1, 8},   {1, 11},  {1, 9},   {1, 12},  {1, 8},   {1, 12},  {1, 5},   {3, 6},
    {1, 5},   {3, 6},   {1, 5},   {1, 11},  {1, 7},   {1, 5},   {1, 6},   {2, 5},
    {1, 6},   {1, 10},  {4, 5},   {1, 8},   {1, 7},   {2, 8},   {1, 10},  {2, 11},
    {3, 12},  {16, 13}, {16, 13}, {16, 13}, {16, 12}, {16, 12}, {16, 12}, {1, 13},
    {1, 12},  {3, 13},  {1, 12},  {3, 13},  {1, 12},  {4, 13},  {1, 12},  {3, 13},
    {3, 12},  {11, 13},
}});

inline constexpr unsigned kLengthPeekBits = 7;
inline constexpr unsigned kDistancePeekBits = 8;
inline constexpr unsigned kAsciiPeekBits = 13;

// A code in stream order: `bits` holds the first bit sent in bit 0.
struct Code {
  uint16_t bits;
  uint8_t length;
};

constexpr uint16_t Reverse(uint16_t value, unsigned length) {
  uint16_t result = 0;
  for (unsigned i = 0; i < length; ++i) result |= ((value >> i) & 1u) << (length - 1 - i);
  return result;
}

// Assigns canonical codes (shorter codes first, then by symbol) and returns
// them inverted and in stream order.
template <size_t N>
constexpr std::array<Code, N> BuildCodes(const std::array<uint8_t, N>& lengths) {
  std::array<Code, N> codes{};
  unsigned next = 0;
  unsigned previousLength = 0;
  for (unsigned length = 1; length <= 16; ++length) {
    for (size_t symbol = 0; symbol < N; ++symbol) {
      if (lengths[symbol] != length) continue;
      next <<= length - previousLength;
      previousLength = length;
      const unsigned mask = (1u << length) - 1;
      codes[symbol] = {Reverse(static_cast<uint16_t>(~next & mask), length),
                       static_cast<uint8_t>(length)};
      ++next;
    }
  }
  return codes;
}

// A decoding table entry: the symbol whose code is the low bits of the index.
struct Entry {
  uint8_t symbol;
  uint8_t length;
};

template <unsigned PeekBits, size_t N>
constexpr std::array<Entry, (size_t{1} << PeekBits)> BuildDecodeTable(
    const std::array<uint8_t, N>& lengths) {
  std::array<Entry, (size_t{1} << PeekBits)> table{};
  const auto codes = BuildCodes(lengths);
  for (size_t symbol = 0; symbol < N; ++symbol) {
    const Code code = codes[symbol];
    for (size_t index = code.bits; index < table.size(); index += size_t{1} << code.length) {
      table[index] = {static_cast<uint8_t>(symbol), code.length};
    }
  }
  return table;
}

// True when the lengths describe a complete prefix code of at most `max` bits.
template <size_t N>
constexpr bool IsComplete(const std::array<uint8_t, N>& lengths, unsigned max) {
  uint64_t sum = 0;
  for (uint8_t length : lengths) {
    if (length == 0 || length > max) return false;
    sum += uint64_t{1} << (max - length);
  }
  return sum == (uint64_t{1} << max);
}

static_assert(IsComplete(kLengthCodeLengths, kLengthPeekBits));
static_assert(IsComplete(kDistanceCodeLengths, kDistancePeekBits));
static_assert(IsComplete(kAsciiCodeLengths, kAsciiPeekBits));
static_assert(kLengthBase[15] + (1u << kLengthExtra[15]) - 1 == kEndOfData);

inline constexpr auto kLengthCodes = BuildCodes(kLengthCodeLengths);
inline constexpr auto kDistanceCodes = BuildCodes(kDistanceCodeLengths);
inline constexpr auto kAsciiCodes = BuildCodes(kAsciiCodeLengths);

// Eight bytes as a little-endian number, for wide bit-buffer refills and
// match comparisons.
inline uint64_t LoadLittleEndian64(const uint8_t* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

// Two and four bytes as little-endian numbers, for the encoder's hashes and
// short matches.
inline uint16_t LoadLittleEndian16(const uint8_t* p) {
  uint16_t value;
  std::memcpy(&value, p, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap16(value);
  return value;
}


inline uint32_t LoadLittleEndian32(const uint8_t* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  return value;
}

}  // namespace qnd::implode::codes
