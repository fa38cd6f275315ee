#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "raster/edge_table.h"
#include "render/flat_pass.h"
#include "render/object_state.h"

namespace {

struct ShiftCase {
  std::uint32_t extent;
  int shift;
};

TEST(FlatPass, MapLinkShiftsFollowTheLeadingZeros) {
  for (const ShiftCase& c : {ShiftCase{0, 27}, ShiftCase{1, 27}, ShiftCase{0x00100000, 7}, ShiftCase{0x0FFFFFFF, 0},
                             ShiftCase{0x80000000u, 0}, ShiftCase{0x10, 23}}) {
    EXPECT_EQ(MapLinkShift(c.extent), c.shift) << std::hex << c.extent;
  }
  std::uint8_t shifts[2] = {};
  SetMapLinkShifts(0x10, 0x10, 0x7fffffff, 0, shifts);
  EXPECT_EQ(shifts[0], 27);
  EXPECT_EQ(shifts[1], 0) << "untouched bounds wrap to a large extent without overflow";
}

class FillPolygonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetObjectRenderState();
    OutlineCount = 0;
  }
  void TearDown() override {
    ResetObjectRenderState();
    OutlineCount = 0;
  }
  void Outline(std::initializer_list<OutlinePoint> points) {
    OutlineCount = 0;
    for (const OutlinePoint& p : points) OutlineTable[OutlineCount++] = p;
  }
  PolygonShading Shading() const {
    return PolygonShading{0, centre, 2.5, colour, flat, 0x41, 3, {0, 0, -1}, 0, 1};
  }
  float centre[3] = {1, 2, 3};
  std::uint8_t colour[4] = {10, 20, 30, 0};
  std::uint16_t flat[3] = {7, 8, 9};
};

TEST_F(FillPolygonTest, ShortPlaneNormalGivesNoDepthStepsAndCountsAsFacingAway) {
  RasterPolygon record{};
  record.plane[0] = 0.005f;
  record.plane[1] = 0.005f;
  record.plane[2] = 0.005f;
  record.depthStepPerRow = 5.0f;
  Outline({{0, 0, 5}});
  FillRasterPolygon(Shading(), record);
  EXPECT_EQ(record.plane[2], 0.0f);
  EXPECT_EQ(record.plane[3], 0.0f);
  EXPECT_EQ(record.depthStepPerPixel, 0.0f);
  EXPECT_EQ(record.depthStepPerColumn, 0.0f);
  EXPECT_FALSE(record.plane[2] < -0.0001f);
  EXPECT_EQ(record.marker, -1);
}

TEST_F(FillPolygonTest, PlaneIsNormalisedTowardTheViewerWithItsDepthSteps) {
  RasterPolygon record{};
  record.plane[0] = 0;
  record.plane[1] = 3;
  record.plane[2] = 4;  // turned to face the viewer: c <= 0
  Outline({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}});
  FillRasterPolygon(Shading(), record);
  EXPECT_FLOAT_EQ(record.plane[1], -0.6f);
  EXPECT_FLOAT_EQ(record.plane[2], -0.8f);
  EXPECT_FLOAT_EQ(record.plane[3], (-0.8f * 30 - 0.6f) / 3);
  EXPECT_FLOAT_EQ(record.depthStepPerRow, -0.75f);
  EXPECT_EQ(record.depthStepPerColumn, 0.0f);
  EXPECT_EQ(record.depthStepPerPixel, 0.0f);
}

TEST_F(FillPolygonTest, FlagsAndFlatColourOrCentre) {
  RasterPolygon record{};
  record.flags = 0x1 | 0x100 | 0x8000;
  MetalShading = 1;
  PolygonFeatures = 0x800 | 0x200;
  FillRasterPolygon(Shading(), record);
  EXPECT_EQ(record.flags, 0x8000u | kPolygonMetal | kPolygonTransparent | kPolygonComplete | kPolygonScreenLayer |
                              kPolygonFacing);
  std::uint16_t words[3];
  std::memcpy(words, record.centre, sizeof words);
  EXPECT_EQ(words[0], 7);
  EXPECT_EQ(words[2], 9);
  EXPECT_EQ(record.appliedLayerCount, 3);
  EXPECT_EQ(record.shadingWord, 0x41u);
  ObjectPerPixel = 1;
  FillRasterPolygon(Shading(), record);
  EXPECT_EQ(record.centre[2], 3.0f);
  EXPECT_EQ(record.halfDiagonal, 2.5f);
  EXPECT_TRUE(record.flags & kPolygonPerPixel);
}

}  // namespace
