// A 200-slide presentation (two texts, eight shapes and a 400 x 300 picture
// stored compressed on each slide) loaded whole with every picture brought
// into memory, beside the bare work on the same file: reading its bytes and
// exploding its compressed blocks. BM_LoadVsBare runs both in turns and
// prints the time ratio (target 1.5x) and the load's peak memory over the
// exploded size (target 2x).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include "errors/error_state.h"
#include "model/model.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"
#include "presentation_fixture.h"
#include "text/txengine.h"

namespace {

using namespace presentation_fixture;

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The load: the file's bytes into memory and the whole presentation read
// from them, every picture decoded as it is read.
void LoadPass(const Fixture& f, LONG* pictures) {
  Bytes bytes = ReadFile(f.path);
  const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  qxPresentation* p = nullptr;
  spLoadPresentationFile(stream, f.path.c_str(), "", spTag("DCDC"), &p);
  bxClose(stream, nullptr);
  LONG loaded = 0;
  for (qxMediaResource* r = p != nullptr ? p->firstPicture : nullptr; r != nullptr; r = r->next) {
    loaded += reinterpret_cast<qxPicture*>(r)->dib != 0 ? 1 : 0;
  }
  *pictures = loaded;
  objDisposePresentation(p);
}

// The bare work: the same bytes read and each compressed payload exploded.
void BarePass(const Fixture& f) {
  Bytes bytes = ReadFile(f.path);
  std::vector<Bytes> plain;
  plain.reserve(f.packed.size());
  for (const auto& [offset, size] : f.packed) {
    const LONG stream = bxOpenMemFileEx(bytes.data() + offset, BXF_MEMPTR, static_cast<LONG>(size));
    BYTE header[8];
    bxLread(stream, header, 8);
    const uint32_t n = header[4] | header[5] << 8 | header[6] << 16 | static_cast<uint32_t>(header[7]) << 24;
    plain.emplace_back(n);
    bxSetPos(stream, 0, 0);
    bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
    bxHread(stream, plain.back().data(), static_cast<LONG>(n));
    bxClose(stream, nullptr);
  }
  benchmark::DoNotOptimize(plain.data());
}

void BM_Load(benchmark::State& state) {
  const Fixture& f = TheFixture();
  LONG pictures = 0;
  for (auto _ : state) LoadPass(f, &pictures);
  state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Bare(benchmark::State& state) {
  const Fixture& f = TheFixture();
  for (auto _ : state) BarePass(f);
}
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond);

void BM_LoadVsBare(benchmark::State& state) {
  const Fixture& f = TheFixture();
  double load = 0, bare = 0;
  long peakKb = 0;
  LONG pictures = 0;
  for (auto _ : state) {
    // Freed memory goes back first, so that the peak counts what the load takes.
    malloc_trim(0);
    ResetPeak();
    const long before = StatusKb("VmRSS");
    double start = ThreadNanoseconds();
    LoadPass(f, &pictures);
    load += ThreadNanoseconds() - start;
    peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
    start = ThreadNanoseconds();
    BarePass(f);
    bare += ThreadNanoseconds() - start;
  }
  state.counters["time_ratio"] = load / bare;
  state.counters["memory_ratio"] = static_cast<double>(peakKb) * 1024.0 / static_cast<double>(f.exploded);
  state.counters["pictures"] = static_cast<double>(pictures);
  std::printf("load %.1f ms, bare %.1f ms per pass: %.2fx; peak %.1f MB for %.1f MB exploded: %.2fx\n",
              load / 1e6 / static_cast<double>(state.iterations()), bare / 1e6 / static_cast<double>(state.iterations()),
              load / bare, static_cast<double>(peakKb) / 1024.0, static_cast<double>(f.exploded) / 1048576.0,
              static_cast<double>(peakKb) * 1024.0 / static_cast<double>(f.exploded));
}
BENCHMARK(BM_LoadVsBare)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
