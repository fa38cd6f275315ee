#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "images/crt_random.h"
#include "raster/row_buffers.h"
#include "raster/soft_shadow.h"

namespace {

// A 128 x 128 map (n = 7) of 2 x 2 tiles a face, the defaults for softness
// and samples, and a distant light looking down -z with identity matrix.
class SoftShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShadowBias = 15.0;
    ShadowSoftnessLog2 = 2;
    ShadowSamplesLog2 = 4;
    ShadowMapSizeLog2 = 7;
    ShadowMapMaxIndex = 127;
    ShadowFaceTileShift = 2;
    ShadowTileRowShift = 1;
    for (int i = 0; i < 256; ++i) ShadowDitherSeeds[i] = static_cast<std::uint32_t>(i * 7919 + 3);
    for (auto& t : storage_) t.assign(kShadowTileSize * kShadowTileSize, 0.0f);
    tiles_.fill(nullptr);
    light_ = ShadowLight{};
    light_.kind = kShadowDistant;
    for (int i = 0; i < 4; ++i) light_.matrix[i * 5] = 1.0f;
    light_.mapScale = 1.0f;
    light_.slopeScale = 1.0f;
    light_.tiles = tiles_.data();
    CurrentRow = 3;
    ShadedPixelColumn = 5;
  }

  // Cell (row, column) of face 0, its tile made when needed.
  void SetCell(int row, int column, float value) {
    const int t = ((row >> 6) << ShadowTileRowShift) + (column >> 6);
    tiles_[static_cast<size_t>(t)] = storage_[static_cast<size_t>(t)].data();
    storage_[static_cast<size_t>(t)][static_cast<size_t>((row & 63) * 64 + (column & 63))] = value;
  }

  int Test(float x, float y, float z) {
    const float p[3] = {x, y, z};
    return ShadowTest(light_, p, FixedVector3{0, 0, 8191});
  }

  std::array<std::vector<float>, 4> storage_;
  std::array<const float*, 24> tiles_{};
  ShadowLight light_{};
};

TEST_F(SoftShadowTest, UndrawnCellsAreLitAndTheDefaultsTakeSixtyFourSamples) {
  // No tiles at all, then a tile of zeros: every sample is lit.
  EXPECT_EQ(Test(0, 0, -100), 255);
  SetCell(64, 64, 0.0f);
  EXPECT_EQ(Test(0, 0, -100), 255);
  // Column 63 holds a surface nearer the light for every row: the samples
  // of the square's left half (columns 63) are shadowed, 32 of 64.
  for (int row = 0; row < 128; ++row) SetCell(row, 63, 1e9f);
  EXPECT_EQ(Test(0, 0, -100), 32 * 255 >> 6);
  EXPECT_EQ(Test(0, 0, -100), 127);
  // A surface in front of every stored value is lit again.
  EXPECT_EQ(Test(0, 0, 2e9f), 255);
}

TEST_F(SoftShadowTest, PointsOutsideTheMapAreLit) {
  light_.tiles = nullptr;
  struct Case {
    std::uint8_t kind;
    float cone;
    float point[3];
  };
  const Case cases[] = {
      {kShadowSpot, 1.0f, {0, 0, -10}},     // behind the spot (z flips toward the light's view)
      {kShadowSpot, 1.0f, {0, 0, 10}},      // within the bias of the spot
      {kShadowSpot, 0.5f, {40, 0, 50}},     // outside the cone
      {0, 0.0f, {3, 4, 0}},                 // within the bias of a bulb
  };
  for (const Case& c : cases) {
    light_.kind = c.kind;
    light_.cone = c.cone;
    float projected[3];
    double du = 0, dv = 0;
    EXPECT_EQ(ProjectToShadowMap(light_, c.point, projected, FixedVector3{0, 0, 8191}, &du, &dv), kShadowNotInMap)
        << int{c.kind} << " " << c.point[0] << "," << c.point[2];
    EXPECT_EQ(ShadowTest(light_, c.point, FixedVector3{0, 0, 8191}), 255);
  }
}

TEST_F(SoftShadowTest, BulbsPickTheFaceOfTheMajorAxis) {
  light_.kind = 0;
  struct Case {
    float point[3];
    int face;
    float x, y;
  };
  // Projected x and y are the two minor components over the major one.
  const Case cases[] = {
      {{0, 0, 115}, 0, 0, 0},           {{10, 0, -115}, 1, 10 / 115.0f, 0},
      {{0, 115, 10}, 2, 0, 10 / 115.0f}, {{5, -115, 0}, 3, 5 / 115.0f, 0},
      {{115, 20, 0}, 4, 0, 20 / 115.0f}, {{-115, 0, 30}, 5, 30 / 115.0f, 0},
  };
  for (const Case& c : cases) {
    float projected[3];
    double du = 0, dv = 0;
    ASSERT_EQ(ProjectToShadowMap(light_, c.point, projected, FixedVector3{0, 0, 8191}, &du, &dv), c.face);
    EXPECT_NEAR(projected[0], c.x, 1e-3) << c.face;
    EXPECT_NEAR(projected[1], c.y, 1e-3) << c.face;
    // The value is 1 over the major component after the move toward the light.
    EXPECT_NEAR(projected[2], 0.01f, 1e-4) << c.face;
  }
}

TEST_F(SoftShadowTest, APixelGetsTheSameJitterEveryTimeAndTheSharedSequenceIsUntouched) {
  // A softer shadow samples one cell apart over 8 x 8 cells.
  ShadowSoftnessLog2 = 6;
  std::uint32_t state = 12345;
  for (int row = 0; row < 128; ++row)
    for (int column = 0; column < 128; ++column) {
      state = state * 1103515245u + 12345u;
      SetCell(row, column, (state >> 16) & 1 ? 1e9f : 0.0f);
    }
  crt::Srand(77);
  const int expected = crt::Rand();
  crt::Srand(77);
  const int first = Test(0.3f, 0.7f, -100);
  EXPECT_EQ(crt::Rand(), expected);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 255);
  CurrentRow += 16;
  ShadedPixelColumn += 32;
  EXPECT_EQ(Test(0.3f, 0.7f, -100), first);
}

}  // namespace
