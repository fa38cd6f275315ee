// Refraction ray tracing through a small scene of glass, and the spherical
// reflection look-ups the escaping rays and reflecting pixels take.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "raster/ray_grid.h"
#include "raster/ray_tracer.h"
#include "raster/raster_memory.h"
#include "raster/reflection_lookup.h"
#include "recording_services.h"
#include "render/render_state.h"

namespace {

// Escaping rays are coloured by their direction, (d + 1) / 2 per axis as
// red, green, blue; hits pass the traced colour through unlit.
class DirectionColours : public RayColourSource {
 public:
  int SampleEscape(const RayScene&, const RaySurface* const[4], const double rays[4][3], const double points[4][3],
                   ColourVector* colour, bool* missing) override {
    ++escapes;
    for (int k = 0; k < 4; ++k) {
      seen.push_back({rays[k][0], rays[k][1], rays[k][2]});
      from.push_back({points[k][0], points[k][1], points[k][2]});
    }
    *colour = {(rays[0][0] + 1) / 2, (rays[0][1] + 1) / 2, (rays[0][2] + 1) / 2};
    *missing = false;
    return 0;
  }
  void EvaluateHitLight(const RaySurface&, const double[3], const std::int16_t[3], const std::uint8_t traced[3],
                        std::uint8_t diffuse[3], std::uint8_t highlight[3]) override {
    for (int c = 0; c < 3; ++c) {
      diffuse[c] = 0;
      highlight[c] = traced[c];
    }
  }
  int escapes = 0;
  std::vector<std::vector<double>> seen;
  std::vector<std::vector<double>> from;
};

// The bytes DirectionColours gives a direction.
std::vector<int> Expected(double x, double y, double z) {
  const auto byte = [](double v) { return static_cast<int>(std::trunc((v + 1) / 2 * 255)); };
  return {byte(z), byte(y), byte(x)};
}

class RayTracerTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
    InstallRayColourSource(&colours);
    kept = RenderOptions;
    ASSERT_EQ(CreateRayScene(&scene), 0);
  }
  void TearDown() override {
    RenderOptions = kept;
    InstallRayColourSource(nullptr);
    ResetFrameTables();
    ReleaseDepthRows();
    GeometryFixture::TearDown();
  }
  // A flat face of corners (in order round it) facing outward.
  void Face(std::vector<std::vector<float>> corners, const float outward[3]) {
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
      RayTriangleSource source{};
      const std::vector<float>* pick[3] = {&corners[0], &corners[k], &corners[k + 1]};
      for (int v = 0; v < 3; ++v)
        for (int c = 0; c < 3; ++c) {
          source.point[v][c] = (*pick[v])[c];
          source.normal[v][c] = outward[c];
        }
      for (int c = 0; c < 3; ++c) source.reference[c] = static_cast<std::int32_t>(outward[c] * 65536);
      RayTriangle* t = nullptr;
      ASSERT_EQ(AddRayTriangle(scene, source, &surface, &t), 0);
      ASSERT_NE(t, nullptr);
      triangles.push_back(t);
    }
  }
  // A right-angled glass prism standing in y from -1 to 1: its front face
  // at z = -5 faces the eye, its long face runs from (-1, -5) to (1, -7)
  // in x and z, its third face lies at x = 1.
  void Prism() {
    const float front[3] = {0, 0, 1}, side[3] = {1, 0, 0};
    const float s = static_cast<float>(1 / std::sqrt(2.0));
    const float slope[3] = {-s, 0, -s}, up[3] = {0, 1, 0}, down[3] = {0, -1, 0};
    Face({{-1, -1, -5}, {1, -1, -5}, {1, 1, -5}, {-1, 1, -5}}, front);
    Face({{1, -1, -5}, {1, -1, -7}, {1, 1, -7}, {1, 1, -5}}, side);
    Face({{-1, -1, -5}, {-1, 1, -5}, {1, 1, -7}, {1, -1, -7}}, slope);
    Face({{-1, 1, -5}, {1, 1, -5}, {1, 1, -7}}, up);
    Face({{-1, -1, -5}, {1, -1, -7}, {1, -1, -5}}, down);
    ASSERT_EQ(BuildRaySceneGrid(scene), 0);
  }
  // A glass cube of side 2 between z = -5 and z = -7, its front face first.
  void Cube() {
    const float front[3] = {0, 0, 1}, back[3] = {0, 0, -1}, left[3] = {-1, 0, 0}, right[3] = {1, 0, 0};
    const float up[3] = {0, 1, 0}, down[3] = {0, -1, 0};
    Face({{-1, -1, -5}, {1, -1, -5}, {1, 1, -5}, {-1, 1, -5}}, front);
    Face({{-1, -1, -7}, {-1, 1, -7}, {1, 1, -7}, {1, -1, -7}}, back);
    Face({{-1, -1, -5}, {-1, 1, -5}, {-1, 1, -7}, {-1, -1, -7}}, left);
    Face({{1, -1, -5}, {1, -1, -7}, {1, 1, -7}, {1, 1, -5}}, right);
    Face({{-1, 1, -5}, {1, 1, -5}, {1, 1, -7}, {-1, 1, -7}}, up);
    Face({{-1, -1, -5}, {-1, -1, -7}, {1, -1, -7}, {1, -1, -5}}, down);
    ASSERT_EQ(BuildRaySceneGrid(scene), 0);
  }
  std::vector<int> Trace(const float corner[3], int* result = nullptr) {
    const float corners[4][3] = {{corner[0], corner[1], corner[2]},
                                 {corner[0], corner[1], corner[2]},
                                 {corner[0], corner[1], corner[2]},
                                 {corner[0], corner[1], corner[2]}};
    std::uint8_t bgr[3] = {1, 2, 3};
    const int code = TracePixelRays(scene, triangles[0], corners, nullptr, nullptr, 0, bgr);
    if (result) *result = code;
    else EXPECT_EQ(code, 0);
    return {bgr[0], bgr[1], bgr[2]};
  }

  DirectionColours colours;
  RayScene* scene = nullptr;
  RaySurface surface{nullptr, 1.0, 0.0, 1.0, {0, 0, 0, 255}, 0, 0, 0, nullptr};
  std::vector<RayTriangle*> triangles;
  std::uint32_t kept = 0;
};

