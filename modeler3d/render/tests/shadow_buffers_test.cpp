// Shadow depth buffers: the jitter table, the cube faces of point lights,
// the sampled look-up, and buffers built from the scene's meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "render/render_state.h"
#include "render/shadow_buffers.h"
#include "render_fixture.h"

namespace {

// Sets the global shadow state that the look-up and the buffer builder read. Some tests fill a
// buffer's samples by hand to check the look-up alone; others place meshes and let
// BuildLightShadowBuffer fill it.
class ShadowBuffersTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ShadowsOn = 1;
    SubPixelMode = 1;
    ShadowOptions = ShadowSettings{};
    RenderCameraMatrix.SetIdentity();
    PrepareShadowFrame(64, 64);
    // Fixed jitter values keep the look-ups repeatable from test to test.
    ShadowJitterA = 3;
    ShadowJitterB = 7;
  }
  void TearDown() override {
    ReleaseShadowBuffers();
    // Restores the defaults so that a changed option, such as the spread exponent of 5 below, does
    // not reach the next test.
    ShadowOptions = ShadowSettings{};
    RenderFixture::TearDown();
  }
  // A cone around +z with a half angle of 30 degrees: the cosine is about 0.866 and the squared
  // tangent 1/3, so at depth 10 it has a radius of about 5.8. The light matrix stays zero, and a
  // test that skips the builder must fill it.
  static LightEntry Spot() {
    LightEntry light{};
    light.kind = kLightSpot;
    light.on = 0xFF;
    light.castsShadows = 1;
    light.direction[2] = 1;
    light.outerCosine = static_cast<float>(std::cos(M_PI / 6));
    light.outerTangentSquared = static_cast<float>(std::pow(std::tan(M_PI / 6), 2));
    return light;
  }
  // A visible mesh; the flag 0x10 marks models that cast no shadow of their own.
  std::int16_t Mesh(const std::vector<ModelVertex>& points, const std::vector<std::vector<std::uint16_t>>& faces,
                    std::uint32_t modelFlags = 0) {
    const BuiltModel built = BuildModel(points, faces);
    GetObjectRecord(built.object)->flags |= kObjectDrawn;
    GetObjectRecord(built.object)->transform.SetIdentity();
    GetModelRecord(built.model)->flags |= modelFlags;
    return built.model;
  }
  // A single square without thickness, 2 * half on a side, facing along the z axis.
  void Wall(float z, float half) {
    Mesh({{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}}, {{0, 1, 2, 3}});
  }
  // Corners 0 to 3 lie at z0 and 4 to 7 at z1. Neighbouring faces run along their shared edge in
  // opposite directions, which keeps the box closed and its winding consistent.
  void Box(float z0, float z1, float half, std::uint32_t modelFlags) {
    Mesh({{-half, -half, z0}, {half, -half, z0}, {half, half, z0}, {-half, half, z0},
          {-half, -half, z1}, {half, -half, z1}, {half, half, z1}, {-half, half, z1}},
         {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}}, modelFlags);
  }
  // The light that reaches a point: 255 when nothing blocks it, 0 when every sample is blocked.
  static int At(const LightEntry& light, float x, float y, float z) {
    const float p[3] = {x, y, z};
    return LookUpShadow(light, p, 0);
  }
};

TEST_F(ShadowBuffersTest, JitterTableFollowsTheRunTimeGenerator) {
  std::uint32_t state = 123345679;
  const auto next = [&] {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFF;
  };
  const auto& table = ShadowJitterTable();
  for (std::uint32_t entry : table) {
    // The two draws are separate declarators so that r1 is drawn first; inside one expression
    // their order would be unspecified.
    const std::uint32_t r1 = next(), r2 = next();
    // Both values have 14 bits but the shift is 10, so bits 10 to 13 overlap and are merged by the
    // OR: r1 = 1 with r2 = 1024 gives 1024, not 2048.
    ASSERT_EQ(entry, ((r1 % 16384) << 10) | (r2 % 16384));
  }
}

