// The 95 printable ASCII glyphs of DejaVu Sans turned into flat outline
// objects by the mesh builder, then extruded and given a one-layer 45 degree
// bevel by Apply Bevel, beside Blender doing the same with its text objects
// (timed inside its Python). Blender is a peer that scripts/run bench installs.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "blender_peer.h"
#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "glyph_rings.h"
#include "solids/apply_bevel.h"
#include "solids/mesh_builder.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kSize = 72.0f;
constexpr float kDepth = 12.0f;
constexpr float kBevel = 1.0f;
constexpr int kCurveSteps = 8;

using Ring = glyph_rings::Ring;
using Glyph = std::vector<Ring>;

// The glyphs' contours in model units, curves flattened, closing points dropped.
std::vector<Glyph> LoadGlyphs() {
  std::vector<Glyph> glyphs;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return glyphs;
  if (FT_New_Face(library, kFont, 0, &face) == 0) {
    for (FT_ULong c = 32; c < 127; ++c) {
      Glyph glyph;
      if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        glyph_rings::FlattenGlyph(face->glyph, kSize / face->units_per_EM, kCurveSteps, glyph);
      }
      glyphs.push_back(std::move(glyph));
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return glyphs;
}

// Counts the glyphs Apply Bevel could not bevel.
class FailureCount final : public BevelView {
 public:
  void PostStatus(int, const char*) override {}
  int AskUser(int code, const char*) override {
    failures += code == 11 || code == 12 ? 1 : 0;
    return 0;
  }
  int failures = 0;
};

// Builds and bevels every glyph; the faces made, or -1 when one failed.
long BevelGlyphs(const std::vector<Glyph>& glyphs) {
  ResetModelStore();
  InitViewAndCamera();
  UpdateViewMatrix();
  UpdateCameraMatrix();
  BevelStyle style{};
  style.bevel_outlinePt[0] = {-1.5708f, kDepth};
  style.bevel_outlinePt[1] = {-0.785398f, kBevel};
  style.bevel_numLayers = 2;
  style.partMode = 1;
  style.bevelSize = kBevel;
  style.depth = kDepth;
  long faces = 0;
  FailureCount failures;
  InstallBevelView(&failures);
  for (const Glyph& glyph : glyphs) {
    if (glyph.empty()) continue;
    MeshBuilder builder;
    for (const Ring& ring : glyph) {
      builder.BeginContour();
      for (const MeshPoint& p : ring) builder.AddPoint(p);
      builder.EndContour();
    }
    if (builder.Build(17, 0) != kMeshOk || builder.lastObject < 0) return -1;
    TheSelectionManager().Reset();
    TheSelectionManager().Select(builder.lastObject, 1);
    if (ApplyBevelToSelection(style, 0, 0) != 1) return -1;
    faces += GetModelRecord(GetObjectRecord(builder.lastObject)->dataIndex)->polygonCount;
  }
  InstallBevelView(nullptr);
  return failures.failures == 0 ? faces : -1;
}

// Blender's own time for the same work, or -1 when it cannot be run.
double RunBlender() {
  const std::string output = blender_peer::Run(
      QND_BLENDER_SCRIPT, {kFont, std::to_string(kSize), std::to_string(kDepth), std::to_string(kBevel),
                           std::to_string(kCurveSteps)});
  return blender_peer::Figure(output, "BLENDER_SECONDS");
}

void BM_BevelGlyphs(benchmark::State& state) {
  const std::vector<Glyph> glyphs = LoadGlyphs();
  if (glyphs.size() != 95) {
    state.SkipWithError("DejaVu Sans could not be read");
    return;
  }
  long faces = 0;
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    faces = BevelGlyphs(glyphs);
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (faces < 0) {
      state.SkipWithError("a glyph could not be bevelled");
      return;
    }
  }
  const double blender = RunBlender();
  state.counters["faces"] = static_cast<double>(faces);
  state.counters["ours_s"] = ours;
  state.counters["blender_s"] = blender;
  if (blender > 0) state.counters["blender_over_ours"] = blender / ours;
}
BENCHMARK(BM_BevelGlyphs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
