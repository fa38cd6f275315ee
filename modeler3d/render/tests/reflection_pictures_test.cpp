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
#include "reviewed_picture.h"
#include "scene_picture.h"

#include <qndtest/outside_tools.h>

namespace {

using render_test::ExpectReviewedPicture;

constexpr std::uint32_t kObjectUnlit = 0x20000000;
constexpr std::uint32_t kLinkRefracting = 1u << 31;

class ReflectionPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ResetRendererGlobals();
    ResetObjectRenderState();
    PerspectiveOn = 1;
    ViewZoom = 1.0;
    ASSERT_EQ(InitViewAndCamera(), 0);
    UpdateViewMatrix();
    UpdateCameraMatrix();
    SetBackgroundValues(0, 0, 0, 0);
    ObjectRecord* ambient = GetObjectRecord(0);
    SetObjectKind(*ambient, kKindAmbientLight);
    ambient->flags |= kObjectDrawn;
    ambient->color[0] = ambient->color[1] = ambient->color[2] = 80;
  }
  void TearDown() override {
    ResetRendererGlobals();
    ResetObjectRenderState();
    GeometryFixture::TearDown();
  }
  static std::int16_t Mesh(const std::vector<ModelVertex>& vertices,
                           const std::vector<std::vector<std::uint16_t>>& polygons, std::uint32_t shading,
                           const std::uint8_t colour[4]) {
    const BuiltModel built = BuildModel(vertices, polygons);
    ComputeModelBoundingBox(built.model);
    ObjectRecord* object = GetObjectRecord(built.object);
    object->transform.SetIdentity();
    object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn | (shading << 1);
    std::copy(colour, colour + 4, object->color);
    return built.object;
  }
  // A map link of the kind, model-wide, onto the mesh, showing the whole
  // picture; extra flags and the refraction index in its last word.
  void Link(std::int16_t mesh, std::uint32_t kind, ImageHandle::Entry* picture, std::uint32_t extra = 0,
            float refraction = 0) {
    LinkRecord map{};
    map.flags = 0x2 | (kind << 8) | 0x40000 | extra;
    map.tail = std::bit_cast<std::uint32_t>(refraction);
    map.picture = picture;
    map.values816to819[1] = 0xFFFF;
    const std::int32_t whole[4] = {0, 0, 0xFFFF, 0xFFFF};
    std::copy(whole, whole + 4, map.quad813);
    std::copy(whole, whole + 4, map.quad814);
    LinkOwner(map) = static_cast<std::uint16_t>(mesh);
    CurrentObjectHandle = mesh;
    SetMapProjection(nullptr);
    EXPECT_TRUE(AttachMapToCurrentObject(map));
  }
  // An 8 x 8 chequered quad that lights itself, and before it a glass cube
  // (refraction index 1.5, most of its light let through) with an automatic
  // environment picture: the rays that leave the glass take the picture's
  // colour, the scene seen from the cube's centre. A faceted cube has its
  // edges classed as the modeller classes them: all sharp, its faces flat.
  std::int16_t ChequeredQuadAndGlassCube(ImageHandle::Entry* automatic, bool faceted) {
    std::vector<ModelVertex> corners;
    for (int j = 0; j <= 8; ++j)
      for (int i = 0; i <= 8; ++i) corners.push_back({-120.0f + 30 * i, -120.0f + 30 * j, -150});
    std::vector<std::vector<std::uint16_t>> dark, light;
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 8; ++i) {
        const auto at = [&](int a, int b) { return static_cast<std::uint16_t>(b * 9 + a); };
        ((i + j) % 2 ? dark : light).push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
      }
    const std::uint8_t red[4] = {200, 40, 40, 0}, cream[4] = {240, 230, 200, 0};
    GetObjectRecord(Mesh(corners, dark, 0, red))->flags |= kObjectUnlit;
    GetObjectRecord(Mesh(corners, light, 0, cream))->flags |= kObjectUnlit;
    const std::uint8_t glass[4] = {255, 255, 255, 200};
    const std::int16_t cube =
        Mesh({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}},
             {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}, 2, glass);
    if (faceted) {
      SetCurrentObject(cube);
      ClassifyMeshEdges(0);
    }
    Matrix4& t = GetObjectRecord(cube)->transform;
    t.Scale(30, 30, 30);
    t.RotateY(30);
    t.RotateX(20);
    automatic->image = std::make_unique<ImageBuffer>(ImageDesc{16, 16, PixelFormat(pixel_code::kRgba32)});
    automatic->valid = true;
    Link(cube, 3, automatic, kLinkRefracting, 1.5f);
    return cube;
  }
  // The whole render, pre-pass included, into a picture of the size.
  ScenePicture Render(int width, int height) {
    ImageBuffer out(ImageDesc{width, height, PixelFormat(pixel_code::kRgba32)});
    OffscreenBuffer buffer;
    buffer.Setup(2, 0, 256);
    buffer.AddConsumer(&out, 0);
    RenderOptions |= 0x2 | 0x4 | 0x8;
    EXPECT_EQ(buffer.Render(), 0);
    ScenePicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = out.GetPixelAddress(x, y);
        picture.rgb.insert(picture.rgb.end(), {p[2], p[1], p[0]});
      }
    return picture;
  }
};

