// Every transition kind and variant at 1920 x 1080 in software, stepped as
// the untimed full-screen runner steps it (progress 1, 501, ... 10000; the
// Wipe by 100; at full progress again until the handler is done), and the
// catalogue's slide transitions set up as the runner sets them up. Each
// benchmark reports its frame time beside a plain memcpy of the same 32-bit
// frame and against the 1/60 s target; a table of them all ends the run.
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "show/catalogues.h"
#include "transitions/transition.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWide = 1920, kHigh = 1080;
constexpr double kTargetFrame = 1.0 / 60.0;

struct Picture {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ old = 0;
  Picture(int bpp, COLORREF colour) {
    dc = CreateCompatibleDC(0);
    bitmap = CreateBitmap(kWide, kHigh, 1, static_cast<UINT>(bpp), nullptr);
    old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, kWide, kHigh};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Picture() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

struct Variant {
  std::string name;
  LONG kind;
  std::function<void(trnInstance&)> setup;
  LONG synchronous = 0;
  // A slide transition of the catalogue, set up as the full-screen runner does.
  bool fullScreen = false;
  trnTransitionRecord record{};
};

struct Figures {
  std::string name;
  double frameMs;
  double memcpyMs;
};
std::vector<Figures>& Table() {
  static std::vector<Figures> table;
  return table;
}

void Report(benchmark::State& state, const std::string& name, double ours, double peer, int64_t frames) {
  state.counters["fps"] = frames / ours;
  state.counters["memcpy_fps"] = frames / peer;
  state.counters["frame_ms"] = 1000.0 * ours / frames;
  state.counters["memcpy_ms"] = 1000.0 * peer / frames;
  state.counters["within_1_60s"] = ours / frames <= kTargetFrame ? 1 : 0;
  Table().push_back({name, 1000.0 * ours / frames, 1000.0 * peer / frames});
}

// The Slider's item caller: the new picture copied into the moving rectangle.
struct SliderSource {
  HDC dc;
};

void DrawItem(HDC dc, void* user, const RECT* r) {
  BitBlt(dc, r->left, r->top, r->right - r->left, r->bottom - r->top, static_cast<SliderSource*>(user)->dc, 0, 0,
         SRCCOPY);
}

void RunVariant(benchmark::State& state, const Variant& v) {
  Picture old(32, RGB(0, 0, 0)), fresh(32, RGB(255, 255, 255)), mask(1, RGB(255, 255, 255));
  SliderSource slider{fresh.dc};
  const RECT area{0, 0, kWide, kHigh};
  const size_t bytes = size_t{kWide} * kHigh * 4;
  std::vector<uint8_t> a(bytes, 0x55), b(bytes);
  double ours = 0, peer = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    trnInstance t;
    if (v.fullScreen) {
      trn::FillFullScreen(t, v.record.kind, v.record.a, v.record.b, 0, 0, 0);
    } else {
      t.kind = v.kind;
      t.buildIn = 1;
      t.synchronous = v.synchronous;
      t.scratchDC = mask.dc;
      t.callback = DrawItem;
      t.userData = &slider;
      v.setup(t);
    }
    std::optional<trn::FullScreenScratch> scratch;
    if (v.fullScreen) scratch.emplace(t, fresh.dc, &area, &area);
    const RECT* source = scratch ? scratch->HandlerSource(&area, &area) : &area;
    if (trnDispatch(trn::kPrepare, &t, 0, 0, old.dc, &area, fresh.dc, source) == 0) {
      state.SkipWithError("prepare failed");
      return;
    }
    LONG progress = 1;
    for (LONG more = 1; more != 0; progress = trn::NextUntimedProgress(t.kind, progress)) {
      const auto start = Clock::now();
      if (scratch) scratch->RenewTarget();
      more = trnDispatch(trn::kStep | trn::kProgress | trn::kContinue, &t, 0, progress, old.dc, &area, fresh.dc, source);
      ours += std::chrono::duration<double>(Clock::now() - start).count();
      const auto copy = Clock::now();
      std::memcpy(b.data(), a.data(), bytes);
      benchmark::DoNotOptimize(b.data());
      peer += std::chrono::duration<double>(Clock::now() - copy).count();
      ++frames;
    }
    trnDispatch(trn::kEnd, &t, 0, 0, old.dc, &area, fresh.dc, source);
  }
  Report(state, v.name, ours, peer, frames);
}

// Fade animates the palette of an 8-bit display: the screen is the
// destination, and a virtual clock moves 20 ms between steps.
void BM_FadeOnAPaletteDisplay(benchmark::State& state) {
  if (!platform::display::SetHeadlessScreenFormat(kWide, kHigh, 8)) {
    state.SkipWithError("no 8-bit screen");
    return;
  }
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  Picture fresh(32, RGB(40, 120, 200));
  const RECT area{0, 0, kWide, kHigh};
  const size_t bytes = size_t{kWide} * kHigh * 4;
  std::vector<uint8_t> a(bytes, 0x55), b(bytes);
  double ours = 0, peer = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    FillRect(screen, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    trnInstance t;
    t.kind = trn::kFade;
    t.timed = 1;
    t.duration = 1000;
    t.buildIn = 1;
    if (trnDispatch(trn::kPrepare, &t, 0, 0, screen, &area, fresh.dc, &area) == 0) {
      state.SkipWithError("prepare failed");
      break;
    }
    for (LONG more = 1; more != 0;) {
      clock->advance(20);
      const auto start = Clock::now();
      more = trnDispatch(trn::kStep, &t, 0, 0, screen, &area, fresh.dc, &area);
      ours += std::chrono::duration<double>(Clock::now() - start).count();
      t.lastStepTime = timeGetTime();
      const auto copy = Clock::now();
      std::memcpy(b.data(), a.data(), bytes);
      benchmark::DoNotOptimize(b.data());
      peer += std::chrono::duration<double>(Clock::now() - copy).count();
      ++frames;
    }
    trnDispatch(trn::kEnd, &t, 0, 0, screen, &area, fresh.dc, &area);
  }
  DeleteDC(screen);
  platform::SetClockSource(nullptr);
  platform::display::SetHeadlessScreenSize(1024, 768);
  if (frames == 0) return;
  Report(state, "Fade/palette_display", ours, peer, frames);
}
BENCHMARK(BM_FadeOnAPaletteDisplay)->Unit(benchmark::kMillisecond)->Iterations(2);

