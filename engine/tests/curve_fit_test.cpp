/*
 * Checks gfxFitBezier on small point lists with known answers and gfxSmoothOutline on a whole
 * outline. A chain is one start point followed by three points per cubic segment, so its size is
 * 3k + 1 and the segment ends sit at indexes divisible by 3. Fit turns the allocated chain into a
 * vector, and At evaluates one segment so that the arc test can measure how far the input points
 * lie from the curve.
 */
#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "drawing/curve_fit.h"
#include "model/model.h"
#include "tests/fakes.h"
#include "render/outline.h"

namespace {

// The vector is a copy, so the chain can be freed here and callers own nothing. A null chain with
// a count of 0 gives an empty vector.
std::vector<POINT> Fit(const std::vector<POINT>& points, LONG tolerance = 2000) {
  POINT* chain = nullptr;
  const LONG n = gfxFitBezier(points.data(), static_cast<LONG>(points.size()), tolerance, &chain);
  std::vector<POINT> out(chain, chain + n);
  bxDisposPtr(chain);
  return out;
}

bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// A point of the chain's segment k at parameter t.
POINT At(const std::vector<POINT>& c, size_t k, double t) {
  // Neighbouring segments share an end point: segment 0 uses indexes 0 to 3 and segment 1 uses 3
  // to 6. The caller has to keep 3k + 3 inside the chain.
  const POINT* p = &c[3 * k];
  const double u = 1 - t;
  auto blend = [&](LONG POINT::*axis) {
    return u * u * u * (p[0].*axis) + 3 * u * u * t * (p[1].*axis) + 3 * u * t * t * (p[2].*axis) + t * t * t * (p[3].*axis);
  };
  return {static_cast<LONG>(std::lround(blend(&POINT::x))), static_cast<LONG>(std::lround(blend(&POINT::y)))};
}

}  // namespace

TEST(CurveFit, TwoPointsGiveControlPointsAtThirds) {
  const std::vector<POINT> chain = Fit({{0, 0}, {300, 600}});
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_TRUE(Same(chain[1], {100, 200}));
  EXPECT_TRUE(Same(chain[2], {200, 400}));
  EXPECT_TRUE(Same(chain[3], {300, 600}));
}

TEST(CurveFit, ThreePointsLeanOnTheMiddle) {
  const std::vector<POINT> chain = Fit({{0, 0}, {300, 300}, {600, 0}});
  ASSERT_EQ(chain.size(), 4u);
  // The inner control points lie a third of the way from each end to the middle point: (0, 0) +
  // (300, 300) / 3 = (100, 100), and (600, 0) + (-300, 300) / 3 = (500, 100).
  EXPECT_TRUE(Same(chain[1], {100, 100}));
  EXPECT_TRUE(Same(chain[2], {500, 100}));
}

TEST(CurveFit, AStraightRunBecomesOneStraightSegment) {
  for (LONG count : {5, 30}) {
    std::vector<POINT> points;
    for (LONG i = 0; i < count; ++i) points.push_back({i * 500, i * 250});
    const std::vector<POINT> chain = Fit(points);
    ASSERT_EQ(chain.size(), 4u) << count;
    // Here the control points coincide with the segment's ends, unlike the two-point case, which
    // puts them at thirds.
    EXPECT_TRUE(Same(chain[1], chain[0])) << count;
    EXPECT_TRUE(Same(chain[2], chain[3])) << count;
    EXPECT_TRUE(Same(chain[3], points.back())) << count;
  }
}

TEST(CurveFit, SharpTurnsOfAZigzagStayAsSegmentEnds) {
  std::vector<POINT> points;
  std::vector<POINT> turns;
  for (LONG leg = 0; leg < 4; ++leg) {
    for (LONG i = 0; i < 6; ++i) {
      // Even legs climb from 0 to 10000 and odd legs fall from 12000 to 2000, so the direction
      // flips at the first point of a leg: (1200, 12000), (2400, 0) and (3600, 12000).
      const LONG y = (leg % 2 == 0) ? i * 2000 : (6 - i) * 2000;
      points.push_back({leg * 1200 + i * 200, y});
      if (i == 0) turns.push_back(points.back());
    }
  }
  const std::vector<POINT> chain = Fit(points);
  for (size_t k = 1; k < turns.size(); ++k) {
    bool found = false;
    // Steps of three visit segment ends only; a turn that survived merely as a control point would
    // not count.
    for (size_t j = 0; j < chain.size(); j += 3) found = found || Same(chain[j], turns[k]);
    EXPECT_TRUE(found) << "turn " << k;
  }
}

