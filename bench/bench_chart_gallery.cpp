// The chart gallery's format page drawing 12 stored formats of a 10-series
// column chart into their cells (each loaded, applied, re-plotted and drawn),
// beside gnuplot drawing the same data as 12 column charts to PNG with
// pngcairo in one process. The counter "ratio" is gnuplot's time over ours
// (above 1: ours is faster).
#include <platform/afx/dc.h>
#include <platform/gdi.h>
#include <qnden50/charts.h>
#include <qnden50/objects.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "charts/chart_gallery.h"
#include "charts/chart_sample.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFormats = 12;
constexpr int kSeries = 10;
constexpr int kValues = 6;
constexpr int kCellWidth = 215;
constexpr int kCellHeight = 165;

std::string WindowsPath(const fs::path& host) {
  std::string path = "C:" + fs::absolute(host).lexically_normal().string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// gnuplot's twelve charts of the same numbers as the sample sheet, in one run.
double GnuplotSeconds(const fs::path& folder) {
  std::ofstream data(folder / "data.txt");
  for (int value = 0; value < kValues; ++value) {
    data << value;
    for (int series = 0; series < kSeries; ++series) data << ' ' << 10 + series * 7 + value * 5 + (value % 2) * 9;
    data << '\n';
  }
  data.close();
  std::ofstream script(folder / "charts.gp");
  script << "set terminal pngcairo size " << kCellWidth << "," << kCellHeight << "\n"
         << "set style data histograms\nset style fill solid\n";
  for (int i = 0; i < kFormats; ++i)
    script << "set output '" << (folder / ("g" + std::to_string(i) + ".png")).string() << "'\n"
           << "plot for [c=2:" << kSeries + 1 << "] '" << (folder / "data.txt").string() << "' using c notitle\n";
  script.close();
  const auto start = Clock::now();
  const std::string command = "gnuplot '" + (folder / "charts.gp").string() + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_chart_gallery: gnuplot failed\n");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_GalleryFormatsVsGnuplot(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "bench_chart_gallery";
  fs::remove_all(folder);
  fs::create_directories(folder);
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
  bxCChartFormatGallery gallery;
  gallery.m_folder = (WindowsPath(folder) + "\\").c_str();
  gallery.m_pChart = chart;
  gallery.m_pPresentation = presentation;
  for (int i = 0; i < kFormats; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "AA%06d.QGF", i);
    SaveChartFormat(presentation, chart, WindowsPath(folder / name));
    gallery.InsertItem(-1, name, 0);
  }
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(2 * kCellWidth, (kFormats / 2) * kCellHeight, 1, 32, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  CDC* target = CDC::FromHandle(dc);
  double ours = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kFormats; ++i) {
      const RECT cell{(i % 2) * kCellWidth, (i / 2) * kCellHeight, (i % 2 + 1) * kCellWidth, (i / 2 + 1) * kCellHeight};
      const RECT text{cell.left, cell.bottom - 16, cell.right, cell.bottom};
      gallery.DrawItem(target, i, cell, cell, text);
    }
    ours += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double theirs = GnuplotSeconds(folder) * static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
  state.counters["gnuplot_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  qxDisposeObject(presentation);
}

}  // namespace

BENCHMARK(BM_GalleryFormatsVsGnuplot)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  // The datasheet editor that gives the sample chart its range runs without a screen.
  setenv("QND_DISPLAY", "headless", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
