// The show tick on a 1920 x 1080 slide with 40 items moving across it, each
// tick timed beside a plain memcpy of one 32-bit frame in the same run.
// The tick is called as the stepping calls it. Prints the mean and worst tick, the memcpy, their ratio, and the share of
// ticks within one 60 Hz frame (target: every tick within 1/60 s).
#include <platform/display.h>
#include <platform/user.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/model.h"
#include "show/show.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kItems = 40;
constexpr double kFrame = 1.0 / 60.0;

template <typename F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void BM_ShowTick(benchmark::State& state) {
  setenv("QND_DISPLAY", "headless", 1);
  platform::display::SetHeadlessScreenSize(kWidth, kHeight);
  WNDCLASSA wc{};
  wc.style = CS_OWNDC | CS_DBLCLKS;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpfnWndProc = shwSlideShowWndProc;
  wc.lpszClassName = "spScreenSlideWnd";
  RegisterClassA(&wc);
  qxObject* presentation = nullptr;
  if (qxCreateObject(0x0200, &presentation, nullptr) != qxOK) {
    state.SkipWithError("no presentation");
    return;
  }
  auto* p = reinterpret_cast<qxPresentation*>(presentation);
  qxPage* slide = p->firstSlide;
  // Items cross about 2,000 pixels in five seconds: every tick moves them.
  slide->duration = 5000;
  p->playContinuously = 1;
  for (int i = 0; i < kItems; ++i) {
    qxObject* object = nullptr;
    qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, 0x0101, &object);
    auto* item = reinterpret_cast<qxItem*>(object);
    const LONG x = 40 + (i % 8) * 230;
    const LONG y = 40 + (i / 8) * 200;
    item->frame.unscaled = item->bounds.unscaled = {x, y, x + 180, y + 150};
    item->style->colors[0] = {static_cast<BYTE>(i * 6), static_cast<BYTE>(255 - i * 6), 128, 0};
    // Every item is still flying in, from the four sides in turn.
    item->entry.start = 0;
    item->entry.end = 32000;
    item->exit.start = item->exit.end = 32000;
    item->entry.flags = 1u << (i % 4);
  }
  qxPlayRecord play{1, {0, 0, 0, 0}, 0, 0, nullptr, 0, 0, 0, 0, {}};
  if (qxPlay(presentation, &play) != qxOK) {
    state.SkipWithError("the show did not start");
    qxDisposeObject(presentation);
    return;
  }
  p->pageSetup.unscaled = {0, 0, kWidth, kHeight};
  for (int i = 0; i < 8; ++i) {
    Pump();
    qxIsPlaying(presentation);
  }
  auto* show = static_cast<shwShowRecord*>(p->show);
  if (show == nullptr || show->slideRect.right != kWidth) {
    state.SkipWithError("the slide is not 1920 x 1080");
    qxDisposeObject(presentation);
    return;
  }
  std::vector<unsigned char> source(static_cast<size_t>(kWidth) * kHeight * 4, 0x5A);
  std::vector<unsigned char> target(source.size());
  double ticks = 0, copies = 0, worst = 0;
  int within = 0;
  for (auto _ : state) {
    Pump();
    // The tick alone: the stepping around it only counts calls and sleeps
    // when nothing moves.
    const double tick = Seconds([&] { shwPlayerTick(show); });
    copies += Seconds([&] {
      std::memcpy(target.data(), source.data(), source.size());
      benchmark::DoNotOptimize(target.data());
    });
    ticks += tick;
    worst = std::max(worst, tick);
    within += tick <= kFrame ? 1 : 0;
  }
  qxStop(presentation);
  for (int i = 0; i < 20 && p->show != nullptr; ++i) {
    Pump();
    qxIsPlaying(presentation);
  }
  qxDisposeObject(presentation);
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["tick_ms"] = ticks / n * 1e3;
  state.counters["worst_tick_ms"] = worst * 1e3;
  state.counters["memcpy_ms"] = copies / n * 1e3;
  state.counters["tick_vs_memcpy"] = ticks / copies;
  state.counters["within_60Hz"] = within / n;
}
BENCHMARK(BM_ShowTick)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
