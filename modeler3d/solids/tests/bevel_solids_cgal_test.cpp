// Bevelled outlines judged by CGAL: no part of a bevel may cut through itself.
#include <gtest/gtest.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/boost/graph/helpers.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <platform/gdi.h>

#include "galleries/bevel_library.h"
#include "geometry/model_store.h"
#include "glyph_rings.h"
#include "geometry/object_hierarchy.h"
#include "geometry/scene_state.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "scene/current_object.h"
#include "scene_fixture.h"
#include "solids/apply_bevel.h"
#include "solids/mesh_builder.h"
#include "solids/text_fonts.h"
#include "solid_metrics.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

using Ring2 = std::vector<std::array<float, 2>>;

// An outline set for one model. A hole has to come after the outline it belongs to, because ToMesh
// attaches hole rings to the last outline before them.
struct Shape {
  const char* name;
  std::vector<Ring2> rings;
  std::vector<int> holes;  // rings that are holes of the ring before them
};

// Points start at angle 0 and run counter-clockwise. The clockwise form counts down from a full
// turn, so it starts at the same point.
Ring2 Ellipse(float cx, float cy, float rx, float ry, int sides, bool clockwise = false) {
  Ring2 ring;
  for (int i = 0; i < sides; ++i) {
    const double t = 2 * 3.141592653589793 * (clockwise ? sides - i : i) / sides;
    ring.push_back({static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))});
  }
  return ring;
}

// In "%" ring 1 is the hole of ring 0 and ring 4 that of ring 3, while ring 2, the bar, stands
// alone. The holes are listed counter-clockwise like their outlines.
const Shape kShapes[] = {
    {"AV",
     {{{0, 0}, {3, 0}, {4, 3}, {6, 3}, {7, 0}, {10, 0}, {6, 12}, {4, 12}},
      {{11, 12}, {14, 12}, {16, 4}, {18, 12}, {21, 12}, {17.5f, 0}, {14.5f, 0}}},
     {}},
    {"rn",
     {{{0, 0}, {2, 0}, {2, 6}, {4, 7}, {5, 7}, {5, 9}, {3, 9}, {2, 8}, {2, 9}, {0, 9}},
      {{7, 0}, {9, 0}, {9, 6}, {11, 7}, {12, 6}, {12, 0}, {14, 0}, {14, 7}, {12, 9}, {10, 9}, {9, 8}, {9, 9}, {7, 9}}},
     {}},
    {"i", {{{0, 0}, {2, 0}, {2, 8}, {0, 8}}, {{0, 10}, {2, 10}, {2, 12}, {0, 12}}}, {}},
    {"A", {{{0, 0}, {3, 0}, {4, 3}, {6, 3}, {7, 0}, {10, 0}, {6, 12}, {4, 12}}, {{4.5f, 5}, {5.5f, 5}, {5, 8}}}, {1}},
    {"8", {Ellipse(5, 8, 5, 8, 40), Ellipse(5, 4.5f, 2.5f, 2, 24), Ellipse(5, 11.5f, 2.5f, 2, 24)}, {1, 2}},
    {"%",
     {Ellipse(3, 10, 3, 3, 24), Ellipse(3, 10, 1.5f, 1.5f, 16), {{1, 0}, {3, 0}, {13, 13}, {11, 13}}, Ellipse(11, 3, 3, 3, 24),
      Ellipse(11, 3, 1.5f, 1.5f, 16)},
     {1, 4}},
};

struct FaceInfo {
  // -1 means not reached yet; MarkNesting relies on it to visit a face once.
  int nesting = -1;
};
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::size_t, Kernel>;
using FaceBase =
    CGAL::Constrained_triangulation_face_base_2<Kernel, CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>,
                                                       CGAL::Exact_predicates_tag>;

// Nesting depth of every face across the constrained edges: odd depths lie inside the polygon.
void MarkNesting(Cdt& cdt) {
  for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info().nesting = -1;
  std::list<Cdt::Edge> border;
  // Spreads one depth across the unconstrained edges. A constrained edge stops the spread and goes
  // to the border list, to be crossed later one level deeper.
  const auto flood = [&](Cdt::Face_handle start, int depth) {
    std::list<Cdt::Face_handle> queue{start};
    while (!queue.empty()) {
      Cdt::Face_handle f = queue.front();
      queue.pop_front();
      if (f->info().nesting != -1) continue;
      f->info().nesting = depth;
      for (int i = 0; i < 3; ++i) {
        Cdt::Face_handle n = f->neighbor(i);
        if (n->info().nesting != -1) continue;
        if (cdt.is_constrained(Cdt::Edge(f, i))) {
          border.emplace_back(f, i);
        } else {
          queue.push_back(n);
        }
      }
    }
  };
  // The infinite face is surely outside, so depth 0 starts there. For a ring with a hole the
  // outside gets 0, the band 1 and the hole 2, which leaves the band as the odd depth.
  flood(cdt.infinite_face(), 0);
  while (!border.empty()) {
    const Cdt::Edge e = border.front();
    border.pop_front();
    Cdt::Face_handle n = e.first->neighbor(e.second);
    // The far side may have been reached through another border edge in the meantime, and then
    // keeps its depth.
    if (n->info().nesting == -1) flood(n, e.first->info().nesting + 1);
  }
}

