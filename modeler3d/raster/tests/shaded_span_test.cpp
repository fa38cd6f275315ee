// The shaded span: depth tests against the row, fragments for partly
// covered pixels, back faces and the interpolation of narrow spans.
#include <gtest/gtest.h>

#include <vector>

#include "raster/frame_lights.h"
#include "raster/pixel_fragments.h"
#include "raster/pixel_light.h"
#include "raster/raster_memory.h"
#include "raster/row_buffers.h"
#include "raster/shaded_span.h"
#include "raster/span_fill.h"
#include "recording_services.h"

namespace {

constexpr std::int32_t Sub16(int whole) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole) << 16); }

class ShadedSpanTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
    SizeRowBuffers(8);
    std::fill(CoverageRow.begin(), CoverageRow.end(), 0xFFFF);
    DepthTolerance = 32;
    CurrentRow = 0;
    FrameLightTable.clear();
    // A white distant light straight at a surface facing the eye.
    LightEntry light{};
    light.on = 0xFF;
    light.kind = kLightDistant;
    light.colour[0] = light.colour[1] = light.colour[2] = 255;
    light.distantDirectionFixed[2] = -FixedUnit;
    light.intensitySteps = 1;
    FrameLightTable.push_back(light);
    polygon.surfaceId = 3;
    polygon.plane[2] = -1;
    polygon.plane[3] = -1000;
    polygon.baseColour[0] = 200;
    for (RasterEdge* e : {&l0, &l1}) *e = Corner(4, 1000);
    for (RasterEdge* e : {&r0, &r1}) *e = Corner(20, 1000);
  }
  void TearDown() override {
    FrameLightTable.clear();
    PixelLightStates.clear();
    FragmentRow.clear();
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  // An edge at a sub-column carrying the normal (0, 0, 1) encoded.
  static RasterEdge Corner(int subColumn, int depth, int nx = 8191) {
    RasterEdge e{};
    e.x = Sub16(subColumn);
    e.depth = Sub16(depth);
    e.normal[0][0] = Sub16(nx);
    e.normal[1][0] = Sub16(8191);
    e.normal[2][0] = Sub16(16382);
    return e;
  }
  void Draw() { RasteriseShadedSpan(polygon, l0, l1, r0, r1, 1, crossings); }
  static int Red(int x) { return ColourRow[static_cast<std::size_t>(x) * 4 + 2]; }

  RasterPolygon polygon{};
  RasterEdge l0{}, l1{}, r0{}, r1{};
  CrossingTable crossings{};
};

TEST_F(ShadedSpanTest, VisibilityAgainstTheStoredDepthAndSurface) {
  struct Case {
    std::uint16_t z, stored;
    bool same;
    int state;
  };
  for (const Case& c : {Case{1000, 1000, true, -1}, Case{999, 1000, true, 0}, Case{1000, 1000, false, 1},
                        Case{990, 1000, false, 2}, Case{1040, 1000, false, -1}, Case{900, 1000, false, 0}}) {
    EXPECT_EQ(ShadedVisibility(c.z, c.stored, c.same, 32), c.state) << c.z << " " << c.stored << " " << c.same;
  }
}

TEST_F(ShadedSpanTest, LitOpaquePixelsAreWrittenWithDepthAndSurface) {
  Draw();
  EXPECT_EQ(Red(2), 200) << "a full-on light gives the surface colour";
  EXPECT_EQ(DepthRow[2], 1000);
  EXPECT_EQ(SurfaceIdRow[2], 3);
  EXPECT_FALSE(polygon.flags & kPolygonHidden);
}

TEST_F(ShadedSpanTest, SameSurfaceAtEqualDepthIsHiddenAnotherWithinToleranceBlends) {
  std::fill(DepthRow.begin(), DepthRow.end(), 1000);
  std::fill(SurfaceIdRow.begin(), SurfaceIdRow.end(), 3);
  Draw();
  EXPECT_EQ(Red(2), 0);
  EXPECT_TRUE(polygon.flags & kPolygonHidden);
  std::fill(SurfaceIdRow.begin(), SurfaceIdRow.end(), 9);
  ColourRow[2 * 4 + 2] = 100;
  Draw();
  EXPECT_EQ(Red(2), 150) << "half the stored colour and half the new";
  EXPECT_EQ(DepthRow[2], 1000);
}

TEST_F(ShadedSpanTest, PartlyCoveredOpaquePixelBecomesAFragment) {
  CoverageRow[2] = 0x0F0F;
  Draw();
  EXPECT_EQ(Red(2), 0);
  EXPECT_EQ(DepthRow[2], 0xFFFF);
  ASSERT_GT(FragmentRow.size(), 2u);
  EXPECT_NE(FragmentRow[2], nullptr);
}

