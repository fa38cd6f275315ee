// Model polygons cut into triangles: the direct triangle and quadrilateral
// cases, the greedy path for other outlines and holes, and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/pools.h"
#include "model_builder.h"
#include "raster/greedy_triangulation.h"
#include "raster/polygon_triangulation.h"
#include "raster/ray_scene.h"
#include "recording_services.h"

namespace {

// Cuts small hand-built polygons into triangles and checks their counts, areas, corner and edge
// numbers, and the codes returned on failure. A fixture test fills vertices, builds a model from
// them and calls Triangles, which sets up the shared request, cuts the polygon and walks the
// result, in that order. Area reads vertices and not the model, so both must hold the same corners
// in the same order. Half-edge blocks live outside the request, so they are released on their own
// at both ends of a test. The last test works without the fixture and drives a TriangulationSet by
// hand, points first and then edges.
class TriangulationTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    // Blocks kept from an earlier test would spare a later cut its allocation, and
    // MemoryFailuresGiveUpThePolygon counts on that allocation being needed.
    ReleaseHalfEdgeBlocks();
  }
  void TearDown() override {
    ReleaseTriangles(&request);
    // Fillers that a test has already freed must also be cleared from the vector, or they would be
    // freed a second time here.
    for (PoolHandle& h : fillers) PoolFree(&h);
    ReleaseHalfEdgeBlocks();
    GeometryFixture::TearDown();
  }

  // Reads the record, adds the bits and writes it back, so flags set earlier stay and none can be
  // cleared this way. A failed ASSERT leaves only this helper; the test that called it goes on.
  void SetFlags(std::int32_t polygon, std::uint32_t flags) {
    ModelPolygon record{};
    ASSERT_EQ(GetModelPolygonCopy(built.model, polygon, &record), 0);
    record.flags |= flags;
    ASSERT_EQ(SetModelPolygon(built.model, polygon, &record), 0);
  }

  // Returns copies, so the result stays usable after the request is released or set up again. It
  // returns a value, which rules out ASSERT: if the cut fails, the failure is recorded,
  // FirstTriangle refuses and the vector comes back empty. Callers therefore check the size before
  // they index.
  std::vector<PolygonTriangle> Triangles(int polygon, int reversed = 0) {
    InitTriangulation(&request, built.model, static_cast<std::int16_t>(polygon), reversed);
    EXPECT_EQ(TriangulatePolygon(&request), 0);
    std::vector<PolygonTriangle> out;
    PolygonTriangle* t = nullptr;
    // Both conditions are needed, because the end of the list is reported as success with a null
    // pointer and a refusal as a nonzero result.
    for (int r = FirstTriangle(&request, &t); r == 0 && t; r = NextTriangle(&request, &t)) out.push_back(*t);
    return out;
  }

  // Signed area of a triangle in the xy plane.
  double Area(const PolygonTriangle& t) const {
    const ModelVertex& a = vertices[static_cast<std::size_t>(t.vertex[0])];
    const ModelVertex& b = vertices[static_cast<std::size_t>(t.vertex[1])];
    const ModelVertex& c = vertices[static_cast<std::size_t>(t.vertex[2])];
    // Half the cross product of the two sides from a, positive when the corners run
    // counterclockwise. For (0,0), (4,0), (0,4) it is 0.5 * (4 * 4 - 0 * 0) = 8. The coordinates
    // are widened to double before the subtraction, so the differences are not rounded to float.
    return 0.5 * ((double{b.x} - a.x) * (double{c.y} - a.y) - (double{c.x} - a.x) * (double{b.y} - a.y));
  }

  // Takes every free pool slot but keep.
  void LeavePoolSlots(int keep) {
    // Fills the pool until an allocation fails, then gives back the last keep slots. At least keep
    // slots must be free at the start, since back() on an empty vector is undefined.
    PoolHandle h = -1;
    while (PoolAlloc(0, 0, 1, &h) == 0) fillers.push_back(h);
    for (int k = 0; k < keep; ++k) {
      PoolFree(&fillers.back());
      fillers.pop_back();
    }
  }

  // The latest model built; an earlier one is no longer reachable from here once a test builds
  // again.
  BuiltModel built;
  std::vector<ModelVertex> vertices;
  TriangulationRequest request{};
  // Slots taken by LeavePoolSlots and still owned by the test.
  std::vector<PoolHandle> fillers;
};

