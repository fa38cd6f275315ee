// The implode codec against StormLib's implementation of the same format
// (binary literals, 2,048-byte dictionary): packing and unpacking speed on
// text and on a 24-bit picture, and the packed sizes side by side. Our rows
// carry the ratios: size_ratio_to_storm (packed size) and speedup_vs_storm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "compress/implode.h"
#include "compress/tests/implode_samples.h"
#include "compress/tests/storm_peer.h"

namespace {

using namespace qnd::implode;
using Bytes = std::vector<uint8_t>;

// 1 << 20 is 1,048,576 bytes, the size asked of both sample generators.
constexpr size_t kSampleSize = 1 << 20;

// Both samples are built on the first call, whichever kind is asked for, and kept for the rest of
// the run. The benchmarks call this ahead of their timed loops, so generating the data is not
// counted. Kind 0 is the text; any other value gives the picture, and KindName has to agree.
const Bytes& Sample(int kind) {
  static const Bytes text = samples::Text(kSampleSize);
  static const Bytes picture = samples::Picture(kSampleSize);
  return kind == 0 ? text : picture;
}

const char* KindName(int kind) { return kind == 0 ? "text" : "picture"; }

// Call it after the loop, when iterations() holds the final count. Packing and unpacking both pass
// the unpacked size, so their rates compare directly.
void SetThroughput(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Best of a few runs, in seconds.
template <typename F>
double BestTime(F&& run) {
  // A start far above any real run, so the first time measured replaces it. Taking the minimum of
  // five drops runs slowed by other load.
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// How many times faster ours is than StormLib's on the same work.
template <typename Ours, typename Peer>
void ReportSpeedup(benchmark::State& state, Ours&& ours, Peer&& peer) {
  // The peer's time is on top: 20 ms against our 10 ms gives 2.0, and above 1 ours is the faster.
  state.counters["speedup_vs_storm"] = BestTime(peer) / BestTime(ours);
}

void BM_Implode(benchmark::State& state) {
  const Bytes& data = Sample(static_cast<int>(state.range(0)));
  size_t packed = 0;
  for (auto _ : state) {
    const Bytes out = Implode(data);
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, data.size());
  // Packed once outside the loop, so the peer's work stays out of our row's time. A ratio below 1
  // means our output is the smaller: 300,000 bytes against 400,000 gives 0.75.
  const size_t peer = storm::Implode(data).size();
  state.counters["size_ratio_to_storm"] = static_cast<double>(packed) / static_cast<double>(peer);
  ReportSpeedup(state, [&] { benchmark::DoNotOptimize(Implode(data).data()); },
                [&] { benchmark::DoNotOptimize(storm::Implode(data).data()); });
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

void BM_StormImplode(benchmark::State& state) {
  const Bytes& data = Sample(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const Bytes out = storm::Implode(data);
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, data.size());
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

void BM_Explode(benchmark::State& state) {
  const Bytes& data = Sample(static_cast<int>(state.range(0)));
  // StormLib packs the input here and in BM_StormExplode, so both decoders read the same stream
  // and our packer has no effect on the unpacking figures.
  const Bytes packed = storm::Implode(data);
  Bytes out;
  for (auto _ : state) {
    if (Explode(packed, out, data.size()) != ExplodeResult::Ok) state.SkipWithError("explode failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, data.size());
  ReportSpeedup(state, [&] { benchmark::DoNotOptimize(Explode(packed, out, data.size())); },
                [&] { benchmark::DoNotOptimize(storm::Explode(packed, data.size())); });
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

void BM_StormExplode(benchmark::State& state) {
  const Bytes& data = Sample(static_cast<int>(state.range(0)));
  const Bytes packed = storm::Implode(data);
  for (auto _ : state) {
    const auto out = storm::Explode(packed, data.size());
    if (!out) state.SkipWithError("explode failed");
    benchmark::DoNotOptimize(out->data());
  }
  SetThroughput(state, data.size());
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
}

// The argument is the sample kind, so each benchmark gives a text row and a picture row.
BENCHMARK(BM_Implode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StormImplode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Explode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StormExplode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