TEST_F(ShadedSpanTest, BackFacingPlaneLeavesTheRowHidden) {
  polygon.plane[2] = 0.5f;
  Draw();
  EXPECT_TRUE(polygon.flags & kPolygonHidden);
  EXPECT_EQ(Red(2), 0);
}

TEST_F(ShadedSpanTest, SpanOneSubColumnWideIsInterpolatedOverTheGroup) {
  // Top pair one sub-column wide, bottom pair too, but far apart: the normal
  // runs from the left edge (facing the light) to the right (turned away).
  l0 = Corner(4, 1000);
  r0 = Corner(5, 1000);
  l1 = Corner(20, 1000, 16382);
  r1 = Corner(21, 1000, 16382);
  r1.normal[2][0] = Sub16(8191);
  Draw();
  EXPECT_GT(Red(1), Red(4)) << "the light falls off across the group";
  EXPECT_GT(Red(4), 0);
}

TEST_F(ShadedSpanTest, SteepEdgeCarriesTheNormalBackWithoutOverflowAndStopsAtTheUnitRange) {
  // A turned bevel face: two sub-columns wide on each row, but its left edge
  // crosses 26 sub-columns in the row, where the normal swings from x = -1
  // to x = +1 across the top pair. Carried back to the group's first column
  // it leaves 32 bits; it stays at x = -1 there.
  l0 = Corner(26, 1000, 0);
  r0 = Corner(28, 1000, 16382);
  l1 = Corner(0, 1000, 0);
  r1 = Corner(2, 1000, 16382);
  Draw();
  EXPECT_FALSE(polygon.flags & kPolygonHidden);
  EXPECT_GT(Red(0), 0) << "a clamped normal still faces the light";
  EXPECT_LT(Red(0), 200) << "but leans away from it";
  for (int x = 1; x < 6; ++x) EXPECT_EQ(Red(x), Red(0)) << "pixel " << x << " leans as far as the first";
}

}  // namespace

#include "raster/band_pixels.h"
#include "raster/ray_scene.h"

namespace {

// Look-ups that give every pixel a reflection of red 200 and, for a
// refracting polygon, a traced colour of green 255.
class FixedLookUps : public RaySceneStages {
 public:
  int TracePixelRays(RayScene*, RayTriangle*, const float (*)[3], std::uint8_t bgr[3]) override {
    ++traced;
    bgr[0] = bgr[2] = 0;
    bgr[1] = 255;
    return 0;
  }
  int LookUpReflection(const RasterPolygon&, const float*, const std::int16_t*, std::uint8_t bgr[3]) override {
    ++reflected;
    bgr[0] = bgr[1] = 0;
    bgr[2] = 200;
    return 0;
  }
  int traced = 0, reflected = 0;
};

TEST_F(ShadedSpanTest, PlainColourTakesTheReflectionIntoItsHeadroom) {
  FixedLookUps lookUps;
  InstallRaySceneStages(&lookUps);
  polygon.flags = kPolygonConstantColour;
  polygon.baseColour[0] = 100;
  polygon.shadingWord = 0x100;
  Draw();
  InstallRaySceneStages(nullptr);
  EXPECT_GT(lookUps.reflected, 0);
  EXPECT_EQ(lookUps.traced, 0) << "no ray scene";
  EXPECT_EQ(Red(2), 100 + 200 * 156 / 256);
}

TEST_F(ShadedSpanTest, ATracedPixelIsOpaqueWithItsDiffuseScaledByTheTransparency) {
  FixedLookUps lookUps;
  InstallRaySceneStages(&lookUps);
  RayScene scene{};
  polygon.rayScene = &scene;
  polygon.baseColour[3] = 128;
  polygon.shadingWord = 0x100;
  Draw();
  InstallRaySceneStages(nullptr);
  EXPECT_GT(lookUps.traced, 0);
  EXPECT_EQ(lookUps.reflected, 0) << "a traced polygon without a secondary vector reflects through its rays";
  EXPECT_NE(DepthRow[2], 0xFFFF) << "fully covered and opaque: written, not a fragment";
  EXPECT_TRUE(FragmentRow.size() <= 2 || FragmentRow[2] == nullptr);
  EXPECT_EQ(Red(2), 200 * 128 / 256) << "the light's red 200 halved";
  EXPECT_GT(ColourRow[2 * 4 + 1], 0) << "the traced green pulled in as a highlight";
}

}  // namespace
