// Whole renders through the off-screen driver, pre-pass included, with
// reflecting objects: the frame looks up environment pictures per pixel.
// Judged by ImageMagick against reviewed pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "pov_scene.h"
#include "recording_services.h"
#include "render/background.h"
#include "render/map_application.h"
#include "render/object_state.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "solids/edge_smoothing.h"
#include "golden_scenes.h"
#include "reviewed_picture.h"
#include "scene_picture.h"

#include <qndtest/outside_tools.h>

namespace {

using render_test::ExpectReviewedPicture;

class ReflectionPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ASSERT_EQ(golden_scene::PrepareCameraScene(), 0);
  }
  void TearDown() override {
    ResetRendererGlobals();
    ResetObjectRenderState();
    GeometryFixture::TearDown();
  }
};

TEST_F(ReflectionPicturesTest, AMirrorFinishedSphereOverAMirrorFloor) {
  const golden_scene::Rendered made = golden_scene::MirrorSphereFloor();
  ASSERT_EQ(made.result, 0);
  const ScenePicture& picture = made.picture;
  const ImageHandle::Entry& mirror = *made.second;
  // The mirror picture covers the floor's part of the screen, widened.
  int size[2] = {0, 0};
  mirror.image->GetSize(size);
  EXPECT_EQ(size[0], 64);
  EXPECT_GT(size[1], 20);
  EXPECT_LT(size[1], 48);
  // Near the top of the sphere the sky (blue over red), near its bottom the
  // ground's orange (red over blue); one fixed look-up or the picture's
  // average would show one colour.
  EXPECT_GT(picture.At(32, 20, 2), picture.At(32, 20, 0) + 60);
  EXPECT_GT(picture.At(32, 38, 0), picture.At(32, 38, 2) + 60);
  // Beneath the sphere on the floor its reflection, orange; the floor
  // beside it mirrors the empty scene; above, the background.
  EXPECT_GT(picture.At(32, 50, 0), picture.At(32, 50, 2) + 30);
  EXPECT_LT(picture.At(4, 50, 0) + picture.At(4, 50, 1) + picture.At(4, 50, 2), 30);
  EXPECT_EQ(picture.At(32, 2, 2), 0x50);
  ExpectReviewedPicture(picture, "mirror_sphere_floor", "1%", 0.005);
}

// ImageMagick's mean red, green and blue (0..255) of a region of the picture.
std::vector<double> MeanColour(const ScenePicture& picture, const std::string& crop) {
  const std::string file = render_test::TempPath("mean.ppm");
  EXPECT_TRUE(WritePpm(picture, file));
  const std::string figures = render_test::CommandOutput(
      "convert '" + file + "' -crop " + crop + " +repage -format '%[fx:mean.r*255] %[fx:mean.g*255] %[fx:mean.b*255]' info:");
  std::remove(file.c_str());
  std::vector<double> mean(3, -1);
  std::sscanf(figures.c_str(), "%lf %lf %lf", &mean[0], &mean[1], &mean[2]);
  return mean;
}

TEST_F(ReflectionPicturesTest, AGoldSphereReflectsItsPictureInGold) {
  // A metal of full highlight strength takes no diffuse light and gives the
  // ambient's share to its reflection: a plain grey 200 picture comes back
  // as 200 x gold / 256 where the sphere faces the eye, brighter toward the
  // rim, never the complement of the gold.
  QND_REQUIRE_PROGRAMS("convert");
  std::vector<ModelVertex> vertices;
  std::vector<std::vector<std::uint16_t>> polygons;
  golden_scene::Sphere(16, 24, 40, 0, false, &vertices, &polygons);
  const std::uint8_t gold[4] = {255, 188, 86, 0};
  const std::int16_t sphere = golden_scene::Mesh(vertices, polygons, gold, 3);
  GetObjectRecord(sphere)->surfaceLevel = 1.0f;
  ImageHandle::Entry grey;
  grey.image = std::make_unique<ImageBuffer>(ImageDesc{16, 16, PixelFormat(pixel_code::kRgba32)});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = static_cast<ImageBuffer*>(grey.image.get())->GetPixelAddress(x, y);
      p[0] = p[1] = p[2] = 200;
      p[3] = 255;
    }
  grey.valid = true;
  ASSERT_TRUE(golden_scene::Link(sphere, 1, &grey));
  const ScenePicture picture = golden_scene::RenderThroughOffscreen(64, 64);
  ASSERT_FALSE(picture.rgb.empty());
  const std::vector<double> centre = MeanColour(picture, "8x8+28+28");
  for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(centre[ch], 200.0 * gold[ch] / 256, 6) << ch;
  const std::vector<double> whole = MeanColour(picture, "16x16+24+24");
  EXPECT_GT(whole[0], whole[1]);
  EXPECT_GT(whole[1], whole[2]);
  EXPECT_GT(whole[0], 150) << "a bright metal, not a dark one";
}

}  // namespace

