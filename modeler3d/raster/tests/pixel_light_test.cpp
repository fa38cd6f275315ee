// Per-pixel light: repetition counts, spot cones, facing, highlight fading,
// soft diffuse lobes, attenuation indexes and the exact light mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/camera_view.h"
#include "raster/edge_table.h"
#include "raster/frame_lights.h"
#include "raster/pixel_light.h"
#include "render/light_tables.h"
#include "render/point_projection.h"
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
  static LightEntry Ambient(std::uint8_t level) {
    LightEntry light{};
    light.on = 0xFF;
    light.kind = kLightAmbient;
    light.colour[0] = light.colour[1] = light.colour[2] = level;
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
  // Without diffuse light the headroom starts at black: the sheen is the
  // surface's own colour, red strongest.
  EXPECT_GT(r.highlight[0], 200);
  EXPECT_GT(r.highlight[0], r.highlight[1]);
  EXPECT_GT(r.highlight[1], 0);
  EXPECT_EQ(r.highlight[2], 0) << "no blue in the surface, no blue sheen";
}

TEST_F(PixelLightTest, MetalShowsItsReflectionInItsOwnColourWithinTheHeadroomLeft) {
  // Gold facing the eye, a grey 200 reflected at full highlight level, and
  // an ambient light whose share the reflection takes.
  FrameLightTable.push_back(Ambient(128));
  polygon.flags = kPolygonTintedHighlight;
  const std::uint8_t gold[3] = {255, 188, 86};
  std::copy(gold, gold + 3, input.colour);
  input.reflection = true;
  std::fill(input.reflectionColour, input.reflectionColour + 3, 200);
  const PixelLightResult r = Evaluate();
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_LE(r.diffuse[ch] + r.highlight[ch], 255) << ch;
    // Facing the eye the sheen is the colour itself: 200 x gold / 256 on
    // top of the ambient's 1/256 share.
    EXPECT_NEAR(r.diffuse[ch] + r.highlight[ch], 200 * gold[ch] / 256, 2) << ch;
  }
}

TEST_F(PixelLightTest, HighlightBelowSlot512Fades) {
  EXPECT_EQ(HighlightWeight(255, 255, 9000, 0, 512), 65025);
  EXPECT_EQ(HighlightWeight(255, 255, 9000, 0, 256), 65025 * 256 >> 9);
  EXPECT_EQ(HighlightWeight(255, 255, 9000, 0, 0), 0);
  EXPECT_EQ(HighlightWeight(255, 0, 9000, 0, 8191), 0) << "a fully shadowed light has no highlight";
}

TEST_F(PixelLightTest, AmbientLightScalesTheSurfaceColour) {
  FrameLightTable.push_back(Ambient(128));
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

// A parallel view, 100 pixels to the unit, depth key 0x4000 at depth 5 and
// the camera's own units equal to the projection's.
class ExactPixelLightTest : public PixelLightTest {
 protected:
  void SetUp() override {
    PixelLightTest::SetUp();
    kept = {DepthUnscale, DepthRange[0], ViewXMin, ViewXMax, ViewYMin, ViewYMax, CameraDistance};
    std::copy(ProjectionCentre, ProjectionCentre + 2, keptCentre);
    std::copy(ProjectionScale, ProjectionScale + 2, keptScale);
    DepthUnscale = 2;
    DepthRange[0] = 5;
    ViewXMin = ViewYMin = -1;
    ViewXMax = ViewYMax = 1;
    CameraDistance = 1;
    ProjectionCentre[0] = ProjectionCentre[1] = 0;
    ProjectionScale[0] = ProjectionScale[1] = 400;
    input.pixel = {49, 0, 0x4000};
  }
  void TearDown() override {
    DepthUnscale = kept[0];
    DepthRange[0] = kept[1];
    ViewXMin = kept[2];
    ViewXMax = kept[3];
    ViewYMin = kept[4];
    ViewYMax = kept[5];
    CameraDistance = kept[6];
    std::copy(keptCentre, keptCentre + 2, ProjectionCentre);
    std::copy(keptScale, keptScale + 2, ProjectionScale);
    PixelLightTest::TearDown();
  }
  // A light three units from the pixel's point, shining at it from
  // `angle` radians off the view axis in x.
  static LightEntry Toward(LightEntry light, double angle, const float point[3]) {
    light.position[0] = static_cast<float>(point[0] - 3 * std::sin(angle));
    light.position[1] = point[1];
    light.position[2] = static_cast<float>(point[2] - 3 * std::cos(angle));
    return light;
  }
  // The fixed mode as the span stage feeds it: the point and the 14-bit
  // vector from the light to it.
  PixelLightResult Fixed(const float point[3]) {
    std::copy(point, point + 3, input.point);
    const LightEntry& light = FrameLightTable[0];
    double v[3], length = 0;
    for (int i = 0; i < 3; ++i) {
      v[i] = point[i] - light.position[i];
      length += v[i] * v[i];
    }
    length = std::sqrt(length);
    PixelLightStates.assign(
        1, {{static_cast<std::int16_t>(v[0] / length * FixedUnit), static_cast<std::int16_t>(v[1] / length * FixedUnit),
             static_cast<std::int16_t>(v[2] / length * FixedUnit)},
            0});
    return Evaluate();
  }
  PixelLightResult Exact() {
    // The exact mode finds the point itself; what the input holds is ignored.
    std::fill(input.point, input.point + 3, 1e4f);
    PixelLightStates.clear();
    PixelLightResult result{};
    EvaluatePixelLightExact(input, result);
    return result;
  }
  static LightEntry ExactSpot() {
    LightEntry spot = Spot();
    spot.direction[2] = 1;
    spot.outerCosine = 7000 / 8191.0f;
    spot.innerCosine = 8000 / 8191.0f;
    return spot;
  }

  std::array<double, 7> kept{};
  float keptCentre[2] = {}, keptScale[2] = {};
};

TEST_F(ExactPixelLightTest, PixelPointComesFromTheRecordInTheCamerasUnits) {
  float point[3];
  PixelToViewPoint(input.pixel, point);
  EXPECT_FLOAT_EQ(point[0], 0.495f);
  EXPECT_FLOAT_EQ(point[1], 0.005f);
  EXPECT_FLOAT_EQ(point[2], 5);
  ViewXMax = 3;
  CameraDistance = 2;
  PixelToViewPoint({49, 0, 0x6000}, point);
  EXPECT_FLOAT_EQ(point[0], 0.99f) << "x over a view window twice as wide";
  EXPECT_FLOAT_EQ(point[2], 11) << "(5 + 0.5) x the camera distance";
}

TEST_F(ExactPixelLightTest, ExactModeAgreesWithTheFixedModeOnItsOwnPoint) {
  float point[3];
  PixelToViewPoint(input.pixel, point);
  LightEntry bulb = Distant(3);
  bulb.kind = kLightBulb;
  LightEntry faded = bulb;
  faded.attenuated = 1;
  faded.attenuationCoefficient = static_cast<float>(AttenuationCoefficient(6));
  struct Case {
    const char* what;
    LightEntry light;
    double angle;
  };
  const Case cases[] = {
      {"bulb on the view axis", bulb, 0},
      {"bulb from the side", bulb, 0.7},
      {"attenuated bulb", faded, 0.3},
      {"spot on its axis", ExactSpot(), 0},
      {"spot in its penumbra", ExactSpot(), std::acos(0.92)},
  };
  for (const Case& c : cases) {
    FrameLightTable.assign(1, Toward(c.light, c.angle, point));
    const PixelLightResult fixed = Fixed(point);
    const PixelLightResult exact = Exact();
    EXPECT_GT(exact.diffuse[2], 0) << c.what;
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_NEAR(exact.diffuse[ch], fixed.diffuse[ch], 2) << c.what << " channel " << ch;
      EXPECT_NEAR(exact.highlight[ch], fixed.highlight[ch], 3) << c.what << " channel " << ch;
    }
  }
}

