// The implode compression format: a two-byte header (literal mode, dictionary
// size code) followed by a bit stream of literals and matches with fixed
// prefix codes, closed by an end-of-data code. Used by the compressed blocks
// of the utility streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qnd::implode {

// The dictionary size code: 4, 5 or 6 for 1,024, 2,048 or 4,096 bytes.
inline constexpr unsigned kDictionaryBits2K = 5;

// Packs `input` with binary literals and a dictionary of
// 64 << dictionaryBits bytes. dictionaryBits must be 4, 5 or 6; any other
// value throws std::invalid_argument.
std::vector<uint8_t> Implode(std::span<const uint8_t> input,
                             unsigned dictionaryBits = kDictionaryBits2K);

// The largest size Implode can return for `inputSize` bytes.
size_t ImplodeBound(size_t inputSize);

enum class ExplodeResult {
  Ok,
  BadHeader,   // unknown literal mode or dictionary size code
  Truncated,   // the input ends before the end-of-data code
  BadData,     // a distance reaches before the start of the output
  OutputFull,  // the data unpack to more than maxOutput bytes
};

// Unpacks a complete implode stream (either literal mode, any dictionary
// size) into `output`, which is replaced. Bytes after the end-of-data code
// are ignored. Never reads past `input` and never produces more than
// maxOutput bytes; on failure `output` holds the bytes unpacked so far.
ExplodeResult Explode(std::span<const uint8_t> input, std::vector<uint8_t>& output,
                      size_t maxOutput);

}  // namespace qnd::implode
