// Corner normals through the scratch array, its bounds and the projected
// normal of polygons whose first corners are collinear.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/model_store.h"
#include "model_builder.h"
#include "render/normal_scratch.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "render_fixture.h"

namespace {

// Corner normals depend on global matrices, object state and the scratch array, so each test sets
// them up afresh and clears them again.
class NormalScratchTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ResetObjectRenderState();
    // With the identity, normals in camera space equal those in model space.
    ModelToCamera.SetIdentity();
  }
  void TearDown() override {
    ReleaseScratchArray();
    ResetObjectRenderState();
    RenderFixture::TearDown();
  }
  // Looks for the report among the calls recorded by the renderer, wherever it occurs in the list.
  bool Reported(int code) const {
    return std::count(renderer.calls.begin(), renderer.calls.end(), "ReportError " + std::to_string(code)) > 0;
  }
};

TEST_F(NormalScratchTest, IndexBeyondTheCapacityIsRefusedNotClamped) {
  // The argument is a number of records, while ScratchCapacity answers the highest usable index: 4
  // records give 3, and 10 give 9.
  ASSERT_EQ(EnsureScratchCapacity(4), 0);
  EXPECT_EQ(ScratchCapacity(), 3u);
  const ScratchRecord last{{1, 2, 3}, 7, {4, 5, 6}};
  ASSERT_EQ(WriteScratchRecord(&last, 3), 0);
  const ScratchRecord other{{9, 9, 9}, 9, {9, 9, 9}};
  // Index 4 is one past the end. Clamped to 3 it would replace the record just written, which the
  // read below would show as a count of 9.
  EXPECT_EQ(WriteScratchRecord(&other, 4), kScratchIndexOutOfRange);
  EXPECT_TRUE(Reported(kScratchIndexOutOfRange));
  ScratchRecord back{};
  ASSERT_EQ(ReadScratchRecord(&back, 3), 0);
  EXPECT_EQ(back.count, 7) << "the last record was not overwritten";
  ScratchRecord untouched{};
  // A refused read leaves the caller's record as it was.
  EXPECT_EQ(ReadScratchRecord(&untouched, 100), kScratchIndexOutOfRange);
  EXPECT_EQ(untouched.count, 0);
  ASSERT_EQ(EnsureScratchCapacity(10), 0);
  EXPECT_EQ(ScratchCapacity(), 9u);
  ASSERT_EQ(ReadScratchRecord(&back, 3), 0);
  EXPECT_EQ(back.normal[2], 3.0f) << "growing keeps the records";
}

TEST_F(NormalScratchTest, AveragingDividesNormalisesAndMarksTheRecord) {
  // The sum (0, 0, 6) over 3 normals gives (0, 0, 2), then unit length (0, 0, 1). The count of -1
  // marks the record as averaged.
  ScratchRecord r{{0, 0, 6}, 3, {}};
  AverageScratchRecord(r);
  EXPECT_EQ(r.normal[2], 1.0f);
  EXPECT_EQ(r.count, -1);
}

TEST_F(NormalScratchTest, CollinearFirstCornersTakeTheNormalFromTheNextThree) {
  // Corners 0, 1 and 2 lie on the x axis and span no plane. Corners 1, 2 and 3 turn from +x to +y,
  // which gives +z.
  const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}, {{0, 1, 2, 3}});
  Vector3 n{};
  Matrix4 identity;
  identity.SetIdentity();
  GetProjectedPolygonNormal(&n, m.model, 0, 0, identity);
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_EQ(n.z, 1.0f);
}

TEST_F(NormalScratchTest, CornerNormalsAverageOverTheModelAndFreeTheArray) {
  // Two triangles folded along the edge 0-1: the shared corners take the
  // mean of both, the lone corner its own polygon's normal.
  const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}, {1, 0, 3}});
  std::vector<Vector3> corners(3);
  // Polygon 0 lies in z = 0 and polygon 1 in y = 0, so a shared corner has equal parts along y and
  // z. Signs are left out of the checks.
  ASSERT_EQ(GetPolygonCornerNormals(m.model, 0, corners, 0), 1);
  EXPECT_NEAR(std::abs(corners[2].z), 1.0f, 1e-6);
  EXPECT_NEAR(std::abs(corners[0].y), std::abs(corners[0].z), 1e-6);
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-6);
  EXPECT_EQ(ScratchCapacity(), 0u) << "the scratch array is freed afterwards";
}

TEST_F(NormalScratchTest, FlatPolygonAndEdgeNormalsNeedNoScratchMemory) {
  const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  GetModelPolygon(m.model, 0)->flags |= 0x20;
  std::vector<Vector3> corners(3);
  ASSERT_EQ(GetPolygonCornerNormals(m.model, 0, corners, 0), 1);
  EXPECT_EQ(corners[0].z, corners[1].z);
  EXPECT_EQ(corners[1].z, corners[2].z);
  EXPECT_NEAR(std::abs(corners[0].z), 1.0f, 1e-6);

  // The polygon's own flag is still set, so this also shows that the edge vectors win over it. The
  // vector (0, 3, 0) comes back at length 1.
  GetModelRecord(m.model)->flags |= 0x4;
  for (int k = 0; k < 3; ++k) GetModelEdge(m.model, k)->edgeVector = {0, 3, 0};
  ASSERT_EQ(GetPolygonCornerNormals(m.model, 0, corners, 0), 1);
  EXPECT_EQ(corners[1].y, 1.0f) << "edge normals replace the polygon's";
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(NormalScratchTest, TooFewSidesGiveNoNormals) {
  // Polygon 0 has only two corners; the valid triangle beside it does not help.
  const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1}, {0, 1, 2}});
  std::vector<Vector3> corners(3);
  EXPECT_EQ(GetPolygonCornerNormals(m.model, 0, corners, 0), 0);
}

}  // namespace