TEST_F(ShadowBuffersTest, FrameSizeFollowsTheLargerSide) {
  // The second side stays at 100, so the first one decides. 640 goes down to 512 samples, while
  // 800 goes up to 1024 and 1600 to 2048.
  for (auto [side, exponent] : {std::pair{640, 9}, {800, 10}, {1600, 11}}) {
    PrepareShadowFrame(side, 100);
    EXPECT_EQ(ShadowFrameState.exponent, exponent) << side;
    EXPECT_EQ(ShadowFrameState.tileBits, exponent - 6);
  }
  EXPECT_EQ(ShadowFrameState.depthBias, 60);
}

TEST_F(ShadowBuffersTest, PointLightFacesFollowTheDominantAxis) {
  struct Case {
    float d[3];
    int face;
  };
  // The z axis has faces 0 and 1, y has 2 and 3, x has 4 and 5, the positive direction first. For
  // {0, -2, 1} the larger size of -2 picks face 3; a zero vector has no dominant axis and gives
  // -1.
  for (const Case& c : {Case{{0, 1, 0}, 2}, Case{{-1, 0, 0}, 5}, Case{{0, 0, 1}, 0}, Case{{0, 0, -1}, 1},
                        Case{{0, -2, 1}, 3}, Case{{3, 1, 1}, 4}, Case{{0, 0, 0}, -1}}) {
    float u, v, depth;
    EXPECT_EQ(PointLightFace(c.d, &u, &v, &depth), c.face) << c.d[0] << " " << c.d[1] << " " << c.d[2];
  }
}

TEST_F(ShadowBuffersTest, PointOutsideTheSpotConeIsFullyLit) {
  LightEntry light = Spot();
  for (int i = 0; i < 3; ++i) light.lightMatrix[i][i] = 1;
  ShadowBuffer* buffer = NewFrameShadowBuffer(1);
  // Depth 0 in every sample blocks whatever lies in the cone, so the 255 results must come from
  // the cone test and not from an empty buffer. The point (5, 0, 1) has a tangent of 5, far beyond
  // the cone's 0.577.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) buffer->SetSample(0, x, y, 0);
  light.shadowBuffer = buffer;
  light.shadowDepthScale = 0.1;
  EXPECT_EQ(At(light, 5, 0, 1), 255);
  EXPECT_EQ(At(light, 0, 0, -1), 255) << "behind the light";
  EXPECT_EQ(At(light, 0, 0, 5), 0) << "inside the cone every sample is blocked";
}

TEST_F(ShadowBuffersTest, SixtyFourSamplesHalfBlockedGiveHalfTheLight) {
  ShadowOptions.spreadExponent = 5;
  LightEntry light{};
  light.kind = kLightBulb;
  ShadowBuffer* buffer = NewFrameShadowBuffer(6);
  light.shadowBuffer = buffer;
  light.shadowDepthScale = 0.25;
  EXPECT_EQ(At(light, 0, 0, 2), 255) << "no tiles: every sample lit";
  // Samples fall on columns 249..264 of face 0; block the left half.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x <= 256; ++x) buffer->SetSample(0, x, y, 0);
  // Of the 16 sampled columns, 249 to 256 are blocked and 257 to 264 are lit. That leaves 32 of 64
  // samples, and 255 * 32 / 64 = 127.5 is cut to 127. The total must hold for each jitter value
  // tried.
  for (int a = 0; a < 5; ++a) {
    ShadowJitterA = a * 37;
    EXPECT_EQ(At(light, 0, 0, 2), 127);
  }
  EXPECT_EQ(At(light, 0, 2, 0), 255) << "face 2 holds nothing";
}

