// GIF's variable-width LZW: codes packed least significant bit first, a
// clear code at 2^codeSize, the end code after it, widths up to 12 bits.
#pragma once

#include <platform/types.h>

#include <span>
#include <vector>

namespace qnd::gif {

constexpr int kMaxBits = 12;
constexpr int kTableSize = 1 << kMaxBits;

// Appends the LZW codes of the indices (each below 2^codeSize) to `out`,
// cut into length-prefixed sub-blocks of at most 255 bytes and closed by the
// block terminator. The code size is 2 to 8.
void LzwEncode(std::span<const BYTE> indices, int codeSize, std::vector<BYTE>& out);

// Decodes the concatenated sub-block data into `out` until the end code,
// the data's end or a full output; `written` counts the indices stored.
// kOk, or kBadData for a code beyond the next free one.
int LzwDecode(std::span<const BYTE> data, int codeSize, std::span<BYTE> out, size_t& written);

}  // namespace qnd::gif
