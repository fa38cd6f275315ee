/*
 * Exercises editing of the scratch model, which is addressed as model -2, and the plane geometry
 * tests that work on its polygons. The fixture opens an empty scratch copy of a quad, and the
 * tests then build polygons corner by corner and read them back as lists of x values. Corners of
 * all polygons share one edge array in polygon order, so adding, deleting or moving corners in one
 * polygon shifts the others, and much of the checking is about that. Segment intersection needs no
 * model and is tested without the fixture.
 */
#include "animation/scratch_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "animation_fixture.h"
#include "geometry/model_store.h"
#include "geometry/scratch_model.h"
#include "model_builder.h"

namespace {

class ScratchEditTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    const BuiltModel quad = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
    ASSERT_GE(quad.model, 0);
    // Set on the source so that TheCopyStartsEmpty can show that the scratch copy does not take
    // this bit over.
    GetModelRecord(quad.model)->flags |= 0x4;
    // 0xFFFE is -2 as a 16-bit handle, the number used for the scratch model in the calls below.
    ASSERT_EQ(OpenScratchCopy(quad.model), 0xFFFE);
  }
  void TearDown() override {
    // The scratch model is closed while the base fixture's stores still exist.
    EndScratchModel();
    AnimationFixture::TearDown();
  }
  // A scratch polygon through new vertices at the given points.
  static std::int32_t AddPolygon(const std::vector<std::pair<float, float>>& points, std::uint32_t flags = 0) {
    std::int32_t polygon = -1;
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // polygon index.
    EXPECT_EQ(AppendScratchPolygon(&polygon), 1);
    for (const auto& [x, y] : points) {
      std::int32_t vertex = -1, edge = -1;
      EXPECT_EQ(AppendScratchVertex(&vertex, x, y, 0), 1);
      EXPECT_EQ(AppendPolygonCorner(polygon, &edge, static_cast<std::uint16_t>(vertex)), 1);
    }
    if (flags != 0) {
      ModelPolygon p;
      // Flags are changed on a copy of the record and written back whole, so the corner range set
      // up by the appends is kept.
      GetModelPolygonCopy(-2, polygon, &p);
      p.flags |= flags;
      SetModelPolygon(-2, polygon, &p);
    }
    return polygon;
  }
  static std::vector<float> CornersX(std::int32_t polygon) {
    std::int32_t first, count;
    EXPECT_TRUE(PolygonCorners(-2, polygon, &first, &count));
    std::vector<float> xs;
    for (std::int32_t i = 0; i < count; ++i) {
      ModelVertex v;
      GetCornerVertex(-2, first + i, &v);
      xs.push_back(v.x);
    }
    return xs;
  }
  static std::uint32_t Flags(std::int32_t polygon) {
    ModelPolygon p;
    GetModelPolygonCopy(-2, polygon, &p);
    return p.flags;
  }
};

TEST_F(ScratchEditTest, TheCopyStartsEmpty) {
  const ModelRecord* scratch = GetModelRecord(-2);
  EXPECT_EQ(scratch->polygonCount, 0);
  EXPECT_EQ(scratch->edgeCount, 0);
  EXPECT_EQ(scratch->vertexCount, 0);
  EXPECT_EQ(scratch->flags & 0x4, 0u);
  EXPECT_EQ(ScratchVertexCapacity, 16383);
  EXPECT_EQ(ScratchPolygonCapacity, 16383);
  EXPECT_EQ(ScratchEdgeCapacity, 65535);
}

TEST_F(ScratchEditTest, APolygonHoldsAtMost256Corners) {
  std::int32_t polygon;
  ASSERT_EQ(AppendScratchPolygon(&polygon), 1);
  std::int32_t edge = -1;
  // These take edges 0 to 254; the next corner gets 255 and is the last one accepted. All of them
  // name vertex 0, since only the corner count matters, and the refused 257th must leave both
  // counts at 256.
  for (int i = 0; i < 255; ++i) ASSERT_EQ(AppendPolygonCorner(polygon, &edge, 0), 1);
  EXPECT_EQ(AppendPolygonCorner(polygon, &edge, 0), 1);
  EXPECT_EQ(edge, 255);
  EXPECT_EQ(AppendPolygonCorner(polygon, &edge, 0), 0);
  std::int32_t first, count;
  ASSERT_TRUE(PolygonCorners(-2, polygon, &first, &count));
  EXPECT_EQ(count, 256);
  EXPECT_EQ(GetModelRecord(-2)->edgeCount, 256);
}

