// Duplicate, Mirror and Align Left of 1,000 selected meshes (boxes of 8
// vertices and 6 faces, each its own model, staggered on a 50-wide grid), as
// the Edit and Object menus run them (redraw and undo on), beside Blender
// doing the same edits through its data API (timed inside its Python).
// Each round starts from the boxes built again, untimed. Prints a line per
// edit with CPU and wall seconds a round for both sides and Blender's time
// over ours (target: above 1). Blender is a peer that scripts/run bench
// installs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "blender_peer.h"
#include "geometry/object_grouping.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "scene/object_duplication.h"
#include "scene/selection_filters.h"
#include "shell/context/modeler_context.h"
#include "thread_clock.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kRounds = 3;
constexpr float kDuplicateOffset[3] = {15.0f, -15.0f, 0.0f};
constexpr int kAlignLeft = 1;

struct Seconds {
  double cpu = 0;
  double wall = 0;
};

// The boxes in an emptied scene, every one selected; false when one could not be made.
bool BuildSelectedBoxes(ModelerContext& context) {
  context.ResetScene();
  for (int i = 0; i < kObjects; ++i) {
    const float x = 2.0f * static_cast<float>(i % 50) + 0.01f * static_cast<float>(i);
    const float y = 2.0f * static_cast<float>(i / 50);
    std::vector<ModelVertex> vertices;
    for (const float z : {0.0f, 1.0f})
      for (const auto& [cx, cy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
        vertices.push_back({x + cx, y + cy, z});
    const BuiltModel built =
        BuildModel(vertices, {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
    if (built.object < 0) return false;
  }
  TheSelectionManager().SelectAll();
  return TheSelectionManager().Count(IsObjectSelected) == kObjects;
}

struct Edit {
  const char* name;
  const char* key;
  std::function<void()> run;
  int objectsAfter;
};

std::optional<Seconds> TimeEdit(ModelerContext& context, const Edit& edit) {
  Seconds sum;
  for (int round = 0; round < kRounds; ++round) {
    if (!BuildSelectedBoxes(context)) return std::nullopt;
    const double cpu = ThreadNanoseconds();
    const auto wall = std::chrono::steady_clock::now();
    edit.run();
    sum.cpu += (ThreadNanoseconds() - cpu) / 1e9;
    sum.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    int meshes = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord& record = *GetObjectRecord(static_cast<std::int16_t>(h));
      meshes += ObjectInUse(record) && ObjectKind(record) == kKindMesh ? 1 : 0;
    }
    if (meshes != edit.objectsAfter) return std::nullopt;
  }
  return Seconds{sum.cpu / kRounds, sum.wall / kRounds};
}

void BM_SelectionCommandsVsBlender(benchmark::State& state) {
  const Edit edits[] = {
      {"Duplicate", "DUPLICATE", [] { DuplicateSelectedObjects(kDuplicateOffset, 1, 1); }, 2 * kObjects},
      {"Mirror", "MIRROR", [] { MirrorSelectedObjects(0, 0, 1, 1); }, 2 * kObjects},
      {"Align Left", "ALIGN", [] { AlignSelection(kAlignLeft, 1, 1, 1); }, kObjects},
  };
  std::vector<std::optional<Seconds>> ours;
  for (auto _ : state) {
    ModelerContext context;
    if (context.Startup() != 0) {
      state.SkipWithError("no scene");
      return;
    }
    ours.clear();
    for (const Edit& edit : edits) ours.push_back(TimeEdit(context, edit));
    context.Shutdown();
  }
  const std::string output =
      blender_peer::Run(QND_BLENDER_SELECTION_SCRIPT, {std::to_string(kObjects), std::to_string(kRounds)});
  std::printf("%d selected meshes of 8 vertices, %d rounds:\n", kObjects, kRounds);
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    const Edit& edit = edits[i];
    const auto figure = [&](const char* what) {
      return blender_peer::Figure(output, std::string("BLENDER_") + edit.key + "_" + what);
    };
    std::optional<Seconds> blender;
    if (figure("OBJECTS") == edit.objectsAfter) blender = Seconds{figure("CPU"), figure("WALL")};
    if (!ours[i]) {
      std::printf("%-10s no figure of ours\n", edit.name);
      state.SkipWithError("an edit did not give the objects it should");
      continue;
    }
    std::printf("%-10s ours %.4f s CPU (%.4f wall)", edit.name, ours[i]->cpu, ours[i]->wall);
    if (!blender) {
      std::printf(", Blender no figure\n");
      continue;
    }
    const double over = blender->cpu / ours[i]->cpu;
    state.counters[std::string("blender_over_") + edit.key] = over;
    std::printf(", Blender %.4f s CPU (%.4f wall), Blender/ours %.2f CPU (%.2f wall)\n", blender->cpu, blender->wall,
                over, blender->wall / ours[i]->wall);
  }
}
BENCHMARK(BM_SelectionCommandsVsBlender)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
