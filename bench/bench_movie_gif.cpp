// Writing the same 200 rendered 640x480 frames as an animated GIF with one
// given palette: the program's GIF movie writer side by side with ffmpeg's
// GIF encoder on the same frames and palette (raw frames in, paletteuse
// without dithering). Targets: within 1.5x of ffmpeg's time and at most
// 1.1x its file size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/sequence_writers.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 200;

std::string BenchFile(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

// A 6x6x6 colour cube and a grey ramp.
PaletteRef MakePalette() {
  PaletteRef palette = PaletteRef::Make(0);
  for (int i = 0; i < 256; ++i) {
    PaletteEntry& e = palette->entries[i];
    if (i < 216) {
      // Red changes every 36 entries, green every 6 and blue every entry, in steps of 51. Entry
      // 100 has the digits 2, 4, 4 and so becomes 102, 204, 204.
      e.red = static_cast<uint8_t>(i / 36 * 51), e.green = static_cast<uint8_t>(i / 6 % 6 * 51),
      e.blue = static_cast<uint8_t>(i % 6 * 51);
    } else {
      // The 40 entries left over run from 0 to 234 in steps of 6.
      e.red = e.green = e.blue = static_cast<uint8_t>((i - 216) * 6);
    }
    e.alpha = 0;
  }
  palette->colourCount = 256;
  return palette;
}

// Rendered-looking frames: a still shaded floor and sky with a textured
// box moving across them.
struct Frames {
  // Initialised before the constructor body runs. The frames hold indices into this palette, one
  // byte a pixel, about 61 MB for all 200.
  PaletteRef palette = MakePalette();
  std::vector<std::vector<uint8_t>> indexed;
  Frames() {
    for (int n = 0; n < kFrames; ++n) {
      std::vector<uint8_t> f(static_cast<size_t>(kWidth) * kHeight);
      // The box moves two pixels right a frame and sinks one, jumping back up every 50 frames. At
      // frame 199 its right edge is at 598, and its bottom never passes 289, so it stays whole
      // inside the picture.
      const int bx = 40 + n * 2, by = 120 + (n % 50);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          // The upper half shades through the grey entries 216 to 254. The lower half is tiles of
          // 80 x 60 pixels with indices of at most 210, all in the colour cube.
          uint8_t v = y < kHeight / 2 ? static_cast<uint8_t>(216 + y * 39 / (kHeight / 2)) : static_cast<uint8_t>(36 * ((x / 80) % 6) + 6 * (y / 60 % 6));
          // Adding n shifts the 8 x 8 pixel pattern by one index a frame, so the box's pixels
          // change even where it overlaps its last position. The modulo keeps them within the
          // cube.
          if (x >= bx && x < bx + 160 && y >= by && y < by + 120) v = static_cast<uint8_t>(((x - bx) / 8 + (y - by) / 8 + n) % 216);
          f[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = v;
        }
      indexed.push_back(std::move(f));
    }
  }
};

// Built on the first call and kept until the program ends, so the palette pointer that WriteOurs
// puts into its pixel format stays valid.
const Frames& TheFrames() {
  static const Frames frames;
  return frames;
}

double WriteOurs(const std::string& path) {
  const Frames& frames = TheFrames();
  ImageBuffer image;
  const PixelFormat format(pixel_code::kIndexed8, frames.palette.get());
  image.Allocate(kWidth, kHeight, &format, 1.0, 0);
  MovieSettings s;
  s.outputName = FullWindowsName(path).c_str();
  s.width = kWidth;
  s.height = kHeight;
  s.area = Rect{0, 0, kWidth, kHeight};
  s.frameRate = 15;
  s.duration = kFrames / 15.0f;
  // Image and settings are ready by now; the time covers the writer, copying each frame into the
  // image, and the tail.
  const auto start = std::chrono::steady_clock::now();
  GifMovieWriter writer;
  writer.SetOptions(0, 0, 0);
  for (int i = 0; i < kFrames; ++i) {
    // One copy fills the whole picture from its first pixel, which relies on the 640-byte rows
    // following each other without padding.
    std::copy(frames.indexed[static_cast<size_t>(i)].begin(), frames.indexed[static_cast<size_t>(i)].end(),
              image.GetPixelAddress(0, 0));
    // A failed frame is reported and the run goes on, so its time still counts.
    if (writer.WriteFrame(&image, &s, i) != 0) std::fprintf(stderr, "bench_movie_gif: frame %d failed\n", i);
  }
  writer.WriteTail(&image, &s, kFrames);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The peer's input: the frames as RGB and the palette as a 16x16 picture.
void WritePeerInput(const std::string& frames, const std::string& palette) {
  const Frames& f = TheFrames();
  std::FILE* out = std::fopen(frames.c_str(), "wb");
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  for (const auto& frame : f.indexed) {
    for (size_t i = 0; i < frame.size(); ++i) {
      const PaletteEntry& e = f.palette->entries[frame[i]];
      rgb[i * 3] = e.red, rgb[i * 3 + 1] = e.green, rgb[i * 3 + 2] = e.blue;
    }
    std::fwrite(rgb.data(), 1, rgb.size(), out);
  }
  std::fclose(out);
  out = std::fopen(palette.c_str(), "wb");
  for (const PaletteEntry& e : f.palette->entries) {
    const uint8_t p[3] = {e.red, e.green, e.blue};
    std::fwrite(p, 1, 3, out);
  }
  std::fclose(out);
}

double WriteFfmpeg(const std::string& frames, const std::string& palette, const std::string& path) {
  // Size and rate are spelled out here as 640x480 and 15; a change to kWidth, kHeight or the rate
  // in WriteOurs has to be made here too. Each pixel's colour comes from the palette itself, so
  // mapping without dithering loses nothing.
  const std::string command = "ffmpeg -v error -y -f rawvideo -pix_fmt rgb24 -s 640x480 -r 15 -i " + frames +
                              " -f rawvideo -pix_fmt rgb24 -s 16x16 -i " + palette +
                              " -lavfi '[0:v][1:v]paletteuse=dither=none' -f gif " + path;
  // Includes starting the process and reading the raw frames from disk.
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench_movie_gif: ffmpeg failed\n");
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_GifMovieWriter(benchmark::State& state) {
  TheFrames();
  for (auto _ : state) state.SetIterationTime(WriteOurs(BenchFile("bench_movie_ours.gif")) / 1000.0);
  // The size is that of the last run's file, as each run writes to the same name.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(BenchFile("bench_movie_ours.gif")));
}

void BM_FfmpegGif(benchmark::State& state) {
  const std::string frames = BenchFile("bench_movie_frames.rgb"), palette = BenchFile("bench_movie_palette.rgb");
  // Written once, outside the timed runs.
  WritePeerInput(frames, palette);
  for (auto _ : state) state.SetIterationTime(WriteFfmpeg(frames, palette, BenchFile("bench_movie_ffmpeg.gif")) / 1000.0);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(BenchFile("bench_movie_ffmpeg.gif")));
}

BENCHMARK(BM_GifMovieWriter)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegGif)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const std::string frames = BenchFile("bench_movie_frames.rgb"), palette = BenchFile("bench_movie_palette.rgb");
  // Written again because a benchmark filter on the command line may have skipped BM_FfmpegGif.
  WritePeerInput(frames, palette);
  double ours = 1e30, peer = 1e30;
  // The fastest of three alternating runs counts on each side, which damps disturbance from other
  // load.
  for (int i = 0; i < 3; ++i) {
    ours = std::min(ours, WriteOurs(BenchFile("bench_movie_ours.gif")));
    peer = std::min(peer, WriteFfmpeg(frames, palette, BenchFile("bench_movie_ffmpeg.gif")));
  }
  const double ourBytes = static_cast<double>(std::filesystem::file_size(BenchFile("bench_movie_ours.gif")));
  const double peerBytes = static_cast<double>(std::filesystem::file_size(BenchFile("bench_movie_ffmpeg.gif")));
  // Time and size are judged separately, and a miss is only printed; the exit code does not
  // change.
  std::printf("Animated GIF of %d %dx%d frames: ours %.0f ms, ffmpeg %.0f ms: %.2fx its time (target <= 1.5x)%s\n",
              kFrames, kWidth, kHeight, ours, peer, ours / peer, ours / peer <= 1.5 ? "" : "  MISSED");
  std::printf("  file size: ours %.0f bytes, ffmpeg %.0f bytes: %.2fx (target <= 1.1x)%s\n", ourBytes, peerBytes,
              ourBytes / peerBytes, ourBytes / peerBytes <= 1.1 ? "" : "  MISSED");
  return 0;
}
