// Writing 300 rendered 640x480 frames as a 24-bit AVI movie: the program's
// AVI movie writer side by side with ffmpeg muxing the same raw frames into
// AVI (-c:v rawvideo). Target: at least as fast as ffmpeg. Beside it, the
// bytes per frame of the same frames as an 8-bit "MRLE" movie.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "render/devices/avi_movie_writer.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 300;

std::string BenchFile(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

// Rendered-looking frames as colour indices: a still shaded floor and sky
// with a textured box moving across them.
uint8_t Index(int x, int y, int n) {
  const int bx = 40 + n, by = 120 + (n % 50);
  if (x >= bx && x < bx + 160 && y >= by && y < by + 120)
    return static_cast<uint8_t>(((x - bx) / 8 + (y - by) / 8 + n) % 216);
  return y < kHeight / 2 ? static_cast<uint8_t>(216 + y * 39 / (kHeight / 2))
                         : static_cast<uint8_t>(36 * ((x / 80) % 6) + 6 * (y / 60 % 6));
}

// A 6x6x6 colour cube and a grey ramp.
PaletteRef MakePalette() {
  PaletteRef palette = PaletteRef::Make(0);
  for (int i = 0; i < 256; ++i) {
    PaletteEntry& e = palette->entries[i];
    if (i < 216) {
      e = PaletteEntry{static_cast<uint8_t>(i % 6 * 51), static_cast<uint8_t>(i / 6 % 6 * 51),
                       static_cast<uint8_t>(i / 36 * 51), 0};
    } else {
      const auto v = static_cast<uint8_t>((i - 216) * 6);
      e = PaletteEntry{v, v, v, 0};
    }
  }
  palette->colourCount = 256;
  return palette;
}

struct Frames {
  PaletteRef palette = MakePalette();
  // Blue, green, red, alpha per pixel, as the renderer leaves them.
  std::vector<std::vector<uint8_t>> rgba;
  std::vector<std::vector<uint8_t>> indexed;
  Frames() {
    for (int n = 0; n < kFrames; ++n) {
      std::vector<uint8_t> f(static_cast<size_t>(kWidth) * kHeight * 4), g(static_cast<size_t>(kWidth) * kHeight);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const size_t at = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
          g[at] = Index(x, y, n);
          const PaletteEntry& e = palette->entries[g[at]];
          f[at * 4] = e.blue, f[at * 4 + 1] = e.green, f[at * 4 + 2] = e.red, f[at * 4 + 3] = 255;
        }
      rgba.push_back(std::move(f));
      indexed.push_back(std::move(g));
    }
  }
};

const Frames& TheFrames() {
  static const Frames frames;
  return frames;
}

MovieSettings Settings(const std::string& path, int depth) {
  MovieSettings s;
  s.outputName = FullWindowsName(path).c_str();
  s.width = kWidth;
  s.height = kHeight;
  s.area = Rect{0, 0, kWidth, kHeight};
  s.frameRate = 15;
  s.colourDepth = depth;
  return s;
}