// A sky picture over chequered ground, rows from the top.
std::unique_ptr<ImageHandle::Entry> SkyPicture() {
  auto entry = std::make_unique<ImageHandle::Entry>();
  auto buffer = std::make_unique<ImageBuffer>(ImageDesc{64, 32, PixelFormat(pixel_code::kRgba32)});
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = buffer->GetPixelAddress(x, y);
      if (y < 16) {
        p[0] = 255, p[1] = static_cast<std::uint8_t>(120 + 8 * y), p[2] = static_cast<std::uint8_t>(40 + 8 * y);
      } else {
        const bool dark = ((x / 8) + (y / 4)) % 2;
        p[0] = dark ? 20 : 60, p[1] = dark ? 60 : 160, p[2] = dark ? 120 : 230;
      }
      p[3] = 255;
    }
  entry->image = std::move(buffer);
  entry->valid = true;
  return entry;
}

void SphereMesh(int rings, int segments, double radius, double cy, std::vector<ModelVertex>* vertices,
                std::vector<std::vector<std::uint16_t>>* polygons) {
  vertices->push_back({0, static_cast<float>(cy - radius), 0});
  for (int r = 1; r < rings; ++r) {
    const double latitude = -1.5707963267948966 + 3.141592653589793 * r / rings;
    for (int s = 0; s < segments; ++s) {
      const double longitude = 6.283185307179586 * s / segments;
      vertices->push_back({static_cast<float>(radius * std::cos(latitude) * std::cos(longitude)),
                           static_cast<float>(cy + radius * std::sin(latitude)),
                           static_cast<float>(radius * std::cos(latitude) * std::sin(longitude))});
    }
  }
  vertices->push_back({0, static_cast<float>(cy + radius), 0});
  const auto at = [&](int ring, int s) { return static_cast<std::uint16_t>(1 + (ring - 1) * segments + s % segments); };
  const auto top = static_cast<std::uint16_t>(vertices->size() - 1);
  for (int s = 0; s < segments; ++s) {
    polygons->push_back({0, at(1, s), at(1, s + 1)});
    for (int r = 1; r + 1 < rings; ++r) polygons->push_back({at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)});
    polygons->push_back({at(rings - 1, s), top, at(rings - 1, s + 1)});
  }
}

TEST_F(ReflectionPicturesTest, AMirrorFinishedSphereOverAMirrorFloor) {
  // A black sphere of full highlight shows nothing but its reflection of
  // the user's picture: the sky on its upper half, the chequered ground
  // below. The floor is a flat mirror that shows its own colourless
  // reflection of the scene, lit by nothing: the sphere seen from below,
  // upside down beneath it, and black where it mirrors the empty scene.
  SetBackgroundValues(0x2000, 0x3000, 0x5000, 0);
  std::vector<ModelVertex> vertices;
  std::vector<std::vector<std::uint16_t>> polygons;
  SphereMesh(16, 24, 40, 10, &vertices, &polygons);
  const std::uint8_t black[4] = {0, 0, 0, 0};
  const std::int16_t sphere = Mesh(vertices, polygons, 2, black);
  GetObjectRecord(sphere)->surfaceLevel = 1.0f;
  const std::uint8_t grey[4] = {40, 40, 60, 0};
  const std::int16_t floor =
      Mesh({{-150, -40, -200}, {150, -40, -200}, {150, -40, 100}, {-150, -40, 100}}, {{0, 1, 2, 3}}, 0, grey);
  GetObjectRecord(floor)->flags |= kObjectUnlit;
  auto sky = SkyPicture();
  Link(sphere, 1, sky.get());
  ImageHandle::Entry mirror;
  mirror.image = std::make_unique<ImageBuffer>(ImageDesc{16, 16, PixelFormat(pixel_code::kRgba32)});
  mirror.valid = true;
  Link(floor, 2, &mirror);
  const ScenePicture picture = Render(64, 64);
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

}  // namespace

namespace {

TEST_F(ReflectionPicturesTest, AGlassCubeBeforeAChequeredQuadRefractsTheChequers) {
  ImageHandle::Entry automatic;
  ChequeredQuadAndGlassCube(&automatic, false);
  const ScenePicture picture = Render(64, 64);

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
  const std::int16_t cube = ChequeredQuadAndGlassCube(&automatic, true);
  const ScenePicture picture = Render(kWidth, kHeight);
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
  const ScenePicture bare = Render(kWidth, kHeight);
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
