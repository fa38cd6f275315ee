/*
 * Builds small meshes from vertex and index lists and checks how their edges are classed as
 * boundary, smooth or sharp, and which polygon and object flags follow. Edges are numbered in the
 * order of the index lists, one per polygon side, so an edge shared by two polygons appears twice
 * and the tests name it by either number. ClassifyMeshEdges is not handed an object, so each test
 * makes its mesh the current object first. The remaining tests cover the renderer setting defaults
 * and the flatness test, on a given object or on the selection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene/current_object.h"
#include "solids/edge_smoothing.h"
#include "solids/flatness.h"
#include "geometry/selection_manager.h"

namespace {

// A unit cube, every face counter-clockwise seen from outside.
BuiltModel BuildCube() {
  const std::vector<ModelVertex> v = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // Neighbouring faces walk their common edge in opposite directions: the bottom runs 1 to 0 where
  // the front runs 0 to 1. Reversing one face would break that pairing and turn its normal inward.
  return BuildModel(v, {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}});
}

// Two unit squares hinged along the y axis; the second tilted so that the
// normals' dot product is c.
BuiltModel BuildHinge(double c) {
  // With c the cosine of the tilt and s its sine, the second square's normal is (s, 0, c), and its
  // dot product with (0, 0, 1) is c. For c = 0.5 the far side sits at x 0.5, z -0.866, still one
  // unit from the hinge.
  const double s = std::sqrt(1 - c * c);
  const auto fc = static_cast<float>(c), fs = static_cast<float>(s);
  const std::vector<ModelVertex> v = {{-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {fc, 0, -fs}, {fc, 1, -fs}};
  return BuildModel(v, {{0, 1, 2, 3}, {1, 4, 5, 2}});
}

// The class sits in the low two bits of the value, so the other bits are masked off before
// comparing.
std::int16_t EdgeClass(std::int16_t model, std::int32_t edge) { return GetModelEdge(model, edge)->value & 3; }

using EdgeSmoothingTest = GeometryFixture;

TEST_F(EdgeSmoothingTest, ACubeIsAllSharp) {
  const BuiltModel cube = BuildCube();
  SetCurrentObject(cube.object);
  EXPECT_EQ(ClassifyMeshEdges(0), 1);
  // Six faces of four sides give 24 entries, two for each of the cube's twelve edges. Faces at
  // right angles have a dot product of 0.
  for (std::int32_t e = 0; e < 24; ++e) EXPECT_EQ(EdgeClass(cube.model, e), kEdgeSharp) << e;
  for (std::int32_t p = 0; p < 6; ++p) EXPECT_NE(GetModelPolygon(cube.model, p)->flags & kPolygonFaceted, 0u);
  EXPECT_NE(GetObjectRecord(cube.object)->state & kStateSmoothingComputed, 0u);
  EXPECT_EQ(GetObjectRecord(cube.object)->flags & kObjectMixedSmoothing, 0u);
}

TEST_F(EdgeSmoothingTest, TheHingeIsSmoothOnlyAboveTheThreshold) {
  struct Case {
    double dot;
    std::int16_t expected;
  };
  // The first two cases bracket the threshold: it lies between 0.809 and 0.80902, which is where
  // the cosine of 36 degrees, about 0.809017, falls.
  for (const Case c : {Case{0.80902, kEdgeSmooth}, Case{0.809, kEdgeSharp}, Case{0.5, kEdgeSharp}, Case{0.99, kEdgeSmooth}}) {
    const BuiltModel hinge = BuildHinge(c.dot);
    SetCurrentObject(hinge.object);
    ClassifyMeshEdges(0);
    // Edge 1 of the first square (1 -> 2) is the hinge, as is edge 3 of the second (2 -> 1).
    EXPECT_EQ(EdgeClass(hinge.model, 1), c.expected) << c.dot;
    // The second square's edges start at 4, so its last one is 7. Both entries of the hinge must
    // get the same class.
    EXPECT_EQ(EdgeClass(hinge.model, 7), c.expected) << c.dot;
    EXPECT_EQ(EdgeClass(hinge.model, 0), kEdgeBoundary);
    // The hinge is the only edge of this square with a neighbour, so its class alone decides
    // whether the polygon is faceted.
    EXPECT_EQ((GetModelPolygon(hinge.model, 0)->flags & kPolygonFaceted) != 0, c.expected == kEdgeSharp);
    // Smooth and boundary edges together are not mixed; faceted polygons alone neither.
    EXPECT_EQ(GetObjectRecord(hinge.object)->flags & kObjectMixedSmoothing, 0u);
  }
}

TEST_F(EdgeSmoothingTest, SmoothAndSharpEdgesTogetherMarkTheObjectMixed) {
  // A smooth hinge plus a third square standing upright on the first.
  const std::vector<ModelVertex> v = {{-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {0.99f, 0, -0.141f},
                                      {0.99f, 1, -0.141f}, {-1, 0, 1}, {-1, 1, 1}};
  // The third square's last side runs 0 to 3 against the first square's 3 to 0. Its normal is (1,
  // 0, 0), so the dot product is 0 and edge 3 is sharp, while edge 1 has about 0.99.
  const BuiltModel m = BuildModel(v, {{0, 1, 2, 3}, {1, 4, 5, 2}, {3, 7, 6, 0}});
  SetCurrentObject(m.object);
  ClassifyMeshEdges(0);
  EXPECT_EQ(EdgeClass(m.model, 3), kEdgeSharp);
  EXPECT_NE(GetObjectRecord(m.object)->flags & kObjectMixedSmoothing, 0u);
  // The tilted pair still meets smoothly.
  EXPECT_EQ(EdgeClass(m.model, 1), kEdgeSmooth);
}

TEST_F(EdgeSmoothingTest, AFlatGridPastThirtyTwoThousandEdgesIsSmoothThroughout) {
  // 100 x 100 quads: 40,000 edges, so the later polygons' first edges lie
  // beyond what a 16-bit index holds.
  constexpr int kSide = 100;
  // 101 x 101 = 10,201 vertices still fit the 16-bit vertex indices; only the edge numbers outgrow
  // a signed 16-bit value, from polygon 8192 on (4 x 8192 = 32,768).
  std::vector<ModelVertex> v;
  for (int y = 0; y <= kSide; ++y)
    for (int x = 0; x <= kSide; ++x) v.push_back({static_cast<float>(x), static_cast<float>(y), 0});
  std::vector<std::vector<std::uint16_t>> quads;
  const auto at = [](int x, int y) { return static_cast<std::uint16_t>(y * (kSide + 1) + x); };
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) quads.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)});
  const BuiltModel grid = BuildModel(v, quads);
  SetCurrentObject(grid.object);
  ClassifyMeshEdges(0);
  const std::int32_t last = kSide * kSide - 1;
  // The last quad's inner edges (its left and bottom) meet flat neighbours.
  EXPECT_EQ(EdgeClass(grid.model, 4 * last + 3), kEdgeSmooth);
  // The last quad is 9999, so its edges are 39,996 to 39,999.
  EXPECT_EQ(EdgeClass(grid.model, 4 * last + 0), kEdgeSmooth);
  for (std::int32_t p = 0; p <= last; ++p)
    ASSERT_EQ(GetModelPolygon(grid.model, p)->flags & kPolygonFaceted, 0u) << p;
}

TEST_F(EdgeSmoothingTest, ASinglePolygonHasOnlyBoundaryEdges) {
  const BuiltModel one = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}});
  SetCurrentObject(one.object);
  ClassifyMeshEdges(0);
  for (std::int32_t e = 0; e < 3; ++e) EXPECT_EQ(EdgeClass(one.model, e), kEdgeBoundary);
  EXPECT_NE(GetModelPolygon(one.model, 0)->flags & kPolygonFaceted, 0u);
  EXPECT_EQ(PolygonSharesVertex(one.model, 0), 0);
}

TEST_F(EdgeSmoothingTest, SharingAVertexConnectsAPolygon) {
  // The two triangles have no vertex index in common. The hinge's squares share vertices 1 and 2.
  const BuiltModel apart = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 0, 0}, {6, 0, 0}, {6, 1, 0}},
                                      {{0, 1, 2}, {3, 4, 5}});
  EXPECT_EQ(PolygonSharesVertex(apart.model, 0), 0);
  const BuiltModel hinge = BuildHinge(0.5);
  EXPECT_EQ(PolygonSharesVertex(hinge.model, 1), 1);
  EXPECT_EQ(SetObjectMixedSmoothing(4000, 1), -1);
}

TEST(RendererSettingGroupsTest, ANewSceneTakesTheBuiltInDefaults) {
  // Values other than the defaults go in first, so a reset that left these fields alone would be
  // noticed: first[6] has to go from 511 to 90.
  RenderSettingGroups.firstSwitch = RenderSettingGroups.secondSwitch = RenderSettingGroups.thirdSwitch = 1;
  RenderSettingGroups.first[6] = 511;
  RenderSettingGroups.third = 7;
  ResetRendererSettingGroups();
  const RendererSettingGroups& g = RenderSettingGroups;
  EXPECT_EQ(std::vector<int>(std::begin(g.first), std::end(g.first)), (std::vector<int>{37, 121, 21, 0, 57, 30, 90}));
  EXPECT_EQ(std::vector<int>(std::begin(g.second), std::end(g.second)), (std::vector<int>{6, 21, 12, 0}));
  EXPECT_EQ(g.firstExtra, 0);
  EXPECT_EQ(g.third, 0);
  EXPECT_EQ(g.firstSwitch, 0);
  EXPECT_EQ(g.secondSwitch, 0);
  EXPECT_EQ(g.thirdSwitch, 0);
}

using FlatnessTestFixture = GeometryFixture;

TEST_F(FlatnessTestFixture, FlatOutlinesWithHolesAreFlatAndACubeIsNot) {
  // Outer square clockwise, hole counter-clockwise: normals opposite, still flat.
  const BuiltModel holed = BuildModel({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {3, 3, 0}, {6, 3, 0}, {6, 6, 0}},
                                      {{0, 1, 2, 3}, {4, 5, 6}});
  GetModelPolygon(holed.model, 1)->flags = 2;
  EXPECT_EQ(FlatnessTest(holed.object).IsNotFlat(), 0);
  // A second outline facing the other way is parallel too.
  GetModelPolygon(holed.model, 1)->flags = 0x40;
  EXPECT_EQ(FlatnessTest(holed.object).IsNotFlat(), 0);
  const BuiltModel cube = BuildCube();
  EXPECT_EQ(FlatnessTest(cube.object).IsNotFlat(), 1);
  EXPECT_EQ(HandleOrSelectionNotFlat(cube.object), 1);
  // The first triangle's points lie on one line, so it has no normal to compare. The answer is
  // then -1, neither flat (0) nor not flat (1), as it is for an empty model or a null record.
  const BuiltModel degenerate = BuildModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}}, {{0, 1, 2}, {0, 1, 3}});
  EXPECT_EQ(FlatnessTest(degenerate.object).IsNotFlat(), -1);
  const BuiltModel empty = BuildModel({}, {});
  ASSERT_GE(empty.object, 0);
  EXPECT_EQ(FlatnessTest(empty.object).IsNotFlat(), -1);
  EXPECT_EQ(FlatnessTest(static_cast<ObjectRecord*>(nullptr)).IsNotFlat(), -1);
}

TEST_F(FlatnessTestFixture, NormalsDifferNegatesAnOppositeNormal) {
  const FlatnessTest test;
  // The second normal is passed by reference and turned round when it points the opposite way, so
  // b.z comes back as 1.
  Vector3 b{0, 0, -1};
  EXPECT_EQ(test.NormalsDiffer({0, 0, 1}, b), 0);
  EXPECT_EQ(b.z, 1);
  Vector3 c{0, 0.01f, 1};
  EXPECT_EQ(test.NormalsDiffer({0, 0, 1}, c), 1);
  EXPECT_TRUE(test.Near(1.0f, 1.0009f));
  EXPECT_FALSE(test.Near(1.0f, 1.0011f));
}

TEST_F(FlatnessTestFixture, TheSelectionIsTestedWhenNoObjectIsGiven) {
  const BuiltModel flat = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}});
  const BuiltModel cube = BuildCube();
  // A handle of -1 means no object was given. Clearing the selection first makes the 0 below
  // depend on the flat triangle.
  TheSelectionManager().Reset();
  TheSelectionManager().Select(flat.object, 1);
  EXPECT_EQ(HandleOrSelectionNotFlat(-1), 0);
  TheSelectionManager().Select(cube.object, 1);
  EXPECT_EQ(HandleOrSelectionNotFlat(-1), 1);
}

}  // namespace
