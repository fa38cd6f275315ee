#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "raster/fixed_vector.h"

namespace {

std::uint32_t FloorSqrt(std::uint32_t x) {
  auto r = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(x)));
  while (std::uint64_t{r} * r > x) --r;
  while (std::uint64_t{r + 1} * (r + 1) <= x) ++r;
  return r;
}

TEST(IntSqrtTest, SixteenBitRootIsTheExactFloorEverywhere) {
  for (std::uint32_t x = 0; x <= 0xFFFF; ++x)
    ASSERT_EQ(IntSqrt16(static_cast<std::uint16_t>(x)), FloorSqrt(x)) << x;
}

TEST(IntSqrtTest, ThirtyTwoBitRootIsTheExactFloorAtBoundariesAndAtRandom) {
  EXPECT_EQ(IntSqrt32(32768), 181);
  EXPECT_EQ(IntSqrt32(2147483647), 46340);
  for (std::uint32_t k = 1; k <= 46340; ++k)
    for (const std::uint32_t x : {k * k - 1, k * k, k * k + 2 * k})
      if (x <= 0x7FFFFFFF) {
        ASSERT_EQ(IntSqrt32(static_cast<std::int32_t>(x)), FloorSqrt(x)) << x;
      }
  for (std::uint32_t x = 0; x <= 0x20000; ++x) ASSERT_EQ(IntSqrt32(static_cast<std::int32_t>(x)), FloorSqrt(x)) << x;
  for (int shift = 0; shift < 31; ++shift)
    for (const std::int64_t delta : {-1, 0, 1}) {
      const std::int64_t x = (std::int64_t{1} << shift) + delta;
      if (x >= 0 && x <= 0x7FFFFFFF) {
        ASSERT_EQ(IntSqrt32(static_cast<std::int32_t>(x)), FloorSqrt(static_cast<std::uint32_t>(x))) << x;
      }
    }
  std::mt19937 random(51);
  std::uniform_int_distribution<std::int32_t> any(0, 0x7FFFFFFF);
  for (int i = 0; i < 2000000; ++i) {
    const std::int32_t x = any(random);
    ASSERT_EQ(IntSqrt32(x), FloorSqrt(static_cast<std::uint32_t>(x))) << x;
  }
}

TEST(FixedVectorTest, NormalisesToTheFixedUnit) {
  struct Case {
    FixedVector3 in;
    FixedVector3 out;
  };
  const Case cases[] = {
      {{1, 0, 0}, {8191, 0, 0}},
      {{-3, 4, 0}, {-4914, 6552, 0}},
      {{8191, 0, 0}, {8191, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 0, -20000}, {0, 0, -8191}},
  };
  for (const Case& c : cases) {
    FixedVector3 v = c.in;
    NormalizeFixedVector(&v);
    EXPECT_EQ(v.x, c.out.x) << c.in.x << " " << c.in.y << " " << c.in.z;
    EXPECT_EQ(v.y, c.out.y);
    EXPECT_EQ(v.z, c.out.z);
  }
}

TEST(FixedVectorTest, DotDividesBy8192AndClamps) {
  const FixedVector3 unit{8191, 0, 0};
  EXPECT_EQ(FixedDotClamped(unit, unit), 8190);
  EXPECT_EQ(FixedDotClamped(unit, FixedVector3{-8191, 0, 0}), -8191);
  EXPECT_EQ(FixedDotClamped(FixedVector3{20000, 20000, 0}, FixedVector3{20000, 20000, 0}), 8191);
  EXPECT_EQ(FixedDotClamped(FixedVector3{-20000, 0, 0}, FixedVector3{20000, 0, 0}), -8191);
  EXPECT_EQ(FixedDotClamped(FixedVector3{0, 4096, 4096}, FixedVector3{0, 4096, -4096}), 0);
}

}  // namespace
