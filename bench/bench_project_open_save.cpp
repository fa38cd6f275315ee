// A 2,000-object project: 16-sided tubes of 32 vertices and 18 faces, each
// its own model, laid out on a grid. Saved as a project (the model file and
// the animation script that names it) and opened again, round after round,
// by two sides: the project writer and reader on their own, and the 3D
// program's document (File Save, File Open); beside Blender opening and
// saving a .blend of the same meshes (uncompressed, timed inside its
// Python). Prints a line per side with CPU and wall seconds a round, and
// Blender's times over ours (target: above 1 for the open and for the
// save). Blender is a peer that scripts/run bench installs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <platform/afx.h>
#include <platform/modules.h>
#include <platform/user.h>

#include "animation/script_reader.h"
#include "animation/script_save.h"
#include "blender_peer.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "images/file_path.h"
#include "images/host_files.h"
#include "model_builder.h"
#include "shell/app/modeler_app.h"
#include "shell/context/modeler_context.h"
#include "shell/document/mv_doc.h"
#include "thread_clock.h"
#include "torvex_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kObjects = 2000;
constexpr int kSides = 16;
constexpr int kRounds = 3;

// Tube i: two rings of kSides vertices, its place on a 50-wide grid.
std::vector<ModelVertex> TubeVertices(int i) {
  const float x = 2.0f * static_cast<float>(i % 50), y = 2.0f * static_cast<float>(i / 50);
  std::vector<ModelVertex> vertices;
  for (const float z : {0.0f, 1.0f}) {
    for (int k = 0; k < kSides; ++k) {
      const double angle = 2 * std::numbers::pi * k / kSides;
      const float cx = 0.5f * static_cast<float>(std::cos(angle)), cy = 0.5f * static_cast<float>(std::sin(angle));
      vertices.push_back({x + cx, y + cy, z});
    }
  }
  return vertices;
}

// The sides as quadrilaterals, then the bottom and the top cap.
std::vector<std::vector<std::uint16_t>> TubeFaces() {
  std::vector<std::vector<std::uint16_t>> faces;
  const auto at = [](int k) { return static_cast<std::uint16_t>(k); };
  for (int k = 0; k < kSides; ++k)
    faces.push_back({at(k), at((k + 1) % kSides), at(kSides + (k + 1) % kSides), at(kSides + k)});
  std::vector<std::uint16_t> bottom, top;
  for (int k = 0; k < kSides; ++k) {
    bottom.push_back(at(kSides - 1 - k));
    top.push_back(at(kSides + k));
  }
  faces.push_back(bottom);
  faces.push_back(top);
  return faces;
}

// The tubes, named as Blender's side names its objects; false when one
// could not be made.
bool BuildTubes() {
  const std::vector<std::vector<std::uint16_t>> faces = TubeFaces();
  for (int i = 0; i < kObjects; ++i) {
    const BuiltModel built = BuildModel(TubeVertices(i), faces);
    if (built.model < 0) return false;
    std::snprintf(GetObjectRecord(built.object)->name, sizeof ObjectRecord::name, "Tube%04d", i + 1);
  }
  return true;
}

// The mesh objects whose model holds a whole tube.
int CountTubes() {
  int tubes = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* o = GetObjectRecord(static_cast<std::int16_t>(h));
    if (!ObjectInUse(*o) || ObjectKind(*o) != kKindMesh || o->dataIndex < 0) continue;
    const ModelRecord* model = GetModelRecord(o->dataIndex);
    tubes += model->vertexCount == 2 * kSides && model->polygonCount == kSides + 2 ? 1 : 0;
  }
  return tubes;
}

// CPU and wall seconds of one piece of work, summed over the rounds.
struct Seconds {
  double cpu = 0;
  double wall = 0;
};

template <typename Work>
bool Timed(Seconds& sum, Work work) {
  const double cpu = ThreadNanoseconds();
  const auto wall = std::chrono::steady_clock::now();
  const bool done = work();
  sum.cpu += (ThreadNanoseconds() - cpu) / 1e9;
  sum.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  return done;
}

struct OpenSave {
  Seconds open, save;
  long bytes = 0;
  Seconds render;  // the document's: its view rendered again, as each File Open ends
};

// The bytes of the project and its model file.
long ProjectBytes(const FilePath& project) {
  FilePath model = project;
  std::memcpy(model.extension, "MDL", 4);
  const FilePath* const files[] = {&project, &model};
  long bytes = 0;
  for (const FilePath* file : files) {
    char full[1024];
    if (file->GetFullPath(full, sizeof full) == nullptr) return -1;
    std::error_code error;
    const auto size = fs::file_size(HostFileName(full), error);
    if (error) return -1;
    bytes += static_cast<long>(size);
  }
  return bytes;
}