TEST_F(RayTracerTest, IndexOnePassesTheViewRayStraightThrough) {
  Prism();
  const float at[3] = {0.25f, 0.1f, -5};
  const double length = std::sqrt(0.25 * 0.25 + 0.1 * 0.1 + 25);
  EXPECT_EQ(Trace(at), Expected(0.25 / length, 0.1 / length, -5 / length));
  ASSERT_EQ(colours.escapes, 1);
  // Four equal corners are one point: the four escape rays are one ray.
  for (const auto& ray : colours.seen) EXPECT_EQ(ray, colours.seen[0]);
}

TEST_F(RayTracerTest, AnObliqueRayThroughAGlassCubeFollowsSnellsLaw) {
  // Worked by hand: the view ray to (0.4, 0.3, -5) meets the front face 5.71
  // degrees off its normal; glass of 1.5 bends it to 3.80 degrees (a sine
  // 1/1.5 as large), so over the cube's depth of 2 it drifts 2 tan 3.80 =
  // 0.1330 away from the axis, along (0.8, 0.6), and leaves through the back
  // face bent back to the view ray's own direction.
  surface.refraction = 1.5;
  Cube();
  const float at[3] = {0.4f, 0.3f, -5};
  const double length = std::sqrt(0.4 * 0.4 + 0.3 * 0.3 + 25);
  const double view[3] = {0.4 / length, 0.3 / length, -5 / length};
  const double sideways = std::hypot(view[0], view[1]) / 1.5;
  const double drift = 2 * sideways / std::sqrt(1 - sideways * sideways);
  EXPECT_NEAR(std::asin(std::hypot(view[0], view[1])) * 180 / 3.141592653589793, 5.71, 0.01);
  EXPECT_NEAR(std::asin(sideways) * 180 / 3.141592653589793, 3.80, 0.01);
  Trace(at);
  ASSERT_EQ(colours.escapes, 1);
  EXPECT_NEAR(drift, 0.1330, 0.0001);
  EXPECT_NEAR(colours.from[0][0], 0.4 + 0.8 * drift, 1e-5);
  EXPECT_NEAR(colours.from[0][1], 0.3 + 0.6 * drift, 1e-5);
  EXPECT_NEAR(colours.from[0][2], -7, 1e-5);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(colours.seen[0][c], view[c], 1e-6) << c;
}

TEST_F(RayTracerTest, BeyondTheCriticalAngleTheRayReflectsAndStaysInside) {
  // Glass of 1.5 meets the long face at 45 degrees, beyond its critical
  // angle: the ray turns toward +x and leaves through the third face. Three
  // levels do not reach the way out; five do.
  surface.refraction = 1.5;
  surface.quality = 2;
  Prism();
  const float at[3] = {0, 0, -5};
  RenderOptions &= ~0x100u;
  EXPECT_EQ(Trace(at), std::vector<int>({0, 0, 0})) << "rays still travelling bring black";
  EXPECT_EQ(colours.escapes, 0);
  RenderOptions |= 0x100;
  EXPECT_EQ(Trace(at), Expected(1, 0, 0));
  ASSERT_EQ(colours.escapes, 1);
  EXPECT_NEAR(colours.seen[0][0], 1, 1e-5);
}

TEST_F(RayTracerTest, QualityLevelsOutsideTheTableFail) {
  Prism();
  RenderOptions |= 0x100;
  const float at[3] = {0, 0, -5};
  for (const int level : {1, 4, 6}) {
    surface.quality = static_cast<std::uint8_t>(level);
    int code = 0;
    Trace(at, &code);
    EXPECT_EQ(code, -1) << level;
  }
  RayQuality q{};
  ASSERT_EQ(GetRayQuality(5, &q), 0);
  EXPECT_EQ(q.forced, 2);
  EXPECT_EQ(q.levels, 16);
}

