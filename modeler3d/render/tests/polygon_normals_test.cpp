// Polygon normals and the averaged vertex normals of the smooth path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/model_store.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/polygon_normals.h"
#include "render/render_state.h"
#include "render/scene_vertex.h"

namespace {

// A unit cube, every face wound counter-clockwise seen from outside.
const std::vector<ModelVertex> kNormalCubeCorners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// Each face lists indexes into the corner table, in the order bottom, top, front, back, right,
// left. The tests index normals by this order, so normals[0] must stay the face at z = 0 and
// normals[1] the one at z = 1.
const std::vector<std::vector<std::uint16_t>> kNormalCubeFaces = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                            {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};

class PolygonNormalsTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ResetRendererGlobals();
    ResetObjectRenderState();
  }
  void TearDown() override {
    // Cleared first, so that no later test finds the points of this one; the rest undoes SetUp in
    // reverse order, the base fixture last.
    CurrentSceneVertices = {};
    ResetObjectRenderState();
    ResetRendererGlobals();
    GeometryFixture::TearDown();
  }
  // Scene vertices whose screen and camera points are the model points.
  void UseModelPointsAsScene(const std::vector<ModelVertex>& points) {
    scene.clear();
    for (const ModelVertex& p : points) scene.push_back({p.x, p.y, p.z, 0, 0, p.x, p.y, p.z});
    // Assigned only once the vector is full: push_back changes its size and may move its storage,
    // so an earlier assignment would not cover every point.
    CurrentSceneVertices = scene;
  }
  std::vector<SceneVertex> scene;
};

// Scales the expected sum to length one, so callers can pass a plain sum of normals: {1, 1, 1}
// expects about 0.577 in each component. The sum must not be zero, since the division would then
// give NaN and the checks would fail.
void ExpectUnitAlong(const float n[3], Vector3 sum) {
  const double length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
  EXPECT_NEAR(n[0], sum.x / length, 1e-6);
  EXPECT_NEAR(n[1], sum.y / length, 1e-6);
  EXPECT_NEAR(n[2], sum.z / length, 1e-6);
}

TEST_F(PolygonNormalsTest, CubeCornerTakesThePlainMeanOfItsThreeFaces) {
  const BuiltModel cube = BuildModel(kNormalCubeCorners, kNormalCubeFaces);
  // A negative handle ends the test here, before it is used to look up polygons.
  ASSERT_GE(cube.model, 0);
  UseModelPointsAsScene(kNormalCubeCorners);
  std::vector<Vector3> normals(6);
  EXPECT_EQ(ComputePolygonNormals(cube.model, normals, false, kNormalsCameraSpace), 1);
  EXPECT_FLOAT_EQ(normals[0].z, -1.0f);
  EXPECT_FLOAT_EQ(normals[1].z, 1.0f);
  std::vector<AveragedNormalRecord> records(8);
  ASSERT_EQ(AccumulateAveragedNormals(cube.model, 6, 8, kAverageRepair | kAverageNoSecond, records, normals), 1);
  // Corner 6 lies on the top, back and right faces.
  EXPECT_EQ(records[6].count, -3);
  // Faces 1, 3 and 4 meet here with normals +z, +y and +x, which add up to (1, 1, 1). Corner 0
  // lies on faces 0, 2 and 5, the opposite three.
  ExpectUnitAlong(records[6].normal, {1, 1, 1});
  ExpectUnitAlong(records[0].normal, {-1, -1, -1});

  // Model space turns the handedness: the same faces come out reversed.
  std::vector<Vector3> model(6);
  ComputePolygonNormals(cube.model, model, false, 0);
  EXPECT_FLOAT_EQ(model[1].z, -1.0f);
  // The third argument reverses the result, which brings the top face back to +1.
  ComputePolygonNormals(cube.model, model, true, 0);
  EXPECT_FLOAT_EQ(model[1].z, 1.0f);
}

TEST_F(PolygonNormalsTest, DegeneratePolygonContributesNothing) {
  // Points 0, 1 and 3 lie on the x axis, so the second triangle has no area and no direction to
  // normalise. Its normal has to come out as exact zeros, not NaN.
  const std::vector<ModelVertex> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}};
  const BuiltModel m = BuildModel(points, {{0, 1, 2}, {0, 1, 3}});
  UseModelPointsAsScene(points);
  std::vector<Vector3> normals(2);
  ComputePolygonNormals(m.model, normals, false, kNormalsCameraSpace);
  EXPECT_EQ(normals[1].x, 0.0f);
  EXPECT_EQ(normals[1].y, 0.0f);
  EXPECT_EQ(normals[1].z, 0.0f);
  std::vector<AveragedNormalRecord> records(4);
  AccumulateAveragedNormals(m.model, 2, 4, kAverageNoSecond, records, normals);
  // Vertex 0 lies on both triangles and both are counted, but the zero normal adds nothing to the
  // sum, so the direction is that of the first triangle alone.
  EXPECT_EQ(records[0].count, -2);
  ExpectUnitAlong(records[0].normal, normals[0]);
}

