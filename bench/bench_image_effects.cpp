// Image Processing's Apply on a 4000 x 3000 picture: emboss, median 5,
// brightness and contrast with gamma, and swirl, each as the dialog calls
// the effect (the processed copy of the full-size source), beside
// ImageMagick's `convert` doing the same operation on the same pixels.
// ImageMagick's time is its run with the operation less its run without
// it, so reading and writing the file are not counted against it; the
// rows carry speed_vs_magick (its time over ours).
#include <qndul50/dib.h>
#include <qndul50/dibclass.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "media/image_effects.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

struct Case {
  const char* name;
  int effect;
  void (*set)(ImageEffectParams&);
  const char* magick;  // convert's operation
};

const Case kCases[] = {
    {"emboss", 7, [](ImageEffectParams&) {}, "-emboss 1"},
    {"median 5", 15, [](ImageEffectParams& p) { p[kMedianSize] = 5; }, "-median 5"},
    {"brightness contrast gamma", 16, [](ImageEffectParams& p) { p.SetGamma(1.5); },
     "-brightness-contrast 0x0 -gamma 1.5"},
    {"swirl", 22, [](ImageEffectParams&) {}, "-swirl 360"},
};

// A photograph's statistics without shipping one: gradients, a soft blob
// and fine noise, written as the picture and as a PPM for ImageMagick.
const bxCDib& Source() {
  static const bxCDib source = [] {
    bxPackedDib dib = bxCreateDib(24, kWidth, kHeight);
    std::vector<uint8_t> ppm;
    ppm.reserve(static_cast<size_t>(kWidth) * kHeight * 3);
    uint32_t state = 7;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        state = state * 1664525u + 1013904223u;
        const int n = static_cast<int>((state >> 24) % 17) - 8;
        const double u = x / double(kWidth), v = y / double(kHeight);
        const double blob = std::exp(-((u - 0.3) * (u - 0.3) + (v - 0.6) * (v - 0.6)) * 12.0);
        const uint8_t r = static_cast<uint8_t>(std::clamp(int(255 * (0.2 + 0.6 * blob)) + n, 0, 255));
        const uint8_t g = static_cast<uint8_t>(std::clamp(int(255 * (0.3 * (1 - v) + 0.3 * u)) + n, 0, 255));
        const uint8_t b = static_cast<uint8_t>(std::clamp(int(255 * (0.7 * (1 - v) + 0.1 * v)) + n, 0, 255));
        BYTE* p = bxDibXY(dib, x, kHeight - 1 - y);
        p[0] = b, p[1] = g, p[2] = r;
        ppm.insert(ppm.end(), {r, g, b});
      }
    std::ofstream out(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bench_effects.ppm",
                      std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    out.write(reinterpret_cast<const char*>(ppm.data()), static_cast<std::streamsize>(ppm.size()));
    bxCDib picture;
    picture.Attach(GlobalHandle(dib), 0);
    return picture;
  }();
  return source;
}

std::string Scratch(const char* name) {
  return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name;
}

// The best of three runs of the command, in seconds; -1 when it fails.
double Run(const std::string& command) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void BM_ApplyEffect(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  const bxCDib& source = Source();
  ImageEffectParams params = DefaultImageEffectParams();
  c.set(params);
  ComputeEffectCall(params, c.effect);
  double ours = 1e9;
  for (auto _ : state) {
    bxCDib processed;
    const auto start = std::chrono::steady_clock::now();
    if (!ApplyImageEffect(source, processed, params, "")) state.SkipWithError("the effect failed");
    ours = std::min(ours, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(processed.GetDib());
  }
  const std::string in = Scratch("bench_effects.ppm"), out = Scratch("bench_effects_out.ppm");
  const double plain = Run("convert " + in + " " + out);
  const double with = Run("convert " + in + " " + c.magick + " " + out);
  if (plain > 0 && with > 0) {
    state.counters["magick_s"] = with - plain;
    state.counters["speed_vs_magick"] = (with - plain) / ours;
  }
  state.SetLabel(c.name);
}
BENCHMARK(BM_ApplyEffect)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
