// Saving and loading a scene of 1,000,000 polygons (a hundred meshes of 10,000
// triangles) as a model file and as a group file, beside assimp exporting and
// importing the same meshes as binary PLY. Each also reports the peak memory
// one save or load adds to what the process held before it ("peak_mb").
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"
#include "geometry/selection_manager.h"
#include "images/file_path.h"
#include "images/host_files.h"
#include "scene/group_stream.h"
#include "scene/model_file.h"

namespace {

constexpr int kMeshes = 100;
constexpr int kTrianglesPerMesh = 10000;
constexpr int kVerticesPerMesh = kTrianglesPerMesh + 2;

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "qnd-bench-group";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Triangle t of a strip joins vertices t, t + 1 and t + 2, keeping one orientation.
int Corner(int t, int k) {
  static constexpr int kEven[3] = {0, 1, 2}, kOdd[3] = {1, 0, 2};
  return t + (t % 2 == 0 ? kEven[k] : kOdd[k]);
}

float VertexX(int m, int i) { return static_cast<float>(i / 2) * 0.01f + static_cast<float>(m); }
float VertexY(int i) { return static_cast<float>(i % 2); }

bool BuildScene() {
  ResetModelStore();
  for (int m = 0; m < kMeshes; ++m) {
    std::uint16_t v, e, p;
    if (BeginScratchModel(&v, &e, &p) != kScratchIndex) return false;
    std::int32_t edge = 0;
    for (int t = 0; t < kTrianglesPerMesh; ++t) {
      ModelPolygon polygon{};
      polygon.sideCount = 3;
      SetModelPolygon(kScratchIndex, t, &polygon);
      for (int k = 0; k < 3; ++k) {
        ModelEdge record{};
        record.vertex = static_cast<std::uint16_t>(Corner(t, k));
        SetModelEdge(kScratchIndex, edge++, &record);
      }
    }
    for (int i = 0; i < kVerticesPerMesh; ++i) {
      const ModelVertex vertex{VertexX(m, i), VertexY(i), 0.0f};
      SetModelVertex(kScratchIndex, i, &vertex);
    }
    ModelRecord* record = GetModelRecord(kScratchIndex);
    record->polygonCount = kTrianglesPerMesh;
    record->edgeCount = static_cast<std::uint16_t>(edge);
    record->vertexCount = kVerticesPerMesh;
    std::int16_t model = -1, object = -1;
    if (CommitScratchModel(&model, &object, 0) != 0) return false;
  }
  TheSelectionManager().SelectAll();
  return true;
}

// A value in kB of /proc/self/status.
double StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
  return 0;
}

// The peak resident memory the operation adds, in MB: freed memory goes back
// to the system and the process's peak is reset to its current size first.
template <class Operation>
double PeakAddedMb(Operation&& operation) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = StatusKb("VmRSS:");
  operation();
  return (StatusKb("VmHWM:") - before) / 1024.0;
}

FilePath ModelPath() {
  FilePath path;
  path.Set((WindowsFolderName(Folder().string() + "/") + "million.mdl").c_str());
  return path;
}

FilePath GroupPath() {
  FilePath path;
  path.Set((WindowsFolderName(Folder().string() + "/") + "million.grp").c_str());
  return path;
}

std::unique_ptr<aiScene> AssimpScene() {
  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode();
  scene->mNumMaterials = 1;
  scene->mMaterials = new aiMaterial* [1] { new aiMaterial() };
  scene->mNumMeshes = kMeshes;
  scene->mMeshes = new aiMesh*[kMeshes];
  scene->mRootNode->mNumMeshes = kMeshes;
  scene->mRootNode->mMeshes = new unsigned[kMeshes];
  for (int m = 0; m < kMeshes; ++m) {
    auto* mesh = new aiMesh();
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = kVerticesPerMesh;
    mesh->mVertices = new aiVector3D[kVerticesPerMesh];
    for (int i = 0; i < kVerticesPerMesh; ++i) mesh->mVertices[i] = aiVector3D(VertexX(m, i), VertexY(i), 0.0f);
    mesh->mNumFaces = kTrianglesPerMesh;
    mesh->mFaces = new aiFace[kTrianglesPerMesh];
    for (int t = 0; t < kTrianglesPerMesh; ++t) {
      aiFace& face = mesh->mFaces[t];
      face.mNumIndices = 3;
      face.mIndices = new unsigned[3];
      for (int k = 0; k < 3; ++k) face.mIndices[k] = static_cast<unsigned>(Corner(t, k));
    }
    scene->mMeshes[m] = mesh;
    scene->mRootNode->mMeshes[m] = static_cast<unsigned>(m);
  }
  return scene;
}

