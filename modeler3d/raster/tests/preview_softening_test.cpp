#include <gtest/gtest.h>

#include <vector>

#include "raster/preview_softening.h"

namespace {

TEST(PreviewSofteningTest, UniformRowsStayAsTheyAre) {
  std::vector<std::vector<std::uint16_t>> rows(3, std::vector<std::uint16_t>(5, 0x8040));
  SmoothPreviewRows(rows);
  for (const auto& row : rows)
    for (const std::uint16_t v : row) EXPECT_EQ(v, 0x8040);
}

TEST(PreviewSofteningTest, OneRowRegionIsSmoothedWithItselfAboveAndBelow) {
  const std::vector<std::uint16_t> row = {0x0000, 0xFF00, 0x00FF, 0x4080};
  std::vector<std::vector<std::uint16_t>> one = {row};
  std::vector<std::vector<std::uint16_t>> three = {row, row, row};
  SmoothPreviewRows(one);
  SmoothPreviewRows(three);
  EXPECT_EQ(one[0], three[1]);
  EXPECT_EQ(one[0][1], 0x7D3D);
}

TEST(PreviewSofteningTest, APointSpreadsOneTwoOneEachWay) {
  std::vector<std::vector<std::uint16_t>> rows(3, std::vector<std::uint16_t>(3, 0));
  rows[1][1] = 0x00FF;
  SmoothPreviewRows(rows);
  EXPECT_EQ(rows[1][1], 0x003F);
  EXPECT_EQ(rows[1][0], 0x001F);
  EXPECT_EQ(rows[0][0], 0x000F);
  EXPECT_EQ(rows[0][1], 0x001F);
}

}  // namespace
