/*
 * Feeds small hand-made polygons through the clip stages and compares what comes out with vertices
 * worked out by hand, then checks the rounding of screen coordinates and the window limits made
 * from pixel bounds. Each polygon enters at the left plane, passes from stage to stage and ends in
 * a callback that collects the surviving vertices. The stages take their settings from renderer
 * globals, so the fixtures set these before a test and put them back after it. A polygon has to be
 * begun, fed vertex by vertex and then flushed, because the closing edge is clipped by the flush.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "render/clip_pipeline.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render_fixture.h"

namespace {

// Puts the index in both sceneVertex and polygonReference, so a test can tell which input vertex
// came out; a vertex made by a cut has -1 there. The fourth secondary channel stays 0, unlike that
// of the main colour.
ClipVertex Corner(float x, float y, float z, std::uint16_t colour, int index) {
  ClipVertex v{};
  v.position = {x, y, z};
  v.colour = {colour, colour, colour, colour};
  v.secondary = {colour, colour, colour, 0};
  v.polygonReference = index;
  v.sceneVertex = index;
  return v;
}

class ClipPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRendererGlobals();
    ResetObjectRenderState();
    keptPerspective = PerspectiveOn;
    PerspectiveOn = 1;
    // Depths are in the same units as z: a corner at z = 0.2 lies before this plane and one at z =
    // 5 beyond it.
    NearClipDepth = 0.5;
    // Bit 0 switches the near stage on; tests that want the side planes alone set the word to 0.
    ClipOptionBits = 1;
    PolygonShadingFlags = 1;
    state.output = [this](ClipVertex& v) { emitted.push_back(v); };
    CurrentClipState = &state;
  }
  void TearDown() override {
    // The global points into this fixture, so it is cleared before the state is destroyed.
    CurrentClipState = nullptr;
    ClipOptionBits = 1;
    PerspectiveOn = keptPerspective;
    ResetRendererGlobals();
    ResetObjectRenderState();
  }
  // Needs at least one vertex, as the flush is given the last one. Clearing the collected vertices
  // first lets a test call this several times and see the latest polygon alone.
  void Run(std::vector<ClipVertex> polygon) {
    emitted.clear();
    state.BeginPolygon();
    for (ClipVertex& v : polygon) ClipToLeftPlane(v);
    FlushClipPipeline(polygon.back());
  }
  int keptPerspective = 0;
  ClipPipelineState state;
  std::vector<ClipVertex> emitted;
};

TEST_F(ClipPipelineTest, InsideTriangleComesOutUnchangedFromItsSecondVertex) {
  // Four side stages each start from their second vertex: a rotation by one.
  ClipOptionBits = 0;
  // Four rotations of three vertices equal one, since 4 mod 3 = 1, so the order is 1, 2, 0. With
  // the near stage there are five, and 5 mod 3 = 2 puts vertex 2 first.
  Run({Corner(0, 0, 5, 1, 0), Corner(1, 0, 5, 2, 1), Corner(0, 1, 5, 3, 2)});
  ASSERT_EQ(emitted.size(), 3u);
  EXPECT_EQ(emitted[0].sceneVertex, 1);
  EXPECT_EQ(emitted[1].sceneVertex, 2);
  EXPECT_EQ(emitted[2].sceneVertex, 0);
  EXPECT_EQ(emitted[2].position.x, 0.0f);
  EXPECT_EQ(emitted[0].colour[0], 2);
  ClipOptionBits = 1;
  Run({Corner(0, 0, 5, 1, 0), Corner(1, 0, 5, 2, 1), Corner(0, 1, 5, 3, 2)});
  ASSERT_EQ(emitted.size(), 3u);
  EXPECT_EQ(emitted[0].sceneVertex, 2) << "the near stage rotates once more";
}

TEST_F(ClipPipelineTest, TriangleBehindTheNearPlaneEmitsNothing) {
  // All three depths are below 0.5. They still pass the side planes, since x and y are at most 0.1
  // and so within the depth.
  Run({Corner(0, 0, 0.2f, 1, 0), Corner(0.1f, 0, 0.2f, 1, 1), Corner(0, 0.1f, 0.3f, 1, 2)});
  EXPECT_TRUE(emitted.empty());
  ClipOptionBits = 0;
  Run({Corner(0, 0, 0.2f, 1, 0), Corner(0.1f, 0, 0.2f, 1, 1), Corner(0, 0.1f, 0.3f, 1, 2)});
  EXPECT_EQ(emitted.size(), 3u) << "without near clipping the side planes keep it";
}

// The left plane at depth 5 is x = -5, halfway along both edges that meet at vertex 1.
// Interpolated, the first cut has 0x1000 + 0x2000 / 2 = 0x2000; otherwise it copies 0x3000 from
// vertex 1. The left stage passes on cut, cut, 2, 0, and the four later stages rotate these four
// vertices back to the same order.
TEST_F(ClipPipelineTest, CrossingColoursAreLerpedOrTakenFromTheFollowingVertex) {
  const std::vector<ClipVertex> polygon = {Corner(0, 0, 5, 0x1000, 0), Corner(-10, 0, 5, 0x3000, 1),
                                           Corner(0, 1, 5, 0x5000, 2)};
  struct Case {
    std::uint8_t subPixel;
    std::uint16_t first;
    std::uint16_t second;
  };
  for (const Case c : {Case{1, 0x2000, 0x4000}, Case{0, 0x3000, 0x5000}}) {
    SubPixelMode = c.subPixel;
    Run(polygon);
    ASSERT_EQ(emitted.size(), 4u);
    EXPECT_EQ(emitted[0].sceneVertex, -1);
    EXPECT_EQ(emitted[0].polygonReference, -1);
    EXPECT_FLOAT_EQ(emitted[0].position.x, -5.0f);
    EXPECT_FLOAT_EQ(emitted[1].position.x, -5.0f);
    EXPECT_FLOAT_EQ(emitted[1].position.y, 0.5f);
    EXPECT_EQ(emitted[0].colour[0], c.first) << int(c.subPixel);
    EXPECT_EQ(emitted[0].secondary[1], c.first);
    EXPECT_EQ(emitted[1].colour[3], c.second);
    EXPECT_EQ(emitted[2].sceneVertex, 2);
    EXPECT_EQ(emitted[3].sceneVertex, 0);
  }
}

TEST_F(ClipPipelineTest, VanishingDenominatorUsesTheGuardValue) {
  ClipOptionBits = 0;
  // The distances x + z are 1e-12, -1e-12 and 2e-12, so both true cuts lie at x = -2e-12. The
  // expected values fit a divisor held at 1e-10 and a step from the following vertex: -3e-12 +
  // 0.01 * 2e-12 = -2.98e-12, and 0 - 0.02 * 3e-12 = -6e-14.
  Run({Corner(-1e-12f, 0, 2e-12f, 1, 0), Corner(-3e-12f, 0, 2e-12f, 1, 1), Corner(0, 0, 2e-12f, 1, 2)});
  std::vector<float> crossings;
  for (const ClipVertex& v : emitted) {
    if (v.sceneVertex == -1) crossings.push_back(v.position.x);
  }
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_NEAR(crossings[0], -2.98e-12, 1e-15);
  EXPECT_NEAR(crossings[1], -6e-14, 1e-16);
}

TEST_F(ClipPipelineTest, PolygonOutsideOnePlaneEmitsNothingAndParallelPlanesUseTheUnitWindow) {
  // At depth 5 the right plane is x = 5, and all three corners lie beyond it.
  Run({Corner(6, 0, 5, 1, 0), Corner(7, 0, 5, 1, 1), Corner(6, 1, 5, 1, 2)});
  EXPECT_TRUE(emitted.empty());
  PerspectiveOn = 0;
  // Without perspective the limit is x = 1 at every depth. Corner 1 at x = 2 is cut off and two
  // cuts replace it, which makes four vertices.
  Run({Corner(0.5f, 0, 5, 1, 0), Corner(2, 0, 5, 1, 1), Corner(0.5f, 0.5f, 5, 1, 2)});
  ASSERT_EQ(emitted.size(), 4u);
  EXPECT_FLOAT_EQ(emitted[0].position.x, 1.0f);
}

TEST_F(ClipPipelineTest, MirrorPlaneCutsOnlyDuringAMirrorFrame) {
  MirrorPlane[0] = 1.0f;  // inside where x < 0
  const std::vector<ClipVertex> polygon = {Corner(-1, 0, 5, 1, 0), Corner(1, 0, 5, 1, 1), Corner(-1, 1, 5, 1, 2)};
  Run(polygon);
  EXPECT_EQ(emitted.size(), 3u);
  // The same polygon loses its corner at x = 1 once the flag is set, and two cuts at x = 0 take
  // its place.
  MirrorFrameFlag = 1;
  Run(polygon);
  ASSERT_EQ(emitted.size(), 4u);
  EXPECT_NEAR(emitted[0].position.x, 0.0f, 1e-6);
  MirrorFrameFlag = 0;
  MirrorPlane[0] = 0.0f;
}

TEST_F(ClipPipelineTest, ARegionPassKeepsTheRowsOfItsWindowAboveOrBelowTheCentre) {
  // Rows count upwards with y: a window of the lower half of the screen
  // (bottom limit 1, top limit 0) keeps what lies below the centre.
  PassState = kPassRegion;
  WindowLimitLeft = WindowLimitRight = WindowLimitBottom = 1.0;
  WindowLimitTop = 0.0;
  Run({Corner(0, -1, 5, 1, 0), Corner(1, -1, 5, 1, 1), Corner(0, -2, 5, 1, 2)});
  EXPECT_EQ(emitted.size(), 3u) << "below the centre";
  Run({Corner(0, 1, 5, 1, 0), Corner(1, 1, 5, 1, 1), Corner(0, 2, 5, 1, 2)});
  EXPECT_TRUE(emitted.empty()) << "above the centre";
  PassState = 0;
  ResetScreenClipBounds();
}

// The result is in 16.16 fixed point, so 13.25 is 13 * 65536 + 16384 when the fraction is kept and
// 13 << 16 when it is not.
struct SnapCase {
  double value;
  bool exact;
  std::int32_t fixed;
};

TEST(RasterProjection, ScreenCoordinatesSnapWithinHalfAThousandth) {
  for (const SnapCase& c : {SnapCase{12.9996, true, 13 << 16}, SnapCase{13.0004, true, 13 << 16},
                            SnapCase{13.25, true, 13 * 65536 + 16384}, SnapCase{13.25, false, 13 << 16},
                            SnapCase{-2.0002, true, -2 * 65536}}) {
    EXPECT_EQ(SnapScreenCoordinate(c.value, c.exact), c.fixed) << c.value;
  }
}

class ScreenClipTest : public RenderFixture {
 protected:
  void TearDown() override {
    // The display is a member of this fixture, so the global must let go of it before it is
    // destroyed.
    ActiveDisplayProducer = nullptr;
    ResetScreenClipBounds();
    RenderFixture::TearDown();
  }
  SizedProducer display{320, 200};
};

TEST_F(ScreenClipTest, WholeWindowGivesUnitLimitsAndARegionItsFractions) {
  ActiveDisplayProducer = &display;
  SetScreenClipBounds(0, 0, 319, 199);
  EXPECT_EQ(WindowLimitLeft, 1.0);
  EXPECT_EQ(WindowLimitRight, 1.0);
  EXPECT_EQ(WindowLimitBottom, 1.0);
  EXPECT_EQ(WindowLimitTop, 1.0);
  // Limits are distances from the centre in half-windows, with inclusive pixel bounds. Left is
  // (160 - 80) / 160 = 0.5 and right is (159 + 1 - 160) / 160 = 0; bottom and top follow in the
  // same way from a half height of 100.
  SetScreenClipBounds(80, 50, 159, 99);
  EXPECT_EQ(WindowLimitLeft, 0.5);
  EXPECT_EQ(WindowLimitRight, 0.0);
  EXPECT_EQ(WindowLimitBottom, 0.5);
  EXPECT_EQ(WindowLimitTop, 0.0);
  EXPECT_EQ(ScreenClipRight, 159);
}

}  // namespace
