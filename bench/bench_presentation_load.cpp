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
#include "text/txengine.h"

namespace {

constexpr int kSlides = 200;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

using Bytes = std::vector<BYTE>;

double ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Resident memory in kB: the current size, or the peak since the last reset.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return 0;
}
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void PutBig(Bytes& out, uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void PutTag(Bytes& out, const char* t) { out.insert(out.end(), t, t + 4); }

// A compound record: the tag, its length, the body and "END ".
void PutRecord(Bytes& out, const char* tag, const Bytes& body) {
  PutTag(out, tag);
  PutBig(out, body.size() + 4, 4);
  out.insert(out.end(), body.begin(), body.end());
  PutTag(out, "END ");
}

Bytes StreamBytes(LONG stream) {
  Bytes bytes(static_cast<size_t>(bxGetSize(stream)));
  bxSetPos(stream, 0, 0);
  bxLread(stream, bytes.data(), static_cast<LONG>(bytes.size()));
  return bytes;
}

// The plain bytes as the stream writer packs them: implode blocks with their headers.
Bytes Implode(const Bytes& plain) {
  const LONG stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  bxHwrite(stream, plain.data(), static_cast<LONG>(plain.size()));
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  Bytes packed = StreamBytes(stream);
  bxClose(stream, nullptr);
  return packed;
}

Bytes PictureDib(int n) {
  bxPackedDib dib = bxCreateDib(24, kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = static_cast<BYTE>(x + n);
      p[1] = static_cast<BYTE>(y * 2);
      p[2] = static_cast<BYTE>((x ^ y) + n);
    }
  }
  const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  bxWriteDIB(memory, dib);
  bxFreeDibBlock(dib);
  Bytes bytes = StreamBytes(memory);
  bxClose(memory, nullptr);
  return bytes;
}

// A text instance in the text engine's own form.
Bytes TextRecord(const char* text) {
  void* context = txNewContext();
  void* instance = txNewInstance(context);
  txReplaceSelection(instance, text);
  const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  txSerialize(memory, instance, 0);
  Bytes serialized = StreamBytes(memory);
  bxClose(memory, nullptr);
  txDestroy(instance);
  txDestroyContext(context);
  Bytes out;
  PutTag(out, "TXIT");
  PutBig(out, serialized.size(), 4);
  out.insert(out.end(), serialized.begin(), serialized.end());
  return out;
}

Bytes Shape(int kind, int i) {
  Bytes body;
  PutTag(body, "SHTY");
  PutBig(body, kind, 2);
  PutTag(body, "reDR");
  for (int v : {i, i, i + 2, i + 3}) PutBig(body, static_cast<uint32_t>(v * 0x8000), 4);
  Bytes style;
  PutTag(style, "CLFF");
  for (int c : {0xFF00, 0x8000, i * 0x1000}) PutBig(style, c, 2);
  PutRecord(body, "ATIT", style);
  Bytes item;
  PutRecord(item, "ITIT", body);
  return item;
}

struct Fixture {
  Bytes file;
  std::string path = "bench_presentation_load.qnd";
  size_t exploded = 0;  // plain bytes of the compressed blocks
  std::vector<std::pair<size_t, size_t>> packed;  // where each compressed payload lies

  Fixture() {
    Bytes slides;
    Bytes pictures;
    const Bytes titles = TextRecord("A title on the slide");
    const Bytes notes = TextRecord("Two lines of text that the slide shows below its title.");
    for (int s = 0; s < kSlides; ++s) {
      Bytes page;
      for (const Bytes* text : {&titles, &notes}) {
        Bytes body;
        PutTag(body, "SHTY");
        PutBig(body, 8, 2);
        Bytes teBody = *text;
        PutRecord(body, "TETE", teBody);
        PutRecord(page, "ITIT", body);
      }
      for (int i = 0; i < 8; ++i) {
        const Bytes shape = Shape(1 + i % 4, i);
        page.insert(page.end(), shape.begin(), shape.end());
      }
      Bytes pictureItem;
      PutTag(pictureItem, "SHTY");
      PutBig(pictureItem, 9, 2);
      PutTag(pictureItem, "SHPI");
      PutBig(pictureItem, s + 1, 2);
      PutRecord(page, "ITIT", pictureItem);
      PutRecord(slides, "SLSL", page);

      const Bytes dib = PictureDib(s);
      const Bytes block = Implode(dib);
      exploded += dib.size();
      Bytes picture;
      PutTag(picture, "SHPI");
      PutBig(picture, s + 1, 2);
      PutTag(picture, "DZPX");
      PutBig(picture, block.size(), 4);
      const size_t at = picture.size();
      picture.insert(picture.end(), block.begin(), block.end());
      Bytes record;
      PutRecord(record, "PHDP", picture);
      // The payload's place in the file, known once the record is placed.
      packed.emplace_back(pictures.size() + 8 + at, block.size());
      pictures.insert(pictures.end(), record.begin(), record.end());
    }
    PutTag(file, "KTND");
    PutBig(file, 4, 4);
    PutBig(file, 0x40000, 4);
    Bytes document;
    PutTag(document, "STNM");
    document.push_back(4);
    for (char c : std::string("Talk")) document.push_back(static_cast<BYTE>(c));
    document.insert(document.end(), slides.begin(), slides.end());
    PutRecord(file, "DCDC", document);
    const size_t picturesAt = file.size();
    for (auto& [offset, size] : packed) offset += picturesAt;
    file.insert(file.end(), pictures.begin(), pictures.end());
    PutTag(file, "END ");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
  }
  ~Fixture() { std::remove(path.c_str()); }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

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