// One face with its holes (rings of vertex indexes) as triangles, seen along the outer ring's normal.
void TriangulateFace(const std::vector<Kernel::Point_3>& points, const std::vector<std::vector<std::size_t>>& rings,
                     std::vector<std::vector<std::size_t>>* triangles) {
  // Newell's sum over the outer ring gives a normal that holds for concave rings too and does not
  // depend on three chosen corners. It is not normalised, since just the sizes of its parts are
  // compared.
  double n[3] = {0, 0, 0};
  const std::vector<std::size_t>& outer = rings.front();
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const auto& p = points[outer[i]];
    const auto& q = points[outer[(i + 1) % outer.size()]];
    n[0] += (p.y() - q.y()) * (p.z() + q.z());
    n[1] += (p.z() - q.z()) * (p.x() + q.x());
    n[2] += (p.x() - q.x()) * (p.y() + q.y());
  }
  // The axis with the largest normal component is dropped, so the face does not collapse to a line
  // when projected: a cap loses z, a wall facing x loses x.
  const int drop = std::fabs(n[0]) > std::fabs(n[1]) && std::fabs(n[0]) > std::fabs(n[2]) ? 0 : (std::fabs(n[1]) > std::fabs(n[2]) ? 1 : 2);
  Cdt cdt;
  for (const auto& ring : rings) {
    std::vector<Cdt::Vertex_handle> handles;
    for (const std::size_t v : ring) {
      const auto& p = points[v];
      Cdt::Vertex_handle h = cdt.insert(Kernel::Point_2(p[(drop + 1) % 3], p[(drop + 2) % 3]));
      // Keeps the model's vertex index with the projected point, so the triangles can refer to the
      // 3D points again.
      h->info() = v;
      handles.push_back(h);
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
      // Inserting a point that is already there returns the existing vertex, so neighbours at the
      // same place share a handle, and an edge of no length is left out.
      if (handles[i] != handles[(i + 1) % handles.size()]) cdt.insert_constraint(handles[i], handles[(i + 1) % handles.size()]);
    }
  }
  MarkNesting(cdt);
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    if (f->info().nesting % 2 == 1) triangles->push_back({f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()});
  }
}

// The object's model as a CGAL mesh of triangles, holes left open.
void ToMesh(std::int16_t object, Mesh* mesh) {
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  const ModelRecord* record = GetModelRecord(model);
  std::vector<Kernel::Point_3> points;
  for (std::int32_t v = 0; v < record->vertexCount; ++v) {
    const ModelVertex* p = GetModelVertex(model, v);
    points.emplace_back(p->x, p->y, p->z);
  }
  std::vector<std::vector<std::size_t>> triangles;
  std::vector<std::vector<std::size_t>> face;
  // One turn past the last polygon hands over the final face, since a face is complete when the
  // next outline, or the end, is reached. The bound check in the hole test comes first, so that
  // extra turn reads no polygon.
  for (std::int32_t p = 0; p <= record->polygonCount; ++p) {
    const bool hole = p < record->polygonCount && (GetModelPolygon(model, p)->flags & 0x2) != 0;
    if (!hole && !face.empty()) {
      TriangulateFace(points, face, &triangles);
      face.clear();
    }
    if (p == record->polygonCount) break;
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    std::int16_t first = 0;
    GetPolygonFirstEdge(model, p, &first);
    face.emplace_back();
    for (int i = 0; i < polygon->sideCount; ++i) face.back().push_back(GetModelEdge(model, std::uint16_t(first) + i)->vertex);
  }
  // The triangles come without a consistent winding, which the mesh needs, so they are oriented
  // first. Where the surface is not manifold this step duplicates points, and so the point list
  // may grow.
  PMP::orient_polygon_soup(points, triangles);
  PMP::polygon_soup_to_polygon_mesh(points, triangles, *mesh);
}