TEST(CurveFit, ASmoothArcIsFollowedWithinTheTolerance) {
  std::vector<POINT> points;
  for (int i = 0; i <= 60; ++i) {
    const double a = i * 3.14159265358979 / 120;
    // The angle runs from 0 to a quarter turn, since 60 / 120 of pi is pi / 2. That makes 61
    // points on a radius of 100000.
    points.push_back({static_cast<LONG>(std::lround(100000 * std::cos(a))), static_cast<LONG>(std::lround(100000 * std::sin(a)))});
  }
  const std::vector<POINT> chain = Fit(points);
  ASSERT_GE(chain.size(), 4u);
  ASSERT_EQ((chain.size() - 1) % 3, 0u);
  EXPECT_LT(chain.size(), points.size());
  EXPECT_TRUE(Same(chain.front(), points.front()));
  EXPECT_TRUE(Same(chain.back(), points.back()));
  // Every point lies near the chain (sampled finely).
  for (const POINT& p : points) {
    double best = 1e18;
    for (size_t k = 0; 3 * k + 3 < chain.size(); ++k) {
      for (int s = 0; s <= 200; ++s) {
        const POINT q = At(chain, k, s / 200.0);
        best = std::min(best, std::hypot(static_cast<double>(q.x - p.x), static_cast<double>(q.y - p.y)));
      }
    }
    // The limit is tighter than the tolerance of 2000 that Fit passes by default.
    EXPECT_LE(best, 1500) << p.x << "," << p.y;
  }
}

TEST(CurveFit, NothingToFit) {
  // Starting from a non-null value shows that the call itself clears the output pointer when it
  // has nothing to fit.
  POINT* chain = reinterpret_cast<POINT*>(1);
  EXPECT_EQ(gfxFitBezier(nullptr, 3, 2000, &chain), 0);
  EXPECT_EQ(chain, nullptr);
  const POINT one{5, 5};
  EXPECT_EQ(gfxFitBezier(&one, 0, 2000, &chain), 0);
}

class SmoothOutlineTest : public EngineTest {};

TEST_F(SmoothOutlineTest, OutlineTakesTheChainAndItsBounds) {
  // A zigzag whose every other point is a corner: the chain outgrows the twelve points.
  constexpr LONG kHeights[4] = {0, 1500, 3000, 1500};
  constexpr LONG kCount = 12;
  qxShapeOutline* outline = gfxNewOutline3(kCount);
  ASSERT_NE(outline, nullptr);
  // The lambda reads the three pointers anew at each call, because pointers taken before smoothing
  // may be stale once the arrays have had to grow.
  const auto arrays = [outline] {
    return std::vector<POINT*>{outline->points, outline->shadow, outline->unscaled};
  };
  for (POINT* points : arrays()) {
    for (LONG i = 0; i < kCount; ++i) points[i] = {i * 1000, kHeights[i % 4]};
  }
  outline->count = kCount;
  ASSERT_TRUE(gfxSmoothOutline(nullptr, outline));
  const LONG n = outline->count;
  EXPECT_GT(n, kCount);
  EXPECT_EQ((n - 1) % 3, 0);
  for (POINT* points : arrays()) {
    EXPECT_TRUE(Same(points[0], {0, 0}));
    EXPECT_TRUE(Same(points[n - 1], {11000, 1500}));
    // Index 6 is where the second segment ends, and it holds input point 4, a low corner. Corners
    // must keep their exact coordinates in all three arrays.
    EXPECT_TRUE(Same(points[6], {4000, 0}));
  }
  EXPECT_EQ(outline->bounds.left, 0);
  EXPECT_EQ(outline->bounds.right, 11000);
  EXPECT_EQ(std::memcmp(&outline->bounds, &outline->shadowBounds, sizeof(RECT)), 0);
  EXPECT_EQ(qxDisposeObject(reinterpret_cast<qxObject*>(outline)), qxOK);
}
