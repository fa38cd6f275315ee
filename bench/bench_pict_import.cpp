// Importing a 2048 x 2048 packed 8-bit PICT made by netpbm's ppmtopict,
// beside ImageMagick decoding the same file (its start-up, measured on an
// 8 x 8 picture, the narrowest ppmtopict makes, subtracted). Prints our
// time, the peer's and their ratio.
// The picture format's own decoder of netpbm (picttoppm) is not shipped by
// Debian, so ImageMagick's PICT reader is the peer.
#include <benchmark/benchmark.h>
#include <qndul50/streams.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "pictimp/import_builder.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "bench_pict_import";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// A picture of at most 256 colours in bands, so that PackBits has runs to find.
std::string MakePict(int side) {
  const fs::path ppm = Folder() / ("in" + std::to_string(side) + ".ppm");
  const fs::path pict = Folder() / ("in" + std::to_string(side) + ".pict");
  if (fs::exists(pict)) return pict.string();
  std::ofstream out(ppm, std::ios::binary);
  out << "P6\n" << side << ' ' << side << "\n255\n";
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int v = ((x / 16) * 7 + (y / 8) * 3) % 200;
      out.put(static_cast<char>(v)).put(static_cast<char>((v * 5) % 251)).put(static_cast<char>((v * 11) % 256));
    }
  out.close();
  const std::string command = "ppmtopict '" + ppm.string() + "' > '" + pict.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return pict.string();
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

double PeerSeconds(const std::string& pict, int runs) {
  const std::string command = "convert '" + pict + "' ppm:/dev/null 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i)
    if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_PictImport(benchmark::State& state) {
  const std::string pict = MakePict(2048);
  const std::string tiny = MakePict(8);
  if (pict.empty() || tiny.empty()) {
    state.SkipWithError("ppmtopict is missing");
    return;
  }
  std::vector<uint8_t> bytes = ReadAll(pict);
  for (auto _ : state) {
    const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    qxPage* page = nullptr;
    if (impReadPict(h, nullptr, &page) != 0) state.SkipWithError("import failed");
    objFreeSlide(page);
    bxClose(h, nullptr);
  }
  const auto start = std::chrono::steady_clock::now();
  constexpr int kOurRuns = 5;
  for (int i = 0; i < kOurRuns; ++i) {
    const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    qxPage* page = nullptr;
    impReadPict(h, nullptr, &page);
    objFreeSlide(page);
    bxClose(h, nullptr);
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kOurRuns;
  const double peer = PeerSeconds(pict, 5) - PeerSeconds(tiny, 5);
  state.counters["ours_ms"] = ours * 1000;
  state.counters["imagemagick_ms"] = peer * 1000;
  state.counters["peer_over_ours"] = ours > 0 ? peer / ours : 0;
}
BENCHMARK(BM_PictImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
