#include <qndul50/fixed.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

struct AngleCase {
  LONG degrees;
  LONG sine;
};

class Sine : public testing::TestWithParam<AngleCase> {};

TEST_P(Sine, TableValues) { EXPECT_EQ(bxSIN(GetParam().degrees), GetParam().sine) << GetParam().degrees; }

INSTANTIATE_TEST_SUITE_P(Angles, Sine,
                         testing::Values(AngleCase{0, 0}, AngleCase{1, 17452}, AngleCase{30, 500000},
                                         AngleCase{45, 707107}, AngleCase{90, 1000000}, AngleCase{150, 500000},
                                         AngleCase{180, 0}, AngleCase{210, -500000}, AngleCase{270, -1000000},
                                         AngleCase{-30, -500000}, AngleCase{-210, 500000},
                                         AngleCase{450, 1000000}, AngleCase{360 * 5 + 1, 17452},
                                         AngleCase{INT32_MIN, -788011},
                                         AngleCase{INT32_MAX, 798636}));

TEST(Sine, MatchesTheRoundedSineEverywhere) {
  for (LONG degrees = -720; degrees <= 720; ++degrees) {
    const double expected = std::round(std::sin(degrees * M_PI / 180.0) * 1e6);
    EXPECT_NEAR(bxSIN(degrees), expected, 0.5) << degrees;
    EXPECT_EQ(bxCOS(degrees), bxSIN(degrees + 90)) << degrees;
  }
  EXPECT_EQ(bxCOS(0), 1000000);
  EXPECT_EQ(bxCOS(180), -1000000);
  EXPECT_EQ(bxCOS(INT32_MAX), bxSIN(INT32_MAX % 360 + 90));
}

struct FixCase {
  LONG a, b, product, quotient;
};

class FixedPoint : public testing::TestWithParam<FixCase> {};

TEST_P(FixedPoint, MulAndDiv) {
  const FixCase c = GetParam();
  EXPECT_EQ(bxFixMul(c.a, c.b), c.product);
  EXPECT_EQ(bxFixDiv(c.a, c.b), c.quotient);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedPoint,
    testing::Values(FixCase{0x10000, 0x10000, 0x10000, 0x10000}, FixCase{0x30000, 0x8000, 0x18000, 0x60000},
                    // 1/3 rounds to nearest; halves go away from zero
                    FixCase{0x10000, 0x30000, 0x10000 * 3, 21845}, FixCase{1, 0x8000, 1, 2},
                    FixCase{-1, 0x8000, -1, -2}, FixCase{3, 0x8000, 2, 6},
                    // a zero divisor gives -1
                    FixCase{0x10000, 0, 0, -1}, FixCase{0, 0, 0, -1},
                    // results beyond 32 bits give -1
                    FixCase{0x7FFF0000, 0x7FFF0000, -1, 0x10000}, FixCase{0x7FFFFFFF, 1, 0x8000, -1},
                    FixCase{INT32_MIN, 0x10000, INT32_MIN, INT32_MIN}));

struct HypotCase {
  LONG x, y, z;
  WORD length;
};

class Hypotenuse : public testing::TestWithParam<HypotCase> {};

TEST_P(Hypotenuse, FloorOfTheLength) {
  const HypotCase c = GetParam();
  EXPECT_EQ(bxHypotenuse_3D(c.x, c.y, c.z), c.length);
}

INSTANTIATE_TEST_SUITE_P(Cases, Hypotenuse,
                         testing::Values(HypotCase{3, 4, 0, 5}, HypotCase{1, 1, 1, 1}, HypotCase{0, 0, 0, 0},
                                         HypotCase{-3, -4, 12, 13}, HypotCase{2, 2, 2, 3},
                                         HypotCase{-32768, -32768, -32768, 56755},
                                         // only the low 16 bits count, taken as signed
                                         HypotCase{0x10003, 0x0FFFC, 0, 5}));

}  // namespace
