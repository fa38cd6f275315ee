// Table-driven unpacking of implode streams: each code is looked up with one
// peek at the bit buffer, and every length read from the input is checked
// against the bits that are really there and the output written so far.
#include "compress/implode.h"

#include <algorithm>
#include <cstring>

#include "compress/implode_codes.h"

namespace qnd::implode {
namespace {

using namespace codes;

// Length code table entry with the base length and extra bit count folded in.
struct LengthEntry {
  uint16_t base;
  uint8_t extra;
  uint8_t codeLength;
};

constexpr std::array<LengthEntry, (size_t{1} << kLengthPeekBits)> BuildLengthTable() {
  const auto symbols = BuildDecodeTable<kLengthPeekBits>(kLengthCodeLengths);
  std::array<LengthEntry, symbols.size()> table{};
  for (size_t i = 0; i < symbols.size(); ++i) {
    const Entry e = symbols[i];
    table[i] = {kLengthBase[e.symbol], kLengthExtra[e.symbol], e.length};
  }
  return table;
}

constexpr auto kLengthTable = BuildLengthTable();
constexpr auto kDistanceTable = BuildDecodeTable<kDistancePeekBits>(kDistanceCodeLengths);
constexpr auto kAsciiTable = BuildDecodeTable<kAsciiPeekBits>(kAsciiCodeLengths);

constexpr uint32_t Mask(unsigned bits) { return (uint32_t{1} << bits) - 1; }

// Least-significant-bit-first reader over a byte span.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> input)
      : next_(input.data()), end_(input.data() + input.size()) {}

  // Tops the buffer up to at least 56 bits while input remains. The wide
  // load may place bits of a partly taken byte above count_; they are the
  // same bits the next load puts there, so OR-ing them again is harmless.
  void Refill() {
    if (end_ - next_ >= 8) {
      bits_ |= LoadLittleEndian64(next_) << count_;
      next_ += (63 - count_) >> 3;
      count_ |= 56;
    } else {
      while (count_ <= 56 && next_ < end_) {
        bits_ |= uint64_t{*next_++} << count_;
        count_ += 8;
      }
    }
  }

  unsigned Available() const { return count_; }
  uint32_t Peek(unsigned bits) const { return static_cast<uint32_t>(bits_) & Mask(bits); }
  void Skip(unsigned bits) {
    bits_ >>= bits;
    count_ -= bits;
  }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  unsigned count_ = 0;
};

class Decoder {
 public:
  Decoder(std::span<const uint8_t> body, std::vector<uint8_t>& output, size_t maxOutput,
          unsigned dictionaryBits)
      : in_(body), output_(output), maxOutput_(maxOutput), dictionaryBits_(dictionaryBits) {
    const size_t guess = std::max<size_t>(4096, body.size() * 4);
    output_.resize(std::min(maxOutput_, guess));
  }

  template <bool Ascii>
  ExplodeResult Run() {
    const ExplodeResult result = Decode<Ascii>();
    output_.resize(pos_);
    return result;
  }

 private:
  // Makes room for `n` more bytes, or reports that maxOutput forbids it.
  bool Reserve(size_t n) {
    if (output_.size() - pos_ >= n) return true;
    if (n > maxOutput_ - pos_) return false;
    output_.resize(std::min(maxOutput_, std::max(pos_ + n, output_.size() * 2)));
    return true;
  }

  template <bool Ascii>
  ExplodeResult Decode() {
    for (;;) {
      in_.Refill();
      if (in_.Available() == 0) return ExplodeResult::Truncated;
      const bool isMatch = in_.Peek(1) != 0;
      in_.Skip(1);
      if (!isMatch) {
        uint8_t literal;
        if constexpr (Ascii) {
          const Entry e = kAsciiTable[in_.Peek(kAsciiPeekBits)];
          if (in_.Available() < e.length) return ExplodeResult::Truncated;
          literal = e.symbol;
          in_.Skip(e.length);
        } else {
          if (in_.Available() < 8) return ExplodeResult::Truncated;
          literal = static_cast<uint8_t>(in_.Peek(8));
          in_.Skip(8);
        }
        if (!Reserve(1)) return ExplodeResult::OutputFull;
        output_[pos_++] = literal;
        continue;
      }

      const LengthEntry le = kLengthTable[in_.Peek(kLengthPeekBits)];
      const unsigned lengthBits = le.codeLength + le.extra;
      if (in_.Available() < lengthBits) return ExplodeResult::Truncated;
      const unsigned length = le.base + ((in_.Peek(lengthBits) >> le.codeLength) & Mask(le.extra));
      in_.Skip(lengthBits);
      if (length == kEndOfData) return ExplodeResult::Ok;

      const unsigned lowBits = length == kMinMatch ? kShortMatchLowBits : dictionaryBits_;
      const Entry de = kDistanceTable[in_.Peek(kDistancePeekBits)];
      const unsigned distanceBits = de.length + lowBits;
      if (in_.Available() < distanceBits) return ExplodeResult::Truncated;
      const size_t distance =
          ((size_t{de.symbol} << lowBits) | ((in_.Peek(distanceBits) >> de.length) & Mask(lowBits))) + 1;
      in_.Skip(distanceBits);
      if (distance > pos_) return ExplodeResult::BadData;
      if (!Reserve(length)) return ExplodeResult::OutputFull;
      Copy(distance, length);
    }
  }

  void Copy(size_t distance, unsigned length) {
    uint8_t* dst = output_.data() + pos_;
    const uint8_t* src = dst - distance;
    pos_ += length;
    if (distance >= length) {
      std::memcpy(dst, src, length);
    } else if (distance == 1) {
      std::memset(dst, *src, length);
    } else {
      // Overlapping: each byte may be one this copy has just written.
      for (unsigned i = 0; i < length; ++i) dst[i] = src[i];
    }
  }

  BitReader in_;
  std::vector<uint8_t>& output_;
  size_t maxOutput_;
  unsigned dictionaryBits_;
  size_t pos_ = 0;
};

}  // namespace

ExplodeResult Explode(std::span<const uint8_t> input, std::vector<uint8_t>& output,
                      size_t maxOutput) {
  output.clear();
  if (input.size() < 2) return ExplodeResult::Truncated;
  const uint8_t literalMode = input[0];
  const unsigned dictionaryBits = input[1];
  if ((literalMode != kBinaryLiterals && literalMode != kAsciiLiterals) ||
      dictionaryBits < kMinDictionaryBits || dictionaryBits > kMaxDictionaryBits) {
    return ExplodeResult::BadHeader;
  }
  Decoder decoder(input.subspan(2), output, maxOutput, dictionaryBits);
  return literalMode == kAsciiLiterals ? decoder.Run<true>() : decoder.Run<false>();
}

}  // namespace qnd::implode