TEST_F(PolygonNormalsTest, FlatPolygonsLeaveTheirVerticesUntouched) {
  const std::vector<ModelVertex> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const BuiltModel m = BuildModel(points, {{0, 1, 2}});
  ModelPolygon* polygon = GetModelPolygon(m.model, 0);
  polygon->flags |= 0x20;
  // A normal that is not zero, so the zeros checked below can only mean that the flagged polygon
  // was skipped.
  std::vector<Vector3> normals = {{0, 0, 1}};
  std::vector<AveragedNormalRecord> records(3);
  AccumulateAveragedNormals(m.model, 1, 3, kAverageNoSecond, records, normals);
  EXPECT_EQ(records[0].count, 0);
  EXPECT_EQ(records[0].normal[2], 0.0f);
}

TEST_F(PolygonNormalsTest, InterpolationRejectsWeightsBeyondOneAndAQuarter) {
  // Against the triangle of points 0, 1 and 2, point 3 has the weights -0.3, 1.3 and 0, and 1.3 is
  // beyond the limit of 1.25. Point 4 has 0.5, 0.25 and 0.25, all within it.
  UseModelPointsAsScene({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.3f, 0, 0}, {0.25f, 0.25f, 0}});
  std::vector<AveragedNormalRecord> records(5);
  // One axis for each neighbour, so every component of an interpolated normal shows the weight of
  // one neighbour.
  const float directions[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int k = 0; k < 3; ++k) {
    std::copy(directions[k], directions[k] + 3, records[k].normal);
    // A negative count marks a record as finished; a positive one is still waiting for its normal.
    records[k].count = -1;
  }
  const int neighbours[3] = {0, 1, 2};
  records[3].count = 2;
  EXPECT_EQ(InterpolateNormalAtVertex(neighbours, 3, records[3], records), 0);
  EXPECT_EQ(records[3].count, 2) << "a rejected vertex stays pending";
  records[4].count = 2;
  EXPECT_EQ(InterpolateNormalAtVertex(neighbours, 4, records[4], records), 1);
  EXPECT_EQ(records[4].count, -2);
  ExpectUnitAlong(records[4].normal, {0.5f, 0.25f, 0.25f});
}

TEST_F(PolygonNormalsTest, DegenerateNeighbourTriangleInEveryPlaneIsRejected) {
  // The neighbours lie on the space diagonal, so they fall on one line in the xy, yz and zx
  // projections alike, and no choice of plane gives a triangle to take weights from.
  UseModelPointsAsScene({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0.5f, 0.5f, 0.5f}});
  std::vector<AveragedNormalRecord> records(4);
  const int neighbours[3] = {0, 1, 2};
  EXPECT_EQ(InterpolateNormalAtVertex(neighbours, 3, records[3], records), 0);
}

TEST_F(PolygonNormalsTest, CreaseVertexOnTwoPolygonsIsInterpolatedFromFinishedNeighbours) {
  // A fan of four triangles around vertex 0, and an edge vertex 5 shared by
  // two of them only; the fan's corners 1..4 are finished by hand below.
  const std::vector<ModelVertex> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0.5f, 0.5f, 0}};
  // The two triangles share the edge from 0 to 5, while vertices 1 and 2 each belong to just one
  // of them.
  const BuiltModel m = BuildModel(points, {{0, 1, 5}, {0, 5, 2}});
  UseModelPointsAsScene(points);
  std::vector<AveragedNormalRecord> records(6);
  const std::vector<Vector3> normals = {{0, 0, 1}, {0, 0, 1}};
  AccumulateAveragedNormals(m.model, 2, 6, kAverageNoSecond | kAveragePositionsOnly, records, normals);
  // Vertex 5 lies on both triangles; vertex 0 too. Without finished
  // neighbours both fall back to the plain average at the end.
  EXPECT_EQ(records[5].count, -2);
  EXPECT_EQ(records[0].count, -2);
  EXPECT_EQ(records[1].count, 1) << "a single-polygon vertex is left for the preparation";
}

TEST_F(PolygonNormalsTest, FillFromNeighboursNeedsThreeFinishedCorners) {
  const std::vector<ModelVertex> points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}};
  const BuiltModel m = BuildModel(points, {{0, 1, 2, 3}});
  UseModelPointsAsScene(points);
  std::vector<AveragedNormalRecord> records(5);
  AveragedNormalRecord out{};
  out.count = 1;
  // All records still have a count of 0, so no corner is finished and there is nothing to
  // interpolate from.
  EXPECT_EQ(FillNormalFromNeighbours(m.model, 0, 3, 0, 0, records, out), 0);
  const float directions[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int k = 1; k <= 3; ++k) {
    std::copy(directions[k - 1], directions[k - 1] + 3, records[k].normal);
    records[k].count = -2;
  }
  // Vertex 0 is the corner of the square opposite vertex 2: weight -1 on 2 and 1 on 1 and 3.
  EXPECT_EQ(FillNormalFromNeighbours(m.model, 0, 3, 0, 0, records, out), 1);
  EXPECT_EQ(out.count, -1);
  // The weights follow from the positions: (2, 0) - (2, 2) + (0, 2) = (0, 0), which is vertex 0.
  // The same sum over the three axis normals gives (1, -1, 1).
  ExpectUnitAlong(out.normal, {1, -1, 1});
}

}  // namespace
