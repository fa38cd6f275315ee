// Sparkles: clustering of the flares list and the stars drawn into the picture.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/sparkles.h"
#include "render_fixture.h"

namespace {

constexpr int kSide = 64;

class SparklesTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    const PixelFormat format(pixel_code::kRgba32);
    ASSERT_EQ(picture.Allocate(kSide, kSide, &format, 1.0, 0), 0);
    std::memset(picture.GetData(), 0, kSide * kSide * 4);
    filter.AddSource(&picture);
    filter.AddConsumer(&picture, 0);
    producer = ActiveDisplayProducer;
    ActiveDisplayProducer = &display;
    SetSparkleSettings(50, 0, 50, 4, 1, 10);
  }
  void TearDown() override {
    ReleaseSparklePoints();
    SetSparkleSettings(50, 45, 50, 4, 0, 10);
    ActiveDisplayProducer = producer;
    RenderFixture::TearDown();
  }
  std::uint8_t* Pixel(int x, int y) { return picture.GetPixelAddress(x, y); }
  void Paint(int x, int y, std::uint8_t level) { std::memset(Pixel(x, y), level, 3); }
  // Points are reported by scan row, counted from the bottom.
  void Point(int surface, int light, int x, int y) { AddSparklePoint(surface, light, x, kSide - 1 - y); }
  int LitPixels() {
    int n = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) n += Pixel(x, y)[0] != 0 && Pixel(x, y)[0] != 255;
    return n;
  }

  ImageBuffer picture;
  SparkleFilter filter;
  SizedProducer display{kSide, kSide};
  ImageProducer* producer = nullptr;
};

TEST_F(SparklesTest, SettingsOutOfRangeChangeNothingAndOldSizesConvert) {
  SetSparkleSettings(30, 181, 50, 4, 1, 10);
  int size, angle, threshold, rays, on, distance;
  GetSparkleSettings(&size, &angle, &threshold, &rays, &on, &distance);
  EXPECT_EQ(size, 50);
  EXPECT_EQ(angle, 0);
  SetSparkleSettings(30, 90, 50, 1, 1, 10);
  GetSparkleSettings(&size, &angle, &threshold, &rays, &on, &distance);
  EXPECT_EQ(rays, 4);
  for (auto [before, after] : {std::pair{0, 25}, {1, 50}, {2, 75}, {3, 3}, {80, 80}}) {
    int s = before;
    ConvertOldSparkleSize(&s);
    EXPECT_EQ(s, after);
  }
}

TEST_F(SparklesTest, PointsOfOneKeyFollowItsFirstAndNewKeysChainOn) {
  Point(3, 1, 5, 6);
  Point(4, 1, 7, 8);
  Point(3, 1, 9, 10);
  EXPECT_EQ(SparkleListUsed(), 4 * 24);
  SetSparkleSettings(50, 0, 50, 4, 0, 10);
  Point(3, 1, 1, 1);
  EXPECT_EQ(SparkleListUsed(), 4 * 24) << "nothing is collected while sparkles are off";
}

TEST_F(SparklesTest, ThresholdOfAHundredDrawsNoStar) {
  SetSparkleSettings(50, 0, 100, 4, 1, 10);
  Paint(20, 20, 255);
  Point(1, 1, 20, 20);
  ApplySparklesToPicture(filter);
  Paint(20, 20, 0);
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(SparkleListUsed(), 0);
}

TEST_F(SparklesTest, PointsFartherApartThanTheDistanceMakeSeparateStars) {
  SetSparkleSettings(50, 90, 10, 2, 1, 10);
  for (int x : {10, 50}) {
    Paint(x, 30, 120);
    Point(1, 1, x, 30);
  }
  ApplySparklesToPicture(filter);
  // Vertical two-ray stars of length 8 at both points.
  for (int x : {10, 50}) {
    EXPECT_GT(Pixel(x, 36)[2], 0) << x;
    EXPECT_GT(Pixel(x, 24)[2], 0) << x;
  }
  EXPECT_EQ(Pixel(30, 30)[2], 0);
}

TEST_F(SparklesTest, StarOfEnergyZeroHasRaysOfLengthEightInOppositeDirections) {
  SetSparkleSettings(50, 0, 10, 2, 1, 10);
  Paint(32, 32, 90);
  Point(2, 0, 32, 32);
  ApplySparklesToPicture(filter);
  Paint(32, 32, 0);
  // Rays run along row 32 to the right and to the left; a ray's colour
  // falls from 200 by 25 a pixel, so its eighth pixel is the last one lit.
  EXPECT_GT(Pixel(39, 32)[2], 0);
  EXPECT_EQ(Pixel(40, 32)[2], 0);
  EXPECT_GT(Pixel(25, 32)[2], 0);
  EXPECT_EQ(Pixel(24, 32)[2], 0);
}

TEST_F(SparklesTest, StarOnABlackPictureMatchesItsByteTable) {
  DrawSparkleStar(filter, 32, 32, 0.0, 8, 2, 2, 200, 200, 200);
  // Each ray's cross-section covers rows 31, 32 and 33 with weights 248,
  // 256 and 8 of 256 (the minor coordinate sits 8/256 into row 32); its
  // colour at step i is 200 - 25 i; both rays start on the centre column.
  std::vector<std::uint8_t> expected(kSide * kSide * 4, 0);
  const int weights[3] = {248, 256, 8};
  for (int ray = 0; ray < 2; ++ray)
    for (int i = 0; i < 8; ++i) {
      const int x = ray == 0 ? 32 + i : 32 - i;
      for (int r = 0; r < 3; ++r) {
        std::uint8_t* p = &expected[((31 + r) * kSide + x) * 4];
        const int add = weights[r] * (200 - 25 * i) >> 8;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255, p[c] + add));
      }
    }
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(Pixel(x, y)[c], expected[(y * kSide + x) * 4 + c]) << x << "," << y << " channel " << c;
}

}  // namespace
