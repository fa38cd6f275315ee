// A metafile of 20,000 polygons, written by the platform's metafile
// recorder, read through the filter kit's imWMF2.flt into the 3D program's
// picture model, against libwmf's wmf2svg converting the same file.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <platform/gdi.h>

#include "bench_files.h"
#include "filters/filter_host.h"
#include "filters/filter_links.h"
#include "filters/meta_picture_builder.h"

extern char** environ;

namespace {

constexpr int kPolygons = 20000;

// Small five-sided polygons in rows, in four colours, as a placeable file.
void WriteMetafile(const std::string& host) {
  HDC dc = CreateMetaFileA(nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 32000, 16000, nullptr);
  HBRUSH brushes[4];
  for (int i = 0; i < 4; ++i) brushes[i] = CreateSolidBrush(RGB(60 * i, 255 - 60 * i, 128));
  for (int i = 0; i < kPolygons; ++i) {
    const int x = (i % 200) * 160, y = (i / 200) * 160;
    const POINT points[] = {{x, y}, {x + 120, y + 10}, {x + 140, y + 90}, {x + 60, y + 140}, {x + 5, y + 80}};
    if (i % 500 == 0) SelectObject(dc, brushes[(i / 500) % 4]);
    Polygon(dc, points, 5);
  }
  HMETAFILE metafile = CloseMetaFile(dc);
  for (HBRUSH brush : brushes) DeleteObject(brush);
  std::vector<uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
  DeleteMetaFile(metafile);
  uint8_t header[22] = {0xD7, 0xCD, 0xC6, 0x9A};
  const int16_t box[] = {0, 0, 32000, 16000, 1440};
  std::memcpy(header + 6, box, sizeof box);
  const WORD sum = QndPlaceableChecksum(header);
  std::memcpy(header + 20, &sum, 2);
  FILE* file = std::fopen(host.c_str(), "wb");
  std::fwrite(header, 1, sizeof header, file);
  std::fwrite(bits.data(), 1, bits.size(), file);
  std::fclose(file);
}

// Polygons in the picture model after the import, -1 when it failed.
int ReadOurs(const std::string& host) {
  MetaPictureBuilder builder(import_mode::kVector);
  const std::string filter = Links().FiltersFolder() + "imWMF2.flt";
  if (RunImportFilter(0, 0, &builder, filter.c_str(), WindowsName(host).c_str()) != 0) return -1;
  return builder.CountPrimitives();
}

bool RunWmf2svg(const std::string& host, const std::string& svg) {
  std::vector<std::string> argv = {"wmf2svg", "-o", svg, host};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "wmf2svg", nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_WmfImport(benchmark::State& state) {
  const std::string file = BenchFile("bench_wmf_import.wmf");
  WriteMetafile(file);
  for (auto _ : state) benchmark::DoNotOptimize(ReadOurs(file));
}
BENCHMARK(BM_WmfImport)->Unit(benchmark::kMillisecond);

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
  const std::string file = BenchFile("bench_wmf_import.wmf"), svg = BenchFile("bench_wmf_import.svg");
  WriteMetafile(file);
  // The best of three runs each, taken in turns.
  double ours = 1e9, peer = 1e9;
  int polygons = 0;
  bool converted = true;
  for (int i = 0; i < 3; ++i) {
    ours = std::min(ours, Seconds([&] { polygons = ReadOurs(file); }));
    peer = std::min(peer, Seconds([&] { converted = RunWmf2svg(file, svg) && converted; }));
  }
  std::printf("WMF of %d polygons into the picture model through imWMF2.flt: ours %.1f ms (%d polygons), "
              "wmf2svg %.1f ms%s: %.2fx wmf2svg's time (target < 1.00x)\n",
              kPolygons, ours * 1000, polygons, peer * 1000, converted ? "" : " (FAILED)", ours / peer);
  benchmark::Shutdown();
  return 0;
}
