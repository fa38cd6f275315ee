/*
 * Cuts polygons of the scratch model along a line of constant x and checks the pieces by side,
 * area and count. Tests build polygons with AddPolygon, pass CutFaceGroup a first and last
 * polygon, and get back one range for each side, or kEmptyPolygonRange where a side has none. The
 * scratch model, reached as -2, is shared by the helpers and must be open before they run, which
 * SetUp sees to. Where a face is split, the right pieces start at the original index and the left
 * ones follow.
 */
#include "animation/face_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "animation/scratch_edit.h"
#include "animation_fixture.h"
#include "geometry/model_store.h"
#include "geometry/scratch_model.h"
#include "geometry/vector_records.h"
#include "render/map_fixed.h"
#include "model_builder.h"

namespace {

class FaceCutTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    const BuiltModel quad = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
    ASSERT_GE(quad.model, 0);
    ASSERT_EQ(OpenScratchCopy(quad.model), 0xFFFE);
  }
  void TearDown() override {
    EndScratchModel();
    AnimationFixture::TearDown();
  }
  // Appends a polygon with a new vertex for each point, none shared, at z = 0. Flags are added to
  // those already set, and the copy must be written back to take effect.
  static std::int32_t AddPolygon(const std::vector<std::pair<float, float>>& points, std::uint32_t flags = 0) {
    std::int32_t polygon = -1;
    EXPECT_EQ(AppendScratchPolygon(&polygon), 1);
    for (const auto& [x, y] : points) {
      std::int32_t vertex = -1, edge = -1;
      EXPECT_EQ(AppendScratchVertex(&vertex, x, y, 0), 1);
      EXPECT_EQ(AppendPolygonCorner(polygon, &edge, static_cast<std::uint16_t>(vertex)), 1);
    }
    ModelPolygon p;
    GetModelPolygonCopy(-2, polygon, &p);
    p.flags |= flags;
    SetModelPolygon(-2, polygon, &p);
    return polygon;
  }
  // Codes 104, 105 and 106 give the polygon, edge and vertex counts.
  static std::int32_t Count(int code) {
    std::int32_t n = 0;
    GetModelAttr(-2, code, &n);
    return n;
  }
  // Every corner of a polygon lies on one side of x (or on it).
  static bool OnSide(std::int32_t polygon, float x, int side) {
    std::int32_t first, count;
    if (!PolygonCorners(-2, polygon, &first, &count) || count < 3) return false;
    for (std::int32_t i = 0; i < count; ++i) {
      ModelVertex v;
      GetCornerVertex(-2, first + i, &v);
      // side is 1 or -1, so one comparison serves both: with x = 0.5 and side -1 a corner at 2
      // gives -1.5 and fails.
      if ((v.x - x) * side < -kCutTolerance) return false;
    }
    return true;
  }
  static double Area(std::int32_t polygon) {
    std::int32_t first, count;
    PolygonCorners(-2, polygon, &first, &count);
    double sum = 0.0;
    for (std::int32_t i = 0; i < count; ++i) {
      ModelVertex a, b;
      GetCornerVertex(-2, first + i, &a);
      GetCornerVertex(-2, first + (i + 1) % count, &b);
      // Shoelace sum over x and y; the next corner wraps round to the first, and the absolute
      // value at the end makes the winding irrelevant.
      sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(sum) / 2.0;
  }
  static std::uint32_t Flags(std::int32_t polygon) {
    ModelPolygon p;
    GetModelPolygonCopy(-2, polygon, &p);
    return p.flags;
  }
  std::int16_t lf = 0, ll = 0, rf = 0, rl = 0;
};

TEST_F(FaceCutTest, FacesOnOneSideComeBackWhole) {
  const std::int32_t p = AddPolygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
  // At 2.0005 the corners at x = 2 are within the tolerance, so the square counts as wholly left
  // and gains no vertices.
  for (float x : {5.0f, -5.0f, 2.0005f}) {
    const std::int32_t vertices = Count(106);
    ASSERT_EQ(CutFaceGroup(-2, static_cast<std::int16_t>(p), static_cast<std::int16_t>(p), x, &lf, &ll, &rf, &rl), 1);
    if (x > 0) {
      EXPECT_EQ(lf, p) << x;
      EXPECT_EQ(ll, p) << x;
      EXPECT_EQ(rf, kEmptyPolygonRange) << x;
    } else {
      EXPECT_EQ(rf, p) << x;
      EXPECT_EQ(lf, kEmptyPolygonRange) << x;
    }
    EXPECT_EQ(Count(106), vertices) << x;
  }
  ASSERT_EQ(CutFaceGroup(-2, kEmptyPolygonRange, kEmptyPolygonRange, 1.0f, &lf, &ll, &rf, &rl), 1);
  EXPECT_EQ(lf, kEmptyPolygonRange);
}

