// Make Movie of the bevelled words turning half round: the movie pass with
// the program's movie services renders 90 frames at 320 x 240 into an AVI
// movie, side by side with POV-Ray 3.7 tracing the same 90 frames from the
// exported scene (+KFI1 +KFF90 +WT1) and ffmpeg muxing them into an AVI
// movie. Each side runs in a child process whose time and peak resident
// size are printed; target: the pass faster than the pair. Then an FLC pass
// of 900 frames against one of 90 (160 x 120): the 900 frames peak within
// 10 MB of the 90 (frames wait on disk, not in memory). POV-Ray and ffmpeg
// are peers that scripts/run bench installs.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/object_store.h"
#include "images/host_files.h"
#include "output/tests/movie_pass_fixture.h"
#include "pov_scene.h"
#include "povray_peer.h"
#include "shell/services/movie_services.h"
#include "text_scene.h"

namespace {

constexpr int kFrames = 90;
constexpr int kRate = 30;

std::string BenchFolder() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/bench_make_movie";
}

// The program's services with the words turned to each frame's angle about
// the vertical through the word centre (half a turn over the movie).
class TurningServices : public MovieServices {
 public:
  void Keep() {
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      ObjectRecord* object = GetObjectRecord(static_cast<std::int16_t>(h));
      if (ObjectInUse(*object) && ObjectKind(*object) == kKindMesh) base_.push_back({static_cast<std::int16_t>(h), object->transform});
    }
  }
  int AnimationMode() override { return real_.AnimationMode(); }
  void SetAnimationMode(int on) override { real_.SetAnimationMode(on); }
  void AnimRecomputeTiming(int rate, float duration) override { real_.AnimRecomputeTiming(rate, duration); }
  int AnimGetSceneLength(float* scale, int* count) override { return real_.AnimGetSceneLength(scale, count); }
  void AnimEvaluateAt(int clock, float scale, int end) override { real_.AnimEvaluateAt(clock, scale, end); }
  int AnimPreparePlayback() override { return real_.AnimPreparePlayback(); }
  void AnimSetupForward(float scale, int end) override { real_.AnimSetupForward(scale, end); }
  int AnimPrepareBackward() override { return real_.AnimPrepareBackward(); }
  void AnimSetupBackward(double step) override { real_.AnimSetupBackward(step); }
  void AnimFreePlaybackPools() override { real_.AnimFreePlaybackPools(); }
  void ResetRotoscopes() override { real_.ResetRotoscopes(); }
  int RotoscopeUsesFile(const char* name) override { return real_.RotoscopeUsesFile(name); }
  // Called with each frame before it renders: the words take its angle.
  void UpdateRotoscopes(int frame) override {
    real_.UpdateRotoscopes(frame);
    const double centre[3] = {0, 0, text_scene::kWordDepth};
    const double angle = 180.0 * (frame - 1) / (frames_ - 1);
    for (const auto& [handle, transform] : base_) {
      ObjectRecord* object = GetObjectRecord(handle);
      object->transform = transform;
      object->transform.RotateAboutLine(centre, 0, 0, angle);
    }
  }
  int DrawingSwitch() override { return real_.DrawingSwitch(); }
  void SetDrawingSwitch(int on) override { real_.SetDrawingSwitch(on); }
  void SetMovieRunning(int on) override { real_.SetMovieRunning(on); }
  void SetLastFrame(int last) override { real_.SetLastFrame(last); }
  void KeepBackgroundPicture() override { real_.KeepBackgroundPicture(); }
  void ReleaseBackgroundPicture(int free) override { real_.ReleaseBackgroundPicture(free); }
  void SetRenderFlagsMode(int mode) override { real_.SetRenderFlagsMode(mode); }
  void ReleaseCachedPictures() override { real_.ReleaseCachedPictures(); }
  void SaveBackground() override { real_.SaveBackground(); }
  void RestoreBackground() override { real_.RestoreBackground(); }
  void SetBackgroundTransparency(double value) override { real_.SetBackgroundTransparency(value); }
  void SetEdgeBlend(int on) override { real_.SetEdgeBlend(on); }
  int RenderFrame(int mode, int options, const Rect& area, int w, int h, ImageBase* target, ImageBase* preview) override {
    return real_.RenderFrame(mode, options, area, w, h, target, preview);
  }
  int PrepareDevice(ImageBuffer* target, const float window[4]) override { return real_.PrepareDevice(target, window); }
  int RenderDeviceFrame(int transparent, ImageBase* target, ImageBase* preview) override {
    return real_.RenderDeviceFrame(transparent, target, preview);
  }

  int frames_ = kFrames;

 private:
  ProgramMovieServices real_;
  std::vector<std::pair<std::int16_t, Matrix4>> base_;
};

