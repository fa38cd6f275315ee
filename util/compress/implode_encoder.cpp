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
// The gap between the stored positions of two calls, and the first bias:
// 0 (empty) and whatever an earlier call stored lie beyond every window.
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

// One position of the parse: the cheapest way found to reach it, packed so
// that the smaller number is the better step. Price first; on equal prices
// the longer step wins, which is the one offered first since the parse runs
// forward, and each (start, length) pair is offered once. The distance fills
// the low bits.
using Node = uint64_t;

constexpr Node kUnreached = std::numeric_limits<Node>::max();

constexpr Node MakeNode(uint32_t price, unsigned length, unsigned distance) {
  return (uint64_t{price} << 32) | (uint64_t{0xffffu - length} << 16) | distance;
}
constexpr uint32_t NodePrice(Node node) { return static_cast<uint32_t>(node >> 32); }
constexpr unsigned NodeLength(Node node) { return 0xffffu - ((node >> 16) & 0xffffu); }
constexpr unsigned NodeDistance(Node node) { return node & 0xffffu; }

// The match finder's tables and the parse buffers, kept per thread so that
// packing many small blocks neither allocates nor clears them. Positions are
// stored with a bias that grows from call to call, so whatever an earlier
// call left lies beyond every window of the next.
struct Workspace {
  // The latest position of each 3-byte hash, and for each position in the
  // window the one before it with the same hash.
  std::array<uint32_t, size_t{1} << kHashBits> head3{};
  std::array<uint32_t, kMaxWindow> chain{};
  std::array<uint32_t, size_t{1} << kHashBits> head2{};
  std::vector<Node> nodes = std::vector<Node>(kSegment + 1);
  std::vector<uint32_t> path;
  // Added to positions of the next call; 0 stays the empty entry.
  size_t bias = kOffset;

  // Reserves stored positions for `size` bytes and returns their bias.
  uint32_t Claim(size_t size) {
    if (bias + size > std::numeric_limits<uint32_t>::max()) {
      head3 = {};
      head2 = {};
      bias = kOffset;
    }
    const size_t claimed = bias;
    bias += size + kOffset;
    return static_cast<uint32_t>(claimed);
  }
};

