// Per-pixel light: repetition counts, spot cones, facing, highlight fading,
// soft diffuse lobes and attenuation indexes.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/camera_view.h"
#include "raster/frame_lights.h"
#include "raster/pixel_light.h"
#include "render/light_tables.h"
#include "render/render_state.h"

namespace {

class PixelLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRendererGlobals();
    keptPerspective = PerspectiveOn;
    PerspectiveOn = 0;
    keptFalloff = HighlightFalloffOption;
    HighlightFalloffOption = 0;
    FrameLightTable.clear();
    PixelLightStates.clear();
    PixelLights = PixelLightSettings{};
    input.polygon = &polygon;
    input.normal = {0, 0, -FixedUnit};
    input.colour[0] = 100;
    input.colour[1] = 150;
    input.colour[2] = 200;
    input.highlightLevel = 255;
  }
  void TearDown() override {
    FrameLightTable.clear();
    PixelLightStates.clear();
    AttenuationTables.clear();
    PerspectiveOn = keptPerspective;
    HighlightFalloffOption = keptFalloff;
    ResetRendererGlobals();
  }
  // A white distant light shining along +z (away from the eye), straight at
  // a normal that faces the eye.
  static LightEntry Distant(int steps) {
    LightEntry light{};
    light.on = 0xFF;
    light.kind = kLightDistant;
    light.colour[0] = light.colour[1] = light.colour[2] = 255;
    light.distantDirectionFixed[2] = FixedUnit;
    light.intensitySteps = steps;
    return light;
  }
  static LightEntry Spot() {
    LightEntry light = Distant(1);
    light.kind = kLightSpot;
    light.spotDirectionFixed[2] = FixedUnit;
    light.outerCosineFixed = 7000;
    light.innerCosineFixed = 8000;
    light.penumbraSlope = 8.0f;
    light.spotExponent = 1.0f;
    return light;
  }
  PixelLightResult Evaluate() {
    PixelLightResult result{};
    EvaluatePixelLight(input, result);
    return result;
  }

  RasterPolygon polygon{};
  PixelLightInput input;
  std::uint8_t keptPerspective = 0;
  std::uint8_t keptFalloff = 0;
};

TEST_F(PixelLightTest, RepetitionCountZeroAddsNothing) {
  FrameLightTable.push_back(Distant(0));
  const PixelLightResult r = Evaluate();
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(r.diffuse[ch], 0);
    EXPECT_EQ(r.highlight[ch], 0);
  }
}

TEST_F(PixelLightTest, LargeCountDrivesDiffuseToTheSurfaceAndHighlightToWhiteNeverBeyond) {
  FrameLightTable.push_back(Distant(200));
  const PixelLightResult r = Evaluate();
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(r.diffuse[ch], input.colour[ch]) << ch;
    const int headroom = 255 - input.colour[ch];
    EXPECT_LE(r.highlight[ch], headroom) << ch;
    EXPECT_GE(r.highlight[ch], headroom - 1) << ch;
  }
  // A half-transparent surface leaves more headroom for the highlight.
  input.colour[3] = 128;
  const PixelLightResult clear = Evaluate();
  EXPECT_LE(clear.highlight[2], 255 - 200 * 128 / 256);
  EXPECT_GT(clear.highlight[2], r.highlight[2]);
}

TEST_F(PixelLightTest, NormalFacingAwayGetsNeitherTerm) {
  FrameLightTable.push_back(Distant(5));
  input.normal = {0, 0, FixedUnit};
  const PixelLightResult r = Evaluate();
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(r.diffuse[ch], 0);
    EXPECT_EQ(r.highlight[ch], 0);
  }
  EXPECT_EQ(PixelLightStates[0].slot, -1);
}

TEST_F(PixelLightTest, BackSidePolygonTurnsItsNormal) {
  FrameLightTable.push_back(Distant(5));
  input.normal = {0, 0, FixedUnit};
  polygon.flags = kPolygonBackSide;
  EXPECT_EQ(Evaluate().diffuse[0], input.colour[0]);
}

