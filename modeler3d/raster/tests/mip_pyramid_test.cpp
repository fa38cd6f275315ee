#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "external_tools.h"
#include "geometry/memory_block.h"
#include "raster/mip_pyramid.h"
#include "texture_fixtures.h"

namespace {

TEST(MipPyramidTest, AThreeByThreePictureAveragesAllNinePixels) {
  auto picture = MakeTexture(3, 3, PixelFormat(pixel_code::kRgba32));
  std::uint32_t sums[4] = {};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint8_t* p = picture->GetPixelAddress(x, y);
      for (int k = 0; k < 4; ++k) {
        p[k] = static_cast<std::uint8_t>(17 * x + 61 * y + 29 * k + 3);
        sums[k] += p[k];
      }
    }
  MemoryBlock block;
  ASSERT_EQ(BuildMipPyramid(picture.get(), &block), 0);
  // Width 3 gives a 1 x 1 level and then a counted empty one.
  EXPECT_EQ(MipHeaderWord(block.Base(), kMipLevelSlots), 2u);
  EXPECT_EQ(MipHeaderWord(block.Base(), 0), kMipHeaderBytes);
  const std::uint8_t* level1 = block.Base() + kMipHeaderBytes;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(level1[k], sums[k] / 9) << k;
}

TEST(MipPyramidTest, OddEdgesFoldIntoTheirNeighboursOnlyForColourPictures) {
  auto colour = MakeTexture(5, 2, PixelFormat(pixel_code::kRgba32));
  auto grey = MakeTexture(5, 2, PixelFormat(pixel_code::kGrey8));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) {
      colour->GetPixelAddress(x, y)[0] = static_cast<std::uint8_t>(10 * x + y);
      *grey->GetPixelAddress(x, y) = static_cast<std::uint8_t>(10 * x + y);
    }
  MemoryBlock a, b;
  ASSERT_EQ(BuildMipPyramid(colour.get(), &a), 0);
  ASSERT_EQ(BuildMipPyramid(grey.get(), &b), 0);
  // The last of two output pixels takes columns 2 to 4 (sum / 6) in colour, columns 2 and 3 in grey.
  EXPECT_EQ(a.Base()[kMipHeaderBytes + 4], (20 + 30 + 40 + 21 + 31 + 41) / 6);
  EXPECT_EQ(b.Base()[kMipHeaderBytes + 1], (20 + 30 + 21 + 31) >> 2);
}

TEST(MipPyramidTest, AGreyTwoByTwoPictureGivesItsTruncatedMean) {
  auto picture = MakeTexture(2, 2, PixelFormat(pixel_code::kGrey8));
  const std::uint8_t values[4] = {10, 11, 12, 14};
  for (int i = 0; i < 4; ++i) *picture->GetPixelAddress(i % 2, i / 2) = values[i];
  MemoryBlock block;
  ASSERT_EQ(BuildMipPyramid(picture.get(), &block), 0);
  EXPECT_EQ(block.Base()[kMipHeaderBytes], 11);
}

TEST(MipPyramidTest, PalettedPicturesGetFourBytePixelsFromThePalette) {
  auto picture = PalettedTexture(4, 4);
  MemoryBlock block;
  ASSERT_EQ(BuildMipPyramid(picture.get(), &block), 0);
  // Level 1 pixel (0, 0) covers stored rows 0, 1 = texel rows 3, 2: indices 12, 13, 8, 9.
  const std::uint8_t* p = block.Base() + kMipHeaderBytes;
  EXPECT_EQ(p[0], 3 * (12 + 13 + 8 + 9) / 4);
  EXPECT_EQ(p[1], 100);
  EXPECT_EQ(p[2], (4 * 255 - 42) / 4);
  EXPECT_EQ(p[3], 9);
  EXPECT_EQ(MipHeaderWord(block.Base(), 1), kMipHeaderBytes + 2 * 2 * 4);
}

