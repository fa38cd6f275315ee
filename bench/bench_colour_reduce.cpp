// Reduction of 24-bit 1024 x 768 photograph-like pictures to 256 colours:
// ours (median cut and the 5-5-5 cell map) against ImageMagick's
// `convert -colors 256 +dither`, both timed and judged by PSNR.
#include <qndul50/colorreduce.h>
#include <qndul50/dib.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Picture buffers in this file are kWidth * kHeight * 3 bytes, 2,359,296 in all, with the top row
// first and red, green, blue in each pixel. Only the DIBs differ in layout, and ToDib and FromDib8
// convert between the two.
constexpr int kWidth = 1024, kHeight = 768;

// Smooth gradients, soft blobs and fine texture noise: the statistics of a
// photograph without shipping one.
std::vector<uint8_t> Photo(unsigned seed) {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  uint32_t state = seed;
  const auto noise = [&state] {
    // Unsigned arithmetic wraps at 32 bits, so a seed gives the same noise on each run. The top
    // byte modulo 17 gives 0 to 16, and taking off 8 centres it: a top byte of 200 leaves 13 and
    // yields 5.
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 24) % 17) - 8;
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double u = x / double(kWidth), v = y / double(kHeight);
      const double blob = std::exp(-((u - 0.3) * (u - 0.3) + (v - 0.6) * (v - 0.6)) * 12.0);
      const double sky = 1.0 - v;
      const double texture = 0.5 + 0.5 * std::sin(u * 40.0 + seed) * std::cos(v * 27.0);
      const double r = 255 * (0.2 + 0.5 * blob + 0.2 * texture * (1 - sky));
      const double g = 255 * (0.3 * sky + 0.4 * blob * texture + 0.2 * u);
      const double b = 255 * (0.7 * sky + 0.2 * texture + 0.1 * v);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      // Noise can push a channel out of range. Near the bottom left corner green is at most about
      // 5, so noise of -8 makes it negative, and without the clamp the cast would wrap it to
      // around 250.
      p[0] = static_cast<uint8_t>(std::clamp(int(r) + noise(), 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(int(g) + noise(), 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(int(b) + noise(), 0, 255));
    }
  return rgb;
}

bxPackedDib ToDib(const std::vector<uint8_t>& rgb) {
  bxPackedDib dib = bxCreateDib(24, kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Picture row 0 goes to DIB row 767. FromDib8 applies the same flip, so both must change
      // together or Psnr would compare a picture with its upside-down copy.
      BYTE* p = bxDibXY(dib, x, kHeight - 1 - y);
      const uint8_t* s = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      // A 24-bit DIB stores blue first, so red and blue change places here.
      p[0] = s[2], p[1] = s[1], p[2] = s[0];
    }
  return dib;
}

// Both buffers must have the same length, since the loop runs over the size of the first alone.
double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * double(a[i] - b[i]);
  const double mse = sum / a.size();
  // Identical pictures would divide by zero, so they score a fixed 99. A mean squared error of
  // 65.025 gives 65025 / 65.025 = 1000, which is 30 dB.
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

std::vector<uint8_t> FromDib8(bxPackedDib dib) {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  const auto* table = static_cast<const RGBQUAD*>(bxDibPalettePtr(dib));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Each pixel byte is an index into the palette, so this works only on an 8-bit DIB.
      const RGBQUAD& c = table[*bxDibXY(dib, x, kHeight - 1 - y)];
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      p[0] = c.rgbRed, p[1] = c.rgbGreen, p[2] = c.rgbBlue;
    }
  return rgb;
}

std::string Scratch(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

// ImageMagick on the same pixels (PPM in and out); seconds, or -1.
double Magick(const std::vector<uint8_t>& rgb, std::vector<uint8_t>& out) {
  const std::string in = Scratch("bench_cr_in.ppm"), result = Scratch("bench_cr_out.ppm");
  {
    // The inner block closes the stream, which flushes the last pixels to disk before convert
    // opens the file.
    std::ofstream f(in, std::ios::binary);
    f << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    f.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  }
  const std::string command = "convert " + in + " -colors 256 +dither " + result;
  // The measured span covers the shell, the start of convert and its reading and writing of the
  // PPM files.
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream f(result, std::ios::binary);
  std::string magic;
  int w, h, maxval;
  f >> magic >> w >> h >> maxval;
  // One whitespace byte separates the header from the pixels, and the extraction above leaves it
  // unread. Without this call the channels would all shift by one byte.
  f.get();
  out.resize(rgb.size());
  f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return seconds;
}

void BM_ColourReduce(benchmark::State& state) {
  const std::vector<uint8_t> rgb = Photo(static_cast<unsigned>(state.range(0)));
  bxPackedDib dib = ToDib(rgb);
  bxPackedDib eight = nullptr;
  double ours = 0;
  for (auto _ : state) {
    // The previous round's picture is released before the clock starts. The last one outlives the
    // loop, because its PSNR is taken afterwards.
    bxFreeDibBlock(eight);
    const auto start = std::chrono::steady_clock::now();
    eight = bxDib24toDib8(dib, nullptr, 0, FALSE);
    // The time is assigned, not summed, so the last round is what gets compared with the single
    // ImageMagick run.
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(eight);
  }
  std::vector<uint8_t> magick;
  const double theirs = Magick(rgb, magick);
  state.counters["psnr_ours_db"] = Psnr(rgb, FromDib8(eight));
  // When convert fails the time is -1 and the output vector is still empty, so calling Psnr on it
  // would read past its end.
  if (theirs > 0) {
    state.counters["psnr_magick_db"] = Psnr(rgb, magick);
    state.counters["psnr_gain_db"] = state.counters["psnr_ours_db"] - state.counters["psnr_magick_db"];
    state.counters["speed_vs_magick"] = theirs / ours;
  }
  bxFreeDibBlock(eight);
  bxFreeDibBlock(dib);
}
// The arguments are seeds for Photo, giving two different pictures.
BENCHMARK(BM_ColourReduce)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
