// The 3D page of Chart Properties turning a 3D column chart of 8 series x 12
// values a degree at a time through its rollerball, 360 steps, each writing
// the view and redrawing the page's preview; beside it gnuplot drawing the
// same values with "splot ... with boxes" to PNG (pngcairo) 360 times from
// one process, the view turned each time. The counter "ratio" is gnuplot's
// time over ours (above 1: ours is faster).
#include <qnden50/charts.h>
#include <qnden50/objects.h>
#include <qndtest/framework_windows.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "charts/chart_page.h"
#include "charts/chart_sample.h"
#include "charts/view3d_page.h"
#include "controls/preview_ctrl.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSeries = 8;
constexpr int kValues = 12;
constexpr int kSteps = 360;

// The sample sheet's numbers, as AddSampleChart fills it, for gnuplot.
double GnuplotSeconds(const fs::path& folder, int width, int height) {
  std::ofstream data(folder / "data.txt");
  for (int series = 0; series < kSeries; ++series) {
    for (int value = 0; value < kValues; ++value) data << value << ' ' << series << ' ' << 10 + series * 7 + value * 5 + (value % 2) * 9 << '\n';
    data << '\n';
  }
  data.close();
  std::ofstream script(folder / "turn.gp");
  script << "set terminal pngcairo size " << width << "," << height << "\n"
         << "set style fill solid\nset boxwidth 0.6\n";
  for (int step = 0; step < kSteps; ++step)
    script << "set view 60," << step << "\nset output '" << (folder / "g.png").string() << "'\n"
           << "splot '" << (folder / "data.txt").string() << "' using 1:2:3 with boxes notitle\n";
  script.close();
  const auto start = Clock::now();
  const std::string command = "gnuplot '" + (folder / "turn.gp").string() + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_chart_view3d: gnuplot failed\n");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RollerBallTurnVsGnuplot(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "bench_chart_view3d";
  fs::remove_all(folder);
  fs::create_directories(folder);
  RegisterPreviewCtrlClass();
  qxObject* presentation = nullptr;
  qxCreateObject(qxTypePresentation, &presentation, nullptr);
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  qxGetFirst(presentation, &walk, &slide);
  qxObject* chart = AddSampleChart(presentation, slide, kSeries, kValues);
  if (chart == nullptr) {
    state.SkipWithError("no chart");
    return;
  }
  qxChartAttrs attrs{};
  attrs.states[0] = attrs.states[18] = qxStateValid;
  attrs.values[0] = 0x8001;
  attrs.values[18] = 0;
  qxSetChartAttrs(chart, &attrs);
  CWnd host;
  host.CreateEx(0, qndtest::FrameworkWindowClass("BenchView3DHost"), "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 480, 360},
                nullptr, 0);
  ChartSheetData shared{presentation, chart, {}};
  bxCChart3DPage page;
  page.m_pShared = &shared;
  if (!page.Create(&host)) {
    state.SkipWithError("no 3D page");
    return;
  }
  RECT preview{};
  page.GetDlgItem(bxCChart3DPage::kPreviewId)->GetClientRect(&preview);
  double ours = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int step = 1; step <= kSteps; ++step) page.RollerBall().SetRotY(step, TRUE);
    ours += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double theirs = GnuplotSeconds(folder, preview.right, preview.bottom) * static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
  state.counters["gnuplot_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
  page.DestroyWindow();
  host.DestroyWindow();
  qxDisposeObject(presentation);
}

}  // namespace

BENCHMARK(BM_RollerBallTurnVsGnuplot)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  // The datasheet editor that gives the sample chart its range runs without a screen.
  setenv("QND_DISPLAY", "headless", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
