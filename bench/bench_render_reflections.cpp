// The bevelled 3D text scene with reflections and glass, rendered whole by
// the off-screen driver, pre-pass included: the first line a black mirror
// finish showing a sky picture round the scene, the second glass of index
// 1.5 taking its escaping rays from the same picture, the third as before,
// over a flat mirror floor whose picture the pre-pass renders. Beside it
// POV-Ray 3.7 traces the same meshes with reflection and ior, the picture as
// its sky. Prints our whole render's time, POV-Ray's parse and trace times
// and the PSNR between the pictures. POV-Ray is a peer that scripts/run
// bench installs.
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_files.h"
#include "geometry/link_records.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "pov_scene.h"
#include "povray_peer.h"
#include "render/environment_links.h"
#include "render/map_application.h"
#include "render/offscreen_buffer.h"
#include "geometry/scene_state.h"
#include "scene_picture.h"
#include "text_scene.h"

namespace {

using povray_peer::PhaseSeconds;
using povray_peer::Run;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::uint32_t kRefracting = 1u << 31;
constexpr std::uint32_t kObjectUnlit = 0x20000000;

// A sky over chequered ground, 256 x 128, rows from the top.
std::unique_ptr<ImageHandle::Entry> SkyPicture() {
  auto entry = std::make_unique<ImageHandle::Entry>();
  auto buffer = std::make_unique<ImageBuffer>(ImageDesc{256, 128, PixelFormat(pixel_code::kRgba32)});
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) {
      std::uint8_t* p = buffer->GetPixelAddress(x, y);
      if (y < 64) {
        p[0] = 255, p[1] = static_cast<std::uint8_t>(120 + 2 * y), p[2] = static_cast<std::uint8_t>(40 + 2 * y);
      } else {
        const bool dark = ((x / 16) + (y / 8)) % 2;
        p[0] = dark ? 20 : 60, p[1] = dark ? 60 : 160, p[2] = dark ? 120 : 230;
      }
      p[3] = 255;
    }
  entry->image = std::move(buffer);
  entry->valid = true;
  return entry;
}

bool WritePicturePpm(ImageBuffer& picture, const std::string& path) {
  int size[2] = {0, 0};
  picture.GetSize(size);
  ScenePicture out;
  out.width = size[0];
  out.height = size[1];
  for (int y = 0; y < size[1]; ++y)
    for (int x = 0; x < size[0]; ++x) {
      const std::uint8_t* p = picture.GetPixelAddress(x, y);
      out.rgb.insert(out.rgb.end(), {p[2], p[1], p[0]});
    }
  return WritePpm(out, path);
}

// A model-wide map of the kind on the object, showing the whole picture.
void Link(std::int16_t handle, std::uint32_t kind, ImageHandle::Entry* picture, std::uint32_t extra, float index) {
  LinkRecord map{};
  map.flags = 0x2 | (kind << 8) | 0x40000 | extra;
  map.tail = std::bit_cast<std::uint32_t>(index);
  map.picture = picture;
  map.values816to819[1] = 0xFFFF;
  const std::int32_t whole[4] = {0, 0, 0xFFFF, 0xFFFF};
  std::copy(whole, whole + 4, map.quad813);
  std::copy(whole, whole + 4, map.quad814);
  LinkOwner(map) = static_cast<std::uint16_t>(handle);
  CurrentObjectHandle = handle;
  SetMapProjection(nullptr);
  AttachMapToCurrentObject(map);
}

struct Scene {
  long triangles = -1;
  std::unique_ptr<ImageHandle::Entry> sky;
  ImageHandle::Entry mirror;
};

