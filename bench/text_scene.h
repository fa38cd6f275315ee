// The bevelled 3D word scene the 3D renderer benchmarks draw: three lines of
// DejaVu Sans Bold extruded, bevelled and smoothed by groups at the word
// depth, an ambient light, a spot light that casts shadows and a point light.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "glyph_rings.h"
#include "render/background.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "render/smooth_pass.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "solids/apply_bevel.h"
#include "solids/edge_smoothing.h"
#include "solids/mesh_builder.h"

namespace text_scene {

inline constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kLines[] = {"Rendering bevelled", "text with shadows", "and highlights"};
inline constexpr float kSize = 72.0f;
inline constexpr float kDepth = 12.0f;
inline constexpr float kBevel = 1.5f;
inline constexpr int kCurveSteps = 16;
inline constexpr double kWordDepth = -900.0;

using Ring = glyph_rings::Ring;

struct Glyph {
  std::vector<Ring> rings;
  double advance = 0;
};

inline std::vector<Glyph> LoadLine(const char* text) {
  std::vector<Glyph> glyphs;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return glyphs;
  if (FT_New_Face(library, kFont, 0, &face) == 0) {
    const double scale = kSize / face->units_per_EM;
    for (const char* c = text; *c; ++c) {
      Glyph glyph;
      if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        glyph_rings::FlattenGlyph(face->glyph, scale, kCurveSteps, glyph.rings);
        glyph.advance = face->glyph->advance.x * scale;
      }
      glyphs.push_back(std::move(glyph));
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return glyphs;
}

// Counts the glyphs Apply Bevel could not bevel.
class QuietBevelView final : public BevelView {
 public:
  void PostStatus(int, const char*) override {}
  int AskUser(int code, const char*) override {
    failures += code == 11 || code == 12 ? 1 : 0;
    return 0;
  }
  int failures = 0;
};

// A line's glyphs extruded and bevelled, side by side and centred at the
// word depth with its baseline at y, shaded per pixel; the triangles made,
// or -1 when a glyph could not be bevelled.
inline long BuildLine(const std::vector<Glyph>& glyphs, double y) {
  BevelStyle style{};
  style.bevel_outlinePt[0] = {-1.5708f, kDepth};
  style.bevel_outlinePt[1] = {-0.785398f, kBevel};
  style.bevel_numLayers = 2;
  style.partMode = 1;
  style.bevelSize = kBevel;
  style.depth = kDepth;
  QuietBevelView view;
  InstallBevelView(&view);
  double width = 0;
  for (const Glyph& g : glyphs) width += g.advance;
  double x = -width / 2;
  long triangles = 0;
  for (const Glyph& glyph : glyphs) {
    if (glyph.rings.empty()) {
      x += glyph.advance;
      continue;
    }
    MeshBuilder builder;
    for (const Ring& ring : glyph.rings) {
      builder.BeginContour();
      for (const MeshPoint& p : ring) builder.AddPoint(p);
      builder.EndContour();
    }
    if (builder.Build(17, 0) != kMeshOk || builder.lastObject < 0) return -1;
    TheSelectionManager().Reset();
    TheSelectionManager().Select(builder.lastObject, 1);
    if (ApplyBevelToSelection(style, 0, 0) != 1) return -1;
    // Smoothed by groups across the edges the modeller finds smooth, as the
    // program's stills show text.
    SetCurrentObject(builder.lastObject);
    ClassifyMeshEdges(0);
    ObjectRecord* object = GetObjectRecord(builder.lastObject);
    object->flags |= kObjectMixedSmoothing;
    object->transform.SetIdentity();
    object->transform.Translate(x, y, kWordDepth);
    object->flags = (object->flags & ~kObjectShadingMask) | kObjectDrawn | (2u << 1);
    object->color[0] = 220;
    object->color[1] = 180;
    object->color[2] = 60;
    object->color[3] = 0;
    object->surfaceLevel = 0.5f;
    object->surfaceSpread = 2;
    const std::int16_t model = object->dataIndex;
    for (int p = 0; p < GetModelRecord(model)->polygonCount; ++p) triangles += std::max(GetModelPolygon(model, p)->sideCount - 2, 0);
    x += glyph.advance;
  }
  InstallBevelView(nullptr);
  return view.failures == 0 ? triangles : -1;
}

inline void AddLight(std::uint8_t kind, Vector3 position, Vector3 target, bool shadows) {
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kind;
  light.position = position;
  light.target = target;
  light.coneAngle = 0.7f;
  if (shadows) light.flags |= kLightCastsShadows;
  const std::int16_t lamp = CreateLight(&light);
  if (lamp < 0) return;
  ObjectRecord* object = GetObjectRecord(lamp);
  object->transform.SetIdentity();
  object->color[0] = object->color[1] = object->color[2] = kind == kLightSpot ? 200 : 100;
}

// The scene: ambient light, the word, a shadowing spot light and a point light.
inline long BuildScene() {
  ResetModelStore();
  InitViewAndCamera();
  UpdateViewMatrix();
  UpdateCameraMatrix();
  ResetRendererGlobals();
  ResetObjectRenderState();
  SetBackgroundValues(0, 0, 0, 0);
  ObjectRecord* ambient = GetObjectRecord(0);
  SetObjectKind(*ambient, kKindAmbientLight);
  ambient->flags |= kObjectDrawn;
  ambient->color[0] = ambient->color[1] = ambient->color[2] = 50;
  long triangles = 0;
  for (int line = 0; line < 3; ++line) {
    const long made = BuildLine(LoadLine(kLines[line]), kSize * (0.6 - 1.1 * line));
    if (made < 0) return -1;
    triangles += made;
  }
  AddLight(kLightSpot, {300, 380, -300}, {0, 0, static_cast<float>(kWordDepth)}, true);
  AddLight(kLightBulb, {-500, 120, -300}, {0, 0, static_cast<float>(kWordDepth)}, false);
  ShadowsOn = 1;
  return triangles;
}

}  // namespace text_scene
