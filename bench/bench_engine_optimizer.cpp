// The optimizer over 500 slides of 40 items: its analysis (#350) and its
// application (#351) with every switch that needs no renderer, and the
// fix-up after loading, beside the bare work: a walk of the same items that
// reads and writes the same timeline and style fields. BM_OptimizerVsBare
// prints the ratios (target: analysis within 2x, application and fix-up
// within 3x of the bare walk). The same bare work over the engine's own item
// records, reached through their page lists, is timed beside it: the part of
// the gap that the records' layout alone makes.
#include <benchmark/benchmark.h>

#include <vector>

#include <qnden50/editing.h>
#include <qnden50/objects.h>

#include "model/records.h"
#include "model/timeline.h"
#include "objects/animation_styles.h"
#include "objects/load_fixup.h"
#include "render/item_tree.h"
#include "spload/transitions.h"

#include "thread_clock.h"

namespace {

constexpr int kSlides = 500;
constexpr int kItemsPerSlide = 40;
constexpr double kItems = double{kSlides} * kItemsPerSlide;
// Every switch whose check needs no renderer.
constexpr int kWords[] = {2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21};

struct Deck {
  Deck() {
    qxCreateObject(0x0200, &presentation, nullptr);
    qxObject* slide = nullptr;
    qxIterator slides{7, nullptr, 0, nullptr, nullptr, 0, 0};
    qxGetFirst(presentation, &slides, &slide);
    for (int s = 0; s < kSlides; ++s) {
      if (s > 0) qxAddNewObject(presentation, nullptr, 0x0300, &slide);
      for (int i = 0; i < kItemsPerSlide; ++i) {
        qxObject* object = nullptr;
        qxAddNewObject(slide, nullptr, 0x0101, &object);
        auto* item = reinterpret_cast<qxItem*>(object);
        item->frame.unscaled = item->bounds.unscaled = {i, i, i + 50, i + 50};
        if (i % 4 == 0) spTransitionParams(&item->entry)->effect = 4;
        objSetItemFrame(item, 100 * i, 100 * i + 700, 32000, 32000);
      }
    }
  }
  ~Deck() { qxDisposeObject(presentation); }
  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;
  qxObject* presentation = nullptr;
};

// What the bare walk reads and writes of each item.
struct Fields {
  WORD span[4];
  bool animated;
  WORD flags;
  RECT frame;
  LONG mark;
};

void BareWalk(std::vector<Fields>& items) {
  for (Fields& f : items) {
    f.mark = 13567;
    const bool animates = f.animated && f.span[0] != f.span[1];
    if (animates && f.span[1] - f.span[0] > 6400) f.span[1] = static_cast<WORD>(f.span[0] + 6400);
    f.flags = static_cast<WORD>(f.flags | (animates ? 0 : 0));
    benchmark::DoNotOptimize(f.frame);
    f.mark = 0;
  }
  benchmark::ClobberMemory();
}

// The bare walk's reads and writes, made on the deck's item records.
void LinkedWalk(qxPresentation* p) {
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) {
    for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      item->batchMark = 13567;
      const bool animates = objItemAnimates(item);
      if (animates && item->entry.end - item->entry.start > 6400) item->entry.end = item->entry.start + 6400;
      item->style->flags = static_cast<WORD>(item->style->flags | (animates ? 0 : 0));
      benchmark::DoNotOptimize(item->frame.unscaled);
      item->batchMark = 0;
    }
  }
  benchmark::ClobberMemory();
}

qxOptimizeRecord Record(bool chosen) {
  qxOptimizeRecord r{};
  r.size = 92;
  if (chosen) {
    for (int word : kWords) r.switches[word - 2] = 1;
  }
  return r;
}

void BM_OptimizerVsBare(benchmark::State& state) {
  Deck deck;
  std::vector<Fields> items(static_cast<size_t>(kItems));
  for (size_t i = 0; i < items.size(); ++i) items[i] = {{0, 700, 32000, 32000}, i % 4 == 0, 0, {}, 0};
  auto* p = reinterpret_cast<qxPresentation*>(deck.presentation);
  double analysis = 0, application = 0, fixup = 0, bare = 0, linked = 0;
  for (auto _ : state) {
    double t = ThreadNanoseconds();
    qxOptimizeRecord r = Record(false);
    qxAnalyzeOptimization(deck.presentation, &r);
    double now = ThreadNanoseconds();
    analysis += now - t;
    t = now;
    r = Record(true);
    qxApplyOptimization(deck.presentation, &r);
    now = ThreadNanoseconds();
    application += now - t;
    t = now;
    spFixupLoaded(p, nullptr);
    now = ThreadNanoseconds();
    fixup += now - t;
    t = now;
    BareWalk(items);
    now = ThreadNanoseconds();
    bare += now - t;
    t = now;
    LinkedWalk(p);
    linked += ThreadNanoseconds() - t;
  }
  const double passes = kItems * static_cast<double>(state.iterations());
  state.counters["bare_ns_per_item"] = bare / passes;
  state.counters["analysis_ratio"] = analysis / bare;
  state.counters["application_ratio"] = application / bare;
  state.counters["fixup_ratio"] = fixup / bare;
  state.counters["linked_ns_per_item"] = linked / passes;
  state.counters["analysis_over_linked"] = analysis / linked;
  state.counters["application_over_linked"] = application / linked;
  state.counters["fixup_over_linked"] = fixup / linked;
}

}  // namespace

BENCHMARK(BM_OptimizerVsBare)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
