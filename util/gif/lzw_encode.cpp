// The LZW encoder: a string table in an open-addressed hash of 16411 slots
// keyed by (prefix code, next index), at most a quarter full.
#include "gif/lzw.h"

#include <array>
#include <cstdint>

namespace qnd::gif {

namespace {

constexpr int kHashSlots = 16411;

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
  // Slot keys are (prefix << 8 | index) + 1, 0 marking an empty slot.
  std::array<int32_t, kHashSlots> keys;
  std::array<int16_t, kHashSlots> codes;
  keys.fill(0);
  CodeWriter writer(out);
  int width = codeSize + 1;
  int next = clear + 2;
  writer.Put(clear, width);
  if (indices.empty()) {
    writer.Put(end, width);
    writer.Finish();
    return;
  }
  int prefix = indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const int c = indices[i];
    const int32_t key = ((prefix << 8) | c) + 1;
    // (c << 6) ^ prefix is below 16384, a slot already.
    int slot = (c << 6) ^ prefix;
    int step = 1;
    bool found = false;
    while (keys[slot] != 0) {
      if (keys[slot] == key) {
        found = true;
        break;
      }
      slot += step;
      if (slot >= kHashSlots) slot -= kHashSlots;
      step += 2;
      if (step >= kHashSlots) step -= kHashSlots;
    }
    if (found) {
      prefix = codes[slot];
      continue;
    }
    writer.Put(prefix, width);
    prefix = c;
    if (next < kTableSize) {
      keys[slot] = key;
      codes[slot] = static_cast<int16_t>(next++);
      if (next > (1 << width) && width < kMaxBits) ++width;
    }
    if (next == kTableSize) {
      writer.Put(clear, width);
      keys.fill(0);
      width = codeSize + 1;
      next = clear + 2;
    }
  }
  writer.Put(prefix, width);
  // The decoder adds one more entry on reading the last code; its width may
  // step up for the end code.
  if (next + 1 > (1 << width) && width < kMaxBits && next < kTableSize) ++width;
  writer.Put(end, width);
  writer.Finish();
}

}  // namespace qnd::gif
