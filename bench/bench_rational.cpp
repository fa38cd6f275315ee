// Exact rational arithmetic: a mix of sums, products and comparisons over
// 10^7 random operands, ours (every overflow checked) beside
// boost::rational<int32_t> (unchecked) doing the same work.
#include <benchmark/benchmark.h>

#include <boost/rational.hpp>
#include <cstdint>
#include <random>
#include <vector>

#include "animation/rational.h"

namespace {

// Times the same sum, product and comparison on neighbouring operands with Rational and with
// boost::rational. Both benchmarks convert one shared random list to their own type before the
// timed loop, so construction is not measured.
constexpr std::size_t kOperands = 10'000'000;

struct Pair {
  std::int32_t n, d;
};

// Terms like those of clip timing: frame periods, loop lengths, offsets.
const std::vector<Pair>& Operands() {
  // Built once on first call and then shared, so both sides get identical operands.
  static const std::vector<Pair> operands = [] {
    std::vector<Pair> v(kOperands);
    std::mt19937 random(49);
    std::uniform_int_distribution<std::int32_t> numerator(-3000, 3000);
    // Starts at 1, so no operand has a zero denominator; numerators may be zero or negative.
    std::uniform_int_distribution<std::int32_t> denominator(1, 3000);
    for (Pair& p : v) p = {numerator(random), denominator(random)};
    return v;
  }();
  return operands;
}

void BM_RationalMix(benchmark::State& state) {
  std::vector<Rational> values;
  values.reserve(kOperands);
  for (const Pair& p : Operands()) {
    Rational r;
    RationalMake(p.n, p.d, &r);
    values.push_back(r);
  }
  for (auto _ : state) {
    std::int64_t check = 0;
    // Testing i + 1 rather than size() - 1 avoids unsigned wrap-around on an empty list.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
      Rational sum, product;
      int less = 0;
      check += RationalAdd(values[i], values[i + 1], &sum);
      check += RationalMultiply(values[i], values[i + 1], &product);
      RationalLess(sum, product, &less);
      check += less + sum.denominator + product.numerator;
    }
    benchmark::DoNotOptimize(check);
  }
  // Three operations for each of the 9,999,999 neighbouring pairs.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kOperands - 1) * 3);
}

void BM_BoostRationalMix(benchmark::State& state) {
  using Boost = boost::rational<std::int32_t>;
  std::vector<Boost> values;
  values.reserve(kOperands);
  for (const Pair& p : Operands()) values.emplace_back(p.n, p.d);
  for (auto _ : state) {
    // 64 bits are needed: a step can add about 18,000,000 (two terms of up to 3000 * 3000), and
    // there are nearly 10^7 steps.
    std::int64_t check = 0;
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
      const Boost sum = values[i] + values[i + 1];
      const Boost product = values[i] * values[i + 1];
      check += (sum < product) + sum.denominator() + product.numerator();
    }
    benchmark::DoNotOptimize(check);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kOperands - 1) * 3);
}

BENCHMARK(BM_RationalMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostRationalMix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
