// Projection of 1,000,000 vertices to the screen through the active camera,
// beside the same matrix product and perspective divide in Eigen.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "geometry/scene_state.h"
#include "scene/camera_moves.h"

namespace {

// Times three ways of projecting the same million vertices to 16-bit screen coordinates. One
// scene, built on first use, sets the global view state and supplies the points. The two
// WorldToScreen benchmarks and the Eigen one then read both, so each must call TheScene before it
// touches the camera globals.
constexpr int kVertices = 1000000;

struct Scene {
  // The camera is initialised before it is turned, and the view matrix is updated last so that it
  // includes the turn. The fixed seed gives the same points on each run.
  Scene() {
    ResetModelStore();
    InitViewAndCamera();
    RotateCameraAboutTargetLine(20.0, 0, 0, 0, 0, 1, 0);
    UpdateViewMatrix();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    points.resize(3 * kVertices);
    for (float& value : points) value = coordinate(random);
  }
  std::vector<float> points;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_WorldToScreen(benchmark::State& state) {
  const std::vector<float>& points = TheScene().points;
  // Views the flat x, y, z floats as vertices without copying, which holds only while Vector3 is
  // exactly three packed floats.
  const std::span<const Vector3> vertices(reinterpret_cast<const Vector3*>(points.data()), kVertices);
  std::vector<std::int16_t> xs(kVertices), ys(kVertices);
  for (auto _ : state) {
    WorldPointsToScreen(vertices, xs.data(), ys.data());
    benchmark::DoNotOptimize(xs.data());
    benchmark::DoNotOptimize(ys.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}

// One call per vertex, as the views project single points.
void BM_WorldToScreenPerPoint(benchmark::State& state) {
  const std::vector<float>& points = TheScene().points;
  std::vector<std::int16_t> xs(kVertices), ys(kVertices);
  for (auto _ : state) {
    for (int i = 0; i < kVertices; ++i)
      WorldToScreen(points[3 * i], points[3 * i + 1], points[3 * i + 2], &xs[i], &ys[i]);
    benchmark::DoNotOptimize(xs.data());
    benchmark::DoNotOptimize(ys.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_EigenProjection(benchmark::State& state) {
  const std::vector<float>& points = TheScene().points;
  // Eigen's default column-major order makes column i the vertex at points[3 * i].
  const Eigen::Map<const Eigen::Matrix<float, 3, Eigen::Dynamic>> world(points.data(), 3, kVertices);
  // ViewMatrix is read row by row with the translation in its last column. TheScene() above has
  // already filled it.
  const Eigen::Matrix<float, 4, 4, Eigen::RowMajor> m = Eigen::Map<const Eigen::Matrix<float, 4, 4, Eigen::RowMajor>>(ViewMatrix.m);
  const Eigen::Matrix3f linear = m.topLeftCorner<3, 3>();
  const Eigen::Vector3f translation = m.topRightCorner<3, 1>();
  std::vector<std::int16_t> xs(kVertices), ys(kVertices);
  Eigen::Matrix<float, 3, Eigen::Dynamic> view(3, kVertices);
  for (auto _ : state) {
    // noalias skips a temporary, which is allowed because view shares no memory with either
    // factor.
    view.noalias() = linear * world;
    view.colwise() += translation;
    // Perspective divide: at distance 800, a vertex at depth 1600 gets factor 0.5.
    const Eigen::ArrayXf factor = static_cast<float>(CameraDistance) / view.row(2).array();
    // The added 0.5 makes the later truncating cast round non-negative values: 12.7 becomes 13.2,
    // then 13.
    const Eigen::ArrayXf sx = (view.row(0).array().transpose() * factor - static_cast<float>(ViewXMin)) *
                                  static_cast<float>(ScaleX) + (Viewport.left + 0.5f);
    const Eigen::ArrayXf sy = (view.row(1).array().transpose() * factor - static_cast<float>(ViewYMin)) *
                                  static_cast<float>(ScaleY) + (Viewport.top + 0.5f);
    for (int i = 0; i < kVertices; ++i) {
      xs[i] = static_cast<std::int16_t>(sx[i]);
      ys[i] = static_cast<std::int16_t>(sy[i]);
    }
    benchmark::DoNotOptimize(xs.data());
    benchmark::DoNotOptimize(ys.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}

BENCHMARK(BM_WorldToScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldToScreenPerPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenProjection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