namespace {

TEST_F(ReflectionPicturesTest, AGlassCubeBeforeAChequeredQuadRefractsTheChequers) {
  const golden_scene::Rendered made = golden_scene::GlassCubeChequers();
  ASSERT_EQ(made.result, 0);
  const ScenePicture& picture = made.picture;
  const ImageHandle::Entry& automatic = *made.first;

  // The automatic picture was made for the cube's box: the quad straight
  // ahead of the cube's centre lies across the panorama's seam, its two
  // ends in the first and last columns, nothing behind in the middle.
  int size[2] = {0, 0};
  automatic.image->GetSize(size);
  ASSERT_GT(size[0], 16);
  auto* panorama = static_cast<ImageBuffer*>(automatic.image.get());
  const auto lit = [&](int x, int y) {
    const std::uint8_t* p = panorama->GetPixelAddress(x, y);
    return p[0] + p[1] + p[2];
  };
  EXPECT_GT(lit(0, size[1] / 2), 200);
  EXPECT_GT(lit(size[0] - 4, size[1] / 2), 200);
  EXPECT_EQ(lit(size[0] / 2, size[1] / 2), 0);
  // Through the glass both colours of the chequers are seen, bent, dimmed
  // by the glass's own share of the pixel.
  int reds = 0, lights = 0;
  for (int y = 24; y < 40; ++y)
    for (int x = 24; x < 40; ++x) {
      reds += picture.At(x, y, 0) > picture.At(x, y, 1) + 50;
      lights += picture.At(x, y, 1) > 110 && picture.At(x, y, 2) > 100;
    }
  EXPECT_GT(reds, 10);
  EXPECT_GT(lights, 10);
  ExpectReviewedPicture(picture, "glass_cube_chequers", "1%", 0.005);
}

}  // namespace


namespace {

// The pictures' agreement in decibels, by ImageMagick; the crop, when given,
// is a geometry such as "69x69+47+30".
double Psnr(const std::string& ours, const std::string& theirs, const std::string& crop = "") {
  const std::string region = crop.empty() ? "" : "[" + crop + "]";
  const std::string figure =
      render_test::CommandOutput("compare -metric PSNR '" + ours + "'" + region + " '" + theirs + "'" + region + " null:");
  char* end = nullptr;
  const double db = std::strtod(figure.c_str(), &end);
  EXPECT_NE(end, figure.c_str()) << figure;
  return db;
}

TEST_F(ReflectionPicturesTest, AGlassCubeAgreesWithPovRaysRenderOfTheExportedScene) {
  // The chequered quad behind the glass cube, the cube faceted as a modelled
  // cube is, drawn by us and by POV-Ray from the exported scene (the glass
  // with interior ior 1.5), both anti-aliased and without gamma. The rays
  // that leave our glass look the quad up in the cube's environment picture,
  // which is coarser than the screen, through a sphere round the cube rather
  // than on the quad itself: the chequers seen through the cube agree but
  // are softer than POV-Ray's, by more than the quad around them.
  QND_REQUIRE_PROGRAMS("povray", "compare");
  constexpr int kWidth = 160, kHeight = 120;
  ImageHandle::Entry automatic;
  const std::int16_t cube = golden_scene::ChequeredQuadAndGlassCube(&automatic, true);
  ASSERT_GE(cube, 0);
  const ScenePicture picture = golden_scene::RenderThroughOffscreen(kWidth, kHeight);
  const std::string mine = render_test::TempPath("glass_cube_ours.ppm"),
                    scene = render_test::TempPath("glass_cube.pov"), peer = render_test::TempPath("glass_cube_pov.ppm");
  ASSERT_TRUE(WritePpm(picture, mine));
  ASSERT_TRUE(WritePovScene(scene, ActiveCameraPovView(kWidth, kHeight)));
  {
    std::ifstream written(scene);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("interior { ior 1.5 }"), std::string::npos);
  }
  std::filesystem::remove(peer);
  const std::string command = "povray -D +FP File_Gamma=1.0 +A0.3 +AM2 +R3 +W" + std::to_string(kWidth) + " +H" +
                              std::to_string(kHeight) + " +I'" + scene + "' +O'" + peer + "'";
  const std::string log = render_test::CommandOutput(command);
  ASSERT_TRUE(std::filesystem::exists(peer)) << log;

  // The cube's box: where the picture changes when the cube is hidden.
  GetObjectRecord(cube)->flags &= ~kObjectDrawn;
  const ScenePicture bare = golden_scene::RenderThroughOffscreen(kWidth, kHeight);
  int box[4] = {kWidth, kHeight, -1, -1};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c)
        if (picture.At(x, y, c) != bare.At(x, y, c)) {
          box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
          box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
        }
  ASSERT_GT(box[2] - box[0], 40);
  ASSERT_GT(box[3] - box[1], 40);
  const std::string crop = std::to_string(box[2] - box[0] + 1) + "x" + std::to_string(box[3] - box[1] + 1) + "+" +
                           std::to_string(box[0]) + "+" + std::to_string(box[1]);
  const double whole = Psnr(mine, peer), glass = Psnr(mine, peer, crop);
  EXPECT_GE(whole, 20.0);
  EXPECT_GE(glass, 20.0) << "over the cube's box " << crop;
  EXPECT_GT(whole, glass);
  RecordProperty("psnr_whole_db", std::to_string(whole));
  RecordProperty("psnr_cube_db", std::to_string(glass));
}

}  // namespace
