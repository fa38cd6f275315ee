// Whole frames of objects shaded per pixel: a smooth sphere lit by a spot
// light that casts its shadow on a wall behind it, judged by ImageMagick
// against a reviewed picture.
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
#include "reviewed_picture.h"
#include "scene_picture.h"

namespace {

using render_test::ExpectReviewedPicture;

class SmoothPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ResetRendererGlobals();
    ResetObjectRenderState();
    kept_ = {PerspectiveOn, CameraDistance, {ViewXMin, ViewXMax, ViewYMin, ViewYMax}, Viewport, RenderCameraMatrix,
             CameraMatrix};
    SetBackgroundValues(0, 0, 0, 0);
  }
  void TearDown() override {
    PerspectiveOn = kept_.perspective;
    CameraDistance = kept_.distance;
    ViewXMin = kept_.view[0];
    ViewXMax = kept_.view[1];
    ViewYMin = kept_.view[2];
    ViewYMax = kept_.view[3];
    Viewport = kept_.viewport;
    RenderCameraMatrix = kept_.render;
    CameraMatrix = kept_.camera;
    ResetRendererGlobals();
    ResetObjectRenderState();
    GeometryFixture::TearDown();
  }
  static void AmbientLight(std::uint8_t level) {
    ObjectRecord* ambient = GetObjectRecord(0);
    SetObjectKind(*ambient, kKindAmbientLight);
    ambient->flags |= kObjectDrawn;
    ambient->color[0] = ambient->color[1] = ambient->color[2] = level;
  }
  // shading 2: the normal is interpolated and lit per pixel.
  static std::int16_t Mesh(const std::vector<ModelVertex>& vertices,
                           const std::vector<std::vector<std::uint16_t>>& polygons, const std::uint8_t colour[4],
                           int shading) {
    const BuiltModel built = BuildModel(vertices, polygons);
    ObjectRecord* object = GetObjectRecord(built.object);
    object->transform.SetIdentity();
    object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn | (static_cast<std::uint32_t>(shading) << 1);
    std::copy(colour, colour + 4, object->color);
    return built.object;
  }

  struct Kept {
    int perspective;
    double distance;
    double view[4];
    ViewportRect viewport;
    Matrix4 render;
    Matrix4 camera;
  } kept_{};
};

void Sphere(int rings, int segments, std::vector<ModelVertex>* vertices,
            std::vector<std::vector<std::uint16_t>>* polygons) {
  vertices->push_back({0, -1, 0});
  for (int r = 1; r < rings; ++r) {
    const double latitude = -1.5707963267948966 + 3.141592653589793 * r / rings;
    for (int s = 0; s < segments; ++s) {
      const double longitude = 6.283185307179586 * s / segments;
      vertices->push_back({static_cast<float>(std::cos(latitude) * std::cos(longitude)),
                           static_cast<float>(std::sin(latitude)),
                           static_cast<float>(std::cos(latitude) * std::sin(longitude))});
    }
  }
  vertices->push_back({0, 1, 0});
  const auto at = [&](int ring, int s) { return static_cast<std::uint16_t>(1 + (ring - 1) * segments + s % segments); };
  const auto top = static_cast<std::uint16_t>(vertices->size() - 1);
  for (int s = 0; s < segments; ++s) {
    polygons->push_back({0, at(1, s + 1), at(1, s)});
    for (int r = 1; r + 1 < rings; ++r) polygons->push_back({at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
    polygons->push_back({at(rings - 1, s), at(rings - 1, s + 1), top});
  }
}

TEST_F(SmoothPicturesTest, PhongSphereWithAShadowingSpotLightMatchesTheReviewedPicture) {
  AmbientLight(40);
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightSpot;
  light.position = {1.2f, 1.2f, -2.5f};
  light.target = {0, 0, -6};
  light.coneAngle = 0.5f;
  light.flags |= kLightCastsShadows;
  const std::int16_t lamp = CreateLight(&light);
  ASSERT_GE(lamp, 0);
  ObjectRecord* lampObject = GetObjectRecord(lamp);
  lampObject->transform.SetIdentity();
  lampObject->color[0] = lampObject->color[1] = lampObject->color[2] = 255;

  const std::uint8_t white[4] = {230, 230, 230, 0};
  const std::uint8_t grey[4] = {160, 160, 160, 0};
  std::vector<ModelVertex> vertices;
  std::vector<std::vector<std::uint16_t>> polygons;
  Sphere(12, 18, &vertices, &polygons);
  const std::int16_t ball = Mesh(vertices, polygons, white, 2);
  Matrix4& place = GetObjectRecord(ball)->transform;
  place.Scale(0.45, 0.45, 0.45);
  place.Translate(0, 0, -5);
  GetObjectRecord(ball)->surfaceLevel = 0.6f;
  GetObjectRecord(ball)->surfaceSpread = 3;
  // Wound clockwise as the eye sees it, the wall faces the eye.
  Mesh({{-1.5f, -1.5f, -6}, {1.5f, -1.5f, -6}, {1.5f, 1.5f, -6}, {-1.5f, 1.5f, -6}}, {{3, 2, 1, 0}}, grey, 2);
  ShadowsOn = 1;

  ScenePicture picture;
  ASSERT_EQ(RenderScenePicture({64, 64, 1, 1, 2, 9}, &picture), 0);
  // The sphere is lit from the upper right, its lower left in the ambient
  // light only; the wall holds the sphere's shadow to the lower left.
  EXPECT_GT(picture.At(38, 26, 0), picture.At(24, 40, 0));
  EXPECT_GT(picture.At(24, 40, 0), 0);

  ExpectReviewedPicture(picture, "smooth_sphere_spot", "1%", 0.005);
}

}  // namespace
