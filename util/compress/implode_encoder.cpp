// Packing into the implode format with binary literals. Matches are found
// with hash chains over the dictionary window (3-byte hashes, plus a table of
// the latest 2-byte occurrence for the short matches the format allows). The
// codes are fixed, so every literal and match has an exact price in bits, and
// each segment is parsed as the cheapest path through those choices.
#include "compress/implode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "compress/implode_codes.h"

namespace qnd::implode {
namespace {

using namespace codes;

constexpr unsigned kLiteralBits = 9;
constexpr unsigned kShortMatchWindow = kDistanceSymbols << kShortMatchLowBits;
constexpr size_t kMaxWindow = size_t{kDistanceSymbols} << kMaxDictionaryBits;
// Stored positions are offset so that 0 (empty) lies beyond every window.
constexpr size_t kOffset = 2 * kMaxWindow;
constexpr size_t kMaxInput = std::numeric_limits<uint32_t>::max() - kOffset;
constexpr unsigned kHashBits = 12;
// Search effort: candidates tried per position, and the match length from
// which the positions a match covers are not searched.
constexpr unsigned kMaxChain = 16;
constexpr unsigned kNiceLength = 8;
// Positions parsed at a time.
constexpr size_t kSegment = 16384;

// A length with its code and extra bits as one field in stream order.
constexpr std::array<Code, kEndOfData + 1> BuildLengthCodes() {
  std::array<Code, kEndOfData + 1> table{};
  for (unsigned symbol = 0; symbol < kLengthSymbols; ++symbol) {
    const Code code = kLengthCodes[symbol];
    for (unsigned extra = 0; extra < (1u << kLengthExtra[symbol]); ++extra) {
      table[kLengthBase[symbol] + extra] = {
          static_cast<uint16_t>(code.bits | (extra << code.length)),
          static_cast<uint8_t>(code.length + kLengthExtra[symbol])};
    }
  }
  return table;
}

constexpr auto kLengthFields = BuildLengthCodes();

void StoreLittleEndian64(uint8_t* p, uint64_t value) {
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  std::memcpy(p, &value, sizeof value);
}

// Least-significant-bit-first writer into a buffer sized by ImplodeBound,
// which leaves room for its 8-byte stores.
class BitWriter {
 public:
  explicit BitWriter(uint8_t* out) : next_(out) {}

  // Up to 32 bits at a time; fewer than 32 are ever held between calls.
  void Put(uint32_t value, unsigned bits) {
    bits_ |= uint64_t{value} << count_;
    count_ += bits;
    if (count_ >= 32) Drain();
  }

  // Writes the last partial byte and returns the end of the data.
  uint8_t* Finish() {
    Drain();
    if (count_ > 0) *next_++ = static_cast<uint8_t>(bits_);
    return next_;
  }

 private:
  void Drain() {
    StoreLittleEndian64(next_, bits_);
    const unsigned bytes = count_ >> 3;
    next_ += bytes;
    bits_ >>= bytes * 8;
    count_ &= 7;
  }

  uint8_t* next_;
  uint64_t bits_ = 0;
  unsigned count_ = 0;
};

struct Match {
  unsigned length;
  unsigned distance;
};

// One position of the parse: the cheapest way found to reach it, as the
// step that ends there (length 1 is a literal).
struct Node {
  uint32_t price;
  uint16_t length;
  uint16_t distance;
};

class Encoder {
 public:
  Encoder(std::span<const uint8_t> input, unsigned dictionaryBits)
      : in_(input.data()),
        size_(input.size()),
        dictionaryBits_(dictionaryBits),
        window_(size_t{kDistanceSymbols} << dictionaryBits),
        chain_(kMaxWindow),
        nodes_(std::min(kSegment, input.size()) + 1) {
    for (unsigned length = kMinMatch; length <= kMaxMatch; ++length) {
      lengthPrice_[length] = 1 + kLengthFields[length].length;
    }
  }