// The writer's calls as the frame loop makes them: open, lead-in with the
// first frame, every frame, close. Milliseconds.
double WriteOurs(const std::string& path, int depth, uint32_t handler) {
  const Frames& frames = TheFrames();
  ImageBuffer image;
  const PixelFormat format = depth == 8 ? PixelFormat(pixel_code::kIndexed8, frames.palette.get())
                                        : PixelFormat(pixel_code::kRgba32);
  image.Allocate(kWidth, kHeight, &format, 1.0, 0);
  const MovieSettings s = Settings(path, depth);
  const auto start = std::chrono::steady_clock::now();
  AviMovieWriter writer;
  CompressorSettings choice{};
  choice.handler = handler;
  choice.keyFrameRate = handler ? 15 : 0;
  writer.SetCompressor(&choice, nullptr, 1);
  if (writer.OpenOutput(&s) != 0) std::fprintf(stderr, "bench_avi_writer: the movie cannot be made\n");
  for (int i = 0; i < kFrames; ++i) {
    const auto& pixels = depth == 8 ? frames.indexed[static_cast<size_t>(i)] : frames.rgba[static_cast<size_t>(i)];
    std::memcpy(image.GetPixelAddress(0, 0), pixels.data(), pixels.size());
    if (i == 0 && writer.WriteLeadIn(&image, &s) != 0) std::fprintf(stderr, "bench_avi_writer: no format\n");
    if (writer.WriteFrame(&image, &s, i) != 0) std::fprintf(stderr, "bench_avi_writer: frame %d failed\n", i);
  }
  writer.CloseOutput(&s);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The peer's input: the same frames as raw bgr24.
void WritePeerInput(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::vector<uint8_t> bgr(static_cast<size_t>(kWidth) * kHeight * 3);
  for (const auto& frame : TheFrames().rgba) {
    for (size_t i = 0; i < bgr.size() / 3; ++i) std::memcpy(&bgr[i * 3], &frame[i * 4], 3);
    std::fwrite(bgr.data(), 1, bgr.size(), out);
  }
  std::fclose(out);
}

double WriteFfmpeg(const std::string& frames, const std::string& path) {
  const std::string command = "ffmpeg -v error -y -f rawvideo -pix_fmt bgr24 -s 640x480 -r 15 -i " + frames +
                              " -c:v rawvideo -f avi " + path;
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_avi_writer: ffmpeg failed\n");
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_AviMovieWriter(benchmark::State& state) {
  TheFrames();
  for (auto _ : state) state.SetIterationTime(WriteOurs(BenchFile("bench_avi_ours.avi"), 24, 0) / 1000.0);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(BenchFile("bench_avi_ours.avi")));
}

void BM_FfmpegRawAvi(benchmark::State& state) {
  const std::string frames = BenchFile("bench_avi_frames.bgr");
  WritePeerInput(frames);
  for (auto _ : state) state.SetIterationTime(WriteFfmpeg(frames, BenchFile("bench_avi_ffmpeg.avi")) / 1000.0);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(BenchFile("bench_avi_ffmpeg.avi")));
}

void BM_AviMovieWriterMrle(benchmark::State& state) {
  TheFrames();
  const uint32_t mrle = mmioFOURCC('M', 'R', 'L', 'E');
  for (auto _ : state) state.SetIterationTime(WriteOurs(BenchFile("bench_avi_mrle.avi"), 8, mrle) / 1000.0);
  state.counters["bytes_per_frame"] =
      static_cast<double>(std::filesystem::file_size(BenchFile("bench_avi_mrle.avi"))) / kFrames;
}

BENCHMARK(BM_AviMovieWriter)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegRawAvi)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AviMovieWriterMrle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const std::string frames = BenchFile("bench_avi_frames.bgr");
  WritePeerInput(frames);
  double ours = 1e30, peer = 1e30;
  for (int i = 0; i < 3; ++i) {
    ours = std::min(ours, WriteOurs(BenchFile("bench_avi_ours.avi"), 24, 0));
    peer = std::min(peer, WriteFfmpeg(frames, BenchFile("bench_avi_ffmpeg.avi")));
  }
  const double mrle = WriteOurs(BenchFile("bench_avi_mrle.avi"), 8, mmioFOURCC('M', 'R', 'L', 'E'));
  const double mrleBytes = static_cast<double>(std::filesystem::file_size(BenchFile("bench_avi_mrle.avi")));
  std::printf("24-bit AVI of %d %dx%d frames: ours %.0f ms, ffmpeg %.0f ms: %.2fx its time (target <= 1.0x)%s\n",
              kFrames, kWidth, kHeight, ours, peer, ours / peer, ours / peer <= 1.0 ? "" : "  MISSED");
  std::printf("  8-bit MRLE movie of the same frames (key frame every 15): %.0f bytes per frame"
              " (%.0f uncompressed), %.0f ms\n",
              mrleBytes / kFrames, static_cast<double>(kWidth) * kHeight, mrle);
  for (const char* name : {"bench_avi_ours.avi", "bench_avi_ffmpeg.avi", "bench_avi_mrle.avi", "bench_avi_frames.bgr"})
    std::filesystem::remove(BenchFile(name));
  return 0;
}
