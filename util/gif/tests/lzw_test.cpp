/*
 * Checks the LZW encoder and decoder against each other, and the decoder alone against hand-packed
 * codes. The round trips build index data, encode it into sub-blocks, strip the length bytes and
 * expect the decoder to return the same indices. The single tests bypass the encoder to feed in
 * codes that are out of range.
 */
#include "gif/gif_error.h"
#include "gif/lzw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using qnd::gif::LzwDecode;
using qnd::gif::LzwEncode;

// The sub-block payload of an encoded image without the length bytes.
std::vector<BYTE> Payload(const std::vector<BYTE>& blocks) {
  // Each sub-block is a length byte and that many data bytes, and a zero length ends the list: 3 a
  // b c 0 gives a b c. The walk then stops at 4, one short of the size 5.
  std::vector<BYTE> data;
  size_t at = 0;
  while (at < blocks.size() && blocks[at] != 0) {
    const size_t n = blocks[at];
    EXPECT_LE(n, 255u);
    data.insert(data.end(), blocks.begin() + at + 1, blocks.begin() + at + 1 + n);
    at += n + 1;
  }
  EXPECT_EQ(at + 1, blocks.size()) << "block terminator last";
  return data;
}

struct RoundTrip {
  const char* name;
  int code_size;
  size_t length;
  int kind;  // 0 noise, 1 constant, 2 ramp, 3 runs of random lengths
};

class LzwRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(LzwRoundTrip, DecodesWhatItEncodes) {
  const RoundTrip& c = GetParam();
  // The fixed seed gives the same data on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<BYTE> indices(c.length);
  const int limit = 1 << c.code_size;
  // The ramp holds each value for 7 pixels: with code size 4, index 112 wraps to 0. Kind 3 gets
  // the ramp too, until the runs below overwrite it.
  for (size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<BYTE>(c.kind == 0 ? random() % limit : c.kind == 1 ? limit - 1 : (i / 7) % limit);
  // Runs as drawn pictures have them, some longer than the longest string.
  for (size_t i = 0; c.kind == 3 && i < indices.size();) {
    // About one run in eight has 0 to 5999 pixels, the others 1 to 40. A run of 0 writes nothing
    // and the loop draws again.
    const size_t run = random() % 8 == 0 ? random() % 6000 : random() % 40 + 1;
    const BYTE index = static_cast<BYTE>(random() % limit);
    for (size_t end = std::min(indices.size(), i + run); i < end; ++i) indices[i] = index;
  }
  std::vector<BYTE> blocks;
  LzwEncode(indices, c.code_size, blocks);
  std::vector<BYTE> decoded(indices.size(), 0xEE);
  size_t written = 0;
  ASSERT_EQ(LzwDecode(Payload(blocks), c.code_size, decoded, written), qnd::gif::kOk);
  EXPECT_EQ(written, indices.size());
  EXPECT_EQ(decoded, indices);
}

INSTANTIATE_TEST_SUITE_P(Cases, LzwRoundTrip,
                         testing::Values(RoundTrip{"empty", 2, 0, 0}, RoundTrip{"one", 2, 1, 0},
                                         RoundTrip{"noise2", 2, 70000, 0}, RoundTrip{"noise8", 8, 90000, 0},
                                         RoundTrip{"constant", 8, 200000, 1}, RoundTrip{"ramp4", 4, 50000, 2},
                                         RoundTrip{"noise5", 5, 123457, 0},
                                         RoundTrip{"runs2", 2, 300000, 3}, RoundTrip{"runs8", 8, 400000, 3}),
                         [](const auto& info) { return info.param.name; });

// Code 7 straddles the bytes: its low two bits end the first, its high bit starts the second,
// giving 0xCC 0x01. Codes 4 and 5 are clear and end, so 6 is the first free one, and even the
// special case of a code not yet in the table allows no more than 6.
TEST(LzwDecode, CodeBeyondNextFreeIsBadData) {
  // Code size 2: clear (4), literal 1, then code 7 while the next free is 6.
  // 3-bit codes packed least significant bit first.
  const std::vector<BYTE> data{4 | (1 << 3) | ((7 & 3) << 6), 7 >> 2};
  std::vector<BYTE> out(16);
  size_t written = 0;
  EXPECT_EQ(LzwDecode(data, 2, out, written), qnd::gif::kBadData);
}

TEST(LzwDecode, FirstCodeOutOfRangeCountsAsZero) {
  // clear (4), code 6 (read as 0), then the end code 5.
  const std::vector<BYTE> data{4 | (6 << 3) | ((5 & 3) << 6), 5 >> 2};
  std::vector<BYTE> out(4, 0xEE);
  size_t written = 0;
  EXPECT_EQ(LzwDecode(data, 2, out, written), qnd::gif::kOk);
  // Stops here when nothing was written, since out[0] would then still hold the 0xEE filler.
  ASSERT_GE(written, 1u);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
