// The LZW decoder: each table entry keeps its prefix code, its first and
// last index and its length, so a string is written backwards in place.
#include "gif/gif_error.h"
#include "gif/lzw.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qnd::gif {

namespace {

// Reads codes least significant bit first from contiguous data.
class CodeReader {
 public:
  explicit CodeReader(std::span<const BYTE> data) : data_(data) {}

  // The next code, or -1 when the data run out.
  int Get(int width) {
    while (count_ < width) {
      if (at_ >= data_.size()) return -1;
      bits_ |= static_cast<uint64_t>(data_[at_++]) << count_;
      count_ += 8;
    }
    const int code = static_cast<int>(bits_ & ((1u << width) - 1));
    bits_ >>= width;
    count_ -= width;
    return code;
  }

 private:
  std::span<const BYTE> data_;
  size_t at_ = 0;
  uint64_t bits_ = 0;
  int count_ = 0;
};

struct Table {
  std::array<uint16_t, kTableSize> prefix;
  std::array<BYTE, kTableSize> last;
  std::array<BYTE, kTableSize> first;
  std::array<uint16_t, kTableSize> length;
};

}  // namespace

int LzwDecode(std::span<const BYTE> data, int codeSize, std::span<BYTE> out, size_t& written) {
  const int clear = 1 << codeSize;
  const int end = clear + 1;
  Table t;
  for (int i = 0; i < clear; ++i) {
    t.prefix[i] = 0;
    t.last[i] = t.first[i] = static_cast<BYTE>(i);
    t.length[i] = 1;
  }
  CodeReader reader(data);
  int width = codeSize + 1;
  int next = clear + 2;
  int previous = -1;
  size_t& at = written;
  at = 0;
  std::array<BYTE, kTableSize> spill;

  // Writes the string of `code` at `at`, cut at the output's end.
  const auto emit = [&](int code) {
    const size_t n = t.length[code];
    BYTE* target = out.data() + at;
    const bool fits = n <= out.size() - at;
    BYTE* write = fits ? target : spill.data();
    for (size_t i = n; i-- > 0;) {
      write[i] = t.last[code];
      code = t.prefix[code];
    }
    if (!fits) std::copy_n(spill.data(), out.size() - at, target);
    at += std::min(n, out.size() - at);
  };

  while (at < out.size()) {
    int code = reader.Get(width);
    if (code < 0 || code == end) break;
    if (code == clear) {
      width = codeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      if (code >= clear) code = 0;
      emit(code);
      previous = code;
      continue;
    }
    if (code > next) return kBadData;
    if (next < kTableSize) {
      const BYTE first = code < next ? t.first[code] : t.first[previous];
      t.prefix[next] = static_cast<uint16_t>(previous);
      t.last[next] = first;
      t.first[next] = t.first[previous];
      t.length[next] = static_cast<uint16_t>(t.length[previous] + 1);
      ++next;
      if (next == (1 << width) && width < kMaxBits) ++width;
    }
    emit(code);
    previous = code;
  }
  return kOk;
}

}  // namespace qnd::gif
