// 500 slides x 40 pictures (32x32 24-bit DIBs in one presentation file)
// loaded on demand through the media loader, released at purge level 1 and
// loaded again, beside the bare work of the same reads: pread of the same
// ranges and the utility DIB reader. BM_LoaderVsBare runs both in turns and
// prints the ratios (target: time within 1.2x, one open per pass, peak memory
// within 1.25x of the DIBs' bytes).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include "loader/aliases.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "spfileio/spfileio.h"

#include "thread_clock.h"

namespace {

constexpr int kPictures = 500 * 40;
constexpr int kSide = 32;

// Under a sanitizer its allocator counts the heap; otherwise malloc does.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

size_t HeapInUse() {
  if (__sanitizer_get_current_allocated_bytes != nullptr) return __sanitizer_get_current_allocated_bytes();
  return mallinfo2().uordblks;
}

void PutBig(std::vector<BYTE>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<BYTE>(v >> shift));
}
void PutText(std::vector<BYTE>& out, const char* t) { out.insert(out.end(), t, t + 4); }

// The presentation file: one picture record per picture, each a DIB as the
// utility DIB writer stores it. Its payload offsets and sizes are kept for
// the bare reads.
struct Fixture {
  std::string path = "bench_media_loader.qsd";
  std::vector<std::pair<off_t, size_t>> payloads;
  size_t dibBytes = 0;
  qxPresentation* presentation = nullptr;
  std::vector<qxPicture*> pictures;

  Fixture() {
    std::vector<BYTE> file;
    for (int i = 0; i < kPictures; ++i) {
      bxPackedDib dib = bxCreateDib(24, kSide, kSide);
      *bxDibXY(dib, 0, 0) = static_cast<BYTE>(i);
      const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
      bxWriteDIB(memory, dib);
      dibBytes += GlobalSize(GlobalHandle(dib));
      bxFreeDibBlock(dib);
      std::vector<BYTE> bytes(static_cast<size_t>(bxGetSize(memory)));
      bxSetPos(memory, 0, 0);
      bxLread(memory, bytes.data(), static_cast<LONG>(bytes.size()));
      bxClose(memory, nullptr);
      PutBig(file, static_cast<uint32_t>(4 + 4 + bytes.size() + 4));
      PutText(file, "DBPX");
      PutBig(file, static_cast<uint32_t>(bytes.size()));
      payloads.emplace_back(static_cast<off_t>(file.size()), bytes.size());
      file.insert(file.end(), bytes.begin(), bytes.end());
      PutText(file, "END ");
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    // A file changed today is kept in memory rather than read again.
    const time_t old = std::time(nullptr) - 10 * 86400;
    utimbuf times{old, old};
    utime(path.c_str(), &times);

    presentation = static_cast<qxPresentation*>(objAlloc(type_code::kPresentation));
    engState().fileContext = presentation;
    LONG handle = -1;
    spOpenForRead(path.c_str(), &handle);
    {
      spFileSession session(spFileSession::Kind::Load, handle);
      // Linked in order without naming: the loading is what is measured.
      qxMediaResource* last = nullptr;
      for (int i = 0; i < kPictures; ++i) {
        qxPicture* picture = nullptr;
        flbReadPictureMedia(&picture, kHeaderPass);
        picture->head.prev = last;
        (last != nullptr ? last->next : presentation->firstPicture) = &picture->head;
        last = &picture->head;
        pictures.push_back(picture);
      }
    }
    spCloseFile(handle, 0);
    flbForgetBorrowedHandle();
    engState().fileContext = nullptr;
  }
  ~Fixture() {
    flbCloseFile();
    while (presentation->firstPicture != nullptr) objFreeResource(presentation->firstPicture);
    objFreeRecord(presentation);
    flbFreeAliases();
    std::remove(path.c_str());
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

struct PassResult {
  size_t peak;
  LONG opens;
};

PassResult LoaderPass(Fixture& f) {
  const LONG opensBefore = flbState().opens;
  const size_t before = HeapInUse();
  size_t peak = 0;
  for (int round = 0; round < 2; ++round) {
    for (qxPicture* p : f.pictures) flbLoadMedia(&p->state, f.presentation, p);
    peak = std::max(peak, HeapInUse() - before);
    flbPurgeMedia(f.presentation, 1);
  }
  return {peak, flbState().opens - opensBefore};
}

void BarePass(const Fixture& f) {
  const int fd = open(f.path.c_str(), O_RDONLY);
  std::vector<BYTE> buffer;
  std::vector<bxPackedDib> dibs(f.payloads.size());
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < f.payloads.size(); ++i) {
      buffer.resize(f.payloads[i].second);
      if (pread(fd, buffer.data(), buffer.size(), f.payloads[i].first) != static_cast<ssize_t>(buffer.size())) break;
      const LONG memory = bxOpenMemFileEx(buffer.data(), BXF_MEMPTR, static_cast<LONG>(buffer.size()));
      dibs[i] = bxReadDIBEx(memory, FALSE);
      bxClose(memory, nullptr);
    }
    for (bxPackedDib& dib : dibs) {
      bxFreeDibBlock(dib);
      dib = nullptr;
    }
  }
  close(fd);
}

void BM_Loader(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) LoaderPass(f);
  state.SetItemsProcessed(state.iterations() * kPictures * 2);
}
BENCHMARK(BM_Loader)->Unit(benchmark::kMillisecond);

void BM_Bare(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) BarePass(f);
  state.SetItemsProcessed(state.iterations() * kPictures * 2);
}
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond);

void BM_LoaderVsBare(benchmark::State& state) {
  Fixture& f = TheFixture();
  double loader = 0, bare = 0;
  size_t peak = 0;
  LONG opens = 0;
  for (auto _ : state) {
    double start = ThreadNanoseconds();
    const PassResult result = LoaderPass(f);
    loader += ThreadNanoseconds() - start;
    peak = std::max(peak, result.peak);
    opens = std::max(opens, result.opens);
    start = ThreadNanoseconds();
    BarePass(f);
    bare += ThreadNanoseconds() - start;
  }
  state.counters["time_ratio"] = loader / bare;
  state.counters["opens_per_pass"] = static_cast<double>(opens);
  state.counters["memory_ratio"] = static_cast<double>(peak) / static_cast<double>(f.dibBytes);
  // A file in a temporary folder is kept in memory and the passes measure nothing.
  LONG kept = 0;
  for (const qxPicture* p : f.pictures) kept += (p->state.flags & media_flag::kKeep) != 0;
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_LoaderVsBare)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