class Encoder {
 public:
  Encoder(std::span<const uint8_t> input, unsigned dictionaryBits, Workspace& work)
      : in_(input.data()),
        size_(input.size()),
        dictionaryBits_(dictionaryBits),
        window_(size_t{kDistanceSymbols} << dictionaryBits),
        work_(work),
        bias_(work.Claim(input.size())) {
    for (unsigned length = kMinMatch; length <= kMaxMatch; ++length) {
      lengthPrice_[length] = 1 + kLengthFields[length].length;
    }
    // Distance 0 stands for no match and is never sent.
    for (unsigned distance = 1; distance <= kShortMatchWindow; ++distance) {
      shortPrice_[distance] =
          static_cast<uint8_t>(lengthPrice_[kMinMatch] + DistancePrice(distance, kShortMatchLowBits));
    }
    for (unsigned distance = 1; distance <= window_; ++distance) {
      distancePrice_[distance] = static_cast<uint8_t>(DistancePrice(distance, dictionaryBits_));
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
  // The hashes of the 2 and 3 bytes at `pos`, from the bytes as a
  // little-endian number.
  static uint32_t Hash(uint32_t bytes) { return (bytes * 2654435761u) >> (32 - kHashBits); }

  uint32_t Bytes3(size_t pos) const {
    if (pos + 4 <= size_) return LoadLittleEndian32(in_ + pos) & 0xffffffu;
    return in_[pos] | (uint32_t{in_[pos + 1]} << 8) | (uint32_t{in_[pos + 2]} << 16);
  }

  unsigned LowBits(unsigned length) const {
    return length == kMinMatch ? kShortMatchLowBits : dictionaryBits_;
  }

  // Bits of the distance part of a match.
  unsigned DistancePrice(unsigned distance, unsigned lowBits) const {
    return kDistanceCodes[(distance - 1) >> lowBits].length + lowBits;
  }

  void Insert3(uint32_t hash, uint32_t stored) {
    uint32_t& head = work_.head3[hash];
    work_.chain[stored % kMaxWindow] = head;
    head = stored;
  }

  // Adds every position before `end` to the hash tables.
  void InsertUpTo(size_t end) {
    for (; inserted_ < end; ++inserted_) {
      const uint32_t stored = static_cast<uint32_t>(inserted_ + bias_);
      if (inserted_ + 2 < size_) {
        const uint32_t bytes = Bytes3(inserted_);
        Insert3(Hash(bytes), stored);
        work_.head2[Hash(bytes & 0xffffu)] = stored;
      } else if (inserted_ + 1 < size_) {
        work_.head2[Hash(in_[inserted_] | (uint32_t{in_[inserted_ + 1]} << 8))] = stored;
      }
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

  // Matches of 3 bytes or more at `pos` among the latest positions with its
  // hash, each longer than the one before and so at a larger distance: every
  // length up to a match's own is best sent with the nearest match that
  // reaches it. Returns the number found.
  size_t FindMatches(size_t pos, uint32_t hash, unsigned limit) {
    size_t count = 0;
    const uint8_t* cur = in_ + pos;
    const uint32_t here = static_cast<uint32_t>(pos + bias_);
    unsigned best = kMinMatch;
    unsigned chain = kMaxChain;
    for (uint32_t candidate = work_.head3[hash]; here - candidate <= window_ && chain-- > 0;
         candidate = work_.chain[candidate % kMaxWindow]) {
      const uint32_t distance = here - candidate;
      const uint8_t* src = cur - distance;
      if (src[best] != cur[best]) continue;
      const unsigned length = MatchLength(src, cur, limit);
      if (length > best) {
        matches_[count++] = {length, distance};
        best = length;
        if (length == limit) break;
      }
    }
    return count;
  }

  // The nearest earlier occurrence of the two bytes at `pos`, when a
  // length-2 match can reach it; 0 otherwise.
  unsigned ShortMatchDistance(size_t pos, uint32_t hash) const {
    const uint8_t* cur = in_ + pos;
    const uint32_t distance = static_cast<uint32_t>(pos + bias_) - work_.head2[hash];
    // Out of reach reads the bytes at `pos` itself, and the result is 0.
    const bool reaches = distance <= kShortMatchWindow;
    const uint32_t d = reaches ? distance : 0;
    const bool same = LoadLittleEndian16(cur - d) == LoadLittleEndian16(cur);
    return (reaches && same) ? d : 0;
  }

  static void Relax(Node& node, Node offer) { node = std::min(node, offer); }

  // Finds the cheapest sequence of literals and matches for [start, end):
  // the codes are fixed, so every step has an exact price in bits.
  void Parse(size_t start, size_t end) {
    const size_t n = end - start;
    Node* nodes = work_.nodes.data();
    nodes[0] = MakeNode(0, 0, 0);
    std::fill(nodes + 1, nodes + n + 1, kUnreached);

    for (size_t i = 0; i < n;) {
      const size_t pos = start + i;
      const uint32_t base = NodePrice(nodes[i]);
      Relax(nodes[i + 1], MakeNode(base + kLiteralBits, 1, 0));
      const unsigned limit = static_cast<unsigned>(std::min<size_t>(kMaxMatch, n - i));
      if (limit < kMinMatch) break;
      InsertUpTo(pos);

      // Each position is looked up, then added, with one read of its bytes.
      const uint32_t stored = static_cast<uint32_t>(pos + bias_);
      const uint32_t bytes = pos + 2 < size_ ? Bytes3(pos) : in_[pos] | (uint32_t{in_[pos + 1]} << 8);
      const uint32_t hash2 = Hash(bytes & 0xffffu);
      const unsigned distance2 = ShortMatchDistance(pos, hash2);
      const Node shortMatch = MakeNode(base + shortPrice_[distance2], kMinMatch, distance2);
      Relax(nodes[i + kMinMatch], distance2 != 0 ? shortMatch : kUnreached);
      size_t count = 0;
      if (pos + 2 < size_) {
        const uint32_t hash3 = Hash(bytes);
        if (limit > kMinMatch) count = FindMatches(pos, hash3, limit);
        Insert3(hash3, stored);
      }
      work_.head2[hash2] = stored;
      inserted_ = pos + 1;

      // Inside a long match the parse resumes at its last byte, where a
      // better continuation may start. The positions it passes over are never
      // reached from again nor lie on the path, so only the last two lengths
      // need their prices.
      const unsigned longest = count != 0 ? matches_[count - 1].length : 0;
      const bool skip = longest >= kNiceLength;
      unsigned length = skip ? longest - 1 : kMinMatch + 1;
      for (size_t k = 0; k < count; ++k) {
        const Match m = matches_[k];
        const uint32_t distancePrice = base + distancePrice_[m.distance];
        for (; length <= m.length; ++length) {
          Relax(nodes[i + length], MakeNode(distancePrice + lengthPrice_[length], length, m.distance));
        }
      }
      i += skip ? longest - 1 : 1;
    }
  }

  void Emit(BitWriter& writer, size_t start, size_t end) {
    const Node* nodes = work_.nodes.data();
    std::vector<uint32_t>& path = work_.path;
    path.clear();
    for (size_t i = end - start; i > 0; i -= NodeLength(nodes[i])) path.push_back(static_cast<uint32_t>(i));
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const Node node = nodes[*it];
      const unsigned length = NodeLength(node);
      if (length == 1) {
        writer.Put(uint32_t{in_[start + *it - 1]} << 1, kLiteralBits);
      } else {
        PutMatch(writer, length, NodeDistance(node));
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
  Workspace& work_;
  uint32_t bias_;
  size_t inserted_ = 0;
  std::array<uint8_t, kMaxMatch + 1> lengthPrice_{};
  std::array<uint8_t, kShortMatchWindow + 1> shortPrice_{};
  std::array<uint8_t, kMaxWindow + 1> distancePrice_{};
  std::array<Match, kMaxChain> matches_{};
};

Workspace& ThreadWorkspace() {
  thread_local const auto work = std::make_unique<Workspace>();
  return *work;
}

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
  Encoder encoder(input, dictionaryBits, ThreadWorkspace());
  output.resize(encoder.Run(output.data()));
  return output;
}

}  // namespace qnd::implode
