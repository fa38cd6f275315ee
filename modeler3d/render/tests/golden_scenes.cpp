#include "golden_scenes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "render/background.h"
#include "render/environment_links.h"
#include "render/map_application.h"
#include "render/object_state.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"
#include "render/shadow_buffers.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "solids/edge_smoothing.h"

namespace golden_scene {

namespace {

using Polygons = std::vector<std::vector<std::uint16_t>>;

}  // namespace

void Sphere(int rings, int segments, double radius, double cy, bool turned, std::vector<ModelVertex>* vertices,
            Polygons* polygons) {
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
  if (turned)
    for (auto& polygon : *polygons) std::reverse(polygon.begin() + 1, polygon.end());
}

namespace {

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

void FillQuadrantPicture(ImageHandle::Entry* entry) {
  auto buffer = std::make_unique<ImageBuffer>();
  const PixelFormat format(pixel_code::kRgba32);
  buffer->Allocate(16, 16, &format, 1.0, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t rgb[3] = {0, 0, 0};
      if (x == y) {
        rgb[0] = rgb[1] = 255;
      } else if (y < 8) {
        rgb[x < 8 ? 0 : 1] = 255;
      } else if (x < 8) {
        rgb[2] = 255;
      } else {
        rgb[0] = rgb[1] = rgb[2] = 255;
      }
      std::uint8_t* p = buffer->GetPixelAddress(x, y);
      p[0] = rgb[2];
      p[1] = rgb[1];
      p[2] = rgb[0];
      p[3] = 255;
    }
  entry->image = std::move(buffer);
  entry->valid = true;
}

std::unique_ptr<ImageHandle::Entry> BlankPicture() {
  auto entry = std::make_unique<ImageHandle::Entry>();
  entry->image = std::make_unique<ImageBuffer>(ImageDesc{16, 16, PixelFormat(pixel_code::kRgba32)});
  entry->valid = true;
  return entry;
}

}  // namespace

std::int16_t Mesh(const std::vector<ModelVertex>& vertices, const Polygons& polygons, const std::uint8_t colour[4],
                  int shading) {
  const BuiltModel built = BuildModel(vertices, polygons);
  ComputeModelBoundingBox(built.model);
  ObjectRecord* object = GetObjectRecord(built.object);
  object->transform.SetIdentity();
  object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn | (static_cast<std::uint32_t>(shading) << 1);
  std::copy(colour, colour + 4, object->color);
  return built.object;
}

void Ambient(std::uint8_t level) {
  ObjectRecord* ambient = GetObjectRecord(0);
  SetObjectKind(*ambient, kKindAmbientLight);
  ambient->flags |= kObjectDrawn;
  ambient->color[0] = ambient->color[1] = ambient->color[2] = level;
}

bool Link(std::int16_t mesh, std::uint32_t kind, ImageHandle::Entry* picture, std::uint32_t extra, float refraction) {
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
  return AttachMapToCurrentObject(map);
}

KeptView::KeptView()
    : perspective_(PerspectiveOn),
      distance_(CameraDistance),
      window_{ViewXMin, ViewXMax, ViewYMin, ViewYMax},
      viewport_(Viewport),
      render_(RenderCameraMatrix),
      camera_(CameraMatrix),
      zoom_(ViewZoom),
      area_{WorkingAreaWidth, WorkingAreaHeight} {}

void KeptView::Restore() const {
  PerspectiveOn = perspective_;
  CameraDistance = distance_;
  ViewXMin = window_[0];
  ViewXMax = window_[1];
  ViewYMin = window_[2];
  ViewYMax = window_[3];
  Viewport = viewport_;
  RenderCameraMatrix = render_;
  CameraMatrix = camera_;
  ViewZoom = zoom_;
  WorkingAreaWidth = area_[0];
  WorkingAreaHeight = area_[1];
}

void PrepareOrthographicScene() {
  ResetRendererGlobals();
  ResetObjectRenderState();
  SetBackgroundValues(0, 0, 0, 0);
}

int PrepareCameraScene() {
  PrepareOrthographicScene();
  PerspectiveOn = 1;
  ViewZoom = 1.0;
  const int result = InitViewAndCamera();
  UpdateViewMatrix();
  UpdateCameraMatrix();
  Ambient(80);
  return result;
}

ScenePicture RenderThroughOffscreen(int width, int height) {
  ImageBuffer out(ImageDesc{width, height, PixelFormat(pixel_code::kRgba32)});
  OffscreenBuffer buffer;
  buffer.Setup(2, 0, 256);
  buffer.AddConsumer(&out, 0);
  RenderOptions |= 0x2 | 0x4 | 0x8;
  ScenePicture picture;
  if (buffer.Render() != 0) return picture;
  picture.width = width;
  picture.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = out.GetPixelAddress(x, y);
      picture.rgb.insert(picture.rgb.end(), {p[2], p[1], p[0]});
    }
  return picture;
}

