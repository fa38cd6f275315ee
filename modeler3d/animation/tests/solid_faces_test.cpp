/*
 * Runs the solid kernel's face operations on small polygons whose results can be worked out by
 * hand: cutting faces against each other, collecting outlines, welding vertices, merging coplanar
 * neighbours and repairing rings. The solid_records helpers build faces, chain them into lists and
 * read loops back as points. Vertices, half-edges and faces come from shared pools, so pointers to
 * them hold only until the pools are freed or rewound. Edge pairing, stitching and cancelling go
 * through an installed service object, which here records its calls.
 */
#include "animation/solid_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "animation_fixture.h"
#include "solid_records.h"

namespace {

using solid_records::Chain;
using solid_records::Face;
using solid_records::Loops;
using solid_records::Point;
using solid_records::Ring;
using solid_records::RingArea;

// Logs the kernel's calls by name in the order they arrive. Tests set makeResult or cancel to
// steer the kernel into its failure and cancel paths.
class RecordingEdgeServices : public SolidKernelServices {
 public:
  int MakeEdgePair(SolidHalfEdge* edge, SolidHalfEdge** pair) override {
    calls.push_back("MakeEdgePair");
    *pair = edge;
    return makeResult;
  }
  int StitchEdgePair(SolidHalfEdge*, SolidFace**) override {
    calls.push_back("StitchEdgePair");
    return 0;
  }
  void SweepEmptyLoops(SolidFace**) override { calls.push_back("SweepEmptyLoops"); }
  int CheckCancel() override { return cancel; }
  std::vector<std::string> calls;
  int makeResult = 0;
  int cancel = 0;
};

class SolidFacesTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    // The kernel gets a pointer to a fixture member, so TearDown has to uninstall it before the
    // fixture is destroyed.
    InstallSolidKernelServices(&services);
  }
  void TearDown() override {
    FreeSolidPools();
    InstallSolidKernelServices(nullptr);
    AnimationFixture::TearDown();
  }
  RecordingEdgeServices services;
};

TEST_F(SolidFacesTest, RecordsComeClearedFromTheirPools) {
  SolidVertex* v = NewSolidVertex();
  EXPECT_EQ(v->index, -1);
  EXPECT_EQ(v->tolerance, 0.0001);
  v->x = 5;
  FreeSolidVertex(v);
  SolidVertex* again = NewSolidVertex();
  // A freed record is the next one handed out, and it comes back cleared: x was 5 and reads 0
  // again.
  EXPECT_EQ(again, v);
  EXPECT_EQ(again->x, 0.0);
  std::set<SolidHalfEdge*> distinct;
  for (int i = 0; i < 3000; ++i) distinct.insert(NewSolidHalfEdge());  // across blocks
  EXPECT_EQ(distinct.size(), 3000u);
  EXPECT_NE(NewCrossingPoint(), nullptr);
  // Freeing the pools does not end their use; the next request simply starts them anew.
  FreeSolidPools();
  EXPECT_NE(NewSolidFace(), nullptr);
}

