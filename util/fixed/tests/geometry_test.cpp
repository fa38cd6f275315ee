#include <qndul50/fixed.h>

#include "fixed/rotation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

namespace {

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
auto asTuple(const RECT& r) { return std::make_tuple(r.left, r.top, r.right, r.bottom); }

struct RotateCase {
  LONG degrees;
  POINT from, center, to;
};

class RotatePoint : public testing::TestWithParam<RotateCase> {};

TEST_P(RotatePoint, TurnsAboutTheCentre) {
  const RotateCase c = GetParam();
  POINT p = c.from;
  EXPECT_EQ(bxRotatePoint(c.degrees, &p, c.center.x, c.center.y), c.to.y);
  EXPECT_EQ(p.x, c.to.x);
  EXPECT_EQ(p.y, c.to.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotatePoint,
    testing::Values(RotateCase{90, {100, 0}, {0, 0}, {0, -99}}, RotateCase{90, {0, 100}, {0, 0}, {100, 0}},
                    RotateCase{-90, {100, 0}, {0, 0}, {0, 100}}, RotateCase{0, {17, 5}, {0, 0}, {17, 5}},
                    RotateCase{360, {17, 5}, {0, 0}, {17, 5}}, RotateCase{180, {110, 50}, {10, 50}, {-89, 50}},
                    RotateCase{90, {200, 100}, {100, 100}, {100, 1}}, RotateCase{45, {100, 0}, {0, 0}, {71, -70}}));

// The same turns rounded to nearest on both sides of the centre: what
// bxRotatePoint pulls in by one left of or above the centre stays put.
class RotateToNearest : public testing::TestWithParam<RotateCase> {};

TEST_P(RotateToNearest, TurnsAboutTheCentre) {
  const RotateCase c = GetParam();
  POINT p = c.from;
  qnd::fixed::RotateToNearest(c.degrees, p, c.center.x, c.center.y);
  EXPECT_EQ(p.x, c.to.x);
  EXPECT_EQ(p.y, c.to.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotateToNearest,
    testing::Values(RotateCase{90, {100, 0}, {0, 0}, {0, -100}}, RotateCase{90, {0, 100}, {0, 0}, {100, 0}},
                    RotateCase{-90, {100, 0}, {0, 0}, {0, 100}}, RotateCase{0, {-17, -5}, {0, 0}, {-17, -5}},
                    RotateCase{180, {110, 50}, {10, 50}, {-90, 50}}, RotateCase{270, {3, 4}, {1, 1}, {-2, 3}},
                    RotateCase{45, {100, 0}, {0, 0}, {71, -71}}, RotateCase{-45, {-10, 0}, {0, 0}, {-7, -7}},
                    RotateCase{INT32_MIN, {9, -9}, {0, 0}, {9, -9}}));

TEST(RotatePoints, SourceStaysUnchanged) {
  const POINT source[] = {{100, 0}, {0, 100}};
  POINT target[2] = {};
  bxRotatePoints(90, source, target, 2, 0, 0);
  EXPECT_TRUE(target[0] == (POINT{0, -99}));
  EXPECT_TRUE(target[1] == (POINT{100, 0}));
  EXPECT_TRUE(source[0] == (POINT{100, 0}));
}

TEST(BoundsOfPoints, CoversEveryPoint) {
  const POINT points[] = {{5, 5}, {-3, 8}, {10, -2}};
  RECT bounds;
  ASSERT_TRUE(bxBoundsOfPoints(&bounds, points, 3));
  EXPECT_EQ(asTuple(bounds), std::make_tuple(-3, -2, 10, 8));
  ASSERT_TRUE(bxBoundsOfPoints(&bounds, points, 0));
  EXPECT_EQ(asTuple(bounds), std::make_tuple(0, 0, 0, 0));
  EXPECT_FALSE(bxBoundsOfPoints(nullptr, points, 3));
  EXPECT_FALSE(bxBoundsOfPoints(&bounds, nullptr, 3));
}

TEST(RotateRect, BoundsOfTheTurnedCorners) {
  RECT rect{0, 0, 200, 100};
  POINT outline[5];
  bxRotateRect(90, &rect, outline, nullptr);
  // Turned about (100, 50): 100 high and 200 wide becomes 200 high and 100 wide.
  EXPECT_EQ(asTuple(rect), std::make_tuple(51, -49, 150, 150));
  EXPECT_TRUE(outline[4] == outline[0]);

  RECT same{10, 20, 30, 40};
  const POINT origin{0, 0};
  bxRotateRect(0, &same, nullptr, &origin);
  EXPECT_EQ(asTuple(same), std::make_tuple(10, 20, 30, 40));
}

struct ScaleCase {
  RECT frame, content, expected;
  bool notEmpty;
};

class ScaleCenterRect : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleCenterRect, FitsAndCentres) {
  const ScaleCase c = GetParam();
  RECT target{-1, -1, -1, -1};
  EXPECT_EQ(bxScaleCenterRect(&target, &c.frame, &c.content) != FALSE, c.notEmpty);
  EXPECT_EQ(asTuple(target), asTuple(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleCenterRect,
    testing::Values(
        // wide content in a square frame fits the width
        ScaleCase{{10, 10, 110, 110}, {0, 0, 400, 200}, {10, 35, 110, 85}, true},
        // tall content in a square frame fits the height
        ScaleCase{{10, 10, 110, 110}, {0, 0, 200, 400}, {35, 10, 85, 110}, true},
        // content that fits keeps its size, centred
        ScaleCase{{0, 0, 100, 50}, {7, 7, 47, 27}, {30, 15, 70, 35}, true},
        // a wide frame with content wider still
        ScaleCase{{0, 0, 200, 100}, {0, 0, 800, 200}, {0, 25, 200, 75}, true},
        // a wide frame with content less wide fits the height
        ScaleCase{{0, 0, 200, 100}, {0, 0, 300, 200}, {25, 0, 175, 100}, true},
        // a tall frame with taller content fits the height
        ScaleCase{{0, 0, 100, 200}, {0, 0, 100, 800}, {37, 0, 62, 200}, true},
        // a tall frame with wide content fits the width
        ScaleCase{{0, 0, 100, 200}, {0, 0, 400, 100}, {0, 87, 100, 112}, true},
        // empty content gives an empty result
        ScaleCase{{0, 0, 100, 100}, {0, 0, 0, 0}, {0, 0, 0, 0}, false}));

TEST(RectAtZero, MovesToTheOrigin) {
  RECT rect{5, -7, 25, 3};
  bxRectAtZero(&rect);
  EXPECT_EQ(asTuple(rect), std::make_tuple(0, 0, 20, 10));
  bxRectAtZero(nullptr);
}

}  // namespace
