#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "raster/texture_sampling.h"
#include "render/render_state.h"
#include "texture_fixtures.h"

namespace {

// Corners as the pixel stage passes them: half a texel below where they land.
std::array<FootprintCorner, 4> Square(double u0, double v0, double u1, double v1) {
  auto at = [](double u, double v) {
    return FootprintCorner{static_cast<std::int32_t>(u * 256) - 128, static_cast<std::int32_t>(v * 256) - 128, 0};
  };
  return {at(u0, v0), at(u1, v0), at(u0, v1), at(u1, v1)};
}

class TextureSamplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options_ = RenderOptions;
    quality_ = HighQualityFlag;
    Filtering(false);
    TextureDerivatives = {1.0, 0.0, 0.0, 1.0};
    NormalsPerturbed = 0;
  }
  void TearDown() override {
    RenderOptions = options_;
    HighQualityFlag = quality_;
  }
  static void Filtering(bool on) {
    RenderOptions = on ? RenderOptions | 0x100 : RenderOptions & ~0x100u;
    HighQualityFlag = on ? 1 : 0;
  }
  int Sample(ImageBuffer* image, TextureSampleState& state, std::array<FootprintCorner, 4> c, int level = 0) {
    return SampleTexture(image, &state, &c[0], &c[1], &c[2], &c[3], 0, level, 7, entries_.data(), indices_.data(),
                         &entryCount_, &indexCount_);
  }

  std::array<BumpEntry, 256> entries_{};
  std::array<std::int16_t, 256> indices_{};
  int entryCount_ = 0;
  int indexCount_ = 0;
  std::uint32_t options_ = 0;
  std::uint8_t quality_ = 0;
};

