// Store compaction over 1,000,000 polygons with every other model marked,
// beside CGAL's Surface_mesh garbage collection after the same faces went.
#include <benchmark/benchmark.h>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/model_deletion.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"

namespace {

constexpr int kModels = 1000;
constexpr int kTrianglesPerModel = 1000;
// Each triangle of a strip after the first adds one vertex, so 1000 triangles need 1002 and the
// highest index, 1001, fits the 16-bit vertex field of an edge.
constexpr int kVerticesPerModel = kTrianglesPerModel + 2;

// Triangle i of a strip joins vertices i, i + 1 and i + 2, every other one
// turned so that the strip keeps one orientation.
std::array<int, 3> StripTriangle(int i) {
  // Triangle 0 is 0, 1, 2 and triangle 1 is 2, 1, 3: the shared side runs 1 to 2 in one and 2 to 1
  // in the other. CGAL's add_face needs that opposition and refuses a face that runs a side the
  // same way twice.
  return i % 2 == 0 ? std::array<int, 3>{i, i + 1, i + 2} : std::array<int, 3>{i + 1, i, i + 2};
}

// Fills the scratch model and commits it as a model with its object. False means that the scratch
// slot was not given or the commit reported an error.
bool BuildStripModel(int tag) {
  std::uint16_t v, e, p;
  if (BeginScratchModel(&v, &e, &p) != kScratchIndex) return false;
  // Runs on across polygons, so polygon t owns edges 3t to 3t + 2; the total of 3000 fits the
  // 16-bit edge count below.
  std::int32_t edge = 0;
  for (int t = 0; t < kTrianglesPerModel; ++t) {
    ModelPolygon polygon{};
    polygon.sideCount = 3;
    SetModelPolygon(kScratchIndex, t, &polygon);
    for (int corner : StripTriangle(t)) {
      ModelEdge record{};
      record.vertex = static_cast<std::uint16_t>(corner);
      SetModelEdge(kScratchIndex, edge++, &record);
    }
  }
  // Halving i zigzags the strip: vertices 0 to 3 land on (0,0), (0,1), (1,0) and (1,1). The tag as
  // z gives each model a plane of its own.
  for (int i = 0; i < kVerticesPerModel; ++i) {
    const ModelVertex vertex{static_cast<float>(i / 2), static_cast<float>(i % 2), static_cast<float>(tag)};
    SetModelVertex(kScratchIndex, i, &vertex);
  }
  ModelRecord* record = GetModelRecord(kScratchIndex);
  record->polygonCount = kTrianglesPerModel;
  record->edgeCount = static_cast<std::uint16_t>(edge);
  record->vertexCount = kVerticesPerModel;
  std::int16_t model = -1, object = -1;
  if (CommitScratchModel(&model, &object, 0) != 0) return false;
  // Even tags are marked, 500 of the 1000 models, and the object is flagged together with its
  // model.
  if (tag % 2 == 0) {
    GetModelRecordRaw(model)->flags |= kModelMarkedForRemoval;
    GetObjectRecord(object)->flags |= kObjectMarkedForDeletion;
  }
  return true;
}

void BM_CompactModelStore(benchmark::State& state) {
  for (auto _ : state) {
    // Compaction uses up the marked models, so each iteration rebuilds the whole store with the
    // timer stopped.
    state.PauseTiming();
    ResetModelStore();
    for (int m = 0; m < kModels; ++m) {
      if (!BuildStripModel(m)) {
        state.SkipWithError("model build failed");
        return;
      }
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(CompactModelStore());
    benchmark::ClobberMemory();
  }
  state.counters["polygons"] = static_cast<double>(PolygonTable.count);
}
BENCHMARK(BM_CompactModelStore)->Unit(benchmark::kMillisecond)->Iterations(5);

using Mesh = CGAL::Surface_mesh<CGAL::Simple_cartesian<double>::Point_3>;

void BM_CgalCollectGarbage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Mesh mesh;
    // Handles are kept per model so that a whole component can be removed later, matching the
    // models marked on our side.
    std::vector<std::vector<Mesh::Face_index>> faces(kModels);
    std::vector<std::vector<Mesh::Vertex_index>> vertices(kModels);
    for (int m = 0; m < kModels; ++m) {
      for (int i = 0; i < kVerticesPerModel; ++i)
        vertices[m].push_back(mesh.add_vertex({static_cast<double>(i / 2), static_cast<double>(i % 2),
                                               static_cast<double>(m)}));
      for (int t = 0; t < kTrianglesPerModel; ++t) {
        const auto c = StripTriangle(t);
        faces[m].push_back(mesh.add_face(vertices[m][c[0]], vertices[m][c[1]], vertices[m][c[2]]));
      }
    }
    // Removal threads the free lists through the connectivity, so every
    // component's edges are gathered before anything of it goes.
    for (int m = 0; m < kModels; m += 2) {
      std::vector<Mesh::Edge_index> edges;
      for (Mesh::Face_index f : faces[m])
        for (Mesh::Halfedge_index h : CGAL::halfedges_around_face(mesh.halfedge(f), mesh)) edges.push_back(mesh.edge(h));
      for (Mesh::Face_index f : faces[m]) mesh.remove_face(f);
      // A side shared by two faces was gathered twice, hence the test before removing it.
      for (Mesh::Edge_index e : edges)
        if (!mesh.is_removed(e)) mesh.remove_edge(e);
      for (Mesh::Vertex_index v : vertices[m]) mesh.remove_vertex(v);
    }
    state.ResumeTiming();
    // The removals above only mark elements as gone; this call closes the gaps, leaving 500,000
    // faces.
    mesh.collect_garbage();
    benchmark::ClobberMemory();
    state.PauseTiming();
    state.counters["polygons"] = static_cast<double>(mesh.number_of_faces());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CgalCollectGarbage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
