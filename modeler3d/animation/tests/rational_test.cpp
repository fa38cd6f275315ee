#include "animation/rational.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr Rational kPlus{1, 0};
constexpr Rational kMinus{-1, 0};
constexpr std::int32_t kMin = INT32_MIN;
constexpr std::int32_t kMax = INT32_MAX;

Rational R(std::int32_t n, std::int32_t d = 1) {
  Rational r;
  EXPECT_EQ(RationalMake(n, d, &r), 0) << n << "/" << d;
  return r;
}

void ExpectValue(Rational r, std::int32_t n, std::int32_t d) {
  EXPECT_EQ(r.numerator, n);
  EXPECT_EQ(r.denominator, d);
}

using Int128 = __int128;

Int128 Gcd128(Int128 a, Int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// The outcome an operation must have for the exact value n/d (d != 0): status
// 0 with the normalised value when it fits in 32 bits, else status 1 and 0/1.
bool IsExact(int status, Rational got, Int128 n, Int128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const Int128 g = n == 0 ? d : Gcd128(n, d);
  n /= g;
  d /= g;
  if (n >= kMin && n <= kMax && d <= kMax) {
    return status == 0 && got.numerator == n && got.denominator == d;
  }
  return status == 1 && got.numerator == 0 && got.denominator == 1;
}

std::string Text(Rational x) { return std::to_string(x.numerator) + "/" + std::to_string(x.denominator); }

std::vector<Rational> SampleOperands() {
  const std::vector<std::int32_t> boundary = {0, 1, -1, kMax, -kMax, kMin, 2, -2, 65536, -65536, 46337,
                                              2147483629, -2147483629, 1000003, 999983, 65521, 30000, 1001};
  std::vector<Rational> values;
  for (std::int32_t n : boundary) {
    for (std::int32_t d : boundary) {
      Rational r;
      if (RationalMake(n, d, &r) == 0) values.push_back(r);
    }
  }
  std::mt19937 random(49);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  std::uniform_int_distribution<std::int32_t> small(-5000, 5000);
  while (values.size() < 500) {
    Rational r;
    const bool useSmall = values.size() % 2 == 0;
    if (RationalMake(useSmall ? small(random) : any(random), useSmall ? small(random) : any(random), &r) == 0) {
      values.push_back(r);
    }
  }
  return values;
}

TEST(RationalTest, ArithmeticMatchesExactOracle) {
  const std::vector<Rational> values = SampleOperands();
  for (Rational x : values) {
    for (Rational y : values) {
      const Int128 xn = x.numerator, xd = x.denominator, yn = y.numerator, yd = y.denominator;
      const auto pair = [&] { return Text(x) + ", " + Text(y); };
      Rational r;
      int status = RationalAdd(x, y, &r);
      ASSERT_TRUE(IsExact(status, r, xn * yd + yn * xd, xd * yd)) << "add " << pair() << " -> " << status << " " << Text(r);
      status = RationalSubtract(x, y, &r);
      ASSERT_TRUE(IsExact(status, r, xn * yd - yn * xd, xd * yd)) << "subtract " << pair() << " -> " << Text(r);
      status = RationalMultiply(x, y, &r);
      ASSERT_TRUE(IsExact(status, r, xn * yn, xd * yd)) << "multiply " << pair() << " -> " << Text(r);
      status = RationalDivide(x, y, &r);
      if (yn == 0) {
        ASSERT_EQ(status, 2) << pair();
      } else {
        ASSERT_TRUE(IsExact(status, r, xn * yd, xd * yn)) << "divide " << pair() << " -> " << Text(r);
      }
      int less = -1;
      int greater = -1;
      ASSERT_EQ(RationalLess(x, y, &less), 0);
      ASSERT_EQ(RationalGreater(x, y, &greater), 0);
      ASSERT_EQ(less, xn * yd < yn * xd ? 1 : 0) << pair();
      ASSERT_EQ(greater, xn * yd > yn * xd ? 1 : 0) << pair();
      const Int128 pn = xn * yn, pd = xd * yd;
      ASSERT_EQ(RationalProductOverflows(x, y), (pn > kMax || pn < kMin || pd > kMax) ? 1 : 0) << pair();
    }
  }
}

TEST(RationalTest, MakeNormalises) {
  struct Case {
    std::int32_t n, d;
    int status;
    std::int32_t rn, rd;
  } cases[] = {
      {6, -4, 0, -3, 2},       {0, -7, 0, 0, 1},        {5, 0, 2, 0, 1},         {kMin, 2, 0, -1073741824, 1},
      {kMin, kMin, 0, 1, 1},   {kMin, -1, 1, 0, 1},     {7, kMin, 1, 0, 1},      {kMin, 1, 0, kMin, 1},
      {-kMax, -kMax, 0, 1, 1}, {kMax, -1, 0, -kMax, 1}, {1 << 30, kMin, 0, -1, 2},
  };
  for (const Case& c : cases) {
    Rational r{9, 9};
    EXPECT_EQ(RationalMake(c.n, c.d, &r), c.status) << c.n << "/" << c.d;
    ExpectValue(r, c.rn, c.rd);
  }
}

TEST(RationalTest, GcdTakesMagnitudes) {
  EXPECT_EQ(RationalGcd(12, -18), 6u);
  EXPECT_EQ(RationalGcd(0, -5), 5u);
  EXPECT_EQ(RationalGcd(kMin, 0), 2147483648u);
  EXPECT_EQ(RationalGcd(kMin, kMin), 2147483648u);
  EXPECT_EQ(RationalGcd(kMin, 6), 2u);
  EXPECT_EQ(RationalGcd(kMax, kMin), 1u);
}

TEST(RationalTest, SumsAndDifferencesWithInfinities) {
  struct Case {
    Rational x, y;
    bool add;
    int status;
    Rational result;
  } cases[] = {
      {R(1, 6), R(1, 10), true, 0, R(4, 15)},  {R(1, 2), R(1, 2), false, 0, R(0)},
      {R(1, 3), R(1, 6), false, 0, R(1, 6)},    {kPlus, R(5), true, 0, kPlus},
      {kPlus, kMinus, true, 2, R(0)},           {kPlus, kMinus, false, 0, kPlus},
      {R(3), kPlus, false, 0, kMinus},          {kMinus, kMinus, false, 2, R(0)},
      {R(kMax), R(1), true, 1, R(0)},           {R(kMin), R(1), false, 1, R(0)},
  };
  for (const Case& c : cases) {
    Rational r;
    EXPECT_EQ(c.add ? RationalAdd(c.x, c.y, &r) : RationalSubtract(c.x, c.y, &r), c.status) << Text(c.x) << Text(c.y);
    ExpectValue(r, c.result.numerator, c.result.denominator);
  }
  Rational x = R(1, 2);
  EXPECT_EQ(RationalSubtractInPlace(&x, kPlus), 0);
  ExpectValue(x, -1, 0);
  x = R(kMin);
  EXPECT_EQ(RationalSubtractInPlace(&x, R(1)), 1);
  ExpectValue(x, kMin, 1);
}

TEST(RationalTest, ProductsAndQuotients) {
  struct Case {
    Rational x, y;
    bool multiply;
    int status;
    Rational result;
  } cases[] = {
      {R(0), kPlus, true, 2, R(0)},        {R(-2), kPlus, true, 0, kMinus},    {R(7), kPlus, false, 0, R(0)},
      {kPlus, R(-3), false, 0, kMinus},    {R(1), R(0), false, 2, R(0)},       {kPlus, kPlus, false, 2, R(0)},
      {R(65536), R(65536), true, 1, R(0)}, {R(-1), R(kMin), true, 1, R(0)},    {R(kMin), R(-1), false, 1, R(0)},
      {R(kMin), R(1, 2), true, 0, R(-1073741824)}, {R(2, 3), R(9, 4), true, 0, R(3, 2)},
      {R(1001, 30000), R(-1001, 60000), false, 0, R(-2)}, {kMinus, kMinus, true, 0, kPlus},
  };
  for (const Case& c : cases) {
    Rational r;
    EXPECT_EQ(c.multiply ? RationalMultiply(c.x, c.y, &r) : RationalDivide(c.x, c.y, &r), c.status)
        << Text(c.x) << " " << Text(c.y);
    ExpectValue(r, c.result.numerator, c.result.denominator);
  }
  Rational x = R(3, 4);
  EXPECT_EQ(RationalMultiplyInPlace(&x, R(65536 * 16)), 0);
  ExpectValue(x, 786432, 1);
  EXPECT_EQ(RationalMultiplyInPlace(&x, R(65536)), 1);
  ExpectValue(x, 786432, 1);
  EXPECT_EQ(RationalDivideInPlace(&x, R(0)), 2);
  ExpectValue(x, 786432, 1);
}

TEST(RationalTest, ComparisonsOrderInfinities) {
  const Rational ordered[] = {kMinus, R(kMin), R(-1000000), R(-1, 3), R(0), R(1, kMax), R(1, 2), R(kMax), kPlus};
  for (std::size_t i = 0; i < std::size(ordered); ++i) {
    for (std::size_t j = 0; j < std::size(ordered); ++j) {
      int less = -1, greater = -1, equal = -1;
      EXPECT_EQ(RationalLess(ordered[i], ordered[j], &less), 0);
      EXPECT_EQ(RationalGreater(ordered[i], ordered[j], &greater), 0);
      EXPECT_EQ(RationalEqual(ordered[i], ordered[j], &equal), 0);
      EXPECT_EQ(less, i < j ? 1 : 0) << i << " " << j;
      EXPECT_EQ(greater, i > j ? 1 : 0) << i << " " << j;
      EXPECT_EQ(equal, i == j ? 1 : 0) << i << " " << j;
    }
  }
  int zero = -1;
  RationalIsZero(kPlus, &zero);
  EXPECT_EQ(zero, 0);
  RationalIsZero(R(0, 5), &zero);
  EXPECT_EQ(zero, 1);
}

TEST(RationalTest, CeilingAndFloor) {
  struct Case {
    Rational x;
    std::int32_t ceil, floor;
  } cases[] = {{R(-7, 2), -3, -4}, {R(7, 2), 4, 3}, {R(4), 4, 4}, {R(kMin), kMin, kMin},
               {R(kMin + 1, 2), -1073741823, -1073741824}, {R(kMax, 2), 1073741824, 1073741823}};
  for (const Case& c : cases) {
    std::int32_t v;
    EXPECT_EQ(RationalCeil(c.x, &v), 0);
    EXPECT_EQ(v, c.ceil);
    EXPECT_EQ(RationalFloor(c.x, &v), 0);
    EXPECT_EQ(v, c.floor);
    Rational x = c.x;
    EXPECT_EQ(RationalCeilInPlace(&x), 0);
    ExpectValue(x, c.ceil, 1);
    x = c.x;
    EXPECT_EQ(RationalFloorInPlace(&x), 0);
    ExpectValue(x, c.floor, 1);
  }
  std::int32_t v = 5;
  EXPECT_EQ(RationalCeil(kPlus, &v), 2);
  EXPECT_EQ(RationalFloor(kMinus, &v), 2);
  Rational x = kPlus;
  EXPECT_EQ(RationalFloorInPlace(&x), 2);
  ExpectValue(x, 1, 0);
  std::int32_t n, d;
  EXPECT_EQ(RationalGetParts(kMinus, &n, &d), 2);
  EXPECT_EQ(RationalGetParts(R(-3, 6), &n, &d), 0);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(d, 2);
}

TEST(RationalTest, ParseReadsValuesAndInfinities) {
  struct Case {
    const char* text;
    int status;
    Rational value;
    int consumed;
  } cases[] = {
      {"  30000/1001", 0, R(30000, 1001), 12},
      {"6 / 4", 0, R(3, 2), 5},
      {"12   ", 0, R(12), 2},
      {"POSITIVE   INFINITY", 0, kPlus, 19},
      {"positive   Infinity tail", 0, kPlus, 19},
      {"negative infinity", 0, kMinus, 17},
      {"negative inf", -1, R(9), 0},
      {"3/0", 2, R(9), 0},
      {"", 0, R(0), 0},
      {"  abc", 0, R(0), 0},
      {"-2147483648/-2", 0, R(1073741824), 14},
      {"99999999999", 0, R(kMax), 11},
      {"-99999999999/1", 0, R(kMin), 14},
      {"-2147483648/-1", 1, R(9), 0},
      {"\t+7 /\n-14", 0, R(-1, 2), 9},
  };
  for (const Case& c : cases) {
    Rational v{9, 1};
    const char* end = c.text;
    EXPECT_EQ(RationalParse(c.text, &v, &end), c.status) << c.text;
    ExpectValue(v, c.value.numerator, c.value.denominator);
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
  }
}

TEST(RationalTest, FormatAndParseRoundTrip) {
  struct Case {
    Rational x;
    const char* text;
  } cases[] = {{R(3, 2), "3 / 2"}, {R(-5), "-5"}, {kMinus, "negative infinity"}, {kPlus, "positive infinity"},
               {R(kMin, kMax), "-2147483648 / 2147483647"}, {R(0), "0"}};
  for (const Case& c : cases) {
    char buffer[kRationalTextMax + 1];
    char* end = nullptr;
    EXPECT_EQ(RationalFormat(c.x, buffer, &end), 0);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(*end, '\0');
    EXPECT_EQ(end - buffer, static_cast<std::ptrdiff_t>(std::char_traits<char>::length(c.text)));
  }
  for (Rational x : SampleOperands()) {
    char buffer[kRationalTextMax + 1];
    RationalFormat(x, buffer, nullptr);
    Rational back{9, 9};
    ASSERT_EQ(RationalParse(buffer, &back, nullptr), 0) << buffer;
    ASSERT_EQ(back.numerator, x.numerator) << buffer;
    ASSERT_EQ(back.denominator, x.denominator) << buffer;
  }
}

TEST(RationalTest, CoarsenTradesExactnessForSmallTerms) {
  struct Case {
    Rational x;
    int status;
    Rational result;
  } cases[] = {{R(1, 25), 0, {100, 2500}}, {R(0), 0, {0, 1}},          {R(3), 0, {300, 100}},
               {R(2, 3), 0, {100, 150}},   {R(5, 2), 0, {250, 100}},   {kPlus, 2, kPlus},
               {R(kMax), 1, R(kMax)},      {R(1, kMax), 1, R(1, kMax)}, {R(-1, 4), 0, {-100, 400}}};
  for (const Case& c : cases) {
    Rational x = c.x;
    EXPECT_EQ(RationalCoarsen(&x), c.status) << Text(c.x);
    ExpectValue(x, c.result.numerator, c.result.denominator);
  }
  Rational x = R(1, 30000);
  EXPECT_EQ(RationalCoarsenIfOverflow(&x, R(1, 100000)), 0);
  ExpectValue(x, 100, 3000000);
  x = R(1, 30);
  EXPECT_EQ(RationalCoarsenIfOverflow(&x, R(1, 100)), 0);
  ExpectValue(x, 1, 30);
  EXPECT_EQ(RationalCoarsenIfOverflow(&x, kMinus), 2);
}

TEST(RationalTest, ProductOverflowTestsBothLimits) {
  EXPECT_EQ(RationalProductOverflows(R(65536), R(32768)), 1);
  EXPECT_EQ(RationalProductOverflows(R(-65536), R(32768)), 0);  // exactly -2147483648
  EXPECT_EQ(RationalProductOverflows(R(-65536), R(32769)), 1);
  EXPECT_EQ(RationalProductOverflows(R(-1), R(kMin)), 1);
  EXPECT_EQ(RationalProductOverflows(R(1, 65536), R(1, 32768)), 1);
  EXPECT_EQ(RationalProductOverflows(R(kMax), R(1)), 0);
}

TEST(RationalTest, IntervalsAndEmptiness) {
  struct Case {
    Rational lower;
    int a;
    Rational upper;
    int b;
    bool empty;
    int closure;
  } cases[] = {{R(1), 1, R(1), 0, true, 0},  {R(1), 1, R(1), 1, false, 3},  {R(2), 1, R(1), 1, true, 0},
               {R(1), 0, R(2), 0, false, 0}, {R(1), 1, R(2), 0, false, 1},  {R(1), 0, R(2), 1, false, 2},
               {kMinus, 1, kPlus, 1, false, 3}, {R(0), 0, R(0), 1, true, 0}};
  for (const Case& c : cases) {
    RationalInterval i;
    EXPECT_EQ(IntervalMake(c.lower, c.a, c.upper, c.b, &i), 0);
    EXPECT_EQ(IntervalIsEmpty(&i), c.empty ? 1 : 0) << Text(c.lower) << Text(c.upper);
    EXPECT_EQ(IntervalClosure(&i), c.closure);
    Rational bound{9, 9};
    EXPECT_EQ(IntervalLower(&i, &bound), c.empty ? 1 : 0);
    EXPECT_EQ(IntervalUpper(&i, &bound), c.empty ? 1 : 0);
    if (c.empty) {
      ExpectValue(i.lower, 0, 1);
      ExpectValue(i.upper, 0, 1);
      ExpectValue(bound, 9, 9);
    }
  }
  RationalInterval point;
  IntervalMake(R(1), 1, R(1), 1, &point);
  EXPECT_EQ(IntervalIsClosedPoint(&point), 1);

  RationalInterval span;
  IntervalMake(R(1, 2), 1, R(3), 0, &span);
  Rational length;
  EXPECT_EQ(IntervalLength(&span, &length), 0);
  ExpectValue(length, 5, 2);
  EXPECT_EQ(IntervalScaleInPlace(&span, R(4)), 0);
  ExpectValue(span.lower, 2, 1);
  ExpectValue(span.upper, 12, 1);
  EXPECT_EQ(span.closure, 1);
  EXPECT_EQ(IntervalScaleInPlace(&span, R(kMax)), 1);
  ExpectValue(span.upper, 12, 1);
}

}  // namespace
