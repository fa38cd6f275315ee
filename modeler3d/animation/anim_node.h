// The node of an object's animation list: an interval header, an effect or a
// continuation of an effect's value. Ten 32-bit words; words 5..9 are floats
// in a header, value bytes and the ease in an effect, value bytes in a
// continuation.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

inline constexpr std::int32_t kNodeInterval = -1;
inline constexpr std::int32_t kNodeLastInterval = -2;

// Ease kinds of an effect.
inline constexpr std::int32_t kEaseNone = 0;
inline constexpr std::int32_t kEaseSpline = 1;       // tension, continuity, bias
inline constexpr std::int32_t kEaseAccelerate = 2;   // ease-in and ease-out percentages

struct EaseRecord {
  std::int32_t kind;
  float values[3];
};
static_assert(sizeof(EaseRecord) == 16);

struct AnimNode {
  std::int32_t type;      // effect code; kNodeInterval or kNodeLastInterval for a header
  std::int32_t size;      // value size in bytes (0 in a header)
  std::uint32_t flags;
  std::int32_t next;      // 0 at the list's end
  std::int32_t previous;  // 0 for the list's first node
  std::uint32_t payload[5];

  // Word 5..9 as a float (header duration is word 5).
  float Float(int word) const { return std::bit_cast<float>(payload[word - 5]); }
  void SetFloat(int word, float v) { payload[word - 5] = std::bit_cast<std::uint32_t>(v); }
  EaseRecord Ease() const {
    EaseRecord e;
    std::memcpy(&e, &payload[1], sizeof e);
    return e;
  }
  void SetEase(const EaseRecord& e) { std::memcpy(&payload[1], &e, sizeof e); }
  bool IsHeader() const { return type == kNodeInterval || type == kNodeLastInterval; }
};
static_assert(sizeof(AnimNode) == 40);

inline constexpr int kNodesPerBlock = 2048;
inline constexpr int kEffectValueBytes = 4;        // value bytes in an effect node
inline constexpr int kContinuationValueBytes = 20;  // value bytes in a continuation node

// Continuation nodes that follow an effect node for a value of size bytes.
constexpr int ContinuationCount(std::int32_t size) {
  return size > kEffectValueBytes ? (size - kEffectValueBytes + kContinuationValueBytes - 1) / kContinuationValueBytes : 0;
}
