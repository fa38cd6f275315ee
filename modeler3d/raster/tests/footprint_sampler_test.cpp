#include <gtest/gtest.h>

#include <cstdint>

#include "raster/footprint_sampler.h"
#include "texture_fixtures.h"

namespace {

FootprintRectangle Texels(double u0, double u1, double v0, double v1) {
  return {static_cast<std::int32_t>(u0 * 256), static_cast<std::int32_t>(u1 * 256),
          static_cast<std::int32_t>(v1 * 256), static_cast<std::int32_t>(v0 * 256)};
}

TEST(FootprintSamplerTest, AFootprintOutsideTheWindowHasNoCoverageAndNoColour) {
  auto image = PositionTexture(8, 8);
  TextureSampleState state = WholeWindowState(8, 8);
  state.colour[0] = 123;
  EXPECT_EQ(SampleTextureFootprint(image.get(), &state, Texels(9, 10, 1, 2), 1, 0, 0, 0), 0);
  EXPECT_EQ(state.coverage, 0);
  EXPECT_EQ(state.colour[0], 123);
}

TEST(FootprintSamplerTest, AFootprintHalfInsideIsCoveredHalfAndSampledInside) {
  auto image = PositionTexture(8, 8);
  TextureSampleState state = WholeWindowState(8, 8);
  ASSERT_EQ(SampleTextureFootprint(image.get(), &state, Texels(-2, 2, 3, 4), 1, 0, 0, 0), 0);
  EXPECT_EQ(state.coverage, 128);
  // Columns 0 and 1 of row 3 (column 2 has weight 0).
  EXPECT_EQ(state.colour[0], 5);
  EXPECT_EQ(state.colour[1], 30);
  // Without the clip flag, coverage stays as it was.
  state.coverage = 77;
  ASSERT_EQ(SampleTextureFootprint(image.get(), &state, Texels(1, 3, 3, 4), 0, 0, 0, 0), 0);
  EXPECT_EQ(state.coverage, 77);
  EXPECT_EQ(state.colour[0], 15);
}

TEST(FootprintSamplerTest, AHugeFootprintsCoverageIsComputedInSixtyFourBits) {
  auto image = MakeTexture(512, 512, PixelFormat(pixel_code::kRgba32));
  TextureSampleState state = WholeWindowState(512, 512);
  // 300 x 300 texels, the left half outside: areas near 2^32 in 24.8 squared.
  ASSERT_EQ(SampleTextureFootprint(image.get(), &state, Texels(-150, 150, 100, 400), 1, 0, 0, 0), 0);
  EXPECT_EQ(state.coverage, 128);
}

TEST(FootprintSamplerTest, SixtyFourTexelsGoToABoxFilterAndSixtyFiveToThePointSamples) {
  auto image = PositionTexture(16, 16);
  TextureSampleState state = WholeWindowState(16, 16);
  // Texels 2..9 by 3..10, the outer ones half: the exact mean.
  ASSERT_EQ(SampleTextureFootprint(image.get(), &state, Texels(2.5, 9.5, 3.5, 10.5), 1, 0, 0, 0), 0);
  EXPECT_EQ(state.colour[1], 10 * (3 + 10) / 2);

  // 5 x 13 texels: the mean of the 32 samples of the two tables.
  const int u0 = 1, v0 = 2, nu = 5, nv = 13;
  ASSERT_EQ(SampleTextureFootprint(image.get(), &state, Texels(u0, u0 + nu - 0.5, v0, v0 + nv - 0.5), 1, 0, 0, 0),
            0);
  int blue = 0, green = 0;
  for (int i = 0; i < 32; ++i) {
    blue += 10 * ((FootprintSampleColumns[i] * (nu - 1) + u0 * 256 + 128) >> 8);
    green += 10 * ((FootprintSampleRows[2 * i + 1] * (nv - 1) + v0 * 256 + 128) >> 8);
  }
  EXPECT_EQ(state.colour[0], blue >> 5);
  EXPECT_EQ(state.colour[1], green >> 5);
  EXPECT_EQ(state.colour[2], 100);
}

TEST(FootprintSamplerTest, TheGradientNeighboursAreTheNearestToTheRightAndAbove) {
  auto image = GreyTexture(8, 8);
  TextureSampleState state = WholeWindowState(8, 8);
  const GradientSample samples[] = {{1, 1, 1}, {3, 1, 1}, {2, 1, 1}, {1, 4, 1}, {2, 2, 0}};
  std::int32_t sumU = 0, sumV = 0, countU = 0, countV = 0;
  EXPECT_EQ(AccumulateSampleGradients(image.get(), &state, samples, 5, &sumU, &sumV, &countU, &countV), 0);
  // (1,1) -> right (2,1), up (2,2); (3,1) none, up none; (2,1) -> right (3,1), up (2,2);
  // (1,4) -> right none, up none; (2,2) has weight 0.
  EXPECT_EQ(countU, 2);
  EXPECT_EQ(countV, 2);
  EXPECT_EQ(sumU, (10 + 10) * 256);
  EXPECT_EQ(sumV, (50 + 40) * 256);
}

TEST(FootprintSamplerTest, WrapFollowsTheWindowsPhase) {
  // Window 10..73: period 64, phase 53, so sample column 0 lands on column 63.
  EXPECT_EQ(WrapOffset(10, 64), 53);
  EXPECT_EQ(WrapIntoWindow(0 + WrapOffset(10, 64), 10, 64), 63);
  EXPECT_EQ(WrapIntoWindow(-1 + WrapOffset(10, 64), 10, 64), 62);
  EXPECT_EQ(WrapIntoWindow(-54, 10, 64), 10 + 63 - 54);
  EXPECT_EQ(WrapOffset(64, 64), 0);
}

TEST(FootprintSamplerTest, CentreAndCoverageOfTheVisiblePart) {
  TextureSampleState state = WholeWindowState(8, 8);
  auto corner = [](double u, double v) {
    return FootprintCorner{static_cast<std::int32_t>(u * 256), static_cast<std::int32_t>(v * 256), 0};
  };
  // All four corners inside: full mask, the mean in 1/64 texel.
  FootprintCentreAndCoverage(&state, corner(2, 3), corner(3, 3), corner(2, 4), corner(3, 4.5));
  EXPECT_EQ(static_cast<std::uint16_t>(state.subSample[2]), 0xFFFF);
  EXPECT_EQ(state.subSample[0], 2.5 * 64);
  EXPECT_EQ(state.subSample[1], 3.625 * 64);
  // None inside.
  FootprintCentreAndCoverage(&state, corner(20, 3), corner(21, 3), corner(20, 4), corner(21, 4));
  EXPECT_EQ(state.subSample[2], 0);
  EXPECT_EQ(state.subSample[0], -1);
  EXPECT_EQ(state.subSample[1], -1);
  // Across the window's right edge: the sub-samples of the two columns of u
  // 7.5 and 6.5 are inside (rows s = 0.625, 0.875), centred exactly.
  FootprintCentreAndCoverage(&state, corner(6, 3), corner(10, 3), corner(6, 4), corner(10, 4));
  EXPECT_EQ(static_cast<std::uint16_t>(state.subSample[2]), 0xFF00);
  EXPECT_EQ(state.subSample[0], 7 * 64);
  EXPECT_EQ(state.subSample[1], 3.5 * 64);
}

}  // namespace