TEST_F(ExactPixelLightTest, ExactModeWritesTheLightsDirectionIntoItsRecord) {
  float point[3];
  PixelToViewPoint(input.pixel, point);
  LightEntry bulb = Distant(1);
  bulb.kind = kLightBulb;
  FrameLightTable.assign(1, Toward(bulb, 0.6, point));
  Exact();
  const LightEntry& light = FrameLightTable[0];
  EXPECT_NEAR(light.pixelDirection[0], std::sin(0.6), 1e-5);
  EXPECT_NEAR(light.pixelDirection[1], 0, 1e-5);
  EXPECT_NEAR(light.pixelDirection[2], std::cos(0.6), 1e-5);
  ASSERT_EQ(PixelLightStates.size(), 1u);
  EXPECT_EQ(PixelLightStates[0].fromLight.x, static_cast<std::int16_t>(light.pixelDirection[0] * FixedUnit));
  EXPECT_EQ(PixelLightStates[0].fromLight.z, static_cast<std::int16_t>(light.pixelDirection[2] * FixedUnit));
  EXPECT_EQ(PixelLightStates[0].slot, static_cast<std::int32_t>(std::cos(0.6) * FixedUnit)) << "N.L on the unit";
}

TEST_F(ExactPixelLightTest, ExactSpotConeLightsInsideAndNothingOutside) {
  float point[3];
  PixelToViewPoint(input.pixel, point);
  struct Case {
    double cosine;
    bool lit;
  };
  for (const Case& c : {Case{1, true}, Case{0.95, true}, Case{7000 / 8191.0, false}, Case{0.5, false}}) {
    FrameLightTable.assign(1, Toward(ExactSpot(), std::acos(c.cosine), point));
    const PixelLightResult r = Exact();
    EXPECT_EQ(r.diffuse[0] > 0, c.lit) << c.cosine;
    if (!c.lit) {
      EXPECT_EQ(r.highlight[0], 0) << c.cosine;
    }
  }
}

TEST_F(ExactPixelLightTest, DirectionAndAttenuationShareTheTableSearch) {
  AttenuationTables.resize(254);
  for (int i = 0; i < 254; ++i) AttenuationTables[i] = static_cast<float>(254 - i);
  LightEntry light{};
  light.position[2] = 2;
  for (const float d2 : {300.0f, 1.0f, 100.5f, 253.5f}) {
    const float point[3] = {std::sqrt(d2), 0, 2};
    double direction[3];
    int index = -1;
    LightDirectionAndAttenuation(direction, light, point, 1, &index);
    EXPECT_EQ(index, LightAttenuationIndex(point, light, 1)) << d2;
    EXPECT_DOUBLE_EQ(direction[0], 1) << d2;
    EXPECT_DOUBLE_EQ(direction[2], 0) << d2;
  }
}

}  // namespace
