/*
 * Checks the lighting of a single surface point, and the plane gradient built from it, against
 * colours worked out by hand. Each test fills the shared FrameLightTable, sets renderer globals
 * where it needs them and compares the 0..255 channels that come back. Because lights and switches
 * are global, the fixture resets them before and after every test. Expected values are truncated
 * rather than rounded, so 127.5 becomes 127.
 */
#include <gtest/gtest.h>

#include "geometry/camera_view.h"
#include "raster/frame_lights.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "render/vertex_light.h"

namespace {

LightEntry Ambient(std::uint8_t level) {
  LightEntry entry{};
  entry.on = 0xFF;
  entry.kind = kLightAmbient;
  entry.colour[0] = entry.colour[1] = entry.colour[2] = level;
  return entry;
}

// The direction is the way the light travels, so (0, 0, 1) shines away from the eye onto a surface
// facing it. It should have unit length, because the model does not normalise it.
LightEntry Distant(float x, float y, float z) {
  LightEntry entry{};
  entry.on = 0xFF;
  entry.kind = kLightDistant;
  entry.colour[0] = entry.colour[1] = entry.colour[2] = 255;
  entry.direction[0] = x;
  entry.direction[1] = y;
  entry.direction[2] = z;
  // The step count is how often the light is applied; left at 0, the light would add neither
  // diffuse nor highlight.
  entry.intensitySteps = 1;
  return entry;
}

class VertexLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRendererGlobals();
    ResetObjectRenderState();
    PerspectiveOn = 1;
    FrameLightTable.clear();
  }
  void TearDown() override {
    FrameLightTable.clear();
    ResetRendererGlobals();
    ResetObjectRenderState();
  }
  // The same normal serves for shading and for choosing the visible side, so the tests do not
  // cover a vertex normal that differs from the facing normal.
  LitColour Light(const float colour[4], LitColour* second = nullptr) {
    return EvaluateLightModel(point, normal, normal, colour, second, nullptr);
  }
  // The point lies straight ahead of the eye at the origin and the normal looks back at it, so the
  // view vector is (0, 0, -1) and equals the normal.
  Vector3 point{0, 0, 5};
  Vector3 normal{0, 0, -1};
};

TEST_F(VertexLightTest, AmbientScalesTheColourAndTruncates) {
  FrameLightTable.push_back(Ambient(255));
  const float colour[4] = {1.0f, 0.5f, 0.0f, 0.0f};
  EXPECT_EQ(Light(colour), (LitColour{255, 127, 0, 0}));
}

TEST_F(VertexLightTest, TwoLightsFillTheHeadroomInsteadOfAdding) {
  // Each light meets the surface at 60 degrees: l x k = 0.5.
  FrameLightTable.push_back(Distant(-0.8660254f, 0.0f, 0.5f));
  // The first light brings the colour to 0.5 of the surface colour and the second fills half of
  // the remainder, giving 0.75. Red is 0.75 x 255 = 191.25 and green 0.375 x 255 = 95.6, both cut
  // down.
  FrameLightTable.push_back(Distant(-0.8660254f, 0.0f, 0.5f));
  const float colour[4] = {1.0f, 0.5f, 0.0f, 0.0f};
  EXPECT_EQ(Light(colour), (LitColour{191, 95, 0, 0}));
}

