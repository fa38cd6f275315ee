// A 2D column chart of 20 series x 200 points built and drawn by the chart
// engine's default callbacks on a 1920 x 1080 memory DC, beside cairo
// filling and framing the same rectangles on an image surface. The counter
// "ratio" is cairo's drawing time over our build and draw (above 1: ours is
// faster).
#include <platform/gdi.h>

#include <qndul50/memory.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "chart/chart.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSeries = 20;
constexpr int kPoints = 200;
constexpr chtBox kFrame{0, 0, 0, kWidth * 64, kHeight * 64, 0};

std::vector<RECT>& Recorded() {
  static std::vector<RECT> rects;
  return rects;
}

// Records each rectangle in device pixels, as the default callback maps it.
LONG RecordRect(chtDocument*, HDC, chtPrimitive* p) {
  const POINT corners[2] = {{p->x0, p->y0}, {p->x1, p->y1}};
  POINT mapped[2];
  if (LONG r = chtMapPoints(nullptr, corners, mapped, 2)) return r;
  Recorded().push_back({mapped[0].x, mapped[0].y, mapped[1].x, mapped[1].y});
  return 0;
}

struct Scene {
  chtDocument document;
  chtChart* chart = nullptr;
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ old = 0;

  Scene() {
    document.Init();
    chtInitOperations(&document.operations);
    chtNewChart(&document, &chart, 0);
    chart->type = 1;
    chart->rangeSeries = kSeries;
    chart->rangePoints = kPoints;
    chart->values = static_cast<double*>(bxNewPtrN(8 * kSeries * kPoints));
    for (int s = 0; s < kSeries; ++s)
      for (int p = 0; p < kPoints; ++p) chart->values[s * kPoints + p] = 10 + 40 * std::sin(0.05 * p + s);
    chtRebuildSeries(chart);
    dc = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Scene() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    document.Destroy();
  }

  void BuildAndDraw() {
    chtSetScale(chart, &kFrame);
    const RECT device{0, 0, kWidth, kHeight};
    const LONG data[4] = {kFrame.x0, kFrame.y0, kFrame.x1, kFrame.y1};
    chtDrawPass(chart, dc, &device, CHT_PASS_FRAME | CHT_PASS_PLOT, data);
  }
};

void CairoDraw(cairo_t* cr, const std::vector<RECT>& rects) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  for (const RECT& r : rects) {
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  }
}

void BM_ColumnChartVsCairo(benchmark::State& state) {
  Scene scene;
  Recorded().clear();
  scene.document.operations.drawRect = RecordRect;
  scene.BuildAndDraw();
  const std::vector<RECT> rects = Recorded();
  chtInitOperations(&scene.document.operations);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    PatBlt(scene.dc, 0, 0, kWidth, kHeight, WHITENESS);
    scene.BuildAndDraw();
    auto middle = Clock::now();
    CairoDraw(cr, rects);
    cairo_surface_flush(surface);
    auto end = Clock::now();
    ours += std::chrono::duration<double>(middle - start).count();
    theirs += std::chrono::duration<double>(end - middle).count();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  state.counters["rects"] = static_cast<double>(rects.size());
  state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
  state.counters["cairo_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
}
BENCHMARK(BM_ColumnChartVsCairo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