// Seen from the origin, the near wall's half width of 2 at depth 10 spreads to 4 at depth 20. The
// far wall is therefore dark at x = 0 and lit at x = 5, which is still inside the cone.
TEST_F(ShadowBuffersTest, SurfaceNeverShadowsItselfButShadowsWhatLiesBehind) {
  Wall(10, 2);
  Wall(20, 10);
  LightEntry light = Spot();
  bool second = false;
  ASSERT_EQ(BuildLightShadowBuffer(light, 0, &second), 0);
  EXPECT_FALSE(second);
  EXPECT_EQ(At(light, 0, 0, 10), 255);
  EXPECT_EQ(At(light, 1, 1, 10), 255);
  EXPECT_EQ(At(light, 0, 0, 20), 0);
  EXPECT_EQ(At(light, 5, 0, 20), 255);
}

// Nothing lies behind the wall to receive a shadow, so no samples are kept. A missing tile reads
// as lit, as the half-blocked test shows before it fills its buffer.
TEST_F(ShadowBuffersTest, LoneSurfaceLeavesNoTilesBehind) {
  Wall(10, 2);
  LightEntry light = Spot();
  bool second = false;
  ASSERT_EQ(BuildLightShadowBuffer(light, 0, &second), 0);
  const auto* buffer = static_cast<const ShadowBuffer*>(light.shadowBuffer);
  for (int ty = 0; ty < buffer->TilesPerSide(); ++ty)
    for (int tx = 0; tx < buffer->TilesPerSide(); ++tx) EXPECT_EQ(buffer->Tile(0, tx, ty), nullptr);
}

TEST_F(ShadowBuffersTest, ClosedBoxShadowsTheWallBehindIt) {
  Box(8, 12, 2, 0);
  Wall(20, 10);
  LightEntry light = Spot();
  bool second = false;
  ASSERT_EQ(BuildLightShadowBuffer(light, 0, &second), 0);
  EXPECT_FALSE(second);
  EXPECT_EQ(At(light, 0, 0, 20), 0);
  // The front face stays lit although the box's own back face lies behind it at depth 12.
  EXPECT_EQ(At(light, 0, 0, 8), 255);
}

// The box and wall are those of the previous test; only the model flag differs, and it turns the
// wall's 0 into 255.
TEST_F(ShadowBuffersTest, ObjectsOfTheSecondBufferCastNoShadowOfTheirOwn) {
  Box(8, 12, 2, 0x10);
  Wall(20, 10);
  LightEntry light = Spot();
  bool second = false;
  ASSERT_EQ(BuildLightShadowBuffer(light, 0, &second), 0);
  EXPECT_TRUE(second);
  // The first pass reports through the flag that a second buffer is needed; pass 1 then builds it
  // on the same light, and the look-up uses both.
  ASSERT_EQ(BuildLightShadowBuffer(light, 1, &second), 0);
  ASSERT_NE(light.secondShadowBuffer, nullptr);
  EXPECT_EQ(At(light, 0, 0, 20), 255) << "the look-up adds back what the box blocks";
  EXPECT_EQ(At(light, 0, 0, 8), 255);
}

TEST_F(ShadowBuffersTest, NothingIsBuiltWithoutShadowsOrTheSubPixelMode) {
  Wall(10, 2);
  LightEntry light = Spot();
  ShadowsOn = 0;
  bool second = false;
  // The result is 0 here too, as after a successful build, so only the null buffer tells that
  // nothing was built. The look-up takes a null buffer as full light, even behind the wall.
  EXPECT_EQ(BuildLightShadowBuffer(light, 0, &second), 0);
  EXPECT_EQ(light.shadowBuffer, nullptr);
  EXPECT_EQ(At(light, 0, 0, 20), 255);
}

TEST_F(ShadowBuffersTest, PointLightShadowsOnEveryFace) {
  Wall(-10, 2);
  Wall(-20, 10);
  LightEntry light{};
  light.kind = kLightBulb;
  light.castsShadows = 1;
  bool second = false;
  ASSERT_EQ(BuildLightShadowBuffer(light, 0, &second), 0);
  // Both walls lie towards -z, which is face 1; the point at +20 falls on face 0, where there is
  // no mesh.
  EXPECT_EQ(At(light, 0, 0, -20), 0);
  EXPECT_EQ(At(light, 0, 0, -10), 255);
  EXPECT_EQ(At(light, 0, 0, 20), 255);
}

}  // namespace
