// The LZW encoder: a string table in an open-addressed hash of 16384 slots
// keyed by (prefix code, next index), at most a quarter full. Runs of one
// index, common in drawn pictures, skip the table: the strings of one index
// repeated are kept by length, and a run takes the longest at once.
#include "gif/lzw.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qnd::gif {

namespace {

constexpr int kHashBits = 14;
constexpr uint32_t kHashMask = (1u << kHashBits) - 1;

// Collects codes into bytes and the bytes into sub-blocks.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<BYTE>& out) : out_(out) {}

  void Put(int code, int width) {
    bits_ |= static_cast<uint32_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      Byte(static_cast<BYTE>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }

  void Finish() {
    if (count_ > 0) Byte(static_cast<BYTE>(bits_));
    if (filled_ > 0) Flush();
    out_.push_back(0);
  }

 private:
  void Byte(BYTE b) {
    block_[filled_++] = b;
    if (filled_ == 255) Flush();
  }
  void Flush() {
    out_.push_back(static_cast<BYTE>(filled_));
    out_.insert(out_.end(), block_.begin(), block_.begin() + filled_);
    filled_ = 0;
  }

  std::vector<BYTE>& out_;
  uint32_t bits_ = 0;
  int count_ = 0;
  std::array<BYTE, 255> block_{};
  int filled_ = 0;
};

}  // namespace

void LzwEncode(std::span<const BYTE> indices, int codeSize, std::vector<BYTE>& out) {
  const int clear = 1 << codeSize;
  const int end = clear + 1;
  // A slot holds a string's (prefix << 8 | index) above its code's 12 bits,
  // key and code in one load; 0 marks an empty slot, as no string has code 0.
  std::array<uint32_t, 1u << kHashBits> table;
  table.fill(0);
  // Each code's length as a run of one index (0 for other strings) and its
  // last index; each index's run codes by length less one. A run string's
  // prefix is a run one shorter, so an index has runs of every length up to
  // its longest.
  std::array<uint16_t, kTableSize> runLength;
  std::array<BYTE, kTableSize> runIndex;
  std::array<std::vector<uint16_t>, 256> runCodes;
  const auto restart = [&] {
    for (int c = 0; c < clear; ++c) {
      runLength[c] = 1;
      runIndex[c] = static_cast<BYTE>(c);
      runCodes[c].assign(1, static_cast<uint16_t>(c));
    }
  };
  restart();
  CodeWriter writer(out);
  int width = codeSize + 1;
  int next = clear + 2;
  writer.Put(clear, width);
  if (indices.empty()) {
    writer.Put(end, width);
    writer.Finish();
    return;
  }
  uint32_t prefix = indices[0];
  const size_t count = indices.size();
  for (size_t i = 1; i < count; ++i) {
    const uint32_t c = indices[i];
    const bool run = runLength[prefix] != 0 && runIndex[prefix] == c;
    if (run && runLength[prefix] < runCodes[c].size()) {
      const std::vector<uint16_t>& runs = runCodes[c];
      const size_t length = runLength[prefix];
      const size_t most = std::min(runs.size() - length, count - i);
      size_t more = 1;
      while (more < most && indices[i + more] == c) ++more;
      prefix = runs[length + more - 1];
      i += more - 1;
      continue;
    }
    const uint32_t key = prefix << 8 | c;
    uint32_t slot = (key * 2654435761u) >> (32 - kHashBits);
    uint32_t entry = 0;
    while ((entry = table[slot]) != 0 && entry >> kMaxBits != key) slot = (slot + 1) & kHashMask;
    if (entry != 0) {
      prefix = entry & (kTableSize - 1);
      continue;
    }
    writer.Put(static_cast<int>(prefix), width);
    if (next < kTableSize) {
      table[slot] = key << kMaxBits | static_cast<uint32_t>(next);
      runLength[next] = run ? static_cast<uint16_t>(runLength[prefix] + 1) : 0;
      runIndex[next] = static_cast<BYTE>(c);
      if (run) runCodes[c].push_back(static_cast<uint16_t>(next));
      ++next;
      if (next > (1 << width) && width < kMaxBits) ++width;
    }
    prefix = c;
    if (next == kTableSize) {
      writer.Put(clear, width);
      table.fill(0);
      restart();
      width = codeSize + 1;
      next = clear + 2;
    }
  }
  writer.Put(static_cast<int>(prefix), width);
  // The decoder adds one more entry on reading the last code; its width may
  // step up for the end code.
  if (next + 1 > (1 << width) && width < kMaxBits && next < kTableSize) ++width;
  writer.Put(end, width);
  writer.Finish();
}

}  // namespace qnd::gif