TEST_F(SolidFacesTest, PredicatesUseTheirTolerances) {
  const double a[3] = {1, 1, 1};
  const double near[3] = {1.0003, 1, 1};
  const double far[3] = {1.0004, 1, 1};
  // The coincidence distance lies between these two: a gap of 0.0003 still counts as the same
  // point, 0.0004 does not.
  EXPECT_EQ(PointsCoincide(a, near), 1);
  EXPECT_EQ(PointsCoincide(a, far), 0);
  double tiny[3] = {1e-17, 0, 0};
  // A vector too short to give a direction is reported with 0 and left unchanged rather than
  // divided by its length.
  EXPECT_EQ(NormalizeVector3d(tiny), 0);
  EXPECT_EQ(tiny[0], 1e-17);
  SolidFace* ground = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  // The middle point lies outside the square, yet within 0.01 of its plane. The test is against
  // the unbounded plane, not the face's outline.
  const double below[3] = {0, 0, -0.5}, on[3] = {3, 3, 0.001}, above[3] = {0, 0, 0.5};
  EXPECT_EQ(ClassifyAgainstPlane(ground, below, 0.01), 1);
  EXPECT_EQ(ClassifyAgainstPlane(ground, on, 0.01), 2);
  EXPECT_EQ(ClassifyAgainstPlane(ground, above, 0.01), 0);
  SolidFace* wall = Face({{0.5, 0, -1}, {0.5, 1, -1}, {0.5, 1, 1}, {0.5, 0, 1}});
  double point[3], direction[3];
  ASSERT_EQ(PlaneIntersectionLine(ground, wall, point, direction), 0);
  // The line may run either way along y, so only the size of the component is checked. The point's
  // y is free for the same reason: any point on the line will do.
  EXPECT_NEAR(std::fabs(direction[1]), 1.0, 1e-12);
  EXPECT_NEAR(point[0], 0.5, 1e-12);
  EXPECT_NEAR(point[2], 0.0, 1e-12);
  SolidFace* lifted = Face({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}});
  EXPECT_EQ(PlaneIntersectionLine(ground, lifted, point, direction), -5);
  const double p0[3] = {0, 0, 0}, d0[3] = {1, 0, 0}, p1[3] = {0, 5, 0}, d1[3] = {2, 0, 0};
  double out[3], t;
  // Parallel lines have no single closest point and give -5, even though the direction vectors
  // differ in length.
  EXPECT_EQ(ClosestPointOnLines(p0, d0, p1, d1, out, &t, 1), -5);
  const double p2[3] = {3, -1, 1}, d2[3] = {0, 1, 0};
  // The lines pass 1 apart in z without meeting, which is no error. The first one is nearest at
  // (3, 0, 0), three unit steps from its start, so t is 3.
  ASSERT_EQ(ClosestPointOnLines(p0, d0, p2, d2, out, &t, 1), 0);
  EXPECT_NEAR(t, 3.0, 1e-12);
}

