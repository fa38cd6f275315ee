#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "images/differenced_rows.h"

namespace {

// Widths on both sides of the four-pixel steps, for 3- and 4-byte pixels:
// every pixel is the byte-wise sum of the differences before it, with red
// and blue swapped, and nothing is written past the row.
TEST(DifferencedRowsTest, SumsEachByteAlongTheRow) {
  for (const int group : {3, 4}) {
    for (int width = 1; width <= 23; ++width) {
      std::vector<uint8_t> in(static_cast<size_t>(width) * group);
      for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i * 37 + 200);
      std::vector<uint8_t> out(static_cast<size_t>(width) * 4 + 4, 0xEE);
      SumDifferencedRow(in.data(), out.data(), width, group);
      uint8_t sum[4] = {};
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < group; ++c) sum[c] = static_cast<uint8_t>(sum[c] + in[static_cast<size_t>(x) * group + c]);
        const uint8_t* d = &out[4 * static_cast<size_t>(x)];
        ASSERT_EQ(d[0], sum[2]) << group << " " << width << " " << x;
        ASSERT_EQ(d[1], sum[1]) << group << " " << width << " " << x;
        ASSERT_EQ(d[2], sum[0]) << group << " " << width << " " << x;
        ASSERT_EQ(d[3], group == 4 ? sum[3] : 0) << group << " " << width << " " << x;
      }
      for (size_t i = 4 * static_cast<size_t>(width); i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << width;
    }
  }
}

}  // namespace
