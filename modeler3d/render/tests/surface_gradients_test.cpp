// The gradient pair of a per-pixel vertex: the screen-step vectors on its
// tangent plane and their 16-bit encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/camera_view.h"
#include "recording_services.h"
#include "render/surface_gradients.h"

namespace {

struct PairCase {
  Vector3 x, y;
  std::array<std::uint16_t, 6> expected;
};

TEST(SurfaceGradientsTest, PairsAreEncodedAgainstTheirLargestComponent) {
  const PairCase cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {16382, 8191, 8191, 8191, 16382, 8191}},
      {{2, 0, 0}, {0, -1, 0}, {16382, 8191, 8191, 8191, 4096, 8191}},
      {{0.00005f, 0, 0}, {0, 0.00005f, 0}, {8191, 8191, 8191, 8191, 8191, 8191}},  // m counts as 1
  };
  for (const PairCase& c : cases) EXPECT_EQ(EncodeGradientPair(c.x, c.y), c.expected);
}

class SurfaceStepTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PerspectiveOn = 1;
    ViewZoom = 1.0;
    ASSERT_EQ(InitViewAndCamera(), 0);
  }
};

TEST_F(SurfaceStepTest, APlaneFacingTheCameraStepsAlongTheScreenAxes) {
  const Vector3 point{0, 0, static_cast<float>(CameraDistance)}, normal{0, 0, 1};
  const Vector3 x = SurfaceStepVector(0, point, normal), y = SurfaceStepVector(1, point, normal);
  EXPECT_GT(std::abs(x.x), 0.0f);
  EXPECT_NEAR(x.y, 0, std::abs(x.x) * 1e-3);
  EXPECT_NEAR(x.z, 0, std::abs(x.x) * 1e-3);
  EXPECT_GT(std::abs(y.y), 0.0f);
  EXPECT_NEAR(y.x, 0, std::abs(y.y) * 1e-3);
  MapBlock block{};
  ComputeGradientPair(point, normal, block);
  std::uint16_t words[6];
  std::memcpy(words, block.words, sizeof words);
  EXPECT_EQ(words[1], 8191);
  EXPECT_EQ(words[2], 8191);
  EXPECT_NE(words[0], 8191);
  EXPECT_NE(words[4], 8191);
}

}  // namespace