TEST_F(SolidFacesTest, FacesThatDoNotCutStayWhole) {
  struct Case {
    const char* what;
    std::vector<Point> other;
  } cases[] = {
      {"parallel", {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
      {"coplanar", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}},
      {"one vertex touches", {{0, 0, 0}, {0, 1, 1}, {0, -1, 1}}},
      {"apart", {{5, -1, -1}, {5, 1, -1}, {5, 1, 1}, {5, -1, 1}}},
  };
  // In the last case the planes do meet, along x = 5, but the first square ends at x = 1. Crossing
  // planes alone must not cut a face.
  for (const Case& c : cases) {
    SolidFace* a = Face({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    SolidFace* b = Face(c.other);
    EXPECT_EQ(IntersectFaces(a, b, 0), 0) << c.what;
    EXPECT_EQ(Ring(a->firstLoop).size(), 4u) << c.what;
    EXPECT_EQ(Ring(b->firstLoop).size(), c.other.size()) << c.what;
    EXPECT_EQ(Loops(a), 1) << c.what;
    EXPECT_EQ(Loops(b), 1) << c.what;
  }
}

TEST_F(SolidFacesTest, CrossingSquaresShareTheirCommonSegment) {
  SolidFace* a = Face({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  SolidFace* b = Face({{0, -2, -1}, {0, 2, -1}, {0, 2, 1}, {0, -2, 1}});
  // The list contains the face itself, which must not be cut against itself.
  ASSERT_EQ(IntersectFaceWithList(a, Chain({a, b}), 0), 0);
  // a is cut along x = 0 between (0, -1) and (0, 1) and keeps one side.
  const std::vector<Point> ring = Ring(a->firstLoop);
  ASSERT_EQ(ring.size(), 4u);
  int onCut = 0;
  double side = 0;
  for (const Point& p : ring) {
    if (std::fabs(p[0]) < 1e-9) {
      ++onCut;
      EXPECT_NEAR(std::fabs(p[1]), 1.0, 1e-9);
    } else {
      // Either side may be kept, so the first corner off the cut sets the sign and the others must
      // agree with it.
      EXPECT_TRUE(side == 0 || side * p[0] > 0);
      side = p[0];
    }
  }
  // The common segment runs from y = -1 to 1 while this square reaches from -2 to 2. The cut never
  // meets its outline and so cannot split it.
  EXPECT_EQ(onCut, 2);
  // b gets the segment as a ring of two opposite half-edges inside it.
  ASSERT_EQ(Loops(b), 2);
  const std::vector<Point> slit = Ring(b->firstLoop->next);
  ASSERT_EQ(slit.size(), 2u);
  EXPECT_NEAR(std::fabs(slit[0][1]), 1.0, 1e-9);
  EXPECT_NEAR(slit[0][1], -slit[1][1], 1e-9);
  EXPECT_NEAR(slit[0][2], 0.0, 1e-9);
}

TEST_F(SolidFacesTest, HolesCutAwayGoWithTheirSide) {
  for (double holeX : {1.0, -1.0}) {
    SolidFace* a = Face({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}},
                        {{{holeX - 0.5, -0.5, 0}, {holeX - 0.5, 0.5, 0}, {holeX + 0.5, 0.5, 0}, {holeX + 0.5, -0.5, 0}}});
    SolidFace* wall = Face({{0, -3, -1}, {0, 3, -1}, {0, 3, 1}, {0, -3, 1}});
    ASSERT_EQ(IntersectFaces(a, wall, 0), 0);
    double kept = 0;
    for (const Point& p : Ring(a->firstLoop)) {
      // A corner off the cut tells which side was kept by the sign of its x.
      if (std::fabs(p[0]) > 1e-9) kept = p[0];
    }
    ASSERT_NE(kept, 0.0);
    // With kept = 2, a hole at 1 gives a positive product and stays as a second loop, while a hole
    // at -1 went with the other side and leaves one loop.
    EXPECT_EQ(Loops(a), kept * holeX > 0 ? 2 : 1) << holeX;
  }
}

TEST_F(SolidFacesTest, OutlineOfNeighboursLeavesOutTheSharedEdge) {
  // In the usual winding the neighbours run along the shared edge in opposite directions; in the
  // reversed one both run the same way. It has to be recognised in both cases.
  for (bool reversed : {false, true}) {
    SolidFace* a = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    SolidFace* b = reversed ? Face({{1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}})
                            : Face({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
    std::vector<SolidHalfEdge*> edges;
    ASSERT_EQ(CollectOutlineEdges(Chain({a, b}), nullptr, 0, &edges), 0);
    // Two squares have eight edges, and the shared one is left out on both sides: 8 - 2 = 6.
    EXPECT_EQ(edges.size(), 6u) << reversed;
    for (const SolidHalfEdge* e : edges) {
      EXPECT_FALSE(e->start->x == 1 && e->next->start->x == 1) << reversed;
    }
  }
  SolidFace* lone = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  // Marks one edge with kind 1. With the third argument set to 1 it is skipped, leaving two of the
  // three.
  lone->firstLoop->first->kind = 1;
  std::vector<SolidHalfEdge*> edges;
  CollectOutlineEdges(lone, nullptr, 1, &edges);
  EXPECT_EQ(edges.size(), 2u);
  SolidFace* cover = Face({{1, 0, 0}, {0, 0, 0}, {0, 0, 1}});
  lone->next = nullptr;
  // The cover face has the triangle's first edge in the opposite direction, so that edge drops
  // out. The vector still held two edges, and a count of 2 shows that the call replaces its
  // contents instead of adding to them.
  CollectOutlineEdges(lone, cover, 0, &edges);
  EXPECT_EQ(edges.size(), 2u);
  services.cancel = 1;
  EXPECT_EQ(CollectOutlineEdges(lone, nullptr, 0, &edges), -1);
}

TEST_F(SolidFacesTest, RegionsAreStitchedFromOutlineEdges) {
  SolidFace* a = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  SolidFace* b = Face({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
  SolidFaceList list{nullptr, Chain({a, b})};
  ASSERT_EQ(MergeFacesIntoRegions(&list), 0);
  // Each of the six outline edges is paired once and stitched once, and the empty loops are swept
  // only after that.
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "MakeEdgePair"), 6);
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "StitchEdgePair"), 6);
  EXPECT_EQ(services.calls.back(), "SweepEmptyLoops");
  services.makeResult = -13;
  // An error from the service is handed back unchanged to the caller.
  EXPECT_EQ(MergeFacesIntoRegions(&list), -13);
}

TEST_F(SolidFacesTest, WeldingSharesVerticesAndDropsSpikes) {
  SolidFace* a = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  SolidFace* b = Face({{1.0002, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1.0002, 0}});
  SolidFace* spiky = Face({{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {1, 0, 5}, {1, 1, 5}});
  ASSERT_EQ(WeldVertices(Chain({a, b, spiky})), 0);
  // The corners are 0.0002 apart, so the later face takes over the earlier face's vertex. The
  // pointers are compared, since equal coordinates alone would not show sharing.
  EXPECT_EQ(b->firstLoop->first->start, a->firstLoop->first->next->start);
  // The ring runs from x = 1 to 2 and straight back. Dropping the tip and the repeated corner
  // leaves three of five.
  EXPECT_EQ(Ring(spiky->firstLoop).size(), 3u);
}

// Each half-edge of a later face takes the vertex of an earlier one whose
// start coincides, in list order; a start that only coincides with one
// that moved away keeps its own.
TEST_F(SolidFacesTest, WeldingTakesEachStartToTheFirstCoincidentOne) {
  const double near = 2e-4;  // closer than the coincidence distance, 3.2e-4
  // In the chain, b is 2e-4 from a and moves to it. The third point is 2e-4 from b but 4e-4 from
  // a, so it stays. Points that are not numbers compare as near to nothing, not even to
  // themselves, so none of them move.
  const struct {
    const char* name;
    Point a, b, c;
    bool bMoves, cMoves;
  } cases[] = {
      {"a chain of near points", {0, 0, 0}, {near, 0, 0}, {2 * near, 0, 0}, true, false},
      {"three close together", {0, 0, 0}, {near / 2, 0, 0}, {0, near / 2, 0}, true, true},
      {"across a cell border", {-1e-5, 3, 3}, {1e-5, 3, 3}, {5, 5, 5}, true, false},
      {"far out", {1e12, 1e12, 0}, {1e12, 1e12, 0}, {1e12, 1e12 + 1e6, 0}, true, false},
      {"not a number", {NAN, 0, 0}, {NAN, 0, 0}, {0, 0, NAN}, false, false},
  };
  for (const auto& c : cases) {
    // The three points start the second edge of one face each; the faces'
    // other corners lie well apart from each other's.
    SolidFace* faces[3];
    const Point* starts[3] = {&c.a, &c.b, &c.c};
    for (int k = 0; k < 3; ++k) {
      const Point& p = *starts[k];
      const double up = 10.0 * k;
      faces[k] = NewSolidFace();
      // The tested point goes second in the ring, which is why the checks look at first->next.
      std::vector<SolidVertex*> ring = {solid_records::Vertex({p[0] + 3, p[1], p[2] + up + 1}), solid_records::Vertex(p),
                                        solid_records::Vertex({p[0], p[1] + 3, p[2] + up + 9}),
                                        solid_records::Vertex({p[0] - 3, p[1], p[2] + up + 1})};
      faces[k]->firstLoop = MakeRing(ring);
    }
    std::vector<SolidVertex*> before;
    // Keeps the vertex pointers from before the weld, as the weld replaces the start pointers in
    // the half-edges.
    for (SolidFace* f : faces) before.push_back(f->firstLoop->first->next->start);
    ASSERT_EQ(WeldVertices(Chain({faces[0], faces[1], faces[2]})), 0) << c.name;
    EXPECT_EQ(faces[0]->firstLoop->first->next->start, before[0]) << c.name;
    EXPECT_EQ(faces[1]->firstLoop->first->next->start, c.bMoves ? before[0] : before[1]) << c.name;
    EXPECT_EQ(faces[2]->firstLoop->first->next->start, c.cMoves ? before[0] : before[2]) << c.name;
    FreeSolidPools();
  }
}

// Welding the same faces again with the pairs found before, and with the
// directions left as the rings were made, ends as a plain weld does.
TEST_F(SolidFacesTest, WeldingAgainWithKnownPairsMatchesAPlainWeld) {
  const double near = 1e-4;
  // A strip of quads whose shared corners were made apart, and a spike.
  const auto strip = [&](std::vector<SolidVertex*>* made) {
    SolidFace* list = nullptr;
    SolidFace* last = nullptr;
    for (int k = 0; k < 6; ++k) {
      const double x = k;
      // Neighbouring quads miss each other slightly: at the bottom by 1e-4, at the top by about
      // 1.4e-4. Both gaps are within the coincidence distance, so the weld has to close them.
      std::vector<Point> ring = {{x, 0, 0}, {x + 1 - near, 0, 0}, {x + 1, 1 + near, 0}, {x + near, 1, 0}};
      if (k == 3) ring.insert(ring.begin() + 2, {{x + 1 - near, -1, 0}, {x + 1 - near, -0.5, 0}});  // out and back
      std::vector<SolidVertex*> vertices;
      for (const Point& p : ring) vertices.push_back(solid_records::Vertex(p));
      // Records the vertices in creation order, so a position means the same corner in every strip
      // built here.
      made->insert(made->end(), vertices.begin(), vertices.end());
      SolidFace* f = NewSolidFace();
      f->firstLoop = MakeRing(vertices);
      f->previous = last;
      (last != nullptr ? last->next : list) = f;
      last = f;
    }
    return list;
  };
  // Describes a list without pointers, so that strips made of different vertices can be compared.
  // Each start becomes its position in the creation order.
  const auto shape = [](SolidFace* list, const std::vector<SolidVertex*>& made) {
    std::vector<std::array<double, 4>> out;  // per half-edge: which made vertex it starts at, and its direction
    for (SolidFace* f = list; f != nullptr; f = f->next) {
      const SolidHalfEdge* e = f->firstLoop->first;
      do {
        const auto at = std::find(made.begin(), made.end(), e->start) - made.begin();
        out.push_back({static_cast<double>(at), e->dx, e->dy, e->dz});
        e = e->next;
      } while (e != f->firstLoop->first);
    }
    return out;
  };
  std::vector<SolidVertex*> plainMade, firstMade, againMade;
  SolidFace* plain = strip(&plainMade);
  SolidFace* first = strip(&firstMade);
  SolidFace* again = strip(&againMade);
  ASSERT_EQ(WeldVertices(plain), 0);
  CoincidentStarts starts;
  ASSERT_EQ(FindCoincidentVertices(first, &starts), 0);
  EXPECT_FALSE(starts.pairs.empty());
  CoincidentPairs found, known;
  // The search reports pairs as indices into its own vertex list, while the weld takes pairs of
  // vertex pointers.
  for (const auto& [u, v] : starts.pairs) found.emplace_back(starts.vertices[u], starts.vertices[v]);
  ASSERT_EQ(WeldVertices(first, true, &found), 0);
  // Finds the matching corner of the third strip by position. Only addresses are compared, so it
  // doesn't matter that the first strip has been welded by now.
  const auto same = [&](SolidVertex* v) { return againMade[std::find(firstMade.begin(), firstMade.end(), v) - firstMade.begin()]; };
  for (const auto& [u, v] : found) known.emplace_back(same(u), same(v));
  ASSERT_EQ(WeldVertices(again, true, &known), 0);
  // Six quads with four corners and two extra ones make 26 half-edges, less the one dropped.
  EXPECT_EQ(shape(plain, plainMade).size(), 25u);  // one corner of the spike dropped
  EXPECT_EQ(shape(first, firstMade), shape(plain, plainMade));
  EXPECT_EQ(shape(again, againMade), shape(plain, plainMade));
}

TEST_F(SolidFacesTest, CoplanarNeighboursMerge) {
  SolidFace* a = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  SolidFace* b = Face({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
  SolidFace* far = Face({{5, 5, 0}, {6, 5, 0}, {6, 6, 0}});
  SolidFace* list = Chain({a, b, far});
  ASSERT_EQ(MergeCoplanarFaces(&list), 0);
  EXPECT_EQ(list, a);
  // The second square is absorbed and leaves the list. The triangle lies in the same plane but
  // touches neither square, so it stays separate.
  EXPECT_EQ(a->next, far);
  const std::vector<Point> ring = Ring(a->firstLoop);
  // The ends of the removed edge remain as corners along the straight sides, so the 2 by 1
  // rectangle has six points.
  ASSERT_EQ(ring.size(), 6u);
  EXPECT_NEAR(RingArea(ring), 2.0, 1e-9);
}

// Planes whose normals and offsets lie within the merge tolerances count as
// one, also where the offsets fall either side of zero.
TEST_F(SolidFacesTest, NeighboursWithinThePlaneTolerancesMerge) {
  // At height 0 the first plane passes through the origin. A rise of 1e-4 over a width of 1 puts
  // the second plane about 1e-4 below it there, and a fall puts it the same distance above. A
  // slope of 1e-2 exceeds what may merge.
  const struct {
    const char* name;
    double height;  // of the shared edge
    double rise;    // of the second square's far edge over it
    bool merges;
  } cases[] = {
      {"offsets either side of zero", 0, 1e-4, true},
      {"offsets either side of zero, falling", 0, -1e-4, true},
      {"raised", 5, 1e-4, true},
      {"too steep", 0, 1e-2, false},
  };
  for (const auto& c : cases) {
    const double z = c.height, far = c.height + c.rise;
    SolidFace* a = Face({{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}});
    SolidFace* b = Face({{1, 0, z}, {2, 0, far}, {2, 1, far}, {1, 1, z}});
    SolidFace* list = Chain({a, b});
    ASSERT_EQ(MergeCoplanarFaces(&list), 0) << c.name;
    EXPECT_EQ(list->next == nullptr, c.merges) << c.name;
    FreeSolidPools();
  }
}

// A mark and a rewind hand back the records taken since, which come again
// from the same places; records taken before the mark stay as they were.
TEST_F(SolidFacesTest, RewoundPoolsHandBackWhatWasTakenSinceTheMark) {
  SolidVertex* kept = NewSolidVertex();
  kept->x = 7;
  const SolidPoolMark mark = MarkSolidPools();
  std::vector<SolidHalfEdge*> taken;
  for (int k = 0; k < 3000; ++k) taken.push_back(NewSolidHalfEdge());  // more than one block
  SolidVertex* after = NewSolidVertex();
  RewindSolidPools(mark);
  // The old pointers serve only as addresses to compare with; their records were given back by the
  // rewind.
  for (SolidHalfEdge* e : taken) EXPECT_EQ(NewSolidHalfEdge(), e);
  EXPECT_EQ(NewSolidVertex(), after);
  EXPECT_EQ(kept->x, 7);
  // The vertex taken before the mark is still in use and must not be handed out a second time.
  EXPECT_NE(NewSolidVertex(), kept);
}

TEST_F(SolidFacesTest, PointInFaceCountsCrossings) {
  SolidFace* f = Face({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{{1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}}});
  struct Case {
    Point p;
    int inside;
  } cases[] = {{{0.5, 0.5, 0}, 1}, {{2, 2, 0}, 0}, {{5, 2, 0}, 0}, {{3.5, 2, 0}, 1}};
  // An odd number of crossings means inside. From (2, 2) towards +x a ray meets the hole at x = 3
  // and the outline at x = 4, which is even, so the point is outside. From (3.5, 2) only the
  // outline is met.
  for (const Case& c : cases) EXPECT_EQ(PointInFace(f, c.p.data()), c.inside) << c.p[0] << "," << c.p[1];
}

TEST_F(SolidFacesTest, SelfIntersectionsAreRepaired) {
  // The third edge doubles back across the first: a small loop.
  SolidFace* f = Face({{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {2, -1, 0}, {1, 3, 0}});
  // The edge from (4, 1) to (2, -1) crosses the first edge at (3, 0). Finding this is not an
  // error: the ring is repaired in place, and the result is still 0.
  EXPECT_EQ(CheckFaceEdges(f), 0);
  EXPECT_LT(Ring(f->firstLoop).size(), 5u);
  SolidFace* clean = Face({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  // A ring without crossings must come through both calls with its four corners.
  EXPECT_EQ(FixSelfIntersections(clean->firstLoop), 0);
  EXPECT_EQ(CheckFaceEdges(clean), 0);
  EXPECT_EQ(Ring(clean->firstLoop).size(), 4u);
  EXPECT_EQ(SolidKernelHook(nullptr), 0);
}

}  // namespace
