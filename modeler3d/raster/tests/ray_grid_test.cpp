// The ray tracer's triangles, its uniform grid and the colour vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "raster/ray_grid.h"
#include "raster/raster_memory.h"
#include "recording_services.h"

namespace {

class RayGridTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
  }
  void TearDown() override {
    ResetFrameTables();
    ReleaseDepthRows();
    GeometryFixture::TearDown();
  }
  RayTriangle* Triangle(const float a[3], const float b[3], const float c[3]) {
    RayTriangle* t = AllocRayTriangle();
    *t = RayTriangle{};
    for (int k = 0; k < 3; ++k) {
      t->a[k] = a[k];
      t->b[k] = b[k];
      t->c[k] = c[k];
    }
    EXPECT_EQ(SetupRayTriangle(t), 0);
    return t;
  }
  bool Holds(const RayGrid& grid, int ix, int iy, int iz, const RayTriangle* t) const {
    for (const GridLink* l = grid.table[(iz * grid.cells[1] + iy) * grid.cells[0] + ix]; l; l = l->next)
      if (l->item == t) return true;
    return false;
  }
};

TEST_F(RayGridTest, TrianglePlaneWeightsAndClamping) {
  const float a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 2, 0};
  const RayTriangle* t = Triangle(a, b, c);
  EXPECT_FLOAT_EQ(t->n[2], 4) << "twice the area";
  EXPECT_EQ(t->axis, 2);
  const double o[3] = {0.5, 0.5, 5}, down[3] = {0, 0, -1};
  RayHit hit{};
  ASSERT_EQ(IntersectRayTriangle(*t, o, down, 0, 10, &hit), 1);
  EXPECT_DOUBLE_EQ(hit.t, 5);
  EXPECT_NEAR(hit.weight[0], 0.5, 1e-12);
  EXPECT_NEAR(hit.weight[1], 0.25, 1e-12);
  EXPECT_NEAR(hit.weight[2], 0.25, 1e-12);
  EXPECT_EQ(IntersectRayTriangle(*t, o, down, 0, 4.9, &hit), 0) << "beyond the largest parameter";
  const double sideways[3] = {1, 0, 0};
  EXPECT_EQ(IntersectRayTriangle(*t, o, sideways, 0, 10, &hit), 0) << "parallel to the plane";
  const double outside[3] = {3, 3, 5};
  EXPECT_EQ(IntersectRayTriangle(*t, outside, down, 0, 10, &hit), 0);

  const struct {
    double point[3];
    double weight[3];
  } cases[] = {
      {{0.5, 0.5, 0}, {0.5, 0.25, 0.25}},  // inside stays
      {{-1, 0.5, 0}, {1, 0, 0}},           // b's weight below 0: held at 0, a's at 1
      {{3, 3, 0}, {0, 1, 0}},              // a's weight below 0
      {{5, -1, 0}, {0, 1, 0}},             // far past b
      {{1, -1, 0}, {0.75, 0.25, 0}},       // c's weight below 0: onto the edge a-b
  };
  for (const auto& c : cases) {
    double w[3];
    ClampedBarycentric(*t, c.point, w);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(w[k], c.weight[k], 1e-12) << c.point[0] << "," << c.point[1] << " " << k;
  }
  RayTriangle flipped = *t;
  FlipRayTriangle(&flipped);
  double n[3], d = 1;
  GetTrianglePlane(flipped, n, &d);
  EXPECT_FLOAT_EQ(n[2], -4);
  const float huge[3] = {3e38f, 0, 0};
  RayTriangle* wide = AllocRayTriangle();
  *wide = RayTriangle{};
  for (int k = 0; k < 3; ++k) wide->a[k] = -huge[k], wide->b[k] = huge[k], wide->c[k] = c[k];
  EXPECT_NE(SetupRayTriangle(wide), 0) << "an edge beyond the float range";
}

