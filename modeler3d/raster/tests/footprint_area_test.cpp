#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "images/procedural_texture.h"
#include "raster/footprint_area.h"
#include "texture_fixtures.h"

namespace {

FootprintCorner At(double u, double v) {
  return {static_cast<std::int32_t>(u * 256), static_cast<std::int32_t>(v * 256), 0};
}

TEST(FootprintAreaTest, WideningMovesTheSidesOut) {
  struct Case {
    FootprintRectangle in;
    int widen;
    FootprintRectangle out;
  };
  const Case cases[] = {
      {{300, 340, 900, 500}, 0, {284, 356, 900, 500}},    // u inside texel 1 grows by 1/16 texel a side
      {{300, 600, 530, 520}, 0, {300, 600, 546, 504}},    // only the axis inside one texel
      {{0, 799, 399, 0}, 2, {-200, 999, 499, -100}},      // 2 x (extent + 1) / 8
  };
  for (const Case& c : cases) {
    FootprintRectangle r = c.in;
    WidenFootprint(&r, c.widen);
    EXPECT_EQ(r.uMin, c.out.uMin);
    EXPECT_EQ(r.uMax, c.out.uMax);
    EXPECT_EQ(r.vMax, c.out.vMax);
    EXPECT_EQ(r.vMin, c.out.vMin);
  }
}

TEST(FootprintAreaTest, TiledAreaSamplingAveragesThePiecesByArea) {
  auto image = PositionTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.tiling = 1;
  state.tileX1 = 3;
  state.tileY1 = 3;
  int count = 0;
  const FootprintRectangle rectangle{700, 900, 511, 256};
  ASSERT_EQ(SampleFootprintArea(image.get(), &state, {}, {}, {}, {}, 0, 0, &rectangle, &count), 0);
  // The tile 0..768 (period 769) cuts u into [699, 768] (texel 2) and [0, 130] (texel 0).
  EXPECT_EQ(state.colour[0], (70 * 20 + 131 * 0) / (70 + 131));
  // Row 0 weighs 1/16 texel beside almost all of row 1 in both pieces.
  EXPECT_EQ(state.colour[1], 9);
  EXPECT_EQ(state.coverage, 255);
}

TEST(FootprintAreaTest, ATiledPointFootprintIsItsOwnTexelNotTheWholeTile) {
  auto image = PositionTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.tiling = 1;
  state.tileX1 = 3;
  state.tileY1 = 3;
  int count = 0;
  // A point in texel (2, 1), as the spherical reflection look-up samples.
  const FootprintRectangle point{640, 640, 384, 384};
  ASSERT_EQ(SampleFootprintArea(image.get(), &state, {}, {}, {}, {}, 0, 0, &point, &count), 0);
  EXPECT_EQ(state.colour[0], 20);
  EXPECT_EQ(state.colour[1], 10);
}

TEST(FootprintAreaTest, ALongFootprintIsHalvedAndTheHalvesAveraged) {
  auto image = PositionTexture(16, 4);
  TextureSampleState state = WholeWindowState(16, 4);
  int count = 0;
  ASSERT_EQ(SampleTextureAdaptive(image.get(), &state, At(0, 0), At(8, 0), At(0, 1), At(8, 1), 0, 1, 0, 1, &count), 0);
  // Texels 0..3 (blue 15) and 4..7 (blue 55) of row 0.
  EXPECT_EQ(state.colour[0], (15 + 55) >> 1);
  EXPECT_EQ(state.colour[1], 0);
  EXPECT_EQ(state.coverage, 255);
  // Outside the window nothing is sampled.
  state.colour[0] = 1;
  ASSERT_EQ(SampleTextureAdaptive(image.get(), &state, At(20, 0), At(28, 0), At(20, 1), At(28, 1), 0, 1, 0, 1, &count),
            0);
  EXPECT_EQ(state.coverage, 0);
  EXPECT_EQ(state.colour[0], 1);
}

std::vector<std::int32_t> evaluatedX;

int RampProcedure(const std::int32_t point[3], std::uint8_t colour[4], ProceduralTexture*, const std::int16_t*) {
  evaluatedX.push_back(point[0]);
  colour[0] = 40;
  colour[3] = static_cast<std::uint8_t>((point[0] + 2 * point[1]) >> 8);
  return 0;
}

TEST(FootprintAreaTest, ProceduralBumpEvaluatesAllFourCornersEvenAtLevelZero) {
  ProceduralTextureSource source(RampProcedure);
  TextureSampleState state = WholeWindowState(4, 4);
  state.bumpMode = kBumpFromAlpha;
  evaluatedX.clear();
  int count = 0;
  ASSERT_EQ(SampleFootprintArea(&source, &state, At(0, 0), At(1, 0), At(0, 1), At(1, 1), 0, 1, nullptr, &count), 0);
  EXPECT_EQ(evaluatedX.size(), 4u);
  // Heights 0, 256, 512, 768 at corners 0 to 3.
  EXPECT_EQ(state.gradientU, (768 + 512 - 256 - 0) >> 1);
  EXPECT_EQ(state.gradientV, (768 + 256 - 512 - 0) >> 1);
  EXPECT_EQ(state.colour[0], 40);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(GradientSamplesU[0], state.gradientU);

  // Without a bump, one evaluation at the mean of the corners.
  state.bumpMode = 0;
  evaluatedX.clear();
  ASSERT_EQ(SampleFootprintArea(&source, &state, At(0, 0), At(1, 0), At(0, 1), At(1, 1), 0, 1, nullptr, &count), 0);
  ASSERT_EQ(evaluatedX.size(), 1u);
  EXPECT_EQ(evaluatedX[0], 128);

  // A source without a procedure goes to the default one, which writes nothing.
  ProceduralTextureSource empty;
  state.colour[0] = 77;
  EXPECT_EQ(SampleProceduralTexture(&empty, &state, At(0, 0), At(1, 0), At(0, 1), At(1, 1)), 0);
  EXPECT_EQ(state.colour[0], 77);
  EXPECT_EQ(CurrentProceduralSource, &empty);
}

TEST(FootprintAreaTest, QuadrantsSumTheirQuartersAndGatherAGradientEach) {
  auto image = PositionTexture(8, 8);
  TextureSampleState state = WholeWindowState(8, 8);
  state.bumpMode = kBumpFromLuminance;
  int count = 0;
  ASSERT_EQ(SampleTextureQuadrants(image.get(), &state, At(0, 0), At(4, 0), At(0, 4), At(4, 4), 0, 1, 0, 1, &count),
            0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(state.coverage, 255);
  // The quarters' blues: texels 0..1 (5) and 2..3 (25), twice each.
  EXPECT_EQ(state.colour[0], (5 + 25 + 5 + 25) >> 2);
}

}  // namespace
