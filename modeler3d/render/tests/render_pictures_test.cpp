// Whole frames of the software renderer: objects through the object pass,
// the flat polygon pass, the clip pipeline and the projection stage into the
// scan converter, lit by the scene's lights, judged by ImageMagick against
// reviewed pictures.
#include <gtest/gtest.h>

#include <qndtest/outside_tools.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "recording_services.h"
#include "images/image_base.h"
#include "images/image_producer.h"
#include "images/pixel_format.h"
#include "raster/frame_renderer.h"
#include "raster/raster_memory.h"
#include "render/background.h"
#include "render/pass_state.h"
#include "render/flat_pass.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "pov_scene.h"
#include "golden_scenes.h"
#include "reviewed_picture.h"
#include "glyph_rings.h"
#include "geometry/selection_manager.h"
#include "solids/apply_bevel.h"
#include "solids/mesh_builder.h"
#include "scene_picture.h"

namespace {

using render_test::CommandOutput;
using render_test::ExpectReviewedPicture;
using render_test::TempPath;

// A binary PPM given in base64, as the shell hands it over.
ScenePicture ReadPpm(const std::string& base64) {
  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  int bits = 0;
  std::uint32_t word = 0;
  for (const char c : base64) {
    const auto at = kDigits.find(c);
    if (at == std::string::npos) continue;
    word = (word << 6) | static_cast<std::uint32_t>(at);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((word >> bits) & 0xFF));
    }
  }
  ScenePicture picture;
  int maximum = 0, consumed = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &picture.width, &picture.height, &maximum, &consumed) != 3) return {};
  const auto size = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
  if (bytes.size() < static_cast<std::size_t>(consumed) + 1 + size) return {};
  picture.rgb.assign(bytes.begin() + consumed + 1, bytes.begin() + consumed + 1 + static_cast<std::ptrdiff_t>(size));
  return picture;
}

class RenderPicturesTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ResetRendererGlobals();
    ResetObjectRenderState();
    kept_ = golden_scene::KeptView();
    SetBackgroundValues(0, 0, 0, 0);
  }
  void TearDown() override {
    kept_.Restore();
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

  golden_scene::KeptView kept_;
};

TEST_F(RenderPicturesTest, AmbientOnlyFlatQuadMatchesTheReviewedPicture) {
  const golden_scene::Rendered made = golden_scene::FlatQuadAmbient();
  ASSERT_EQ(made.result, 0);
  const ScenePicture& picture = made.picture;
  const std::int16_t quad = made.object;
  // The flat object got its corner normals: the reversed polygon normal,
  // toward the eye for a polygon wound clockwise as the eye sees it.
  const std::int16_t model = GetObjectRecord(quad)->dataIndex;
  EXPECT_EQ(GetModelRecord(model)->flags & 0x4, 0x4u);
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(GetModelEdge(model, k)->edgeVector.z, -1.0f) << k;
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

  ExpectReviewedPicture(picture, "flat_quad_ambient");
}

}  // namespace

