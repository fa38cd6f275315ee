// The records of a split package's first piece: a 4-byte mark, a 12-byte
// name (length byte and text), then the block. Numbers are big-endian.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qndul::chunk {

inline constexpr std::array<uint8_t, 4> kMark = {0xFE, 0xED, 0xFA, 0xCE};
inline constexpr std::string_view kFileRecordName = "_Chunk Fil_";
inline constexpr std::string_view kNameRecordName = "_Chunk BOF_";
inline constexpr size_t kRecordHead = 16;
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kNoLimit = 2147483647u;

inline void PutBigEndian(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

inline uint32_t GetBigEndian(const uint8_t* in) {
  return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | in[3];
}

inline std::array<uint8_t, kRecordHead> RecordHead(std::string_view name) {
  std::array<uint8_t, kRecordHead> head{};
  for (size_t i = 0; i < 4; ++i) head[i] = kMark[i];
  head[4] = static_cast<uint8_t>(name.size());
  for (size_t i = 0; i < name.size(); ++i) head[5 + i] = static_cast<uint8_t>(name[i]);
  return head;
}

// Header block offsets.
inline constexpr size_t kSizeField = 0;
inline constexpr size_t kVersionField = 4;
inline constexpr size_t kLimitField = 12;
inline constexpr size_t kReserveField = 16;
inline constexpr size_t kTotalField = 28;
inline constexpr size_t kPiecesField = 32;
inline constexpr size_t kPieceStartsField = 36;

}  // namespace qndul::chunk
