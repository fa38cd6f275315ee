// The Timeline's track window, headless, over a slide of 500 items in
// memory: 100 selected tracks dragged over 1,000 moves with Ctrl snapping,
// each move repainting the rows it changed; beside the bare work in one
// run: the same drag steps, snap lookups and the same bar rectangles filled
// with the same brushes into a bitmap of the window's size. Prints both
// times, the ratio (target within 1.5x) and the slowest move (target one
// 60 Hz frame, 16.7 ms).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>
#include <platform/core.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include "memory_source.h"
#include "timeline/drag_step.h"
#include "timeline/track_wnd.h"

namespace {

constexpr int kItems = 500;
constexpr int kSelected = 100;
constexpr int kMoves = 1000;
constexpr int kWidth = 800, kHeight = 600;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

LPCSTR ParentClass() {
  WNDCLASSA wc{};
  if (!GetClassInfoA(0, "BenchTimelineParent", &wc)) {
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "BenchTimelineParent";
    RegisterClassA(&wc);
  }
  return "BenchTimelineParent";
}

// The pointer's x for a move: back and forth over a few seconds.
int MoveX(int start, int i) { return start + (i % 200 < 100 ? i % 100 : 100 - i % 100); }

void BM_TimelineDrag(benchmark::State& state) {
  qndtest_timeline::MemorySource source;
  source.duration = 60000;
  for (int i = 0; i < kItems; ++i) {
    const LONG t = (i * 97) % 40000;
    source.Add({{t, t + 1000, t + 9000, t + 12000}, {}, {}, "Item"});
  }
  CWnd parent;
  if (!parent.CreateEx(0, ParentClass(), "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, 0, 0)) {
    state.SkipWithError("no window");
    return;
  }
  bxCTimelineTrackWnd track;
  track.SetSource(&source);
  track.SetObject(qndtest_timeline::MemorySource::Slide());
  if (!track.Create(&parent, CRect(0, 0, kWidth, kHeight), 550, WS_VISIBLE)) {
    state.SkipWithError("no track window");
    return;
  }
  for (int i = 0; i < kSelected; ++i) track.SelectObjectTrack(kSelectOne, source.items[static_cast<size_t>(i)]);
  qndtest::PumpMessages();
  const RECT bar = track.GetPartRect(kPartBar, 0);
  const int startX = track.GetGeometry().TimeToX(source.store[source.items[0]].times[0] + 4000);
  const int y = (bar.top + bar.bottom) / 2 - 3;

  CClientDC screen(&track);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap canvas;
  canvas.CreateCompatibleBitmap(&screen, kWidth, kHeight);
  CBitmap* old = memory.SelectObject(&canvas);
  constexpr WORD kStripes[8] = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};
  CBitmap pattern;
  pattern.CreateBitmap(8, 8, 1, 1, kStripes);
  CBrush stripes;
  stripes.CreatePatternBrush(&pattern);
  CBrush body(RGB(0, 0, 255));

  double windowSeconds = 0, bareSeconds = 0, slowest = 0;
  for (auto _ : state) {
    // The window: press, the moves with Ctrl, release.
    track.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(startX, y));
    const double w0 = ThreadSeconds();
    for (int i = 1; i <= kMoves; ++i) {
      const double m0 = ThreadSeconds();
      track.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELONG(MoveX(startX, i), y));
      track.UpdateWindow();
      slowest = std::max(slowest, ThreadSeconds() - m0);
    }
    windowSeconds += ThreadSeconds() - w0;
    track.SendMessage(WM_LBUTTONUP, 0, MAKELONG(MoveX(startX, kMoves), y));
    qndtest::PumpMessages();

    // The bare work: the same steps, snaps and fills.
    const bxTrackGeometry& g = track.GetGeometry();
    const bxCSnapPoints& snaps = track.GetSnapPoints();
    std::vector<std::array<LONG, 4>> others(kSelected);
    const double b0 = ThreadSeconds();
    bxDragStep step;
    step.mode = kDragBar;
    for (int k = 0; k < 4; ++k) step.start[k] = step.work[k] = source.store[source.items[0]].times[k];
    for (int i = 1; i <= kMoves; ++i) {
      const LONG d = MulDiv(MoveX(startX, i) - startX, g.duration, g.pixelLength);
      RunDragStep(step, d, g.duration, [&](LONG v) { return snaps.Nearest(v).value_or(v); });
      for (int t = 0; t < kSelected; ++t) {
        SpreadDraggedTimes(step, g.duration, others[static_cast<size_t>(t)].data());
        const int row = track.RowOfTrack(t);
        if (row < 0) continue;
        const RECT r = g.Part(kPartBar, row);
        if (r.top >= kHeight) continue;
        const int x0 = g.TimeToX(step.work[0]), x1 = g.TimeToX(step.work[1]);
        const int x2 = g.TimeToX(step.work[2]), x3 = g.TimeToX(step.work[3]);
        memory.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        const RECT entry{x0, r.top + 2, x1, r.bottom - 2}, mid{x1, r.top + 2, x2, r.bottom - 2},
            exit{x2, r.top + 2, x3, r.bottom - 2};
        memory.FillRect(&entry, &stripes);
        memory.FillRect(&mid, &body);
        memory.FillRect(&exit, &stripes);
        memory.PatBlt(x0 - 3, r.top + 2, 7, 7, WHITENESS);
        memory.PatBlt(x3 - 3, r.bottom - 9, 7, 7, WHITENESS);
      }
    }
    bareSeconds += ThreadSeconds() - b0;
  }
  memory.SelectObject(old);
  const double runs = static_cast<double>(state.iterations());
  state.counters["window_ms"] = windowSeconds / runs * 1000;
  state.counters["bare_ms"] = bareSeconds / runs * 1000;
  state.counters["ratio"] = bareSeconds > 0 ? windowSeconds / bareSeconds : 0;
  state.counters["slowest_move_ms"] = slowest * 1000;
  std::printf("track window %.1f ms, bare %.1f ms, ratio %.2f (target 1.5), slowest move %.2f ms (target 16.7)\n",
              windowSeconds / runs * 1000, bareSeconds / runs * 1000, bareSeconds > 0 ? windowSeconds / bareSeconds : 0,
              slowest * 1000);
  track.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace

BENCHMARK(BM_TimelineDrag)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  setenv("QND_DISPLAY", "headless", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
