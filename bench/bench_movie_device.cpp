// A 1920x1080 H.264 movie decoded and shown frame by frame through the
// "MPEGVideo" movie device (decode, conversion to a DIB and the blit into
// the device's window), beside ffmpeg decoding the same file to nothing
// (ffmpeg -benchmark -f null). Targets: within 1.2x of ffmpeg's time and at
// least 60 frames a second.
#include <benchmark/benchmark.h>

#include <platform/clock.h>
#include <platform/mm.h>
#include <platform/user.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kFrames = 240;
// The clip's length is kFrames / kRate in whole seconds, here 4, so kFrames has to stay a multiple
// of kRate.
constexpr int kRate = 60;

std::string BenchFile(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

const std::string& Movie() {
  // The static makes the first call encode the clip and later calls just return its path. A failed
  // encode is reported, but the path is returned all the same.
  static const std::string path = [] {
    const std::string file = BenchFile("bench_movie_1080p.mp4");
    const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=" + std::to_string(kRate) +
                                ":duration=" + std::to_string(kFrames / kRate) +
                                " -c:v libx264 -preset fast -pix_fmt yuv420p " + file;
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_movie_device: ffmpeg could not make the movie\n");
    return file;
  }();
  return path;
}

// Every frame shown in turn on a virtual clock; milliseconds of wall time.
double ShowThroughDevice() {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  // The time covers opening and closing the device as well as playback, much as ffmpeg's time
  // includes starting its process.
  const auto start = std::chrono::steady_clock::now();
  mciSendStringA(("open " + Movie() + " type MPEGVideo alias bench").c_str(), nullptr, 0, 0);
  char reply[32] = "";
  mciSendStringA("status bench window handle", reply, sizeof reply, 0);
  // The handle arrives as decimal text; an empty reply reads as 0.
  const HWND window = static_cast<HWND>(std::strtoul(reply, nullptr, 10));
  mciSendStringA("play bench", nullptr, 0, 0);
  for (int i = 0; i < kFrames; ++i) {
    UpdateWindow(window);
    // The clock moves first and the device then catches up with it; what that changes in the
    // window is painted by UpdateWindow on the next pass. No real waiting is involved, so the loop
    // runs as fast as decoding and drawing allow.
    clock->advance(1000 / kRate);
    platform::mm::AdvanceMovieDevices();
  }
  mciSendStringA("close bench", nullptr, 0, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  platform::SetClockSource(nullptr);
  return ms;
}

double FfmpegDecode() {
  const std::string command = "ffmpeg -v error -benchmark -i " + Movie() + " -f null - > /dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_movie_device: ffmpeg failed\n");
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_MovieDevice(benchmark::State& state) {
  // Encodes the clip before the first timed run, which would otherwise include it.
  Movie();
  // SetIterationTime takes seconds, while the helpers return milliseconds.
  for (auto _ : state) state.SetIterationTime(ShowThroughDevice() / 1000.0);
  // Three iterations give 720 frames, which the rate flag divides by the summed manual time.
  state.counters["fps"] = benchmark::Counter(kFrames * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FfmpegDecode(benchmark::State& state) {
  Movie();
  for (auto _ : state) state.SetIterationTime(FfmpegDecode() / 1000.0);
}

BENCHMARK(BM_MovieDevice)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegDecode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Both variables must be set before anything opens a display or sound device.
  setenv("QND_DISPLAY", "headless", 1);
  setenv("QND_AUDIO", "null", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Starts above any real time, so the first run replaces it. The best of three counts, and the
  // two sides take turns so that a passing load on the machine affects both.
  double ours = 1e30;
  double peer = 1e30;
  for (int i = 0; i < 3; ++i) {
    ours = std::min(ours, ShowThroughDevice());
    peer = std::min(peer, FfmpegDecode());
  }
  // 4000 ms for the 240 frames is exactly 60 frames a second.
  const double fps = kFrames * 1000.0 / ours;
  std::printf("%d frames of 1920x1080 H.264: movie device %.0f ms (%.0f frames a second), ffmpeg decode %.0f ms: "
              "%.2fx its time (target <= 1.2x)%s%s\n",
              kFrames, ours, fps, peer, ours / peer, ours / peer <= 1.2 ? "" : "  MISSED",
              fps >= 60 ? "" : "  (under 60 frames a second: MISSED)");
  // A missed target shows only in the printed line; the exit code stays 0.
  return 0;
}
