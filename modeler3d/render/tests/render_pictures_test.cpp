// Whole frames of the software renderer: objects through the object pass,
// the flat polygon pass, the clip pipeline and the projection stage into the
// scan converter, lit by the scene's lights, judged by ImageMagick against
// reviewed pictures.
#include <gtest/gtest.h>

#include <qndtest/outside_tools.h>

#include <cstdio>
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
#include "scene_picture.h"

namespace {

std::string Capture(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

std::string TempPath(const std::string& name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  return (tmp ? std::string(tmp) : std::filesystem::temp_directory_path().string()) + "/" + name;
}

class RenderPicturesTest : public GeometryFixture {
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
  // Object 0 as the scene's ambient light of the given level.
  static void AmbientLight(std::uint8_t level) {
    ASSERT_GT(ObjectTable.count, 0u) << "a fresh store holds object 0";
    ObjectRecord* ambient = GetObjectRecord(0);
    SetObjectKind(*ambient, kKindAmbientLight);
    ambient->flags |= kObjectDrawn;
    ambient->color[0] = ambient->color[1] = ambient->color[2] = level;
  }
  static std::int16_t Mesh(const std::vector<ModelVertex>& vertices,
                           const std::vector<std::vector<std::uint16_t>>& polygons, const std::uint8_t colour[4]) {
    const BuiltModel built = BuildModel(vertices, polygons);
    ObjectRecord* object = GetObjectRecord(built.object);
    object->transform.SetIdentity();
    object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn;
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

TEST_F(RenderPicturesTest, AmbientOnlyFlatQuadMatchesTheReviewedPicture) {
  AmbientLight(255);
  const std::uint8_t orange[4] = {255, 128, 0, 0};
  // Corners off the pixel grid: x from 7.2 to 25.6, y from 9.6 to 23.2 on
  // the 32 x 32 picture (one unit of camera space is 16 pixels), taken to
  // whole quarter pixels: 7, 25.5, 9.5 and 23.
  Mesh({{-0.55f, -0.4f, 5}, {0.6f, -0.4f, 5}, {0.6f, 0.45f, 5}, {-0.55f, 0.45f, 5}}, {{0, 1, 2, 3}}, orange);
  ScenePicture picture;
  ASSERT_EQ(RenderScenePicture(32, 32, 4, 6, &picture), 0);
  // The interior takes the ambient light's colour times the object's exactly.
  EXPECT_EQ(picture.At(16, 16, 0), 255);
  EXPECT_EQ(picture.At(16, 16, 1), 128);
  EXPECT_EQ(picture.At(16, 16, 2), 0);
  EXPECT_EQ(picture.At(2, 2, 0), 0) << "outside stays background";
  EXPECT_EQ(picture.At(29, 29, 1), 0);
  // Edges blend by whole sub-pixel coverage: half a column, half a row and
  // a quarter at their corner.
  EXPECT_EQ(picture.At(7, 16, 0), 255);
  EXPECT_EQ(picture.At(25, 16, 0), 127);
  EXPECT_EQ(picture.At(25, 16, 1), 64);
  EXPECT_EQ(picture.At(16, 22, 0), 127);
  EXPECT_EQ(picture.At(25, 22, 0), 63);
  EXPECT_EQ(picture.At(16, 8, 0), 0);

  QND_REQUIRE_PROGRAMS("compare");
  const std::string snapshot = TempPath("render_flat_quad.ppm");
  ASSERT_TRUE(WritePpm(picture, snapshot));
  const std::string golden = std::string(RENDER_GOLDEN_DIR) + "/flat_quad_ambient.png";
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    ASSERT_EQ(Capture("convert '" + snapshot + "' '" + golden + "'"), "");
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(Capture("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << golden << " after a deliberate change of look";
}

}  // namespace
