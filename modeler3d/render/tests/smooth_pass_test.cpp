// The smooth polygon path: encoded normals, polygons too small to draw,
// contours of dropped polygons and the inside-only rule, lit vertex colours,
// projected-space normals and the ray scene of a refracting object.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "images/image_buffer.h"
#include "raster/ray_scene.h"
#include "raster/texture_span_stages.h"
#include "golden_scenes.h"
#include "recording_services.h"
#include "render/background.h"
#include "render/map_application.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "render/smooth_pass.h"
#include "render/vertex_light.h"
#include "solids/object_visibility.h"
#include "scene_picture.h"

namespace {

class SmoothPassTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ResetRendererGlobals();
    ResetObjectRenderState();
    kept_ = golden_scene::KeptView();
    SetBackgroundValues(0, 0, 0, 0);
    ObjectRecord* ambient = GetObjectRecord(0);
    SetObjectKind(*ambient, kKindAmbientLight);
    ambient->flags |= kObjectDrawn;
    ambient->color[0] = ambient->color[1] = ambient->color[2] = 255;
  }
  void TearDown() override {
    kept_.Restore();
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
  // Links an environment map (kind 1) of a small picture to every polygon of
  // the mesh, with zeroed coordinates: its link number.
  std::uint16_t LinkEnvironmentMap(const BuiltModel& mesh) {
    auto buffer = std::make_unique<ImageBuffer>();
    const PixelFormat format(pixel_code::kRgba32);
    EXPECT_EQ(buffer->Allocate(4, 4, &format, 1.0, 0), 0);
    picture_.image = std::move(buffer);
    picture_.valid = true;
    LinkRecord map{};
    map.flags = 0x2 | (1u << 8) | 0x40000;
    map.picture = &picture_;
    map.values816to819[1] = 0xFFFF;
    CurrentObjectHandle = mesh.object;
    SetMapProjection(nullptr);
    EXPECT_TRUE(AttachMapToCurrentObject(map));
    std::uint16_t number = 0;
    EXPECT_EQ(GetModelLinkIndex(mesh.model, 0, &number), 0);
    return number;
  }
  static int Lit(const ScenePicture& picture, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = x0; x < x1; ++x) n += picture.At(x, y, 0) != 0;
    return n;
  }

  ImageHandle::Entry picture_;
  golden_scene::KeptView kept_;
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


TEST_F(SmoothPassTest, SecondColourAddsToTheLitColourUpToWhite) {
  const struct {
    LitColour lit, second, expected;
  } cases[] = {
      {{250, 100, 0, 7}, {10, 10, 0, 9}, {255, 110, 0, 7}},
      {{255, 0, 40, 0}, {255, 0, 0, 0}, {255, 0, 40, 0}},
  };
  for (const auto& c : cases) {
    LitColour lit = c.lit;
    AddSecondColour(lit, c.second);
    EXPECT_EQ(lit, c.expected);
  }
}

TEST_F(SmoothPassTest, LitVertexColourTakesTheSecondColour) {
  // A Gouraud-shaded quad of 250 facing the eye, under the ambient light and
  // a distant light along the view: with a highlight its second colour adds
  // to the lit colour of its vertices.
  ASSERT_GE(WhiteLightAlongTheView(), 0);
  struct Case {
    float highlight;
    bool lighter;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.highlight);
    const BuiltModel built =
        Smooth({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {{0, 1, 2, 3}});
    ObjectRecord* object = GetObjectRecord(built.object);
    object->flags = (object->flags & ~kObjectShadingMask) | (1u << 1);
    object->color[0] = object->color[1] = object->color[2] = 250;
    object->surfaceLevel = c.highlight;
    ScenePicture picture;
    ASSERT_EQ(RenderScenePicture({32, 32, 1, 1, 4, 6}, &picture), 0);
    EXPECT_EQ(picture.At(16, 16, 0) > 250, c.lighter) << int{picture.At(16, 16, 0)};
    EXPECT_GE(picture.At(16, 16, 0), 250);
    object->flags &= ~kObjectDrawn;
  }
}


// Ray scene stages that keep what the smooth path gives them and trace
// every pixel to pure red.
class RecordingRayScenes : public RaySceneStages {
 public:
  int CreateRayScene(RayScene** scene) override {
    ++scenes;
    return RaySceneStages::CreateRayScene(scene);
  }
  RayTriangle* AddRayTriangle(RayScene* scene, RaySurface* surface, const RayTriangleCorners& corners) override {
    surfaces.push_back(*surface);
    edges.push_back(corners);
    return RaySceneStages::AddRayTriangle(scene, surface, corners);
  }
  int BuildRaySceneGrid(RayScene*) override {
    ++grids;
    return 0;
  }
  int TracePixelRays(RayScene*, RayTriangle*, const float (*)[3], std::uint8_t bgr[3]) override {
    ++traced;
    bgr[0] = bgr[1] = 0;
    bgr[2] = 255;
    return 0;
  }
  int scenes = 0, grids = 0, traced = 0;
  std::vector<RaySurface> surfaces;
  std::vector<RayTriangleCorners> edges;
};