std::int16_t ChequeredQuadAndGlassCube(ImageHandle::Entry* automatic, bool faceted) {
  std::vector<ModelVertex> corners;
  for (int j = 0; j <= 8; ++j)
    for (int i = 0; i <= 8; ++i) corners.push_back({-120.0f + 30 * i, -120.0f + 30 * j, -150});
  Polygons dark, light;
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const auto at = [&](int a, int b) { return static_cast<std::uint16_t>(b * 9 + a); };
      ((i + j) % 2 ? dark : light).push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  const std::uint8_t red[4] = {200, 40, 40, 0}, cream[4] = {240, 230, 200, 0};
  GetObjectRecord(Mesh(corners, dark, red, 0))->flags |= kObjectUnlit;
  GetObjectRecord(Mesh(corners, light, cream, 0))->flags |= kObjectUnlit;
  const std::uint8_t glass[4] = {255, 255, 255, 200};
  const std::int16_t cube =
      Mesh({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}},
           {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}, glass, 2);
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
  return Link(cube, 3, automatic, kLinkRefracting, 1.5f) ? cube : -1;
}

std::int16_t MappedQuad(std::uint32_t shadingMode, ImageHandle::Entry* picture, LinkRecord* map) {
  Ambient(255);
  const std::uint8_t white[4] = {255, 255, 255, 0};
  const std::int16_t quad = Mesh({{-0.75f, -0.75f, -5}, {-0.75f, 0.75f, -5}, {0.75f, 0.75f, -5}, {0.75f, -0.75f, -5}},
                                 {{0, 1, 2, 3}}, white, static_cast<int>(shadingMode));
  InitViewAndCamera();
  WorkingAreaWidth = WorkingAreaHeight = 64;
  SetViewport(0, 0, 63, 63);
  SetCameraLens(CameraDistance / 6);
  PerspectiveOn = 0;
  UpdateViewMatrix();
  UpdateCameraMatrix();
  CurrentObjectHandle = quad;
  UpdateCurrentObjectViewMatrix();
  FillQuadrantPicture(picture);
  return BuildMapRecord(*map, picture, 0) == 1 ? quad : -1;
}

Rendered FlatQuadAmbient() {
  Rendered made;
  Ambient(255);
  const std::uint8_t orange[4] = {255, 128, 0, 0};
  // Corners off the pixel grid: x from 7.2 to 25.6, y from 9.6 to 23.2 on
  // the 32 x 32 picture (one unit of camera space is 16 pixels), taken to
  // whole quarter pixels: 7, 25.5, 9.5 and 23.
  made.object =
      Mesh({{-0.55f, -0.4f, -5}, {0.6f, -0.4f, -5}, {0.6f, 0.45f, -5}, {-0.55f, 0.45f, -5}}, {{0, 1, 2, 3}}, orange, 0);
  made.result = RenderScenePicture({32, 32, 1, 1, 4, 6}, &made.picture);
  return made;
}

