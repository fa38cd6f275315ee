// Decoding and encoding a 2048x2048 32-bit run-length TGA, side by side
// with stb_image decoding the same file.
#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "images/image_buffer.h"
#include "images/picture_file.h"

namespace {

constexpr int kSize = 2048;

std::string BenchFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

// A rendered-looking picture: flat spans mixed with gradients, so both run
// and raw packets occur.
std::unique_ptr<ImageBuffer> MakePicture() {
  ImageDesc desc;
  desc.width = kSize;
  desc.height = kSize;
  desc.format = PixelFormat(pixel_code::kRgba32);
  auto image = std::make_unique<ImageBuffer>(desc);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      uint8_t* p = image->GetPixelAddress(x, y);
      const bool flat = ((x / 64) + (y / 64)) % 2 == 0;
      p[0] = flat ? 40 : static_cast<uint8_t>(x);
      p[1] = flat ? 80 : static_cast<uint8_t>(y);
      p[2] = flat ? 120 : static_cast<uint8_t>(x + y);
      p[3] = 255;
    }
  }
  return image;
}

const std::string& EncodedFile() {
  static const std::string path = [] {
    const std::string file = BenchFile("bench_tga_rle32.tga");
    auto image = MakePicture();
    image->SetCodec(PictureFile(picture_type::kTga, 0).CreateCodec(file.c_str()), 1);
    const PackedPixelFormat format(pixel_code::kRgba32);
    if (image->Save(&format) != 0) std::fprintf(stderr, "bench_tga: could not write %s\n", file.c_str());
    return file;
  }();
  return path;
}

int DecodeOurs() {
  ImageBuffer image(PictureFile(picture_type::kTga, 0), EncodedFile().c_str());
  return image.Load(nullptr, 0);
}

int DecodeStb() {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(EncodedFile().c_str(), &w, &h, &channels, 4);
  const int ok = pixels != nullptr;
  stbi_image_free(pixels);
  return ok;
}

void BM_TgaDecode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DecodeOurs());
  state.SetBytesProcessed(state.iterations() * kSize * kSize * 4);
}

void BM_StbImageDecode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DecodeStb());
  state.SetBytesProcessed(state.iterations() * kSize * kSize * 4);
}

void BM_TgaEncode(benchmark::State& state) {
  auto image = MakePicture();
  const std::string file = BenchFile("bench_tga_encode.tga");
  const PackedPixelFormat format(pixel_code::kRgba32);
  for (auto _ : state) {
    image->SetCodec(PictureFile(picture_type::kTga, 0).CreateCodec(file.c_str()), 1);
    benchmark::DoNotOptimize(image->Save(&format));
  }
  state.SetBytesProcessed(state.iterations() * kSize * kSize * 4);
}

BENCHMARK(BM_TgaDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbImageDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaEncode)->Unit(benchmark::kMillisecond);

template <typename F>
double BestSeconds(F&& f) {
  double best = 1e9;
  for (int i = 0; i < 7; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double ours = BestSeconds(DecodeOurs);
  const double stb = BestSeconds(DecodeStb);
  std::printf("TGA decode speed relative to stb_image: %.2fx (ours %.1f ms, stb_image %.1f ms; target >= 1.0x)\n",
              stb / ours, ours * 1000, stb * 1000);
  benchmark::Shutdown();
  return 0;
}