TEST_F(SmoothPassTest, RefractingObjectsAreTriangulatedIntoTheirRaySceneAndTraced) {
  // A half-transparent cube shaded per pixel with a refracting map of index
  // 1.5 and quality 3 on every face but the first.
  const BuiltModel cube = Smooth({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                  {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}},
                                 {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}});
  ObjectRecord* object = GetObjectRecord(cube.object);
  object->transform.Scale(0.5, 0.5, 0.5);
  object->transform.Translate(0, 0, -5);
  object->color[3] = 128;
  LinkRecord* stored = GetLinkRecord(LinkEnvironmentMap(cube));
  stored->flags |= 1u << 31;
  stored->tail = std::bit_cast<std::uint32_t>(1.5f);
  stored->value812 = 3;
  GetModelPolygon(cube.model, 0)->vectorsPerSide = 0;

  RecordingRayScenes rays;
  InstallRaySceneStages(&rays);
  ScenePicture shot;
  const int result = RenderScenePicture({32, 32, 1, 1, 4, 6}, &shot);
  InstallRaySceneStages(nullptr);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(rays.scenes, 1);
  EXPECT_EQ(rays.grids, 1);
  ASSERT_EQ(rays.surfaces.size(), 12u) << "two triangles a face";
  // The second face's first triangle: its corners turned, (C2, C1, C0).
  EXPECT_EQ(rays.edges[2].edge[0], 6);
  EXPECT_EQ(rays.edges[2].edge[1], 5);
  EXPECT_EQ(rays.edges[2].edge[2], 4);
  // The first face has no refracting link of its own: it takes the model's
  // index and a quality of 0, never a value left from before.
  for (std::size_t k = 0; k < rays.surfaces.size(); ++k) {
    EXPECT_DOUBLE_EQ(rays.surfaces[k].refraction, 1.5) << k;
    EXPECT_EQ(rays.surfaces[k].quality, k < 2 ? 0 : 3) << k;
    EXPECT_EQ(rays.surfaces[k].colour[3], 128) << k;
  }
  // The near face is traced: opaque, its white halved and pulled toward red.
  EXPECT_GT(rays.traced, 0);
  EXPECT_GT(shot.At(16, 16, 0), shot.At(16, 16, 1));
  EXPECT_GT(shot.At(16, 16, 1), 0);
}

TEST_F(SmoothPassTest, AGlassCubeIsTracedThroughItsOwnGrid) {
  // The cube of the test above, traced by the built-in tracer: the rays
  // pass through the glass and leave it with no reflection picture to
  // colour them, so the traced colour is black and darkens the face.
  const auto render = [&](bool glass, ScenePicture* shot) {
    const BuiltModel cube =
        Smooth({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}},
               {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}});
    ObjectRecord* object = GetObjectRecord(cube.object);
    object->transform.Scale(0.5, 0.5, 0.5);
    object->transform.Translate(0, 0, -5);
    object->color[3] = 128;
    if (glass) {
      LinkRecord* stored = GetLinkRecord(LinkEnvironmentMap(cube));
      stored->flags |= 1u << 31;
      stored->tail = std::bit_cast<std::uint32_t>(1.5f);
    }
    ASSERT_EQ(RenderScenePicture({32, 32, 1, 1, 4, 6}, shot), 0);
    HideObject(cube.object);
  };
  ScenePicture plain, traced;
  render(false, &plain);
  render(true, &traced);
  EXPECT_LT(traced.At(16, 16, 0), plain.At(16, 16, 0));
}


// The built-in span stages, keeping the flags and the left edge's secondary
// vector of the first span drawn.
class FirstSpanStages : public TextureSpanStages {
 public:
  void RasteriseShadedSpan(RasterPolygon& polygon, const RasterEdge& leftBefore, const RasterEdge& leftAfter,
                           const RasterEdge& rightBefore, const RasterEdge& rightAfter, int fog,
                           const CrossingTable& crossings) override {
    if (!seen) {
      seen = true;
      flags = polygon.flags;
      for (int c = 0; c < 3; ++c) {
        secondary[c] = leftBefore.secondary[c][0] >> 16;
        normal[c] = leftBefore.normal[c][0] >> 16;
      }
    }
    TextureSpanStages::RasteriseShadedSpan(polygon, leftBefore, leftAfter, rightBefore, rightAfter, fog, crossings);
  }
  bool seen = false;
  std::uint32_t flags = 0;
  std::int32_t secondary[3] = {};
  std::int32_t normal[3] = {};
};

TEST_F(SmoothPassTest, EnvironmentLayersGiveVerticesTheirProjectedNormal) {
  // A flat quad before the eye, shaded per pixel, with an environment map
  // (kind 1) and without: only with it do its vertices carry their
  // projected-space normal into the spans, in the orthographic view the
  // same as their normal, along the view axis.
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped);
    ASSERT_EQ(ResetModelStore(), 0);
    ObjectRecord* ambient = GetObjectRecord(0);
    SetObjectKind(*ambient, kKindAmbientLight);
    ambient->flags |= kObjectDrawn;
    const BuiltModel quad =
        Smooth({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {{0, 1, 2, 3}});
    if (mapped) LinkEnvironmentMap(quad);
    FirstSpanStages spans;
    InstallSpanStages(&spans);
    ScenePicture shot;
    const int result = RenderScenePicture({32, 32, 1, 1, 4, 6}, &shot);
    InstallSpanStages(nullptr);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(spans.seen);
    EXPECT_EQ((spans.flags & kPolygonSecondaryVector) != 0, mapped);
    if (mapped) {
      EXPECT_EQ(spans.secondary[0], 8191);
      EXPECT_EQ(spans.secondary[1], 8191);
      EXPECT_TRUE(spans.secondary[2] == 0 || spans.secondary[2] == 16382) << spans.secondary[2];
      for (int c = 0; c < 3; ++c) EXPECT_EQ(spans.secondary[c], spans.normal[c]) << c;
    }
  }
}

}  // namespace
