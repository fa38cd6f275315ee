/*
 * Checks the renderer's arithmetic helpers against values worked out by hand: interpolation steps,
 * triangle normals, row clipping, packed map words, plane solving, light tables, row blending and
 * point projection. Several helpers answer partly through globals, such as GeometryErrorFlag, or
 * read their settings from them, so a test sets those before the call. Brighten works from tables
 * after AllocRowBuffers and from a formula without it, while the blend test allocates the row
 * buffers before it fills them. The projection tests call SetupPointProjection after the matrix,
 * viewport and perspective settings, because it derives the centre and scale used by the calls
 * that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "geometry/camera_view.h"
#include "render/highlight_tables.h"
#include "render/light_tables.h"
#include "render/map_fixed.h"
#include "render/point_projection.h"
#include "render/render_state.h"
#include "render/vector_routines.h"
#include "render_fixture.h"

namespace {

using NumericTest = RenderFixture;

TEST_F(NumericTest, LinearStepStartsHalfwayIntoTheFirstSixteenthAndStepsBothWays) {
  InterpolationStep step{};
  // Values are 16.16 fixed point. The start is 10 * 65536 plus 2048, half of a sixteenth (4096),
  // and the step is (20 - 10) / 5 = 2, or 131072.
  SetupLinearStep(&step, 10, 20, 5);
  EXPECT_EQ(step.start, 655360 + 2048);
  EXPECT_EQ(step.step, 131072);
  SetupLinearStep(&step, 20, 10, 5);
  EXPECT_EQ(step.step, -131072);
  SetupLinearStep(&step, 20, 20, 5);
  EXPECT_EQ(step.step, 0);
  // A length of zero gives a step of zero instead of a division.
  SetupLinearStep(&step, 10, 20, 0);
  EXPECT_EQ(step.step, 0);
}

TEST_F(NumericTest, SaturatingStepSaturatesWithTheDifferencesSign) {
  // The step is (last - first) / d, cut towards zero: 1000 / 3 gives 333 and -1000 / 3 gives -333.
  // 2000000000 / 0.5 does not fit in 32 bits and stops at the limit, which is -0x7FFFFFFF on the
  // negative side. A divisor of 0 gives the plain difference.
  struct Case {
    std::int32_t first, last;
    double d;
    std::int32_t step;
  } cases[] = {
      {0, 2000000000, 0.5, 0x7FFFFFFF},
      {0, -2000000000, 0.5, static_cast<std::int32_t>(0x80000001u)},
      {5, 1005, 0.0, 1000},
      {10, 20, 0.5, 20},
      {7, 7, 4.0, 0},
      {0, 1000, 3.0, 333},
      {0, -1000, 3.0, -333},
  };
  for (const Case& c : cases) {
    InterpolationStep step{};
    SetupSaturatingStep(&step, c.first, c.last, c.d);
    EXPECT_EQ(step.start, c.first);
    EXPECT_EQ(step.step, c.step) << c.first << " " << c.last << " " << c.d;
  }
}

TEST_F(NumericTest, NormalsOfCollinearAndTinyTrianglesSetTheGeometryError) {
  Vector3 n{};
  Normal3Points(&n, {0, 0, 0}, {1, 0, 0}, {2, 0, 0});
  EXPECT_EQ(GeometryErrorFlag, 1);
  EXPECT_EQ(n.x, 0);
  EXPECT_EQ(n.y, 0);
  EXPECT_EQ(n.z, 0);
  // Legs of 0.1 make a cross product of length 0.01. That is small enough to raise the flag, but a
  // usable unit normal is still returned.
  Normal3Points(&n, {0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0});
  EXPECT_EQ(GeometryErrorFlag, 1);
  EXPECT_FLOAT_EQ(n.z, 1.0f);
  // A good triangle clears the flag, so it speaks only for the latest call. The order of the
  // corners turns the normal to -z.
  Normal3Points(&n, {0, 0, 0}, {0, 1, 0}, {1, 0, 0});
  EXPECT_EQ(GeometryErrorFlag, 0);
  EXPECT_FLOAT_EQ(n.z, -1.0f);
  DirectionVector(&n, {1, 2, 3}, {1, 2, 3});
  EXPECT_EQ(n.x, 0);
  EXPECT_EQ(n.y, 0);
  EXPECT_EQ(n.z, 0);
}

TEST_F(NumericTest, SilhouetteBendPutsTheNormalInTheEdgeOnPlane) {
  const Vector3 d{0, 0, 1}, p{0, 0.6f, -0.8f};
  Vector3 n{0.6f, 0, 0.8f};
  BendNormalToSilhouette(d, p, &n);
  EXPECT_NEAR(DotProduct3Vec(d, n), 0.0, 1e-6);
  EXPECT_NEAR(std::sqrt(DotProduct3Vec(n, n)), 1.0, 1e-6);
  // This is p doubled, so the two directions span no plane to bend in; the normal becomes p
  // itself, 0.6 and not 1.2.
  Vector3 parallel{0, 1.2f, -1.6f};
  BendNormalToSilhouette(d, p, &parallel);
  EXPECT_EQ(parallel.y, p.y);
}

TEST_F(NumericTest, RowClipKeepsPointsOnTheRowForBothKinds) {
  // The first member is the row in 16.16 fixed point, the second the position along it. The square
  // covers rows 2 to 6, with rows growing downwards.
  const RowClipPoint square[4] = {{2 << 16, 0}, {2 << 16, 10}, {6 << 16, 10}, {6 << 16, 0}};
  RowClipPoint out[8];
  ASSERT_EQ(ClipPolygonAtRow(4, square, out, kKeepAtOrBelow), 4);
  for (int i = 0; i < 4; ++i) EXPECT_GE(out[i].y, 4 << 16);
  ASSERT_EQ(ClipPolygonAtRow(4, square, out, kKeepAtOrAbove), 4);
  for (int i = 0; i < 4; ++i) EXPECT_LE(out[i].y, 4 << 16);
  EXPECT_EQ(ClipPolygonAtRow(2, square, out, kKeepAtOrBelow), 4);
  // Row 2 only touches the square's upper edge. The part at or above it is a flat outline of four
  // points, not an empty result.
  ASSERT_EQ(ClipPolygonAtRow(2, square, out, kKeepAtOrAbove), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i].y, 2 << 16);
  // A kind that is neither of the two gives no points.
  EXPECT_EQ(ClipPolygonAtRow(4, square, out, 3), 0);
  const RowClipPoint slanted[2] = {{0, 0}, {4 << 16, 40}};
  RowClipPoint hit{};
  // Row 1 is a quarter of the way from row 0 to row 4, so x is a quarter of 40.
  IntersectAtRow(1, slanted[0], slanted[1], &hit);
  EXPECT_EQ(hit.y, 1 << 16);
  EXPECT_EQ(hit.x, 10);
}

TEST_F(NumericTest, ColourClampsStopAt255AndZero) {
  std::uint16_t r = 255, g = 256, b = 7;
  ClampColour255(&r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 7);
  std::int16_t low = -3, high = 300;
  ClampByte(&low);
  ClampByte(&high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 255);
}

TEST_F(NumericTest, FixedMapWordsPackAndUnpackThirtyOneBits) {
  // A word is value * 65536 in 31 bits with bit 30 as the sign: -1.0 is 0xFFFF0000, which loses
  // its top bit and becomes 0x7FFF0000.
  struct Case {
    float value;
    std::uint32_t word;
  } cases[] = {{-1.0f, 0x7FFF0000u}, {0.5f, 0x00008000u}, {-16384.0f, 0x40000000u}, {0.0f, 0u}};
  for (const Case& c : cases) {
    const float in[3] = {c.value, c.value, c.value};
    std::uint32_t words[3];
    PackFixed3(in, words);
    EXPECT_EQ(words[0], c.word) << c.value;
    float out[3];
    UnpackFixed3(out, words);
    EXPECT_EQ(out[0], c.value);
  }
  // Bit 31 is not part of the number and must be ignored when unpacking. 0x3FFFFFFF is the largest
  // positive value, just under 16384.
  const std::uint32_t flagged[3] = {0x7FFF0000u | 0x80000000u, 0x3FFFFFFFu, 0x00008000u | 0x80000000u};
  float out[3];
  UnpackFixed3(out, flagged);
  EXPECT_EQ(out[0], -1.0f);
  EXPECT_NEAR(out[1], 16383.9999847, 1e-3);
  EXPECT_EQ(out[2], 0.5f);
}

TEST_F(NumericTest, PlaneThroughCollinearPointsStaysFinite) {
  double a, b, c;
  // Three x, y pairs come first, then their three heights. Heights 1, 3 and 5 at (0, 0), (1, 0)
  // and (0, 1) give z = 2x + 4y + 1.
  SolvePlaneThroughPoints(0, 0, 1, 0, 0, 1, 1, 3, 5, &a, &b, &c);
  EXPECT_DOUBLE_EQ(a, 2);
  EXPECT_DOUBLE_EQ(b, 4);
  EXPECT_DOUBLE_EQ(c, 1);
  // The three points lie on one line while their heights 1, 2, 4 do not, so no plane fits. The
  // slopes come out huge but finite.
  SolvePlaneThroughPoints(0, 0, 1, 1, 2, 2, 1, 2, 4, &a, &b, &c);
  EXPECT_TRUE(std::isfinite(a) && std::isfinite(b) && std::isfinite(c));
  EXPECT_GT(std::fabs(a), 1e5);
}

TEST_F(NumericTest, ClampedPowerGivesUpBelowMinusTen) {
  // The true power is about 9.5e-7, yet the answer is an exact 0. Bases of zero or less also give
  // 0.
  EXPECT_EQ(ClampedPower(0.5, 20), 0);
  EXPECT_NEAR(static_cast<double>(ClampedPower(0.5, 2)), 0.25, 1e-15);
  EXPECT_EQ(ClampedPower(0, 2), 0);
  EXPECT_EQ(ClampedPower(-1, 2), 0);
}

TEST_F(NumericTest, BrightenAndLobeLookupsReadTheTables) {
  AllocRowBuffers();
  HighlightLevel = 64;
  // The tables give 227 where the closed form in the next test gives 228.
  EXPECT_EQ(Brighten(100, 0), 227);
  HighlightLevel = 4;
  EXPECT_EQ(Brighten(100, 0), 100);
  EXPECT_EQ(HighlightLookup(0, 0.0), 65528);
  // Clears the earlier calls so that the report found below belongs to the out-of-range look-up.
  renderer.calls.clear();
  HighlightLookup(0, 2.0);
  EXPECT_TRUE(renderer.Called("ReportError 18"));
  const auto* soft = reinterpret_cast<const std::uint16_t*>(PoolBase(SoftDiffuseTable));
  ASSERT_NE(soft, nullptr);
  EXPECT_EQ(soft[0], 12 * 1000 + 0);
  EXPECT_EQ(soft[510], 12 * 1000 + 510);
}

TEST_F(NumericTest, BrightenWithoutTablesUsesTheClosedForm) {
  HighlightLevel = 64;
  // 64 * 156 / 78 is 128, and the factor 128 * 128 cancels against the shift by 14, so the result
  // is 100 + 128 = 228.
  EXPECT_EQ(Brighten(100, 0), 100 + ((64 * 156 * 128 * 128 / 78) >> 14));
  EXPECT_EQ(HighlightLookup(0, 0.0), 65528);
}

TEST_F(NumericTest, BlendAtTheStoredDepthMixesEvenly) {
  AllocRowBuffers();
  // The stored colour and the arguments of BlendIntoRow run in opposite orders, so blue and red
  // each mix a 200 with a 0, giving 100.
  RowColours()[3] = {200, 100, 0, 0};
  RowDepths()[3] = 1000;
  BlendRange = 50;
  BlendIntoRow(kBlendBehind, 3, 1000, 200, 100, 0);
  EXPECT_EQ(RowColours()[3].blue, 100);
  EXPECT_EQ(RowColours()[3].green, 100);
  EXPECT_EQ(RowColours()[3].red, 100);
  EXPECT_EQ(RowDepths()[3], 1000);
  BlendIntoRow(kBlendInFront, 3, 1000, 0, 0, 0);
  EXPECT_EQ(RowColours()[3].red, 50);
  // A point in front, 10 nearer and within the blend range of 50, also moves the stored depth.
  BlendIntoRow(kBlendInFront, 3, 990, 0, 0, 0);
  EXPECT_EQ(RowDepths()[3], 990);
}

TEST_F(NumericTest, FalloffTableIsBuiltOnlyForTheAngleOption) {
  SubPixelMode = 1;
  FrameHighlightValue = 4;
  PrepareFrameLightTables();
  EXPECT_EQ(FalloffTable(), nullptr);
  EXPECT_TRUE(renderer.Called("ResetLightEvaluationCache"));
  // The cache reset above happens without the option; the table needs it.
  HighlightFalloffOption = 1;
  PrepareFrameLightTables();
  ASSERT_NE(FalloffTable(), nullptr);
  EXPECT_DOUBLE_EQ(FalloffTable()[10], std::exp(-kFalloffStep * 10));
}

// Gives every test a 640 by 480 viewport, whose centre is at 320, 240.
class ProjectionTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    SetViewport(0, 0, 639, 479);
    identity.SetIdentity();
  }
  Matrix4 identity{};
};

TEST_F(ProjectionTest, PointOnTheEyePlaneIsBehindTheEye) {
  SetupPointProjection(identity);
  ProjectedPoint p{0, 0, 0, 0, 0};
  const int code = ProjectPoint(&p, kProjectCodes | kProjectScreen);
  // At depth 0 there is nothing to divide by. The short x takes the mark 0x8000 and the short y
  // carries the clip code.
  EXPECT_TRUE(code & kClipBehindEye);
  EXPECT_EQ(static_cast<std::uint16_t>(p.ix), 0x8000);
  EXPECT_EQ(p.iy, static_cast<std::int8_t>(code));
}

TEST_F(ProjectionTest, FarPointsGetNoDepthCode) {
  SetupPointProjection(identity);
  // Even a depth of 1e30 yields no clip code, and the point still lands in the middle column.
  ProjectedPoint p{0, 0, 1e30f, 0, 0};
  EXPECT_EQ(ProjectPoint(&p, kProjectCodes | kProjectScreen), 0);
  EXPECT_EQ(p.ix, 320);
}

TEST_F(ProjectionTest, ScreenOverflowMarksTheSixteenBitCode) {
  PerspectiveOn = 0;
  SetupPointProjection(identity);
  const double wx = (ProjectionWindow[1] - ProjectionWindow[0]) / 2;
  // Runs the screen mapping backwards to find the x that lands on column 40000. That is beyond
  // 32767, so the short x is only marked while the float keeps the true position.
  const float x = static_cast<float>((40000 - ProjectionCentre[0]) / ProjectionScale[0] * wx +
                                     (ProjectionWindow[1] + ProjectionWindow[0]) / 2);
  ProjectedPoint p{x, 0, 1, 0, 0};
  const int code = ProjectPoint(&p, kProjectScreen);
  EXPECT_EQ(code, kClipOverflow);
  EXPECT_EQ(static_cast<std::uint16_t>(p.ix), 0x8000);
  EXPECT_NEAR(p.x, 40000, 1);
}

TEST_F(ProjectionTest, SubPixelModeWorksInQuarterPixels) {
  SetRenderFlagsMode(2);
  SetupPointProjection(identity);
  // A shift of 2 means four steps to a pixel: the centre 320 becomes 1280 and the vertical scale
  // 240 becomes 960.
  EXPECT_EQ(SubPixelShift, 2);
  EXPECT_FLOAT_EQ(ProjectionCentre[0], 1280);
  EXPECT_FLOAT_EQ(ProjectionScale[1], 960);
  UseWholePixelScale();
  EXPECT_FLOAT_EQ(ProjectionCentre[0], 320);
}

TEST_F(ProjectionTest, SphericalForwardLandsAtTheLeftEdgeMiddleRow) {
  SetCameraTransform(&identity);
  SetCameraRotation(&identity);
  ResetSphericalAngles();
  SetupPointProjection(identity);
  float point[3] = {0, 0, 5};
  // The point is overwritten in place: across, up, and its distance from the eye, which stays 5.
  SphericalProject(point);
  EXPECT_DOUBLE_EQ(point[0], static_cast<float>(ProjectionWindow[0]));
  EXPECT_NEAR(point[1], (ProjectionWindow[2] + ProjectionWindow[3]) / 2, 1e-6);
  EXPECT_FLOAT_EQ(point[2], 5);
}

}  // namespace