TEST(MipPyramidTest, LevelCountsAndRefusals) {
  struct Case {
    int width, height;
    std::uint16_t code;
    int result;
    std::uint32_t levels;
  };
  const Case cases[] = {
      {1024, 1024, pixel_code::kRgba32, 0, 11},
      {17, 61681, pixel_code::kGrey8, -1, 0},     // 0x100001 pixels
      {2048, 512, pixel_code::kGrey8, -1, 0},     // 12 levels would overrun the header
      {2047, 512, pixel_code::kGrey8, 0, 11},
      {8, 2, pixel_code::kRgba32, 0, 4},          // levels 4 x 1, 2 x 0, 1 x 0, 0 x 0
  };
  for (const Case& c : cases) {
    auto picture = MakeTexture(c.width, c.height, PixelFormat(c.code));
    MemoryBlock block;
    EXPECT_EQ(BuildMipPyramid(picture.get(), &block), c.result) << c.width << "x" << c.height;
    if (c.result == 0) {
      EXPECT_EQ(MipHeaderWord(block.Base(), kMipLevelSlots), c.levels);
    } else {
      EXPECT_FALSE(block.HoldsMemory());
    }
  }
}

TEST(MipPyramidTest, LevelOffsetsFollowEachOtherWithoutGaps) {
  auto picture = MakeTexture(1024, 1024, PixelFormat(pixel_code::kRgba32));
  MemoryBlock block;
  ASSERT_EQ(BuildMipPyramid(picture.get(), &block), 0);
  EXPECT_EQ(block.UsedSize(), picture->GetStorageSize() / 3 + kMipHeaderBytes);
  std::uint32_t offset = kMipHeaderBytes;
  for (int level = 1; level <= 11; ++level) {
    EXPECT_EQ(MipHeaderWord(block.Base(), level - 1), offset) << level;
    offset += static_cast<std::uint32_t>((1024 >> level) * (1024 >> level) * 4);
  }
  EXPECT_LE(offset, block.UsedSize());
}

TEST(MipPyramidTest, LevelsMatchImageMagicksBoxFilteredHalving) {
  QND_REQUIRE_PROGRAMS("convert");
  const int w = 64, h = 32;
  auto picture = MakeTexture(w, h, PixelFormat(pixel_code::kRgba32));
  RgbPicture source;
  source.width = w;
  source.height = h;
  source.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = picture->GetPixelAddress(x, y);
      p[0] = static_cast<std::uint8_t>((x * 37 + y * 11) & 255);
      p[1] = static_cast<std::uint8_t>((x * x + 3 * y) & 255);
      p[2] = static_cast<std::uint8_t>(((x ^ y) * 9) & 255);
      p[3] = 255;
      for (int c = 0; c < 3; ++c) source.rgb[(static_cast<size_t>(y) * w + x) * 3 + c] = p[2 - c];
    }
  MemoryBlock block;
  ASSERT_EQ(BuildMipPyramid(picture.get(), &block), 0);
  const std::string in = ScratchPath("mip_source.ppm");
  WritePpm(in, source);
  for (int level = 1; level <= 3; ++level) {
    RgbPicture reduced;
    ASSERT_TRUE(ToolPicture({"convert", in, "-filter", "box", "-resize",
                             std::to_string(w >> level) + "x" + std::to_string(h >> level) + "!", "-depth", "8",
                             "ppm:-"},
                            reduced, ScratchPath("mip_reduced.ppm")));
    ASSERT_EQ(reduced.width, w >> level);
    ASSERT_EQ(reduced.height, h >> level);
    const std::uint8_t* ours = block.Base() + MipHeaderWord(block.Base(), level - 1);
    int worst = 0;
    for (int i = 0; i < reduced.width * reduced.height; ++i)
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(ours[i * 4 + 2 - c] - reduced.rgb[static_cast<size_t>(i) * 3 + c]));
    // Each level truncates its means where ImageMagick rounds: at most one step per level.
    EXPECT_LE(worst, level) << "level " << level;
  }
}

}  // namespace
