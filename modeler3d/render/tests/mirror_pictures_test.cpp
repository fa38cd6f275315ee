// The mirror camera, the mirror's picture window and the reduced zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/camera_view.h"
#include "render/mirror_pictures.h"
#include "render_fixture.h"

namespace {

TEST(MirrorCameraTest, PointsAreReflectedUnlessTheyLieInThePlane) {
  // The floor y = 0, seen from above.
  const Vector3 q{0, 0, 0}, up{0, 1, 0};
  // Mirroring in the floor only negates the height: (1, 2, 3) becomes (1, -2, 3).
  const Vector3 eye = ReflectPointInPlane({1, 2, 3}, q, up, 0);
  EXPECT_FLOAT_EQ(eye.y, -2);
  EXPECT_FLOAT_EQ(eye.x, 1);
  EXPECT_FLOAT_EQ(eye.z, 3);
  // A point 5e-7 above the floor is inside the 1e-06 limit and comes back unchanged; mirrored, its
  // height would be -5e-7 and the exact comparison would fail.
  const Vector3 onPlane{4, 5e-7f, 6};
  const Vector3 kept = ReflectPointInPlane(onPlane, q, up, 0);
  EXPECT_EQ(kept.y, onPlane.y) << "within 1e-06 of the plane";
}

TEST(MirrorCameraTest, TurnsFollowTheReflectedFrame) {
  // The angles are in degrees. Forward and up need not be unit vectors: (0, 1, -1) rises as much
  // as it advances and so gives a pitch of 45.
  const struct {
    Vector3 forward, up;
    double yaw, pitch, roll;
  } cases[] = {
      {{0, 0, -1}, {0, 1, 0}, 0, 0, 0},     // looking along -z, upright
      {{-1, 0, 0}, {0, 1, 0}, 90, 0, 0},    // along -x
      {{0, 1, -1}, {0, 1, 1}, 0, 45, 0},    // tilted up
      {{0, -1, 0}, {0, 0, -1}, 0, -90, 0},  // straight down y: no yaw
      {{0, 0, -1}, {-1, 0, 0}, 0, 0, -90},  // rolled onto its side
  };
  const Vector3 eye{0, 0, 0};
  for (const auto& c : cases) {
    const CameraTurn t = MirrorCameraTurn(eye, c.forward, c.up);
    EXPECT_NEAR(t.yaw, c.yaw, 1e-4) << c.forward.x << c.forward.y << c.forward.z;
    EXPECT_NEAR(t.pitch, c.pitch, 1e-4) << c.forward.x << c.forward.y << c.forward.z;
    EXPECT_NEAR(t.roll, c.roll, 1e-4) << c.forward.x << c.forward.y << c.forward.z;
  }
}

TEST(MirrorWindowTest, WidenedClippedAndTooSmallInARegionPass) {
  // The region is ignored while the pass flag is false: it starts at 100, right of the first
  // window's widened edge 70 + 10 = 80, yet that window is accepted.
  const RegionRect viewport{0, 0, 639, 479}, region{100, 100, 200, 200};
  RegionRect w{};
  EXPECT_TRUE(MirrorPictureWindow({50, 60, 70, 80}, viewport, false, region, &w));
  EXPECT_EQ(w.left, 40);
  EXPECT_EQ(w.bottom, 90);
  EXPECT_TRUE(MirrorPictureWindow({-5, -5, 3, 3}, viewport, false, region, &w));
  EXPECT_EQ(w.left, 0) << "clipped to the viewport";
  EXPECT_FALSE(MirrorPictureWindow({700, 10, 720, 30}, viewport, false, region, &w)) << "off the screen";
  // In a region pass the window is also held to the region widened by 10:
  // 20 across makes no picture, 21 does.
  const RegionRect local{100, 100, 121, 150};  // widened: 90 .. 131 by 90 .. 160
  // Region 0 .. 100 widens to -10 .. 110 and leaves 90 .. 110 of the window, 20 across; 0 .. 101
  // leaves 21. The last case fails on its height in the same way.
  const struct {
    RegionRect region;
    bool picture;
  } cases[] = {{{0, 0, 100, 1000}, false}, {{0, 0, 101, 1000}, true}, {{0, 0, 1000, 100}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(MirrorPictureWindow(local, viewport, true, c.region, &w), c.picture)
        << c.region.right << " " << c.region.bottom;
    // The window is written even when the answer is false.
    EXPECT_EQ(w.left, 90);
  }
}

class ReducedZoomTest : public RenderFixture {};

TEST_F(ReducedZoomTest, OnTwiceDividesOnceAndOffRestores) {
  SetViewZoom(1.5);
  SetReducedZoom(1);
  // Reduced zoom divides by three, 1.5 to 0.5; a second division would leave about 0.167.
  SetReducedZoom(1);
  EXPECT_NEAR(GetViewZoom(), 0.5, 1e-12);
  EXPECT_EQ(ReducedZoomActive, 1);
  SetReducedZoom(0);
  EXPECT_NEAR(GetViewZoom(), 1.5, 1e-12);
  EXPECT_EQ(ReducedZoomActive, 0);
  SetReducedZoom(0);
  SetReducedZoom(2);
  EXPECT_NEAR(GetViewZoom(), 1.5, 1e-12) << "other calls change nothing";
  // With this flag at 0 the call answers 0, but the reduced zoom is still switched on.
  StandardViewFlag = 0;
  EXPECT_EQ(SetReducedZoomAndRedraw(1), 0);
  EXPECT_EQ(ReducedZoomActive, 1);
  SetReducedZoom(0);
}

}  // namespace
