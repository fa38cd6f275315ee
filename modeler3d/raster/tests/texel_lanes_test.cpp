#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "raster/texel_lanes.h"

namespace {

// Every channel difference the samplers blend, at every fraction, rounds as
// the plain integer expression does: toward zero.
TEST(TexelLanesTest, PartTruncatesTowardZeroInEveryLane) {
  for (int t = -300; t <= 300; ++t)
    for (int k = 0; k <= 256; ++k) {
      const std::array<int, 4> in{t, -t, t / 3, 255 - t};
      const std::array<int, 4> got = Part(TexelLanes::FromInts(in), k).Ints();
      for (size_t lane = 0; lane < 4; ++lane)
        ASSERT_EQ(got[lane], in[lane] * k / 256) << "t " << in[lane] << " k " << k;
    }
}

TEST(TexelLanesTest, BytesWidenInMemoryOrder) {
  const std::uint8_t texel[4] = {1, 128, 254, 255};
  EXPECT_EQ(TexelLanes::FromBytes(texel).Ints(), (std::array<int, 4>{1, 128, 254, 255}));
  EXPECT_EQ(TexelLanes::FromByte(200).Ints(), (std::array<int, 4>{200, 0, 0, 0}));
  const TexelLanes a = TexelLanes::FromInts({10, 20, 30, 40}), b = TexelLanes::FromInts({1, 2, 3, 50});
  EXPECT_EQ((a - b).Ints(), (std::array<int, 4>{9, 18, 27, -10}));
  EXPECT_EQ((a + b).Ints(), (std::array<int, 4>{11, 22, 33, 90}));
}

}  // namespace
