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
#include "golden_scenes.h"
#include "reviewed_picture.h"
#include "scene_picture.h"

namespace {

using render_test::ExpectReviewedPicture;

class SmoothPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    kept_ = {PerspectiveOn, CameraDistance, {ViewXMin, ViewXMax, ViewYMin, ViewYMax}, Viewport, RenderCameraMatrix,
             CameraMatrix};
    golden_scene::PrepareOrthographicScene();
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
  struct Kept {
    int perspective;
    double distance;
    double view[4];
    ViewportRect viewport;
    Matrix4 render;
    Matrix4 camera;
  } kept_{};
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

}  // namespace