TEST_F(TriangulationTest, TrianglesAndQuadrilateralsAreCutDirectly) {
  // The quadrilateral is concave at its first corner: it is still a fan from there.
  vertices = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}, {1, 1, 0}, {2, 0, 0}, {2, 2, 0}};
  built = BuildModel(vertices, {{0, 1, 2}, {4, 1, 3, 2}, {0, 5, 6}});
  // The flag swaps the two directions for polygon 2: with reversed 0 it comes out in ring order
  // {0, 5, 6}, where the unflagged polygon 0 comes out backwards as {2, 1, 0}.
  SetFlags(2, kPolygonWindingReversed);
  ModelRecord record{};
  GetModelRecordCopy(built.model, &record);
  // Edge numbers in the result count over the whole store, so the expected ones start from the
  // model's first edge. The polygons have 3, 4 and 3 sides and begin at e0, e0 + 3 and e0 + 7.
  const std::int32_t e0 = record.firstEdge;
  struct Case {
    int polygon, reversed;
    // Each edge entry is the polygon edge that starts at the corner in the same position, even
    // where the triangle's own side is the diagonal. In {4, 1, 3} of polygon 1, corner 3 carries
    // e0 + 5, the edge from 3 to 2, although the triangle goes from 3 back to 4.
    std::vector<std::vector<std::int32_t>> vertices, edges;
  } cases[] = {
      {0, 0, {{2, 1, 0}}, {{e0 + 2, e0 + 1, e0}}},
      {0, 1, {{0, 1, 2}}, {{e0, e0 + 1, e0 + 2}}},
      {2, 0, {{0, 5, 6}}, {{e0 + 7, e0 + 8, e0 + 9}}},
      {2, 1, {{6, 5, 0}}, {{e0 + 9, e0 + 8, e0 + 7}}},
      {1, 0, {{3, 1, 4}, {2, 3, 4}}, {{e0 + 5, e0 + 4, e0 + 3}, {e0 + 6, e0 + 5, e0 + 3}}},
      {1, 1, {{4, 1, 3}, {4, 3, 2}}, {{e0 + 3, e0 + 4, e0 + 5}, {e0 + 3, e0 + 5, e0 + 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "polygon " << c.polygon << " reversed " << c.reversed);
    const std::vector<PolygonTriangle> got = Triangles(c.polygon, c.reversed);
    // The size is asserted first because the loop below indexes the expected lists by the position
    // in got.
    ASSERT_EQ(got.size(), c.vertices.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const std::vector<std::int32_t> v(got[i].vertex, got[i].vertex + 3), e(got[i].edge, got[i].edge + 3);
      EXPECT_EQ(v, c.vertices[i]);
      EXPECT_EQ(e, c.edges[i]);
    }
  }
}

TEST_F(TriangulationTest, TheWalkEndsWithOneNullThenRefuses) {
  vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  built = BuildModel(vertices, {{0, 1, 2}});
  PolygonTriangle* t = nullptr;
  // Any nonzero reversed value is stored as 1, which the 5 here shows. A pool of -1 means that the
  // request holds no triangles yet.
  InitTriangulation(&request, built.model, 0, 5);
  EXPECT_EQ(request.reversed, 1);
  EXPECT_EQ(request.pool, -1);
  // Walking is refused until a cut has succeeded, and again once the triangles are released.
  EXPECT_EQ(FirstTriangle(&request, &t), -1);
  ASSERT_EQ(TriangulatePolygon(&request), 0);
  ASSERT_EQ(FirstTriangle(&request, &t), 0);
  EXPECT_NE(t, nullptr);
  ASSERT_EQ(NextTriangle(&request, &t), 0);
  EXPECT_EQ(t, nullptr);
  // The null has been handed out once, so a further step is an error and not a second end of list.
  EXPECT_EQ(NextTriangle(&request, &t), -1);
  ReleaseTriangles(&request);
  EXPECT_EQ(FirstTriangle(&request, &t), -1);
  // The model has one polygon, so number 7 does not exist; the cut fails and leaves ready at 0.
  InitTriangulation(&request, built.model, 7, 0);
  EXPECT_EQ(TriangulatePolygon(&request), -1);
  EXPECT_EQ(request.ready, 0);
}

TEST_F(TriangulationTest, ConvexOutlinesGiveNMinusTwoTrianglesCoveringThem) {
  // Each size is above four, so none of these outlines takes the direct triangle or quadrilateral
  // path.
  for (const int n : {5, 6, 9, 16}) {
    SCOPED_TRACE(n);
    vertices.clear();
    std::vector<std::uint16_t> ring;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * M_PI * k / n;
      // The corners lie on an ellipse with half-axes 3 and 2, counterclockwise, so the outline's
      // area and that of each triangle should be positive.
      vertices.push_back({static_cast<float>(3 * std::cos(a)), static_cast<float>(2 * std::sin(a)), 0});
      ring.push_back(static_cast<std::uint16_t>(k));
    }
    built = BuildModel(vertices, {ring});
    double outline = 0;
    for (int k = 0; k < n; ++k) {
      const ModelVertex &p = vertices[k], &q = vertices[(k + 1) % n];
      // Shoelace sum over the sides, with the modulo closing the ring. For n = 6 it gives 0.5 * 6
      // * 3 * 2 * sin(60 degrees), about 15.59.
      outline += 0.5 * (double{p.x} * q.y - double{q.x} * p.y);
    }
    const std::vector<PolygonTriangle> got = Triangles(0);
    // A count of n - 2 with positive areas that add up to the outline leaves no room for gaps or
    // overlaps beyond the tolerance.
    ASSERT_EQ(got.size(), static_cast<std::size_t>(n - 2));
    double sum = 0;
    for (const PolygonTriangle& t : got) {
      EXPECT_GT(Area(t), 0) << "every triangle keeps the outline's winding";
      sum += Area(t);
    }
    EXPECT_NEAR(sum, outline, 1e-4);
    ReleaseTriangles(&request);
  }
}

