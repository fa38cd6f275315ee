// The shaded model view (the OpenGL device over OSMesa) redrawing a scene of
// more than 50,000 triangles, long lines of bevelled DejaVu Sans Bold, at
// the program's first-run view size and filling a 1920 x 1080 screen: a full
// redraw of the scene, and a step of the Rotate tool turning every object
// (the transforms changed, the window painted by the device). Each against
// the 33 ms of a 30 Hz frame.
#include <platform/display.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "frame_figures.h"
#include "geometry/object_store.h"
#include "model_view_window.h"
#include "text_scene.h"
#include "tools/rotate_tool.h"
#include "views/view_requests.h"

namespace {

constexpr int kScreenWide = 1920, kScreenHigh = 1080;
constexpr long kTriangles = 50000;
constexpr const char* kLine = "Bevelled lines of shaded text";

// Lines of the bevelled word scene until it holds enough triangles; the
// triangles made, or -1.
long BuildLongText() {
  if (text_scene::BuildScene() < 0) return -1;
  long triangles = 0;
  for (int line = 0; triangles < kTriangles; ++line) {
    const long made = text_scene::BuildLine(text_scene::LoadLine(kLine), text_scene::kSize * (2.5 - 1.1 * line));
    if (made <= 0) return -1;
    triangles += made;
  }
  return triangles;
}

void SelectEveryMesh() {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object && ObjectInUse(*object) && ObjectKind(*object) == kKindMesh)
      TheSelectionManager().Select(static_cast<std::int16_t>(h), 1);
  }
}

void BM_ModelViewShaded(benchmark::State& state) {
  if (!platform::display::SetHeadlessScreenFormat(kScreenWide, kScreenHigh, 32)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  const long triangles = BuildLongText();
  if (triangles < 0) {
    state.SkipWithError("the text could not be bevelled");
    return;
  }
  views::ViewRequests requests;
  views::SetViewRequests(&requests);
  std::vector<double> redraws, turns;
  {
    ModelViewWindow window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ZTModelView* view = window.view;
    view->ZoomToFit();
    RotateTool tool;
    tool.Activate(view);
    // As a press on a handle of the shaded view takes it.
    tool.renderDevice = view->GetRenderDevice();
    SelectEveryMesh();
    if (!view->GetRenderDevice()) {
      state.SkipWithError("the view has no OpenGL device");
    } else {
      for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        view->InvalidateScene();
        view->UpdateWindow();
        redraws.push_back(MillisecondsSince(start));
        // A step of a turn about the vertical axis, as a drag makes it.
        start = std::chrono::steady_clock::now();
        tool.SetFieldInt(kRotateAxisField, 2);
        tool.SetFieldFloat(kRotateAngleField, 2.0f);
        tool.ApplyFields();
        turns.push_back(MillisecondsSince(start));
      }
    }
    tool.Deactivate();
  }
  views::SetViewRequests(nullptr);
  platform::display::SetHeadlessScreenSize(1024, 768);
  state.counters["triangles"] = static_cast<double>(triangles);
  ReportFigures(state, "redraw", redraws, kThirtyHertzMs);
  ReportFigures(state, "rotate_step", turns, kThirtyHertzMs);
}
// The program's first-run view, and a view filling the screen.
BENCHMARK(BM_ModelViewShaded)->Args({476, 355})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
