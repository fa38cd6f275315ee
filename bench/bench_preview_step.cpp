// A step of the model view's animation preview at 640 x 480: the bevelled
// text scene given a spin from the installed spin library, as the motions
// gallery applies it, then posed at the step's frame and drawn again, shaded
// by the OpenGL device over OSMesa and in the renderer's wireframe. Beside
// it, a bare OSMesa program draws the same triangles under the transforms
// the preview's frames gave each object. Targets: the shaded step within
// 1.3x of the bare frame, and both display modes within the preview's
// 67 ms period.
#include <platform/display.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "animation/script_reader.h"
#include "frame_figures.h"
#include "geometry/object_store.h"
#include "gl_bare_scene.h"
#include "model_view_window.h"
#include "osmesa_rate.h"
#include "shell/app/work_folders.h"
#include "shell/document/mv_doc.h"
#include "text_scene.h"
#include "views/view_requests.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kPreviewPeriodMs = 67.0;
constexpr double kTarget = 1.3;
// The spin family, a whole turn about the vertical axis: c11 = 1, c12 = 2.
constexpr int kSpinCategory = 5;

std::string WindowsFolder(std::string folder) {
  for (char& c : folder)
    if (c == '/') c = '\\';
  return "C:" + folder + "\\";
}

// Each glyph turned about its own vertical axis, the scene in animation
// mode first so that the motion takes the default scene length.
bool SpinEveryMesh() {
  if (!EnterAnimationMode()) return false;
  TheSelectionManager().Reset();
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object && ObjectInUse(*object) && ObjectKind(*object) == kKindMesh)
      TheSelectionManager().Select(static_cast<std::int16_t>(h), 1);
  }
  MotionChoice spin{};
  spin[11] = 1;
  spin[12] = 2;
  CMVDoc document;
  const bool applied = document.ApplyMotionPreset(kSpinCategory, spin, 1, 0) == 1;
  TheSelectionManager().Reset();
  return applied;
}

// Every mesh's transform, as one frame of the preview left it.
using Pose = std::vector<Matrix4>;

Pose TakePose(const std::vector<gl_bare_scene::Mesh>& meshes) {
  Pose pose;
  for (const gl_bare_scene::Mesh& mesh : meshes) pose.push_back(mesh.object->transform);
  return pose;
}

// Milliseconds of each preview step through the view's timer, the meshes'
// poses after each when `poses` is given.
std::vector<double> PreviewSteps(ZTModelView& view, int steps, const std::vector<gl_bare_scene::Mesh>& meshes,
                                 std::vector<Pose>* poses) {
  std::vector<double> samples;
  for (int i = 0; i < steps; ++i) {
    const auto start = std::chrono::steady_clock::now();
    view.SendMessage(WM_TIMER, kPreviewTimerId, 0);
    samples.push_back(MillisecondsSince(start));
    if (poses) poses->push_back(TakePose(meshes));
  }
  return samples;
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

void BM_PreviewStep(benchmark::State& state) {
  if (!platform::display::SetHeadlessScreenFormat(1024, 768, 32)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  const long triangles = text_scene::BuildScene();
  if (triangles < 0) {
    state.SkipWithError("the text could not be bevelled");
    return;
  }
  views::ViewRequests requests;
  views::SetViewRequests(&requests);
  std::vector<double> shaded, wireframe;
  std::vector<Pose> poses;
  gl_bare_scene::TriangleRecorder recorder;
  GLSceneDevice materials;
  {
    ModelViewWindow window(kWidth, kHeight);
    window.context.Path(kInstallFolder).Assign(WindowsFolder(QND_TORVEX_INSTALL).c_str());
    ZTModelView* view = window.view;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
      if (ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h)); object && ObjectInUse(*object))
        recorder.BuildObject(object, 0);
    if (!view->GetRenderDevice()) {
      state.SkipWithError("the view has no OpenGL device");
    } else if (!SpinEveryMesh()) {
      state.SkipWithError("the spin library's motion was not applied");
    } else if (!view->StartAnimationPreview()) {
      state.SkipWithError("the preview did not start");
    } else {
      const int frames = view->PreviewLastFrame() + 1;
      for (auto _ : state) {
        shaded = PreviewSteps(*view, frames, recorder.meshes, &poses);
        view->SetWireframeMode();
        wireframe = PreviewSteps(*view, frames, recorder.meshes, nullptr);
        view->SetShadedMode();
      }
      view->StopAnimationPreview();
    }
  }
  views::SetViewRequests(nullptr);
  if (poses.empty()) return;

  // The bare program's frames run through the preview's poses in turn.
  const double bareRate = OsMesaFramesPerSecond(
      "llvmpipe", kWidth, kHeight, [&] { gl_bare_scene::BareState(materials, kWidth, kHeight); },
      [&](int frame) {
        const Pose& pose = poses[static_cast<std::size_t>(frame) % poses.size()];
        for (std::size_t m = 0; m < recorder.meshes.size(); ++m) recorder.meshes[m].object->transform = pose[m];
        gl_bare_scene::DrawMeshes(materials, recorder.meshes);
      });
  const double bare = bareRate > 0 ? 1000.0 / bareRate : 0;
  const double ours = Median(shaded);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["bare_frame_ms"] = bare;
  state.counters["step_over_bare"] = bare > 0 ? ours / bare : 0;
  ReportFigures(state, "shaded_step", shaded, kPreviewPeriodMs);
  ReportFigures(state, "wireframe_step", wireframe, kPreviewPeriodMs);
  std::printf("%dx%d, %ld triangles, %zu frames: shaded step %.2f ms (worst %.2f), bare OSMesa %.2f ms, "
              "%.2fx (target %.1fx); wireframe step %.2f ms (worst %.2f); period %.0f ms\n",
              kWidth, kHeight, triangles, poses.size(), ours, *std::max_element(shaded.begin(), shaded.end()), bare,
              bare > 0 ? ours / bare : 0, kTarget, Median(wireframe),
              *std::max_element(wireframe.begin(), wireframe.end()), kPreviewPeriodMs);
}

}  // namespace

BENCHMARK(BM_PreviewStep)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