TEST_F(TriangulationTest, AHoleIsNeverCrossed) {
  // A 4 x 4 square around a 2 x 2 hole: wound as the outline, or the other
  // way and marked reversed.
  vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}};
  const struct {
    std::vector<std::uint16_t> hole;
    std::uint32_t flags;
  } cases[] = {{{4, 5, 6, 7}, kPolygonHole}, {{4, 7, 6, 5}, kPolygonHole | kPolygonWindingReversed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // The hole is a polygon of its own that follows its outline. Only polygon 0 is cut, and the
    // flag on polygon 1 makes it a hole of that outline.
    built = BuildModel(vertices, {{0, 1, 2, 3}, c.hole});
    SetFlags(1, c.flags);
    const std::vector<PolygonTriangle> got = Triangles(0);
    // A hole adds its corners and two more triangles: 8 corners + 2 * 1 hole - 2 = 8.
    ASSERT_EQ(got.size(), 8u);
    double sum = 0;
    for (const PolygonTriangle& t : got) {
      // Absolute areas cannot cancel, so a triangle laid over the hole or over another triangle
      // would push the sum above 12.
      sum += std::abs(Area(t));
      double cx = 0, cy = 0;
      for (const std::int32_t v : t.vertex) {
        cx += vertices[static_cast<std::size_t>(v)].x / 3.0;
        cy += vertices[static_cast<std::size_t>(v)].y / 3.0;
      }
      // The centroid lies strictly inside its triangle, so one test point shows on which side of
      // the hole and the outline the triangle falls.
      EXPECT_FALSE(cx > 1 && cx < 3 && cy > 1 && cy < 3) << "a triangle inside the hole";
      EXPECT_TRUE(cx > 0 && cx < 4 && cy > 0 && cy < 4) << "a triangle outside the outline";
    }
    EXPECT_NEAR(sum, 16 - 4, 1e-4);
    ReleaseTriangles(&request);
  }
}