  size_t Run(uint8_t* out) {
    out[0] = kBinaryLiterals;
    out[1] = static_cast<uint8_t>(dictionaryBits_);
    BitWriter writer(out + 2);
    for (size_t start = 0; start < size_; start += kSegment) {
      const size_t end = std::min(size_, start + kSegment);
      Parse(start, end);
      Emit(writer, start, end);
    }
    const Code endCode = kLengthFields[kEndOfData];
    writer.Put(1u | (uint32_t{endCode.bits} << 1), 1 + endCode.length);
    return static_cast<size_t>(writer.Finish() - out);
  }

 private:
  static uint32_t Hash3(const uint8_t* p) {
    const uint32_t v = p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
  }
  static uint32_t Hash2(const uint8_t* p) {
    const uint32_t v = p[0] | (uint32_t{p[1]} << 8);
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  unsigned LowBits(unsigned length) const {
    return length == kMinMatch ? kShortMatchLowBits : dictionaryBits_;
  }

  // Bits of the distance part of a match.
  unsigned DistancePrice(unsigned distance, unsigned lowBits) const {
    return kDistanceCodes[(distance - 1) >> lowBits].length + lowBits;
  }

  // Adds every position before `end` to the hash tables.
  void InsertUpTo(size_t end) {
    for (; inserted_ < end; ++inserted_) {
      const uint32_t stored = static_cast<uint32_t>(inserted_ + kOffset);
      if (inserted_ + 2 < size_) {
        uint32_t& head = head3_[Hash3(in_ + inserted_)];
        chain_[stored & (kMaxWindow - 1)] = head;
        head = stored;
      }
      if (inserted_ + 1 < size_) head2_[Hash2(in_ + inserted_)] = stored;
    }
  }

  static unsigned MatchLength(const uint8_t* a, const uint8_t* b, unsigned limit) {
    unsigned length = 0;
    while (length + 8 <= limit) {
      const uint64_t diff = LoadLittleEndian64(a + length) ^ LoadLittleEndian64(b + length);
      if (diff != 0) return length + (std::countr_zero(diff) >> 3);
      length += 8;
    }
    while (length < limit && a[length] == b[length]) ++length;
    return length;
  }

  // Matches of 3 bytes or more at `pos`, each longer than the one before and
  // so at a larger distance: every length up to a match's own is best sent
  // with the nearest match that reaches it. Returns the number found.
  size_t FindMatches(size_t pos, unsigned limit) {
    size_t count = 0;
    const uint8_t* cur = in_ + pos;
    const size_t here = pos + kOffset;
    unsigned best = kMinMatch;
    unsigned chain = kMaxChain;
    for (size_t candidate = head3_[Hash3(cur)]; here - candidate <= window_ && chain-- > 0;
         candidate = chain_[candidate & (kMaxWindow - 1)]) {
      const size_t distance = here - candidate;
      const uint8_t* src = cur - distance;
      if (src[best] != cur[best]) continue;
      const unsigned length = MatchLength(src, cur, limit);
      if (length > best) {
        matches_[count++] = {length, static_cast<unsigned>(distance)};
        best = length;
        if (length == limit) break;
      }
    }
    return count;
  }

  // The nearest earlier occurrence of the two bytes at `pos`, when a
  // length-2 match can reach it; 0 otherwise.
  unsigned ShortMatchDistance(size_t pos) const {
    const uint8_t* cur = in_ + pos;
    const size_t distance = pos + kOffset - head2_[Hash2(cur)];
    if (distance > kShortMatchWindow) return 0;
    const uint8_t* src = cur - distance;
    if (src[0] != cur[0] || src[1] != cur[1]) return 0;
    return static_cast<unsigned>(distance);
  }

  void Relax(size_t target, uint32_t price, unsigned length, unsigned distance) {
    Node& node = nodes_[target];
    if (price < node.price) {
      node = {price, static_cast<uint16_t>(length), static_cast<uint16_t>(distance)};
    }
  }

  // Finds the cheapest sequence of literals and matches for [start, end):
  // the codes are fixed, so every step has an exact price in bits.
  void Parse(size_t start, size_t end) {
    const size_t n = end - start;
    nodes_[0] = {0, 0, 0};
    for (size_t i = 1; i <= n; ++i) nodes_[i].price = std::numeric_limits<uint32_t>::max();

    for (size_t i = 0; i < n;) {
      const size_t pos = start + i;
      const uint32_t base = nodes_[i].price;
      Relax(i + 1, base + kLiteralBits, 1, 0);
      const unsigned limit = static_cast<unsigned>(std::min<size_t>(kMaxMatch, n - i));
      if (limit < kMinMatch) break;
      InsertUpTo(pos);

      if (const unsigned distance = ShortMatchDistance(pos)) {
        Relax(i + kMinMatch, base + lengthPrice_[kMinMatch] + DistancePrice(distance, kShortMatchLowBits),
              kMinMatch, distance);
      }
      const size_t count = limit > kMinMatch ? FindMatches(pos, limit) : 0;
      unsigned length = kMinMatch + 1;
      for (size_t k = 0; k < count; ++k) {
        const Match m = matches_[k];
        const uint32_t distancePrice = base + DistancePrice(m.distance, dictionaryBits_);
        for (; length <= m.length; ++length) {
          Relax(i + length, distancePrice + lengthPrice_[length], length, m.distance);
        }
      }
      // Inside a long match the parse resumes at its last byte, where a
      // better continuation may start.
      if (count != 0 && matches_[count - 1].length >= kNiceLength) {
        i += matches_[count - 1].length - 1;
        continue;
      }
      ++i;
    }
  }

  void Emit(BitWriter& writer, size_t start, size_t end) {
    path_.clear();
    for (size_t i = end - start; i > 0; i -= nodes_[i].length) path_.push_back(static_cast<uint32_t>(i));
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
      const Node& node = nodes_[*it];
      if (node.length == 1) {
        writer.Put(uint32_t{in_[start + *it - 1]} << 1, kLiteralBits);
      } else {
        PutMatch(writer, node.length, node.distance);
      }
    }
  }

