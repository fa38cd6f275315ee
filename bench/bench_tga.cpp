// Decoding 2048x2048 TGA pictures of 24 and 32 bits, uncompressed and
// run-length, side by side with stb_image decoding the same files; and
// encoding the 32-bit run-length one. The summary names each file it
// compares and checks that both decoders give the same pixels.
#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "images/image_buffer.h"
#include "images/picture_file.h"

namespace {

constexpr int kSize = 2048;

std::string BenchFile(const std::string& name) {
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

struct Variant {
  int depth;
  bool runLength;
  std::string Name() const { return std::to_string(depth) + "-bit " + (runLength ? "run-length" : "raw"); }
  std::string FileName() const { return "bench_tga_" + std::to_string(depth) + (runLength ? "_rle.tga" : "_raw.tga"); }
};

const Variant kVariants[] = {{24, false}, {24, true}, {32, false}, {32, true}};

const std::string& EncodedFile(const Variant& v) {
  static std::string paths[4];
  const size_t i = static_cast<size_t>(&v - kVariants);
  if (paths[i].empty()) {
    const std::string file = BenchFile(v.FileName());
    auto image = MakePicture();
    image->SetCodec(PictureFile(picture_type::kTga, 0).CreateCodec(file.c_str()), v.runLength ? 1 : 0);
    const PackedPixelFormat format(v.depth == 24 ? pixel_code::kRgb24 : pixel_code::kRgba32);
    if (image->Save(&format) != 0) std::fprintf(stderr, "bench_tga: could not write %s\n", file.c_str());
    paths[i] = file;
  }
  return paths[i];
}

int DecodeOurs(const Variant& v) {
  ImageBuffer image(PictureFile(picture_type::kTga, 0), EncodedFile(v).c_str());
  return image.Load(nullptr, 0);
}

int DecodeStb(const Variant& v) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(EncodedFile(v).c_str(), &w, &h, &channels, 4);
  const int ok = pixels != nullptr;
  stbi_image_free(pixels);
  return ok;
}

// Both decoders give the same red, green and blue for every pixel.
bool SamePixels(const Variant& v) {
  ImageBuffer ours(PictureFile(picture_type::kTga, 0), EncodedFile(v).c_str());
  if (ours.Load(nullptr, 0) != 0) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* theirs = stbi_load(EncodedFile(v).c_str(), &w, &h, &channels, 4);
  bool same = theirs && w == kSize && h == kSize;
  for (int y = 0; same && y < kSize; ++y)
    for (int x = 0; same && x < kSize; ++x) {
      const uint8_t* a = ours.GetPixelAddress(x, y);  // blue, green, red, alpha
      const stbi_uc* b = theirs + (static_cast<size_t>(y) * kSize + x) * 4;  // red, green, blue, alpha
      same = a[0] == b[2] && a[1] == b[1] && a[2] == b[0];
    }
  stbi_image_free(theirs);
  return same;
}

void BM_TgaDecode(benchmark::State& state) {
  const Variant& v = kVariants[state.range(0)];
  state.SetLabel(v.Name());
  for (auto _ : state) benchmark::DoNotOptimize(DecodeOurs(v));
  state.SetBytesProcessed(state.iterations() * kSize * kSize * 4);
}

void BM_StbImageDecode(benchmark::State& state) {
  const Variant& v = kVariants[state.range(0)];
  state.SetLabel(v.Name());
  for (auto _ : state) benchmark::DoNotOptimize(DecodeStb(v));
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

BENCHMARK(BM_TgaDecode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbImageDecode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaEncode)->Unit(benchmark::kMillisecond);

template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const Variant& v : kVariants) {
    // The best of nine runs each, taken in turns so that both decoders see
    // the same state of the machine.
    double ours = 1e9, stb = 1e9;
    for (int i = 0; i < 9; ++i) {
      ours = std::min(ours, Seconds([&] { DecodeOurs(v); }));
      stb = std::min(stb, Seconds([&] { DecodeStb(v); }));
    }
    std::printf("TGA decode %dx%d %s (%s): ours %.1f ms, stb_image %.1f ms: %.2fx stb_image's speed (target >= 1.0x)%s\n",
                kSize, kSize, v.Name().c_str(), v.FileName().c_str(), ours * 1000, stb * 1000, stb / ours,
                SamePixels(v) ? "" : "; PIXELS DIFFER");
  }
  benchmark::Shutdown();
  return 0;
}