TEST_F(TriangulationTest, AConcaveOutlineStaysInside) {
  // A comb whose teeth point up: no triangle may bridge the notches.
  vertices = {{0, 0, 0}, {5, 0, 0}, {5, 3, 0}, {4, 3, 0}, {4, 1, 0}, {3, 1, 0}, {3, 3, 0}, {2, 3, 0},
              {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
  std::vector<std::uint16_t> ring;
  for (int k = 0; k < 12; ++k) ring.push_back(static_cast<std::uint16_t>(k));
  built = BuildModel(vertices, {ring});
  const std::vector<PolygonTriangle> got = Triangles(0);
  ASSERT_EQ(got.size(), 10u);
  double sum = 0;
  for (const PolygonTriangle& t : got) sum += Area(t);
  // The base is 5 by 1 and the three teeth are 1 by 2 each, 11 in all. The twelve corners give the
  // 10 triangles asserted above.
  EXPECT_NEAR(sum, 5 + 3 * 2, 1e-4);
}

TEST_F(TriangulationTest, AManyPointedStarIsCutIntoItsTrianglesAlone) {
  // 120 corners alternating between two radii, enough for the crossing
  // tests to go through the table's grid: n - 2 triangles of the outline's
  // winding, their areas summing to the star's.
  constexpr int kCorners = 120;
  double area = 0;
  std::vector<std::uint16_t> ring;
  for (int k = 0; k < kCorners; ++k) {
    // Even corners lie at radius 100 and odd ones at 40. The number of corners must be even, or
    // two long ones would meet where the ring closes.
    const double angle = 6.283185307179586 * k / kCorners, radius = k % 2 ? 40 : 100;
    vertices.push_back({static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)), 0});
    ring.push_back(static_cast<std::uint16_t>(k));
  }
  for (int k = 0; k < kCorners; ++k) {
    const ModelVertex& a = vertices[static_cast<std::size_t>(k)];
    const ModelVertex& b = vertices[static_cast<std::size_t>((k + 1) % kCorners)];
    area += 0.5 * (double{a.x} * b.y - double{b.x} * a.y);
  }
  built = BuildModel(vertices, {ring});
  const std::vector<PolygonTriangle> got = Triangles(0);
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kCorners - 2));
  double sum = 0;
  for (const PolygonTriangle& t : got) {
    EXPECT_GT(Area(t), 0);
    sum += Area(t);
  }
  // The area is about 12561 (60 * 100 * 40 * sin(3 degrees)) and coordinates reach 100, so float
  // rounding calls for a wider tolerance than in the small models.
  EXPECT_NEAR(sum, area, 1e-2);
}

TEST_F(TriangulationTest, CollinearCornersStillCoverTheOutline) {
  // Squares with corners along their sides: the triangles cover the
  // outline's area whatever diagonals the search refuses.
  struct Case {
    std::vector<ModelVertex> corners;
    double area;
  } cases[] = {
      {{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}, {0, 4, 0}, {0, 2, 0}}, 16},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corners.size());
    // Each case starts from an empty store, so the second model does not depend on the first.
    ASSERT_EQ(ResetModelStore(), 0);
    vertices = c.corners;
    std::vector<std::uint16_t> ring;
    for (std::size_t k = 0; k < vertices.size(); ++k) ring.push_back(static_cast<std::uint16_t>(k));
    built = BuildModel(vertices, {ring});
    const std::vector<PolygonTriangle> got = Triangles(0);
    // The number of triangles is left open because it depends on which diagonals are refused. Flat
    // triangles along a side add nothing to the sum, so the area is the firm check.
    ASSERT_FALSE(got.empty());
    double sum = 0;
    for (const PolygonTriangle& t : got) sum += Area(t);
    EXPECT_NEAR(sum, c.area, 1e-4);
  }
}

