// The suite's allocator against malloc/free (and calloc/free, which also
// zero-fills), and its growable array against std::vector::push_back.
// Each pair runs alternately in one loop, so both sides see the same machine
// load and heap state; the ratio (ours / peer) is printed at the end.
#include <qndul50/memory.h>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Mixed small sizes like the suite's records, names and buffers.
constexpr std::array<int, 16> kSizes = {16, 24, 8, 64, 40, 260, 12, 96, 32, 128, 20, 48, 512, 4, 80, 36};
constexpr int kBlocks = 256;
constexpr int kElements = 1000;

template <class Allocate, class Free>
void allocationRound(Allocate allocate, Free release) {
  std::array<void*, kBlocks> blocks{};
  for (int i = 0; i < kBlocks; ++i) {
    blocks[i] = allocate(kSizes[i % kSizes.size()]);
    benchmark::DoNotOptimize(blocks[i]);
  }
  for (void* block : blocks) release(block);
}

void oursAllocation() { allocationRound([](int size) { return bxNewPtrN(size); }, bxDisposPtr); }
void mallocAllocation() {
  allocationRound([](int size) { return std::malloc(static_cast<size_t>(size)); }, std::free);
}
void callocAllocation() {
  allocationRound([](int size) { return std::calloc(1, static_cast<size_t>(size)); }, std::free);
}

template <size_t Size>
struct Record {
  std::array<char, Size> bytes;
};

// Distinct records to add, made once so both containers copy the same data.
template <size_t Size>
const std::vector<Record<Size>>& sourceRecords() {
  static const std::vector<Record<Size>> records = [] {
    std::vector<Record<Size>> made(kElements);
    for (int i = 0; i < kElements; ++i) std::memset(made[i].bytes.data(), i & 0x7F, Size);
    return made;
  }();
  return records;
}

template <size_t Size>
void vectorRound() {
  std::vector<Record<Size>> items;
  for (const auto& record : sourceRecords<Size>()) items.push_back(record);
  benchmark::DoNotOptimize(items.data());
}

template <size_t Size>
void arrayRound() {
  arrArray items;
  arrAlloc(&items, 0, 0, Size);
  for (const auto& record : sourceRecords<Size>()) arrAdd(&items, &record);
  benchmark::DoNotOptimize(items.elements);
  arrFree(&items);
}

template <class Round>
double timed(Round round) {
  const auto start = std::chrono::steady_clock::now();
  round();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Runs ours and the peer alternately, swapping which goes first.
template <void (*Ours)(), void (*Peer)()>
void Paired(benchmark::State& state) {
  double ours = 0, peer = 0;
  bool oursFirst = false;
  for (auto _ : state) {
    if (oursFirst) {
      ours += timed(Ours);
      peer += timed(Peer);
    } else {
      peer += timed(Peer);
      ours += timed(Ours);
    }
    oursFirst = !oursFirst;
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["ours_ns"] = ours / rounds;
  state.counters["peer_ns"] = peer / rounds;
  state.counters["ratio"] = ours / peer;
}

// Keeps the median ratio of each pair for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") ratios_[run.run_name.function_name] = run.counters.at("ratio");
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios(const std::map<std::string, double>& targets) const {
    for (const auto& [name, ratio] : ratios_) {
      const double target = targets.at(name);
      std::printf("ratio %-44s %.2fx (target %.2fx) %s\n", name.c_str(), ratio, target,
                  ratio <= target ? "ok" : "OVER");
    }
  }

 private:
  std::map<std::string, double> ratios_;
};

}  // namespace

#define QND_PAIR(name, ours, peer) \
  BENCHMARK(Paired<ours, peer>)->Name(name)->Repetitions(7)->ReportAggregatesOnly(true)

QND_PAIR("bxNewPtrN+bxDisposPtr vs malloc+free", oursAllocation, mallocAllocation);
QND_PAIR("bxNewPtrN+bxDisposPtr vs calloc+free", oursAllocation, callocAllocation);
QND_PAIR("arrAdd vs push_back, 4-byte", arrayRound<4>, vectorRound<4>);
QND_PAIR("arrAdd vs push_back, 16-byte", arrayRound<16>, vectorRound<16>);
QND_PAIR("arrAdd vs push_back, 260-byte", arrayRound<260>, vectorRound<260>);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios({{"bxNewPtrN+bxDisposPtr vs malloc+free", 1.25},
                        {"bxNewPtrN+bxDisposPtr vs calloc+free", 1.25},
                        {"arrAdd vs push_back, 4-byte", 1.5},
                        {"arrAdd vs push_back, 16-byte", 1.5},
                        {"arrAdd vs push_back, 260-byte", 1.5}});
  benchmark::Shutdown();
  return 0;
}
