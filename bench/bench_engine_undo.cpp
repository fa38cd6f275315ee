// Undo of a Move over 500 slides of 40 items: the action recorded, the items
// moved with #85, the move undone and redone and their style read with #86,
// beside the bare work of saving, moving and restoring the same rectangles in
// a std::vector and copying the same style fields. BM_UndoVsBare
// runs both in turns and prints their ratios (target: time within 3x, the
// action's memory within 1.5x of the saved rectangles).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <utility>
#include <vector>

#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include "model/records.h"

#include "thread_clock.h"

namespace {

constexpr int kSlides = 500;
constexpr int kItemsPerSlide = 40;
constexpr double kItems = double{kSlides} * kItemsPerSlide;
constexpr LONG kInch = 0x10000;

size_t HeapInUse() { return mallinfo2().uordblks; }

qxGeometryAttrs Frame(LONG left, LONG top) {
  qxGeometryAttrs g{};
  const LONG v[4] = {left, top, kInch, kInch};
  for (int i = 0; i < 4; ++i) {
    g.frameStates[i] = g.boundsStates[i] = 1;
    g.frame[i] = g.bounds[i] = {1, v[i]};
  }
  return g;
}

// The presentation with its placed items and a pointer list of all of them.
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
        qxGeometryAttrs g = Frame(i * kInch / 8, i * kInch / 16);
        qxSetObjectGeometry(item, &g);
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

// Record, move, undo and redo; the heap the recorded action holds.
size_t UndoPass(Deck& deck) {
  const size_t before = HeapInUse();
  qxRecordUndo(deck.presentation, deck.list, 2, nullptr);
  const size_t action = HeapInUse() - before;
  qxGeometryAttrs move{};
  move.relative = 1;
  move.frameStates[0] = 1;
  move.frame[0] = {1, kInch};
  qxSetObjectGeometry(deck.list, &move);
  qxUndo(deck.presentation);
  qxUndo(deck.presentation);
  qxStyleAttrs style{};
  style.all = 1;
  qxGetObjectStyle(deck.list, &style);
  benchmark::DoNotOptimize(style.fillColor1);
  qxRecordUndo(deck.presentation, nullptr, 0, nullptr);
  return action;
}

struct Rects {
  RECT frame;
  RECT bounds;
};

struct StyleFields {
  qxColor colors[6];
  qxStyleGroup groups[5];
  WORD mode;
  WORD flags;
};

void OffsetRectangle(RECT& r) {
  r.left += kInch;
  r.right += kInch;
}

// The same rectangles saved, moved and restored in vectors, and the same
// style fields copied; the heap the saved rectangles hold.
size_t BarePass(std::vector<Rects>& items, const std::vector<StyleFields>& styles) {
  const size_t before = HeapInUse();
  std::vector<Rects> saved(items.begin(), items.end());
  const size_t held = HeapInUse() - before;
  for (Rects& r : items) {
    OffsetRectangle(r.frame);
    OffsetRectangle(r.bounds);
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < items.size(); ++i) std::swap(items[i], saved[i]);
  }
  std::vector<StyleFields> copies(styles.begin(), styles.end());
  benchmark::DoNotOptimize(copies.data());
  return held;
}

void BM_UndoVsBare(benchmark::State& state) {
  Deck deck;
  std::vector<Rects> items(static_cast<size_t>(kItems));
  for (size_t i = 0; i < items.size(); ++i) {
    const LONG x = static_cast<LONG>(i % kItemsPerSlide) * kInch / 8;
    items[i] = {{x, 0, x + kInch, kInch}, {x, 0, x + kInch, kInch}};
  }
  const std::vector<StyleFields> styles(items.size());
  double undoTime = 0;
  double bareTime = 0;
  size_t action = 0;
  size_t held = 0;
  for (auto _ : state) {
    const double start = ThreadNanoseconds();
    action = UndoPass(deck);
    const double middle = ThreadNanoseconds();
    held = BarePass(items, styles);
    undoTime += middle - start;
    bareTime += ThreadNanoseconds() - middle;
  }
  const double passes = kItems * static_cast<double>(state.iterations());
  state.counters["undo_ns_per_item"] = undoTime / passes;
  state.counters["bare_ns_per_item"] = bareTime / passes;
  state.counters["time_ratio"] = undoTime / bareTime;
  state.counters["memory_ratio"] = static_cast<double>(action) / static_cast<double>(held);
}

}  // namespace

BENCHMARK(BM_UndoVsBare)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
