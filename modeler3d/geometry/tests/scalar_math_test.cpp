#include <gtest/gtest.h>

#include <cmath>

#include "geometry/scalar_math.h"

namespace {

TEST(ScalarMathTest, TruncToShortLimits) {
  struct Case {
    double x;
    std::int32_t expected;
  };
  for (const Case& c : {Case{32767.0, 0x8000}, Case{-32768.0, 0x8000}, Case{32766.9, 32766}, Case{-1.7, -1},
                        Case{-32767.5, -32767}, Case{NAN, 0x8000}})
    EXPECT_EQ(TruncToShort(c.x), c.expected) << c.x;
}

TEST(ScalarMathTest, RoundToIntHalvesAwayFromZero) {
  struct Case {
    double x;
    std::int32_t expected;
  };
  for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.4999, 2}, Case{2147385345.0, 0x8000},
                        Case{2147385344.0, 2147385344}, Case{-2147385345.0, 0x8000}, Case{NAN, 0x8000}})
    EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(ScalarMathTest, ColourAndFixedPoint) {
  EXPECT_EQ(UnitToColor16(1.0), 65535);
  EXPECT_EQ(UnitToColor16(0.5), 32767);
  EXPECT_EQ(LerpFixed16(0, 100, 0x8000), 50);
  EXPECT_EQ(LerpFixed16(100, 0, 0x10000), 0);
  EXPECT_EQ(LerpFixed16(-10, 10, 0x4000), -5);
  EXPECT_DOUBLE_EQ(Hypot2(3, 4), 5);
}

}  // namespace
