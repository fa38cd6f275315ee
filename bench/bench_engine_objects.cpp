// A presentation of 500 slides with 40 items each, built, walked and
// disposed through the engine's entry points, beside the same count of
// new/delete of records of the same sizes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include <qnden50/objects.h>

#include "model/records.h"

namespace {

constexpr int kSlides = 500;
constexpr int kItemsPerSlide = 40;
constexpr double kItems = double{kSlides} * kItemsPerSlide;

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_EngineObjects(benchmark::State& state) {
  size_t peak = 0;
  for (auto _ : state) {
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
    peak = HeapInUse() - before;
    LONG walked = 0;
    qxObject* page = nullptr;
    for (qxGetFirst(presentation, &slides, &page); page != nullptr; qxGetNext(&slides, &page)) {
      qxIterator items{1, nullptr, 0, nullptr, nullptr, 0, 0};
      qxObject* item = nullptr;
      for (qxGetFirst(page, &items, &item); item != nullptr; qxGetNext(&items, &item)) ++walked;
    }
    benchmark::DoNotOptimize(walked);
    qxDisposeObject(presentation);
  }
  state.counters["ns_per_item"] = benchmark::Counter(kItems * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_item"] = static_cast<double>(peak) / kItems;
}

struct alignas(8) ItemBytes { BYTE bytes[sizeof(qxItem)]; };
struct alignas(8) StyleBytes { BYTE bytes[sizeof(qxItemStyle)]; };
struct alignas(8) PageBytes { BYTE bytes[sizeof(qxPage)]; };

void BM_BareAllocations(benchmark::State& state) {
  size_t peak = 0;
  for (auto _ : state) {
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
    peak = HeapInUse() - before;
    size_t walked = 0;
    for (const auto& item : items) walked += item->bytes[0];
    benchmark::DoNotOptimize(walked);
  }
  state.counters["ns_per_item"] = benchmark::Counter(kItems * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_item"] = static_cast<double>(peak) / kItems;
}

}  // namespace

BENCHMARK(BM_EngineObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAllocations)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
