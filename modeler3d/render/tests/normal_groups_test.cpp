// Vertex normal groups: hard corners, smooth sides, look-ups and the
// bounded list of pool blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/model_store.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/normal_groups.h"
#include "render/render_state.h"

namespace {

// The block list is global and keeps its blocks until ReleaseNormalGroups, so the groups a test
// has built are handed back in TearDown, before the models go.
class NormalGroupsTest : public GeometryFixture {
 protected:
  void TearDown() override {
    ReleaseNormalGroups();
    GeometryFixture::TearDown();
  }
  // The table holds the first group of each vertex by value and further groups hang off next, so
  // the shortest possible chain is 1.
  static int ChainLength(const NormalGroup& head) {
    int n = 0;
    for (const NormalGroup* g = &head; g; g = g->next) ++n;
    return n;
  }
  // Sets only the smooth bit and leaves the other bits of the edge value alone. An edge between
  // two faces has a record in each of them, and the tests below mark both.
  static void SmoothEdge(std::int16_t model, int edge) { GetModelEdge(model, edge)->value |= kEdgeSmooth; }
};

// No edge is marked smooth, so the three faces that meet at a corner never share a group.
TEST_F(NormalGroupsTest, HardCubeGivesEveryCornerThreeSingleFaceGroups) {
  const std::vector<ModelVertex> corners = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                            {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const BuiltModel cube = BuildModel(corners, {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                               {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}});
  // One outward normal per face, in the order of the face list: face 0 lies in z = 0 and gets (0,
  // 0, -1), face 4 lies in x = 1 and gets (1, 0, 0).
  const std::vector<Vector3> normals = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
  std::span<NormalGroup> table;
  ASSERT_EQ(BuildNormalGroups(cube.model, kGroupsNoProjected, normals, &table, false), 0);
  ASSERT_EQ(table.size(), 8u);
  for (const NormalGroup& head : table) {
    EXPECT_EQ(ChainLength(head), 3);
    for (const NormalGroup* g = &head; g; g = g->next) {
      // A group of one face carries kHardCornerCount in place of a real count, and its normal is
      // the face normal itself, hence the exact comparisons below.
      EXPECT_EQ(g->data.count, kHardCornerCount);
      EXPECT_EQ(g->neighbours, nullptr);
      ASSERT_NE(g->faces, nullptr);
      EXPECT_EQ(g->faces->next, nullptr);
      const Vector3& n = normals[g->faces->polygon];
      EXPECT_EQ(g->data.normal[0], n.x);
      EXPECT_EQ(g->data.normal[1], n.y);
      EXPECT_EQ(g->data.normal[2], n.z);
    }
  }
  Vector3 found{};
  // The arguments are polygon, then vertex. Face 4 is {1, 2, 6, 5} and holds vertex 6, so its +x
  // normal is found.
  FindGroupNormal(table, 4, 6, &found);
  EXPECT_EQ(found.x, 1.0f);
  // Face 0 is {0, 3, 2, 1} and does not hold vertex 6. The (1, 0, 0) left from the look-up before
  // is replaced by the default (0, 0, 1).
  FindGroupNormal(table, 0, 6, &found);
  EXPECT_EQ((std::vector<float>{found.x, found.y, found.z}), (std::vector<float>{0, 0, 1})) << "no group holds it";
  AveragedNormalRecord record{};
  // A value the look-up would not write by itself, to show that a miss leaves the count alone.
  record.count = 7;
  FindGroupRecord(table, 0, 6, &record);
  EXPECT_EQ(record.second[2], 1.0f);
  EXPECT_EQ(record.count, 7) << "a miss sets only the two vectors";
}

TEST_F(NormalGroupsTest, CylinderRimVertexHasOneSideGroupAndOneCapGroup) {
  // A hexagonal prism: bottom ring 0..5, top ring 6..11; the sides first.
  constexpr int kSides = 6;
  std::vector<ModelVertex> points;
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < kSides; ++i) {
      const double a = 2 * M_PI * i / kSides;
      points.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), static_cast<float>(ring)});
    }
  std::vector<std::vector<std::uint16_t>> faces;
  std::vector<Vector3> normals;
  for (int i = 0; i < kSides; ++i) {
    // The last side wraps round to corner 0.
    const auto j = static_cast<std::uint16_t>((i + 1) % kSides);
    const auto b = static_cast<std::uint16_t>(i);
    faces.push_back({b, j, static_cast<std::uint16_t>(j + kSides), static_cast<std::uint16_t>(b + kSides)});
    // A side's normal points through the middle of its arc, hence the half step: 30 degrees for
    // side 0, 90 for side 1.
    const double a = 2 * M_PI * (i + 0.5) / kSides;
    normals.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0});
  }
  // The bottom ring is listed backwards so that its winding agrees with the downward normal.
  faces.push_back({5, 4, 3, 2, 1, 0});
  normals.push_back({0, 0, -1});
  faces.push_back({6, 7, 8, 9, 10, 11});
  normals.push_back({0, 0, 1});
  const BuiltModel prism = BuildModel(points, faces);
  // The vertical edges of every side are smooth: its second and fourth edges.
  for (int i = 0; i < kSides; ++i) {
    // Edges are numbered through the faces in order, four to a side, so side i starts at 4 * i.
    // Its edge 1 climbs from corner j and its edge 3 comes down to corner b; side 0's edge 1 and
    // side 1's edge 3 are the same line between vertices 1 and 7.
    SmoothEdge(prism.model, 4 * i + 1);
    SmoothEdge(prism.model, 4 * i + 3);
  }
  std::span<NormalGroup> table;
  ASSERT_EQ(BuildNormalGroups(prism.model, kGroupsNoProjected, normals, &table, false), 0);
  // Vertex 1 lies on sides 0 and 1 and on the bottom cap. The side normals at 30 and 90 degrees
  // average to 60 degrees, which is 2 * pi / 6, while the cap stays apart behind hard edges.
  const NormalGroup& rim = table[1];
  ASSERT_EQ(ChainLength(rim), 2);
  EXPECT_EQ(rim.data.count, 2);
  EXPECT_NEAR(rim.data.normal[0], std::cos(2 * M_PI / kSides), 1e-6);
  EXPECT_NEAR(rim.data.normal[1], std::sin(2 * M_PI / kSides), 1e-6);
  EXPECT_EQ(rim.data.normal[2], 0.0f);
  EXPECT_EQ(rim.next->data.count, kHardCornerCount);
  EXPECT_EQ(rim.next->data.normal[2], -1.0f);
  Vector3 side{}, cap{};
  FindGroupNormal(table, 0, 1, &side);
  // Polygon 7 is the top cap, after six sides and the bottom; vertex 7 stands above vertex 1.
  FindGroupNormal(table, kSides + 1, 7, &cap);
  EXPECT_EQ(side.x, rim.data.normal[0]);
  EXPECT_EQ(cap.z, 1.0f);
}

