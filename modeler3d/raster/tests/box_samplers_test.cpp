#include <gtest/gtest.h>

#include <cstdint>

#include "raster/box_samplers.h"
#include "texture_fixtures.h"

namespace {

using BoxFilterFn = int (*)(ImageBuffer*, TextureSampleState*, int, std::uint16_t, int, std::uint16_t, int,
                            std::uint16_t, int, std::uint16_t);

TEST(BoxSamplersTest, AFootprintInsideOneTexelGivesThatTexel) {
  auto colour = PositionTexture(4, 4);
  auto grey = GreyTexture(4, 4);
  auto paletted = PalettedTexture(4, 4);
  struct Case {
    ImageBuffer* image;
    BoxFilterFn filter;
    std::uint8_t expected[4];
  };
  // Texel (2, 1): the alpha of grey and paletted textures is left as it was (7).
  const Case cases[] = {
      {colour.get(), BoxFilterColour, {20, 10, 100, 202}},
      {colour.get(), BoxFilterColourWrapped, {20, 10, 100, 202}},
      {grey.get(), BoxFilterGrey, {110, 110, 110, 7}},
      {grey.get(), BoxFilterGreyWrapped, {110, 110, 110, 7}},
      {paletted.get(), BoxFilterPaletted, {18, 100, 249, 7}},
      {paletted.get(), BoxFilterPalettedWrapped, {18, 100, 249, 7}},
  };
  for (const Case& c : cases) {
    TextureSampleState state = WholeWindowState(4, 4);
    state.colour[3] = 7;
    EXPECT_EQ(c.filter(c.image, &state, 2, 192, 1, 192, 2, 192, 1, 192), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(state.colour[k], c.expected[k]) << k;
  }
}

TEST(BoxSamplersTest, WeightsFollowTheFootprintAndAnEmptyLastColumnIsDropped) {
  auto colour = PositionTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  // Columns 0 and 1 whole; column 2 has weight 0 and is dropped.
  BoxFilterColour(colour.get(), &state, 0, 256, 0, 256, 2, 0, 0, 256);
  EXPECT_EQ(state.colour[0], 5);
  EXPECT_EQ(state.colour[3], 200);
  // Column 1 weighs a quarter, column 2 whole, over rows 1 (half) and 2 (whole).
  BoxFilterColour(colour.get(), &state, 1, 64, 1, 128, 2, 256, 2, 256);
  EXPECT_EQ(state.colour[0], (64 / 2 * 10 + 128 * 20 + 64 * 10 + 256 * 20) / (32 + 128 + 64 + 256));
  EXPECT_EQ(state.colour[1], (32 * 10 + 128 * 10 + 64 * 20 + 256 * 20) / (32 + 128 + 64 + 256));
}

TEST(BoxSamplersTest, AZeroTotalWeightClearsAllFourBytes) {
  auto grey = GreyTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.colour[3] = 99;
  // A one-texel footprint 16 texels wide in both axes: its weight truncates to 0 in 16 bits.
  BoxFilterGrey(grey.get(), &state, 1, 2176, 1, 2176, 1, 2176, 1, 2176);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(state.colour[k], 0) << k;
}

TEST(BoxSamplersTest, BumpModeWidensAOneTexelFootprintTowardsItsNeighbour) {
  auto colour = PositionTexture(4, 4);
  for (int v = 0; v < 4; ++v) TexelAt(*colour, 1, v)[3] = 230;
  struct Case {
    int x;
    std::uint16_t w0, w1;
    int y;
    std::uint16_t h0, h1;
    std::int32_t gradientU, gradientV;
  };
  // Alpha is 200 + u except column 1 (230); heights are alpha x 256.
  const Case cases[] = {
      {0, 128, 128, 1, 128, 128, 30 * 256, 0},          // column 0 reaches right, row 1 up
      {3, 200, 100, 2, 128, 128, (203 - 202) * 256, 0},  // the last column reaches left
      {3, 200, 100, 3, 200, 100, (203 - 202) * 256, 0},  // the top-right texel: left and down
  };
  for (const Case& c : cases) {
    TextureSampleState state = WholeWindowState(4, 4);
    state.colourWanted = 0;
    state.bumpMode = kBumpFromAlpha;
    state.gradientU = state.gradientV = 12345;
    BoxFilterColour(colour.get(), &state, c.x, c.w0, c.y, c.h0, c.x, c.w1, c.y, c.h1);
    EXPECT_EQ(state.gradientU, c.gradientU) << c.x << "," << c.y;
    EXPECT_EQ(state.gradientV, c.gradientV) << c.x << "," << c.y;
  }
}

TEST(BoxSamplersTest, TwoColumnsTenGreyLevelsApartGiveGradient2560) {
  auto grey = GreyTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.bumpMode = kBumpFromAlpha;
  BoxFilterGrey(grey.get(), &state, 1, 256, 0, 256, 2, 256, 0, 256);
  EXPECT_EQ(state.gradientU, 2560);
  // The one row reached up to row 1, 40 levels higher.
  EXPECT_EQ(state.gradientV, 40 * 256);
}

TEST(BoxSamplersTest, WrappedFiltersContinueFromTheWindowsFirstColumnAndRow) {
  auto colour = PositionTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  // Columns 3 and 4 of the window 0..3: the second is column 0.
  BoxFilterColourWrapped(colour.get(), &state, 3, 256, 0, 256, 4, 256, 0, 256);
  EXPECT_EQ(state.colour[0], (30 + 0) / 2);
  // Rows 3 and 4 likewise wrap to row 0.
  BoxFilterColourWrapped(colour.get(), &state, 0, 256, 3, 256, 0, 256, 4, 256);
  EXPECT_EQ(state.colour[1], (30 + 0) / 2);
  // In the window 1..2 (period 2, phase 2 - 1 - 1 = 0) column 0 reads column 1.
  state.windowX0 = 1;
  state.windowX1 = 2;
  BoxFilterColourWrapped(colour.get(), &state, 0, 256, 0, 256, 0, 256, 0, 128);
  EXPECT_EQ(state.colour[0], 10);
}

TEST(BoxSamplersTest, PalettedHeightsWeighTheConvertedColour) {
  auto paletted = PalettedTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.bumpMode = kBumpFromLuminance;
  BoxFilterPaletted(paletted.get(), &state, 0, 256, 0, 256, 1, 256, 0, 256);
  // Index 0 -> (0, 100, 255), index 1 -> (3, 100, 254); row 1 joins (indices 4, 5).
  const int h0 = 77 * 255 + 151 * 100 + 28 * 0, h1 = 77 * 254 + 151 * 100 + 28 * 3;
  EXPECT_EQ(state.gradientU, (h1 - h0) * 2 / 2);
  // Row 1 weighs 1/16 of a texel.
  EXPECT_EQ(state.colour[0], (256 * 0 + 256 * 3 + 16 * 12 + 16 * 15) / (256 + 256 + 16 + 16));
}

}  // namespace
