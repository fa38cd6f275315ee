// The 200-slide presentation of the load benchmark, read once with every
// picture in memory, saved compressed into a file, beside the bare work of
// the same save: imploding each picture's DIB and writing the blocks into a
// file. BM_SaveVsBare runs both in turns and prints the time ratio
// (target 1.5x). BM_LoadSaveVsImpress loads and saves the file beside
// LibreOffice Impress converting a comparable OpenDocument presentation
// (made with python3-odf) to itself, its start-up on a one-slide file
// subtracted (target: ahead of it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include "impress_peer.h"
#include "model/model.h"
#include "presentation_fixture.h"
#include "program_time.h"
#include "spfile/spfile.h"
#include "spfileio/spfileio.h"
#include "spsave/save_document.h"
#include "spsave/save_options.h"

namespace {

using namespace presentation_fixture;

const char* const kSaved = "bench_presentation_save.out";
const char* const kBare = "bench_presentation_save.bare";

struct Loaded {
  Fixture fixture{"bench_presentation_save.qnd"};
  qxPresentation* presentation = nullptr;
  std::vector<Bytes> dibs;  // each picture as a DIB file

  Loaded() {
    std::ifstream in(fixture.path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
    spLoadPresentationFile(stream, fixture.path.c_str(), "", spTag("DCDC"), &presentation);
    bxClose(stream, nullptr);
    for (qxMediaResource* r = presentation != nullptr ? presentation->firstPicture : nullptr; r != nullptr; r = r->next) {
      auto* picture = reinterpret_cast<qxPicture*>(r);
      const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
      bxWriteDIB(memory, GlobalLock(picture->dib));
      GlobalUnlock(picture->dib);
      dibs.push_back(StreamBytes(memory));
      bxClose(memory, nullptr);
    }
  }
  ~Loaded() {
    objDisposePresentation(presentation);
    std::remove(kSaved);
    std::remove(kBare);
  }
};

Loaded& TheLoaded() {
  static Loaded loaded;
  return loaded;
}

LONG SavePass(Loaded& l, DWORD options) {
  LONG file = -1;
  spOpenForWrite(kSaved, &file);
  const LONG result = spSaveDocument(l.presentation, file, options, nullptr, 0, save_content::kPresentation);
  bxClose(file, nullptr);
  return result;
}

void BarePass(const Loaded& l) {
  const LONG file = bxOpenEx(const_cast<char*>(kBare), BXF_CREATE | BXF_READWRITE);
  bxFileCompressed(file, BX_COMPRESS_IMPLODE);
  for (const Bytes& dib : l.dibs) bxHwrite(file, dib.data(), static_cast<LONG>(dib.size()));
  bxFileCompressed(file, BX_COMPRESS_NONE);
  bxClose(file, nullptr);
}

void Compare(benchmark::State& state, DWORD options) {
  Loaded& l = TheLoaded();
  double save = 0, bare = 0;
  LONG result = 0;
  for (auto _ : state) {
    double start = ThreadNanoseconds();
    result |= SavePass(l, options);
    save += ThreadNanoseconds() - start;
    start = ThreadNanoseconds();
    BarePass(l);
    bare += ThreadNanoseconds() - start;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["time_ratio"] = save / bare;
  state.counters["failed"] = result != 0 ? 1 : 0;
  std::printf("options 0x%X: save %.1f ms, bare %.1f ms per pass: %.2fx\n", options, save / 1e6 / n, bare / 1e6 / n,
              save / bare);
}

// Compressed: the deep pictures go out as codec data.
void BM_SaveVsBare(benchmark::State& state) { Compare(state, save_option::kCompress); }
BENCHMARK(BM_SaveVsBare)->Unit(benchmark::kMillisecond)->Iterations(5);

// Compressed in the previous version's format: every picture an imploded DIB.
void BM_SaveImplodedVsBare(benchmark::State& state) {
  Compare(state, save_option::kCompress | save_option::kPreviousVersion);
}
BENCHMARK(BM_SaveImplodedVsBare)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ours: the 200-slide file loaded from disk and saved compressed, in CPU seconds a pass.
double LoadSavePass(const std::string& path) {
  const double start = ThreadNanoseconds();
  const LONG in = bxOpenEx(const_cast<char*>(path.c_str()), BXF_READ);
  qxPresentation* p = nullptr;
  spLoadPresentationFile(in, path.c_str(), "", spTag("DCDC"), &p);
  bxClose(in, nullptr);
  LONG file = -1;
  spOpenForWrite(kSaved, &file);
  spSaveDocument(p, file, save_option::kCompress, nullptr, 0, save_content::kPresentation);
  bxClose(file, nullptr);
  objDisposePresentation(p);
  return (ThreadNanoseconds() - start) / 1e9;
}

void BM_LoadSaveVsImpress(benchmark::State& state) {
  Loaded& l = TheLoaded();
  double ours = 0;
  for (auto _ : state) ours += LoadSavePass(l.fixture.path);
  ours /= static_cast<double>(state.iterations());
  const impress_peer::Impress impress("bench_presentation_save");
  const double theirs = impress.whole - impress.startup;
  state.counters["ours_s"] = ours;
  if (impress.whole > 0 && impress.startup > 0) {
    state.counters["impress_s"] = theirs;
    state.counters["impress_over_ours"] = theirs / ours;
  }
  std::printf("load + save, CPU seconds: ours %.3f, Impress %.3f (%.3f less %.3f start-up): Impress/ours %.2f\n", ours,
              theirs, impress.whole, impress.startup, theirs / ours);
}
BENCHMARK(BM_LoadSaveVsImpress)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
