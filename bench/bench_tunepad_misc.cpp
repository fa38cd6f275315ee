// Selecting each of 2,000 items in turn (ten on each of 200 slides) in the
// authoring program running headless, once with the Tunepad hidden and once
// with it shown on its Misc. tab, whose object properties panel reads the
// selection's six records and refreshes the page; the Tunepad's share of a
// selection (the difference) beside the bare reads it stands for, in one
// run: for each item over a one-item list the name (#80), geometry (#84),
// style (#86) and media (#100) reads and the OLE record (#110) and resource
// usage (#139) reads where the item has them. Prints the time per selection
// of both and the ratio; the target is within 1.5x of the bare reads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>
#include <vector>

#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>

#include "quendar_program.h"
#include "qnddoc.h"
#include "tunepad_program.h"

namespace {

using benchquendar::Fill;
using benchquendar::Program;
using benchquendar::Pump;
using benchquendar::ThreadSeconds;

constexpr int kSlides = 200;
constexpr int kItemsPerSlide = 10;
constexpr int kMiscTab = 3;

// The six reads of one item as the panel asks them, without windows.
void BareReads(qxObject* list, qxObject* item) {
  qxNameAttrs name{};
  name.nameState = name.kindState = qxStateValid;
  benchmark::DoNotOptimize(qxGetObjectName(list, &name));
  qxStyleAttrs style{};
  for (WORD* s = &style.fillKindState; s <= &style.shadowOffsetYState; ++s) *s = qxStateValid;
  style.display6State = style.display7State = style.transparencyState = style.hasMediaState = qxStateValid;
  style.display8State = style.pointCountState = style.layerState = qxStateValid;
  benchmark::DoNotOptimize(qxGetObjectStyle(list, &style));
  qxGeometryAttrs geometry{};
  for (WORD& s : geometry.frameStates) s = qxStateValid;
  for (WORD& s : geometry.naturalStates) s = qxStateValid;
  benchmark::DoNotOptimize(qxGetObjectGeometry(list, &geometry));
  qxMediaProps media{};
  for (int field : {qxMfFormat, qxMfSource, qxMfLoop, qxMfVolume, qxMfSpeed}) media.states[field] = qxStateValid;
  benchmark::DoNotOptimize(qxGetMediaProperties(list, &media));
  qxObject* related = nullptr;
  if (qxGetLinkedObject(item, qxTypeOleRecord, &related) == qxOK && related != nullptr) {
    qxOleProps ole{};
    ole.objectState = ole.valueState = ole.verbState = qxStateValid;
    benchmark::DoNotOptimize(qxGetObjectProperties(related, &ole));
  }
  related = nullptr;
  if (qxGetLinkedObject(item, qxClassResource, &related) == qxOK && related != nullptr) {
    qxUsageAttrs usage{};
    usage.inUseState = usage.usersState = usage.countState = qxStateValid;
    benchmark::DoNotOptimize(qxGetResourceUsage(related, &usage));
    if (usage.users != nullptr) qxDisposeObject(usage.users);
  }
}

void BM_TunepadMiscSelection(benchmark::State& state) {
  bxUseTunepadView();
  Program program("bench_tunepad_misc");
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
  auto run = [&](BOOL shown) {
    return benchquendar::SelectEach(program.app, windows, items, shown, [&] {
      qxSelect(windows.editor->GetPort(), items.front().first, items.front().second, 0);
      Pump();
      tunepad->GetTabDialog()->SetActivePage(kMiscTab, nullptr, FALSE);
    });
  };

  qxObject* list = nullptr;
  qxCreateObject(qxTypeObjectList, &list, nullptr);
  double hiddenSum = 0, shownSum = 0, bareSum = 0;
  bool onMisc = true;
  for (auto _ : state) {
    hiddenSum += run(FALSE);
    shownSum += run(TRUE);
    onMisc = onMisc && tunepad->GetTabDialog()->m_nCurrent == kMiscTab;
    const double bareStart = ThreadSeconds();
    for (const auto& [slide, item] : items) {
      qxInsertObject(list, item, nullptr);
      BareReads(list, item);
      qxRemoveObject(list, item);
    }
    bareSum += ThreadSeconds() - bareStart;
  }
  qxDisposeObject(list);
  if (!onMisc) {
    state.SkipWithError("the Tunepad left its Misc. tab");
    return;
  }

  const double n = static_cast<double>(state.iterations()) * static_cast<double>(items.size());
  const double hidden = hiddenSum / n * 1e6, shown = shownSum / n * 1e6, bare = bareSum / n * 1e6;
  const double share = shown - hidden;
  state.counters["misc_over_bare"] = share / bare;
  std::printf("select %zu items of %d slides, CPU microseconds a selection:\n", items.size(), kSlides);
  std::printf("%-30s %.2f us\n", "program, Tunepad hidden", hidden);
  std::printf("%-30s %.2f us\n", "program, Tunepad on Misc.", shown);
  std::printf("%-30s %.2f us\n", "the Tunepad's share", share);
  std::printf("%-30s %.2f us\n", "bare six reads", bare);
  std::printf("misc/bare %.2f (target 1.5)\n", share / bare);
}
BENCHMARK(BM_TunepadMiscSelection)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
