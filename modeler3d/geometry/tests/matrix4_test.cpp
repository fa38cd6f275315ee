/*
 * Checks the Matrix4 methods and the free matrix functions on sixteen floats held row by row, with
 * the translation in elements 3, 7 and 11. Some tests use small matrices with answers worked out
 * by hand. Others draw random matrices laden with signed zeros, subnormals, infinities and NaNs,
 * and compare the result bit for bit with a plainer reference, either a helper such as
 * FilteredProduct or the same work done step by step. Operations compose on the left: a later
 * Translate, Scale or rotation multiplies what the matrix already holds. The random generators
 * have fixed seeds, so a failing trial number can be run again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "geometry/matrix4.h"
#include "same_floats.h"

namespace {

// Values rise by halves and drop by i % 3, so neighbouring elements differ: seed 1 starts 1, 0.5,
// 0, 2.5. Seeds such as 1 and -2 give exact floats, while 0.1 and 3.3 give values that have to
// round.
Matrix4 Sample(float seed) {
  Matrix4 m;
  for (int i = 0; i < 16; ++i) m.m[i] = seed + static_cast<float>(i) * 0.5f - static_cast<float>(i % 3);
  return m;
}

bool Same(const float* a, const float* b) { return SameFloats(a, b, 16); }

TEST(Matrix4Test, MultiplyAllowsAliasedDestination) {
  const Matrix4 a = Sample(1.0f), b = Sample(-2.0f);
  float separate[16];
  Mat4Multiply(a.m, b.m, separate);
  Matrix4 intoA = a, intoB = b;
  // The destination is the first operand here and the second operand in the next call. A product
  // that stored elements before it had finished reading its inputs would differ from the separate
  // result.
  Mat4Multiply(intoA.m, b.m, intoA.m);
  Mat4Multiply(a.m, intoB.m, intoB.m);
  EXPECT_TRUE(Same(intoA.m, separate));
  EXPECT_TRUE(Same(intoB.m, separate));

  Matrix4 product;
  a.MultiplyInto(product, b);
  Matrix4 self = a;
  // The method form takes the destination first, and here it is the very object it is called on.
  self.MultiplyInto(self, b);
  EXPECT_TRUE(Same(self.m, product.m));
  EXPECT_TRUE(Same(product.m, separate));  // no tiny products in these values
}

TEST(Matrix4Test, MultiplyIsOtherTimesThis) {
  Matrix4 translate, scale;
  translate.SetIdentity();
  translate.Translate(1, 0, 0);
  scale.SetIdentity();
  scale.Scale(2, 2, 2);
  float dst[16];
  Mat4Multiply(translate.m, scale.m, dst);  // scale after the translation
  // The product is scale · translate, so the translation of 1 is doubled. The opposite order would
  // leave it at 1.
  EXPECT_EQ(dst[3], 2.0f);
}

TEST(Matrix4Test, TinyProductsAreSkipped) {
  Matrix4 a, b;
  a.SetIdentity();
  b.SetIdentity();
  a.m[1] = 1e-30f;
  b.m[0] = 1e-10f;  // 1e-40 is below the smallest normal float
  float dst[16];
  Mat4Multiply(a.m, b.m, dst);
  EXPECT_EQ(dst[1], 0.0f);
  Matrix4 unfiltered;
  // MultiplyInto forms the same product without the filter, and 1e-40 survives as a subnormal
  // float. The two functions are therefore not interchangeable when elements are tiny.
  a.MultiplyInto(unfiltered, b);
  EXPECT_NE(unfiltered.m[1], 0.0f);
}

// Products are filtered by magnitude: exactly the smallest normal float (2^-126)
// or less is dropped, whatever its sign; anything larger counts.
TEST(Matrix4Test, TinyProductThresholdIsStrict) {
  struct Case {
    float factor;
    float expected;
  };
  // Two factors of 2^-63 multiply to exactly 2^-126, the largest magnitude that is still dropped.
  // The next float up gives 2^-126 · (1 + 2^-23), which a float holds exactly, so the expected
  // values need no tolerance.
  const float half = std::ldexp(1.0f, -63);
  const float justAbove = std::nextafter(half, 1.0f);
  const Case cases[] = {
      {half, 0.0f},
      {-half, 0.0f},
      {justAbove, half * justAbove},
      {-justAbove, -half * justAbove},
  };
  for (const Case& c : cases) {
    Matrix4 a, b;
    a.SetIdentity();
    b.SetIdentity();
    a.m[1] = half;      // row 0 of b (1, 0, 0, 0) picks up only the product below
    b.m[0] = c.factor;  // element 1 = b[0] · a[1]
    float dst[16];
    Mat4Multiply(a.m, b.m, dst);
    EXPECT_EQ(dst[1], c.expected) << c.factor;
    // Row 1 of b is (0, 1, 0, 0), so this element stays 1 whatever the factor; only the tiny term
    // may vanish, not its neighbours.
    EXPECT_EQ(dst[5], 1.0f);
  }
}

// Each element is the double sum of its four products in order, rounded to
// float once; spot-checked against that rule on values whose sums round.
TEST(Matrix4Test, MultiplySumsInDoubleAndRoundsOnce) {
  Matrix4 a = Sample(0.1f), b = Sample(3.3f);
  // These two large and small elements meet in one product: element 10 takes b[9] · a[6], about
  // -1, among its four terms.
  a.m[6] = 1e7f;
  b.m[9] = -1e-7f;
  float dst[16];
  Mat4Multiply(a.m, b.m, dst);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      // A product of two floats fits a double without rounding, so only the additions and the
      // final cast can round. The filter can be left out of this sum because no product here is
      // anywhere near the smallest normal float.
      for (int k = 0; k < 4; ++k) sum += double{b.m[4 * r + k]} * a.m[4 * k + c];
      EXPECT_EQ(dst[4 * r + c], static_cast<float>(sum)) << r << "," << c;
    }
  }
}

TEST(Matrix4Test, RotationExactZeros) {
  Matrix4 half;
  half.SetIdentity();
  // A plain sine of 180 degrees in radians is not quite zero, because pi has no exact binary form.
  // The method must give true zeros in the off-diagonal elements, and RotateZ must do the same on
  // the diagonal at 90.
  half.RotateX(180);
  EXPECT_EQ(half.m[6], 0.0f);
  EXPECT_EQ(half.m[9], 0.0f);
  EXPECT_EQ(half.m[5], -1.0f);
  EXPECT_EQ(half.m[10], -1.0f);
  Matrix4 quarter;
  quarter.SetIdentity();
  quarter.RotateZ(90);
  EXPECT_EQ(quarter.m[0], 0.0f);
  EXPECT_EQ(quarter.m[5], 0.0f);
  EXPECT_EQ(quarter.m[4], 1.0f);  // x turns toward y
  float plain[16];
  std::memcpy(plain, half.m, sizeof plain);
  Matrix4 identity;
  identity.SetIdentity();
  // The free function keeps the small residue of the sine, so it is near zero but not equal to it.
  // This pins the difference between the two ways of rotating.
  RotateMatrixX(identity.m, 180);
  EXPECT_NE(identity.m[6], 0.0f);
  EXPECT_NEAR(identity.m[6], 0.0f, 1e-6);
}

TEST(Matrix4Test, RotateAboutAxisLetters) {
  Matrix4 m = Sample(3.0f), kept = m;
  // A letter that names no axis must leave the matrix exactly as it was, not merely close to it.
  RotateMatrixAboutAxis(30, 'q', m.m);
  EXPECT_TRUE(Same(m.m, kept.m));
  RotateMatrixAboutAxis(30, 'a', m.m);
  EXPECT_TRUE(Same(m.m, kept.m));
}

TEST(Matrix4Test, InverseOfRowPermutation) {
  // Element 0 is zero, so an elimination that took its pivots straight down the diagonal would
  // fail at once; rows have to be exchanged. The 2 in row 0 and the 4 in row 1 invert to 0.5 at
  // element 4 and 0.25 at element 1.
  Matrix4 m{};
  m.m[1] = 2;
  m.m[4] = 4;
  m.m[10] = 1;
  m.m[15] = 1;
  float inverse[16];
  ASSERT_EQ(InvertMatrix(m.m, inverse), 1);
  float product[16];
  Mat4Multiply(m.m, inverse, product);
  Matrix4 identity;
  identity.SetIdentity();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], identity.m[i], 1e-6) << i;
}

TEST(Matrix4Test, SingularMatricesAndTheTwoThresholds) {
  struct Case {
    float pivot;
    int invertMatrix;
    int mat4Invert;
  };
  // The two functions report in different ways: InvertMatrix answers 1 for success and 0 for
  // failure, Mat4Invert 0 for success and -1 for failure. They also give up at different points. A
  // pivot of 5e-7 is singular to InvertMatrix but still inverted by Mat4Invert, and 2e-6 is
  // accepted by both.
  for (const Case& c : {Case{0.0f, 0, -1}, Case{5e-7f, 0, 0}, Case{2e-6f, 1, 0}}) {
    Matrix4 m;
    m.SetIdentity();
    m.m[10] = c.pivot;
    const Matrix4 original = m;
    float dst[16] = {};
    EXPECT_EQ(InvertMatrix(m.m, dst), c.invertMatrix) << c.pivot;
    // InvertMatrix leaves its source alone even when it fails, and a failure puts the identity in
    // the destination.
    EXPECT_TRUE(Same(m.m, original.m));
    if (c.invertMatrix == 0) {
      Matrix4 identity;
      identity.SetIdentity();
      EXPECT_TRUE(Same(dst, identity.m));
    }
    // Mat4Invert has to come second: when it fails it overwrites its source as well as the
    // destination with the identity, which would spoil the InvertMatrix check.
    EXPECT_EQ(Mat4Invert(m.m, dst), c.mat4Invert) << c.pivot;
    if (c.mat4Invert == -1) {
      Matrix4 identity;
      identity.SetIdentity();
      EXPECT_TRUE(Same(m.m, identity.m));
      EXPECT_TRUE(Same(dst, identity.m));
    } else {
      // The inverse of 5e-7 is about 2,000,000, where neighbouring floats lie 0.125 apart, hence
      // the wide tolerance.
      EXPECT_NEAR(dst[10], 1.0 / c.pivot, 1.0);
    }
  }
}

TEST(Matrix4Test, ScaleExtractionKeepsTranslation) {
  Matrix4 m;
  m.SetIdentity();
  m.Scale(2, 3, 4);
  // Turning after the scale leaves the factors as the lengths of the columns, no longer as the
  // diagonal elements. ExtractScale must recover 2, 3 and 4 from there and keep the translation.
  m.RotateY(30);
  m.Translate(1, 2, 3);
  Matrix4 scale = m;
  scale.ExtractScale();
  EXPECT_NEAR(scale.m[0], 2, 1e-5);
  EXPECT_NEAR(scale.m[5], 3, 1e-5);
  EXPECT_NEAR(scale.m[10], 4, 1e-5);
  EXPECT_EQ(scale.m[3], 1.0f);
  m.RemoveScale();
  Vector3 x{1, 0, 0};
  // The translation has to go before the length is measured, or (1, 2, 3) would be added to the
  // unit vector and its squared length would no longer be 1.
  m.ClearTranslation();
  m.TransformPoint(x, x);
  EXPECT_NEAR(x.x * x.x + x.y * x.y + x.z * x.z, 1.0, 1e-5);
}

TEST(Matrix4Test, PointTransforms) {
  Matrix4 m;
  m.SetIdentity();
  m.Translate(1, 2, 3);
  Vector3 p{1, 1, 1};
  Mat4TransformPoint(m.m, &p);
  EXPECT_EQ(p.z, 4.0f);
  Vector3 n{0, 0, 1};
  Mat4TransformNormalFlipZ(m.m, &n);
  // Only the sign of z changes. The translation of 3 along z must not reach a normal, since it
  // would move the result away from -1.
  EXPECT_EQ(n.z, -1.0f);
  // Scaling also halves the translation, to (0.5, 1, 1.5). For the point (3, -3, 0) this gives 1.5
  // + 0.5, -1.5 + 1 and 0 + 1.5 before the conversion to integers.
  m.Scale(0.5, 0.5, 0.5);
  IntPoint3 ip{3, -3, 0};
  TransformIntPoint(&ip, m.m);
  EXPECT_EQ(ip.x, 2);   // 2.0
  EXPECT_EQ(ip.y, 0);   // -0.5 truncates toward zero
  EXPECT_EQ(ip.z, 1);   // 1.5
}

// Each axis rotation is the full product with its rotation matrix, bit for
// bit, whatever zeros, signs, tiny or huge elements the matrix holds, and for
// an angle met before as for a new one.
// A rotation about one axis against the product with the rotation matrix
// its sine and cosine make, bit for bit.
bool RotationIsTheFullProduct(const Matrix4& m, int axis, double degrees) {
  const double radians = degrees * kDegreesToRadians;
  float sine = static_cast<float>(std::sin(radians));
  // Half turns get an exact zero sine here, as the methods must give them.
  if (degrees == 180.0 || degrees == -180.0) sine = 0.0f;
  // The test is on the rounded sine, so it catches more than exact quarter turns: at 89.99 degrees
  // the sine already rounds to 1.0f, and the cosine, about 0.00017, becomes 0.
  const auto cosine = static_cast<float>((sine == 1.0f || sine == -1.0f) ? 0.0 : std::cos(radians));
  Matrix4 rotation;
  rotation.SetIdentity();
  // i and j are the two rows and columns that the rotation mixes: 1 and 2 for x, 0 and 2 for y, 0
  // and 1 for z. Element 5 · i lies on the diagonal, and y takes the opposite signs to the other
  // two. A quarter turn about z gives -1 in element 1 and 1 in element 4.
  const int i = axis == 0 ? 1 : 0, j = axis == 2 ? 1 : 2;
  rotation.m[5 * i] = cosine;
  rotation.m[5 * j] = cosine;
  rotation.m[4 * i + j] = axis == 1 ? sine : -sine;
  rotation.m[4 * j + i] = axis == 1 ? -sine : sine;
  Matrix4 expected = m;
  expected.Concatenate(rotation);
  Matrix4 actual = m;
  if (axis == 0) actual.RotateX(degrees);
  if (axis == 1) actual.RotateY(degrees);
  if (axis == 2) actual.RotateZ(degrees);
  return Same(actual.m, expected.m);
}

TEST(Matrix4Test, AxisRotationsAreTheFullProductBitForBit) {
  std::mt19937 random(4);
  const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-40f, -1e-40f, 3e38f, -2.5e-7f};
  std::uniform_real_distribution<float> value(-10.0f, 10.0f);
  std::uniform_int_distribution<int> pick(0, 11);
  // The later 30, 90 and -0.0 repeat earlier angles with others in between, so a result remembered
  // for an angle is tested as well as a fresh one. At 1e-9 degrees the cosine rounds to 1 while
  // the sine does not reach zero.
  const double angles[] = {0.0, -0.0, 90.0, -90.0, 180.0, -180.0, 30.0, 1e-9, 271.5, 30.0, 90.0, -0.0};
  for (int trial = 0; trial < 200; ++trial) {
    Matrix4 m;
    for (float& e : m.m) {
      const int p = pick(random);
      // Two draws in three take a special value, which makes rows of mixed zeros and extremes
      // common.
      e = p < 8 ? specials[p] : value(random);
    }
    // Infinity times a zero of the rotation matrix is NaN, so a shortcut that skips the zero terms
    // would be caught here.
    if (trial == 7) m.m[5] = std::numeric_limits<float>::infinity();
    if (trial == 8) m.m[9] = std::numeric_limits<float>::quiet_NaN();
    for (int axis = 0; axis < 3; ++axis) {
      for (const double degrees : angles)
        ASSERT_TRUE(RotationIsTheFullProduct(m, axis, degrees)) << "trial " << trial << " axis " << axis << " angle " << degrees;
    }
  }
}

// Elements drawn from values around every edge the operations treat apart:
// signed zeros, subnormals, the smallest normal float, infinities and NaNs.
float SpecialOrRandom(std::mt19937& random) {
  const float specials[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            1e-40f,
                            -1e-40f,
                            std::numeric_limits<float>::min(),
                            -std::numeric_limits<float>::min(),
                            std::nextafter(std::numeric_limits<float>::min(), 1.0f),
                            3e38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
  constexpr int kSpecials = sizeof specials / sizeof specials[0];
  // Both ends are included, so p has 27 values and the first 13 pick a special.
  std::uniform_int_distribution<int> pick(0, 2 * kSpecials);
  std::uniform_real_distribution<float> value(-10.0f, 10.0f);
  const int p = pick(random);
  return p < kSpecials ? specials[p] : value(random);
}

Matrix4 RandomMatrix(std::mt19937& random, bool finite) {
  Matrix4 m;
  for (float& e : m.m) {
    do {
      // Redrawing removes infinities and NaNs only. Subnormals and 3e38 remain, so a matrix that
      // starts finite can still overflow during an operation.
      e = SpecialOrRandom(random);
    } while (finite && !std::isfinite(e));
  }
  return m;
}

// The filtered product formed term by term: b · a, each element's products
// in k order, those not above the smallest normal float left out.
Matrix4 FilteredProduct(const Matrix4& a, const Matrix4& b) {
  Matrix4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) {
        const double product = double{b.m[4 * r + k]} * a.m[4 * k + c];
        // A comparison with NaN is false, so a NaN product, such as zero times infinity, is left
        // out like a tiny one. An infinite product is kept, and infinities of opposite sign still
        // add up to NaN.
        if (std::fabs(product) > 1.1754943508222875e-38) sum += product;
      }
      out.m[4 * r + c] = static_cast<float>(sum);
    }
  }
  return out;
}

// Multiplying by the identity is not a plain copy under the filter: 1e-40, the smallest normal
// float, -0.0 and NaN all come out as +0. A shortcut for the identity must still apply these
// changes.
TEST(Matrix4Test, FilteredProductWithTheIdentityIsTheFullProductBitForBit) {
  std::mt19937 random(11);
  Matrix4 identity;
  identity.SetIdentity();
  for (int trial = 0; trial < 400; ++trial) {
    const Matrix4 other = RandomMatrix(random, false);
    // The identity on either side, into a third matrix and into each operand.
    for (const bool identityFirst : {true, false}) {
      const Matrix4& a = identityFirst ? identity : other;
      const Matrix4& b = identityFirst ? other : identity;
      const Matrix4 expected = FilteredProduct(a, b);
      Matrix4 apart;
      Mat4Multiply(a.m, b.m, apart.m);
      ASSERT_TRUE(Same(apart.m, expected.m)) << "trial " << trial << " identity first " << identityFirst;
      Matrix4 intoA = a, intoB = b;
      Mat4Multiply(intoA.m, b.m, intoA.m);
      Mat4Multiply(a.m, intoB.m, intoB.m);
      ASSERT_TRUE(Same(intoA.m, expected.m)) << "trial " << trial;
      ASSERT_TRUE(Same(intoB.m, expected.m)) << "trial " << trial;
    }
    // A matrix that differs from the identity only by a signed zero takes the full product.
    if (const int e = trial % 16; e % 5 != 0) {
      Matrix4 nearIdentity = identity;
      nearIdentity.m[e] = -0.0f;
      Matrix4 near;
      Mat4Multiply(nearIdentity.m, other.m, near.m);
      ASSERT_TRUE(Same(near.m, FilteredProduct(nearIdentity, other).m)) << "trial " << trial;
    }
  }
}

TEST(Matrix4Test, ZeroAngleRotationsAreTheFullProductBitForBit) {
  std::mt19937 random(12);
  for (int trial = 0; trial < 400; ++trial) {
    // Even trials stay finite and odd ones may hold infinities and NaNs. With those a zero angle
    // is not a copy either, because infinity times a zero sine is NaN.
    const Matrix4 m = RandomMatrix(random, trial % 2 == 0);
    for (int axis = 0; axis < 3; ++axis) {
      for (const double degrees : {0.0, -0.0})
        ASSERT_TRUE(RotationIsTheFullProduct(m, axis, degrees)) << "trial " << trial << " axis " << axis << " angle " << degrees;
    }
  }
}

TEST(Matrix4Test, TranslateAndScaleRoundEachElementOnce) {
  std::mt19937 random(13);
  std::uniform_real_distribution<double> amount(-1e3, 1e3);
  for (int trial = 0; trial < 300; ++trial) {
    const Matrix4 m = RandomMatrix(random, false);
    double v[3];
    // With 1e300 the amount must stay a double until the end. Zero times 1e300 is zero, but an
    // amount first cut down to float would be infinite and give NaN.
    for (double& x : v) x = trial % 7 == 0 ? -0.0 : trial % 11 == 0 ? 1e300 : amount(random);
    Matrix4 moved = m, scaled = m, expectedMoved = m, expectedScaled = m;
    moved.Translate(v[0], v[1], v[2]);
    scaled.Scale(v[0], v[1], v[2]);
    // Row 3 is left out because neither operation may touch it. Scale multiplies the whole of rows
    // 0 to 2, translation included.
    for (int r = 0; r < 3; ++r) {
      expectedMoved.m[4 * r + 3] = static_cast<float>(m.m[4 * r + 3] + v[r]);
      for (int c = 0; c < 4; ++c) expectedScaled.m[4 * r + c] = static_cast<float>(m.m[4 * r + c] * v[r]);
    }
    ASSERT_TRUE(Same(moved.m, expectedMoved.m)) << "trial " << trial;
    ASSERT_TRUE(Same(scaled.m, expectedScaled.m)) << "trial " << trial;
  }
}

TEST(Matrix4Test, TurnsAndStretchesAboutALineAreTheirStepsBitForBit) {
  std::mt19937 random(14);
  std::uniform_real_distribution<double> degrees(-360.0, 360.0);
  const double turns[] = {0.0, -0.0, 90.0, -90.0, 180.0, -180.0};
  for (int trial = 0; trial < 400; ++trial) {
    Matrix4 m = RandomMatrix(random, trial % 2 == 0);
    // Elements near the largest float, so that a finite matrix overflows part-way.
    if (trial % 9 == 4) m.m[trial % 12] = 3.4e38f;
    const double point[3] = {SpecialOrRandom(random), SpecialOrRandom(random), SpecialOrRandom(random)};
    const double heading = trial % 3 == 0 ? turns[trial % 6] : static_cast<float>(degrees(random));
    const double tilt = trial % 4 == 0 ? turns[(trial / 4) % 6] : static_cast<float>(degrees(random));
    const double angle = trial % 5 == 0 ? turns[(trial / 5) % 6] : degrees(random);
    Matrix4 expected = m;
    // The point moves to the origin, then heading and tilt lay the line along y, the turn is made
    // about y, and the steps are undone in reverse order. RotateAboutLine must reproduce the
    // rounding of every step, so merging steps into one matrix beforehand would not pass.
    expected.Translate(-point[0], -point[1], -point[2]);
    expected.RotateZ(heading);
    expected.RotateX(tilt);
    expected.RotateY(angle);
    expected.RotateX(-tilt);
    expected.RotateZ(-heading);
    expected.Translate(point[0], point[1], point[2]);
    Matrix4 actual = m;
    actual.RotateAboutLine(point, heading, tilt, angle);
    ASSERT_TRUE(Same(actual.m, expected.m)) << "trial " << trial;
    const double factor = trial % 7 == 0 ? -0.0 : trial % 7 == 1 ? 1e300 : angle / 90.0;
    Matrix4 expectedStretch = m;
    expectedStretch.Translate(-point[0], -point[1], -point[2]);
    expectedStretch.RotateZ(heading);
    expectedStretch.RotateX(tilt);
    // The stretch acts along y alone, between the same steps. Apart from the two extremes the
    // factor lies between -4 and 4, negative ones mirroring across the plane through the point.
    expectedStretch.Scale(1.0, factor, 1.0);
    expectedStretch.RotateX(-tilt);
    expectedStretch.RotateZ(-heading);
    expectedStretch.Translate(point[0], point[1], point[2]);
    Matrix4 stretched = m;
    stretched.StretchAboutLine(point, heading, tilt, factor);
    ASSERT_TRUE(Same(stretched.m, expectedStretch.m)) << "trial " << trial;
  }
}

}  // namespace

// A stretch along +y taken straight into the product is the stretch built
// from the identity and multiplied, bit for bit, or declined with the matrix
// untouched; factors, points and elements over signed zeros, subnormals,
// float overflow, infinities and NaNs.
TEST(Matrix4Test, StretchAlongYAfterIsTheBuiltStretchTimesTheMatrixBitForBit) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float elements[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-40f, -1e-45f, 1.17e-38f, 3e38f, -3e38f, 0.5f, kInf,
                            std::numeric_limits<float>::quiet_NaN()};
  const double factors[] = {1.01, 2.0, -1.5, 1.0, 0.0, -0.0, 1e-310, -4e-324, 1e-46, 3e-39, 1e39, -1e300,
                            1e300, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), 0.3333333333333333, 7.0e37};
  std::mt19937 random(57);
  std::uniform_int_distribution<int> pick(0, 2 * static_cast<int>(std::size(elements)) - 1);
  std::uniform_real_distribution<float> value(-100.0f, 100.0f);
  auto element = [&] {
    const int p = pick(random);
    return p < static_cast<int>(std::size(elements)) ? elements[p] : value(random);
  };
  int taken = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    Matrix4 m;
    for (float& e : m.m) e = trial % 4 == 0 ? element() : value(random);
    // Every eighth trial is the identity with a shift along x, a simple matrix that random
    // elements would never form.
    if (trial % 8 == 1) {
      m.SetIdentity();
      m.m[3] = value(random);
    }
    const double point[3] = {trial % 3 == 0 ? element() : value(random), trial % 5 == 0 ? element() : value(random),
                             trial % 7 == 0 ? element() : value(random)};
    const double factor = trial % 2 == 0 ? factors[(trial / 2) % std::size(factors)] : double{value(random)} / 50.0;
    for (const double heading : {0.0, -0.0}) {
      for (const double tilt : {0.0, -0.0}) {
        Matrix4 stretch, expected = m, actual = m;
        stretch.SetIdentity();
        stretch.StretchAboutLine(point, heading, tilt, factor);
        // MultiplyInto gives its second argument times the object, so expected becomes m ·
        // stretch: points are stretched first and then pass through m.
        stretch.MultiplyInto(expected, expected);
        // The method takes no angles, so one result has to match all four sign combinations of
        // zero heading and tilt. A false answer means that the caller must do the full product
        // itself, on a matrix that has not changed.
        if (actual.StretchAlongYAfter(point, factor)) {
          ++taken;
          ASSERT_TRUE(Same(actual.m, expected.m)) << "trial " << trial << " factor " << factor;
        } else {
          ASSERT_TRUE(Same(actual.m, m.m)) << "trial " << trial;
        }
      }
    }
  }
  // There are 4000 · 4 = 16000 attempts, and over half must be taken; without this a method that
  // declined everything would pass.
  EXPECT_GT(taken, 8000);
}