TEST_F(TextureSamplingTest, ThePointSampleReadsTheTexelUnderTheFootprintsCentre) {
  auto colour = PositionTexture(4, 4);
  auto grey = GreyTexture(4, 4);
  auto paletted = PalettedTexture(4, 4);
  struct Case {
    ImageBuffer* image;
    double u, v;
    std::uint8_t expected[4];
    std::uint8_t coverage;
  };
  const Case cases[] = {
      {colour.get(), 2.3, 1.6, {20, 10, 100, 202}, 255},
      {grey.get(), 2.3, 1.6, {110, 110, 110, 110}, 255},
      {paletted.get(), 2.3, 1.6, {18, 100, 249, 9}, 255},
      {colour.get(), -0.6, 3.9, {0, 30, 100, 200}, 255},   // one outside: pulled in to column 0
      {colour.get(), 4.2, 1.0, {30, 10, 100, 203}, 255},   // one past the last column
      {colour.get(), -1.5, 1.0, {0, 0, 0, 0}, 0},          // two outside: nothing
  };
  for (const Case& c : cases) {
    TextureSampleState state = WholeWindowState(4, 4);
    state.mapFlags = kMapHasTexture;
    state.colour[3] = 5;
    ASSERT_EQ(Sample(c.image, state, Square(c.u, c.v, c.u + 0.2, c.v + 0.2)), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(state.colour[k], c.expected[k]) << c.u << "," << c.v << " byte " << k;
    EXPECT_EQ(state.coverage, c.coverage);
  }
}

TEST_F(TextureSamplingTest, TilingFoldsIntoATileWindowThatDoesNotStartAtZero) {
  auto colour = PositionTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.mapFlags = kMapHasTexture;
  state.tiling = 1;
  state.tileX0 = 1;
  state.tileX1 = 2;
  state.tileY0 = 0;
  state.tileY1 = 3;
  // Period 2 from column 1: u 3 lands on column 2, u 0 on column 1; rows keep their phase (v 1 -> 0).
  ASSERT_EQ(Sample(colour.get(), state, Square(3.1, 1.1, 3.2, 1.2)), 0);
  EXPECT_EQ(state.colour[0], 20);
  EXPECT_EQ(state.colour[1], 0);
  ASSERT_EQ(Sample(colour.get(), state, Square(0.1, 1.1, 0.2, 1.2)), 0);
  EXPECT_EQ(state.colour[0], 10);
}

TEST_F(TextureSamplingTest, NoTextureBitSamplesNothingButTheSubSampleMaskIsStillFound) {
  auto colour = PositionTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.mapFlags = kMapSubSampleMask;
  state.colour[0] = 99;
  auto corners = Square(1.5, 1.5, 2.5, 2.5);
  ASSERT_EQ(SampleTexture(colour.get(), &state, &corners[0], &corners[1], &corners[2], &corners[3], 0, 0, 7,
                          entries_.data(), indices_.data(), &entryCount_, &indexCount_),
            0);
  EXPECT_EQ(static_cast<std::uint16_t>(state.subSample[2]), 0xFFFF);
  EXPECT_EQ(state.colour[0], 99);
  EXPECT_EQ(corners[0].x, 1.5 * 256 - 128 - 126);
}

TEST_F(TextureSamplingTest, AreaSamplingWidensAFootprintInsideOneTexelBySixteenth) {
  Filtering(true);
  auto colour = PositionTexture(4, 4);
  TextureSampleState state = WholeWindowState(4, 4);
  state.mapFlags = kMapHasTexture;
  // u 260..266 grows to 244..282: column 0 weighs 16 (raised from 12), column 1 26;
  // v 356..366 grows to 340..382 inside row 1 (42/256).
  std::array<FootprintCorner, 4> c{};
  const std::int32_t u[4] = {260, 266, 260, 266}, v[4] = {356, 356, 366, 366};
  for (int k = 0; k < 4; ++k) c[static_cast<size_t>(k)] = {u[k] - 128, v[k] - 128, 0};
  ASSERT_EQ(Sample(colour.get(), state, c, 1), 0);
  EXPECT_EQ(state.colour[0], ((16 * 42 >> 8) * 0 + (26 * 42 >> 8) * 10) / ((16 * 42 >> 8) + (26 * 42 >> 8)));
  EXPECT_EQ(state.colour[1], 10);
  EXPECT_EQ(state.coverage, 255);
}

TEST_F(TextureSamplingTest, BumpSamplesBecomeWeightedNormalEntries) {
  Filtering(true);
  auto grey = GreyTexture(4, 4);
  struct Case {
    std::uint8_t flags;
    std::int16_t offsetX, offsetY;
  };
  // Gradients 2560 (10 levels a column) and 10240 (40 a row), scale 128:
  // offsets 8191 x 2560 >> 13 and 8191 x 10240 >> 13, negated when inverted.
  const Case cases[] = {{0, 2559, 10238}, {kBumpInverted, -2560, -10239}};
  for (const Case& c : cases) {
    TextureSampleState state = WholeWindowState(4, 4);
    state.mapFlags = kMapHasTexture;
    state.bumpMode = kBumpFromAlpha;
    state.bumpFlags = c.flags;
    state.bumpScale = 128;
    state.bumpAxis1 = {100, 0, 0};
    state.bumpAxis2 = {0, 3, 0};
    entryCount_ = indexCount_ = 0;
    ASSERT_EQ(Sample(grey.get(), state, Square(1, 1, 3, 2)), 0);
    ASSERT_EQ(entryCount_, 1);
    ASSERT_EQ(indexCount_, 1);
    EXPECT_EQ(entries_[0].gradientU, 2560);
    EXPECT_EQ(entries_[0].gradientV, 10240);
    EXPECT_EQ(entries_[0].weight, 64);
    EXPECT_EQ(entries_[0].layerKey, 7);
    EXPECT_EQ(entries_[0].offset[0], c.offsetX);
    EXPECT_EQ(entries_[0].offset[1], c.offsetY);
    EXPECT_EQ(entries_[0].offset[2], 0);
    EXPECT_EQ(NormalsPerturbed, 1);
  }
}

TEST_F(TextureSamplingTest, EqualBumpSamplesOfALayerMergeIntoOneEntry) {
  Filtering(true);
  auto flat = MakeTexture(8, 8, PixelFormat(pixel_code::kGrey8));
  TextureSampleState state = WholeWindowState(8, 8);
  state.mapFlags = kMapHasTexture;
  state.bumpMode = kBumpFromAlpha;
  state.bumpScale = 50;
  // Level 1: four quarters of weight 16, all with gradient 0.
  ASSERT_EQ(Sample(flat.get(), state, Square(1, 1, 5, 5), 1), 0);
  EXPECT_EQ(entryCount_, 1);
  EXPECT_EQ(indexCount_, 4);
  EXPECT_EQ(entries_[0].weight, 64);
  EXPECT_EQ(entries_[0].offset[0], 0);
  // A list without room for four more indices refuses the pixel.
  indexCount_ = 253;
  EXPECT_EQ(Sample(flat.get(), state, Square(1, 1, 5, 5), 1), -1);
}

TEST_F(TextureSamplingTest, TexelAddressesCountRowsFromTheBottom) {
  auto colour = PositionTexture(4, 4);
  std::uint8_t* p = nullptr;
  ASSERT_EQ(GetTexelAddress(colour.get(), 4, 1, 0, nullptr, 16, 2, &p), 0);
  EXPECT_EQ(p, colour->GetPixelAddress(1, 3) + 2);
  ASSERT_EQ(GetTexelAddress(colour.get(), 4, 1, 4, nullptr, 16, 0, &p), 0);
  EXPECT_EQ(p, colour->GetPixelAddress(1, 0));
  const DirectTexelBase direct{0, colour->GetPixelAddress(0, 0)};
  ASSERT_EQ(GetTexelAddress(colour.get(), 4, 2, 1, &direct, 16, 1, &p), 0);
  EXPECT_EQ(p, colour->GetPixelAddress(2, 2) + 1);
  ImageBuffer empty;
  EXPECT_EQ(GetTexelAddress(&empty, 4, 0, 0, nullptr, 16, 0, &p), -1);
}

}  // namespace