  void PutMatch(BitWriter& writer, unsigned length, unsigned distance) {
    const unsigned low = LowBits(length);
    const uint32_t d = distance - 1;
    const Code lengthCode = kLengthFields[length];
    const Code distanceCode = kDistanceCodes[d >> low];
    uint32_t value = 1u | (uint32_t{lengthCode.bits} << 1);
    unsigned bits = 1 + lengthCode.length;
    value |= uint32_t{distanceCode.bits} << bits;
    bits += distanceCode.length;
    value |= (d & ((1u << low) - 1)) << bits;
    writer.Put(value, bits + low);
  }

  const uint8_t* in_;
  size_t size_;
  unsigned dictionaryBits_;
  size_t window_;
  size_t inserted_ = 0;
  std::array<uint32_t, size_t{1} << kHashBits> head3_{};
  std::array<uint32_t, size_t{1} << kHashBits> head2_{};
  std::array<uint8_t, kMaxMatch + 1> lengthPrice_{};
  std::array<Match, kMaxChain> matches_{};
  std::vector<uint32_t> chain_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> path_;
};

}  // namespace

size_t ImplodeBound(size_t inputSize) {
  // Header, nine bits per literal, the end code, and slack for wide stores.
  return 2 + (inputSize / 8) * kLiteralBits + inputSize % 8 * 2 + 2 + 8;
}

std::vector<uint8_t> Implode(std::span<const uint8_t> input, unsigned dictionaryBits) {
  if (dictionaryBits < kMinDictionaryBits || dictionaryBits > kMaxDictionaryBits) {
    throw std::invalid_argument("implode: dictionary size code must be 4, 5 or 6");
  }
  if (input.size() > kMaxInput) throw std::length_error("implode: input too large");
  std::vector<uint8_t> output(ImplodeBound(input.size()));
  const auto encoder = std::make_unique<Encoder>(input, dictionaryBits);
  output.resize(encoder->Run(output.data()));
  return output;
}

}  // namespace qnd::implode
