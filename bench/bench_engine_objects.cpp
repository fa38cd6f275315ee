// A presentation of 500 slides with 40 items each, built, walked and
// disposed through the engine's entry points, beside the same count of
// new/delete of records of the same sizes. BM_EngineVsBare runs the two in
// turns and prints their ratios (target: time within 3x, memory within 1.5x).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include <qnden50/objects.h>

#include "model/records.h"

#include "thread_clock.h"

namespace {

constexpr int kSlides = 500;
constexpr int kItemsPerSlide = 40;
constexpr double kItems = double{kSlides} * kItemsPerSlide;

size_t HeapInUse() { return mallinfo2().uordblks; }

// Builds, walks and disposes the presentation; the heap it held at its peak.
size_t EnginePass() {
  const size_t before = HeapInUse();
  qxObject* presentation = nullptr;
  qxCreateObject(0x0200, &presentation, nullptr);
  qxObject* slide = nullptr;
  qxIterator slides{7, nullptr, 0, nullptr, nullptr, 0, 0};
  qxGetFirst(presentation, &slides, &slide);
  for (int s = 0; s < kSlides; ++s) {
    if (s > 0) qxAddNewObject(presentation, nullptr, 0x0300, &slide);
    for (int i = 0; i < kItemsPerSlide; ++i) {
      qxObject* item = nullptr;
      qxAddNewObject(slide, nullptr, 0x0101, &item);
    }
  }
  const size_t peak = HeapInUse() - before;
  LONG walked = 0;
  qxObject* page = nullptr;
  for (qxGetFirst(presentation, &slides, &page); page != nullptr; qxGetNext(&slides, &page)) {
    qxIterator items{1, nullptr, 0, nullptr, nullptr, 0, 0};
    qxObject* item = nullptr;
    for (qxGetFirst(page, &items, &item); item != nullptr; qxGetNext(&items, &item)) ++walked;
  }
  benchmark::DoNotOptimize(walked);
  qxDisposeObject(presentation);
  return peak;
}

struct alignas(8) ItemBytes { BYTE bytes[sizeof(qxItem)]; };
struct alignas(8) StyleBytes { BYTE bytes[sizeof(qxItemStyle)]; };
struct alignas(8) PageBytes { BYTE bytes[sizeof(qxPage)]; };

// The same records allocated zeroed, read once and deleted.
size_t BarePass() {
  const size_t before = HeapInUse();
  std::vector<std::unique_ptr<PageBytes>> pages;
  std::vector<std::unique_ptr<ItemBytes>> items;
  std::vector<std::unique_ptr<StyleBytes>> styles;
  pages.reserve(kSlides);
  items.reserve(kSlides * kItemsPerSlide);
  styles.reserve(kSlides * kItemsPerSlide);
  for (int s = 0; s < kSlides; ++s) {
    pages.push_back(std::make_unique<PageBytes>());
    for (int i = 0; i < kItemsPerSlide; ++i) {
      items.push_back(std::make_unique<ItemBytes>());
      styles.push_back(std::make_unique<StyleBytes>());
    }
  }
  const size_t peak = HeapInUse() - before;
  size_t walked = 0;
  for (const auto& item : items) walked += item->bytes[0];
  benchmark::DoNotOptimize(walked);
  return peak;
}

void Report(benchmark::State& state, size_t peak) {
  state.counters["ns_per_item"] = benchmark::Counter(kItems * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_item"] = static_cast<double>(peak) / kItems;
}

void BM_EngineObjects(benchmark::State& state) {
  size_t peak = 0;
  for (auto _ : state) peak = EnginePass();
  Report(state, peak);
}

void BM_BareAllocations(benchmark::State& state) {
  size_t peak = 0;
  for (auto _ : state) peak = BarePass();
  Report(state, peak);
}

// Both in turns, so that a busy machine slows them alike.
void BM_EngineVsBare(benchmark::State& state) {
  double engineTime = 0;
  double bareTime = 0;
  size_t enginePeak = 0;
  size_t barePeak = 0;
  for (auto _ : state) {
    const double start = ThreadNanoseconds();
    enginePeak = EnginePass();
    const double middle = ThreadNanoseconds();
    barePeak = BarePass();
    engineTime += middle - start;
    bareTime += ThreadNanoseconds() - middle;
  }
  const double passes = kItems * static_cast<double>(state.iterations());
  state.counters["engine_ns_per_item"] = engineTime / passes;
  state.counters["bare_ns_per_item"] = bareTime / passes;
  state.counters["time_ratio"] = engineTime / bareTime;
  state.counters["memory_ratio"] = static_cast<double>(enginePeak) / static_cast<double>(barePeak);
}

}  // namespace

BENCHMARK(BM_EngineObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAllocations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineVsBare)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
