#include <gtest/gtest.h>

#include <cmath>

#include "geometry/model_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "outline_fixtures.h"
#include "recording_services.h"
#include "scene/current_object.h"
#include "solids/outline_groups.h"

namespace {

class OutlineGroupsTest : public GeometryFixture {
 protected:
  void TearDown() override {
    FreeSolidPools();
    GeometryFixture::TearDown();
  }
  // Makes polygons first .. last of the model the current group, seen through an identity view.
  void Current(const BuiltModel& built, std::uint16_t first, std::uint16_t last) {
    SetCurrentObject(built.object);
    ViewMatrix.SetIdentity();
    CurrentEditCursor.polygonFirst = first;
    CurrentEditCursor.polygonLast = last;
  }
};

TEST_F(OutlineGroupsTest, RepeatedPointsAreReadOnceAndTheHoleIsFlattened) {
  // A 4 x 4 square whose first point repeats at the end and in the middle,
  // and a hole 0.01 off its plane.
  const BuiltModel built = BuildModel(
      {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0.01f}, {3, 1, 0.01f}, {3, 3, 0.01f}, {1, 3, 0.01f}},
      {{0, 1, 1, 2, 3, 0}, {4, 7, 6, 5}});
  // Holes as the scratch builder writes them: hole bit and the facing bit turned.
  GetModelPolygon(built.model, 1)->flags |= 0x42;
  Current(built, 0, 1);
  SolidFace* region = ReadOutlineGroup(0);
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(LoopCount(region), 2);
  EXPECT_EQ(LoopNodeCount(region->firstLoop), 4);
  EXPECT_EQ(LoopNodeCount(region->firstLoop->next), 4);
  double n[3];
  ASSERT_EQ(ComputeRegionPlane(region, n), 0);
  const double offset = RegionPlaneOffset(region, n);
  for (const Pt3& p : PointsOf(region->firstLoop->next)) EXPECT_NEAR(n[0] * p[0] + n[1] * p[1] + n[2] * p[2], offset, 1e-12);
  // The outer loop and the hole wind opposite ways about the plane normal.
  EXPECT_LT(AreaXY(region->firstLoop) * AreaXY(region->firstLoop->next), 0);
  EXPECT_NEAR(std::fabs(AreaXY(region->firstLoop)), 16, 1e-9);
  // Shortest edge 2: the weld tolerance of the later stages.
  EXPECT_DOUBLE_EQ(OutlineWeldTolerance, 2e-7);
  EXPECT_DOUBLE_EQ(OutlineTripleWeldTolerance, 6e-7);
  EXPECT_EQ(region->firstLoop->first->start->tolerance, OutlineWeldTolerance);
}

TEST_F(OutlineGroupsTest, TheOrientationSwitchReversesEveryLoop) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
  Current(built, 0, 0);
  const LoopRing plain = PointsOf(ReadOutlineGroup(0)->firstLoop);
  const LoopRing switched = PointsOf(ReadOutlineGroup(1)->firstLoop);
  EXPECT_EQ(plain.size(), 4u);
  EXPECT_EQ(AreaXY(LoopOf(plain)), -AreaXY(LoopOf(switched)));
  EXPECT_DOUBLE_EQ(OutlineWeldTolerance, 1e-7);
}

TEST_F(OutlineGroupsTest, ADegenerateFirstPolygonHasNoPlane) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2}});
  Current(built, 0, 0);
  SolidFace* region = ReadOutlineGroup(0);
  ASSERT_NE(region, nullptr);
  double n[3];
  EXPECT_EQ(ComputeRegionPlane(region, n), -5);
}

TEST_F(OutlineGroupsTest, TheWeldToleranceNeverExceedsAThousandth) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1e5f, 0, 0}, {1e5f, 1e5f, 0}}, {{0, 1, 2}});
  Current(built, 0, 0);
  ASSERT_NE(ReadOutlineGroup(0), nullptr);
  EXPECT_DOUBLE_EQ(OutlineWeldTolerance, 0.001);
}

}  // namespace
