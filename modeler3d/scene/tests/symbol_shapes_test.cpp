/*
 * Checks the polyline tables behind the light and camera symbols by building them once per test
 * and copying single kinds out. A shape is a vertex list, an index list into it, and a list of
 * polyline lengths that cuts the index list into runs. The tests pin the counts, a few vertices
 * with known positions, and what the copy does with unknown kinds and null buffers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "scene/symbol_shapes.h"

namespace {

class SymbolShapesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(BuildSymbolShapes(), 1); }

  struct Shape {
    SymbolShapeCounts counts{};
    // The buffers fit the largest kind in the tables: kind 2 has 66 vertices and 66 indices, and
    // kind 100 has 10 polylines.
    std::vector<Vector3> vertices = std::vector<Vector3>(66);
    std::vector<std::uint16_t> indices = std::vector<std::uint16_t>(66);
    std::vector<std::uint16_t> lengths = std::vector<std::uint16_t>(10);
  };
  static Shape Get(int kind) {
    Shape s;
    EXPECT_EQ(GetSymbolShape(kind, s.vertices.data(), s.indices.data(), s.lengths.data(), &s.counts), 1) << kind;
    return s;
  }
};

void ExpectNear(const Vector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-4);
  EXPECT_NEAR(v.y, y, 1e-4);
  EXPECT_NEAR(v.z, z, 1e-4);
}

TEST_F(SymbolShapesTest, CountsAndLengthsOfEachKind) {
  const struct {
    int kind;
    SymbolShapeCounts counts;
  } cases[] = {{0, {3, 36, 36}}, {1, {5, 46, 37}}, {2, {8, 66, 66}}, {100, {10, 56, 40}}, {256, {3, 36, 36}}};
  for (const auto& c : cases) {
    const Shape s = Get(c.kind);
    EXPECT_EQ(s.counts.polylines, c.counts.polylines) << c.kind;
    EXPECT_EQ(s.counts.indices, c.counts.indices) << c.kind;
    EXPECT_EQ(s.counts.vertices, c.counts.vertices) << c.kind;
    // The lengths must use up the index list exactly, or a walk over the polylines would stop
    // short or run past its end.
    EXPECT_EQ(std::accumulate(s.lengths.begin(), s.lengths.begin() + s.counts.polylines, 0), s.counts.indices);
    for (int i = 0; i < s.counts.indices; ++i) EXPECT_LT(s.indices[i], s.counts.vertices) << c.kind;
  }
}

TEST_F(SymbolShapesTest, UnknownKindsWriteNothing) {
  for (int kind : {3, 99, 101}) {
    // The odd starting values reveal a write: a refused kind must leave counts and buffers as they
    // were.
    SymbolShapeCounts counts{-7, -7, -7};
    std::uint16_t lengths[10] = {0xBEEF};
    EXPECT_EQ(GetSymbolShape(kind, nullptr, nullptr, lengths, &counts), 0) << kind;
    EXPECT_EQ(counts.polylines, -7);
    EXPECT_EQ(lengths[0], 0xBEEF);
  }
}

TEST_F(SymbolShapesTest, NullBuffersStillGiveCounts) {
  SymbolShapeCounts counts{};
  EXPECT_EQ(GetSymbolShape(2, nullptr, nullptr, nullptr, &counts), 1);
  EXPECT_EQ(counts.vertices, 66);
}

TEST_F(SymbolShapesTest, BulbCirclesHaveRadiusTen) {
  const Shape s = Get(0);
  ExpectNear(s.vertices[0], -5, 7.0711f, 5);
  // Vertices 12 and 24 are separate entries at the same point, with 50 + 0 + 50 = 100, the square
  // of the radius.
  ExpectNear(s.vertices[12], 7.0711f, 0, 7.0711f);
  ExpectNear(s.vertices[24], 7.0711f, 0, 7.0711f);
  for (int i = 0; i < 36; ++i) {
    const Vector3& v = s.vertices[i];
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 10.0, 1e-4) << i;
  }
}

TEST_F(SymbolShapesTest, NamedVerticesOfTheOtherSymbols) {
  const Shape distant = Get(1);
  ExpectNear(distant.vertices[28], 0, 20, 0);
  ExpectNear(distant.vertices[29], 3.8268f, -10, 9.2388f);
  // The last polyline takes 16 of the 46 indices, so it covers entries 30 to 45, the two ends
  // checked next.
  EXPECT_EQ(distant.lengths[4], 16);
  EXPECT_EQ(distant.indices[30], 8);
  EXPECT_EQ(distant.indices[45], 36);

  const Shape spot = Get(2);
  ExpectNear(spot.vertices[60], 0, 0, 0);
  ExpectNear(spot.vertices[65], 0, 1, 0);
  for (int i = 28; i <= 47; ++i) {
    EXPECT_NEAR(std::hypot(spot.vertices[i].x, spot.vertices[i].z), 1.0, 1e-5) << i;
    EXPECT_FLOAT_EQ(spot.vertices[i].y, 1.0f);
  }

  const Shape camera = Get(100);
  ExpectNear(camera.vertices[3], 0, 30, -10);
  ExpectNear(camera.vertices[15], 0, 30, -30);
  ExpectNear(camera.vertices[39], 10, -10, 8);
  // Kind 100 has 56 indices, so entries 52 to 55 are the end of the list.
  const std::uint16_t lastFace[] = {37, 38, 34, 33};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(camera.indices[52 + i], lastFace[i]);
}

}  // namespace