namespace {

constexpr std::uint32_t kObjectUnlit = 0x20000000;

// A cube of side 2 about the origin, its faces wound outward.
const std::vector<ModelVertex> kCubeVertices = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
const std::vector<std::vector<std::uint16_t>> kCubeFaces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                            {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

// A sphere of radius 1 in rings of quadrilaterals, triangles at the poles.
void SphereMesh(int rings, int segments, std::vector<ModelVertex>* vertices,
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

// Renders the scene ourselves and by POV-Ray at 160 x 120: at most 1% of
// the pixels may differ by more than half, and only at outlines.
void CompareWithPovRay(bool perspective) {
  SCOPED_TRACE(perspective ? "perspective" : "orthographic");
  PictureView ourView{160, 120, 1, 0.75, 4, 6};
  ourView.perspective = perspective;
  ourView.distance = 3;
  ScenePicture ours;
  ASSERT_EQ(RenderScenePicture(ourView, &ours), 0);
  const std::string name = std::string("render_cube_sphere_") + (perspective ? "perspective" : "orthographic");
  const std::string mine = TempPath(name + ".ppm"), scene = TempPath(name + ".pov"), peer = TempPath(name + ".png");
  ASSERT_TRUE(WritePpm(ours, mine));
  PovView view;
  view.halfWidth = 1;
  view.halfHeight = 0.75;
  view.perspective = perspective;
  view.distance = 3;
  ASSERT_TRUE(WritePovScene(scene, view));
  std::filesystem::remove(peer);
  CommandOutput("povray -D +FN +W160 +H120 -A +I'" + scene + "' +O'" + peer + "'");
  ASSERT_TRUE(std::filesystem::exists(peer)) << CommandOutput("povray -D +FN +W160 +H120 -A +I'" + scene + "' +O'" + peer + "'");
  const std::string differing = CommandOutput("compare -metric AE -fuzz 50% '" + mine + "' '" + peer + "' null:");
  EXPECT_LE(std::stoi(differing), 160 * 120 / 100) << differing;
  // Where the pictures differ by more than half, ours is at an outline: a
  // neighbour differs from the pixel by more than half too.
  const ScenePicture theirs = ReadPpm(CommandOutput("convert '" + peer + "' -strip ppm:- | base64 -w0"));
  ASSERT_EQ(theirs.rgb.size(), ours.rgb.size());
  for (int y = 1; y + 1 < 120; ++y)
    for (int x = 1; x + 1 < 160; ++x) {
      if (std::abs(ours.At(x, y, 0) - theirs.At(x, y, 0)) <= 127) continue;
      bool outline = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) outline |= std::abs(ours.At(x + dx, y + dy, 0) - ours.At(x, y, 0)) > 127;
      EXPECT_TRUE(outline) << "pixel " << x << ", " << y << " differs inside a surface";
    }
  // Both draw white objects: the bulk of the picture agrees, not just the black.
  int lit = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) lit += ours.At(x, y, 0) == 255;
  EXPECT_GT(lit, 160 * 120 / 10);
}

TEST_F(RenderPicturesTest, CubeAndSphereAgreeWithPovRayOnAllButEdgePixels) {
  QND_REQUIRE_PROGRAMS("povray", "compare");
  AmbientLight(255);
  const std::uint8_t white[4] = {255, 255, 255, 0};
  const std::int16_t cube = Mesh(kCubeVertices, kCubeFaces, white);
  std::vector<ModelVertex> vertices;
  std::vector<std::vector<std::uint16_t>> polygons;
  SphereMesh(16, 24, &vertices, &polygons);
  const std::int16_t sphere = Mesh(vertices, polygons, white);
  for (const std::int16_t handle : {cube, sphere}) GetObjectRecord(handle)->flags |= kObjectUnlit;
  Matrix4& box = GetObjectRecord(cube)->transform;
  box.Scale(0.3, 0.3, 0.3);
  box.RotateX(30);
  box.RotateY(40);
  box.Translate(-0.45, 0.05, -5);
  Matrix4& ball = GetObjectRecord(sphere)->transform;
  ball.Scale(0.4, 0.4, 0.4);
  ball.Translate(0.5, -0.1, -5);

  CompareWithPovRay(false);
  CompareWithPovRay(true);
}

}  // namespace

namespace {

int LitPixels(const ScenePicture& picture) {
  int lit = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); i += 3) lit += picture.rgb[i] != 0;
  return lit;
}

struct ObjectCase {
  const char* what;
  std::uint8_t transparency;
  float highlight;
  bool unlit;
  float x;       // the quad's centre
  float zNear;   // depth of its lower edge
  float zFar;    // depth of its upper edge
  bool insideOnly;
  bool reversed;
  int polygons;  // main polygons left counted
  bool drawn;
};

