// Procedural textures at 1024 x 1024: the diamond-square fractal (kind 0)
// beside ImageMagick's plasma fractal of the same size made in process
// through Magick++, then every generator kind's time.
#include <benchmark/benchmark.h>

#include <Magick++.h>
#include <platform/memory.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "textures/textures.h"

namespace {

constexpr LONG kSide = 1024;

// A list of one texture (id 1) with generator `kind`, made current.
bool LoadKind(LONG kind) {
  const std::string path = "/tmp/qnd_bench_textures_" + std::to_string(::getpid()) + ".dat";
  std::ofstream(path) << "[TextureList]\nT1=Bench\nLastUsedTexture=1\n[Bench]\nID=1\n0=0\n"
                      << "102=0 0.3\n103=0 0.3\n104=0 0.5\n107=0 100\n110=0 4\n113=0 0.0\n114=0 1.0\n"
                      << "109=0 " << kind << "\n250=1 2 0 255 255 255 255 0 0 0\n";
  char name[32];
  const bool ok = (texEnumTextures(name, 1, path.c_str()) & 0xFFFF) == 1;
  std::remove(path.c_str());
  return ok;
}

void Generate(benchmark::State& state, LONG kind) {
  if (!LoadKind(kind)) {
    state.SkipWithError("no texture list");
    return;
  }
  for (auto _ : state) {
    texSetOutputSize(kSide, kSide);  // marks the layers for generation
    void* dib = texGenerate();
    if (dib == nullptr) {
      state.SkipWithError("generation failed");
      return;
    }
    GlobalFree(GlobalHandle(dib));
  }
}

void BM_TextureFractal(benchmark::State& state) { Generate(state, 0); }

void BM_MagickPlasmaFractal(benchmark::State& state) {
  Magick::InitializeMagick(nullptr);
  for (auto _ : state) {
    Magick::Image image;
    image.size(Magick::Geometry(kSide, kSide));
    image.read("plasma:fractal");
    benchmark::DoNotOptimize(image.columns());
  }
}

void BM_TextureKind(benchmark::State& state) { Generate(state, static_cast<LONG>(state.range(0))); }

}  // namespace

BENCHMARK(BM_TextureFractal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickPlasmaFractal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureKind)->DenseRange(0, 37)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
