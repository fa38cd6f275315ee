// A 3D column chart of 12 series x 24 points building step by step on a
// 1920 x 1080 memory DC as a show draws it: each frame rebuilds the chart at
// its build position, collects the update region and runs the element pass.
// Beside it, a plain memcpy of one frame's pixels. Counters: frame_ms (our
// frame), memcpy_ms, within_1_60s (1 when every frame fits in 1/60 s).
#include <platform/core.h>
#include <platform/gdi.h>

#include <qndul50/memory.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/chart.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSeries = 12;
constexpr int kPoints = 24;
constexpr int kFrames = 60;
constexpr chtBox kFrame{0, 0, 0, kWidth * 64, kHeight * 64, kWidth * 32};

struct Scene {
  chtDocument document;
  chtChart* chart = nullptr;
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ old = 0;
  void* bits = nullptr;

  Scene() {
    document.Init();
    chtInitOperations(&document.operations);
    chtNewChart(&document, &chart, 0);
    chart->type = 0x8001;
    chart->rangeSeries = kSeries;
    chart->rangePoints = kPoints;
    chart->values = static_cast<double*>(bxNewPtrN(8 * kSeries * kPoints));
    for (int s = 0; s < kSeries; ++s)
      for (int p = 0; p < kPoints; ++p) chart->values[s * kPoints + p] = 20 + 15 * std::sin(0.3 * p + s);
    chtRebuildSeries(chart);
    dc = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    chtSetScale(chart, &kFrame);
  }
  ~Scene() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    document.Destroy();
  }

  // One frame of the build at `position` (16.16).
  void Frame(LONG position) {
    chtBuild(chart, position);
    const RECT device{0, 0, kWidth, kHeight};
    const LONG data[4] = {kFrame.x0, kFrame.y0, kFrame.x1, kFrame.y1};
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (chtCollectUpdates(chart) == 0) chtUpdateRegion(chart, region, &device, data);
    DeleteObject(region);
    chtDrawPass(chart, dc, &device, CHT_PASS_PLOT, data);
  }
};

void BM_ColumnChartBuild3D(benchmark::State& state) {
  Scene scene;
  std::vector<uint8_t> copy(static_cast<size_t>(kWidth) * kHeight * 4);
  double worst = 0, total = 0, copies = 0;
  long frames = 0, copiesDone = 0;
  for (auto _ : state) {
    for (int f = 1; f <= kFrames; ++f) {
      auto start = Clock::now();
      scene.Frame(MulDiv(0x10000, f, kFrames));
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      worst = std::max(worst, seconds);
      total += seconds;
      ++frames;
      start = Clock::now();
      std::memcpy(copy.data(), scene.bits, copy.size());
      benchmark::DoNotOptimize(copy.data());
      copies += std::chrono::duration<double>(Clock::now() - start).count();
      ++copiesDone;
    }
  }
  state.counters["frame_ms"] = 1000 * total / static_cast<double>(frames);
  state.counters["worst_ms"] = 1000 * worst;
  state.counters["memcpy_ms"] = 1000 * copies / static_cast<double>(copiesDone);
  state.counters["within_1_60s"] = worst <= 1.0 / 60 ? 1 : 0;
}
BENCHMARK(BM_ColumnChartBuild3D)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