TEST_F(RayTracerTest, ForcedSplitsAndNormalSamplesAreAveraged) {
  // A footprint of four corners on the front face: quality 3 forces one
  // split into four, each traced alone, their colours averaged.
  Prism();
  const float corners[4][3] = {{-0.5f, -0.5f, -5}, {0.5f, -0.5f, -5}, {0.5f, 0.5f, -5}, {-0.5f, 0.5f, -5}};
  std::uint8_t bgr[3];
  RenderOptions |= 0x100;
  surface.quality = 3;
  ASSERT_EQ(TracePixelRays(scene, triangles[0], corners, nullptr, nullptr, 0, bgr), 0);
  EXPECT_EQ(colours.escapes, 4) << "one forced split into four";
  const std::vector<int> got{bgr[0], bgr[1], bgr[2]};
  const std::vector<int> centre = Expected(0, 0, -1);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], centre[c], 12) << c;
  // Extra normal samples are averaged: two samples, two traces.
  const std::int16_t normals[2][3] = {{0, 0, 0}, {0, 0, 0}};
  const int indices[2] = {0, 1};
  colours.escapes = 0;
  surface.quality = 0;
  ASSERT_EQ(TracePixelRays(scene, triangles[0], corners, normals, indices, 2, bgr), 0);
  EXPECT_EQ(colours.escapes, 2);
}

TEST(ReflectionCoordinatesTest, PolesAndLongitudes) {
  ReflectionRotation.SetIdentity();
  const struct {
    double d[3];
    int longitude, latitude;
  } cases[] = {
      {{0, 1, 0}, 0, 65536},   // straight up
      {{0, -1, 0}, 0, 0},      // straight down
      {{0, 0, 1}, 0, 32768},   // ahead
      {{-1, 0, 0}, 16384, 32768},
  };
  for (const auto& c : cases) {
    SphereCoords s{};
    ASSERT_EQ(DirectionToSphereCoords(c.d, &s), 0);
    EXPECT_NEAR(s.longitude, c.longitude, 1) << c.d[0] << c.d[1] << c.d[2];
    EXPECT_NEAR(s.latitude, c.latitude, 1);
  }
  const double point[3] = {0, 0, -5}, zero[3] = {0, 0, 0};
  const float centre[3] = {0, 0, -5};
  SphereCoords s{};
  EXPECT_EQ(RayToSphereCoords(point, zero, 1, centre, &s), -1);
}

TEST(ReflectionCoordinatesTest, NeighboursAcrossTheSeamStayClose) {
  // Turned half round y, the reflection straight back to the eye looks
  // along the seam.
  ReflectionRotation.SetIdentity();
  ReflectionRotation.RotateY(180);
  FastReflections = false;
  const float point[3] = {0, 0, -5}, centre[3] = {0, 0, -5}, plane[3] = {0, 0, 1};
  int seam = 0;
  std::int32_t previous = 0;
  for (int k = -3; k <= 3; ++k) {
    const std::int16_t normal[3] = {static_cast<std::int16_t>(40 * k + 7), 0, 8191};
    SphereCoords s{};
    ASSERT_EQ(ReflectionLookup(point, centre, normal, 0, plane, point, &seam, &s), 1);
    if (k > -3) {
      EXPECT_LT(std::abs(s.longitude - previous), 32768) << k;
    }
    EXPECT_EQ(((s.longitude - s.longitudeCopy) % 65536), 0);
    previous = s.longitude;
  }
  const float eye[3] = {0, 0, 0};
  const std::int16_t straight[3] = {0, 0, 8191};
  SphereCoords none{};
  EXPECT_EQ(ReflectionLookup(eye, centre, straight, 0, plane, eye, &seam, &none), 0) << "a point at z = 0";
  ReflectionRotation.SetIdentity();
}

TEST(ReflectionCoordinatesTest, ANormalTurnedAwayIsBentBeforeReflecting) {
  ReflectionRotation.SetIdentity();
  FastReflections = true;
  const float point[3] = {0, 0, -5}, centre[3] = {0, 0, -5}, facing[3] = {0, 0, 1};
  // (1, 0, -1) faces away from the eye on a polygon that faces it: bent to
  // (1, 0, 0), it reflects the view ray straight on (half a turn); unbent it
  // would send it along -x (a quarter turn).
  const std::int16_t normal[3] = {5792, 0, -5792};
  int seam = 0;
  SphereCoords s{};
  ASSERT_EQ(ReflectionLookup(point, centre, normal, 0, facing, point, &seam, &s), 1);
  EXPECT_NEAR(std::abs(s.longitude), 32768, 2);
  const float away[3] = {0, 0, -1};
  ASSERT_EQ(ReflectionLookup(point, centre, normal, 0, away, point, &seam, &s), 1);
  EXPECT_NEAR(s.longitude, 16384, 2);
  FastReflections = false;
}

}  // namespace