TEST_F(RenderPicturesTest, ObjectsAreDrawnRejectedOrClippedWhole) {
  AmbientLight(255);
  const ObjectCase cases[] = {
      {"opaque", 0, 0, false, 0, 5, 5, false, false, 1, true},
      {"transparent without highlight", 254, 0.0156f, false, 0, 5, 5, false, false, 0, false},
      {"transparent with the least highlight", 254, 0.01568f, false, 0, 5, 5, false, false, 1, true},
      {"transparent, highlight, unlit", 255, 0.5f, true, 0, 5, 5, false, false, 0, false},
      {"right of the window", 0, 0, false, 3, 5, 5, false, false, 0, false},
      {"straddling the near plane", 0, 0, false, 0, 0.5f, 5, false, false, 1, true},
      {"wholly nearer than the near limit", 0, 0, false, 0, 0.5f, 1, false, false, 0, false},
      {"inside only, facing the eye", 0, 0, false, 0, 5, 5, true, false, 0, false},
      {"inside only, facing away", 0, 0, false, 0, 5, 5, true, true, 1, true},
  };
  for (const ObjectCase& c : cases) {
    ASSERT_EQ(ResetModelStore(), 0);
    AmbientLight(255);
    const std::uint8_t colour[4] = {255, 255, 255, c.transparency};
    // Wound clockwise as the eye sees it, its normal facing the eye, unless reversed.
    const std::int16_t quad = Mesh({{c.x - 0.5f, -0.5f, -c.zNear}, {c.x - 0.5f, 0.5f, -c.zFar},
                                    {c.x + 0.5f, 0.5f, -c.zFar}, {c.x + 0.5f, -0.5f, -c.zNear}},
                                   {c.reversed ? std::vector<std::uint16_t>{3, 2, 1, 0} : std::vector<std::uint16_t>{0, 1, 2, 3}},
                                   colour);
    ObjectRecord* object = GetObjectRecord(quad);
    object->surfaceLevel = c.highlight;
    if (c.unlit) object->flags |= kObjectUnlit;
    if (c.insideOnly) object->flags |= 0x80;
    InsideOnlyOption = c.insideOnly;
    FramePolygonCount = 0;
    ScenePicture picture;
    ASSERT_EQ(RenderScenePicture({32, 32, 1, 1, 0, 6}, &picture), 0) << c.what;
    EXPECT_EQ(FramePolygonCount, c.polygons) << c.what;
    EXPECT_EQ(LitPixels(picture) > 0, c.drawn) << c.what;
  }
  InsideOnlyOption = 0;
}

TEST_F(RenderPicturesTest, AQuadCutByTheNearPlaneKeepsItsFarPart) {
  AmbientLight(255);
  const std::uint8_t white[4] = {255, 255, 255, 0};
  // Depth runs from 0.5 at the bottom to 2.5 at the top; the near limit is
  // at 1.5, half way up.
  Mesh({{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -2.5f}, {0.5f, 0.5f, -2.5f}, {0.5f, -0.5f, -0.5f}}, {{0, 1, 2, 3}}, white);
  ScenePicture picture;
  ASSERT_EQ(RenderScenePicture({32, 32, 1, 1, 0, 3}, &picture), 0);
  EXPECT_EQ(NoClipping, 0);
  EXPECT_EQ(picture.At(16, 10, 0), 255) << "upper half, beyond the near limit";
  EXPECT_EQ(picture.At(16, 20, 0), 0) << "lower half, nearer than the limit";
  EXPECT_EQ(LitPixels(picture), 16 * 8);
}

}  // namespace

