// Writing and reading back a compound file of 1,000 streams of 4 KB, with
// our engine and with libgsf doing the same work in the same run.
#include <platform/ole.h>

#include <benchmark/benchmark.h>
#include <gsf/gsf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kStreams = 1000;
// Compound files keep streams shorter than 4096 bytes in a shared mini stream. At exactly 4096
// these go into ordinary sectors, so lowering the size by one byte would measure a different path.
constexpr size_t kStreamSize = 4096;

const std::vector<uint8_t>& Payload() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> out(kStreamSize);
    // The cast keeps the low byte: index 36 gives 255 and index 37 gives 262, stored as 6. As 7 is
    // odd, each byte value appears once in every 256 bytes.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(i * 7 + 3);
    return out;
  }();
  return bytes;
}

// The process id keeps simultaneous runs apart, and the suffix keeps the two engines' files apart.
std::string Path(const char* who) { return "/tmp/bench_compound_file." + std::string(who) + "." + std::to_string(getpid()); }

// Characters are widened one by one with no decoding, which is enough for the ASCII paths and
// stream names used here.
std::vector<WCHAR> Wide(const std::string& text) { return std::vector<WCHAR>(text.begin(), text.end() + 1); }

std::vector<WCHAR> StreamName(int i) { return Wide("Stream " + std::to_string(i)); }

void OursWrite(const std::string& path) {
  std::vector<WCHAR> name = Wide(path);
  IStorage* root = nullptr;
  // STGM_CREATE replaces the file left by the previous round. The storage is opened in direct
  // mode, not transacted, so no Commit is needed before the releases.
  if (FAILED(StgCreateDocfile(name.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root))) std::abort();
  for (int i = 0; i < kStreams; ++i) {
    IStream* stream = nullptr;
    std::vector<WCHAR> streamName = StreamName(i);
    if (FAILED(root->CreateStream(streamName.data(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)))
      std::abort();
    stream->Write(Payload().data(), kStreamSize, nullptr);
    stream->Release();
  }
  root->Release();
}

size_t OursRead(const std::string& path) {
  std::vector<WCHAR> name = Wide(path);
  IStorage* root = nullptr;
  if (FAILED(StgOpenStorage(name.data(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root))) std::abort();
  std::vector<uint8_t> buffer(kStreamSize);
  size_t total = 0;
  for (int i = 0; i < kStreams; ++i) {
    IStream* stream = nullptr;
    std::vector<WCHAR> streamName = StreamName(i);
    // Streams inside a storage have to be opened with STGM_SHARE_EXCLUSIVE, even for reading,
    // though the root itself only denies writers.
    if (FAILED(root->OpenStream(streamName.data(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) std::abort();
    // Starting from zero means a read that delivers nothing adds nothing. A full pass totals 1000
    // * 4096 = 4,096,000 bytes.
    ULONG read = 0;
    stream->Read(buffer.data(), kStreamSize, &read);
    total += read;
    stream->Release();
  }
  root->Release();
  return total;
}

void GsfWrite(const std::string& path) {
  GsfOutput* sink = gsf_output_stdio_new(path.c_str(), nullptr);
  GsfOutfile* ole = gsf_outfile_msole_new(sink);
  for (int i = 0; i < kStreams; ++i) {
    std::string name = "Stream " + std::to_string(i);
    GsfOutput* child = gsf_outfile_new_child(ole, name.c_str(), FALSE);
    gsf_output_write(child, kStreamSize, Payload().data());
    // Each child is closed before the next is made and before the container, whose own close
    // completes the file's directory and allocation tables.
    gsf_output_close(child);
    g_object_unref(child);
  }
  gsf_output_close(GSF_OUTPUT(ole));
  g_object_unref(ole);
  g_object_unref(sink);
}

size_t GsfRead(const std::string& path) {
  GsfInput* source = gsf_input_stdio_new(path.c_str(), nullptr);
  GsfInfile* ole = gsf_infile_msole_new(source, nullptr);
  if (!ole) std::abort();
  std::vector<uint8_t> buffer(kStreamSize);
  size_t total = 0;
  for (int i = 0; i < kStreams; ++i) {
    std::string name = "Stream " + std::to_string(i);
    GsfInput* child = gsf_infile_child_by_name(ole, name.c_str());
    if (!child) std::abort();
    // The size comes from the file while the buffer holds kStreamSize bytes, so this reader suits
    // only files whose streams are no longer than that, as GsfWrite makes them.
    size_t size = static_cast<size_t>(gsf_input_size(child));
    if (gsf_input_read(child, size, buffer.data())) total += size;
    g_object_unref(child);
  }
  g_object_unref(ole);
  g_object_unref(source);
  return total;
}

template <class F>
double Seconds(F&& work) {
  // A steady wall clock is used, so time spent waiting for the disk counts too.
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Write(benchmark::State& state) {
  std::string ours = Path("ours");
  std::string theirs = Path("gsf");
  double oursTime = 0, gsfTime = 0;
  // Both engines run in each round, so a slow spell of the machine tends to touch both. The
  // benchmark's own time column therefore covers the pair, and the separate figures are in the
  // counters.
  for (auto _ : state) {
    oursTime += Seconds([&] { OursWrite(ours); });
    gsfTime += Seconds([&] { GsfWrite(theirs); });
  }
  state.counters["ours_ms"] = 1000 * oursTime / state.iterations();
  state.counters["gsf_ms"] = 1000 * gsfTime / state.iterations();
  state.counters["gsf_over_ours"] = gsfTime / oursTime;
  unlink(ours.c_str());
  unlink(theirs.c_str());
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Read(benchmark::State& state) {
  std::string ours = Path("ours");
  std::string theirs = Path("gsf");
  // The files are prepared outside the loop, and each engine reads back what it wrote itself. With
  // no fixed iteration count the library may call this function several times, so each call makes
  // and removes its own files.
  OursWrite(ours);
  GsfWrite(theirs);
  double oursTime = 0, gsfTime = 0;
  for (auto _ : state) {
    // Passing the byte count to DoNotOptimize keeps the compiler from discarding the read's
    // result.
    oursTime += Seconds([&] { benchmark::DoNotOptimize(OursRead(ours)); });
    gsfTime += Seconds([&] { benchmark::DoNotOptimize(GsfRead(theirs)); });
  }
  state.counters["ours_ms"] = 1000 * oursTime / state.iterations();
  state.counters["gsf_ms"] = 1000 * gsfTime / state.iterations();
  state.counters["gsf_over_ours"] = gsfTime / oursTime;
  unlink(ours.c_str());
  unlink(theirs.c_str());
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
