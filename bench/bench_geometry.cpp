// Matrix products and inverses against Eigen, and the commit of a scratch
// model against a plain vector copy of the same vertices (with and without
// the filling of the data timed).
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/scratch_model.h"

namespace {

Matrix4 SampleMatrix() {
  Matrix4 m;
  m.SetIdentity();
  m.RotateX(30);
  m.RotateY(20);
  m.Scale(2, 3, 4);
  m.Translate(1, 2, 3);
  return m;
}

void BM_Mat4Multiply(benchmark::State& state) {
  Matrix4 a = SampleMatrix(), b = SampleMatrix(), dst;
  for (auto _ : state) {
    Mat4Multiply(a.m, b.m, dst.m);
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
}

void BM_EigenMultiply(benchmark::State& state) {
  const Eigen::Matrix4f a = Eigen::Matrix4f::Random(), b = Eigen::Matrix4f::Random();
  Eigen::Matrix4f dst;
  for (auto _ : state) {
    // The same maths: double sums, rounded to float once.
    dst = (b.cast<double>() * a.cast<double>()).cast<float>();
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
}

void BM_Mat4Invert(benchmark::State& state) {
  Matrix4 a = SampleMatrix(), dst;
  for (auto _ : state) {
    Matrix4 source = a;
    Mat4Invert(source.m, dst.m);
    benchmark::DoNotOptimize(dst);
  }
}

void BM_EigenInvert(benchmark::State& state) {
  Matrix4 sample = SampleMatrix();
  const Eigen::Matrix4d a = Eigen::Map<Eigen::Matrix<float, 4, 4, Eigen::RowMajor>>(sample.m).cast<double>();
  Eigen::Matrix4f dst;
  for (auto _ : state) {
    dst = a.fullPivLu().inverse().cast<float>();
    benchmark::DoNotOptimize(dst);
  }
}

// 65,000 vertices: four scratch models of 16,250 (the scratch vertex limit is 16,383).
constexpr int kModels = 4;
constexpr int kVerticesPerModel = 16250;
// Both stores start empty again after this many models (outside the timing),
// so that neither grows without bound.
constexpr std::uint32_t kModelsBeforeReset = 1000;

ModelVertex SampleVertex(int i) { return {static_cast<float>(i), 1, 2}; }

// A builder opens the scratch model and fills it through the model accessor.
void FillScratchModel() {
  std::uint16_t v, e, p;
  BeginScratchModel(&v, &e, &p);
  for (int i = 0; i < kVerticesPerModel; ++i) {
    const ModelVertex vertex = SampleVertex(i);
    SetModelVertex(kScratchIndex, i, &vertex);
  }
  ModelRecord* record = GetModelRecord(kScratchIndex);
  record->vertexCount = kVerticesPerModel;
  record->edgeCount = 0;
  record->polygonCount = 0;
}

void CommitFilledScratchModel(benchmark::State& state) {
  std::int16_t model = -1, object = -1;
  if (CommitScratchModel(&model, &object, 0) != 0) state.SkipWithError("commit failed");
  benchmark::DoNotOptimize(model);
}

std::vector<ModelVertex> FillVector() {
  std::vector<ModelVertex> scratch;
  for (int i = 0; i < kVerticesPerModel; ++i) scratch.push_back(SampleVertex(i));
  return scratch;
}

void ResetStoreWhenFull(benchmark::State& state) {
  if (ModelTable.count < kModelsBeforeReset) return;
  state.PauseTiming();
  ResetModelStore();
  state.ResumeTiming();
}

// The peer's store gets room for a whole cycle at once, outside the timing, so
// that its copies go into fresh memory like the commits and no reallocation of
// the peer is timed; it is then independent of what the allocator kept.
void ResetVectorWhenFull(benchmark::State& state, std::vector<ModelVertex>& stored) {
  constexpr std::size_t kCycle = std::size_t{kModelsBeforeReset} * kVerticesPerModel;
  if (stored.capacity() >= kCycle && stored.size() + kModels * kVerticesPerModel <= kCycle) return;
  state.PauseTiming();
  stored = {};
  stored.reserve(kCycle);
  state.ResumeTiming();
}

// The whole job, timed on both sides: fill the scratch model through the
// accessor and commit it, against filling a fresh vector and appending it.
void BM_FillAndCommitScratchModel(benchmark::State& state) {
  ResetModelStore();
  for (auto _ : state) {
    ResetStoreWhenFull(state);
    for (int m = 0; m < kModels; ++m) {
      FillScratchModel();
      CommitFilledScratchModel(state);
    }
  }
  ResetModelStore();
}

void BM_FillAndCopyVector(benchmark::State& state) {
  std::vector<ModelVertex> stored;
  for (auto _ : state) {
    ResetVectorWhenFull(state, stored);
    for (int m = 0; m < kModels; ++m) {
      const std::vector<ModelVertex> scratch = FillVector();
      stored.insert(stored.end(), scratch.begin(), scratch.end());
      benchmark::DoNotOptimize(stored.data());
    }
  }
}

// Only the commit timed: the filling is outside the timing on both sides; the
// release of the filled data (the scratch arrays, the vector) is inside.
void BM_CommitScratchModel(benchmark::State& state) {
  ResetModelStore();
  for (auto _ : state) {
    ResetStoreWhenFull(state);
    for (int m = 0; m < kModels; ++m) {
      state.PauseTiming();
      FillScratchModel();
      state.ResumeTiming();
      CommitFilledScratchModel(state);
    }
  }
  ResetModelStore();
}

void BM_VectorCopy(benchmark::State& state) {
  std::vector<ModelVertex> stored;
  for (auto _ : state) {
    ResetVectorWhenFull(state, stored);
    for (int m = 0; m < kModels; ++m) {
      state.PauseTiming();
      std::vector<ModelVertex> scratch = FillVector();
      state.ResumeTiming();
      stored.insert(stored.end(), scratch.begin(), scratch.end());
      scratch = {};
      benchmark::DoNotOptimize(stored.data());
    }
  }
}

BENCHMARK(BM_Mat4Multiply);
BENCHMARK(BM_EigenMultiply);
BENCHMARK(BM_Mat4Invert);
BENCHMARK(BM_EigenInvert);
BENCHMARK(BM_FillAndCommitScratchModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillAndCopyVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitScratchModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorCopy)->Unit(benchmark::kMicrosecond);

// Prints each pair's ratio (ours / peer) after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Print("Mat4Multiply / Eigen", "BM_Mat4Multiply", "BM_EigenMultiply");
    Print("Mat4Invert / Eigen", "BM_Mat4Invert", "BM_EigenInvert");
    Print("FillAndCommitScratchModel / std::vector fill and copy", "BM_FillAndCommitScratchModel",
          "BM_FillAndCopyVector");
    Print("CommitScratchModel / std::vector copy", "BM_CommitScratchModel", "BM_VectorCopy");
  }

 private:
  void Print(const char* label, const char* ours, const char* peer) {
    if (times_.count(ours) && times_.count(peer) && times_[peer] > 0)
      std::printf("ratio %s: %.2f\n", label, times_[ours] / times_[peer]);
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
