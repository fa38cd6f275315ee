/*
 * Checks the half-edge pool, the direction and overlap calculations on half-edges, and the line
 * geometry they rest on. The half-edge tests share a fixture that builds vertices and twinned
 * edges, since an overlap query reads an edge's far end through its twin. The pool's block list
 * and free list are globals, so the fixture empties them after each test and block counts can be
 * asserted from zero.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/line3.h"
#include "raster/tri_half_edges.h"

namespace {

class TriHalfEdgesTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseHalfEdgeBlocks(); }

  TriVertex* Point(float x, float y, float z = 0) {
    // The vertices are held by pointer, so their addresses stay valid when the vector grows. The
    // id is the size after the push, so ids run 1, 2, 3 without repeats, which matters because the
    // overlap test finds shared ends by id.
    points_.push_back(std::make_unique<TriVertex>());
    TriVertex* v = points_.back().get();
    *v = TriVertex{static_cast<std::int32_t>(points_.size()), 0, nullptr, nullptr, Vector3{x, y, z}};
    return v;
  }

  // The half-edge from p to q, with its twin.
  TriHalfEdge* Edge(TriVertex* p, TriVertex* q) {
    TriHalfEdge *e = nullptr, *t = nullptr;
    EXPECT_EQ(AllocHalfEdge(&e), 0);
    EXPECT_EQ(AllocHalfEdge(&t), 0);
    SetHalfEdgeOrigin(e, p);
    SetHalfEdgeOrigin(t, q);
    SetHalfEdgeTwin(e, t);
    SetHalfEdgeTwin(t, e);
    EXPECT_EQ(ComputeHalfEdgeDirection(e), 0);
    EXPECT_EQ(ComputeHalfEdgeDirection(t), 0);
    return e;
  }

  std::vector<std::unique_ptr<TriVertex>> points_;
};

TEST_F(TriHalfEdgesTest, OverlapTable) {
  TriVertex *o = Point(0, 0), *x = Point(10, 0), *y = Point(0, 10), *d = Point(10, 10);
  TriHalfEdge* a = Edge(o, x);
  struct Case {
    const char* what;
    TriHalfEdge* candidate;
    int overlap;
  };
  // Edge a runs 10 units along x. Cases that share a vertex with it are decided by the dot product
  // of the directions, the others by intersecting the lines: the edge from (5, 1) to (5, 5) meets
  // a's line at 5, but at -1 on its own line, which gives 0.
  const Case cases[] = {
      {"itself", a, 1},
      {"its twin", a->twin, 1},
      {"another edge leaving its origin", Edge(o, y), 0},
      {"another edge arriving at its end", Edge(d, x), 0},
      {"an edge from its end going on", Edge(x, Point(20, 0)), 0},
      {"a parallel separate edge", Edge(Point(0, 5), Point(10, 5)), 0},
      {"a collinear edge starting inside", Edge(Point(5, 0), Point(15, 0)), 1},
      {"a collinear edge ending inside", Edge(Point(-5, 0), Point(3, 0)), 1},
      {"a collinear edge beyond", Edge(Point(12, 0), Point(15, 0)), 0},
      {"a crossing edge", Edge(Point(5, -5), Point(5, 5)), 1},
      {"a crossing at a's end", Edge(Point(10, -5), Point(10, 5)), 1},
      {"a crossing past a's end", Edge(Point(11, -5), Point(11, 5)), 0},
      {"a line crossing beyond b's end", Edge(Point(5, 1), Point(5, 5)), 0},
  };
  for (const Case& c : cases) {
    // Neither verdict is -7, so a call that left the output unset would fail the comparison.
    int out = -7;
    ASSERT_EQ(HalfEdgesOverlap(a, c.candidate, &out), 0) << c.what;
    EXPECT_EQ(out, c.overlap) << c.what;
  }
}

TEST_F(TriHalfEdgesTest, AZeroLengthEdgeHasNoDirection) {
  TriVertex *p = Point(1, 2, 3), *q = Point(1, 2, 3);
  TriHalfEdge *e = nullptr, *t = nullptr;
  ASSERT_EQ(AllocHalfEdge(&e), 0);
  ASSERT_EQ(AllocHalfEdge(&t), 0);
  e->origin = p;
  t->origin = q;
  e->twin = t;
  // The 7s show that a failed calculation leaves the stored direction untouched.
  e->direction = Vector3{7, 7, 7};
  EXPECT_EQ(ComputeHalfEdgeDirection(e), -1);
  EXPECT_EQ(e->direction.x, 7);
}

TEST_F(TriHalfEdgesTest, BlocksHold1820RecordsAndAreReleasedTogether) {
  std::vector<TriHalfEdge*> taken;
  for (int i = 0; i < kHalfEdgesPerBlock; ++i) {
    TriHalfEdge* e = nullptr;
    ASSERT_EQ(AllocHalfEdge(&e), 0);
    taken.push_back(e);
  }
  EXPECT_EQ(HalfEdgeBlocks.count, 1);
  TriHalfEdge* e = nullptr;
  ASSERT_EQ(AllocHalfEdge(&e), 0);
  EXPECT_EQ(HalfEdgeBlocks.count, 2);
  // A freed record is the next one handed out, cleared.
  taken[5]->origin = reinterpret_cast<TriVertex*>(taken[6]);
  // The second block still has free records, so getting taken[5] back proves that a freed record
  // goes to the head of the list.
  FreeHalfEdge(taken[5]);
  ASSERT_EQ(AllocHalfEdge(&e), 0);
  EXPECT_EQ(e, taken[5]);
  EXPECT_EQ(e->origin, nullptr);
  EXPECT_EQ(e->prev, nullptr);
  ReleaseHalfEdgeBlocks();
  EXPECT_EQ(HalfEdgeBlocks.count, 0);
  EXPECT_EQ(HalfEdgeFreeList, nullptr);
}

TEST_F(TriHalfEdgesTest, The257thBlockIsRefusedWithTheMessage) {
  TriHalfEdge* e = nullptr;
  // Each pass overwrites e, but the block list keeps the handles, so TearDown can still release
  // the records.
  for (int i = 0; i < kHalfEdgeBlockLimit * kHalfEdgesPerBlock; ++i) ASSERT_EQ(AllocHalfEdge(&e), 0) << i;
  EXPECT_EQ(HalfEdgeBlocks.count, kHalfEdgeBlockLimit);
  testing::internal::CaptureStdout();
  EXPECT_EQ(AllocHalfEdge(&e), kHalfEdgeNoMemory);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to allocate memory for triangularization\n");
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(HalfEdgeBlocks.count, kHalfEdgeBlockLimit);
}

TEST(Line3Test, ProjectionDistanceAndPlanes) {
  Line3 line{};
  const Vector3 origin{1, 0, 0}, along{0, 3, 4};
  Line3SetPoint(&line, &origin);
  // The direction (0, 3, 4) has length 5 and is stored as (0, 0.6, 0.8), so parameters are
  // distances.
  ASSERT_EQ(Line3SetDirection(&line, &along), 0);
  EXPECT_FLOAT_EQ(line.direction.z, 0.8f);
  const Vector3 zero{0, 0, 0};
  // The refused zero direction must leave the old one in place, as the parameters below are still
  // measured along it.
  EXPECT_EQ(Line3SetDirection(&line, &zero), -1);

  const Vector3 q{1, 6, 8};
  double t = 0;
  ASSERT_EQ(Line3ParameterOf(&line, &q, &t), 0);
  EXPECT_NEAR(t, 10.0, 1e-6);
  Vector3 foot{};
  // This point is q moved 3 along x, at right angles to the line, so the parameter stays 10 and
  // the distance is 3.
  const Vector3 off{4, 6, 8};
  ASSERT_EQ(Line3Project(&line, &off, &t, &foot), 0);
  EXPECT_NEAR(t, 10.0, 1e-5);
  EXPECT_NEAR(foot.x, 1.0, 1e-5);
  double distance = 0;
  ASSERT_EQ(Line3Distance(&line, &off, &distance), 0);
  EXPECT_NEAR(distance, 3.0, 1e-5);
  int near = -1;
  ASSERT_EQ(Line3IsNear(&line, &off, 3.5, &near), 0);
  EXPECT_EQ(near, 1);
  ASSERT_EQ(Line3IsNear(&line, &off, 2.5, &near), 0);
  EXPECT_EQ(near, 0);

  const Vector3 normal{0, 0, 1};
  int parallel = -1;
  // z grows by 0.8 per unit, so the plane z = 4 is met at 4 / 0.8 = 5.
  ASSERT_EQ(Line3IntersectPlane(&line, &normal, 4.0, &parallel, &t), 0);
  EXPECT_EQ(parallel, 0);
  EXPECT_NEAR(t, 5.0, 1e-6);
  const Vector3 side{1, 0, 0};
  ASSERT_EQ(Line3IntersectPlane(&line, &side, 4.0, &parallel, &t), 0);
  EXPECT_EQ(parallel, 1);

  Vector3 far{};
  // At 1e39 the y coordinate would be 6e38, above the largest float.
  EXPECT_EQ(Line3PointAt(&line, 1e39, &far), -2);
}

TEST(Line3Test, IntersectionsCrossingParallelAndCollinear) {
  auto make = [](Vector3 p, Vector3 d) {
    Line3 l{};
    Line3SetPoint(&l, &p);
    Line3SetDirection(&l, &d);
    return l;
  };
  const Line3 a = make({0, 0, 0}, {1, 0, 0});
  LineRelation relation = kLinesParallel;
  double t = 0;
  Vector3 point{};
  const Line3 crossing = make({3, -2, 0}, {0, 1, 0});
  ASSERT_EQ(Line3Intersect(&a, &crossing, &relation, &t, &point), 0);
  EXPECT_EQ(relation, kLinesCrossing);
  EXPECT_NEAR(t, 3.0, 1e-6);
  EXPECT_NEAR(point.x, 3.0, 1e-6);
  const Line3 parallel = make({0, 1, 0}, {-1, 0, 0});
  ASSERT_EQ(Line3Intersect(&a, &parallel, &relation, &t, &point), 0);
  EXPECT_EQ(relation, kLinesParallel);
  // For collinear lines the parameter returned is that of the second line's point on the first,
  // here -4; the overlap test relies on it.
  const Line3 collinear = make({-4, 0, 0}, {2, 0, 0});
  ASSERT_EQ(Line3Intersect(&a, &collinear, &relation, &t, &point), 0);
  EXPECT_EQ(relation, kLinesCollinear);
  EXPECT_NEAR(t, -4.0, 1e-6);
}

}  // namespace
