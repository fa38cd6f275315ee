#include <gtest/gtest.h>

#include <vector>

#include "geometry/camera_view.h"
#include "raster/position_clip.h"
#include "render/point_projection.h"
#include "render/render_state.h"

namespace {

class PositionClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keptPerspective = PerspectiveOn;
    keptNear = NearLimit;
    PerspectiveOn = 1;
    NearLimit = 1.0;
    DepthRange[0] = 1e30;
    DepthRange[1] = -1e30;
  }
  void TearDown() override {
    PerspectiveOn = keptPerspective;
    NearLimit = keptNear;
  }
  int keptPerspective = 0;
  double keptNear = 0;
};

TEST_F(PositionClipTest, PolygonWhollyBehindTheNearDistanceAddsNothing) {
  const std::vector<Vector3> corners = {{0, 0, 0.5f}, {0.1f, 0, 0.5f}, {0, 0.1f, 0.2f}};
  ClipPolygonPositions(corners);
  EXPECT_EQ(DepthRange[0], 1e30);
  EXPECT_EQ(DepthRange[1], -1e30);
}

TEST_F(PositionClipTest, PolygonCrossingTheNearDistanceAddsTheNearKey) {
  const std::vector<Vector3> corners = {{0, 0, 0.5f}, {0.2f, 0, 4}, {0, 0.2f, 4}};
  ClipPolygonPositions(corners);
  EXPECT_DOUBLE_EQ(DepthRange[0], -1.0);
  EXPECT_DOUBLE_EQ(DepthRange[1], -0.25);
}

TEST_F(PositionClipTest, SidePlanesClipTheDepthsOfWhatLiesOutside) {
  // The far corner lies outside on the right; its crossing with x = z keeps its depth only where it is visible.
  const std::vector<Vector3> corners = {{0, 0, 2}, {8, 0, 4}, {0, 1, 2}};
  ClipPolygonPositions(corners);
  EXPECT_DOUBLE_EQ(DepthRange[0], -0.5);
  EXPECT_GT(DepthRange[1], -0.5);
  EXPECT_LT(DepthRange[1], -0.25);
}

TEST_F(PositionClipTest, ParallelKeysAreTheDepthsAndTinyPerspectiveDepthsCountAsTheLimit) {
  PerspectiveOn = 0;
  NearLimit = -100;
  ClipPolygonPositions(std::vector<Vector3>{{0, 0, 3}, {0.5f, 0, 7}, {0, 0.5f, 5}});
  EXPECT_DOUBLE_EQ(DepthRange[0], 3);
  EXPECT_DOUBLE_EQ(DepthRange[1], 7);
  PerspectiveOn = 1;
  NearLimit = 0;
  DepthRange[0] = 1e30;
  ClipPolygonPositions(std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  EXPECT_DOUBLE_EQ(DepthRange[0], -10000);
}

}  // namespace