TEST_F(ScratchEditTest, CornersOfEarlierPolygonsPushLaterOnesUp) {
  const std::int32_t a = AddPolygon({{0, 0}, {1, 0}, {1, 1}});
  const std::int32_t b = AddPolygon({{5, 0}, {6, 0}, {6, 1}});
  std::int32_t edge;
  std::int32_t vertex;
  AppendScratchVertex(&vertex, 0.5f, 2, 0);
  // Polygon a owns edges 0 to 2 and b owns 3 to 5. The new corner of a takes edge 3 and b moves up
  // to 4 to 6, still with its own vertices. Deleting a then removes four of the seven edges, and b
  // becomes polygon 0.
  ASSERT_EQ(AppendPolygonCorner(a, &edge, static_cast<std::uint16_t>(vertex)), 1);
  EXPECT_EQ(edge, 3);
  EXPECT_EQ(CornersX(a), (std::vector<float>{0, 1, 1, 0.5f}));
  EXPECT_EQ(CornersX(b), (std::vector<float>{5, 6, 6}));
  ASSERT_EQ(DeleteScratchPolygon(a, 1), 1);
  EXPECT_EQ(GetModelRecord(-2)->polygonCount, 1);
  EXPECT_EQ(GetModelRecord(-2)->edgeCount, 3);
  EXPECT_EQ(CornersX(0), (std::vector<float>{5, 6, 6}));
  EXPECT_EQ(DeleteScratchPolygon(1, 1), 0);
}

TEST_F(ScratchEditTest, InsertingAtTheCountAppends) {
  AddPolygon({{0, 0}, {1, 0}, {1, 1}});
  ModelPolygon p{};
  // Of these two flags only the hole flag survives insertion, as the checks of Flags show.
  p.flags = kPolygonBit7 | kPolygonHole;
  ASSERT_EQ(InsertScratchPolygon(1, &p), 1);
  EXPECT_EQ(GetModelRecord(-2)->polygonCount, 2);
  EXPECT_EQ(Flags(1), kPolygonHole);
  ASSERT_EQ(InsertScratchPolygon(0, &p), 1);
  EXPECT_EQ(Flags(0), kPolygonHole);
  EXPECT_EQ(CornersX(1), (std::vector<float>{0, 1, 1}));
  // Three polygons exist by now, so 3 would still append, while 4 would leave a gap and is
  // refused.
  EXPECT_EQ(InsertScratchPolygon(4, &p), 0);
}

TEST_F(ScratchEditTest, WindingsAreNormalised) {
  const std::int32_t outerCcw = AddPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const std::int32_t holeCw = AddPolygon({{1, 1}, {1, 3}, {3, 3}, {3, 1}}, kPolygonHole | kPolygonClockwise);
  const std::int32_t holeCcw = AddPolygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, kPolygonHole);
  int winding = 0;
  ASSERT_EQ(GetPolygonWinding2D(-2, outerCcw, &winding), 1);
  EXPECT_EQ(winding, -1);
  // An outer polygon has to end up clockwise, winding 1 with the flag set, and a hole
  // counterclockwise with the flag clear. The clockwise hole has its corners reversed, so its x
  // values 1, 1, 3, 3 become 3, 3, 1, 1.
  ASSERT_EQ(NormalizeWindings(-2, 0, 2), 1);
  GetPolygonWinding2D(-2, outerCcw, &winding);
  EXPECT_EQ(winding, 1);
  EXPECT_NE(Flags(outerCcw) & kPolygonClockwise, 0u);
  EXPECT_EQ(CornersX(holeCw), (std::vector<float>{3, 3, 1, 1}));
  EXPECT_EQ(Flags(holeCw) & kPolygonClockwise, 0u);
  EXPECT_EQ(CornersX(holeCcw), (std::vector<float>{1, 3, 3, 1}));
  EXPECT_EQ(Flags(holeCcw) & kPolygonClockwise, 0u);
}

