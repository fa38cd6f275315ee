#include <gtest/gtest.h>

#include "geometry/camera_view.h"
#include "raster/pixel_fragments.h"
#include "raster/raster_memory.h"
#include "raster/row_buffers.h"
#include "recording_services.h"

namespace {

class PixelFragmentsTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
    SizeRowBuffers(4);
    DepthTolerance = 32;
    SeeThroughOption = 1;
    Fog = FogSettings{};
    CurrentRow = 9000;
  }
  void TearDown() override {
    FragmentRow.clear();
    Fog = FogSettings{};
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  static void Opaque(int pixel, std::uint16_t mask, std::uint8_t red, std::uint16_t depth, std::uint8_t highlight = 0) {
    AddPixelFragment(pixel, mask, red, 0, 0, 0, depth, highlight, 0, 0, 0, 2, 0, 0);
  }
  static int Length(int pixel) {
    int n = 0;
    for (RecordLink* link = FragmentRow[static_cast<std::size_t>(pixel)]; link; link = link->next) ++n;
    return n;
  }
  static int Red(int pixel) { return ColourRow[static_cast<std::size_t>(pixel) * 4 + 2]; }
};

TEST_F(PixelFragmentsTest, FragmentBehindACoveringOpaqueFragmentIsNotStored) {
  Opaque(0, 0x00FF, 255, 1000);
  Opaque(0, 0x000F, 10, 2000);
  EXPECT_EQ(Length(0), 1);
  Opaque(0, 0x0F0F, 20, 3000);
  ASSERT_EQ(Length(0), 2);
  const auto& behind = *static_cast<FragmentRecord*>(FragmentRow[0]->next->record);
  EXPECT_EQ(behind.mask, 0x0F00);
  Opaque(0, 0xFFFF, 30, 500);
  EXPECT_EQ(static_cast<FragmentRecord*>(FragmentRow[0]->record)->red, 30);
  EXPECT_TRUE(FragmentsPresent);
}

TEST_F(PixelFragmentsTest, HalfCoveredRedOverBlackDependsOnTheSeeThroughOption) {
  for (const std::uint8_t seeThrough : {1, 0}) {
    SeeThroughOption = seeThrough;
    SizeRowBuffers(4);
    DepthRow[1] = 40000;
    Opaque(1, 0x00FF, 255, 1000);
    ResolveFragmentRow();
    EXPECT_EQ(Red(1), seeThrough ? 127 : 255);
    EXPECT_EQ(FragmentRow[1], nullptr);
    EXPECT_FALSE(FragmentsPresent);
  }
}

TEST_F(PixelFragmentsTest, SumsReaching4096ClampTo255) {
  DepthRow[2] = 40000;
  Opaque(2, 0xFFFF, 255, 1000, 255);
  ResolveFragmentRow();
  EXPECT_EQ(Red(2), 255);
  EXPECT_EQ(DepthRow[2], 40000);
}

TEST_F(PixelFragmentsTest, StoredSurfaceNearerThanTheFragmentsKeepsItsColour) {
  DepthRow[0] = 1000;
  ColourRow[2] = 77;
  Opaque(0, 0xFFFF, 255, 5000);
  ResolveFragmentRow();
  EXPECT_EQ(Red(0), 77);
  EXPECT_EQ(FragmentRow[0], nullptr);
}

TEST_F(PixelFragmentsTest, CoverageOnlyFragmentIsBlackAndFullyTransparent) {
  AddPixelFragment(3, 0x1, 200, 200, 200, 0, 100, 9, 9, 9, 1, 5, 1, 1);
  const auto& record = *static_cast<FragmentRecord*>(FragmentRow[3]->record);
  EXPECT_EQ(record.red, 0);
  EXPECT_EQ(record.highlightRed, 0);
  EXPECT_EQ(record.transparency, 255);
  EXPECT_EQ(record.flags, kFragmentCoverageOnly | kFragmentOverBackground);
}

TEST_F(PixelFragmentsTest, FogStartBeyondFarIsNoFogAndEndBeforeNearIsFull) {
  PerspectiveOn = 0;
  Fog.on = 1;
  Fog.nearDepth = 10;
  Fog.farDepth = 100;
  Fog.depthConstant = 1;
  Fog.strength = 1;
  Fog.colour[0] = Fog.colour[1] = Fog.colour[2] = Fog.colour[3] = 0xC800;
  Fog.start = 200;
  Fog.end = 300;
  SetupFogRamp();
  EXPECT_EQ(TheFogRamp.start, kNoFog);
  std::uint8_t pixel[4] = {10, 20, 30, 40};
  ApplyFogRun(pixel, 60000, 1);
  EXPECT_EQ(pixel[0], 10);

  Fog.start = 1;
  Fog.end = 5;
  SetupFogRamp();
  ApplyFogRun(pixel, 0, 1);
  EXPECT_EQ(pixel[0], 200);
  EXPECT_EQ(pixel[3], 200);
  std::uint8_t dark[8] = {10, 20, 30, 40, 50, 60, 70, 80};
  ApplyFogRun(dark, 30000, kFogDarken | 2);
  EXPECT_EQ(dark[7], 0);
}

TEST_F(PixelFragmentsTest, FogRampRisesBetweenStartAndEnd) {
  PerspectiveOn = 0;
  Fog.on = 1;
  Fog.nearDepth = 0;
  Fog.farDepth = 100;
  Fog.depthConstant = 1;
  Fog.strength = 1;
  Fog.start = 25;
  Fog.end = 75;
  SetupFogRamp();
  EXPECT_EQ(TheFogRamp.start, 16384);
  EXPECT_EQ(TheFogRamp.end, 49152);
  std::uint8_t before[4] = {200, 200, 200, 200}, middle[4] = {200, 200, 200, 200};
  ApplyFogRun(before, 16000, 1);
  ApplyFogRun(middle, 32768, 1);
  EXPECT_EQ(before[0], 200);
  EXPECT_EQ(middle[0], 100);
}

}  // namespace
