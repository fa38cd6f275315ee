// 100,000 clips of ring pairs with up to 50 crossings by the polygon cut's
// ring clipper, beside Clipper's difference of the same pairs.
#include <benchmark/benchmark.h>

#include <clipper.hpp>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "MODEL/POLYEDIT/ring_clipper.h"

namespace {

constexpr int kClips = 100000;
// One run of 100,000 clips goes round the 200 pairs 500 times.
constexpr int kPairs = 200;
constexpr int kMaxCrossings = 50;
constexpr double kScale = 1e5;

// Counts what a cut would build.
class CountingBuilder : public RingPieceBuilder {
 public:
  // The comma operator makes each override return true whatever the count.
  bool AddTargetVertex(std::int32_t) override { return ++points, true; }
  bool AddNewPoint(float, float) override { return ++points, true; }
  bool ClosePolygon(bool) override { return ++polygons, true; }
  bool AddHole(const RememberedHole&) override { return ++polygons, true; }
  std::int64_t points = 0;
  std::int64_t polygons = 0;
};

// The same two rings twice: as floats for ClipRings, and as scaled integers made ahead so that the
// conversion is not timed.
struct Pair {
  std::vector<RingPoint> a;
  std::vector<RingPoint> b;
  ClipperLib::Path pa;
  ClipperLib::Path pb;
};

// Angles rise in even steps and the radius stays positive, so the ring never crosses itself; a
// radius of 10 gives corners 7 to 13 from the centre. Tags run from 0 to n-1, or from 1 to n when
// tagByIndex is false.
std::vector<RingPoint> StarRing(std::mt19937& random, double cx, double cy, double radius, int n, bool tagByIndex) {
  std::uniform_real_distribution<double> jitter(0.7, 1.3);
  std::vector<RingPoint> ring;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * M_PI * k / n, r = radius * jitter(random);
    ring.push_back({static_cast<float>(cx + r * std::cos(angle)), static_cast<float>(cy + r * std::sin(angle)),
                    tagByIndex ? k : k + 1});
  }
  return ring;
}

// Rounds to the nearest step of 1/100,000: 1.234567 becomes 123457.
ClipperLib::Path ToPath(const std::vector<RingPoint>& ring) {
  ClipperLib::Path path;
  for (const RingPoint& p : ring) path.emplace_back(std::llround(p.x * kScale), std::llround(p.y * kScale));
  return path;
}

// Star-shaped pairs that cross between 2 and 50 times.
const std::vector<Pair>& Pairs() {
  // Built once, on the first call, which both benchmarks make before their timed loops, so they
  // measure the same pairs.
  static const std::vector<Pair> pairs = [] {
    std::vector<Pair> out;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> sides(6, 30);
    std::uniform_real_distribution<double> offset(-6.0, 6.0);
    CountingBuilder builder;
    while (out.size() < kPairs) {
      Pair p{StarRing(random, 0, 0, 10, sides(random), true),
             StarRing(random, offset(random), offset(random), 7, sides(random), false), {}, {}};
      // Clips copies, because the growth of b is measured against the untouched p.b below.
      std::vector<RingPoint> a = p.a, b = p.b;
      RingClip.pass = ClipPass::Difference;
      RingClip.collect = false;
      RingClip.builder = &builder;
      if (!ClipRings(a, b) || RingClip.outcome != ClipOutcome::Crossed) continue;
      // The points added to b stand for the crossings: 20 points grown to 70 are kept, 71 are not.
      if (b.size() - p.b.size() > static_cast<std::size_t>(kMaxCrossings)) continue;
      p.pa = ToPath(p.a), p.pb = ToPath(p.b);
      out.push_back(std::move(p));
    }
    return out;
  }();
  return pairs;
}

void BM_RingClipper(benchmark::State& state) {
  const std::vector<Pair>& pairs = Pairs();
  CountingBuilder builder;
  std::vector<RingPoint> a, b;
  for (auto _ : state) {
    for (int i = 0; i < kClips; ++i) {
      const Pair& p = pairs[i % kPairs];
      // Refills the working copies from the stored pair; assign reuses their capacity, though the
      // copying itself is timed.
      a.assign(p.a.begin(), p.a.end());
      b.assign(p.b.begin(), p.b.end());
      RingClip.pass = ClipPass::Difference;
      RingClip.collect = false;
      RingClip.builder = &builder;
      benchmark::DoNotOptimize(ClipRings(a, b));
    }
  }
  // The builder is a local, so the shared pointer must not outlast it.
  RingClip.builder = nullptr;
  // The rate multiplies by the iterations and divides by the time: 50 ms an iteration would show
  // 2,000,000 clips/s.
  state.counters["clips/s"] = benchmark::Counter(double{kClips}, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RingClipper)->Unit(benchmark::kMillisecond);

void BM_ClipperDifference(benchmark::State& state) {
  const std::vector<Pair>& pairs = Pairs();
  ClipperLib::Paths out;
  for (auto _ : state) {
    for (int i = 0; i < kClips; ++i) {
      const Pair& p = pairs[i % kPairs];
      // A new Clipper for each clip, since added paths would otherwise pile up; its construction
      // is part of the time.
      ClipperLib::Clipper clipper;
      clipper.AddPath(p.pa, ClipperLib::ptSubject, true);
      clipper.AddPath(p.pb, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["clips/s"] = benchmark::Counter(double{kClips}, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ClipperDifference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