namespace {

TEST_F(RenderPicturesTest, ADistantLightAlongTheViewLightsEachPolygonByItsAngle) {
  AmbientLight(0);
  ASSERT_GE(WhiteLightAlongTheView(), 0);
  const std::uint8_t white[4] = {255, 255, 255, 0};
  // Two squares side by side: the left one faces the eye, the right one is
  // turned 60 degrees about its horizontal axis.
  const std::vector<ModelVertex> square = {{-0.3f, -0.3f, 0}, {0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}};
  const std::int16_t facing = Mesh(square, {{0, 1, 2, 3}}, white);
  const std::int16_t turned = Mesh(square, {{3, 2, 1, 0}}, white);
  for (const std::int16_t handle : {facing, turned}) GetObjectRecord(handle)->surfaceLevel = 0;
  GetObjectRecord(facing)->transform.Translate(-0.5, 0, -5);
  Matrix4& turn = GetObjectRecord(turned)->transform;
  turn.RotateX(60);
  turn.Translate(0.5, 0, -5);
  ScenePicture picture;
  ASSERT_EQ(RenderScenePicture({64, 32, 1, 0.5, 4, 6}, &picture), 0);
  EXPECT_EQ(picture.At(16, 16, 0), 255) << "full light along the normal";
  EXPECT_EQ(picture.At(48, 16, 0), 127) << "half the light at 60 degrees, whichever way the polygon is wound";
  EXPECT_EQ(picture.At(2, 2, 0), 0) << "no ambient light on the background";
}

// A flat-shaded square ring, built as a glyph with a hole is: the hole's
// contour carries its outline's light, so every span of the cap, between
// two outline edges or an outline edge and a hole edge, is one colour.
TEST_F(RenderPicturesTest, AFlatCapWithAHoleIsOneColourAcrossTheHole) {
  AmbientLight(60);
  ASSERT_GE(WhiteLightAlongTheView(), 0);
  MeshBuilder builder;
  for (const float half : {0.8f, 0.4f}) {
    builder.BeginContour();
    for (const auto& [x, y] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}})
      builder.AddPoint({x, y, 0});
    builder.EndContour();
  }
  ASSERT_EQ(builder.Build(17, 0), 0);
  ObjectRecord* ring = GetObjectRecord(builder.lastObject);
  ring->transform.SetIdentity();
  ring->transform.RotateX(30);
  ring->transform.Translate(0, 0, -5);
  ring->flags = (ring->flags & ~kObjectShadingMask) | kObjectDrawn;
  ring->surfaceLevel = 0;
  const std::uint8_t green[4] = {0, 200, 0, 0};
  std::copy(green, green + 4, ring->color);
  ScenePicture picture;
  ASSERT_EQ(RenderScenePicture({64, 64, 1, 1, 4, 6}, &picture), 0);
  // Rows through the cap above, beside and below the hole, two pixels in
  // from every edge.
  int low = 255, high = 0, pixels = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 2; x < 62; ++x) {
      bool inside = true;
      for (int dy = -2; dy <= 2 && inside; ++dy)
        for (int dx = -2; dx <= 2 && inside; ++dx) inside = y + dy >= 0 && y + dy < 64 && picture.At(x + dx, y + dy, 1) != 0;
      if (!inside) continue;
      ++pixels;
      low = std::min<int>(low, picture.At(x, y, 1));
      high = std::max<int>(high, picture.At(x, y, 1));
    }
  EXPECT_GT(pixels, 800);
  EXPECT_LE(high - low, 2) << low << " to " << high;
  EXPECT_EQ(picture.At(32, 32, 1), 0) << "the hole stays open";
}

