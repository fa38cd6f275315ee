#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/memory_block.h"
#include "raster/mip_pyramid.h"
#include "raster/pyramid_samplers.h"
#include "texture_fixtures.h"

namespace {

// An 8 x 8 position texture with its pyramid: level 1 texels are blue
// 20 u + 5, green 20 v + 5; level 2 blue 40 u + 15, green 40 v + 15.
class PyramidSamplersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = PositionTexture(8, 8);
    ASSERT_EQ(BuildMipPyramid(image_.get(), &block_), 0);
    description_.pyramid = &block_;
    state_ = WholeWindowState(8, 8);
    state_.samplerMode = kSamplerPyramid;
    state_.pyramidLink = &description_;
  }

  int Sample(std::int32_t u, std::int32_t v, std::int32_t size) {
    return PyramidSampleColour(image_.get(), &state_, 0, 0, 0, 0, u, v, size);
  }

  std::unique_ptr<ImageBuffer> image_;
  MemoryBlock block_;
  MipPyramidDescription description_{};
  TextureSampleState state_{};
};

TEST_F(PyramidSamplersTest, TheSizePicksAndBlendsTheLevels) {
  struct Case {
    std::int32_t size;
    std::uint8_t blue, green;
  };
  // At (3.5, 5.5) texels: level 0 gives blue 35, green 45 (rows 5 and 4 half
  // each); level 1 blue 35, green 35; level 2 blue 35, green 15.
  const Case cases[] = {
      {200, 35, 45},    // below one texel: level 0 alone
      {384, 35, 40},    // levels 0 and 1 by one half
      {1024, 35, 15},   // level 2, blended with level 3 by 0
      {1 << 20, 35, 35},  // past the pyramid: its top 1 x 1 level alone
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Sample(3 * 256 + 128, 5 * 256 + 128, c.size), 0);
    EXPECT_EQ(state_.colour[0], c.blue) << c.size;
    EXPECT_EQ(state_.colour[1], c.green) << c.size;
    EXPECT_EQ(state_.colour[2], 100) << c.size;
  }
}

TEST_F(PyramidSamplersTest, ATextureWithoutPyramidAnswersMinusOneAndWritesNothing) {
  state_.bumpMode = kBumpFromAlpha;
  state_.gradientU = 77;
  state_.colour[0] = 9;
  for (MipPyramidDescription* link : {static_cast<MipPyramidDescription*>(nullptr), &description_}) {
    MemoryBlock empty;
    description_.pyramid = &empty;
    state_.pyramidLink = link;
    EXPECT_EQ(Sample(256, 256, 100), -1);
    EXPECT_EQ(state_.colour[0], 9);
    EXPECT_EQ(state_.gradientU, 77);
  }
}

TEST_F(PyramidSamplersTest, TheWindowsLastColumnBlendsWithItsFirst) {
  ASSERT_EQ(Sample(7 * 256 + 128, 2 * 256, 0), 0);
  // Column 7 (blue 70) with column 0 (blue 0) by one half; row 1 alone.
  EXPECT_EQ(state_.colour[0], 35);
  EXPECT_EQ(state_.colour[1], 10);
  // The window's bottom row takes its second row from the window's top row.
  ASSERT_EQ(Sample(256, 0, 0), 0);
  EXPECT_EQ(state_.colour[1], 70);
}

TEST_F(PyramidSamplersTest, HeightGradientsComeFromTheFourTexels) {
  state_.colourWanted = 0;
  state_.bumpMode = kBumpFromLuminance;
  ASSERT_EQ(Sample(3 * 256, 5 * 256, 0), 0);
  // Luminance 77 R + 151 G + 28 B: one column is 28 x 10, one row 151 x 10; halved.
  EXPECT_EQ(state_.gradientU, 28 * 10 / 2);
  EXPECT_EQ(state_.gradientV, 151 * 10 / 2);
}

TEST_F(PyramidSamplersTest, WrappedCentresFoldIntoTheWindow) {
  state_.edgeWrap = 1;
  // Two texels past the window's start, one period back: the negative side
  // lands 1/256 short, at column 1 and 255/256.
  ASSERT_EQ(Sample(-8 * 256 + 2 * 256, 5 * 256 + 128, 0), 0);
  EXPECT_EQ(state_.colour[0], 10 + 10 * 255 / 256);
  ASSERT_EQ(Sample(8 * 256 + 2 * 256, 5 * 256 + 128, 0), 0);
  EXPECT_EQ(state_.colour[0], 20);
}

TEST(PyramidSamplerMembersTest, GreyAndConvertedTexturesReadTheirOwnLevels) {
  auto grey = GreyTexture(4, 4);
  auto paletted = PalettedTexture(4, 4);
  MemoryBlock greyBlock, palettedBlock;
  ASSERT_EQ(BuildMipPyramid(grey.get(), &greyBlock), 0);
  ASSERT_EQ(BuildMipPyramid(paletted.get(), &palettedBlock), 0);
  MipPyramidDescription greyLink{0, &greyBlock, {}, 1}, palettedLink{0, &palettedBlock, {}, 1};

  TextureSampleState state = WholeWindowState(4, 4);
  state.pyramidLink = &greyLink;
  state.colour[3] = 42;
  // Level 0 at texel (1, 3) with no fraction reads the row below: (1, 2), grey 50 + 10 + 80.
  ASSERT_EQ(PyramidSampleGrey(grey.get(), &state, 0, 0, 0, 0, 256, 3 * 256, 0), 0);
  EXPECT_EQ(state.colour[0], 140);
  EXPECT_EQ(state.colour[2], 140);
  EXPECT_EQ(state.colour[3], 42);
  // Level 1 (blended by 0 with the 1 x 1 level 2) at its texel (0, 0): the row
  // below wraps to its top stored row, texels 0 and 1 of rows 2 and 3.
  ASSERT_EQ(PyramidSampleGrey(grey.get(), &state, 0, 0, 0, 0, 128, 128, 512), 0);
  EXPECT_EQ(state.colour[0], (170 + 180 + 130 + 140) / 4);

  state.pyramidLink = &palettedLink;
  ASSERT_EQ(PyramidSample(paletted.get(), &state, 0, 0, 0, 0, 256, 3 * 256, 0), 0);
  // Index 1 + 4 x 2 = 9: blue 27, red 246; alpha from the palette.
  EXPECT_EQ(state.colour[0], 27);
  EXPECT_EQ(state.colour[2], 246);
  EXPECT_EQ(state.colour[3], 9);
}

}  // namespace
