// The smooth polygon path: encoded normals, polygons too small to draw,
// contours of dropped polygons and the inside-only rule.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/background.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "render/smooth_pass.h"
#include "scene_picture.h"

namespace {

class SmoothPassTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ResetRendererGlobals();
    ResetObjectRenderState();
    kept_ = {PerspectiveOn, CameraDistance, {ViewXMin, ViewXMax, ViewYMin, ViewYMax}, Viewport, RenderCameraMatrix,
             CameraMatrix};
    SetBackgroundValues(0, 0, 0, 0);
    ObjectRecord* ambient = GetObjectRecord(0);
    SetObjectKind(*ambient, kKindAmbientLight);
    ambient->flags |= kObjectDrawn;
    ambient->color[0] = ambient->color[1] = ambient->color[2] = 255;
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
  // A white mesh shaded per pixel, at depth 5 in front of the eye.
  static BuiltModel Smooth(const std::vector<ModelVertex>& vertices,
                           const std::vector<std::vector<std::uint16_t>>& polygons) {
    const BuiltModel built = BuildModel(vertices, polygons);
    ObjectRecord* object = GetObjectRecord(built.object);
    object->transform.SetIdentity();
    object->transform.Translate(0, 0, -5);
    object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn | (2u << 1);
    object->color[0] = object->color[1] = object->color[2] = 255;
    object->color[3] = 0;
    return built;
  }
  static int Lit(const ScenePicture& picture, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = x0; x < x1; ++x) n += picture.At(x, y, 0) != 0;
    return n;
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

TEST_F(SmoothPassTest, UnitComponentsEncodeAroundTheNormalScale) {
  EXPECT_EQ(EncodeNormal({1, 0, 0}), (std::array<std::uint16_t, 3>{16382, 8191, 8191}));
  EXPECT_EQ(EncodeNormal({0, -1, 0}), (std::array<std::uint16_t, 3>{8191, 0, 8191}));
  EXPECT_EQ(EncodeNormal({0.5f, 0, -0.5f}), (std::array<std::uint16_t, 3>{12286, 8191, 4096}));
}

TEST_F(SmoothPassTest, TwoSidedPolygonIsSkippedButItsSidesStillCount) {
  // Left triangle, a polygon of two sides, right triangle: the right one's
  // corners come after the two sides in the edge list.
  Smooth({{-0.9f, -0.5f, 0}, {-0.9f, 0.5f, 0}, {-0.1f, 0, 0}, {0.1f, 0, 0}, {0.9f, 0.5f, 0}, {0.9f, -0.5f, 0}},
         {{0, 1, 2}, {2, 3}, {3, 4, 5}});
  ScenePicture picture;
  ASSERT_EQ(RenderScenePicture({32, 32, 1, 1, 4, 6}, &picture), 0);
  EXPECT_EQ(SmoothPolygonsDropped, 1);
  EXPECT_GT(Lit(picture, 0, 16), 20);
  EXPECT_GT(Lit(picture, 16, 32), 20) << "the right triangle takes its own corners";
  EXPECT_EQ(picture.At(24, 16, 0), picture.At(8, 16, 0));
}

TEST_F(SmoothPassTest, ContourOfADroppedPolygonIsSkipped) {
  // A square facing the eye with a square hole; inside-only drawing drops
  // the square, and its hole must not be drawn as a polygon of its own.
  const BuiltModel built = Smooth({{-0.8f, -0.8f, 0}, {-0.8f, 0.8f, 0}, {0.8f, 0.8f, 0}, {0.8f, -0.8f, 0},
                                   {-0.3f, -0.3f, 0}, {0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}},
                                  {{0, 1, 2, 3}, {4, 5, 6, 7}});
  GetModelPolygon(built.model, 1)->flags |= 0x2;
  ScenePicture ring;
  ASSERT_EQ(RenderScenePicture({32, 32, 1, 1, 4, 6}, &ring), 0);
  EXPECT_GT(ring.At(4, 16, 0), 0);
  EXPECT_EQ(ring.At(16, 16, 0), 0) << "the contour is a hole";

  GetObjectRecord(built.object)->flags |= 0x80;
  InsideOnlyOption = 1;
  ScenePicture dropped;
  ASSERT_EQ(RenderScenePicture({32, 32, 1, 1, 4, 6}, &dropped), 0);
  EXPECT_EQ(Lit(dropped, 0, 32), 0);
  EXPECT_EQ(SmoothPolygonsDropped, 1);
}

}  // namespace
