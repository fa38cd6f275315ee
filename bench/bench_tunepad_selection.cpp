// Selecting each of 2,000 items in turn (ten on each of 200 slides) in the
// authoring program running headless, once with the Tunepad hidden and once
// with it shown on its Fill tab; the Tunepad's share of a selection (the
// difference) beside the bare work it stands for, in one run: for each
// item the capability queries of its six tabs (#38) over a one-item list,
// the same style reads (#86) the Tunepad made, counted through its engine
// scope, and one FillRect of the page area into a memory DC. Prints the
// time per selection of both and the ratio; the target is within 1.5x of
// the bare work.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qnden50/views.h>

#include "objects/object_creation.h"
#include "quendar_program.h"
#include "tunepad_program.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"
#include "tunepad/tunepad_engine.h"
#include "tunepad/tunepad_view.h"

namespace {

using benchquendar::Fill;
using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr int kSlides = 200;
constexpr int kItemsPerSlide = 10;

// The Tunepad's style reads, counted on their way to the engine.
long g_reads = 0;
LONG CountGet(qxObject* object, qxStyleAttrs* attrs) {
  ++g_reads;
  return qxGetObjectStyle(object, attrs);
}
constexpr bxTunepadEngineCalls kCounting{&CountGet, &qxSetObjectStyle, &qxRecordUndo, &qxCreateObject, &qxInsertObject};

void BM_TunepadSelection(benchmark::State& state) {
  bxUseTunepadView();
  Program program("bench_tunepad_selection");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  const benchquendar::TunepadWindows windows = benchquendar::FindTunepadWindows();
  if (!windows.ready()) {
    state.SkipWithError("no slide editor or Tunepad");
    return;
  }
  bxCTunepadView* tunepad = windows.tunepad;
  qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
  const std::vector<std::pair<qxObject*, qxObject*>> items = Fill(presentation, kSlides, kItemsPerSlide);
  Pump();
  const bxScopedTunepadEngine counting(kCounting);
  auto run = [&](BOOL shown) {
    return benchquendar::SelectEach(program.app, windows, items, shown, [&] { tunepad->SelectStyleSubPage(0, 0); });
  };

  // The bare work: the six tabs' capability queries, the same number of
  // style reads and one fill of the page area, per item.
  qxObject* list = nullptr;
  qxCreateObject(qxTypeObjectList, &list, nullptr);
  RECT page{};
  if (bxCTabPage* fill = tunepad->GetTabDialog()->GetPage(0); fill != nullptr && fill->m_hWnd) fill->GetClientRect(&page);
  const HDC screen = ::GetDC(0);
  const HDC memory = ::CreateCompatibleDC(screen);
  const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, page.right + 1, page.bottom + 1);
  const HGDIOBJ old = ::SelectObject(memory, bitmap);
  const HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
  constexpr std::pair<LONG, DWORD> kQueries[] = {{2, 1}, {2, 2}, {2, 4}, {4, 1}, {4, 4}, {4, 32}};

  double hiddenSum = 0, shownSum = 0, bareSum = 0;
  long readsPerRun = 0;
  for (auto _ : state) {
    hiddenSum += run(FALSE);
    g_reads = 0;
    shownSum += run(TRUE);
    readsPerRun = g_reads;
    const long readsPerItem = (readsPerRun + static_cast<long>(items.size()) - 1) / static_cast<long>(items.size());
    const double bareStart = ThreadSeconds();
    for (const auto& [slide, item] : items) {
      qxInsertObject(list, item, nullptr);
      for (const auto& [query, mask] : kQueries) benchmark::DoNotOptimize(SupportsAll(list, query, mask));
      for (long r = 0; r < readsPerItem; ++r) {
        qxStyleAttrs read{};
        read.fillKindState = read.fillDataState = read.fillColor1State = qxStateValid;
        qxGetObjectStyle(list, &read);
      }
      ::FillRect(memory, &page, face);
      qxRemoveObject(list, item);
    }
    bareSum += ThreadSeconds() - bareStart;
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(0, screen);
  qxDisposeObject(list);

  const double n = static_cast<double>(state.iterations()) * static_cast<double>(items.size());
  const double hidden = hiddenSum / n * 1e6, shown = shownSum / n * 1e6, bare = bareSum / n * 1e6;
  const double share = shown - hidden;
  state.counters["tunepad_over_bare"] = share / bare;
  std::printf("select %zu items of %d slides, CPU microseconds a selection:\n", items.size(), kSlides);
  std::printf("%-30s %.2f us\n", "program, Tunepad hidden", hidden);
  std::printf("%-30s %.2f us\n", "program, Tunepad on Fill", shown);
  std::printf("%-30s %.2f us (%.1f style reads a selection)\n", "the Tunepad's share", share,
              static_cast<double>(readsPerRun) / static_cast<double>(items.size()));
  std::printf("%-30s %.2f us\n", "bare work", bare);
  std::printf("tunepad/bare %.2f (target 1.5)\n", share / bare);
}
BENCHMARK(BM_TunepadSelection)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