TEST_F(PixelLightTest, SpotConeEdgeGivesNoLightAndTheInsideIsLit) {
  const LightEntry spot = Spot();
  // c = (8191 (z + 1)) >> 13: 7000 for z = 7000, on the outer cone.
  EXPECT_EQ(SpotFactor(spot, {4253, 0, 7000}), 0);
  EXPECT_EQ(SpotFactor(spot, {4200, 0, 7010}), 80) << "(7010 - 7000) x slope 8";
  EXPECT_EQ(SpotFactor(spot, {0, 0, FixedUnit}), 8190) << "inside the inner cone: the exponent curve";
  FrameLightTable.push_back(spot);
  PixelLightStates.assign(1, {{0, 0, FixedUnit}, 0});
  const PixelLightResult lit = Evaluate();
  EXPECT_GT(lit.diffuse[0], 0);
  PixelLightStates.assign(1, {{6000, 0, 5000}, 0});
  const PixelLightResult outside = Evaluate();
  EXPECT_EQ(outside.diffuse[0], 0);
  EXPECT_EQ(outside.highlight[0], 0);
}

TEST_F(PixelLightTest, TintedSurfaceTakesNoDiffuseAndScalesItsHighlightBySheen) {
  FrameLightTable.push_back(Distant(20));
  polygon.flags = kPolygonTintedHighlight;
  input.colour[0] = 250;
  input.colour[1] = 120;
  input.colour[2] = 0;
  const PixelLightResult r = Evaluate();
  EXPECT_EQ(r.diffuse[0], 0);
  EXPECT_LE(r.highlight[0], 255 - 250) << "never beyond white";
  EXPECT_GT(r.highlight[1], 0);
  EXPECT_EQ(r.highlight[2], 0) << "no blue in the surface, no blue sheen";
}

TEST_F(PixelLightTest, HighlightBelowSlot512Fades) {
  EXPECT_EQ(HighlightWeight(255, 255, 9000, 0, 512), 65025);
  EXPECT_EQ(HighlightWeight(255, 255, 9000, 0, 256), 65025 * 256 >> 9);
  EXPECT_EQ(HighlightWeight(255, 255, 9000, 0, 0), 0);
  EXPECT_EQ(HighlightWeight(255, 0, 9000, 0, 8191), 0) << "a fully shadowed light has no highlight";
}

TEST_F(PixelLightTest, AmbientLightScalesTheSurfaceColour) {
  LightEntry ambient{};
  ambient.on = 0xFF;
  ambient.kind = kLightAmbient;
  ambient.colour[0] = ambient.colour[1] = ambient.colour[2] = 128;
  FrameLightTable.push_back(ambient);
  const PixelLightResult r = Evaluate();
  EXPECT_EQ(r.diffuse[0], (101 * 128) >> 8);
  EXPECT_EQ(r.diffuse[2], (201 * 128) >> 8);
  input.lightMask = 0;
  EXPECT_EQ(Evaluate().diffuse[0], 0) << "the light mask leaves the light out";
}

TEST_F(PixelLightTest, SoftDiffuseLobeWidensTheTerminator) {
  EXPECT_EQ(SoftDiffuseLobe(0, 255), 255);
  EXPECT_EQ(SoftDiffuseLobe(0, -10), 0);
  EXPECT_GT(SoftDiffuseLobe(12, 0), 0) << "light reaches past the terminator";
  EXPECT_LT(SoftDiffuseLobe(12, 255), 255);
}

TEST_F(PixelLightTest, AttenuationIndexBisectsTheLightsTable) {
  AttenuationTables.resize(254);
  for (int i = 0; i < 254; ++i) AttenuationTables[i] = static_cast<float>(254 - i);
  LightEntry light{};
  struct Case {
    float distance2;
    int index;
  };
  for (const Case& c : {Case{300, 0}, Case{1, 254}, Case{100.5f, 154}, Case{253.5f, 1}}) {
    const float point[3] = {std::sqrt(c.distance2), 0, 0};
    EXPECT_EQ(LightAttenuationIndex(point, light, 1), c.index) << c.distance2;
  }
}

}  // namespace
