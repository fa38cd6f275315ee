// The slide sorter of a 200-slide presentation (two texts, eight shapes and
// a picture on each slide) at 1280 x 800 in the authoring program running
// headless, beside rendering all 200 thumbnails up front through the same
// engine calls, in one run: the first screenful, every frame of a
// one-row-per-frame scroll to the end and back while the 100 ms renderer
// runs on a virtual clock (one thumbnail every six 60 Hz frames), and the
// renderer's total. Targets: the first screen under a tenth of the up-front
// rendering, every frame within one 60 Hz frame, the total within 1.1x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <platform/clock.h>

#include "presentation_fixture.h"
#include "quendar_program.h"
#include "sorter/sorter_bar.h"
#include "sorter/sorter_view.h"

namespace {

using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerTick = 6;

int Stale(bxCSorterView* sorter) {
  int stale = 0;
  for (int i = 0; i < sorter->GetCellCount(); ++i) stale += (sorter->GetCell(i)->m_dwStale & qndStaleThumbnail) != 0;
  return stale;
}

// The presentation opened afresh (a copy of its own, so that the engine
// keeps nothing of an earlier opening) in the sorter; null when it failed.
bxCSorterView* OpenInSorter(Program& program, const std::string& path) {
  if (program.app.OpenDocumentFile(path.c_str()) == nullptr) return nullptr;
  Pump();
  auto* tabs = dynamic_cast<bxCQndTabView*>(qndGetMainWnd()->GetActiveView());
  if (tabs == nullptr || !tabs->SwitchView(BX_MODE_SORTER, BX_LAYER_PRESENTATION)) return nullptr;
  auto* sorter = dynamic_cast<bxCSorterView*>(tabs->GetViewAt(BX_VIEW_SORTER));
  Pump();
  if (sorter == nullptr || sorter->GetCellCount() != presentation_fixture::kSlides) return nullptr;
  return sorter;
}

void BM_SorterThumbnails(benchmark::State& state) {
  bxUseSorterView();
  bxUseSorterBar();
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  const presentation_fixture::Fixture& file = presentation_fixture::TheFixture();
  Program program("bench_sorter_thumbnails");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  bxCMainWnd* frame = qndGetMainWnd();
  frame->ShowWindow(SW_RESTORE);
  frame->MoveWindow(0, 0, 1280, 800);
  Pump();
  const std::string copies[2] = {file.path + ".a.qnd", file.path + ".b.qnd"};
  for (const std::string& copy : copies) std::filesystem::copy_file(file.path, copy, std::filesystem::copy_options::overwrite_existing);

  double upFront = 0, firstScreen = 0, lazyTotal = 0, worstFrame = 0;
  int frames = 0;
  int columns = 0;
  for (auto _ : state) {
    // Up front: every thumbnail rendered before anything shows.
    bxCSorterView* sorter = OpenInSorter(program, copies[0]);
    if (sorter == nullptr) {
      state.SkipWithError("the presentation did not open in the sorter");
      break;
    }
    sorter->UpdateWindow();
    const double t0 = ThreadSeconds();
    while (Stale(sorter) > 0) sorter->RenderNextThumbnail();
    sorter->Invalidate(FALSE);
    sorter->UpdateWindow();
    upFront += ThreadSeconds() - t0;

    // Lazily, from a fresh opening: the first screen at once, then one
    // picture a tick while the view scrolls a row a frame down and back.
    sorter = OpenInSorter(program, copies[1]);
    if (sorter == nullptr) {
      state.SkipWithError("the presentation did not open in the sorter");
      break;
    }
    columns = sorter->GetGrid().columns;
    sorter->Invalidate(FALSE);
    const double t1 = ThreadSeconds();
    sorter->UpdateWindow();
    firstScreen += ThreadSeconds() - t1;
    const int rows = sorter->GetGrid().scrollMaximum;
    for (int step = 0; step < 2 * rows || Stale(sorter) > 0; ++step) {
      const bool down = step < rows;
      const bool back = step >= rows && step < 2 * rows;
      const double f0 = ThreadSeconds();
      if (down) sorter->SendMessage(WM_VSCROLL, SB_LINEDOWN);
      if (back) sorter->SendMessage(WM_VSCROLL, SB_LINEUP);
      if (step % kFramesPerTick == 0) {
        clock->advance(100);
        const double r0 = ThreadSeconds();
        sorter->RequestUpdate(0);
        sorter->RenderNextThumbnail();
        lazyTotal += ThreadSeconds() - r0;
      }
      sorter->UpdateWindow();
      const double frameTime = ThreadSeconds() - f0;
      if (down || back) {
        worstFrame = std::max(worstFrame, frameTime);
        ++frames;
      }
    }
  }
  for (const std::string& copy : copies) std::filesystem::remove(copy);
  const double n = static_cast<double>(state.iterations());
  state.counters["first_over_upfront"] = firstScreen / upFront;
  state.counters["worst_frame_ms"] = worstFrame * 1e3;
  state.counters["lazy_over_upfront"] = lazyTotal / upFront;
  std::printf("%d slides at 1280 x 800 in %d columns, %d frames scrolled each run, CPU time:\n",
              presentation_fixture::kSlides, columns, frames / static_cast<int>(n));
  std::printf("%-28s %.1f ms\n", "all thumbnails up front", upFront / n * 1e3);
  std::printf("%-28s %.2f ms (target under %.1f ms)\n", "first screen, lazily", firstScreen / n * 1e3,
              upFront / n * 1e2);
  std::printf("%-28s %.2f ms (target %.1f ms)\n", "worst scrolled frame", worstFrame * 1e3, kFrame * 1e3);
  std::printf("%-28s %.1f ms, %.2fx (target 1.1x)\n", "thumbnails rendered lazily", lazyTotal / n * 1e3,
              lazyTotal / upFront);
  platform::SetClockSource(nullptr);
}
BENCHMARK(BM_SorterThumbnails)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
