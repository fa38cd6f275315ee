/*
 * Checks the vector library's results together with its error codes, chiefly that a rejected
 * operation leaves its output alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/vector3.h"

namespace {

TEST(Vector3Test, NormalizeZeroFailsAndLeavesIt) {
  Vector3 zero{0, 0, 0};
  EXPECT_EQ(Vector3Normalize(&zero), kVectorOutOfRange);
  EXPECT_EQ(zero.x, 0.0f);
  // The length is 5, so z becomes 4 / 5.
  Vector3 v{3, 0, 4};
  EXPECT_EQ(Vector3Normalize(&v), 0);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
}

// 3e38 + 3e38 exceeds the float range, and the divisor 1e-21 is refused before any division. The
// indexes 3 and -1 test both ends of the component range.
TEST(Vector3Test, RangeChecksLeaveOutputAlone) {
  const Vector3 big{3e38f, 0, 0};
  Vector3 out{1, 1, 1};
  EXPECT_EQ(Vector3Sum(&out, &big, &big), kVectorOutOfRange);
  EXPECT_EQ(out.x, 1.0f);
  EXPECT_EQ(Vector3Divide(&out, &big, 1e-21), kVectorOutOfRange);
  float component = 0;
  EXPECT_EQ(GetVector3Component(&big, &component, 3), kVectorBadIndex);
  double cross = 0;
  EXPECT_EQ(Vector3CrossComponent(&cross, &big, &big, -1), kVectorBadIndex);
}

TEST(Vector3Test, CrossAndOrderedDot) {
  const Vector3 x{1, 0, 0}, y{0, 1, 0};
  Vector3 z{};
  EXPECT_EQ(Vector3Cross(&z, &x, &y), 0);
  EXPECT_EQ(z.z, 1.0f);
  // The largest product (z wins the tie) is added last, so the 1 is lost;
  // the plain dot adds y and z first and keeps it.
  const Vector3 a{1, 1e8f, -1e8f}, b{1, 1e8f, 1e8f};
  double ordered = -1, plain = -1;
  Vector3DotOrdered(&ordered, &a, &b);
  Vector3DotD(&plain, &a, &b);
  EXPECT_EQ(ordered, 0.0);
  EXPECT_EQ(plain, 1.0);
}

// Reflection returns a unit vector even for an input of length √2. Equal indices let a ray pass
// straight on. For the grazing ray the scaled tangent is 0.9 × 1.5 = 1.35, whose square exceeds 1,
// so the output receives the incoming direction.
TEST(Vector3Test, ReflectAndRefract) {
  const Vector3 in{1, -1, 0}, up{0, 1, 0};
  Vector3 out{};
  ASSERT_EQ(Vector3Reflect(&in, &up, &out), 0);
  EXPECT_NEAR(out.x, std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(out.y, std::sqrt(0.5), 1e-6);
  const float s = static_cast<float>(std::sqrt(0.5));
  const Vector3 unitIn{s, -s, 0};
  ASSERT_EQ(Vector3Refract(&unitIn, &up, 1.0, 1.0, &out), 0);
  EXPECT_NEAR(out.y, -std::sqrt(0.5), 1e-6);
  const Vector3 grazing{0.9f, -0.1f, 0};
  Vector3 refracted{5, 5, 5};
  EXPECT_EQ(Vector3Refract(&grazing, &up, 1.5, 1.0, &refracted), kVectorTotalReflection);
  EXPECT_EQ(refracted.x, grazing.x);
  EXPECT_EQ(Vector3Refract(&grazing, &up, 1.5, 0.0, &refracted), kVectorBadIndex);
}

}  // namespace