TEST_F(RayGridTest, CellsFollowTheBoxAndAFlatBoxGetsOneCell) {
  const struct {
    double lo[3], hi[3];
    int count;
    int cells[3];
  } cases[] = {
      {{0, 0, 0}, {1.9, 0.9, 0.9}, 2, {2, 1, 1}},
      {{10, 10, 0}, {0, 0, 0}, 100, {22, 22, 1}},  // corners swapped, flat in z
      {{0, 0, 0}, {3.9, 3.9, 3.9}, 64, {4, 4, 4}},
  };
  for (const auto& c : cases) {
    RayGrid grid{};
    ASSERT_EQ(SetupRayGrid(&grid, c.lo, c.hi, c.count), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(grid.cells[k], c.cells[k]) << c.count << " " << k;
    EXPECT_EQ(grid.scale[2] * 0.1 <= 1.0 + 1e-9, true);
    const double p[3] = {c.hi[0], c.hi[1], c.hi[2]};
    double g[3];
    ToGridCoordinates(grid, p, 1, g);
    for (int k = 0; k < 3; ++k) EXPECT_LE(g[k], grid.cells[k]);
  }
}

TEST_F(RayGridTest, ATriangleTouchingACellAtACornerIsFiledThere) {
  RayGrid grid{};
  const double lo[3] = {0, 0, 0}, hi[3] = {1.9, 1.9, 1.9};
  ASSERT_EQ(SetupRayGrid(&grid, lo, hi, 8), 0);
  ASSERT_EQ(grid.cells[0], 2);
  // The plane x + y + z = 3 meets cell (0, 0, 0) only in its corner (1, 1, 1).
  const float a[3] = {3, 0, 0}, b[3] = {0, 3, 0}, c[3] = {0, 0, 3};
  RayTriangle* t = Triangle(a, b, c);
  ASSERT_EQ(AddTriangleToGrid(&grid, t), 0);
  EXPECT_TRUE(Holds(grid, 0, 0, 0, t));
  EXPECT_TRUE(Holds(grid, 1, 0, 1, t));
  // A triangle wholly outside the table is skipped.
  const float fa[3] = {9, 9, 9}, fb[3] = {10, 9, 9}, fc[3] = {9, 10, 9};
  EXPECT_EQ(AddTriangleToGrid(&grid, Triangle(fa, fb, fc)), 0);
}

TEST_F(RayGridTest, TheWalkTakesTheNearestHitInTheCellThatHoldsIt) {
  RayGrid grid{};
  const double lo[3] = {0, 0, 0}, hi[3] = {1.9, 0.9, 0.9};
  ASSERT_EQ(SetupRayGrid(&grid, lo, hi, 2), 0);
  ASSERT_EQ(grid.cells[0], 2);
  // A slanted triangle filed in both cells, met by the ray at x = 1.6, and a
  // small upright one at x = 1.2 in the second cell only.
  const float sa[3] = {0.5f, -1, 0}, sb[3] = {0.5f, 2, 0}, sc[3] = {1.82f, 0.5f, 0.6f};
  const float ua[3] = {1.2f, 0, 0}, ub[3] = {1.2f, 1.5f, 0}, uc[3] = {1.2f, 0, 1.5f};
  RayTriangle* slanted = Triangle(sa, sb, sc);
  RayTriangle* upright = Triangle(ua, ub, uc);
  ASSERT_EQ(AddTriangleToGrid(&grid, slanted), 0);
  ASSERT_EQ(AddTriangleToGrid(&grid, upright), 0);
  ASSERT_TRUE(Holds(grid, 0, 0, 0, slanted));
  ASSERT_FALSE(Holds(grid, 0, 0, 0, upright));
  const double o[3] = {0.1, 0.5, 0.5}, along[3] = {1, 0, 0};
  int hit = 0;
  RayTriangle* met = nullptr;
  RayHit record{};
  ASSERT_EQ(TraceRayInGrid(grid, o, along, nullptr, 0, 1e30, &hit, &met, &record), 0);
  ASSERT_EQ(hit, 1);
  EXPECT_EQ(met, upright);
  EXPECT_NEAR(record.t, 1.1, 1e-6);
  ASSERT_EQ(TraceRayInGrid(grid, o, along, upright, 0, 1e30, &hit, &met, &record), 0);
  EXPECT_EQ(met, slanted) << "with the upright one ignored";
  EXPECT_NEAR(record.point[0], 1.6, 1e-5);
  ASSERT_EQ(TraceRayInGrid(grid, o, along, nullptr, 0, 1.0, &hit, &met, &record), 0);
  EXPECT_EQ(hit, 0) << "both hits lie beyond the largest parameter";
  // Parallel to x outside the slab in y: no hit at once.
  const double beside[3] = {0.1, 1.5, 0.5};
  ASSERT_EQ(TraceRayInGrid(grid, beside, along, nullptr, 0, 1e30, &hit, &met, &record), 0);
  EXPECT_EQ(hit, 0);
  // Backwards from beyond the grid.
  const double far[3] = {5, 0.5, 0.5}, back[3] = {-1, 0, 0};
  ASSERT_EQ(TraceRayInGrid(grid, far, back, nullptr, 0, 1e30, &hit, &met, &record), 0);
  EXPECT_EQ(met, slanted);
}

TEST_F(RayGridTest, APackedGridWalksAsItsListsDo) {
  // A crowd of triangles, some sharing edges so that rays meet ties, walked
  // by many rays with the lists and then packed: the same hits, bit for bit.
  RayGrid grid{};
  const double lo[3] = {0, 0, 0}, hi[3] = {10, 10, 4};
  ASSERT_EQ(SetupRayGrid(&grid, lo, hi, 400), 0);
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  std::vector<RayTriangle*> triangles;
  for (int i = 0; i < 120; ++i) {
    const float a[3] = {10 * next(), 10 * next(), 4 * next()};
    const float b[3] = {a[0] + 3 * next(), a[1] + 3 * next(), 4 * next()};
    const float c[3] = {a[0] + 3 * next(), a[1] - 3 * next(), 4 * next()};
    triangles.push_back(Triangle(a, b, c));
    const float d[3] = {b[0] + next(), c[1] + next(), 4 * next()};
    triangles.push_back(Triangle(b, c, d));
  }
  for (RayTriangle* t : triangles) ASSERT_EQ(AddTriangleToGrid(&grid, t), 0);
  struct Walk {
    int code, hit;
    RayTriangle* met;
    RayHit record;
  };
  const auto walkAll = [&](std::uint32_t from) {
    seed = from;
    std::vector<Walk> walks;
    for (int i = 0; i < 2000; ++i) {
      const double o[3] = {12 * next() - 1, 12 * next() - 1, 6 * next() - 1};
      const double d[3] = {next() - 0.5, next() - 0.5, i % 7 == 0 ? 0.0 : next() - 0.5};
      const RayTriangle* ignore = i % 3 == 0 ? triangles[static_cast<std::size_t>(i) % triangles.size()] : nullptr;
      Walk w{};
      w.code = TraceRayInGrid(grid, o, d, ignore, 0.001, 1e300, &w.hit, &w.met, &w.record);
      walks.push_back(w);
    }
    return walks;
  };
  const std::vector<Walk> listed = walkAll(99);
  ASSERT_EQ(PackRayGrid(&grid), 0);
  ASSERT_NE(grid.packed, nullptr);
  const std::vector<Walk> packed = walkAll(99);
  int hits = 0;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(packed[i].code, listed[i].code);
    ASSERT_EQ(packed[i].hit, listed[i].hit);
    EXPECT_EQ(packed[i].met, listed[i].met);
    if (listed[i].hit) {
      EXPECT_EQ(std::memcmp(&packed[i].record, &listed[i].record, sizeof(RayHit)), 0);
    }
    hits += listed[i].hit;
  }
  EXPECT_GT(hits, 200) << "the rays meet the crowd";
  // Filing another triangle goes back to the lists.
  const float a[3] = {1, 1, 1}, b[3] = {2, 1, 1}, c[3] = {1, 2, 1};
  ASSERT_EQ(AddTriangleToGrid(&grid, Triangle(a, b, c)), 0);
  EXPECT_EQ(grid.packed, nullptr);
}

TEST(ColourVectorTest, BytesRoundTripTruncatedAndClamped) {
  const std::uint8_t in[3] = {255, 128, 0};
  ColourVector c{};
  ColourFromBytes(&c, in);
  EXPECT_DOUBLE_EQ(c.blue, 1.0);
  EXPECT_DOUBLE_EQ(c.red, 0.0);
  ColourVector more{-0.5, 0.5, 0.7};
  AddColours(&c, more);
  ScaleColour(&c, 2);
  std::uint8_t out[3];
  ColourToBytes(c, out);
  EXPECT_EQ(out[2], 0) << "negative red";
  EXPECT_EQ(out[1], 255);
  EXPECT_EQ(out[0], 255) << "clamped";
  ColourToBytes(ColourVector{0.5, 0.5, 0.5}, out);
  EXPECT_EQ(out[0], 127);
  ClearColour(&c);
  EXPECT_EQ(c.green, 0);
}

}  // namespace
