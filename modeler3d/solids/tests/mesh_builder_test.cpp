/*
 * Feeds rings of points to a MeshBuilder and checks the polygons, flags, colours and objects that
 * Build makes of them. A ring goes in by opening a contour, adding its points and closing it, and
 * the result of Build is then found through the current object handle. Filled outlines come out
 * clockwise and holes counter-clockwise, so signed areas are negative where the shape is filled
 * and the tests flip the sign to add them up. Overlapping rings are compared with Clipper's
 * non-zero union of the same rings. A few tests work on a single contour without building
 * anything.
 */
#include <gtest/gtest.h>

#include <clipper.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/model_store.h"
#include "glyph_rings.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "recording_services.h"
#include "solids/mesh_builder.h"

namespace {

using Ring = std::vector<MeshPoint>;

// Counter-clockwise from the lower left corner. Swapping corners 1 and 3 turns the winding round
// but keeps the starting point.
Ring Square(float x0, float y0, float size, bool clockwise = false) {
  Ring r = {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
  if (clockwise) std::swap(r[1], r[3]);
  return r;
}

// A failed ASSERT returns from this helper only, not from the calling test, and needs the helper
// to return void.
void AddRing(MeshBuilder& b, const Ring& ring) {
  ASSERT_EQ(b.BeginContour(), 0);
  for (const MeshPoint& p : ring) ASSERT_EQ(b.AddPoint(p), 0);
  ASSERT_EQ(b.EndContour(), 0);
}

// Twice the signed area of polygon i of the model (counter-clockwise positive).
double PolygonArea(std::int16_t model, std::int32_t polygon) {
  std::int32_t first = 0;
  // The first edge is found by adding the side counts of the polygons before this one, which
  // relies on edges being stored polygon after polygon without gaps.
  for (std::int32_t i = 0; i < polygon; ++i) first += GetModelPolygon(model, i)->sideCount;
  const std::int32_t n = GetModelPolygon(model, polygon)->sideCount;
  double s = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const ModelVertex& a = *GetModelVertex(model, GetModelEdge(model, first + i)->vertex);
    const ModelVertex& b = *GetModelVertex(model, GetModelEdge(model, first + (i + 1) % n)->vertex);
    s += double{a.x} * b.y - double{b.x} * a.y;
  }
  // The halved sum is the signed area itself: a clockwise 10 x 10 square gives -100.
  return s / 2;
}

class MeshBuilderTest : public GeometryFixture {
 protected:
  // Grouping sets the world reference, which other tests' world matrices read.
  void TearDown() override {
    WorldReferenceObject = -1;
    GeometryFixture::TearDown();
  }
};

TEST_F(MeshBuilderTest, ASquareWithASquareInsideIsOneObjectWithAHole) {
  MeshBuilder b;
  AddRing(b, Square(0, 0, 10));
  AddRing(b, Square(3, 3, 4));
  // The first argument ends up in the model's byteValue. The second, 0 here, asks for one object
  // holding all the outlines; 1 asks for one object per outline.
  ASSERT_EQ(b.Build(17, 0), 0);
  const std::int16_t object = CurrentObjectHandle;
  ASSERT_GE(object, 0);
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  const ModelRecord* record = GetModelRecord(model);
  EXPECT_EQ(record->polygonCount, 2);
  EXPECT_EQ(record->vertexCount, 8);
  EXPECT_EQ(record->edgeCount, 8);
  EXPECT_EQ(record->byteValue, 17);
  EXPECT_EQ(GetModelPolygon(model, 0)->flags, 0x40u);
  // The low five bits hold 2 for a hole, and 0x40 is set on filled outlines only.
  EXPECT_EQ(GetModelPolygon(model, 1)->flags & 0x1F, 2u);
  EXPECT_EQ(GetModelPolygon(model, 1)->flags & 0x40, 0u);
  // Outer clockwise, hole counter-clockwise.
  EXPECT_NEAR(PolygonArea(model, 0), -100, 1e-4);
  EXPECT_NEAR(PolygonArea(model, 1), 16, 1e-4);
}

TEST_F(MeshBuilderTest, ThreeNestedSquaresKeepTheInnermostAsAnIsland) {
  MeshBuilder b;
  // The rings go in as inner, outer, middle and with mixed winding, yet the polygons come out from
  // the outside in and rewound by nesting: filled -100, hole 36, filled -4.
  AddRing(b, Square(4, 4, 2));
  AddRing(b, Square(0, 0, 10, true));
  AddRing(b, Square(2, 2, 6));
  ASSERT_EQ(b.Build(17, 0), 0);
  const std::int16_t model = GetObjectRecord(CurrentObjectHandle)->dataIndex;
  ASSERT_EQ(GetModelRecord(model)->polygonCount, 3);
  EXPECT_NEAR(PolygonArea(model, 0), -100, 1e-4);
  EXPECT_EQ(GetModelPolygon(model, 1)->flags, 2u);
  EXPECT_NEAR(PolygonArea(model, 1), 36, 1e-4);
  EXPECT_EQ(GetModelPolygon(model, 2)->flags, 0x40u);
  EXPECT_NEAR(PolygonArea(model, 2), -4, 1e-4);
}

TEST_F(MeshBuilderTest, OneObjectPerOutlineGoesUnderANewGroup) {
  const std::uint8_t red[4] = {200, 10, 20, 1};
  MeshBuilder b(red);
  AddRing(b, Square(0, 0, 10));
  AddRing(b, Square(2, 2, 3));
  // This square lies apart from the other two, so there are two outlines. The first takes the
  // square inside it as a hole, which gives polygon counts of 2 and 1.
  AddRing(b, Square(20, 0, 10));
  ASSERT_EQ(b.Build(17, 1), 0);
  const std::int16_t group = CurrentObjectHandle;
  ASSERT_GE(group, 0);
  EXPECT_EQ(ObjectKind(*GetObjectRecord(group)), kKindGroup);
  std::vector<std::int16_t> children;
  // The children form a linked list through nextSibling that ends at -1.
  for (std::int16_t c = GetObjectRecord(group)->firstChild; c != -1; c = GetObjectRecord(c)->nextSibling)
    children.push_back(c);
  ASSERT_EQ(children.size(), 2u);
  std::vector<int> polygons;
  for (std::int16_t c : children) {
    EXPECT_EQ(GetObjectRecord(c)->color[0], 200);
    EXPECT_EQ(GetObjectRecord(c)->color[3], 1);
    polygons.push_back(GetModelRecord(GetObjectRecord(c)->dataIndex)->polygonCount);
  }
  // Sorted so that the order of the siblings under the group does not matter.
  std::sort(polygons.begin(), polygons.end());
  EXPECT_EQ(polygons, (std::vector<int>{1, 2}));
}

TEST_F(MeshBuilderTest, ShortContoursBuildNothing) {
  MeshBuilder empty;
  // Without any contour Build answers 9. Contours of one or two points are different: they are
  // accepted, Build succeeds with 0, and no object is added.
  EXPECT_EQ(empty.Build(17, 0), 9);
  const std::uint32_t objects = ObjectTable.count;
  MeshBuilder b;
  AddRing(b, {{0, 0, 0}});
  AddRing(b, {{5, 0, 0}, {6, 1, 0}});
  EXPECT_EQ(b.Build(17, 0), 0);
  EXPECT_EQ(ObjectTable.count, objects);
}

TEST_F(MeshBuilderTest, AVertexTheScratchModelRefusesDiscardsTheModel) {
  MeshBuilder b;
  ASSERT_EQ(b.BeginContour(), 0);
  // The points are spread round a circle of radius 100, ten more than the scratch model's limit,
  // so that it must refuse a vertex partway through the build.
  const int n = kScratchModelLimit + 10;
  for (int i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
    ASSERT_EQ(b.AddPoint({100 * std::cos(a), 100 * std::sin(a), 0}), 0);
  }
  const std::uint32_t objects = ObjectTable.count;
  EXPECT_EQ(b.Build(17, 0), 1);
  EXPECT_EQ(ObjectTable.count, objects);
  // Getting the scratch model again shows that the failed build gave it back. This Begin needs its
  // own End.
  std::uint16_t v, e, p;
  EXPECT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  EndScratchModel();
}

TEST_F(MeshBuilderTest, ContourAccessorsAnswerNineForAMissingContour) {
  MeshBuilder b;
  MeshPoint p{};
  EXPECT_EQ(b.GetPoint(0, &p), 9);
  EXPECT_EQ(b.AddPoint({1, 2, 3}), 9);
  std::unique_ptr<MeshPoint[]> copy;
  std::int32_t count = 0;
  EXPECT_EQ(b.CopyContour(0, &copy, &count), 9);
  AddRing(b, Square(0, 0, 1));
  AddRing(b, {{7, 8, 9}});
  EXPECT_EQ(b.ContourCount(), 2);
  // Contour 0 is the newest, so GetPoint reads the single point (7, 8, 9) and index 1 is past its
  // end. The older square is contour 1.
  ASSERT_EQ(b.GetPoint(0, &p), 0);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(b.GetPoint(1, &p), 9);
  ASSERT_EQ(b.CopyContour(1, &copy, &count), 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(copy[2].x, 1);
  // The point belongs to the older contour, so the search goes beyond the newest one. The second
  // argument is the tolerance: 0.005 off misses at 0 and matches at 0.01.
  EXPECT_EQ(b.HasPoint({1, 1, 0}, 0), 1);
  EXPECT_EQ(b.HasPoint({1.005f, 1, 0}, 0), 0);
  EXPECT_EQ(b.HasPoint({1.005f, 1, 0}, 0.01f), 1);
  b.DropContour();
  EXPECT_EQ(b.ContourCount(), 1);
}

TEST_F(MeshBuilderTest, ContainmentCountsRayCrossings) {
  MeshContour square, inside, outside;
  for (const MeshPoint& p : Square(0, 0, 10)) square.AppendPoint(p);
  // Only the first point of the other contour is tested. A ray from inside the square crosses its
  // boundary an odd number of times, one from outside an even number.
  inside.AppendPoint({5, 5, 0});
  outside.AppendPoint({15, 5, 0});
  EXPECT_TRUE(square.ContainsFirstPointOf(inside));
  EXPECT_FALSE(square.ContainsFirstPointOf(outside));
  EXPECT_FALSE(square.IsClockwise());
  square.Reverse();
  EXPECT_TRUE(square.IsClockwise());
  // Reverse keeps point 0 in place and turns the rest round, so point 1 is now the old last corner
  // (0, 10).
  EXPECT_EQ(square.GetPoint(0).x, 0);
  EXPECT_EQ(square.GetPoint(1).y, 10);
}

TEST_F(MeshBuilderTest, SimplifyRefusesAnOpenContourAndThinsAClosedOne) {
  MeshContour open;
  open.AppendPoint({0, 0, 0});
  open.AppendPoint({2, 0, 0});
  open.AppendPoint({4, 0, 0});
  // The last point is 4 units from the first, so the contour does not count as closed.
  EXPECT_EQ(open.Simplify(), 0);

  // A 20-pixel square walked in single steps, back to its start.
  MeshContour walk;
  // The four loops give 20 + 20 + 20 + 21 = 81 points. The last loop runs down to 0 so that the
  // walk ends on its starting point (0, 0).
  for (int i = 0; i < 20; ++i) walk.AppendPoint({static_cast<float>(i), 0, 0});
  for (int i = 0; i < 20; ++i) walk.AppendPoint({20, static_cast<float>(i), 0});
  for (int i = 20; i > 0; --i) walk.AppendPoint({static_cast<float>(i), 20, 0});
  for (int i = 20; i >= 0; --i) walk.AppendPoint({0, static_cast<float>(i), 0});
  ASSERT_EQ(walk.Simplify(), 1);
  EXPECT_LT(walk.pointCount, 12);
  EXPECT_GE(walk.pointCount, 4);
}

// Outer boundaries, holes and area of a non-zero union.
struct UnionShape {
  int outers = 0;
  int holes = 0;
  double area = 0;
};

// Clipper's non-zero union of the rings.
UnionShape ClipperUnion(const std::vector<Ring>& rings) {
  // Clipper works on integers, so coordinates are rounded to steps of 0.0001. Areas then have to
  // be divided by the scale squared.
  constexpr double kScale = 1e4;
  ClipperLib::Paths paths;
  for (const Ring& r : rings) {
    ClipperLib::Path path;
    for (const MeshPoint& p : r) path.emplace_back(std::llround(p.x * kScale), std::llround(p.y * kScale));
    paths.push_back(path);
  }
  ClipperLib::Clipper clipper;
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::Paths out;
  clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  UnionShape shape;
  for (const ClipperLib::Path& p : out) {
    const double area = ClipperLib::Area(p) / (kScale * kScale);
    // The conditional picks which counter to raise. Clipper gives outer boundaries a positive area
    // and holes a negative one, so the plain sum is the filled area.
    ++(area > 0 ? shape.outers : shape.holes);
    shape.area += area;
  }
  return shape;
}

// What Build made of the rings: outer boundaries (islands included), holes
// and the filled area.
UnionShape BuiltShape(const std::vector<Ring>& rings) {
  MeshBuilder b;
  for (const Ring& r : rings) AddRing(b, r);
  EXPECT_EQ(b.Build(17, 0), 0);
  const std::int16_t model = GetObjectRecord(CurrentObjectHandle)->dataIndex;
  UnionShape shape;
  for (int p = 0; p < GetModelRecord(model)->polygonCount; ++p) {
    // Islands inside holes count as outers, as they do in Clipper's result.
    const bool hole = (GetModelPolygon(model, p)->flags & 0x1F) == 2;
    ++(hole ? shape.holes : shape.outers);
    // Subtracting turns the clockwise outlines positive: -100 and a hole of 16 add up to 84.
    shape.area -= PolygonArea(model, p);
  }
  return shape;
}

// The rings of two glyphs at 72 points, curves in 8 steps, the second moved
// right by the offset times the first's width.
std::vector<Ring> GlyphPair(const std::string& font, char first, char second, float offset) {
  double width = 0;
  std::vector<Ring> rings = glyph_rings::CharacterRings(font, static_cast<unsigned char>(first), 72, 8, &width);
  std::vector<Ring> moved = glyph_rings::CharacterRings(font, static_cast<unsigned char>(second), 72, 8);
  // The shift must come before the two sets are joined, or the first glyph would move as well.
  // With a width of 50 and an offset of 0.5 the second moves 25 to the right.
  for (Ring& r : moved)
    for (MeshPoint& p : r) p.x += static_cast<float>(offset * width);
  rings.insert(rings.end(), moved.begin(), moved.end());
  return rings;
}

TEST_F(MeshBuilderTest, OverlappingGlyphsFillTheirNonZeroUnionAsClipperDoes) {
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string liberation = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
  struct Case {
    // A reference, so the two path strings above have to outlive the table of cases.
    const std::string& font;
    char first, second;
    float offset;  // the second glyph's shift, in widths of the first
  };
  const Case cases[] = {
      {dejaVu, 'O', 'B', 0.45f}, {dejaVu, 'O', 'O', 0.5f},  {dejaVu, 'O', 'O', 0.2f},  {dejaVu, 'B', '8', 0.3f},
      {dejaVu, 'A', '%', 0.6f},  {dejaVu, '@', 'O', 0.25f}, {liberation, '8', '@', 0.3f}, {liberation, 'B', 'O', 0.5f},
      {liberation, '%', 'A', 0.4f}, {liberation, '@', '@', 0.1f},
  };
  for (const Case& c : cases) {
    const std::vector<Ring> rings = GlyphPair(c.font, c.first, c.second, c.offset);
    ASSERT_FALSE(rings.empty()) << c.font;
    const UnionShape ours = BuiltShape(rings), clipper = ClipperUnion(rings);
    const std::string label = std::string{c.first} + c.second + " at " + std::to_string(c.offset);
    EXPECT_EQ(ours.outers, clipper.outers) << label;
    EXPECT_EQ(ours.holes, clipper.holes) << label;
    // The counts must agree exactly, but the area may differ by a thousandth of Clipper's.
    EXPECT_NEAR(ours.area, clipper.area, clipper.area * 0.001) << label;
  }
}

// Contours that do not cross keep what the builder always made of them,
// whichever way they wind: a ring and a square beside it.
TEST_F(MeshBuilderTest, ContoursThatDoNotCrossKeepTheirOwnPoints) {
  MeshBuilder b;
  AddRing(b, Square(0, 0, 10));
  AddRing(b, Square(3, 3, 4));
  // This square's left side lies on the right side of the first. Touching is not crossing, so all
  // three contours stay apart.
  AddRing(b, Square(10, 0, 5, true));
  EXPECT_EQ(b.MergeOverlappingContours(), 0);
  ASSERT_EQ(b.ContourCount(), 3);
  EXPECT_EQ(b.Contour(0)->GetPoint(1).x, 10);
  EXPECT_EQ(b.Contour(0)->GetPoint(1).y, 5);
  EXPECT_EQ(b.Contour(2)->GetPoint(2).x, 10);
}

TEST_F(MeshBuilderTest, OverlappingContoursFillTheirNonZeroUnion) {
  const std::vector<std::vector<Ring>> cases = {
      {Square(0, 0, 10), Square(5, 5, 10)},
      // Two L-shaped strokes that close a hole between them.
      {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {3, 3, 0}, {3, 10, 0}, {0, 10, 0}},
       {{10, 10, 0}, {-1, 10, 0}, {-1, 7, 0}, {7, 7, 0}, {7, -1, 0}, {10, -1, 0}}},
  };
  for (const auto& rings : cases) {
    MeshBuilder b;
    for (const Ring& r : rings) {
      // Rings are wound the same way before they are added, because under the non-zero rule
      // opposite windings can cancel where they overlap. A negative shoelace sum means clockwise.
      Ring ccw = r;
      double s = 0;
      for (std::size_t i = 0; i < r.size(); ++i)
        s += double{r[i].x} * r[(i + 1) % r.size()].y - double{r[(i + 1) % r.size()].x} * r[i].y;
      if (s < 0) std::reverse(ccw.begin(), ccw.end());
      AddRing(b, ccw);
    }
    ASSERT_EQ(b.Build(17, 0), 0);
    const std::int16_t model = GetObjectRecord(CurrentObjectHandle)->dataIndex;
    double area = 0;
    for (int p = 0; p < GetModelRecord(model)->polygonCount; ++p) area -= PolygonArea(model, p);
    // The two squares fill 100 + 100 - 25 = 175. The strokes fill 51 + 57 - 18 = 90, and the 4 x 4
    // hole they enclose must stay empty.
    EXPECT_NEAR(area, ClipperUnion(rings).area, 1e-3);
  }
}

}  // namespace