// The objects below a result: its parts, or the object itself.
std::vector<std::int16_t> PartsOf(std::int16_t result) {
  std::vector<std::int16_t> parts;
  // A group is opened one level deep, which matches what part mode 3 leaves behind: a group with
  // the parts as its direct children.
  if (ObjectKind(*GetObjectRecord(result)) == kKindGroup) {
    for (std::int16_t c = GetObjectRecord(result)->firstChild; c >= 0; c = GetObjectRecord(c)->nextSibling) parts.push_back(c);
  } else {
    parts.push_back(result);
  }
  return parts;
}

// Built-in style 0 at the size and depth, assembled in the part mode.
BevelStyle BuiltInStyle(float size, float depth, int partMode) {
  BevelStyle style{};
  TheBevelLibrary.GetProfile(0, &style);
  style.bevelSize = size;
  style.depth = depth;
  style.partMode = partMode;
  return style;
}

class BevelSolidsCgalTest : public SceneFixture {};

// Runs the six shapes in both part modes, with one side and with both, which makes 24 bevels, each
// on a newly built object.
TEST_F(BevelSolidsCgalTest, NoPartCutsThroughItself) {
  for (const Shape& shape : kShapes) {
    for (const int partMode : {1, 3}) {
      for (const int both : {0, 1}) {
        std::vector<ModelVertex> vertices;
        std::vector<std::vector<std::uint16_t>> polygons;
        for (const Ring2& ring : shape.rings) {
          polygons.emplace_back();
          for (const auto& p : ring) {
            polygons.back().push_back(static_cast<std::uint16_t>(vertices.size()));
            vertices.push_back({p[0], p[1], 0});
          }
        }
        const BuiltModel built = BuildModel(vertices, polygons);
        const std::int16_t object = built.object;
        // Holes wind as their outline does and carry the hole bit alone.
        for (const int h : shape.holes) GetModelPolygon(built.model, h)->flags |= 0x2;
        TheSelectionManager().Reset();
        TheSelectionManager().Select(object, 0);
        BevelStyle style = BuiltInStyle(0.5f, 4.0f, partMode);
        style.bothSides = both;
        ASSERT_EQ(ApplyBevelToSelection(style, 0, 0), 1);
        // The current object is the group of parts in mode 3 and the bevelled object itself in
        // mode 1; PartsOf deals with both.
        const std::vector<std::int16_t> parts = PartsOf(CurrentObjectHandle);
        const std::string what = std::string(shape.name) + " mode " + std::to_string(partMode) + " both " + std::to_string(both);
        ASSERT_FALSE(parts.empty()) << what;
        for (const std::int16_t part : parts) {
          Mesh mesh;
          ToMesh(part, &mesh);
          // An empty mesh cannot intersect itself, so without this check a bevel that produced
          // nothing would pass.
          EXPECT_GT(mesh.number_of_faces(), 0u) << what;
          EXPECT_FALSE(PMP::does_self_intersect(mesh)) << what << " part " << GetObjectRecord(part)->name;
        }
      }
    }
  }
}

// Overlapping glyphs of one outline set fill to their union: bevelled, the
// solid is closed, has one handle per hole of the union and does not cut
// through itself.
TEST_F(BevelSolidsCgalTest, OverlappingGlyphPairsBevelIntoOneCleanSolid) {
  struct Case {
    const char* font;
    char first, second;
    double offset;  // the second glyph's shift, in widths of the first
    int holes;      // of the union
  };
  const Case cases[] = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 'O', 'B', 0.45, 5},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 'O', 'O', 0.5, 3},
      {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", '8', '@', 0.3, 6},
  };
  for (const Case& c : cases) {
    // CharacterRings fills in the first glyph's width, which sets the shift of the second: with
    // 0.5 the second O starts half a width to the right and overlaps the first.
    double width = 0;
    std::vector<glyph_rings::Ring> rings = glyph_rings::CharacterRings(c.font, static_cast<unsigned char>(c.first), 72, 8, &width);
    for (glyph_rings::Ring r : glyph_rings::CharacterRings(c.font, static_cast<unsigned char>(c.second), 72, 8)) {
      for (MeshPoint& p : r) p.x += static_cast<float>(c.offset * width);
      rings.push_back(r);
    }
    MeshBuilder builder;
    // Both glyphs go into one builder call, so they become a single object whose outlines overlap.
    ASSERT_EQ(glyph_rings::BuildRings(builder, rings), 0);
    const std::int16_t glyph = builder.lastObject;
    TheSelectionManager().Reset();
    TheSelectionManager().Select(glyph, 1);
    ASSERT_EQ(ApplyBevelToSelection(BuiltInStyle(1.0f, 8.0f, 1), 0, 0), 1);
    const std::string what = std::string{c.first} + c.second + " at " + std::to_string(c.offset);
    // Each hole is a handle and takes 2 away: the two Os with 3 holes in their union must give 2 -
    // 6 = -4.
    EXPECT_EQ(EulerCharacteristic(GetObjectRecord(glyph)->dataIndex), 2 - 2 * c.holes) << what;
    Mesh mesh;
    ToMesh(glyph, &mesh);
    // Closedness can be asked here because part mode 1 leaves one whole solid; a separate cap has
    // an open border.
    EXPECT_TRUE(CGAL::is_closed(mesh)) << what;
    EXPECT_FALSE(PMP::does_self_intersect(mesh)) << what;
  }
}