// Bevelled DejaVu Sans "O", "B", "8" and "@" side by side, tilted 20
// degrees, in a white light along the view, each shaded flat, smoothly and
// per pixel, beside POV-Ray tracing the same mesh (caps with holes as
// polygons with holes). No ambient light: ours mixes it into the diffuse
// share, POV-Ray adds it. Flat, the front caps are one colour, holes and all.
TEST_F(RenderPicturesTest, BevelledGlyphsWithHolesAgreeWithPovRayInEveryShadingMode) {
  QND_REQUIRE_PROGRAMS("povray", "compare");
  AmbientLight(0);
  ASSERT_GE(WhiteLightAlongTheView(), 0);
  const char* const font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  BevelStyle style{};
  style.bevel_outlinePt[0] = {-1.5708f, 12};
  style.bevel_outlinePt[1] = {-0.785398f, 2};
  style.bevel_numLayers = 2;
  style.partMode = 1;
  style.bevelSize = 2;
  style.depth = 12;
  // Bevels are built in the view's outline space.
  InitViewAndCamera();
  UpdateViewMatrix();
  UpdateCameraMatrix();
  std::vector<std::int16_t> glyphs;
  double x = -130;
  for (const char c : {'O', 'B', '8', '@'}) {
    double width = 0;
    const std::vector<glyph_rings::Ring> rings = glyph_rings::CharacterRings(font, static_cast<unsigned char>(c), 72, 8, &width);
    ASSERT_FALSE(rings.empty()) << c;
    MeshBuilder builder;
    ASSERT_EQ(glyph_rings::BuildRings(builder, rings), 0);
    TheSelectionManager().Reset();
    TheSelectionManager().Select(builder.lastObject, 1);
    // Apply Bevel classifies the edges: the glyph is smoothed by groups.
    ASSERT_EQ(ApplyBevelToSelection(style, 0, 0), 1);
    ObjectRecord* glyph = GetObjectRecord(builder.lastObject);
    glyph->flags |= kObjectMixedSmoothing;
    glyph->transform.SetIdentity();
    glyph->transform.RotateX(-20);
    glyph->transform.Translate(x, -25, -500);
    glyph->surfaceLevel = 0;
    const std::uint8_t colour[4] = {90, 200, 140, 0};
    std::copy(colour, colour + 4, glyph->color);
    glyphs.push_back(builder.lastObject);
    x += width + 12;
  }
  constexpr int kWidth = 320, kHeight = 120;
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE("shading mode " + std::to_string(mode));
    for (const std::int16_t handle : glyphs) {
      ObjectRecord* glyph = GetObjectRecord(handle);
      glyph->flags = (glyph->flags & ~kObjectShadingMask) | kObjectDrawn | (static_cast<std::uint32_t>(mode) << 1);
      // Flat, every polygon shows its own plane's light.
      if (mode == 0)
        for (int p = 0; p < GetModelRecord(glyph->dataIndex)->polygonCount; ++p)
          GetModelPolygon(glyph->dataIndex, p)->flags |= 0x20;
    }
    ScenePicture ours;
    ASSERT_EQ(RenderScenePicture({kWidth, kHeight, 140, 52.5, 460, 540}, &ours), 0);
    const std::string name = "bevelled_glyphs_" + std::to_string(mode);
    const std::string mine = TempPath(name + ".ppm"), scene = TempPath(name + ".pov"), peer = TempPath(name + ".png");
    ASSERT_TRUE(WritePpm(ours, mine));
    PovView view;
    view.halfWidth = 140;
    view.halfHeight = 52.5;
    ASSERT_TRUE(WritePovScene(scene, view));
    std::filesystem::remove(peer);
    const std::string command = "povray -D +FN File_Gamma=1.0 +A0.3 +AM2 +R3 +W" + std::to_string(kWidth) + " +H" +
                                std::to_string(kHeight) + " +I'" + scene + "' +O'" + peer + "'";
    const std::string log = CommandOutput(command);
    ASSERT_TRUE(std::filesystem::exists(peer)) << log;
    const std::string figure = CommandOutput("compare -metric PSNR '" + mine + "' '" + peer + "' null:");
    char* end = nullptr;
    const double db = std::strtod(figure.c_str(), &end);
    ASSERT_NE(end, figure.c_str()) << figure;
    EXPECT_GE(db, 30.0) << figure;
    RecordProperty("psnr_db_mode_" + std::to_string(mode), std::to_string(db));
    if (mode != 0) continue;
    // The front caps face the light at 20 degrees: their pixels, two in from
    // every edge, all have the cap's one colour.
    int low = 255, high = 0, pixels = 0;
    const int cap = ours.At(kWidth / 8, kHeight / 2, 1);
    for (int y = 2; y + 2 < kHeight; ++y)
      for (int px = 2; px + 2 < kWidth; ++px) {
        bool inside = true;
        for (int dy = -2; dy <= 2 && inside; ++dy)
          for (int dx = -2; dx <= 2 && inside; ++dx) inside = std::abs(ours.At(px + dx, y + dy, 1) - cap) <= 40;
        if (!inside) continue;
        ++pixels;
        low = std::min<int>(low, ours.At(px, y, 1));
        high = std::max<int>(high, ours.At(px, y, 1));
      }
    EXPECT_GT(pixels, 2000);
    EXPECT_LE(high - low, 4) << low << " to " << high << " about " << cap;
  }
}

}  // namespace