TEST_F(TriangulationTest, ABevelledGlyphOutlineIsCoveredWhereTheSearchFallsADiagonalShort) {
  // The front face of a bevelled "t" (78 corners, many of them in line):
  // the greedy search refuses one diagonal next to corners in line, which
  // left a four-cornered face and lost the whole polygon; that face is cut
  // as a fan and the triangles still cover the outline.
  vertices = {
      {19.7929688, 50.5546875, 0},
      {19.7929688, 39.375, 0},
      {32.765625, 39.375, 0},
      {32.765625, 30.375, 0},
      {19.7929688, 30.375, 0},
      {19.7929688, 13.6757812, 0},
      {19.797226, 13.3398743, 0},
      {19.8099976, 13.0177002, 0},
      {19.8312836, 12.709259, 0},
      {19.861084, 12.4145508, 0},
      {19.8993988, 12.1335754, 0},
      {19.946228, 11.866333, 0},
      {20.0015717, 11.6128235, 0},
      {20.0654297, 11.3730469, 0},
      {20.1378021, 11.1470032, 0},
      {20.218689, 10.9346924, 0},
      {20.3080902, 10.7361145, 0},
      {20.4060059, 10.5512695, 0},
      {20.5124359, 10.3801575, 0},
      {20.6273804, 10.2227783, 0},
      {20.7508392, 10.0791321, 0},
      {20.8828125, 9.94921875, 0},
      {21.02742, 9.83427429, 0},
      {21.1887817, 9.72674561, 0},
      {21.3668976, 9.62663269, 0},
      {21.5617676, 9.53393555, 0},
      {21.7733917, 9.44865417, 0},
      {22.00177, 9.37078857, 0},
      {22.2469025, 9.30033875, 0},
      {22.5087891, 9.23730469, 0},
      {22.7874298, 9.1816864, 0},
      {23.0828247, 9.13348389, 0},
      {23.3949738, 9.09269714, 0},
      {23.723877, 9.05932617, 0},
      {24.0695343, 9.03337097, 0},
      {24.4319458, 9.01483154, 0},
      {24.8111115, 9.00370789, 0},
      {25.2070312, 9, 0},
      {31.6757812, 9, 0},
      {31.6757812, 0, 0},
      {20.8828125, 0, 0},
      {19.9680634, 0.0120849609, 0},
      {19.0870972, 0.0483398438, 0},
      {18.2399139, 0.108764648, 0},
      {17.4265137, 0.193359375, 0},
      {16.6468964, 0.302124023, 0},
      {15.901062, 0.435058594, 0},
      {15.1890106, 0.592163086, 0},
      {14.5107422, 0.7734375, 0},
      {13.8662567, 0.978881836, 0},
      {13.2555542, 1.20849609, 0},
      {12.6786346, 1.46228027, 0},
      {12.135498, 1.74023438, 0},
      {11.6261444, 2.0423584, 0},
      {11.1505737, 2.36865234, 0},
      {10.708786, 2.71911621, 0},
      {10.3007812, 3.09375, 0},
      {9.92614746, 3.50175476, 0},
      {9.57568359, 3.94354248, 0},
      {9.24938965, 4.41911316, 0},
      {8.94726562, 4.9284668, 0},
      {8.66931152, 5.47160339, 0},
      {8.41552734, 6.04852295, 0},
      {8.18591309, 6.65922546, 0},
      {7.98046875, 7.30371094, 0},
      {7.79919434, 7.98197937, 0},
      {7.64208984, 8.69403076, 0},
      {7.50915527, 9.43986511, 0},
      {7.40039062, 10.2194824, 0},
      {7.3157959, 11.0328827, 0},
      {7.25537109, 11.8800659, 0},
      {7.21911621, 12.7610321, 0},
      {7.20703125, 13.6757812, 0},
      {7.20703125, 30.375, 0},
      {0.94921875, 30.375, 0},
      {0.94921875, 39.375, 0},
      {7.20703125, 39.375, 0},
      {7.20703125, 50.5546875, 0},
  };
  double area = 0;
  std::vector<std::uint16_t> ring;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const ModelVertex& a = vertices[k];
    const ModelVertex& b = vertices[(k + 1) % vertices.size()];
    // The ring runs down the right side of the glyph and up the left, clockwise, so this sum is
    // negative.
    area += 0.5 * (double{a.x} * b.y - double{b.x} * a.y);
    ring.push_back(static_cast<std::uint16_t>(k));
  }
  built = BuildModel(vertices, {ring});
  const std::vector<PolygonTriangle> got = Triangles(0);
  // A four-cornered face cut as a fan gives two triangles, the same as if its diagonal had been
  // found, so the count stays at 78 - 2 = 76.
  ASSERT_EQ(got.size(), vertices.size() - 2);
  double sum = 0;
  for (const PolygonTriangle& t : got) sum += Area(t);
  // The tolerance is one percent of the area and needs the absolute value, since a negative
  // tolerance could never be met.
  EXPECT_NEAR(std::abs(sum), std::abs(area), 1e-2 * std::abs(area));
}