std::string PlyPath() { return (Folder() / "million.ply").string(); }

void BM_ModelFileSave(benchmark::State& state) {
  if (!BuildScene()) return state.SkipWithError("scene build failed");
  for (auto _ : state) {
    if (SaveModelFile(ModelPath()) != 1) return state.SkipWithError("save failed");
  }
  state.counters["polygons"] = static_cast<double>(PolygonTable.count);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Folder() / "million.mdl"));
  state.counters["peak_mb"] = PeakAddedMb([] { SaveModelFile(ModelPath()); });
}
BENCHMARK(BM_ModelFileSave)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ModelFileLoad(benchmark::State& state) {
  if (!BuildScene() || SaveModelFile(ModelPath()) != 1) return state.SkipWithError("save failed");
  for (auto _ : state) {
    state.PauseTiming();
    ResetModelStore();
    state.ResumeTiming();
    if (LoadModelFile(ModelPath()) != 1) return state.SkipWithError("load failed");
  }
  state.counters["polygons"] = static_cast<double>(PolygonTable.count);
  ResetModelStore();
  state.counters["peak_mb"] = PeakAddedMb([] { LoadModelFile(ModelPath()); });
}
BENCHMARK(BM_ModelFileLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GroupFileSave(benchmark::State& state) {
  if (!BuildScene()) return state.SkipWithError("scene build failed");
  for (auto _ : state) {
    if (SaveGroupFile(GroupPath()) != 1) return state.SkipWithError("save failed");
  }
  state.counters["polygons"] = static_cast<double>(PolygonTable.count);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Folder() / "million.grp"));
}
BENCHMARK(BM_GroupFileSave)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AssimpPlySave(benchmark::State& state) {
  const std::unique_ptr<aiScene> scene = AssimpScene();
  Assimp::Exporter exporter;
  for (auto _ : state) {
    if (exporter.Export(scene.get(), "plyb", PlyPath()) != AI_SUCCESS) return state.SkipWithError("export failed");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(PlyPath()));
  state.counters["peak_mb"] = PeakAddedMb([&] { exporter.Export(scene.get(), "plyb", PlyPath()); });
}
BENCHMARK(BM_AssimpPlySave)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GroupFileLoad(benchmark::State& state) {
  if (!BuildScene() || SaveGroupFile(GroupPath()) != 1) return state.SkipWithError("save failed");
  for (auto _ : state) {
    state.PauseTiming();
    ResetModelStore();
    state.ResumeTiming();
    if (LoadGroupFile(GroupPath(), 1) != 1) return state.SkipWithError("load failed");
  }
  state.counters["polygons"] = static_cast<double>(PolygonTable.count);
}
BENCHMARK(BM_GroupFileLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AssimpPlyLoad(benchmark::State& state) {
  {
    const std::unique_ptr<aiScene> scene = AssimpScene();
    Assimp::Exporter exporter;
    if (exporter.Export(scene.get(), "plyb", PlyPath()) != AI_SUCCESS) return state.SkipWithError("export failed");
  }
  for (auto _ : state) {
    Assimp::Importer importer;
    const aiScene* read = importer.ReadFile(PlyPath(), 0);
    if (read == nullptr) return state.SkipWithError("import failed");
    benchmark::DoNotOptimize(read->mNumMeshes);
  }
  state.counters["peak_mb"] = PeakAddedMb([] {
    Assimp::Importer importer;
    benchmark::DoNotOptimize(importer.ReadFile(PlyPath(), 0));
  });
}
BENCHMARK(BM_AssimpPlyLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
