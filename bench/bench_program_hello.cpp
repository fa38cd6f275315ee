// The sample "Hello" as the 3D program makes it: typed in DejaVu Sans,
// bevelled, lit by a bulb and a distant light, rendered at 640 x 480 with
// edge anti-aliasing through the program's context and services (the whole
// off-screen render); beside POV-Ray 3.7 tracing the same mesh, lights and
// camera (+A0.3, one thread). Prints both times; the target is to be faster
// than POV-Ray. POV-Ray is a peer that scripts/run bench installs.
#include <benchmark/benchmark.h>

#include <platform/gdi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/image_buffer.h"
#include "bevelled_text.h"
#include "images/pixel_format.h"
#include "pov_scene.h"
#include "povray_peer.h"
#include "render/offscreen_buffer.h"
#include "scene/current_object.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "shell/context/modeler_context.h"
#include "solids/apply_bevel.h"
#include "solids/edge_smoothing.h"
#include "solids/text_fonts.h"

namespace {

using povray_peer::PhaseSeconds;
using povray_peer::Run;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kFormat32 = 68;

// "Hello" typed, bevelled and smoothed by groups, with a distant light
// beside the new scene's bulb; false when the text could not be made.
bool BuildHello() {
  if (BevelledText("Hello", 72, kWidth / 2 - 140, kHeight / 2) < 0) return false;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* mesh = GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(*mesh) || ObjectKind(*mesh) != kKindMesh) continue;
    SetCurrentObject(static_cast<std::int16_t>(h));
    ClassifyMeshEdges(0);
    mesh = GetObjectRecord(static_cast<std::int16_t>(h));
    mesh->flags = (mesh->flags & ~kObjectShadingMask) | kObjectMixedSmoothing | (2u << 1);
    mesh->surfaceLevel = 0.5f;
    mesh->surfaceSpread = 2;
  }
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightDistant;
  light.position = {-80, 120, 200};
  light.target = {0, 0, 0};
  const std::int16_t lamp = CreateLight(&light);
  if (lamp < 0) return false;
  // In the scene's frame, whichever object was current.
  GetObjectRecord(lamp)->transform.SetIdentity();
  GetObjectRecord(lamp)->color[0] = GetObjectRecord(lamp)->color[1] = GetObjectRecord(lamp)->color[2] = 200;
  UpdateLightTransforms();
  return true;
}

// The whole off-screen render, as Render To Disk asks for it; 0 when done.
int RenderHello(ImageBuffer& target) {
  OffscreenBuffer buffer;
  buffer.Setup(2, 0, 256);
  buffer.AddConsumer(&target, 0);
  return buffer.Render();
}

bool WritePpm(ImageBuffer& picture, const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!out) return false;
  std::fprintf(out.get(), "P6\n%d %d\n255\n", kWidth, kHeight);
  const PixelFormat format(kFormat32);
  std::vector<std::uint8_t> row(kWidth * 4), rgb(kWidth * 3);
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* pixels = picture.GetRow(row.data(), y, &format);
    for (int x = 0; x < kWidth; ++x) {
      rgb[3 * x] = pixels[4 * x + 2];
      rgb[3 * x + 1] = pixels[4 * x + 1];
      rgb[3 * x + 2] = pixels[4 * x];
    }
    std::fwrite(rgb.data(), 1, rgb.size(), out.get());
  }
  return true;
}

void BM_ProgramHello(benchmark::State& state) {
  ModelerContext context;
  context.Path(0).Assign("C:\\");
  if (context.Startup() != 0) {
    state.SkipWithError("the context did not start");
    return;
  }
  SetViewport(0, 0, kWidth - 1, kHeight - 1);
  TheSelectionManager().SetViewSize(kWidth, kHeight);
  if (!BuildHello()) {
    state.SkipWithError("Hello could not be built");
    return;
  }
  ImageBuffer target;
  const PixelFormat format(kFormat32);
  target.Allocate(kWidth, kHeight, &format, 1.0, 0);
  // One frame first, so the timed one finds the frame's memory taken before.
  RenderHello(target);
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (RenderHello(target) != 0) {
      state.SkipWithError("the render failed");
      break;
    }
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string mine = folder + "/bench_program_hello.ppm", scene = folder + "/bench_program_hello.pov",
                    peer = folder + "/bench_program_hello.png";
  WritePpm(target, mine);
  WritePovScene(scene, ActiveCameraPovView(kWidth, kHeight));
  const std::string log = Run("povray -D +FN File_Gamma=1.0 +WT1 +A0.3 +W" + std::to_string(kWidth) + " +H" +
                              std::to_string(kHeight) + " +I'" + scene + "' +O'" + peer + "'");
  const double parse = PhaseSeconds(log, "Parse Time"), trace = PhaseSeconds(log, "Trace Time");
  state.counters["ours_s"] = ours;
  state.counters["pov_parse_s"] = parse;
  state.counters["pov_trace_s"] = trace;
  state.counters["trace_over_ours"] = ours > 0 ? trace / ours : 0;
  std::printf("Hello 640x480: ours %.3f s, POV-Ray parse %.3f s trace %.3f s (%.2fx ours)\n", ours, parse, trace,
              ours > 0 ? trace / ours : 0);
  context.Shutdown();
}

}  // namespace

BENCHMARK(BM_ProgramHello)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