TEST_F(ScratchEditTest, ConvexityAndContainment) {
  const std::int32_t square = AddPolygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const std::int32_t ell = AddPolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // The corner at (1, 0) lies on a straight side and makes no turn, which must not count against
  // convexity.
  const std::int32_t collinear = AddPolygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
  EXPECT_EQ(IsPolygonConvex(-2, square), 1);
  EXPECT_EQ(IsPolygonConvex(-2, ell), -1);
  EXPECT_EQ(IsPolygonConvex(-2, collinear), 1);
  struct Case {
    float x, y;
    int result, winding;
  } cases[] = {{1, 1, 1, -1}, {3, 1, -1, 0}, {0, 0, -1, 0}, {1.5f, 1.5f, 1, -1}};
  for (const Case& c : cases) {
    int winding = 9;
    EXPECT_EQ(PointInPolygonByAngles(-2, c.x, c.y, 0, square, &winding), c.result) << c.x << "," << c.y;
    if (c.result == 1) {
      EXPECT_EQ(winding, c.winding);
    }
  }
  int winding = 9;
  // (1.5, 1.5) is inside the square but falls in the notch of the L shape.
  EXPECT_EQ(PointInPolygonByAngles(-2, 1.5f, 1.5f, 0, ell, &winding), -1);
  ASSERT_EQ(FindPolygonTurn(-2, ell, &winding), 1);
  EXPECT_EQ(winding, -1);
  int fits;
  std::int32_t polygons, edges, vertices;
  EstimateSplitSizes(-2, square, square, &fits, &polygons, &edges, &vertices);
  EXPECT_EQ(polygons, 2);
  EXPECT_EQ(edges, 15 + 4);
  EstimateSplitSizes(-2, ell, ell, &fits, &polygons, &edges, &vertices);
  EXPECT_EQ(polygons, (15 + 2) / 2);
  EXPECT_EQ(fits, 1);
}

TEST_F(ScratchEditTest, EdgeRunsMoveDown) {
  AddPolygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  // Moves the two corners at 4 down to 1 and pushes 1, 2, 3 up behind them. A move to a higher
  // place, as in the next call, is refused.
  ASSERT_EQ(MoveEdgeRange(-2, 4, 2, 1), 1);
  EXPECT_EQ(CornersX(0), (std::vector<float>{0, 4, 5, 1, 2, 3}));
  EXPECT_EQ(MoveEdgeRange(-2, 1, 2, 3), 0);
  // This one copies instead of rotating: corners 0 and 1 overwrite 4 and 5 and also stay where
  // they were.
  ASSERT_EQ(MoveScratchEdgeBlock(0, 1, 4), 1);
  EXPECT_EQ(CornersX(0), (std::vector<float>{0, 4, 5, 1, 0, 4}));
  ASSERT_EQ(ReversePolygonCorners(-2, 0), 1);
  EXPECT_EQ(CornersX(0), (std::vector<float>{4, 0, 1, 5, 4, 0}));
}

TEST(SegmentsIntersect2DTest, Outcomes) {
  struct Case {
    float s[8];
    int result;
  } cases[] = {
      {{0, 0, 2, 2, 0, 2, 2, 0}, 1},          // crossing in the middle of both
      {{0, 0, 1, 0, 1, -1, 1, 1}, 0},         // meets segment 1 at its end
      {{1, 0, 0, 0, 1, -1, 1, 1}, 0},         // ... at its start
      {{0, 0, 2, 0, 1, 0, 3, 0}, 2},          // collinear and overlapping
      {{0, 0, 2, 0, 1, 0, 1, 1}, 1},          // ends on the inside of segment 1
      {{0, 0, 1, 1, 3, 0, 4, 1}, 0},          // apart
      {{0, 0, 1, 0, 0, 1, 1, 1}, 0},          // parallel, apart
      {{0, 0, 2, 2, 1.5f, 0, 3, -1}, 0},      // extents overlap, no crossing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsIntersect2D(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7]), c.result)
        << c.s[0] << "," << c.s[1] << " " << c.s[2] << "," << c.s[3] << " / " << c.s[4] << "," << c.s[5] << " "
        << c.s[6] << "," << c.s[7];
  }
  EXPECT_EQ(SameSignTest(1.0f, 3), 1);
  EXPECT_EQ(SameSignTest(-1.0f, -3), 1);
  // INT32_MIN matches no sign although it is negative, and neither do negative zero and integer
  // zero.
  EXPECT_EQ(SameSignTest(-1.0f, INT32_MIN), 0);
  EXPECT_EQ(SameSignTest(-0.0f, -1), 0);
  EXPECT_EQ(SameSignTest(2.0f, 0), 0);
}

}  // namespace
