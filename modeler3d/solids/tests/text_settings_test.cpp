#include "solids/text_settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "galleries/bevel_library.h"
#include "geometry/services.h"
#include "scene/scene_reset.h"

namespace {

class TextSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallBevelProfileSource(&TheBevelLibrary); }
  void TearDown() override {
    DefaultTextSettings = TextSettings{};
    PrepareExtrusionDefaults();
    ApplyDefaultTextSettings();
    InstallBevelProfileSource(nullptr);
  }
};

TEST_F(TextSettingsTest, StartUpGivesTheDefaultBevelItsStyleSizeAndDepth) {
  DefaultTextSettings.bevel = BevelStyle{};
  SceneResetActions().SetupExtrusion();
  const BevelStyle& b = DefaultTextSettings.bevel;
  EXPECT_EQ(b.bevel_numLayers, 2);
  EXPECT_FLOAT_EQ(b.bevel_outlinePt[0].angle, -1.5708f);
  EXPECT_EQ(b.depth, 10.0f);
  EXPECT_EQ(b.bevelSize, 2.0f);
  EXPECT_EQ(b.partMode, 1);
  EXPECT_EQ(b.bothSides, 0);
}

TEST_F(TextSettingsTest, TwoSidedSeparatePartsHalveTheDepth) {
  DefaultTextSettings.twoSided = 1;
  DefaultTextSettings.separateParts = 1;
  EXPECT_EQ(PrepareExtrusionDefaults(), 0);
  EXPECT_EQ(DefaultTextSettings.bevel.depth, 5.0f);
  EXPECT_EQ(DefaultTextSettings.bevel.bothSides, 1);
  EXPECT_EQ(DefaultTextSettings.bevel.partMode, 3);
}

TEST_F(TextSettingsTest, UnusableDefaultsFallBackToAPlainExtrusion) {
  for (const float depth : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    DefaultTextSettings.depth = depth;
    DefaultTextSettings.bevelSize = 2.0f;
    EXPECT_EQ(PrepareExtrusionDefaults(), -1) << depth;
    EXPECT_EQ(DefaultTextSettings.depth, 10.0f);
    EXPECT_EQ(DefaultTextSettings.bevel.depth, 10.0f);
    EXPECT_EQ(DefaultTextSettings.bevel.bevelSize, 0.0f);
  }
}

TEST_F(TextSettingsTest, ANewSceneStartsFromTheDefaults) {
  InstallGeometryServices(nullptr);
  CurrentTextSettings.faceName = "URW Bookman";
  CurrentTextSettings.depth = 42.0f;
  CurrentTextSettings.bevel.bevel_numLayers = 9;
  Services().ApplyDefaultTextSettings();
  EXPECT_EQ(CurrentTextSettings.faceName, DefaultTextSettings.faceName);
  EXPECT_EQ(CurrentTextSettings.depth, DefaultTextSettings.depth);
  EXPECT_EQ(CurrentTextSettings.bevel.bevel_numLayers, DefaultTextSettings.bevel.bevel_numLayers);
}

}  // namespace
