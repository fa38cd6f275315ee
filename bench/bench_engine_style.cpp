// Reading the style of 20,000 items (500 slides of 40) with #86 over one
// list, beside the bare work of copying the same style fields out of a
// std::vector. BM_StyleReadVsBare runs both in turns and prints their ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include "model/records.h"

#include "thread_clock.h"

namespace {

constexpr int kSlides = 500;
constexpr int kItemsPerSlide = 40;
constexpr double kItems = double{kSlides} * kItemsPerSlide;

struct Deck {
  Deck() {
    qxCreateObject(0x0200, &presentation, nullptr);
    qxCreateObject(0xFF02, &list, nullptr);
    qxObject* slide = nullptr;
    qxIterator slides{7, nullptr, 0, nullptr, nullptr, 0, 0};
    qxGetFirst(presentation, &slides, &slide);
    for (int s = 0; s < kSlides; ++s) {
      if (s > 0) qxAddNewObject(presentation, nullptr, 0x0300, &slide);
      for (int i = 0; i < kItemsPerSlide; ++i) {
        qxObject* item = nullptr;
        qxAddNewObject(slide, nullptr, 0x0101, &item);
        qxInsertObject(list, item, nullptr);
      }
    }
  }
  ~Deck() {
    qxDisposeObject(list);
    qxDisposeObject(presentation);
  }
  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;
  qxObject* presentation = nullptr;
  qxObject* list = nullptr;
};

// The style fields #86 reports, as plain values.
struct StyleFields {
  qxColor colors[6];
  qxStyleGroup groups[5];
  qxStyleGroup lateGroups[3];
  BYTE patterns[4];
  WORD mode;
  WORD flags;
  BYTE flips;
};

// Copies each item's fields, comparing them with the first as a merge does.
LONG BarePass(const std::vector<StyleFields>& styles) {
  StyleFields merged = styles.front();
  LONG mixed = 0;
  for (const StyleFields& s : styles) {
    if (std::memcmp(&s, &merged, sizeof s) != 0) ++mixed;
  }
  benchmark::DoNotOptimize(merged);
  return mixed;
}

void BM_StyleReadVsBare(benchmark::State& state) {
  Deck deck;
  std::vector<StyleFields> styles(static_cast<size_t>(kItems));
  double readTime = 0;
  double bareTime = 0;
  for (auto _ : state) {
    const double start = ThreadNanoseconds();
    qxStyleAttrs a{};
    a.all = 1;
    qxGetObjectStyle(deck.list, &a);
    benchmark::DoNotOptimize(a);
    const double middle = ThreadNanoseconds();
    benchmark::DoNotOptimize(BarePass(styles));
    readTime += middle - start;
    bareTime += ThreadNanoseconds() - middle;
  }
  const double passes = kItems * static_cast<double>(state.iterations());
  state.counters["read_ns_per_item"] = readTime / passes;
  state.counters["bare_ns_per_item"] = bareTime / passes;
  state.counters["time_ratio"] = readTime / bareTime;
}

}  // namespace

BENCHMARK(BM_StyleReadVsBare)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