// Gives the text tool a neutral setting: zoom 1, glyphs without depth, and screen points passed
// through as world points, so no view scales or moves the outlines.
class PlainTextServices final : public TextFontServices {
 public:
  HWND ActiveModelView() override { return 0; }
  void Request(int) override {}
  void Report(int) override {}
  double Zoom() override { return 1.0; }
  std::string OrientationSetting() override { return "LeftToRight"; }
  float GlyphDepth() override { return 0; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override { return {x, y, depth}; }
};

// DejaVu Sans glyphs typed by the text tool, then bevelled one by one.
TEST_F(BevelSolidsCgalTest, DejaVuGlyphsBevelIntoCleanSolids) {
  PlainTextServices text;
  InstallTextFontServices(&text);
  HDC dc = CreateCompatibleDC(0);
  FontDescription description;
  description.faceName = "DejaVu Sans";
  description.pointSize = 72;
  const std::unique_ptr<TextFont> font = CreateTextFont(description, 0);
  ASSERT_TRUE(font && font->GetGdiFont());
  SelectObject(dc, font->GetGdiFont());
  // Holes of each closed glyph solid: V - E + F = 2 - 2h over its components.
  const std::map<char, int> euler = {{'O', 0}, {'A', 0}, {'B', -2}, {'8', -2}, {'i', 4}, {'r', 2}, {'n', 2}, {'V', 2}};
  for (const char* word : {"AV", "rn", "i", "%", "O", "B", "8"}) {
    for (const int partMode : {1, 3}) {
      // The font object keeps its typed characters and the pen is global, so both are reset or the
      // next word would follow on from the last.
      font->Clear();
      PenX = PenY = 0;
      for (const char* c = word; *c != 0; ++c) font->TypeKey(dc, static_cast<unsigned char>(*c), 1, nullptr);
      // One character stands alone; more are grouped.
      const std::int16_t group = font->GetGroupObject();
      std::vector<std::pair<char, std::int16_t>> glyphs;
      const char* c = word;
      if (group < 0) {
        glyphs.emplace_back(*c, font->GetFirstObject());
      } else {
        // The handles are collected before any bevelling, because part mode 3 puts new groups into
        // the tree this loop walks. Children are taken to be in typing order, which pairs each
        // with its letter.
        for (std::int16_t g = GetObjectRecord(group)->firstChild; g >= 0; g = GetObjectRecord(g)->nextSibling) glyphs.emplace_back(*c++, g);
      }
      ASSERT_EQ(glyphs.size(), std::strlen(word));
      for (const auto& [ch, glyph] : glyphs) {
        TheSelectionManager().Reset();
        TheSelectionManager().Select(glyph, 1);
        ASSERT_EQ(ApplyBevelToSelection(BuiltInStyle(1.0f, 8.0f, partMode), 0, 0), 1);
        const std::string what = std::string(1, ch) + " mode " + std::to_string(partMode);
        // The Euler sum describes a closed solid, so it is checked in mode 1, where the glyph's
        // own model holds the whole bevel.
        if (partMode == 1 && euler.count(ch) != 0) {
          EXPECT_EQ(EulerCharacteristic(GetObjectRecord(glyph)->dataIndex), euler.at(ch)) << what;
        }
        for (const std::int16_t part : PartsOf(CurrentObjectHandle)) {
          Mesh mesh;
          ToMesh(part, &mesh);
          EXPECT_GT(mesh.number_of_faces(), 0u) << what;
          EXPECT_FALSE(PMP::does_self_intersect(mesh)) << what << " part " << GetObjectRecord(part)->name;
        }
      }
    }
  }
  DeleteDC(dc);
  // The services are a local of this test and must not stay installed after it. The global
  // reference object is cleared as well, so later tests do not start from a glyph of this one.
  InstallTextFontServices(nullptr);
  WorldReferenceObject = -1;
}

}  // namespace
