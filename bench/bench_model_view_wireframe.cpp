// A full wireframe redraw of the model view at 1280 x 960 on the headless
// display (the bevelled word "3D": the renderer projects its edges, the
// view's surface batches them into its off-screen bitmap and copies the
// changed part to the window), beside cairo stroking the same projected
// edges, in the same colours, as aliased one-pixel lines into an image
// surface cleared to the same background. Prints the ratio as a counter
// (cairo time / our time: above 1 means faster than cairo; the target is at
// least 1 / 1.5).
#include <platform/display.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "model_view_window.h"
#include "render/offscreen_buffer.h"
#include "text_scene.h"
#include "thread_clock.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

constexpr int kWide = 1280, kHigh = 960;

// The wireframe without OpenGL, as with "NoOpenGL".
class WireframeRequests final : public views::ViewRequests {
 public:
  bool OpenGLDisabled() override { return true; }
};

// The lines the renderer draws, in the order and colours it draws them.
class EdgeRecorder final : public ImageBase {
 public:
  struct Stroke {
    double red, green, blue;
    std::vector<POINT> points;
  };
  void GetSize(int size[2]) override {
    size[0] = kWide;
    size[1] = kHigh;
  }
  void SetColor(int red, int green, int blue, int) override {
    colour_[0] = (red >> 8) / 255.0;
    colour_[1] = (green >> 8) / 255.0;
    colour_[2] = (blue >> 8) / 255.0;
  }
  void MoveTo(int x, int y) override {
    strokes.push_back({colour_[0], colour_[1], colour_[2], {POINT{x, y}}});
  }
  void LineTo(int x, int y) override {
    if (strokes.empty()) MoveTo(x, y);
    strokes.back().points.push_back({x, y});
  }
  void DrawLine(int x1, int y1, int x2, int y2, IntPair colour) override {
    const auto p = static_cast<std::uint32_t>(colour.pixel);
    strokes.push_back({((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0,
                       {POINT{x1, y1}, POINT{x2, y2}}});
  }
  std::vector<Stroke> strokes;

 private:
  double colour_[3] = {1, 1, 1};
};

void StrokeWithCairo(cairo_t* cr, const std::vector<EdgeRecorder::Stroke>& strokes) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  for (const EdgeRecorder::Stroke& s : strokes) {
    if (s.points.size() < 2) continue;
    cairo_set_source_rgb(cr, s.red, s.green, s.blue);
    cairo_move_to(cr, s.points[0].x + 0.5, s.points[0].y + 0.5);
    for (std::size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x + 0.5, s.points[i].y + 0.5);
    cairo_stroke(cr);
  }
  cairo_surface_flush(cairo_get_target(cr));
}

void BM_ModelViewWireframeVsCairo(benchmark::State& state) {
  if (!EmptySceneOnScreen(kWide, kHigh)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  SetBackgroundValues(0, 0, 0, 0);
  if (text_scene::BuildLine(text_scene::LoadLine("3D"), 0.0) <= 0) {
    state.SkipWithError("the word could not be bevelled");
    return;
  }
  TheSelectionManager().Reset();
  WireframeRequests requests;
  views::SetViewRequests(&requests);
  {
    ModelViewWindow window(kWide, kHigh);
    ZTModelView* view = window.view;
    view->ZoomToFit();
    view->UpdateWindow();

    // The edges, as the renderer hands them to the view.
    EdgeRecorder edges;
    {
      OffscreenBuffer buffer;
      buffer.Setup(0, 0, 256);
      buffer.AddConsumer(&edges, 0);
      buffer.Render();
    }
    std::size_t segments = 0;
    for (const EdgeRecorder::Stroke& s : edges.strokes) segments += s.points.size() > 1 ? s.points.size() - 1 : 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWide, kHigh);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);

    double ours = 0, peer = 0;
    for (auto _ : state) {
      double start = ThreadNanoseconds();
      view->InvalidateScene();
      view->UpdateWindow();
      ours += ThreadNanoseconds() - start;
      start = ThreadNanoseconds();
      StrokeWithCairo(cr, edges.strokes);
      peer += ThreadNanoseconds() - start;
      benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const double runs = static_cast<double>(state.iterations());
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["ours_ms"] = ours / 1e6 / runs;
    state.counters["cairo_ms"] = peer / 1e6 / runs;
    state.counters["ratio_vs_cairo"] = peer / ours;
  }
  views::SetViewRequests(nullptr);
  platform::display::SetHeadlessScreenSize(1024, 768);
}
BENCHMARK(BM_ModelViewWireframeVsCairo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