// A bulb at the point itself has a zero direction vector, hence a zero dot product. The light is
// dropped before its attenuation is looked at, so both settings must agree.
TEST_F(VertexLightTest, PointLightAtTheSurfacePointAddsNothing) {
  for (std::uint8_t attenuated : {0, 1}) {
    FrameLightTable.clear();
    LightEntry bulb = Distant(0, 0, 0);
    bulb.kind = kLightBulb;
    bulb.position[2] = 5.0f;
    bulb.attenuated = attenuated;
    bulb.attenuationCoefficient = 0.01f;
    FrameLightTable.push_back(bulb);
    const float colour[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    EXPECT_EQ(Light(colour), (LitColour{0, 0, 0, 0})) << int(attenuated);
  }
}

TEST_F(VertexLightTest, LightsBehindOrEdgeOnOrOfUnknownKindAddNothing) {
  FrameLightTable.push_back(Distant(0, 0, -1));  // lights the back
  FrameLightTable.push_back(Distant(1, 0, 0));   // edge-on
  LightEntry odd = Distant(0, 0, 1);
  odd.kind = 5;
  FrameLightTable.push_back(odd);
  const float colour[4] = {1.0f, 1.0f, 1.0f, 0.5f};
  // With no light contributing, the channels fall to the 0.003 floor, which is 0 after scaling.
  // The fourth channel is the transparency, 0.5 x 255 cut to 127, and does not depend on light.
  EXPECT_EQ(Light(colour), (LitColour{0, 0, 0, 127}));
}

TEST_F(VertexLightTest, PlainUnlitAndStoppedSurfaces) {
  FrameLightTable.push_back(Ambient(128));
  const float colour[4] = {0.2f, 1.0f, 0.0f, 0.0f};
  PlainSurface = 1;
  EXPECT_EQ(Light(colour), (LitColour{0, 0, 0, 255}));
  PlainSurface = 0;
  UnlitObject = 1;
  EXPECT_EQ(Light(colour), (LitColour{51, 255, 0, 0}));
  UnlitObject = 0;
  // The stop status is tested inside the light loop, so the ambient light must be in the table for
  // this case to be reached.
  RenderStatus = 1;
  EXPECT_EQ(Light(colour), (LitColour{0, 0, 0, 0}));
}

TEST_F(VertexLightTest, HighlightGoesToTheSecondColourInHighQualityAndIntoTheLitColourOtherwise) {
  FrameLightTable.push_back(Distant(0, 0, 1));
  HighlightsFlag = 1;
  HighlightStrength = 1.0;
  Shininess = 1.0;
  const float colour[4] = {0.5f, 0.5f, 0.5f, 0.0f};
  HighQualityFlag = 1;
  LitColour second{};
  // Diffuse light gives 0.5 and leaves a headroom of 0.5, which the full-strength highlight fills.
  // High quality returns the halves separately as 127 and 127; fast mode adds them to 1.0, or 255.
  EXPECT_EQ(Light(colour, &second), (LitColour{127, 127, 127, 0}));
  EXPECT_EQ(second, (LitColour{127, 127, 127, 0}));
  HighQualityFlag = 0;
  second = {9, 9, 9, 9};
  EXPECT_EQ(Light(colour, &second), (LitColour{255, 255, 255, 0}));
  EXPECT_EQ(second, (LitColour{9, 9, 9, 9})) << "fast mode leaves the second colour";
}

TEST_F(VertexLightTest, FacingIsStrictlyTowardTheEye) {
  Vector3 view{};
  EXPECT_EQ(FacingTest({0, 0, -1}, {0, 0, 5}, &view), 1);
  EXPECT_FLOAT_EQ(view.z, -1.0f);
  // An edge-on normal has a dot product of exactly 0 and counts as facing away.
  EXPECT_EQ(FacingTest({1, 0, 0}, {0, 0, 5}, &view), 0);
  PerspectiveOn = 0;
  EXPECT_EQ(FacingTest({0, 0, 1}, {3, 3, 5}, &view), 0);
}

TEST_F(VertexLightTest, PlaneGradientInterpolatesTheCornerColours) {
  LightEntry bulb = Distant(0, 0, 0);
  bulb.kind = kLightBulb;
  bulb.position[0] = -10.0f;
  bulb.position[2] = 4.0f;
  FrameLightTable.push_back(bulb);
  const Vector3 corners[] = {{-1, -1, 5}, {1, -1, 5}, {1, 1, 5}, {-1, 1, 5}};
  const float colour[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  PlaneGradient gradient{};
  // The corners are listed in the gradient's own order and form its bounding rectangle, so
  // interpolation at each must reproduce the light model exactly.
  ASSERT_EQ(SetupPlaneGradient(corners, normal, colour, &gradient), kGradientShaded);
  for (const Vector3& corner : corners) {
    EXPECT_EQ(InterpolatePlaneGradient(corner, gradient, nullptr),
              EvaluateLightModel(corner, normal, normal, colour, nullptr, nullptr))
        << corner.x << "," << corner.y;
  }
  const LitColour middle = InterpolatePlaneGradient({0, 0, 5}, gradient, nullptr);
  // The bulb is on the negative x side: the left corners come to 27, the right ones to 22 and the
  // middle to 24.
  EXPECT_GT(middle[0], InterpolatePlaneGradient(corners[1], gradient, nullptr)[0]);
  // A plane seen edge-on and a polygon without width are both refused, since either would lead to
  // a division by zero.
  EXPECT_EQ(SetupPlaneGradient(corners, {1, 0, 0}, colour, &gradient), 0);
  const Vector3 thin[] = {{0, -1, 5}, {0, 1, 5}, {0, 0, 5}};
  EXPECT_EQ(SetupPlaneGradient(thin, normal, colour, &gradient), 0);
}

}  // namespace
