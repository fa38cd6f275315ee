// File Open and File Save of a project of 2,000 objects (each a cube mesh of
// its own), as the 3D program does them: the scene cleared and the project
// read, and the project written (model file and animation script). Beside
// it Blender opens and saves a .blend of 2,000 cube meshes, timed in its
// own Python.
#include <benchmark/benchmark.h>
#include <platform/paths.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "animation/script_reader.h"
#include "animation/script_save.h"
#include "bench_files.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "shell/context/modeler_context.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kRounds = 5;

// 2,000 cubes on a 50 by 40 grid, each named after its place.
bool BuildCubes() {
  const std::vector<std::vector<std::uint16_t>> faces = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 4, 5, 1},
                                                         {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
  for (int i = 0; i < kObjects; ++i) {
    const float x = static_cast<float>(i % 50) * 3.0f, y = static_cast<float>(i / 50) * 3.0f;
    const std::vector<ModelVertex> corners = {{x, y, 0},         {x + 2, y, 0},         {x + 2, y + 2, 0},
                                              {x, y + 2, 0},     {x, y, 2},             {x + 2, y, 2},
                                              {x + 2, y + 2, 2}, {x, y + 2, 2}};
    const BuiltModel cube = BuildModel(corners, faces);
    if (cube.object < 0) return false;
    std::snprintf(GetObjectRecord(cube.object)->name, 32, "Cube%04d", i);
  }
  return true;
}

struct Project {
  ModelerContext context;
  FilePath path;
  bool ready = false;

  Project() {
    const std::string folder = BenchFile("bench_project/");
    std::filesystem::create_directories(folder);
    const std::string windows = WindowsName(folder);
    context.Path(0).Assign(windows.c_str());
    if (context.Startup() != 0 || !BuildCubes()) return;
    SetCurrentDirectoryA(windows.c_str());
    ready = path.Set((windows + "Cubes.3dt").c_str()) != nullptr && WriteAnimationScript(&path) != 0;
  }
  ~Project() { context.Shutdown(); }
};

Project& TheProject() {
  static Project project;
  return project;
}

// Blender's seconds per save and per open, or -1 each when it cannot be run.
std::pair<double, double> RunBlender() {
  const std::string text =
      RunAndCapture({"blender", "-b", "--factory-startup", "--python", QND_BLENDER_PROJECT_SCRIPT, "--",
                     BenchFile("bench_project/cubes.blend"), std::to_string(kObjects), std::to_string(kRounds)});
  const std::size_t save = text.find("BLENDER_SAVE_SECONDS "), open = text.find("BLENDER_OPEN_SECONDS ");
  if (save == std::string::npos || open == std::string::npos) return {-1, -1};
  return {std::atof(text.c_str() + save + 21), std::atof(text.c_str() + open + 21)};
}

void BM_ProjectSaveAndOpen(benchmark::State& state) {
  Project& project = TheProject();
  if (!project.ready) {
    state.SkipWithError("the project of 2,000 cubes could not be made");
    return;
  }
  double save = 0, open = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r)
      if (WriteAnimationScript(&project.path) == 0) state.SkipWithError("the project could not be written");
    save = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
    start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r) {
      project.context.ResetScene();
      if (LoadAnimationScript(&project.path) == 0) state.SkipWithError("the project could not be read");
    }
    open = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
  }
  std::uint32_t objects = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) objects += ObjectInUse(*GetObjectRecord(static_cast<std::int16_t>(h)));
  const auto [blenderSave, blenderOpen] = RunBlender();
  state.counters["objects"] = objects;
  state.counters["save_s"] = save;
  state.counters["open_s"] = open;
  state.counters["blender_save_s"] = blenderSave;
  state.counters["blender_open_s"] = blenderOpen;
  if (blenderSave > 0) state.counters["blender_over_ours_save"] = blenderSave / save;
  if (blenderOpen > 0) state.counters["blender_over_ours_open"] = blenderOpen / open;
}
BENCHMARK(BM_ProjectSaveAndOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
