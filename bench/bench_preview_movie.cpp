// The dialogs' preview control playing a 10 s 640 x 480 MPEG-4 movie to its
// end, headless on the virtual clock (load, decode, conversion to a DIB and
// the blit into the control), beside ffmpeg decoding the same file to raw
// BGR frames thrown away. Target: within 1.3x of ffmpeg's time.
#include "controls/preview_ctrl.h"

#include <benchmark/benchmark.h>

#include <platform/afx/wnd.h>
#include <platform/clock.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <qndtest/framework_windows.h>

namespace {

constexpr int kSeconds = 10;
constexpr int kRate = 25;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Far past the movie's length: a control that never stops ends the run.
constexpr int kGiveUpMilliseconds = 4 * kSeconds * 1000;

const std::string& Movie() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    const std::string file = std::string(dir ? dir : "/tmp") + "/bench_preview_movie.avi";
    const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=" + std::to_string(kWidth) + "x" +
                                std::to_string(kHeight) + ":rate=" + std::to_string(kRate) +
                                ":duration=" + std::to_string(kSeconds) + " -c:v mpeg4 -q:v 3 -pix_fmt yuv420p " + file;
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_preview_movie: ffmpeg could not make the movie\n");
    return file;
  }();
  return path;
}

void Pump() { qndtest::PumpMessages(); }

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("QuendarBenchPreviewHost"); }

struct Run {
  double ms = 0;
  int playedMs = 0;
  bool ended = false;
};

// The movie loaded into a presentation and played in the control, one
// frame's time of the virtual clock per step; wall time in milliseconds.
Run PlayThroughPreview() {
  Run run;
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  RegisterPreviewCtrlClass();
  CWnd host;
  host.CreateEx(0, HostClass(), "Preview", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 40, kHeight + 40, 0, 0);
  bxCPreviewCtrl preview;
  // Room for the sunken frame around the movie's own size.
  preview.CWnd::Create(bxCPreviewCtrl::kClassInfo.name, "", WS_CHILD | WS_VISIBLE, RECT{8, 8, 8 + kWidth + 4, 8 + kHeight + 4},
                       &host, 300);
  qxObject* presentation = nullptr;
  qxCreateObject(qxTypePresentation, &presentation, nullptr);
  const auto start = std::chrono::steady_clock::now();
  std::string file = Movie();
  LPCSTR text = file.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &text;
  load.operation = qx_operation::kAnyMedia;
  load.target = presentation;
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  if (presentation && qxLoadPresentation(&load) == qxOK && load.result &&
      qxInsertObject(presentation, load.result, &last) == qxOK && preview.Play(load.result)) {
    while (preview.IsPlaying() && run.playedMs < kGiveUpMilliseconds) {
      clock->advance(1000 / kRate);
      run.playedMs += 1000 / kRate;
      Pump();
    }
    // A stop before the movie's length is a failed play, not an end.
    run.ended = !preview.IsPlaying() && run.playedMs >= kSeconds * 1000;
  }
  run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  preview.DestroyWindow();
  host.DestroyWindow();
  if (presentation) qxDisposeObject(presentation);
  platform::SetClockSource(nullptr);
  return run;
}

double FfmpegDecode() {
  const std::string command = "ffmpeg -v error -i " + Movie() + " -f rawvideo -pix_fmt bgr24 - > /dev/null";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_preview_movie: ffmpeg failed\n");
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PreviewMovie(benchmark::State& state) {
  Movie();
  for (auto _ : state) {
    const Run run = PlayThroughPreview();
    if (!run.ended) {
      state.SkipWithError("the preview did not play the movie to its end");
      return;
    }
    state.SetIterationTime(run.ms / 1000.0);
  }
}

void BM_FfmpegDecode(benchmark::State& state) {
  Movie();
  for (auto _ : state) state.SetIterationTime(FfmpegDecode() / 1000.0);
}

BENCHMARK(BM_PreviewMovie)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegDecode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QND_DISPLAY", "headless", 1);
  setenv("QND_AUDIO", "null", 1);
  // The engine runs in a context of its own, as in the program.
  bxCRegSettings user(HKEY_CURRENT_USER, "Software\\Quendar\\BenchPreviewMovie\\User");
  bxCRegSettings machine(HKEY_CURRENT_USER, "Software\\Quendar\\BenchPreviewMovie\\Machine");
  const qxHostCallbacks callbacks{};
  const qxContextSetup setup{&user, &machine, 0, &callbacks, nullptr, 0};
  qxContext* context = nullptr;
  if (qxOpenContext(&setup, &context) != qxOK) {
    std::printf("bench_preview_movie: the engine did not start\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Run best;
  best.ms = 1e30;
  double peer = 1e30;
  for (int i = 0; i < 3; ++i) {
    const Run run = PlayThroughPreview();
    if (run.ended && run.ms < best.ms) best = run;
    peer = std::min(peer, FfmpegDecode());
  }
  qxCloseContext(context);
  if (!best.ended) {
    std::printf("%d s of %dx%d MPEG-4: the preview control did not play the movie to its end: MISSED\n", kSeconds, kWidth,
                kHeight);
    return 1;
  }
  std::printf("%d s of %dx%d MPEG-4 played to its end (the control stopped after %d ms of clock): preview control %.0f ms, "
              "ffmpeg decode to bgr24 %.0f ms: %.2fx its time (target <= 1.3x)%s\n",
              kSeconds, kWidth, kHeight, best.playedMs, best.ms, peer, best.ms / peer, best.ms / peer <= 1.3 ? "" : "  MISSED");
  return 0;
}
