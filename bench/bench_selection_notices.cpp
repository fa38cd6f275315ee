// Selecting each of 2,000 items in turn (ten on each of 200 slides) in the
// authoring program running headless: its main window, the tabbed view and
// every pane view registered with the presentation (their ports linked,
// their live selection lists rebuilt on every notice, the notifier's
// notifications sent, the idle pass run after each selection); beside the
// bare qxSelect calls on the same presentation through one unlinked view
// port without a window, in one run. Prints the time per selection of both
// and the ratio; the target is within 4x of the bare calls.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <platform/afx/win_app.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/views.h>

#include "quendar_program.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"

namespace {

using benchquendar::Fill;
using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr int kSlides = 200;
constexpr int kItemsPerSlide = 10;

void BM_SelectionNotices(benchmark::State& state) {
  Program program("bench_selection_notices");
  if (!program.ready) {
    state.SkipWithError("the program did not start");
    return;
  }
  bxCMainWnd* frame = qndGetMainWnd();
  auto* tabs = dynamic_cast<bxCQndTabView*>(frame->GetActiveView());
  bxCQndView* editor = tabs != nullptr ? tabs->GetQndViewAt(BX_VIEW_SLIDE) : nullptr;
  qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
  if (editor == nullptr || editor->GetPort() == nullptr) {
    state.SkipWithError("the slide editor has no view port");
    return;
  }
  int views = 0;
  for (int i = 0; i < BX_VIEW_COUNT; ++i) views += tabs->GetQndViewAt(i) != nullptr && tabs->GetQndViewAt(i)->GetPort() != nullptr;
  const std::vector<std::pair<qxObject*, qxObject*>> items = Fill(presentation, kSlides, kItemsPerSlide);
  Pump();
  bxCQndApp& app = program.app;

  // The bare calls: the same presentation through a port of its own that no
  // window receives and no other port follows.
  qxObject* barePort = nullptr;
  if (qxAddNewObject(presentation, nullptr, 0xFE02, &barePort) != qxOK) {
    state.SkipWithError("no bare view port");
    return;
  }

  double bareSum = 0, programSum = 0, selectSum = 0, pumpSum = 0, idleSum = 0;
  for (auto _ : state) {
    const double bareStart = ThreadSeconds();
    for (const auto& [slide, item] : items) qxSelect(barePort, slide, item, 0);
    bareSum += ThreadSeconds() - bareStart;

    // The program as a user meets it: each selection, then the messages it
    // posted, then the idle pass the message loop runs once they are done.
    const double programStart = ThreadSeconds();
    for (const auto& [slide, item] : items) {
      qxSelect(editor->GetPort(), slide, item, 0);
      Pump();
      app.OnIdle(0);
    }
    programSum += ThreadSeconds() - programStart;

    // The same again, clocked step by step for the breakdown (the clock's
    // own cost lands in this pass only).
    for (const auto& [slide, item] : items) {
      const double t0 = ThreadSeconds();
      qxSelect(editor->GetPort(), slide, item, 0);
      const double t1 = ThreadSeconds();
      Pump();
      const double t2 = ThreadSeconds();
      app.OnIdle(0);
      const double t3 = ThreadSeconds();
      selectSum += t1 - t0;
      pumpSum += t2 - t1;
      idleSum += t3 - t2;
    }
  }
  qxRemoveObject(presentation, barePort);
  qxDisposeObject(barePort);

  const double n = static_cast<double>(state.iterations()) * static_cast<double>(items.size());
  const double bare = bareSum / n * 1e6, shown = programSum / n * 1e6;
  state.counters["program_over_bare"] = shown / bare;
  std::printf("select %zu items of %d slides, %d views with ports, CPU microseconds a selection:\n", items.size(),
              kSlides, views);
  std::printf("%-12s %.2f us\n", "bare qxSelect", bare);
  std::printf("%-12s %.2f us\n", "program", shown);
  std::printf("  clocked step by step: the select with its notices %.2f us, the messages %.2f us, the idle pass %.2f us\n",
              selectSum / n * 1e6, pumpSum / n * 1e6, idleSum / n * 1e6);
  std::printf("program/bare %.2f (target 4)\n", shown / bare);
}
BENCHMARK(BM_SelectionNotices)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
