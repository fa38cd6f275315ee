/*
 * Runs the palette filter from one picture into another and checks the number of colours that
 * arrive, the rows it may touch and the cases it refuses. Allocate and Paint prepare the pictures,
 * and ColoursOf counts what a range of rows holds. Size, region, source and consumer are all set
 * before Produce, which does the work and reports 0 or an error number.
 */
#include "images/palette_filter.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "images/image_buffer.h"
#include "images/pixel_format.h"

namespace {

constexpr int kWidth = 12, kHeight = 4;

void Allocate(ImageBuffer& picture) {
  const PixelFormat rgba(pixel_code::kRgba32);
  EXPECT_EQ(picture.Allocate(kWidth, kHeight, &rgba, 1.0, 0), 0);
}

// Three bands of red, green and blue, each in two shades.
void Paint(ImageBuffer& picture) {
  const PixelFormat rgba(pixel_code::kRgba32);
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t row[kWidth * 4] = {};
    for (int x = 0; x < kWidth; ++x) {
      const int channel = 2 - x / 4;  // blue, green, red in memory order
      // The shade changes between rows 1 and 2, so a region covering just those two rows already
      // holds all six colours.
      row[4 * x + channel] = static_cast<std::uint8_t>(y < 2 ? 250 : 200);
      row[4 * x + 3] = 255;
    }
    picture.PutRow(y, row, &rgba);
  }
}

std::set<std::uint32_t> ColoursOf(ImageBuffer& picture, int top, int bottom) {
  const PixelFormat rgba(pixel_code::kRgba32);
  std::set<std::uint32_t> colours;
  std::vector<std::uint8_t> row(kWidth * 4);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* p = picture.GetRow(row.data(), y, &rgba);
    // Packs three channels into one number and leaves the fourth byte out, so pixels that differ
    // only there count as one colour.
    for (int x = 0; x < kWidth; ++x) colours.insert(p[4 * x] | p[4 * x + 1] << 8 | p[4 * x + 2] << 16);
  }
  return colours;
}

TEST(PaletteFilterTest, TheRegionComesBackInNoMoreThanThePalettesColours) {
  ImageBuffer source, target;
  Allocate(source);
  Allocate(target);
  Paint(source);
  ASSERT_EQ(ColoursOf(source, 0, kHeight).size(), 6u);
  PaletteFilter filter;
  filter.SetPaletteSize(3);
  // The bottom edge is exclusive: this covers rows 1 and 2.
  filter.SetRegion(Rect{0, 1, kWidth, 3});
  filter.AddSource(&source);
  filter.AddConsumer(&target, 0);
  ASSERT_EQ(filter.Produce(), 0);
  EXPECT_EQ(ColoursOf(target, 1, 3).size(), 3u);
  // Rows outside the region are left alone.
  EXPECT_EQ(ColoursOf(target, 0, 1), std::set<std::uint32_t>{0});
}

TEST(PaletteFilterTest, AnEmptyRegionOrNoSourceIsRefused) {
  ImageBuffer source, target;
  Allocate(source);
  Allocate(target);
  PaletteFilter filter;
  // Left and right are both 4, so the region has height but no width.
  filter.SetRegion(Rect{4, 0, 4, kHeight});
  filter.AddSource(&source);
  filter.AddConsumer(&target, 0);
  EXPECT_EQ(filter.Produce(), 9);
  PaletteFilter unsourced;
  unsourced.SetRegion(Rect{0, 0, kWidth, kHeight});
  EXPECT_EQ(unsourced.Produce(), 9);
}

}  // namespace