TEST_F(TriangulationTest, TheRaySceneCutsEachPolygonAsTheFrontEndDoes) {
  // A triangle, a quadrilateral concave at its first corner, a square with
  // a square hole, a hexagon and a reversed quadrilateral: the ray scene's
  // triangles are the front end's, with edges counted within the model.
  vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0},
              {6, 0, 0}, {8, 0, 0}, {9, 2, 0}, {8, 4, 0}, {6, 4, 0}, {5, 2, 0}};
  built = BuildModel(vertices, {{0, 1, 2}, {4, 1, 2, 3}, {0, 1, 2, 3}, {7, 6, 5, 4}, {8, 9, 10, 11, 12, 13},
                                {3, 2, 1, 0}});
  // Polygon 3 becomes the hole of polygon 2, which is why it is missing from the list of polygons
  // to cut below.
  SetFlags(3, kPolygonHole);
  SetFlags(5, kPolygonWindingReversed);
  ModelRecord record{};
  ASSERT_EQ(GetModelRecordCopy(built.model, &record), 0);
  RaySceneStages stages;
  const struct {
    int polygon, firstEdge;
  } polygons[] = {{0, 0}, {1, 3}, {2, 7}, {4, 15}, {5, 21}};
  for (const auto [polygon, firstEdge] : polygons) {
    SCOPED_TRACE(testing::Message() << "polygon " << polygon);
    std::vector<std::vector<std::int32_t>> expected, got;
    // The front end numbers edges over the store and the ray scene within the model, so the
    // model's first edge is subtracted before comparing.
    for (const PolygonTriangle& t : Triangles(polygon))
      expected.push_back({t.edge[0] - record.firstEdge, t.edge[1] - record.firstEdge, t.edge[2] - record.firstEdge});
    // The same stages object is asked twice, so the second pass also covers a cut it may have kept
    // from the first. The comparison depends on order: the same triangles listed differently would
    // fail.
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<RayTriangleCorners> corners;
      ASSERT_EQ(stages.TriangulatePolygon(built.model, polygon, firstEdge, 0, &corners), 0);
      got.clear();
      for (const RayTriangleCorners& t : corners) got.push_back({t.edge[0], t.edge[1], t.edge[2]});
      EXPECT_EQ(got, expected) << (pass ? "cut again" : "first cut");
    }
  }
  std::vector<RayTriangleCorners> none;
  // Six polygons are numbered 0 to 5 and use edges 0 to 24, so 6 and 25 are the first numbers past
  // the end.
  EXPECT_EQ(stages.TriangulatePolygon(built.model, 6, 25, 0, &none), -1) << "no such polygon";
}

