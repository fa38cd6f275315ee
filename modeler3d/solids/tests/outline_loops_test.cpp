#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "outline_fixtures.h"
#include "recording_services.h"
#include "scene/current_object.h"

namespace {

constexpr double kUp[3] = {0, 0, 1};

class OutlineLoopsTest : public ::testing::Test {
 protected:
  void TearDown() override { FreeSolidPools(); }

  // The segment a-b added to the chains of the list.
  int Add(const Pt3& a, const Pt3& b) {
    SolidLoop* segment = LoopOf({a, b});
    SolidHalfEdge* first = nullptr;
    SolidHalfEdge* second = nullptr;
    EXPECT_EQ(MakeSegmentHalves(&first, &second, segment->first), 0);
    return AddSegmentToChains(first, second, &chains);
  }
  bool Closed(const SolidFace* region) { return region->firstLoop->first->previous != nullptr; }

  SolidFace* chains = nullptr;
};

TEST_F(OutlineLoopsTest, SegmentHalvesPointAtEachOther) {
  SolidLoop* segment = LoopOf({{0, 0, 0}, {3, 4, 0}});
  SolidHalfEdge* first = nullptr;
  SolidHalfEdge* second = nullptr;
  ASSERT_EQ(MakeSegmentHalves(&first, &second, segment->first), 0);
  EXPECT_EQ(first->start, segment->first->start);
  EXPECT_DOUBLE_EQ(first->dx, 0.6);
  EXPECT_DOUBLE_EQ(second->dy, -0.8);
  SolidHalfEdge lone{};
  EXPECT_EQ(MakeSegmentHalves(&first, &second, &lone), -5);
  EXPECT_EQ(MakeSegmentHalves(&first, &second, nullptr), -5);
}

TEST_F(OutlineLoopsTest, SegmentsChainAndCloseIntoALoop) {
  ASSERT_EQ(Add({0, 0, 0}, {1, 0, 0}), 0);
  ASSERT_EQ(Add({1, 0, 0}, {1, 1, 0}), 0);
  ASSERT_EQ(RegionCount(chains), 1);
  EXPECT_FALSE(Closed(chains));
  ASSERT_EQ(Add({0, 1, 0}, {0, 0, 0}), 0);  // prepended
  ASSERT_EQ(Add({1, 1, 0}, {0, 1, 0}), 0);  // closes
  ASSERT_EQ(RegionCount(chains), 1);
  EXPECT_TRUE(Closed(chains));
  EXPECT_EQ(LoopNodeCount(chains->firstLoop), 4);
  EXPECT_DOUBLE_EQ(AreaXY(chains->firstLoop), 1.0);
  DropOpenChains(&chains);
  EXPECT_EQ(RegionCount(chains), 1);
}

TEST_F(OutlineLoopsTest, ASegmentBetweenTwoChainsMergesThem) {
  ASSERT_EQ(Add({0, 0, 0}, {1, 0, 0}), 0);
  ASSERT_EQ(Add({2, 0, 0}, {3, 0, 0}), 0);
  ASSERT_EQ(RegionCount(chains), 2);
  ASSERT_EQ(Add({1, 0, 0}, {2, 0, 0}), 0);
  ASSERT_EQ(RegionCount(chains), 1);
  EXPECT_FALSE(Closed(chains));
  EXPECT_EQ(PointsOf(chains->firstLoop), (LoopRing{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  DropOpenChains(&chains);
  EXPECT_EQ(chains, nullptr);
}

class CancellingServices final : public SolidKernelServices {
 public:
  int MakeEdgePair(SolidHalfEdge*, SolidHalfEdge**) override { return -5; }
  int StitchEdgePair(SolidHalfEdge*, SolidFace**) override { return -5; }
  void SweepEmptyLoops(SolidFace**) override {}
  int CheckCancel() override { return 1; }
};

TEST_F(OutlineLoopsTest, ACancelStopsTheChaining) {
  ASSERT_EQ(Add({0, 0, 0}, {1, 0, 0}), 0);
  CancellingServices cancelling;
  InstallSolidKernelServices(&cancelling);
  EXPECT_EQ(Add({1, 0, 0}, {2, 0, 0}), -1);
  InstallSolidKernelServices(nullptr);
}

TEST_F(OutlineLoopsTest, PrismWallsGiveTheTopOutlineWithItsHole) {
  // A 4 x 4 square with a 2 x 2 hole (running clockwise), walls from 0 to 1.
  std::vector<SolidFace*> walls = PrismWalls(SquareLoop(0, 0, 4), 0, 1);
  for (SolidFace* f : PrismWalls(Reversed(SquareLoop(1, 1, 2)), 0, 1)) walls.push_back(f);
  SolidFace* list = Chain(walls);
  SolidFace* out = nullptr;
  // The walls' top edges run against the outline, so the plane is seen from below.
  const double down[3] = {0, 0, -1};
  ASSERT_EQ(ExtractPlaneRegions(list, &out, down, -1.0, 0, nullptr, nullptr), -0);
  ASSERT_EQ(RegionCount(out), 1);
  ASSERT_EQ(LoopCount(out), 2);
  EXPECT_DOUBLE_EQ(AreaXY(out->firstLoop), -16);
  EXPECT_DOUBLE_EQ(AreaXY(out->firstLoop->next), 4);
  EXPECT_DOUBLE_EQ(out->nz, -1);

  // Seen from above, the outer loop winds against the normal: the hole is an outer region of its own.
  SolidFace* above = nullptr;
  ASSERT_EQ(ExtractPlaneRegions(list, &above, kUp, 1.0, 0, nullptr, nullptr), 0);
  ASSERT_EQ(RegionCount(above), 1);
  EXPECT_EQ(LoopCount(above), 1);
  EXPECT_DOUBLE_EQ(AreaXY(above->firstLoop), 4);
}

TEST_F(OutlineLoopsTest, APlaneThroughAVertexOnlyGivesNoRegion) {
  SolidFace* tilted = RegionOf({{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}}});
  SolidFace* out = nullptr;
  EXPECT_EQ(ExtractPlaneRegions(tilted, &out, kUp, 0.0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(OutlineLoopsTest, AnOpenOutlineIsReportedOrDropped) {
  std::vector<SolidFace*> walls = PrismWalls(SquareLoop(0, 0, 1), 0, 1);
  walls.pop_back();
  SolidFace* list = Chain(walls);
  SolidFace* out = nullptr;
  SolidFace* region = nullptr;
  SolidLoop* loop = nullptr;
  EXPECT_EQ(ExtractPlaneRegions(list, &out, kUp, 1.0, 0, &region, &loop), -14);
  EXPECT_NE(region, nullptr);
  EXPECT_EQ(loop, region->firstLoop);
  SolidFace* dropped = nullptr;
  EXPECT_EQ(ExtractPlaneRegions(list, &dropped, kUp, 1.0, 1, nullptr, nullptr), 0);
  EXPECT_EQ(dropped, nullptr);
}

// The walls of a square prism, one wall's top corner perhaps moved and a
// face perhaps added: an outline that must stay open is told from one that
// may close, and the answer holds for the list in every order, as the weld,
// the merge and the chaining take it.
TEST_F(OutlineLoopsTest, AnOutlineThatMustStayOpenFailsInEveryOrder) {
  struct Case {
    const char* name;
    Pt3 corner;          // the move of the second wall's top corner at its start
    double bottomZ;      // the second wall's bottom corner at its start
    bool coplanarFaces;  // faces far off in the planes of the two walls at the gap
    bool staysOpen;      // the answer
    bool everyOrderFails;
  };
  const Case cases[] = {
      {"closed walls", {0, 0, 0}, 0, false, false, false},
      {"a corner apart", {0, -0.01, 0}, 0, false, true, true},
      {"a corner apart on a face that may merge", {0, -0.01, 0}, 0, true, false, true},
      {"a corner within the weld distance", {0, -1e-4, 0}, 0, false, false, false},
      // On the plane for the chaining, which then closes the gap.
      {"a neighbour at the plane's tolerance", {0, -0.01, 0}, 1 - 1e-5, false, false, false},
  };
  const double down[3] = {0, 0, -1};
  for (const Case& c : cases) {
    for (std::size_t turn = 0; turn < 5; ++turn) {
      std::vector<SolidFace*> walls = PrismWalls(SquareLoop(0, 0, 4), 0, 1);
      // The second wall runs from (4, 0) to (4, 4): its ring is (4,0,0) (4,4,0) (4,4,1) (4,0,1).
      SolidHalfEdge* top = walls[1]->firstLoop->first->previous;
      top->start->x += c.corner[0];
      top->start->y += c.corner[1];
      top->start->z += c.corner[2];
      walls[1]->firstLoop->first->start->z = c.bottomZ;
      for (SolidFace* f : walls) {
        const SolidHalfEdge* e = f->firstLoop->first;
        SolidHalfEdge* h = f->firstLoop->first;
        do {
          SetHalfEdgeDirection(h);
          h = h->next;
        } while (h != e);
      }
      if (c.coplanarFaces) {
        // The wall from (0, 0) to (4, 0) ends at the gap too.
        for (SolidFace* wall : {walls[0], walls[1]}) {
          SolidFace* far = RegionOf({{{20, 20, 0}, {21, 20, 0}, {21, 21, 0}}});
          far->nx = wall->nx, far->ny = wall->ny, far->nz = wall->nz, far->d = wall->d;
          walls.push_back(far);
        }
      }
      std::rotate(walls.begin(), walls.begin() + static_cast<std::ptrdiff_t>(turn % walls.size()), walls.end());
      SolidFace* list = Chain(walls);
      CoincidentStarts starts;
      ASSERT_EQ(FindCoincidentVertices(list, &starts), 0);
      if (turn == 0) {
        EXPECT_EQ(PlaneRegionsStayOpen(list, starts, down, -1.0), c.staysOpen) << c.name;
      }
      CoincidentPairs pairs;
      for (const auto& [u, v] : starts.pairs) pairs.emplace_back(starts.vertices[u], starts.vertices[v]);
      ASSERT_EQ(WeldVertices(list, true, &pairs), 0);
      ASSERT_EQ(MergeCoplanarFaces(&list), 0);
      SolidFace* out = nullptr;
      EXPECT_EQ(ExtractPlaneRegions(list, &out, down, -1.0, 0, nullptr, nullptr) != 0, c.everyOrderFails)
          << c.name << ", turned " << turn;
      FreeSolidPools();
    }
  }
}

TEST_F(OutlineLoopsTest, RotatedDirectionIsTheStepFaceNormal) {
  // Edge along +x in the plane z = 0: w = N x e = +y.
  SolidLoop* loop = LoopOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  const struct {
    double angle;
    int flip;
    double y, z;
  } cases[] = {
      {-1.5708, 0, -1, 0},      // straight extrusion: the wall faces out
      {-0.785398, 0, -0.7071, 0.7071},
      {0.785398, 0, -0.7071, -0.7071},  // a >= 0 gives the negative
      {0.785398, 1, 0.7071, 0.7071},
      {0.0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    double out[3];
    RotateOffsetDirection(loop->first, kUp, c.angle, out, c.flip);
    EXPECT_NEAR(out[0], 0, 1e-4) << c.angle;
    EXPECT_NEAR(out[1], c.y, 1e-4) << c.angle;
    EXPECT_NEAR(out[2], c.z, 1e-4) << c.angle;
  }
}

TEST_F(OutlineLoopsTest, OffsetDirectionMeetsTheFacesOrFallsBack) {
  // Step faces of a 45 degree step over edges along +x, +y and again +y.
  const double a = -0.785398;
  auto face = [&](double ex, double ey, double f[3]) {
    const double w[3] = {-ey, ex, 0};
    for (int k = 0; k < 3; ++k) f[k] = std::sin(a) * w[k] + std::cos(a) * kUp[k];
  };
  OffsetVertexRecord r{};
  face(1, 0, r.u);
  face(0, 1, r.w);
  // The step within the first face: inwards (+y) and up.
  r.fallback[1] = r.fallback[2] = std::sqrt(0.5);
  OffsetDirectionAtVertex(&r);
  EXPECT_EQ(r.resultFlag, 1);
  // At a convex corner the faces meet along the line inwards and up.
  EXPECT_NEAR(r.out[0], -1 / std::sqrt(3.0), 1e-6);
  EXPECT_NEAR(r.out[1], 1 / std::sqrt(3.0), 1e-6);
  EXPECT_NEAR(r.out[2], 1 / std::sqrt(3.0), 1e-6);
  // A concave corner (the turn the other way) still points the way the step goes.
  face(0, -1, r.w);
  OffsetDirectionAtVertex(&r);
  EXPECT_EQ(r.resultFlag, 1);
  EXPECT_GT(r.out[1], 0);
  EXPECT_GT(r.out[2], 0);
  // A straight run keeps the default.
  face(1, 0, r.w);
  OffsetDirectionAtVertex(&r);
  EXPECT_EQ(r.resultFlag, 0);
  EXPECT_EQ(r.out[1], r.fallback[1]);
}

class ScratchRegionsTest : public GeometryFixture {};

TEST_F(ScratchRegionsTest, ASharedPointBecomesOneVertexWithReuse) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  SetCurrentObject(built.object);
  ViewMatrix.SetIdentity();
  // Two triangles sharing the edge (0,0)-(1,1), and a region with a hole.
  SolidLoop* a = LoopOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  SolidFace* first = NewSolidFace();
  AppendLoop(first, a);
  SolidFace* second = NewSolidFace();
  SolidLoop* b = NewSolidLoop();
  std::vector<SolidVertex*> shared = {a->first->start, a->first->next->next->start};
  SolidVertex* extra = NewSolidVertex();
  extra->x = 0;
  extra->y = 1;
  b->first = MakeRing({shared[0], shared[1], extra})->first;
  AppendLoop(second, b);
  ASSERT_EQ(RegionsToScratchPolygons(Chain({first, second}), 0, 0, -1), 0);
  const ModelRecord* record = GetModelRecord(built.model);
  EXPECT_EQ(record->polygonCount, 3);
  EXPECT_EQ(record->vertexCount, 3 + 4);
  EXPECT_EQ(shared[0]->index, 3);
  EXPECT_EQ(extra->index, 6);
  EXPECT_EQ(GetModelEdge(built.model, 3 + 3)->vertex, 3);  // the second triangle starts at the shared point
  EXPECT_EQ(GetModelVertex(built.model, 6)->y, 1);
}

TEST_F(ScratchRegionsTest, OuterAndHoleFlagsFollowTheFlip) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  for (const int flip : {0, 1}) {
    SetCurrentObject(built.object);
    ViewMatrix.SetIdentity();
    SolidFace* region = RegionOf({SquareLoop(0, 0, 4), Reversed(SquareLoop(1, 1, 2))});
    const std::int32_t before = GetModelRecord(built.model)->polygonCount;
    ASSERT_EQ(RegionsToScratchPolygons(region, flip, 0, 0), 0);
    const std::uint32_t outer = GetModelPolygon(built.model, before)->flags & 0x42;
    const std::uint32_t hole = GetModelPolygon(built.model, before + 1)->flags & 0x42;
    EXPECT_EQ(outer, flip != 0 ? 0x40u : 0u);
    EXPECT_EQ(hole, flip != 0 ? 0x2u : 0x42u);
  }
}

TEST_F(ScratchRegionsTest, ANewModelBecomesTheCurrentObject) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  SetCurrentObject(built.object);
  ViewMatrix.SetIdentity();
  SolidFace* region = RegionOf({SquareLoop(0, 0, 4)});
  ASSERT_EQ(RegionsToScratchPolygons(region, 0, 1, 1), 0);
  EXPECT_NE(CurrentObjectHandle, built.object);
  EXPECT_EQ(GetModelRecord(CurrentModelIndex)->vertexCount, 4);
  EXPECT_EQ(region->firstLoop->first->start->index, 0);
  EXPECT_EQ(region->firstLoop->first->next->start->index, 1);
}

}  // namespace
