// The materials gallery's swatch of "Default" on a bevelled "3D": the
// software render of the framed part at its virtual size into the swatch's
// picture, as the preview draws it; beside POV-Ray 3.7 tracing the same
// part (+SC +EC +SR +ER) of the scene at that virtual size, one thread.
// Prints both times; the target is to be faster than POV-Ray. POV-Ray is a
// peer that scripts/run bench installs.
#include <benchmark/benchmark.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bevelled_text.h"
#include "galleries/material_library.h"
#include "galleries/preview_wnd.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "pov_scene.h"
#include "povray_peer.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "shell/context/modeler_context.h"
#include "solids/apply_bevel.h"
#include "solids/text_fonts.h"

namespace {

using povray_peer::PhaseSeconds;
using povray_peer::Run;

constexpr int kWidth = 640, kHeight = 480;
// The materials gallery's swatch rectangle for 93 x 70 cells.
constexpr RECT kSwatch{102, 77, 270, 203};

bool BuildBevelled3D() {
  const std::int16_t group = BevelledText("3D", 96, kWidth / 2 - 90, kHeight / 2);
  if (group < 0) return false;
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightDistant;
  light.position = {-80, 120, 200};
  light.target = {0, 0, 0};
  const std::int16_t lamp = CreateLight(&light);
  if (lamp < 0) return false;
  GetObjectRecord(lamp)->transform.SetIdentity();
  UpdateLightTransforms();
  TheSelectionManager().Reset();
  TheSelectionManager().Select(group, 0);
  return true;
}

LPCSTR HostClass() {
  WNDCLASSA wc{};
  if (!GetClassInfoA(0, "BenchSwatchHost", &wc)) {
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BenchSwatchHost";
    RegisterClassA(&wc);
  }
  return "BenchSwatchHost";
}

void BM_MaterialPreview(benchmark::State& state) {
  ModelerContext context;
  context.Path(0).Assign("C:\\");
  if (context.Startup() != 0) {
    state.SkipWithError("the context did not start");
    return;
  }
  SetViewport(0, 0, kWidth - 1, kHeight - 1);
  TheSelectionManager().SetViewSize(kWidth, kHeight);
  if (!BuildBevelled3D()) {
    state.SkipWithError("the text could not be built");
    return;
  }
  CWnd host;
  host.Attach(CreateWindowExA(0, HostClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr));
  auto* preview = new ZTMaterialPreviewWnd;
  if (!preview->CreateInRect(&host, kSwatch)) {
    delete preview;
    state.SkipWithError("no swatch");
    return;
  }
  ObjectTextSettings material;
  TheMaterialLibrary.Get(0, &material);
  // The swatch made as the gallery makes it: copies with the material, the
  // part framed and rendered once.
  if (!preview->ApplyMaterial(material) || preview->Objects().empty()) {
    state.SkipWithError("the swatch was not prepared");
    return;
  }
  PreviewFrame frame;
  preview->GetObjectFrame(frame);
  RECT client;
  preview->GetClientRect(&client);
  const PreviewPass pass = PreviewPassFor(ClampFrame(frame, client.right, client.bottom), client.right, client.bottom);
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    preview->RenderToPicture();
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string scene = folder + "/bench_material_preview.pov", peer = folder + "/bench_material_preview.png";
  // The peer sees only the swatch's objects, as the marked pass renders them.
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  WritePovScene(scene, ActiveCameraPovView(pass.virtualWidth, pass.virtualHeight));
  SetViewport(left, top, right, bottom);
  const std::string log =
      Run("povray -D +FN File_Gamma=1.0 +WT1 +W" + std::to_string(pass.virtualWidth) + " +H" +
          std::to_string(pass.virtualHeight) + " +SC" + std::to_string(pass.part.left + 1) + " +EC" +
          std::to_string(pass.part.right) + " +SR" + std::to_string(pass.part.top + 1) + " +ER" +
          std::to_string(pass.part.bottom) + " +I'" + scene + "' +O'" + peer + "'");
  const double parse = PhaseSeconds(log, "Parse Time"), trace = PhaseSeconds(log, "Trace Time");
  state.counters["ours_s"] = ours;
  state.counters["pov_parse_s"] = parse;
  state.counters["pov_trace_s"] = trace;
  state.counters["trace_over_ours"] = ours > 0 ? trace / ours : 0;
  std::printf("Default swatch %dx%d of a %dx%d picture: ours %.4f s, POV-Ray parse %.3f s trace %.4f s (%.2fx ours)\n",
              static_cast<int>(pass.part.right - pass.part.left), static_cast<int>(pass.part.bottom - pass.part.top), pass.virtualWidth,
              pass.virtualHeight, ours, parse, trace, ours > 0 ? trace / ours : 0);
  preview->DestroyWindow();
  host.DestroyWindow();
  context.Shutdown();
}

}  // namespace

BENCHMARK(BM_MaterialPreview)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
