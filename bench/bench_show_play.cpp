// A ten-slide show with a transition on every slide, headless at 1920 x
// 1080: played by the program's Play command (40090) through its own message
// loop, beside the same show stepped by a bare loop of engine calls (the
// messages, then qxIsPlaying) in the same run. Prints each loop's frames
// (steps of the show) per second and their ratio (target: the program
// within 5 % of the bare loop).
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/properties.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "controls/transitions.h"
#include "quendar_program.h"
#include "resources/quendar_ids.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSlides = 10;
constexpr LONG kSlideMilliseconds = 600;

struct Rate {
  LONG frames = 0;
  double seconds = 0;
  double PerSecond() const { return seconds > 0 ? frames / seconds : 0; }
};

// Every slide gets a short time and one of the catalogue's transitions.
void PrepareShow(qxObject* presentation) {
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  LONG index = 2;
  for (LONG s = qxGetFirst(presentation, &walk, &slide); s == qxOK && slide != nullptr; s = qxGetNext(&walk, &slide)) {
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    timing.duration = kSlideMilliseconds;
    qxSetObjectTiming(slide, &timing);
    qxTransitionAttrs transition{};
    SetTransitionAttributes(index++, &transition);
    qxSetTransition(slide, &transition);
  }
}

Rate BareLoop(qxObject* presentation, HWND owner) {
  qxPlayRecord play{};
  bxCQndDoc::FillPlayRequest(play, nullptr, FALSE, FALSE, 0);
  play.owner = owner;
  Rate rate;
  const auto start = Clock::now();
  if (qxPlay(presentation, &play) != qxOK) return rate;
  for (;;) {
    benchquendar::Pump();
    ++rate.frames;
    if (qxIsPlaying(presentation) != qxOK) break;
  }
  rate.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return rate;
}

// Ends the program's loop once the show it started is over.
struct LoopWatch {
  CWnd* main = nullptr;
  bxCQndDoc* doc = nullptr;
  bool seen = false;
};
LoopWatch g_watch;

void CALLBACK OnWatch(HWND, UINT, UINT_PTR, DWORD) {
  const bool running = qndRunningShow().presentation != nullptr;
  if (running) g_watch.seen = true;
  if (g_watch.seen && !running) {
    // The filled presentation is left unsaved: the close asks nothing.
    g_watch.doc->SetModifiedFlag(FALSE);
    ::PostMessageA(g_watch.main->m_hWnd, WM_CLOSE, 0, 0);
  }
}

Rate ProgramLoop(benchquendar::Program& program) {
  Rate rate;
  g_watch = LoopWatch{program.app.m_pMainWnd, program.app.GetActiveQndDoc(), false};
  const UINT_PTR timer = ::SetTimer(0, 0, 50, &OnWatch);
  const auto start = Clock::now();
  program.app.m_pMainWnd->PostMessage(WM_COMMAND, ID_PLAY_PRESENTATION);
  program.Run();
  rate.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::KillTimer(0, timer);
  rate.frames = qndRunningShow().steps;
  return rate;
}

void BM_ShowPlay(benchmark::State& state) {
  platform::display::SetHeadlessScreenSize(1920, 1080);
  Rate bare, shown;
  for (auto _ : state) {
    benchquendar::Program program("bench_show_play");
    if (!program.ready) {
      state.SkipWithError("the program did not start");
      return;
    }
    qxObject* presentation = program.app.GetActiveQndDoc()->GetPresentation();
    benchquendar::Fill(presentation, kSlides, 6);
    PrepareShow(presentation);
    benchquendar::Pump();
    bare = BareLoop(presentation, program.app.m_pMainWnd->m_hWnd);
    benchquendar::Pump();
    shown = ProgramLoop(program);
  }
  const double ratio = bare.PerSecond() > 0 ? shown.PerSecond() / bare.PerSecond() : 0;
  state.counters["program_over_bare"] = ratio;
  std::printf("%d slides of %ld ms with transitions at 1920 x 1080:\n", kSlides, static_cast<long>(kSlideMilliseconds));
  std::printf("%-14s %8ld frames in %.2f s, %.1f frames/s\n", "bare loop", static_cast<long>(bare.frames), bare.seconds,
              bare.PerSecond());
  std::printf("%-14s %8ld frames in %.2f s, %.1f frames/s\n", "program loop", static_cast<long>(shown.frames),
              shown.seconds, shown.PerSecond());
  std::printf("program/bare %.3f (target at least 0.95)\n", ratio);
}
BENCHMARK(BM_ShowPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
