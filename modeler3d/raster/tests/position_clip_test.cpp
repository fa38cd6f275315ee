#include <gtest/gtest.h>

#include <vector>

#include "geometry/camera_view.h"
#include "raster/position_clip.h"
#include "render/clip_pipeline.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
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

TEST_F(PositionClipTest, DirectedToAWindowThePointsWidenItOnTheScreenWithinTheRegion) {
  const RegionRect keptRegion = RenderRegion;
  const float keptScale[2] = {ProjectionScale[0], ProjectionScale[1]};
  const float keptCentre[2] = {ProjectionCentre[0], ProjectionCentre[1]};
  const int keptShift = SubPixelShift;
  // In quarter pixels, as the sub-pixel projection counts them.
  SubPixelShift = 2;
  ProjectionScale[0] = 1280, ProjectionScale[1] = 960;
  ProjectionCentre[0] = 1280, ProjectionCentre[1] = 960;
  const double keptDepth[2] = {DepthRange[0], DepthRange[1]};
  const struct {
    const char* name;
    std::vector<Vector3> corners;
    RegionRect region;
    bool seen;
    std::int16_t low[2], high[2];
  } cases[] = {
      {"wholly inside", {{-1, -0.5f, 2}, {1, -0.5f, 2}, {1, 0.5f, 2}, {-1, 0.5f, 2}}, {0, 0, 639, 479}, true,
       {160, 180}, {480, 300}},
      // Cut by the left plane at x = -z, the crossing lands on column 0.
      {"cut on the left", {{-4, 0, 2}, {0, 0, 2}, {0, 0.5f, 2}}, {0, 0, 639, 479}, true, {0, 240}, {320, 300}},
      {"clamped to the region", {{-4, 0, 2}, {0, 0, 2}, {0, 0.5f, 2}}, {100, 250, 639, 479}, true, {100, 250},
       {320, 300}},
      {"wholly outside", {{-8, 0, 2}, {-6, 0, 2}, {-6, 1, 2}}, {0, 0, 639, 479}, false, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RenderRegion = c.region;
    PositionClipWindow window{};
    DirectPositionClipToWindow(&window);
    ClipPolygonPositions(c.corners);
    DirectPositionClipToDepthRange();
    EXPECT_EQ(window.seen, c.seen);
    if (!c.seen) continue;
    EXPECT_EQ(window.low[0], c.low[0]);
    EXPECT_EQ(window.low[1], c.low[1]);
    EXPECT_EQ(window.high[0], c.high[0]);
    EXPECT_EQ(window.high[1], c.high[1]);
  }
  // In a region pass the side planes close in by the region's factors.
  RenderRegion = {0, 0, 639, 479};
  PassState = kPassRegion;
  WindowLimitLeft = WindowLimitRight = WindowLimitBottom = WindowLimitTop = 0.25;
  PositionClipWindow region{};
  DirectPositionClipToWindow(&region);
  ClipPolygonPositions(cases[0].corners);
  DirectPositionClipToDepthRange();
  PassState = 0;
  WindowLimitLeft = WindowLimitRight = WindowLimitBottom = WindowLimitTop = 1.0;
  EXPECT_EQ(region.low[0], 240);
  EXPECT_EQ(region.high[0], 400);
  EXPECT_EQ(region.low[1], 180) << "rows within the factor stay";
  EXPECT_EQ(region.high[1], 300);
  EXPECT_EQ(DepthRange[0], keptDepth[0]) << "the depth range is left alone meanwhile";
  EXPECT_EQ(DepthRange[1], keptDepth[1]);
  RenderRegion = keptRegion;
  SubPixelShift = keptShift;
  ProjectionScale[0] = keptScale[0], ProjectionScale[1] = keptScale[1];
  ProjectionCentre[0] = keptCentre[0], ProjectionCentre[1] = keptCentre[1];
}

}  // namespace