std::vector<Variant> Variants() {
  std::vector<Variant> v;
  v.push_back({"Block/full_screen_16x16", trn::kBlock, [](trnInstance& t) {
                 t.block.cellWidth = t.block.cellHeight = 16;
                 t.block.columns = t.block.rows = 16;
               }, 1});
  v.push_back({"Block/item_32x32", trn::kBlock, [](trnInstance& t) {
                 t.block.cellWidth = t.block.cellHeight = 32;
                 t.block.columns = t.block.rows = 32;
               }});
  v.push_back({"Block/item_mask_1x1_in_50x50", trn::kBlock, [](trnInstance& t) {
                 t.block.cellWidth = t.block.cellHeight = 1;
                 t.block.columns = t.block.rows = 50;
               }});
  for (LONG direction : {0L, 2L, 5L, 8L})
    v.push_back({"Wipe/direction_" + std::to_string(direction), trn::kWipe,
                 [direction](trnInstance& t) { t.wipe.direction = direction; }});
  v.push_back({"Wipe/cover_left", trn::kWipe, [](trnInstance& t) {
                 t.wipe.direction = 2;
                 t.wipe.style = 2;
               }});
  v.push_back({"Wipe/uncover_right", trn::kWipe, [](trnInstance& t) {
                 t.wipe.direction = 6;
                 t.wipe.style = 3;
               }});
  v.push_back({"Wipe/blinds_3_columns", trn::kWipe, [](trnInstance& t) { t.wipe.style = 0x00030008; }});
  v.push_back({"Wipe/blinds_8_rows", trn::kWipe, [](trnInstance& t) { t.wipe.style = 0x00080004; }});
  for (LONG pattern : {0L, 9L, 16L})
    v.push_back({"Dissolve/pattern_" + std::to_string(pattern), trn::kDissolve,
                 [pattern](trnInstance& t) { t.dissolve.pattern = pattern; }});
  for (LONG shape = 1; shape <= 15; ++shape)
    v.push_back({"Shape/" + std::to_string(shape), trn::kShape, [shape](trnInstance& t) {
                   t.shape.shape = shape;
                   t.shape.across = shape == 15 ? 3 : 4;
                   t.shape.down = 3;
                   t.shape.initialCode = 9;
                   t.shape.softEdges = shape >= 2 && shape <= 4 ? 1 : 0;
                 }});
  v.push_back({"RollDown", trn::kRollDown, [](trnInstance&) {}});
  v.push_back({"SnakeIn", trn::kSnakeIn, [](trnInstance&) {}});
  const char* modes[] = {"from_direction", "four_corners", "split", "grow", "double"};
  for (LONG mode = 0; mode < 5; ++mode)
    v.push_back({std::string("Slider/") + modes[mode], trn::kSlider, [mode](trnInstance& t) {
                   t.slider.mode = mode;
                   t.slider.code = mode == 3 ? 0x108 : 2;
                 }});
  // The catalogue's slide transitions by number and by name, from the left.
  for (LONG number : {2L, 11L, 12L, 14L, 15L, 18L, 17L, 21L}) {
    Variant entry{"Slide/number_" + std::to_string(number), 0, nullptr, 0, true, {}};
    trnTransitionByNumber(number, 4, &entry.record);
    v.push_back(entry);
  }
  for (const char* name : {"Charge_Card", "Kaleidoscope", "Pond_Ripple", "Spot", "Web", "Spore", "Shutter", "Slide",
                           "Split", "Zoom", "Blinds", "Slinky", "Grow", "Corner_Slide"}) {
    Variant entry{std::string("Slide/") + name, 0, nullptr, 0, true, {}};
    trnTransitionByName(name, -1, &entry.record, 4, 0, 0);
    v.push_back(entry);
  }
  Variant pixelate{"Slide/Pixelate", 0, nullptr, 0, true, {}};
  trnTransitionByName(nullptr, 0, &pixelate.record, 0, 1, 5);
  v.push_back(pixelate);
  return v;
}

void PrintTable() {
  std::printf("\n%-40s %10s %10s %8s %s\n", "transition at 1920 x 1080", "frame ms", "memcpy ms", "ratio", "within 1/60 s");
  for (const Figures& f : Table())
    std::printf("%-40s %10.3f %10.3f %8.1f %s\n", f.name.c_str(), f.frameMs, f.memcpyMs, f.frameMs / f.memcpyMs,
                f.frameMs <= 1000.0 * kTargetFrame ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
  static const std::vector<Variant> variants = Variants();
  for (const Variant& v : variants)
    benchmark::RegisterBenchmark(("BM_Transition/" + v.name).c_str(), [&v](benchmark::State& s) { RunVariant(s, v); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