struct Run {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

// The function in a child process: its time and peak resident size.
template <typename Body>
Run InChild(Body body) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// A command in a child process through the shell.
Run Command(const std::string& command) {
  return InChild([&] {
    execl("/bin/sh", "sh", "-c", (command + " >/dev/null 2>&1").c_str(), static_cast<char*>(nullptr));
    return 127;
  });
}

// The Make Movie pass of the type into the file, at the size, frames long.
int MakeMovie(int type, const std::string& path, int width, int height, int frames) {
  if (text_scene::BuildScene() < 0) return 3;
  TurningServices services;
  services.frames_ = frames;
  services.Keep();
  RecordingPassHost host(&services);
  MovieJob job = MovieJobFor(type, FullWindowsName(path), width, height, kRate, type == kMovieAvi ? 24 : 8);
  job.request.duration = job.request.end = static_cast<float>(frames) / kRate;
  job.request.flags = 0;  // Fly Out: frame 1 first, as POV-Ray's clock runs.
  const int result = RenderMoviePass(host, job);
  if (result == 0 && host.window && !host.window->Keep()) return 4;
  return result;
}

// The exported scene with each mesh turned by the clock about the word centre.
bool WriteTurningScene(const std::string& path, int width, int height) {
  if (text_scene::BuildScene() < 0) return false;
  if (!WritePovScene(path, ActiveCameraPovView(width, height))) return false;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // The centre of every vertex, as the file places them.
  double sum[3] = {0, 0, 0};
  long count = 0;
  bool vertices = false;
  for (const std::string& line : lines) {
    if (line.find("vertex_vectors") != std::string::npos) vertices = true;
    if (line.find("normal_vectors") != std::string::npos) vertices = false;
    double v[3];
    const size_t open = line.find('<');
    if (vertices && open != std::string::npos && std::sscanf(line.c_str() + open, "<%lf, %lf, %lf>", &v[0], &v[1], &v[2]) == 3) {
      for (int i = 0; i < 3; ++i) sum[i] += v[i];
      ++count;
    }
  }
  if (count == 0) return false;
  char turn[256];
  std::snprintf(turn, sizeof turn, " translate <%g, %g, %g> rotate <0, 180 * clock, 0> translate <%g, %g, %g> ",
                -sum[0] / count, -sum[1] / count, -sum[2] / count, sum[0] / count, sum[1] / count, sum[2] / count);
  // Every top-level mesh, union and polygon takes the turn before its
  // closing brace.
  std::ofstream out(path);
  int depth = 0;
  bool turnable = false;
  for (std::string line : lines) {
    if (depth == 0)
      turnable = line.rfind("mesh2 {", 0) == 0 || line.rfind("union {", 0) == 0 || line.rfind("polygon {", 0) == 0;
    const int before = depth;
    for (const char c : line) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    if (turnable && before > 0 && depth == 0) line.insert(line.rfind('}'), turn);
    out << line << '\n';
  }
  return static_cast<bool>(out);
}

void BM_MakeMovieAgainstPovRay(benchmark::State& state) {
  const std::string folder = BenchFolder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Run ours, pov, mux;
  for (auto _ : state) {
    ours = InChild([&] { return MakeMovie(kMovieAvi, folder + "/ours.avi", 320, 240, kFrames); });
    const std::string scene = folder + "/turning.pov";
    if (!WriteTurningScene(scene, 320, 240)) {
      state.SkipWithError("the scene could not be exported");
      return;
    }
    pov = Command("povray -D +FN File_Gamma=1.0 +WT1 +W320 +H240 +KFI1 +KFF" + std::to_string(kFrames) + " +I'" + scene +
                  "' +O'" + folder + "/frame.png'");
    mux = Command("ffmpeg -y -v error -framerate " + std::to_string(kRate) + " -i '" + folder +
                  "/frame%02d.png' -c:v rawvideo -pix_fmt bgr24 '" + folder + "/pov.avi'");
    state.SetIterationTime(ours.seconds);
  }
  const std::string frames = povray_peer::Run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                              "stream=nb_read_frames -of csv=p=0 '" + folder + "/ours.avi'");
  const std::string peerFrames = povray_peer::Run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                                  "stream=nb_read_frames -of csv=p=0 '" + folder + "/pov.avi'");
  state.counters["ours_s"] = ours.seconds;
  state.counters["ours_peak_kb"] = static_cast<double>(ours.peakKb);
  state.counters["pov_s"] = pov.seconds;
  state.counters["pov_peak_kb"] = static_cast<double>(pov.peakKb);
  state.counters["ffmpeg_s"] = mux.seconds;
  state.counters["ffmpeg_peak_kb"] = static_cast<double>(mux.peakKb);
  const double pair = pov.seconds + mux.seconds;
  std::printf("90 frames 320x240 AVI: ours %.2f s (peak %ld KB, %s frames, exit %d); POV-Ray %.2f s (peak %ld KB, exit "
              "%d) + ffmpeg %.2f s (peak %ld KB, %s frames, exit %d) = %.2f s: %.2fx%s\n",
              ours.seconds, ours.peakKb, frames.substr(0, frames.find('\n')).c_str(), ours.status, pov.seconds,
              pov.peakKb, pov.status, mux.seconds, mux.peakKb, peerFrames.substr(0, peerFrames.find('\n')).c_str(),
              mux.status, pair, ours.seconds > 0 ? pair / ours.seconds : 0, ours.seconds < pair ? "" : "  MISSED");
  std::filesystem::remove_all(folder);
}

void BM_FlcPeakMemory(benchmark::State& state) {
  const std::string folder = BenchFolder();
  std::filesystem::create_directories(folder);
  Run few, many;
  for (auto _ : state) {
    few = InChild([&] { return MakeMovie(kMovieFlc, folder + "/few.flc", 160, 120, 90); });
    many = InChild([&] { return MakeMovie(kMovieFlc, folder + "/many.flc", 160, 120, 900); });
    state.SetIterationTime(few.seconds + many.seconds);
  }
  state.counters["peak_90_kb"] = static_cast<double>(few.peakKb);
  state.counters["peak_900_kb"] = static_cast<double>(many.peakKb);
  const long grown = many.peakKb - few.peakKb;
  std::printf("FLC 160x120 peak memory: 90 frames %ld KB (%.2f s, exit %d), 900 frames %ld KB (%.2f s, exit %d): "
              "%+ld KB (target within 10240 KB)%s\n",
              few.peakKb, few.seconds, few.status, many.peakKb, many.seconds, many.status, grown,
              grown <= 10240 ? "" : "  MISSED");
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_MakeMovieAgainstPovRay)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlcPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