Rendered SmoothSphereSpot() {
  Rendered made;
  Ambient(40);
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightSpot;
  light.position = {1.2f, 1.2f, -2.5f};
  light.target = {0, 0, -6};
  light.coneAngle = 0.5f;
  light.flags |= kLightCastsShadows;
  const std::int16_t lamp = CreateLight(&light);
  if (lamp < 0) {
    made.result = -1;
    return made;
  }
  ObjectRecord* lampObject = GetObjectRecord(lamp);
  lampObject->transform.SetIdentity();
  lampObject->color[0] = lampObject->color[1] = lampObject->color[2] = 255;

  const std::uint8_t white[4] = {230, 230, 230, 0};
  const std::uint8_t grey[4] = {160, 160, 160, 0};
  std::vector<ModelVertex> vertices;
  Polygons polygons;
  Sphere(12, 18, 1, 0, true, &vertices, &polygons);
  made.object = Mesh(vertices, polygons, white, 2);
  Matrix4& place = GetObjectRecord(made.object)->transform;
  place.Scale(0.45, 0.45, 0.45);
  place.Translate(0, 0, -5);
  GetObjectRecord(made.object)->surfaceLevel = 0.6f;
  GetObjectRecord(made.object)->surfaceSpread = 3;
  // Wound clockwise as the eye sees it, the wall faces the eye.
  Mesh({{-1.5f, -1.5f, -6}, {1.5f, -1.5f, -6}, {1.5f, 1.5f, -6}, {-1.5f, 1.5f, -6}}, {{3, 2, 1, 0}}, grey, 2);
  ShadowsOn = 1;
  made.result = RenderScenePicture({64, 64, 1, 1, 2, 9}, &made.picture);
  return made;
}

Rendered MirrorSphereFloor() {
  // A black sphere of full highlight shows nothing but its reflection of
  // the user's picture: the sky on its upper half, the chequered ground
  // below. The floor is a flat mirror that shows its own colourless
  // reflection of the scene, lit by nothing.
  Rendered made;
  SetBackgroundValues(0x2000, 0x3000, 0x5000, 0);
  std::vector<ModelVertex> vertices;
  Polygons polygons;
  Sphere(16, 24, 40, 10, false, &vertices, &polygons);
  const std::uint8_t black[4] = {0, 0, 0, 0};
  made.object = Mesh(vertices, polygons, black, 2);
  GetObjectRecord(made.object)->surfaceLevel = 1.0f;
  const std::uint8_t grey[4] = {40, 40, 60, 0};
  const std::int16_t floor =
      Mesh({{-150, -40, -200}, {150, -40, -200}, {150, -40, 100}, {-150, -40, 100}}, {{0, 1, 2, 3}}, grey, 0);
  GetObjectRecord(floor)->flags |= kObjectUnlit;
  made.first = SkyPicture();
  made.second = BlankPicture();
  if (!Link(made.object, 1, made.first.get()) || !Link(floor, 2, made.second.get())) {
    made.result = -1;
    return made;
  }
  made.picture = RenderThroughOffscreen(64, 64);
  made.result = made.picture.rgb.empty() ? 1 : 0;
  return made;
}

Rendered GlassCubeChequers() {
  Rendered made;
  made.first = std::make_unique<ImageHandle::Entry>();
  made.object = ChequeredQuadAndGlassCube(made.first.get(), false);
  if (made.object < 0) {
    made.result = -1;
    return made;
  }
  made.picture = RenderThroughOffscreen(64, 64);
  made.result = made.picture.rgb.empty() ? 1 : 0;
  return made;
}

Rendered MappedQuadPicture(LinkRecord* map) {
  Rendered made;
  made.first = std::make_unique<ImageHandle::Entry>();
  LinkRecord own{};
  made.object = MappedQuad(0, made.first.get(), map != nullptr ? map : &own);
  if (made.object < 0) {
    made.result = -1;
    return made;
  }
  PictureView view{64, 64, 1, 1, 0, 10};
  view.flagsMode = 1;
  view.edgeAntiAliasing = false;
  made.result = RenderScenePicture(view, &made.picture);
  return made;
}

}  // namespace golden_scene
