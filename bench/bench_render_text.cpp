// A bevelled 3D word rendered by the software renderer with per-pixel light,
// a spot light that casts shadows and a point light, with 4 x 4 edge
// coverage, beside POV-Ray 3.7 tracing the same mesh (as mesh2 with vertex
// normals, same camera, lights and material) with adaptive anti-aliasing.
// Prints our frame time, POV-Ray's parse and trace times and the PSNR
// between the two pictures. POV-Ray is a peer that scripts/run bench installs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pov_scene.h"
#include "povray_peer.h"
#include "scene_picture.h"
#include "text_scene.h"

namespace {

using povray_peer::PhaseSeconds;
using povray_peer::Run;
using text_scene::BuildScene;

const PictureView kViews[] = {{640, 480, 0.6, 0.45, 800, 1000, true, 1}, {1280, 960, 0.6, 0.45, 800, 1000, true, 1}};

void BM_RenderText(benchmark::State& state) {
  const PictureView& view = kViews[state.range(0)];
  const long triangles = BuildScene();
  if (triangles < 0) {
    state.SkipWithError("the word could not be built");
    return;
  }
  ScenePicture picture;
  // One frame first, so the timed one finds the frame's memory taken before.
  RenderScenePicture(view, &picture);
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (RenderScenePicture(view, &picture) != 0) {
      state.SkipWithError("the frame failed");
      break;
    }
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string tag = "/bench_render_text_" + std::to_string(view.width);
  const std::string mine = folder + tag + ".ppm", scene = folder + tag + ".pov", peer = folder + tag + ".png";
  WritePpm(picture, mine);
  PovView pov;
  pov.halfWidth = view.halfWidth;
  pov.halfHeight = view.halfHeight;
  pov.perspective = true;
  pov.distance = view.distance;
  WritePovScene(scene, pov);
  const std::string log = Run("povray -D +FN File_Gamma=1.0 +WT1 +A0.3 +AM1 +R3 +W" + std::to_string(view.width) + " +H" +
                              std::to_string(view.height) + " +I'" + scene + "' +O'" + peer + "'");
  const double parse = PhaseSeconds(log, "Parse Time"), trace = PhaseSeconds(log, "Trace Time");
  const std::string psnr = Run("compare -metric PSNR '" + mine + "' '" + peer + "' null:");
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["ours_s"] = ours;
  state.counters["pov_parse_s"] = parse;
  state.counters["pov_trace_s"] = trace;
  state.counters["trace_over_ours"] = ours > 0 ? trace / ours : 0;
  state.counters["psnr_db"] = std::atof(psnr.c_str());
  std::printf("%dx%d: %ld triangles, ours %.3f s, POV-Ray parse %.3f s trace %.3f s (%.2fx ours), PSNR %s dB\n",
              view.width, view.height, triangles, ours, parse, trace, ours > 0 ? trace / ours : 0, psnr.c_str());
}

}  // namespace

BENCHMARK(BM_RenderText)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
