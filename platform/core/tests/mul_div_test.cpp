#include <platform/core.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

struct MulDivCase {
  int number, numerator, denominator, expected;
};

class MulDivTest : public testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalvesAwayFromZero) {
  const MulDivCase& c = GetParam();
  EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
      << c.number << " * " << c.numerator << " / " << c.denominator;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MulDivTest,
    testing::Values(
        // 7.5 under all four sign combinations.
        MulDivCase{10, 3, 4, 8}, MulDivCase{-10, 3, 4, -8}, MulDivCase{10, -3, 4, -8}, MulDivCase{10, 3, -4, -8},
        MulDivCase{-10, 3, -4, 8}, MulDivCase{-10, -3, 4, 8}, MulDivCase{-10, -3, -4, -8},
        // Halves, and values either side of them.
        MulDivCase{1, 1, 2, 1}, MulDivCase{-1, 1, 2, -1}, MulDivCase{1, -1, -2, 1}, MulDivCase{5, 1, 3, 2},
        MulDivCase{4, 1, 3, 1}, MulDivCase{-4, 1, 3, -1}, MulDivCase{-5, 1, 3, -2}, MulDivCase{1, 1, 3, 0},
        MulDivCase{0, 5, -3, 0},
        // The product needs 64 bits but the result fits.
        MulDivCase{65536, 32768, 65536, 32768}, MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        MulDivCase{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, MulDivCase{INT_MAX, 2, 2, INT_MAX},
        MulDivCase{INT_MIN, 1, 1, INT_MIN}, MulDivCase{INT_MIN, -1, -1, INT_MIN}, MulDivCase{100000, 100000, 7, 1428571429},
        // A half that rounds to -2^31 still fits; to +2^31 it does not.
        MulDivCase{-65535, 65537, 2, INT_MIN}, MulDivCase{65535, 65537, 2, -1},
        // Division by zero and results outside 32 bits.
        MulDivCase{1, 1, 0, -1}, MulDivCase{0, 0, 0, -1}, MulDivCase{INT_MAX, 2, 1, -1}, MulDivCase{INT_MIN, -1, 1, -1},
        MulDivCase{INT_MIN, 1, -1, -1}, MulDivCase{65536, 65536, 1, -1}, MulDivCase{-65536, 65536, 1, -1},
        MulDivCase{100000, 100000, 3, -1}, MulDivCase{INT_MAX, 3, 2, -1}, MulDivCase{INT_MIN, 3, 2, -1}));

}  // namespace
