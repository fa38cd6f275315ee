// FreeType glyph outlines flattened into closed rings of mesh points, each
// curve cut into a fixed number of straight steps; the bevel benchmarks
// extrude what this gives.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>
#include <vector>

#include "solids/mesh_builder.h"

namespace glyph_rings {

using Ring = std::vector<MeshPoint>;

struct Flattener {
  std::vector<Ring>* rings;
  double scale;
  int curveSteps;
  FT_Vector last{};
  void Add(double x, double y) { rings->back().push_back({static_cast<float>(x * scale), static_cast<float>(y * scale), 0}); }
};

inline int MoveTo(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->rings->emplace_back();
  f->Add(to->x, to->y);
  f->last = *to;
  return 0;
}

inline int LineTo(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->Add(to->x, to->y);
  f->last = *to;
  return 0;
}

inline int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  for (int i = 1; i <= f->curveSteps; ++i) {
    const double t = static_cast<double>(i) / f->curveSteps, u = 1 - t;
    f->Add(u * u * f->last.x + 2 * u * t * c->x + t * t * to->x, u * u * f->last.y + 2 * u * t * c->y + t * t * to->y);
  }
  f->last = *to;
  return 0;
}

inline int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  for (int i = 1; i <= f->curveSteps; ++i) {
    const double t = static_cast<double>(i) / f->curveSteps, u = 1 - t;
    f->Add(u * u * u * f->last.x + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
           u * u * u * f->last.y + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
  }
  f->last = *to;
  return 0;
}

// The loaded glyph's outline as rings, the closing point of each dropped.
inline void FlattenGlyph(FT_GlyphSlot slot, double scale, int curveSteps, std::vector<Ring>& rings) {
  static constexpr FT_Outline_Funcs kFuncs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  Flattener f{&rings, scale, curveSteps};
  FT_Outline_Decompose(&slot->outline, &kFuncs, &f);
  for (Ring& r : rings)
    if (r.size() > 1 && r.front().x == r.back().x && r.front().y == r.back().y) r.pop_back();
}

// One character of a font file at the size, as rings; the glyph's width
// goes to width when asked. No rings when the font or the character is missing.
inline std::vector<Ring> CharacterRings(const std::string& font, unsigned long c, double size, int curveSteps,
                                        double* width = nullptr) {
  std::vector<Ring> rings;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return rings;
  if (FT_New_Face(library, font.c_str(), 0, &face) == 0) {
    if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
      FlattenGlyph(face->glyph, size / face->units_per_EM, curveSteps, rings);
      if (width) *width = static_cast<double>(face->glyph->metrics.width) * size / face->units_per_EM;
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return rings;
}

// The rings as one outline set of a mesh builder, built flat (type 17) as
// one object: the builder's result.
inline int BuildRings(MeshBuilder& builder, const std::vector<Ring>& rings) {
  for (const Ring& ring : rings) {
    builder.BeginContour();
    for (const MeshPoint& p : ring) builder.AddPoint(p);
    builder.EndContour();
  }
  return builder.Build(17, 0);
}

}  // namespace glyph_rings