// The landed project writer and reader in a context of their own:
// WriteAnimationScript writes the model file and then the script; the open
// empties the scene as a new document does and reads the script, which
// brings its model file in.
std::optional<OpenSave> ProjectWriterAndReader(const fs::path& folder) {
  ModelerContext context;
  context.Path(0).Assign(WindowsFolderName(folder.string()).c_str());
  if (context.Startup() != 0) return std::nullopt;
  FilePath project{};
  project.Set((WindowsFolderName(folder.string()) + "TUBES.3DT").c_str());
  OpenSave times;
  bool done = BuildTubes() && CountTubes() == kObjects;
  for (int round = 0; done && round < kRounds; ++round) {
    done = Timed(times.save, [&] { return WriteAnimationScript(&project) == 1; }) &&
           Timed(times.open, [&] {
             context.ResetScene();
             return LoadAnimationScript(&project) == 1;
           }) &&
           CountTubes() == kObjects;
  }
  times.bytes = ProjectBytes(project);
  context.Shutdown();
  if (!done) return std::nullopt;
  return times;
}

// The 3D program started as a tool starts it (headless, unattended, its
// settings in a store of this run's own, the scratch folder its install
// folder), the tubes made in its scene, then round after round File Save
// (the document's save under the project's name) and File Open (opening by
// kind, as the File menu and the recent files do: the scene before it kept
// aside, the file read into a new document, the view rendered again).
std::optional<OpenSave> ThroughTheDocument(const fs::path& folder) {
  TorvexProgram program(QND_TORVEX_INSTALL, folder, true);
  ModelerApp* app = &program.App();
  const std::string name = WindowsFolderName((folder / "PROJECTS").string()) + "TUBES.3DT";
  FilePath project{};
  project.Set(name.c_str());
  OpenSave times;
  bool done = program.Started() && BuildTubes() && CountTubes() == kObjects;
  for (int round = 0; done && round < kRounds; ++round) {
    done = Timed(times.save, [&] { return app->Document()->DoSave(name.c_str()) != FALSE; }) &&
           Timed(times.open, [&] {
             app->OpenByKind(project, FALSE);
             return app->LastOpenSucceeded();
           }) &&
           CountTubes() == kObjects;
  }
  for (int round = 0; done && round < kRounds; ++round)
    Timed(times.render, [&] { return app->Document()->RenderAgain(); });
  times.bytes = ProjectBytes(project);
  if (!done) return std::nullopt;
  return times;
}

void Print(const char* side, const std::optional<OpenSave>& t) {
  if (!t) {
    std::printf("%-26s no figure\n", side);
    return;
  }
  std::printf("%-26s open %.3f s CPU (%.3f wall), save %.3f s CPU (%.3f wall), %ld bytes\n", side,
              t->open.cpu / kRounds, t->open.wall / kRounds, t->save.cpu / kRounds, t->save.wall / kRounds, t->bytes);
  if (t->render.wall > 0)
    std::printf("%-26s of the open, the view rendered again: %.3f s CPU (%.3f wall)\n", "", t->render.cpu / kRounds,
                t->render.wall / kRounds);
}

void BM_ProjectOpenSaveVsBlender(benchmark::State& state) {
  char name[] = "/tmp/bench_project_open_save.XXXXXX";
  if (mkdtemp(name) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const fs::path folder = name;
  std::optional<OpenSave> bare, document;
  for (auto _ : state) {
    bare = ProjectWriterAndReader(folder);
    document = ThroughTheDocument(folder);
  }
  const std::string output =
      blender_peer::Run(QND_BLENDER_PROJECT_SCRIPT, {folder.string(), std::to_string(kObjects),
                                                     std::to_string(kSides), std::to_string(kRounds)});
  const auto figure = [&](const char* key) { return blender_peer::Figure(output, key); };
  fs::remove_all(folder);
  std::optional<OpenSave> blender;
  if (figure("BLENDER_MESHES") == kObjects) {
    blender = OpenSave{{figure("BLENDER_OPEN_CPU") * kRounds, figure("BLENDER_OPEN_WALL") * kRounds},
                       {figure("BLENDER_SAVE_CPU") * kRounds, figure("BLENDER_SAVE_WALL") * kRounds},
                       static_cast<long>(figure("BLENDER_BYTES")),
                       {}};
  }
  std::printf("%d objects of %d vertices, %d rounds:\n", kObjects, 2 * kSides, kRounds);
  Print("project writer and reader", bare);
  Print("document", document);
  Print("Blender", blender);
  if (!bare || !document) state.SkipWithError("the project did not save and open whole");
  for (const auto& [side, ours] : {std::pair{"writer", bare}, std::pair{"document", document}}) {
    if (!ours || !blender) continue;
    const double open = blender->open.cpu / ours->open.cpu, save = blender->save.cpu / ours->save.cpu;
    state.counters[std::string("blender_over_") + side + "_open"] = open;
    state.counters[std::string("blender_over_") + side + "_save"] = save;
    std::printf("Blender/%s: open %.2f CPU (%.2f wall), save %.2f CPU (%.2f wall)\n", side, open,
                blender->open.wall / ours->open.wall, save, blender->save.wall / ours->save.wall);
  }
}
BENCHMARK(BM_ProjectOpenSaveVsBlender)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
