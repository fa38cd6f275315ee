// A 16 MB stream written and read back in compression mode 2, side by side
// with zlib's raw deflate and inflate of the same bytes; the counter
// "ratio_vs_zlib" is zlib's time over the stream's (1.0 = as fast).
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// 16,777,216 bytes, small enough that the casts of sizes to LONG and uInt below lose nothing.
constexpr size_t kSize = 16 * 1024 * 1024;

// Text-like bytes: words from a small vocabulary with some noise.
const std::vector<BYTE>& Input() {
  // Built once, on the first call. The fixed seed makes the words the same in every run, so
  // timings from different runs compare like with like.
  static const std::vector<BYTE> data = [] {
    const char* words[] = {"slide ", "title ", "presentation ", "item ", "text ", "sound ", "movie ", "chart "};
    std::mt19937 rng(1);
    std::vector<BYTE> out;
    out.reserve(kSize);
    while (out.size() < kSize) {
      std::string w = words[rng() % 8];
      // The number follows the word's own trailing space and has none after it, so a stretch can
      // read "slide 42title ".
      if (rng() % 16 == 0) w += std::to_string(rng() % 1000);
      out.insert(out.end(), w.begin(), w.end());
    }
    // The last word can run past the end, so the surplus is cut to leave exactly kSize bytes.
    out.resize(kSize);
    return out;
  }();
  return data;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The caller must size out to the length of in beforehand, since inflate is given only that much
// room. packed is sized here.
void ZlibRoundTrip(const std::vector<BYTE>& in, std::vector<BYTE>& packed, std::vector<BYTE>& out) {
  z_stream z{};
  // Negative window bits select raw deflate, without zlib's header and checksum. The inflateInit2
  // call has to use the same form or it would look for a header.
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case lets a single Z_FINISH call complete. With less, deflate could stop
  // before Z_STREAM_END and the check below would throw.
  packed.resize(deflateBound(&z, in.size()));
  z.next_in = const_cast<BYTE*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  packed.resize(z.total_out);
  deflateEnd(&z);
  z_stream u{};
  inflateInit2(&u, -15);
  u.next_in = packed.data();
  u.avail_in = static_cast<uInt>(packed.size());
  u.next_out = out.data();
  u.avail_out = static_cast<uInt>(out.size());
  if (inflate(&u, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("inflate");
  inflateEnd(&u);
}

// One handle serves both directions, so the time taken covers opening, writing, repositioning,
// reading and closing. A short count either way throws.
void StreamRoundTrip(const std::vector<BYTE>& in, std::vector<BYTE>& out, const std::string& path) {
  char name[260] = {};
  path.copy(name, sizeof name - 1);
  LONG h = bxOpenEx(name, BXF_CREATE | BXF_READWRITE);
  bxFileCompressed(h, BX_COMPRESS_DEFLATE);
  if (bxHwrite(h, in.data(), static_cast<LONG>(in.size())) != static_cast<LONG>(in.size()))
    throw std::runtime_error("bxHwrite");
  bxSetPos(h, 8, 0);
  bxFileCompressed(h, BX_COMPRESS_DEFLATE);
  if (bxHread(h, out.data(), static_cast<LONG>(out.size())) != static_cast<LONG>(out.size()))
    throw std::runtime_error("bxHread");
  bxClose(h, nullptr);
}

void BM_Mode2StreamVsZlib(benchmark::State& state) {
  // Fetched before the loop so that making the data is not timed.
  const auto& in = Input();
  std::vector<BYTE> packed, out(kSize);
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp ? tmp : "/tmp") + "/qnd-bench-streams.bin";
  double streamTime = 0, zlibTime = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    StreamRoundTrip(in, out, path);
    auto t1 = std::chrono::steady_clock::now();
    ZlibRoundTrip(in, packed, out);
    auto t2 = std::chrono::steady_clock::now();
    streamTime += Seconds(t1 - t0);
    zlibTime += Seconds(t2 - t1);
    // Only the stream's time becomes the benchmark's reported time. zlib's shows up just in the
    // counters.
    state.SetIterationTime(Seconds(t1 - t0));
  }
  if (out != in) state.SkipWithError("round trip changed the data");
  std::remove(path.c_str());
  // Summed over all iterations to match the summed times: 16 MB times 3 iterations gives 48.
  double megabytes = static_cast<double>(kSize) / (1024 * 1024) * static_cast<double>(state.iterations());
  state.counters["stream_MBps"] = megabytes / streamTime;
  state.counters["zlib_MBps"] = megabytes / zlibTime;
  state.counters["ratio_vs_zlib"] = zlibTime / streamTime;
}
BENCHMARK(BM_Mode2StreamVsZlib)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
