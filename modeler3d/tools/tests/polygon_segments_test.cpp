// The freeform outline's segments on their own: a line's point, an arc's
// points round its centre and its turning side, a spline's control points,
// and the ends of the arrays that no segment writes past.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/polygon_segments.h"
#include "tools/tool.h"

namespace {

class FieldsTool : public Tool {
 public:
  FieldsTool() { fields.AddItems(8); }
};

TEST(PolygonSegments, ALineEndsAtTheMouse) {
  FieldsTool tool;
  std::vector<OutlinePoint> points(4);
  points[1] = {2, 1};
  LineSegment line;
  line.Track(tool, points, 1, OutlinePoint{5, 5});
  EXPECT_NEAR(line.length, 5, 1e-5);
  EXPECT_NEAR(line.angle, 53.1301, 1e-3);
  EXPECT_NEAR(tool.GetFieldFloat(4), 53.1301, 1e-3);
  EXPECT_NEAR(tool.GetFieldFloat(5), 5, 1e-5);
  ASSERT_EQ(line.GeneratePoints(points, 1), 1);
  EXPECT_NEAR(points[2].x, 5, 1e-5);
  EXPECT_NEAR(points[2].y, 5, 1e-5);
}

TEST(PolygonSegments, AQuarterArcLeavesTheLineTangentiallyInEightPoints) {
  FieldsTool tool;
  const struct {
    OutlinePoint mouse;
    double angle, radius;
    float centreY;
  } cases[] = {
      {{10, 10}, 90, 10, 10},
      {{10, -10}, 90, -10, -10},
  };
  for (const auto& c : cases) {
    std::vector<OutlinePoint> points(16);
    points[0] = {-10, 0};
    points[1] = {0, 0};
    ArcSegment arc;
    arc.Track(tool, points, 1, c.mouse);
    EXPECT_NEAR(arc.arcAngle, c.angle, 1e-3);
    EXPECT_NEAR(arc.radius, c.radius, 1e-3);
    ASSERT_EQ(arc.GeneratePoints(points, 1), 8);
    // Seven steps of 12 degrees on the circle, then the exact end.
    for (int k = 2; k <= 9; ++k)
      EXPECT_NEAR(std::hypot(points[k].x - 0.0, points[k].y - c.centreY), 10, 1e-3) << k;
    EXPECT_NEAR(std::atan2(points[2].y - c.centreY, points[2].x) - std::atan2(-c.centreY, 0.0f),
                (c.radius > 0 ? 12 : -12) * M_PI / 180, 1e-4);
    EXPECT_NEAR(points[9].x, c.mouse.x, 1e-3);
    EXPECT_NEAR(points[9].y, c.mouse.y, 1e-3);
  }
}

TEST(PolygonSegments, TheFirstMoveDecidesTheArcsSide) {
  FieldsTool tool;
  std::vector<OutlinePoint> points(64);
  points[0] = {-10, 0};
  points[1] = {0, 0};
  ArcSegment arc;
  // Backwards first: the arc turns back on the line's side.
  arc.Track(tool, points, 1, OutlinePoint{-5, 5});
  EXPECT_LT(arc.arcAngle, 0);
  arc.Track(tool, points, 1, OutlinePoint{5, 5});
  EXPECT_LT(arc.arcAngle, 0);
}

TEST(PolygonSegments, NoSegmentWritesPastTheOutline) {
  FieldsTool tool;
  // Eight points in use; the two after them must stay untouched.
  std::vector<OutlinePoint> all(10, OutlinePoint{77, 77});
  const std::span<OutlinePoint> points(all.data(), 8);
  points[0] = {-10, 0};
  points[5] = {0, 0};
  ArcSegment arc;
  arc.Track(tool, points, 5, OutlinePoint{0, 20});
  EXPECT_EQ(arc.GeneratePoints(points, 5), 2);
  LineSegment line;
  line.Track(tool, points, 7, OutlinePoint{3, 3});
  EXPECT_EQ(line.GeneratePoints(points, 7), 0);
  SplineSegment spline;
  spline.Track(tool, points, 5, OutlinePoint{40, 0});
  spline.EndSegment(0);
  spline.Track(tool, points, 5, OutlinePoint{40, 40});
  EXPECT_LE(spline.GeneratePoints(points, 5), 2);
  EXPECT_EQ(all[8], (OutlinePoint{77, 77}));
  EXPECT_EQ(all[9], (OutlinePoint{77, 77}));
}

TEST(PolygonSegments, ASplineGainsControlPointsUpToItsCapacity) {
  FieldsTool tool;
  std::vector<OutlinePoint> points(kOutlineCapacity);
  points[0] = {0, 0};
  points[1] = {100, 0};
  SplineSegment spline;
  spline.Track(tool, points, 1, OutlinePoint{200, 0});
  EXPECT_EQ(spline.count, 2);
  EXPECT_EQ(spline.control[0], (OutlinePoint{0, 0}));
  EXPECT_EQ(spline.control[1], (OutlinePoint{100, 0}));
  EXPECT_EQ(spline.control[3], (OutlinePoint{300, 0}));
  // Straight until the first release: like a line.
  EXPECT_EQ(spline.GeneratePoints(points, 1), 1);
  spline.EndSegment(0);
  spline.Track(tool, points, 1, OutlinePoint{200, 100});
  EXPECT_EQ(spline.count, 3);
  const int generated = spline.GeneratePoints(points, 1);
  EXPECT_GT(generated, 2);
  // The curve ends on the last control point.
  EXPECT_NEAR(points[1 + generated].x, 200, 1e-3);
  EXPECT_NEAR(points[1 + generated].y, 100, 1e-3);
  for (int i = 0; i < 400; ++i) spline.EndSegment(0);
  EXPECT_EQ(spline.count, kSplineControlCapacity - 2);
  spline.Track(tool, points, 1, OutlinePoint{5, 5});
  EXPECT_LT(spline.GeneratePoints(points, 1), kOutlineCapacity - 1);
  // Taking back points: the whole spline goes once fewer than 3 are left.
  spline.count = 4;
  EXPECT_EQ(spline.RemoveLast(), 0);
  EXPECT_EQ(spline.RemoveLast(), 1);
}

}  // namespace
