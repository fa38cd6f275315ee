// Posing a scene of 500 animated objects, 10 intervals each, at every one
// of 300 frames (object by object, and the whole scene at once), beside Eigen composing each object's transform at each
// frame from its 10 interval transforms.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cstdint>
#include <cstring>
#include <vector>

#include "animation/anim_state.h"
#include "animation/compile.h"
#include "animation/node_store.h"
#include "animation/posing.h"
#include "animation/snapshots.h"
#include "animation/upkeep.h"
#include "geometry/model_reset.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

namespace {

constexpr int kObjects = 500;
constexpr int kIntervals = 10;
constexpr int kFrames = 300;
constexpr EaseRecord kLinear{kEaseAccelerate, {0.0f, 0.0f, 0.0f}};

std::vector<std::int16_t> BuildScene() {
  ResetModelStore();
  AnimReset();
  std::vector<std::int16_t> handles;
  for (int k = 0; k < kObjects; ++k) {
    const std::int16_t h = CreateObjectRecord(0x1 | 0x8 | 0x10, 0);
    GetObjectRecord(h)->pivot = {1.0f, 1.0f, 1.0f};
    std::int32_t last = 0;
    for (int i = 0; i <= kIntervals; ++i) {
      AnimNode header{};
      header.type = i == kIntervals ? kNodeLastInterval : kNodeInterval;
      header.SetFloat(5, i == kIntervals ? 0.0f : static_cast<float>(kFrames / kIntervals));
      header.SetFloat(7, -1.0f);
      header.SetFloat(8, -1.0f);
      std::int32_t words[10];
      std::memcpy(words, &header, sizeof words);
      AnimInsertNode(h, last, words, &last);
      if (i == kIntervals) break;
      std::int32_t at = last;
      const float move = 0.5f + 0.01f * k, scale = 1.01f;
      AnimAppendEffect(h, &at, 35, &move, 4, 0, &kLinear);
      AnimAppendEffect(h, &at, 39, &scale, 4, 0, &kLinear);
      const float axis[3] = {0.0f, 0.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
      AnimAppendAxisEffect(h, 3, &at, 9.0, axis, up, &kLinear);
      last = at;
    }
    handles.push_back(h);
  }
  AnimSnapshotCreateObjects(kSnapshotA);
  for (std::int16_t h : handles) {
    AnimBufferAppendA(GetObjectRecord(h), h);
    GetObjectRecord(h)->flags |= kObjectAnimState25;
  }
  AnimCompileAllObjects();
  return handles;
}

void BM_PoseScene(benchmark::State& state) {
  const std::vector<std::int16_t> handles = BuildScene();
  for (auto _ : state) {
    for (int p = 0; p < kFrames; ++p) {
      for (std::int16_t h : handles) AnimPoseObjectAtFrame(h, p, kFrames, kFrames);
    }
    benchmark::DoNotOptimize(GetObjectRecord(handles.back())->transform);
  }
  state.counters["poses"] = static_cast<double>(kFrames) * kObjects;
}

// The same poses as the scene is put at each frame for playback and output.
void BM_EvaluateScene(benchmark::State& state) {
  const std::vector<std::int16_t> handles = BuildScene();
  AnimationModeFlag = 1;
  for (auto _ : state) {
    for (int p = 0; p < kFrames; ++p) AnimEvaluateAll(p, kFrames, kFrames, 0);
    benchmark::DoNotOptimize(GetObjectRecord(handles.back())->transform);
  }
  AnimationModeFlag = 0;
  state.counters["poses"] = static_cast<double>(kFrames) * kObjects;
}

void BM_EigenComposeScene(benchmark::State& state) {
  std::vector<Eigen::Matrix4f> intervals(static_cast<std::size_t>(kObjects) * kIntervals);
  for (int k = 0; k < kObjects * kIntervals; ++k) {
    Eigen::Affine3f a = Eigen::Affine3f::Identity();
    a.translate(Eigen::Vector3f(0.5f + 0.01f * (k / kIntervals), 0.0f, 0.0f));
    a.rotate(Eigen::AngleAxisf(0.157f, Eigen::Vector3f::UnitZ()));
    a.scale(Eigen::Vector3f(1.0f, 1.01f, 1.0f));
    intervals[k] = a.matrix();
  }
  std::vector<Eigen::Matrix4f> poses(kObjects);
  for (auto _ : state) {
    for (int p = 0; p < kFrames; ++p) {
      for (int k = 0; k < kObjects; ++k) {
        Eigen::Matrix4f m = Eigen::Matrix4f::Identity();
        for (int i = 0; i < kIntervals; ++i) m = intervals[static_cast<std::size_t>(k) * kIntervals + i] * m;
        poses[k] = m;
      }
      benchmark::DoNotOptimize(poses.data());
      benchmark::ClobberMemory();
    }
  }
  state.counters["poses"] = static_cast<double>(kFrames) * kObjects;
}

}  // namespace

BENCHMARK(BM_PoseScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenComposeScene)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
