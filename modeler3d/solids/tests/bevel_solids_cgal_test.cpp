// Bevelled outlines judged by CGAL: no part of a bevel may cut through itself.
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "model_builder.h"
#include "scene/current_object.h"
#include "scene_fixture.h"
#include "solids/apply_bevel.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

using Ring2 = std::vector<std::array<float, 2>>;

struct Shape {
  const char* name;
  std::vector<Ring2> groups;  // each ring its own outline group
};

const Shape kShapes[] = {
    {"AV",
     {{{0, 0}, {3, 0}, {4, 3}, {6, 3}, {7, 0}, {10, 0}, {6, 12}, {4, 12}},
      {{11, 12}, {14, 12}, {16, 4}, {18, 12}, {21, 12}, {17.5f, 0}, {14.5f, 0}}}},
    {"rn",
     {{{0, 0}, {2, 0}, {2, 6}, {4, 7}, {5, 7}, {5, 9}, {3, 9}, {2, 8}, {2, 9}, {0, 9}},
      {{7, 0}, {9, 0}, {9, 6}, {11, 7}, {12, 6}, {12, 0}, {14, 0}, {14, 7}, {12, 9}, {10, 9}, {9, 8}, {9, 9}, {7, 9}}}},
    {"i", {{{0, 0}, {2, 0}, {2, 8}, {0, 8}}, {{0, 10}, {2, 10}, {2, 12}, {0, 12}}}},
};

// Ear clipping of one simple polygon, seen along its Newell normal.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Kernel::Point_3>& points) {
  double n[3] = {0, 0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& p = points[i];
    const auto& q = points[(i + 1) % points.size()];
    n[0] += (p.y() - q.y()) * (p.z() + q.z());
    n[1] += (p.z() - q.z()) * (p.x() + q.x());
    n[2] += (p.x() - q.x()) * (p.y() + q.y());
  }
  const int drop = std::fabs(n[0]) > std::fabs(n[1]) && std::fabs(n[0]) > std::fabs(n[2]) ? 0 : (std::fabs(n[1]) > std::fabs(n[2]) ? 1 : 2);
  const double sign = n[drop] >= 0 ? 1 : -1;
  const auto u = [&](std::size_t i) { return points[i][(drop + 1) % 3]; };
  const auto v = [&](std::size_t i) { return points[i][(drop + 2) % 3]; };
  const auto cross = [&](std::size_t a, std::size_t b, std::size_t c) {
    return sign * ((u(b) - u(a)) * (v(c) - v(a)) - (v(b) - v(a)) * (u(c) - u(a)));
  };
  std::vector<std::size_t> left(points.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<std::array<std::size_t, 3>> out;
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t k = 0; k < left.size() && !clipped; ++k) {
      const std::size_t a = left[(k + left.size() - 1) % left.size()], b = left[k], c = left[(k + 1) % left.size()];
      if (cross(a, b, c) <= 1e-12) continue;
      bool inside = false;
      for (const std::size_t p : left) {
        if (p == a || p == b || p == c) continue;
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) inside = true;
      }
      if (inside) continue;
      out.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
    }
    if (!clipped) break;
  }
  if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
  return out;
}

// The object's model as a CGAL mesh of triangles; false when a polygon has a hole.
bool ToMesh(std::int16_t object, Mesh* mesh) {
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  const ModelRecord* record = GetModelRecord(model);
  std::vector<Kernel::Point_3> points;
  for (std::int32_t v = 0; v < record->vertexCount; ++v) {
    const ModelVertex* p = GetModelVertex(model, v);
    points.emplace_back(p->x, p->y, p->z);
  }
  std::vector<std::vector<std::size_t>> triangles;
  for (std::int32_t p = 0; p < record->polygonCount; ++p) {
    const ModelPolygon* polygon = GetModelPolygon(model, p);
    if ((polygon->flags & 0x2) != 0) return false;
    std::int16_t first = 0;
    GetPolygonFirstEdge(model, p, &first);
    std::vector<std::size_t> ring;
    std::vector<Kernel::Point_3> corners;
    for (int i = 0; i < polygon->sideCount; ++i) {
      ring.push_back(GetModelEdge(model, std::uint16_t(first) + i)->vertex);
      corners.push_back(points[ring.back()]);
    }
    for (const auto& t : Triangulate(corners)) triangles.push_back({ring[t[0]], ring[t[1]], ring[t[2]]});
  }
  PMP::orient_polygon_soup(points, triangles);
  PMP::polygon_soup_to_polygon_mesh(points, triangles, *mesh);
  return true;
}

class BevelSolidsCgalTest : public SceneFixture {};

TEST_F(BevelSolidsCgalTest, NoPartCutsThroughItself) {
  for (const Shape& shape : kShapes) {
    for (const int partMode : {1, 3}) {
      for (const int both : {0, 1}) {
        std::vector<ModelVertex> vertices;
        std::vector<std::vector<std::uint16_t>> polygons;
        for (const Ring2& ring : shape.groups) {
          polygons.emplace_back();
          for (const auto& p : ring) {
            polygons.back().push_back(static_cast<std::uint16_t>(vertices.size()));
            vertices.push_back({p[0], p[1], 0});
          }
        }
        const std::int16_t object = BuildModel(vertices, polygons).object;
        TheSelectionManager().Reset();
        TheSelectionManager().Select(object, 0);
        BevelStyle style{};
        BuiltInBevelStyle(0, &style);
        style.bevelSize = 0.5f;
        style.depth = 4.0f;
        style.partMode = partMode;
        style.bothSides = both;
        ASSERT_EQ(ApplyBevelToSelection(style, 0, 0), 1);
        const std::int16_t result = CurrentObjectHandle;
        std::vector<std::int16_t> parts;
        if (ObjectKind(*GetObjectRecord(result)) == kKindGroup) {
          for (std::int16_t c = GetObjectRecord(result)->firstChild; c >= 0; c = GetObjectRecord(c)->nextSibling) parts.push_back(c);
        } else {
          parts.push_back(result);
        }
        const std::string what = std::string(shape.name) + " mode " + std::to_string(partMode) + " both " + std::to_string(both);
        ASSERT_FALSE(parts.empty()) << what;
        for (const std::int16_t part : parts) {
          Mesh mesh;
          ASSERT_TRUE(ToMesh(part, &mesh)) << what;
          EXPECT_GT(mesh.number_of_faces(), 0u) << what;
          EXPECT_FALSE(PMP::does_self_intersect(mesh)) << what << " part " << GetObjectRecord(part)->name;
        }
      }
    }
  }
}

}  // namespace
