// Peak memory of the two-pass 8-bit movie route: an FLC movie of 10 and of
// 200 rendered 640x480 frames, each run in a child process whose peak
// resident size is read back. Target: the 200-frame run within 10% of the
// 10-frame one (frames wait on disk, not in memory).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "images/flc_writer.h"
#include "images/host_files.h"

namespace {

// Forks a child for each movie, so one run's peak cannot carry over into the next. The child feeds
// the writer frames from a service object that only draws, writes the movie to a scratch file
// under TMPDIR or /tmp, and reports its result through the exit status. The parent collects that
// status together with the child's resource usage, then deletes the file. Every run uses the same
// file name, so movies must be made one at a time.
std::string BenchFile(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

// A renderer drawing a moving gradient; the animation engine does nothing.
class PatternServices : public MovieServices {
 public:
  int AnimationMode() override { return 0; }
  void SetAnimationMode(int) override {}
  void AnimRecomputeTiming(int, float) override {}
  int AnimGetSceneLength(float*, int*) override { return 1; }
  void AnimEvaluateAt(int, float, int) override {}
  int AnimPreparePlayback() override { return 1; }
  void AnimSetupForward(float, int) override {}
  int AnimPrepareBackward() override { return 1; }
  void AnimSetupBackward(double) override {}
  void AnimFreePlaybackPools() override {}
  void ResetRotoscopes() override {}
  int RotoscopeUsesFile(const char*) override { return 0; }
  void UpdateRotoscopes(int) override {}
  int DrawingSwitch() override { return 0; }
  void SetDrawingSwitch(int) override {}
  void SetMovieRunning(int) override {}
  void SetLastFrame(int) override {}
  void KeepBackgroundPicture() override {}
  void ReleaseBackgroundPicture(int) override {}
  void SetRenderFlagsMode(int) override {}
  void ReleaseCachedPictures() override {}
  void SaveBackground() override {}
  void RestoreBackground() override {}
  void SetBackgroundTransparency(double) override {}
  void SetEdgeBlend(int) override {}
  int RenderFrame(int, int, const Rect&, int, int, ImageBase* target, ImageBase*) override {
    int size[2];
    target->GetSize(size);
    const PixelFormat rgba(pixel_code::kRgba32);
    // One row is reused for the whole frame, so the renderer itself holds only 640 * 4 = 2560
    // bytes of pixels.
    std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4);
    for (int y = 0; y < size[1]; ++y) {
      for (int x = 0; x < size[0]; ++x) {
        uint8_t* p = &row[static_cast<size_t>(x) * 4];
        // Adding the frame count makes successive frames differ. The sum wraps at 256: x = 250 in
        // frame 10 gives 260, stored as 4.
        p[0] = static_cast<uint8_t>(x + frame_), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y), p[3] = 255;
      }
      target->PutRow(y, row.data(), &rgba);
    }
    ++frame_;
    return 0;
  }
  int PrepareDevice(ImageBuffer*, const float*) override { return 0; }
  int RenderDeviceFrame(int, ImageBase*, ImageBase*) override { return 0; }

 private:
  int frame_ = 0;
};

// Renders the movie in a child process; its peak resident size in KB.
long PeakKilobytes(int frames) {
  const pid_t pid = fork();
  if (pid == 0) {
    PatternServices services;
    FlcWriter writer;
    writer.SetServices(&services);
    MovieSettings s;
    s.outputName = FullWindowsName(BenchFile("bench_movie_memory.flc")).c_str();
    s.width = 640;
    s.height = 480;
    s.frameRate = 10;
    // The divisor must match frameRate: at 10 frames a second, 200 frames last 20 seconds and 10
    // frames last 1.
    s.duration = frames / 10.0f;
    s.end = s.duration;
    s.colourDepth = 8;
    s.paletteSize = 256;
    // _exit skips the exit handlers and the stdio flush inherited from the parent, which would
    // otherwise run twice.
    _exit(writer.RenderMovie(nullptr, &s));
  }
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this child alone; getrusage with RUSAGE_CHILDREN would give the
  // largest of all children so far.
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "bench_movie_memory: the movie failed\n");
  std::remove(BenchFile("bench_movie_memory.flc").c_str());
  return usage.ru_maxrss;
}

void BM_EightBitMovie(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    peak = PeakKilobytes(static_cast<int>(state.range(0)));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["peak_kb"] = static_cast<double>(peak);
}

BENCHMARK(BM_EightBitMovie)->Arg(10)->Arg(200)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Measured afresh, so the ratio appears whatever the benchmark filter chose: 20000 KB and 21000
  // KB would print 1.05x.
  const long few = PeakKilobytes(10), many = PeakKilobytes(200);
  const double ratio = static_cast<double>(many) / static_cast<double>(few);
  std::printf("8-bit FLC route peak memory: 10 frames %ld KB, 200 frames %ld KB: %.2fx (target <= 1.10x)%s\n", few,
              many, ratio, ratio <= 1.10 ? "" : "  MISSED");
  return 0;
}
