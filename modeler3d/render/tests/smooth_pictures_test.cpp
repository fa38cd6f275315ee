// Whole frames of objects shaded per pixel: a smooth sphere lit by a spot
// light that casts its shadow on a wall behind it, judged by ImageMagick
// against a reviewed picture; highlights where the eye sees the light.
#include <gtest/gtest.h>

#include <qndtest/outside_tools.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/background.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "render/shadow_buffers.h"
#include "scene/light_records.h"
#include "golden_scenes.h"
#include "reviewed_picture.h"
#include "scene_picture.h"

namespace {

using render_test::ExpectReviewedPicture;

class SmoothPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    golden_scene::PrepareOrthographicScene();
    kept_ = golden_scene::KeptView();
  }
  void TearDown() override {
    kept_.Restore();
    ResetRendererGlobals();
    ResetObjectRenderState();
    GeometryFixture::TearDown();
  }
  golden_scene::KeptView kept_;
};

TEST_F(SmoothPicturesTest, PhongSphereWithAShadowingSpotLightMatchesTheReviewedPicture) {
  const golden_scene::Rendered made = golden_scene::SmoothSphereSpot();
  ASSERT_EQ(made.result, 0);
  const ScenePicture& picture = made.picture;
  // The sphere is lit from the upper right, its lower left in the ambient
  // light only; the wall holds the sphere's shadow to the lower left.
  EXPECT_GT(picture.At(38, 26, 0), picture.At(24, 40, 0));
  EXPECT_GT(picture.At(24, 40, 0), 0);

  ExpectReviewedPicture(picture, "smooth_sphere_spot", "1%", 0.005);
}

// In perspective, with a view window neither one unit wide nor one unit
// away, a bulb at the eye puts the highlight of an off-axis sphere where the
// sphere's normal points back at the eye.
TEST_F(SmoothPicturesTest, ABulbAtTheEyeHighlightsTheSpotFacingTheEye) {
  golden_scene::Ambient(0);
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightBulb;
  light.position = {0, 0, 0};
  const std::int16_t lamp = CreateLight(&light);
  ASSERT_GE(lamp, 0);
  ObjectRecord* lampObject = GetObjectRecord(lamp);
  lampObject->transform.SetIdentity();
  lampObject->color[0] = lampObject->color[1] = lampObject->color[2] = 255;
  // Black, so that only the highlight shows.
  const std::uint8_t black[4] = {0, 0, 0, 0};
  std::vector<ModelVertex> vertices;
  std::vector<std::vector<std::uint16_t>> polygons;
  golden_scene::Sphere(24, 36, 1, 0, true, &vertices, &polygons);
  const std::int16_t ball = golden_scene::Mesh(vertices, polygons, black, 2);
  const double centre[3] = {1.6, 0.8, -8};
  GetObjectRecord(ball)->transform.Translate(centre[0], centre[1], centre[2]);
  GetObjectRecord(ball)->surfaceLevel = 0.9f;
  GetObjectRecord(ball)->surfaceSpread = 30;

  constexpr int kSize = 128;
  PictureView view{kSize, kSize, 0.5, 0.5, 4, 12};
  view.perspective = true;
  view.distance = 2;
  ScenePicture picture;
  ASSERT_EQ(RenderScenePicture(view, &picture), 0);
  int best = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); i += 3)
    best = std::max(best, picture.rgb[i] + picture.rgb[i + 1] + picture.rgb[i + 2]);
  ASSERT_GT(best, 300);
  double x = 0, y = 0, n = 0;
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column)
      if (picture.At(column, row, 0) + picture.At(column, row, 1) + picture.At(column, row, 2) >= best - 10)
        x += column, y += row, n += 1;
  // The sphere's point nearest the eye, through the view window.
  const double length = std::sqrt(centre[0] * centre[0] + centre[1] * centre[1] + centre[2] * centre[2]);
  double spot[3];
  for (int c = 0; c < 3; ++c) spot[c] = centre[c] * (1 - 1 / length);
  const double seenX = (spot[0] * view.distance / -spot[2] / view.halfWidth + 1) / 2 * kSize;
  const double seenY = (1 - spot[1] * view.distance / -spot[2] / view.halfHeight) / 2 * kSize;
  EXPECT_NEAR(x / n, seenX, 1.5);
  EXPECT_NEAR(y / n, seenY, 1.5);
}

}  // namespace