// The text scene, its first line a mirror finish, its second glass, and a
// mirror floor below the words.
void BuildReflectionScene(Scene* scene) {
  scene->triangles = text_scene::BuildScene();
  if (scene->triangles < 0) return;
  scene->sky = SkyPicture();
  const double first = text_scene::kSize * 0.6, second = text_scene::kSize * (0.6 - 1.1);
  for (std::uint32_t h = 1; h < ObjectTable.count; ++h) {
    ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (!object || !ObjectInUse(*object) || ObjectKind(*object) != kKindMesh) continue;
    const double y = object->transform.m[7];
    if (std::abs(y - first) < 1) {
      object->color[0] = object->color[1] = object->color[2] = 0;
      object->surfaceLevel = 1.0f;
      Link(static_cast<std::int16_t>(h), 1, scene->sky.get(), 0, 0);
    } else if (std::abs(y - second) < 1) {
      object->color[0] = object->color[1] = object->color[2] = 255;
      object->color[3] = 200;
      Link(static_cast<std::int16_t>(h), 1, scene->sky.get(), kRefracting, 1.5f);
    }
  }
  const BuiltModel floor = BuildModel({{-900, -200, -1500}, {900, -200, -1500}, {900, -200, -300}, {-900, -200, -300}},
                                      {{0, 1, 2, 3}});
  ComputeModelBoundingBox(floor.model);
  ObjectRecord* object = GetObjectRecord(floor.object);
  object->transform.SetIdentity();
  object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn | kObjectUnlit;
  object->color[0] = object->color[1] = object->color[2] = 40;
  scene->mirror.image = std::make_unique<ImageBuffer>(ImageDesc{16, 16, PixelFormat(pixel_code::kRgba32)});
  scene->mirror.valid = true;
  Link(floor.object, 2, &scene->mirror, 0, 0);
  RenderOptions |= 0x2 | 0x4 | 0x8;
}

// The whole render through the off-screen driver into the picture.
int RenderWhole(ImageBuffer* picture) {
  OffscreenBuffer buffer;
  buffer.Setup(2, 0, 256);
  buffer.AddConsumer(picture, 0);
  return buffer.Render();
}

void BM_RenderReflections(benchmark::State& state) {
  Scene scene;
  BuildReflectionScene(&scene);
  if (scene.triangles < 0) {
    state.SkipWithError("the words could not be built");
    return;
  }
  ImageBuffer picture(ImageDesc{kWidth, kHeight, PixelFormat(pixel_code::kRgba32)});
  // One render first, so the timed one finds the frame's memory taken before
  // (and the glass polygons' cuts, the scene being unchanged); its own time
  // is printed too.
  const auto coldStart = std::chrono::steady_clock::now();
  RenderWhole(&picture);
  const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - coldStart).count();
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (RenderWhole(&picture) != 0) {
      state.SkipWithError("the render failed");
      break;
    }
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const std::string mine = BenchFile("bench_render_reflections.ppm"), sky = BenchFile("bench_render_reflections_sky.ppm"),
                    pov = BenchFile("bench_render_reflections.pov"), peer = BenchFile("bench_render_reflections.png");
  WritePicturePpm(picture, mine);
  WritePicturePpm(*static_cast<ImageBuffer*>(scene.sky->image.get()), sky);
  PovView view = ActiveCameraPovView(kWidth, kHeight);
  view.environment = sky;
  WritePovScene(pov, view);
  const std::string log = Run("povray -D +FN File_Gamma=1.0 +WT1 +A0.3 +AM1 +R3 +W" + std::to_string(kWidth) + " +H" +
                              std::to_string(kHeight) + " +I'" + pov + "' +O'" + peer + "'");
  const double parse = PhaseSeconds(log, "Parse Time"), trace = PhaseSeconds(log, "Trace Time");
  const std::string psnr = Run("compare -metric PSNR '" + mine + "' '" + peer + "' null:");
  state.counters["triangles"] = static_cast<double>(scene.triangles);
  state.counters["ours_s"] = ours;
  state.counters["first_s"] = first;
  state.counters["pov_parse_s"] = parse;
  state.counters["pov_trace_s"] = trace;
  state.counters["trace_over_ours"] = ours > 0 ? trace / ours : 0;
  state.counters["psnr_db"] = std::atof(psnr.c_str());
  std::printf("%dx%d: %ld triangles, ours %.3f s (pre-pass included; first render %.3f s), POV-Ray parse %.3f s trace "
              "%.3f s (%.2fx ours), PSNR %s dB\n",
              kWidth, kHeight, scene.triangles, ours, first, parse, trace, ours > 0 ? trace / ours : 0, psnr.c_str());
}

}  // namespace

BENCHMARK(BM_RenderReflections)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