TEST_F(FaceCutTest, ACrossedSquareBecomesALeftAndARightPiece) {
  const std::int32_t p = AddPolygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
  const std::int32_t vertices = Count(106);
  ASSERT_EQ(CutFaceGroup(-2, static_cast<std::int16_t>(p), static_cast<std::int16_t>(p), 0.5f, &lf, &ll, &rf, &rl), 1);
  ASSERT_EQ(rf, p);
  ASSERT_EQ(rl, p);
  ASSERT_EQ(lf, p + 1);
  ASSERT_EQ(ll, p + 1);
  // One polygon more than before: the right piece reuses p and the left one is appended. The cut
  // crosses the top and bottom edges, adding two vertices.
  EXPECT_EQ(Count(104), p + 2);
  EXPECT_EQ(Count(106), vertices + 2);
  EXPECT_TRUE(OnSide(rf, 0.5f, 1));
  EXPECT_TRUE(OnSide(lf, 0.5f, -1));
  EXPECT_NEAR(Area(rf), 3.0, 1e-5);
  EXPECT_NEAR(Area(lf), 1.0, 1e-5);
}

TEST_F(FaceCutTest, ACornerNearTheLineCountsAsOnIt) {
  // The corner at x = 1.0005 lies within the tolerance of the line x = 1.
  const std::int32_t p = AddPolygon({{0, 0}, {0, 2}, {1.0005f, 3}, {2, 2}, {2, 0}});
  const std::int32_t vertices = Count(106);
  ASSERT_EQ(CutFaceGroup(-2, static_cast<std::int16_t>(p), static_cast<std::int16_t>(p), 1.0f, &lf, &ll, &rf, &rl), 1);
  ASSERT_NE(rf, kEmptyPolygonRange);
  ASSERT_NE(lf, kEmptyPolygonRange);
  // One new vertex where the bottom edge crosses; none at the corner.
  EXPECT_EQ(Count(106), vertices + 1);
  // The square has 4 and the peak above it 2 x 1 / 2 = 1, which makes 5 in total.
  EXPECT_NEAR(Area(rf) + Area(lf), 5.0, 1e-3);
}