TEST_F(NormalGroupsTest, GroupsJoinedThroughAFaceWithTwoSmoothEdgesMerge) {
  // A closed fan of three faces around vertex 0 with spoke 0-1 hard: the
  // second face starts a group of its own, the third joins both.
  const BuiltModel fan = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
                                    {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}});
  // Three edges to a face: 2 and 6 are the two records of spoke 0-2, 3 and 8 those of spoke 0-3.
  // Edges 0 and 5, the records of spoke 0-1, stay hard.
  for (int edge : {2, 3, 6, 8}) SmoothEdge(fan.model, edge);
  // These are not the true face normals. Being mutually perpendicular, they show that all three
  // went into the mean: (1, 1, 1) / sqrt(3).
  const std::vector<Vector3> normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  std::span<NormalGroup> table;
  ASSERT_EQ(BuildNormalGroups(fan.model, kGroupsNoProjected, normals, &table, false), 0);
  EXPECT_EQ(ChainLength(table[0]), 1);
  EXPECT_EQ(table[0].data.count, 3);
  const float third = static_cast<float>(1 / std::sqrt(3.0));
  EXPECT_NEAR(table[0].data.normal[0], third, 1e-6);
  EXPECT_NEAR(table[0].data.normal[2], third, 1e-6);
}

TEST_F(NormalGroupsTest, BlockListRefusesTheBlockAfterItsLast) {
  for (int i = 0; i < kNormalGroupBlockLimit; ++i) ASSERT_TRUE(TakeNormalGroupBlock()) << i;
  EXPECT_FALSE(TakeNormalGroupBlock());
  EXPECT_EQ(NormalGroupBlockCount(), kNormalGroupBlockLimit);
  const BuiltModel tri = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  std::span<NormalGroup> table;
  const std::vector<Vector3> normals = {{0, 0, 1}};
  // With the list full the build cannot get a block and answers -2. The same build succeeds once
  // the blocks are released.
  EXPECT_EQ(BuildNormalGroups(tri.model, kGroupsNoProjected, normals, &table, false), -2);
  ReleaseNormalGroups();
  EXPECT_EQ(NormalGroupBlockCount(), 0);
  EXPECT_EQ(BuildNormalGroups(tri.model, kGroupsNoProjected, normals, &table, false), 0);
}

TEST_F(NormalGroupsTest, NormalArraysGiveFaceNormalsAndTheirMeanAtEveryCorner) {
  const BuiltModel cube = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
                                     {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}});
  std::vector<Vector3> polygons, vertices;
  ASSERT_EQ(GetModelNormalArrays(cube.model, &polygons, &vertices), 1);
  ASSERT_EQ(polygons.size(), 6u);
  ASSERT_EQ(vertices.size(), 8u);
  // For an axis-aligned unit normal the absolute parts add up to 1, whichever way the winding
  // makes it point.
  for (const Vector3& n : polygons) EXPECT_FLOAT_EQ(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f);
  // Corner 6 lies on faces 1, 3 and 4.
  const Vector3 sum{polygons[1].x + polygons[3].x + polygons[4].x, polygons[1].y + polygons[3].y + polygons[4].y,
                    polygons[1].z + polygons[3].z + polygons[4].z};
  // The vertex normal is the sum of its face normals brought back to length 1; three perpendicular
  // units add up to length sqrt(3).
  const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
  EXPECT_FLOAT_EQ(vertices[6].x, sum.x / length);
  EXPECT_FLOAT_EQ(vertices[6].y, sum.y / length);
  EXPECT_FLOAT_EQ(vertices[6].z, sum.z / length);
  EXPECT_FLOAT_EQ(std::abs(vertices[6].x), 1 / std::sqrt(3.0f));
  EXPECT_EQ(GetModelNormalArrays(-5, &polygons, &vertices), 0) << "a model that does not exist";
}

}  // namespace