namespace {

// A picture that keeps the rows it is sent, blue, green, red, alpha.
class RowPicture : public ImageBase {
 public:
  RowPicture(int width, int height) : width_(width), rows(static_cast<std::size_t>(height)) {}
  void GetSize(int size[2]) override {
    size[0] = width_;
    size[1] = static_cast<int>(rows.size());
  }
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override {
    ASSERT_EQ(format->GetCode(), pixel_code::kRgba32);
    rows.at(static_cast<std::size_t>(rect->top)).assign(row, row + 4 * (rect->right - rect->left));
  }
  int width_;
  std::vector<std::vector<std::uint8_t>> rows;
};

class FixedProducer : public ImageProducer {
 public:
  FixedProducer(int width, int height) : width_(width), height_(height) {}
  void GetBounds(Rect* out) override { *out = Rect{0, 0, width_, height_}; }
  int Produce() override { return 0; }

 private:
  int width_;
  int height_;
};

TEST_F(RenderPicturesTest, BuiltInStagesSendTheRowsToTheDisplayProducersPictures) {
  AmbientLight(255);
  const std::uint8_t green[4] = {0, 200, 0, 0};
  Mesh({{-0.5f, -1, -5}, {0.5f, -1, -5}, {0.5f, 0, -5}, {-0.5f, 0, -5}}, {{0, 1, 2, 3}}, green);
  FixedProducer producer(16, 8);
  RowPicture picture(16, 8);
  producer.AddConsumer(&picture, 0);
  ActiveDisplayProducer = &producer;
  PrepareSceneFrame({16, 8, 1, 1, 4, 6});
  for (std::uint32_t h = 1; h < ObjectTable.count; ++h) PushBucketEntry(&ObjectBuckets[0], h);
  const int result = RenderFrameRows();
  ResetFrameTables();
  ActiveDisplayProducer = nullptr;
  ASSERT_EQ(result, 0);
  for (const auto& row : picture.rows) ASSERT_EQ(row.size(), 16u * 4);
  // The square covers the lower half, the middle columns: the picture's
  // rows run from the top.
  EXPECT_EQ(picture.rows[6][4 * 8 + 1], 200);
  EXPECT_EQ(picture.rows[6][4 * 8 + 2], 0);
  EXPECT_EQ(picture.rows[6][4 * 8 + 3], 255) << "opaque";
  EXPECT_EQ(picture.rows[1][4 * 8 + 1], 0) << "the upper half stays background";
  EXPECT_EQ(picture.rows[6][4 * 1 + 1], 0);
}

}  // namespace

#include "geometry/link_records.h"
#include "geometry/object_matrices.h"
#include "geometry/vector_records.h"
#include "images/image_buffer.h"
#include "render/map_application.h"
#include "render/map_fixed.h"

namespace {

// The fixture's kept view puts the working area back too.
class MappedQuadTest : public RenderPicturesTest {
 protected:
  // The shared mapped quad, its camera as the reviewed picture shows it.
  std::int16_t MappedQuad(std::uint32_t shadingMode) {
    const std::int16_t quad = golden_scene::MappedQuad(shadingMode, &picture_, &map_);
    EXPECT_GE(quad, 0);
    EXPECT_NEAR(ViewXMax, 1, 1e-6);
    EXPECT_NEAR(ViewYMax, 1, 1e-6);
    return quad;
  }
  std::vector<int> Rgb(const ScenePicture& shot, int x, int y) {
    return {shot.At(x, y, 0), shot.At(x, y, 1), shot.At(x, y, 2)};
  }