TEST_F(TriangulationTest, TheRaySceneKeepsACutOnlyWhileItsPolygonIsUnchanged) {
  // A hexagon cut for a ray scene, then a corner pulled in so that the
  // outline is concave there: the second cut is the new outline's, the same
  // as a cut made afresh, not the kept one.
  vertices = {{0, 0, 0}, {4, 0, 0}, {6, 3, 0}, {4, 6, 0}, {0, 6, 0}, {-2, 3, 0}};
  built = BuildModel(vertices, {{0, 1, 2, 3, 4, 5}});
  RaySceneStages stages;
  // Returns the edge numbers of a cut through the shared stages object. It uses EXPECT because
  // ASSERT does not compile in a function that returns a value.
  const auto cut = [&] {
    std::vector<RayTriangleCorners> got;
    EXPECT_EQ(stages.TriangulatePolygon(built.model, 0, 0, 6, &got), 0);
    std::vector<std::vector<std::int32_t>> edges;
    for (const RayTriangleCorners& t : got) edges.push_back({t.edge[0], t.edge[1], t.edge[2]});
    return edges;
  };
  const auto first = cut();
  EXPECT_EQ(cut(), first) << "unchanged, the same cut";
  ModelVertex* pulled = GetModelVertex(built.model, 2);
  ASSERT_NE(pulled, nullptr);
  // The corner moves from (6, 3) to (1.5, 3), behind the line x = 4 through its neighbours. It is
  // written straight into the store and nothing tells stages, which has to notice the change from
  // the model itself.
  pulled->x = 1.5f;
  vertices[2] = *pulled;
  const auto second = cut();
  ModelRecord record{};
  ASSERT_EQ(GetModelRecordCopy(built.model, &record), 0);
  std::vector<std::vector<std::int32_t>> fresh;
  for (const PolygonTriangle& t : Triangles(0))
    fresh.push_back({t.edge[0] - record.firstEdge, t.edge[1] - record.firstEdge, t.edge[2] - record.firstEdge});
  EXPECT_EQ(second, fresh);
  // Without this check the test would prove nothing if the new outline happened to be cut like the
  // old one, because a stale cut would then match as well.
  EXPECT_NE(second, first);
}

TEST_F(TriangulationTest, MemoryFailuresGiveUpThePolygon) {
  std::vector<std::uint16_t> ring;
  for (int k = 0; k < 6; ++k) {
    const double a = 2 * M_PI * k / 6;
    vertices.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0});
    ring.push_back(static_cast<std::uint16_t>(k));
  }
  built = BuildModel(vertices, {ring});
  // Points and edge table fit; the first half-edge block does not.
  LeavePoolSlots(2);
  InitTriangulation(&request, built.model, 0, 0);
  // The message goes to standard output, so capture must begin before the cut and end right after
  // it.
  testing::internal::CaptureStdout();
  EXPECT_EQ(TriangulatePolygon(&request), kHalfEdgeNoMemory);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to allocate memory for triangularization\n");
  EXPECT_EQ(request.ready, 0);
  PolygonTriangle* t = nullptr;
  EXPECT_EQ(FirstTriangle(&request, &t), -1);
  // With one slot more the half-edges fit and the pair table does not.
  for (PoolHandle& h : fillers) PoolFree(&h);
  fillers.clear();
  LeavePoolSlots(3);
  // The request is not set up again: after a failure it can be cut once more as it stands, and the
  // last attempt below succeeds with 6 - 2 = 4 triangles.
  EXPECT_EQ(TriangulatePolygon(&request), -1);
  EXPECT_EQ(request.ready, 0);
  EXPECT_EQ(HalfEdgeBlocks.count, 0) << "the half-edges go back on failure";
  for (PoolHandle& h : fillers) PoolFree(&h);
  fillers.clear();
  EXPECT_EQ(TriangulatePolygon(&request), 0);
  EXPECT_EQ(request.count, 4);
}

