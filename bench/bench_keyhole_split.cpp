// A PostScript outline that visits two corners twice, as the vector import
// joins a ring from its halves, split into its outer and inner circles: a
// keyhole of 100,000 corners. No peer; the split's corners are searched once,
// so the time grows as n log n.
#include <benchmark/benchmark.h>

#include "filters/keyhole_outline.h"

namespace {

void BM_SplitKeyhole(benchmark::State& state) {
  const std::vector<MetaPointRecord> outline = KeyholeOutline(static_cast<int>(state.range(0)), 100, 50);
  for (auto _ : state) {
    MetaPolygon polygon(nullptr);
    polygon.points = outline;
    polygon.SplitKeyhole();
    if (polygon.innerContour.empty()) {
      state.SkipWithError("the keyhole did not split");
      return;
    }
    benchmark::DoNotOptimize(polygon.points.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitKeyhole)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