  ImageHandle::Entry picture_;
  LinkRecord map_{};
};

TEST_F(MappedQuadTest, PictureMappedQuadMatchesTheReviewedPictureExactly) {
  const golden_scene::Rendered made = golden_scene::MappedQuadPicture(&map_);
  ASSERT_EQ(made.result, 0);
  const std::int16_t quad = made.object;
  const ImageHandle::Entry& picture = *made.first;
  const ScenePicture& shot = made.picture;
  EXPECT_NEAR(ViewXMax, 1, 1e-6);
  EXPECT_NEAR(ViewYMax, 1, 1e-6);
  double lens = 0;
  GetCameraLens(&lens);
  EXPECT_EQ(std::bit_cast<float>(map_.values837to838[0]), static_cast<float>(lens)) << "the projection camera's lens";
  const std::int16_t model = GetObjectRecord(quad)->dataIndex;
  ASSERT_EQ(GetModelRecord(model)->linkCount, 1);
  EXPECT_EQ(picture.image->mapFlags.GetUseCount(), 1);
  // The corners at pixels 8 and 56 of the 63-pixel-wide area: u and v of
  // 8 / 63 and 56 / 63 in 16.16.
  for (int k = 0; k < 4; ++k) {
    const ModelNormal* words = GetModelNormal(model, GetModelEdge(model, k)->vectorIndex);
    std::uint32_t uv[2];
    std::memcpy(uv, words, sizeof uv);
    EXPECT_EQ(uv[0], k < 2 ? 0x2082u : 0xE38Eu) << k;
    EXPECT_EQ(uv[1], k == 0 || k == 3 ? 0x2082u : 0xE38Eu) << k;
  }

  EXPECT_EQ(shot.At(2, 2, 0), 0) << "outside the quad stays background";
  // Texels 2 to 14 of the picture, four pixels each, upright: the diagonal's
  // ends in the quad's corners, each quadrant's colour in its quarter.
  EXPECT_EQ(Rgb(shot, 8, 8), (std::vector<int>{255, 255, 0}));
  EXPECT_EQ(Rgb(shot, 55, 55), (std::vector<int>{255, 255, 0}));
  EXPECT_EQ(Rgb(shot, 20, 12), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(Rgb(shot, 50, 12), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(Rgb(shot, 12, 50), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(Rgb(shot, 40, 50), (std::vector<int>{255, 255, 255}));

  ExpectReviewedPicture(shot, "mapped_quad");
}

TEST_F(MappedQuadTest, AntiAliasedQuadsShowTheirPictureInEveryShadingMode) {
  // Lit by the ambient light alone, the quad shows its picture through the
  // sub-pixel bands and their layers: flat, and per vertex (Gouraud) and
  // per pixel through the smooth path.
  for (const std::uint32_t mode : {0u, 1u, 2u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(ResetModelStore(), 0);
    MappedQuad(mode);
    ScenePicture shot;
    ASSERT_EQ(RenderScenePicture({64, 64, 1, 1, 0, 10}, &shot), 0);
    EXPECT_EQ(Rgb(shot, 2, 2), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Rgb(shot, 20, 12), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(Rgb(shot, 50, 12), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(Rgb(shot, 12, 50), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(Rgb(shot, 40, 50), (std::vector<int>{255, 255, 255}));
  }
}

}  // namespace

namespace {

TEST_F(MappedQuadTest, ATiltedQuadInPerspectiveGivesItsNearHalfMoreRows) {
  // The mapped quad turned 50 degrees about its horizontal axis, its upper
  // edge toward the eye: down a column of the left half the picture's upper
  // half (red, crossed by the yellow diagonal) covers more rows than its
  // lower half (blue), in the flat and the per-pixel path alike.
  for (const std::uint32_t mode : {0u, 2u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(ResetModelStore(), 0);
    const std::int16_t quad = MappedQuad(mode);
    Matrix4& transform = GetObjectRecord(quad)->transform;
    transform.SetIdentity();
    transform.Translate(0, 0, 5);
    transform.RotateX(50);
    transform.Translate(0, 0, -5);
    ScenePicture shot;
    PictureView view{64, 64, 1, 1, 2, 10};
    view.perspective = true;
    view.distance = 5;
    ASSERT_EQ(RenderScenePicture(view, &shot), 0);
    int upper = 0, lower = 0;
    for (int y = 0; y < 64; ++y) {
      const std::vector<int> pixel = Rgb(shot, 24, y);
      upper += pixel[0] == 255 && pixel[2] == 0;
      lower += pixel == std::vector<int>{0, 0, 255};
    }
    EXPECT_GE(upper, lower + 3) << upper << " rows above, " << lower << " below";
    EXPECT_GT(lower, 8);
  }
}

}  // namespace