TEST_F(FaceCutTest, AHoleFollowsThePieceThatHoldsIt) {
  const std::int32_t p = AddPolygon({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
  AddPolygon({{3, 1}, {3.5f, 1}, {3.5f, 2}, {3, 2}}, kPolygonHole);
  // The range covers the face and its hole. The hole lies at x 3 to 3.5, right of the line, so it
  // stays at p + 1 and the left piece comes at p + 2.
  ASSERT_EQ(CutFaceGroup(-2, static_cast<std::int16_t>(p), static_cast<std::int16_t>(p + 1), 2.0f, &lf, &ll, &rf, &rl), 1);
  ASSERT_EQ(rf, p);
  ASSERT_EQ(rl, p + 1);
  EXPECT_EQ(Flags(rf) & kPolygonHole, 0u);
  EXPECT_NE(Flags(rl) & kPolygonHole, 0u);
  EXPECT_EQ(lf, p + 2);
  EXPECT_EQ(ll, p + 2);
  EXPECT_NEAR(Area(rl), 0.5, 1e-5);
}

TEST_F(FaceCutTest, AUCutThroughBothArmsGivesTwoRightPiecesAndOneLeft) {
  // A U opening to the right: arms from y 0..1 and 3..4, joined at x 0..1.
  const std::int32_t p = AddPolygon({{0, 0}, {0, 4}, {4, 4}, {4, 3}, {1, 3}, {1, 1}, {4, 1}, {4, 0}});
  ASSERT_EQ(CutFaceGroup(-2, static_cast<std::int16_t>(p), static_cast<std::int16_t>(p), 2.0f, &lf, &ll, &rf, &rl), 1);
  ASSERT_NE(rf, kEmptyPolygonRange);
  EXPECT_EQ(rl - rf + 1, 2);
  ASSERT_NE(lf, kEmptyPolygonRange);
  EXPECT_EQ(ll - lf + 1, 1);
  EXPECT_NEAR(Area(rf), 2.0, 1e-5);
  EXPECT_NEAR(Area(rl), 2.0, 1e-5);
  // Left of x = 2 lies the 1 x 4 upright plus two arm stubs of 1 x 1: 4 + 2 = 6.
  EXPECT_NEAR(Area(lf), 6.0, 1e-5);
  EXPECT_TRUE(OnSide(lf, 2.0f, -1));
}

TEST_F(FaceCutTest, TooManyCrossingsFailWithoutSpilling) {
  // Every edge of a zigzag crosses the line: n corners give 2 n crossing entries.
  for (int corners : {254, 256}) {
    std::vector<std::pair<float, float>> zigzag;
    for (int i = 0; i < corners; ++i) zigzag.push_back({i % 2 == 0 ? 0.0f : 2.0f, static_cast<float>(i)});
    const std::int32_t p = AddPolygon(zigzag);
    const std::int32_t polygons = Count(104), edges = Count(105), vertices = Count(106);
    const int result = CutFaceGroup(-2, static_cast<std::int16_t>(p), static_cast<std::int16_t>(p), 1.0f, &lf, &ll, &rf, &rl);
    if (corners == 254) {
      EXPECT_EQ(result, 1);
      EXPECT_NE(rf, kEmptyPolygonRange);
      EXPECT_NE(lf, kEmptyPolygonRange);
      while (Count(104) > p) ASSERT_EQ(DeleteScratchPolygon(Count(104) - 1, 1), 1);
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(Count(104), polygons);
      EXPECT_EQ(Count(105), edges);
      EXPECT_EQ(Count(106), vertices);
    }
  }
}

TEST_F(FaceCutTest, CornerVectorsAreInterpolatedWhereEdgesCross) {
  const std::int32_t p = AddPolygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}}, kPolygonCornerVectors);
  ModelPolygon polygon;
  GetModelPolygonCopy(-2, p, &polygon);
  polygon.vectorsPerSide = 1;
  SetModelPolygon(-2, p, &polygon);
  // Each corner's vector holds its own x and y as 16.16 words.
  std::int32_t first, count;
  ASSERT_TRUE(PolygonCorners(-2, p, &first, &count));
  for (std::int32_t i = 0; i < count; ++i) {
    ModelEdge e;
    GetModelEdgeCopy(-2, first + i, &e);
    ModelVertex v;
    GetModelVertexCopy(-2, e.vertex, &v);
    std::int32_t index = 0;
    ASSERT_EQ(AllocCornerVectors(p, &index), 1);
    // A vector equal to its corner's position makes the check simple: interpolated correctly, the
    // vector at a crossing equals the new vertex's x and y.
    const float values[3] = {v.x, v.y, 0.0f};
    std::uint32_t words[3];
    PackFixed3(values, words);
    ModelNormal n;
    std::memcpy(&n, words, sizeof n);
    ASSERT_EQ(SetModelNormal(-2, index, &n), 0);
    e.vectorIndex = index;
    SetModelEdge(-2, first + i, &e);
  }
  ASSERT_EQ(CutFaceGroup(-2, static_cast<std::int16_t>(p), static_cast<std::int16_t>(p), 0.5f, &lf, &ll, &rf, &rl), 1);
  int corners = 0;
  // Running from the start of the right range to the end of the left one covers both, since the
  // left piece directly follows.
  for (std::int32_t q = rf; q <= ll; ++q) {
    ASSERT_TRUE(PolygonCorners(-2, q, &first, &count));
    for (std::int32_t i = 0; i < count; ++i, ++corners) {
      ModelEdge e;
      GetModelEdgeCopy(-2, first + i, &e);
      ModelVertex v;
      GetModelVertexCopy(-2, e.vertex, &v);
      ModelNormal n;
      ASSERT_EQ(GetModelNormalCopy(-2, e.vectorIndex, &n), 0);
      std::uint32_t words[3];
      std::memcpy(words, &n, sizeof words);
      float values[3];
      UnpackFixed3(values, words);
      EXPECT_NEAR(values[0], v.x, 1e-4f);
      EXPECT_NEAR(values[1], v.y, 1e-4f);
    }
  }
  // Two pieces of four corners: the four old ones, plus two crossing points that belong to both
  // pieces.
  EXPECT_EQ(corners, 8);
  EXPECT_EQ(Count(116), 8);
}

}  // namespace
