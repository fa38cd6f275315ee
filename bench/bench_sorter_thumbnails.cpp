// The slide sorter of a 200-slide presentation (a title, a body, a shape
// filled with a gradient and a picture on each slide, beside seven small
// shapes) at 1280 x 800 in the authoring program running headless, beside
// rendering all 200 thumbnails up front through the same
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
#include <vector>

#include <platform/clock.h>
#include <qnden50/properties.h>

#include "engine_files.h"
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

// The load benchmark's slides leave their items unplaced; here the title
// goes across the top, the body below it on the left, the first shape (the
// one with the gradient fill) beside the body and the picture under them,
// in parts of the page's width and height.
constexpr size_t kGradientShape = 2, kPicture = 10;
struct Place {
  size_t item;
  double left, top, width, height;
};
constexpr Place kPlaces[] = {{0, 0.05, 0.04, 0.9, 0.14},
                             {1, 0.05, 0.22, 0.5, 0.3},
                             {kGradientShape, 0.6, 0.22, 0.35, 0.3},
                             {kPicture, 0.3, 0.58, 0.4, 0.38}};

std::vector<qxObject*> Walk(qxObject* container, LONG kind) {
  std::vector<qxObject*> out;
  qxIterator walk{};
  walk.kind = kind;
  qxObject* object = nullptr;
  for (LONG status = qxGetFirst(container, &walk, &object); status == qxOK && object != nullptr;
       status = qxGetNext(&walk, &object))
    out.push_back(object);
  return out;
}

bool PlaceItems(qxObject* slide) {
  const std::vector<qxObject*> items = Walk(slide, qxWalkTopItems);
  qxGeometryAttrs page{};
  page.all = 1;
  if (items.size() <= kPicture || qxGetObjectGeometry(slide, &page) != qxOK) return false;
  for (const Place& place : kPlaces) {
    qxGeometryAttrs geometry{};
    const double parts[4] = {place.left, place.top, place.width, place.height};
    for (int i = 0; i < 4; ++i) {
      const qxMeasure& size = page.frame[2 + i % 2];
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      geometry.frame[i] = geometry.bounds[i] = {size.unit, static_cast<LONG>(size.value * parts[i])};
    }
    if (qxSetObjectGeometry(items[place.item], &geometry) != qxOK) return false;
  }
  return true;
}

// The slide's first shape filled from one colour to another.
bool HasGradient(qxObject* slide) {
  const std::vector<qxObject*> items = Walk(slide, qxWalkTopItems);
  qxStyleAttrs read{};
  read.all = 1;
  return items.size() > kGradientShape && qxGetObjectStyle(items[kGradientShape], &read) == qxOK &&
         read.fillKind != qxFillNone && read.fillSwitch != 0;
}

// The load benchmark's slides with their gradient shapes, each item in its
// place, written by the engine to `path`; false unless every slide of the
// file read back has its gradient.
bool WriteSorterSlides(const presentation_fixture::Fixture& from, const std::string& path) {
  qxObject* presentation = engine_files::LoadPresentation(from.path.c_str());
  if (presentation == nullptr) return false;
  const std::vector<qxObject*> placed = Walk(presentation, qxWalkSlides);
  bool written = std::all_of(placed.begin(), placed.end(), PlaceItems) &&
                 engine_files::SavePresentation(presentation, path.c_str());
  qxDisposeObject(presentation);
  qxObject* back = written ? engine_files::LoadPresentation(path.c_str()) : nullptr;
  const std::vector<qxObject*> slides = back != nullptr ? Walk(back, qxWalkSlides) : std::vector<qxObject*>{};
  written = slides.size() == presentation_fixture::kSlides && std::all_of(slides.begin(), slides.end(), HasGradient);
  if (back != nullptr) qxDisposeObject(back);
  return written;
}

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
  Program program("bench_sorter_thumbnails");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  const presentation_fixture::Fixture slides("bench_sorter_thumbnails.qnd", true);
  const std::string written = "bench_sorter_thumbnails.qsd";
  if (!WriteSorterSlides(slides, written)) {
    state.SkipWithError("the slides with their gradient shapes were not written");
    return;
  }
  bxCMainWnd* frame = qndGetMainWnd();
  frame->ShowWindow(SW_RESTORE);
  frame->MoveWindow(0, 0, 1280, 800);
  Pump();
  const std::string copies[2] = {"bench_sorter_thumbnails.a.qsd", "bench_sorter_thumbnails.b.qsd"};
  for (const std::string& copy : copies)
    std::filesystem::copy_file(written, copy, std::filesystem::copy_options::overwrite_existing);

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
  std::filesystem::remove(written);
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