TEST(GreedyTriangulationTest, TheEdgeTableHoldsThreeHPlusTwoNMinusThree) {
  ReleaseHalfEdgeBlocks();
  const Vector3 up{0, 0, 1};
  TriangulationSet set{};
  ASSERT_EQ(BeginTriangulation(&set, 4, 4, 0x40000, &up, 0), 0);
  // The capacity is the number of edges in a full triangulation, 2n - 3 with no holes. Four points
  // give 5: four sides and one diagonal.
  EXPECT_EQ(set.edgeCapacity, 5);
  std::int32_t index = 0;
  // Points are accepted only between BeginPoints and EndPoints; the edges below have their own
  // pair of calls.
  EXPECT_EQ(AddPoint(&set, &set.points[0], &index), -1) << "not adding points";
  ASSERT_EQ(BeginPoints(&set), 0);
  const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int k = 0; k < 4; ++k) {
    TriPoint p{};
    SetPointPosition(&p, &corners[k]);
    // The vertex number is a label apart from the point's index. Edges are added by index, 0 to 3,
    // and not by 10 to 13.
    SetPointVertex(&p, 10 + k);
    ASSERT_EQ(AddPoint(&set, &p, &index), 0);
  }
  EXPECT_EQ(AddPoint(&set, &set.points[0], &index), -1) << "full";
  ASSERT_EQ(EndPoints(&set), 0);
  ASSERT_EQ(BeginEdges(&set), 0);
  ASSERT_EQ(AddBoundaryEdge(&set, 0, 2, 1), 0);
  // A result of 1 means that the edge was refused for crossing another and not stored, unlike the
  // -1 of an error. The last argument turns the crossing test on, so the same edge goes in when it
  // is 0.
  EXPECT_EQ(AddBoundaryEdge(&set, 1, 3, 1), 1) << "crosses 0-2";
  EXPECT_EQ(AddBoundaryEdge(&set, 1, 3, 0), 0) << "unchecked";
  EXPECT_EQ(AddBoundaryEdge(&set, 0, 1, 1), 0);
  EXPECT_EQ(AddBoundaryEdge(&set, 1, 2, 1), 0);
  TriHalfEdge *arriving = nullptr, *leaving = nullptr;
  ASSERT_EQ(FindBoundaryEdges(&set.points[1], &arriving, &leaving), 0);
  EXPECT_EQ(arriving->origin, &set.points[0]);
  // A half-edge knows only its origin, so its end is read from the twin. Both 1-3 and 1-2 leave
  // point 1, and the one added last is returned.
  EXPECT_EQ(leaving->twin->origin, &set.points[2]) << "the newest leaving edge";
  // The edges stored are 0-2, 1-3, 0-1 and 1-2; the refused attempt took no place. Edge 2-3 fills
  // the fifth and last one, so 3-0 finds none.
  EXPECT_EQ(set.edgeCount, 4);
  EXPECT_EQ(AddBoundaryEdge(&set, 2, 3, 0), 0);
  EXPECT_EQ(AddBoundaryEdge(&set, 3, 0, 0), -1) << "the table is full";
  ASSERT_EQ(EndEdges(&set), 0);
  // The set's pools and the half-edge blocks are released separately, since the first call does
  // not stand in for the second.
  ReleaseTriangulationPools(&set);
  ReleaseHalfEdgeBlocks();

  ASSERT_EQ(BeginTriangulation(&set, 8, 8, 0x40000, &up, 1), 0);
  // With one hole and 8 points the capacity is 3 * 1 + 2 * 8 - 3 = 16: eight sides and eight
  // diagonals.
  EXPECT_EQ(set.edgeCapacity, 3 + 16 - 3);
  ReleaseTriangulationPools(&set);
}

}  // namespace
