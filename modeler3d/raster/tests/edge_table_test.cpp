/*
 * Checks how polygon edges are encoded, queued and activated. Add puts an edge through
 * AddPolygonEdge, which leaves a pending edge in the bucket of its starting row; ActivateRowEdges
 * then turns that row's pending edges into the polygon's sorted edge list. Tests look at either
 * stage, and some follow layer values through both. Coordinates are 16.16 with four sub-rows to a
 * row, so a y of 8 to just under 12 belongs to row 2.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "geometry/camera_view.h"
#include "raster/edge_table.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "raster/scan_coverage.h"
#include "render/render_state.h"
#include "recording_services.h"

namespace {

constexpr std::int32_t At(double units) { return static_cast<std::int32_t>(units * 65536); }

class EdgeTableTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables(8);
    keptPerspective = PerspectiveOn;
    PerspectiveOn = 0;
    DepthRange[0] = 0;
    DepthRange[1] = 100;
    DepthScale = 200;
    EdgeAntiAliasing = 1;
    polygon = AllocPolygonRecord();
    // Clearing the record would also wipe its link, which activation puts on the active list, so
    // the link is saved and restored around it.
    RecordLink* owner = polygon->owner;
    *polygon = RasterPolygon{};
    polygon->owner = owner;
  }
  void TearDown() override {
    PerspectiveOn = keptPerspective;
    // The list points at this test's polygon record, so it is emptied before the tables are reset.
    ActivePolygonList = nullptr;
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  void Add(ScreenVertex a, ScreenVertex b, double za = 50, double zb = 50) {
    AddPolygonEdge(a, b, colour, colour, polygon, 0, colour, colour, nullptr, nullptr, za, zb);
  }
  int keptPerspective = 0;
  RasterPolygon* polygon = nullptr;
  const std::uint16_t colour[3] = {10, 20, 30};
};

TEST_F(EdgeTableTest, DepthsOutsideTheRangeClampToTheEnds) {
  EXPECT_EQ(EncodeDepth(-5), 0x4000);
  EXPECT_EQ(EncodeDepth(150), 0xBFFF);
  EXPECT_EQ(EncodeDepth(100), 0x4000 + 32767);
  PerspectiveOn = 1;
  // With perspective on the range ends are negative, but a near depth still clamps to the low key
  // and a far one to the high key.
  DepthRange[0] = -1;
  DepthRange[1] = -0.1;
  EXPECT_EQ(EncodeDepth(0.5), 0x4000);
  EXPECT_EQ(EncodeDepth(100), 0xBFFF);
}

TEST_F(EdgeTableTest, HorizontalEdgeIsNotBucketedButAddsToThePlane) {
  // Both ends lie within sub-row 9, so there is no sub-row to step through. The depth still
  // changes from 0 to 100 along x, and that tilts the plane.
  Add({At(4), At(9), 0}, {At(20), At(9.25), 0}, 0, 100);
  EXPECT_EQ(PolygonBuckets[2], nullptr);
  EXPECT_EQ(polygon->pendingEdgeCount, 0);
  EXPECT_NE(polygon->plane[1], 0.0f);
  EXPECT_EQ(FrameEdgeCount, 0);
}

TEST_F(EdgeTableTest, EdgeIsBucketedOnItsStartRowTopDown) {
  // The edge is given bottom first. Its start becomes the upper end at y 9.5, in row 9 / 4 = 2,
  // and the depths swap along with the ends.
  Add({At(8), At(30), 0}, {At(4), At(9.5), 0}, 100, 0);
  ASSERT_NE(PolygonBuckets[2], nullptr);
  const auto* pending = reinterpret_cast<const PendingEdge*>(PolygonBuckets[2]->value);
  EXPECT_EQ(pending->startY, At(9.5));
  EXPECT_EQ(pending->startDepth, 0x4000);
  EXPECT_EQ(pending->endDepth, 0x4000 + 32767);
  EXPECT_EQ(polygon->pendingEdgeCount, 1);
}

TEST_F(EdgeTableTest, ActivationStepsPerSubRowAndOrdersEqualXBySlope) {
  // The first two edges share x 10 and move by 8 / 8 = 1 and -4 / 8 = -0.5 per sub-row, so the
  // second must sort ahead. The third starts halfway into sub-row 8, which gives the fraction
  // 0x8000.
  Add({At(10), At(8), 0}, {At(18), At(16), 0});
  Add({At(10), At(8), 0}, {At(6), At(16), 0});
  Add({At(2), At(8.5), 0}, {At(2), At(16), 0});
  ASSERT_EQ(ActivateRowEdges(2), 0);
  EXPECT_EQ(polygon->pendingEdgeCount, 0);
  EXPECT_EQ(PolygonBuckets[2], nullptr);
  ASSERT_EQ(ActivePolygonList, polygon->owner);
  EXPECT_TRUE(polygon->flags & kPolygonActive);
  const RasterEdge* order[3];
  int n = 0;
  for (RecordLink* link = polygon->edgeList; link && n < 3; link = link->next) order[n++] = static_cast<RasterEdge*>(link->record);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(order[0]->x, At(2));
  EXPECT_EQ(order[0]->startFraction, 0x8000);
  EXPECT_EQ(order[1]->dx, At(-0.5));
  EXPECT_EQ(order[1]->slope, At(-0.5));
  EXPECT_EQ(order[2]->dx, At(1));
  EXPECT_EQ(order[2]->count, 8);
  EXPECT_EQ(order[2]->y, 8);
  EXPECT_EQ(order[2]->normal[1][0], 20 << 16);
}

// A vertex's layer values: one work record per layer with (u, v, w) in its first triple.
RecordLink* VertexLayers(std::vector<LayerRecord*> layers, std::vector<std::array<std::int32_t, 3>> values) {
  RasterWorkRecord* last = AllocRasterRecords(static_cast<int>(layers.size()));
  // The returned record's link heads the chain, and following next from it reaches one record per
  // layer. There must be at least as many values as layers.
  RecordLink* link = last->owner;
  for (std::size_t i = 0; i < layers.size(); ++i, link = link->next) {
    auto& record = *static_cast<RasterWorkRecord*>(link->record);
    record.layer = layers[i];
    for (int q = 0; q < 3; ++q) record.coordinate[0][q] = values[i][static_cast<std::size_t>(q)];
  }
  return last->owner;
}

std::vector<std::array<std::int32_t, 3>> Interpolants(RecordLink* chain) {
  std::vector<std::array<std::int32_t, 3>> out;
  // On an edge each record holds one triple per quantity, in the order u, v, w, so four layers
  // flatten to twelve triples.
  for (RecordLink* link = chain; link; link = link->next)
    for (const auto& value : static_cast<RasterWorkRecord*>(link->record)->coordinate) out.push_back({value[0], value[1], value[2]});
  return out;
}

TEST_F(EdgeTableTest, LayerValuesRideTheEdgeTopDownAndBecomeInterpolants) {
  LayerRecord plain{}, shifted{}, zero{}, byRow{};
  plain.flags = 0x4;
  shifted.minU = 100;
  shifted.minV = 50;
  // The low byte shifts u by 2 and the high byte shifts v by 3, after the minimum is taken off.
  shifted.maxU = 0x0302;
  zero.flags = 0x2;
  byRow.flags = 0x20 | 0x4;
  polygon->appliedLayerCount = 4;
  polygon->layerList = &plain;
  const std::vector<LayerRecord*> layers = {&plain, &shifted, &zero, &byRow};
  RecordLink* bottom = VertexLayers(layers, {{10, 20, 30}, {110, 60, 9}, {1, 2, 3}, {0, 0, 0}});
  RecordLink* top = VertexLayers(layers, {{14, 28, 34}, {120, 70, 9}, {5, 6, 7}, {16, 32, 64}});
  // The bottom vertex comes first, so the layer chains have to change places together with the
  // ends.
  AddPolygonEdge({At(10), At(16), 0}, {At(10), At(8), 0}, colour, colour, polygon, 4, colour, colour, bottom, top, 50,
                 50);
  ASSERT_NE(PolygonBuckets[2], nullptr);
  const auto* pending = reinterpret_cast<const PendingEdge*>(PolygonBuckets[2]->value);
  const auto ends = Interpolants(pending->layers);
  ASSERT_EQ(ends.size(), 12u);
  // A pending triple holds the top value and then the bottom one.
  EXPECT_EQ(ends[0][0], 14);
  EXPECT_EQ(ends[0][1], 10);
  ASSERT_EQ(ActivateRowEdges(2), 0);
  const auto& edge = *static_cast<RasterEdge*>(polygon->edgeList->record);
  using Triple = std::array<std::int32_t, 3>;
  // An active triple is start, change, current. The shifted u goes from (120 - 100) * 4 = 80 to
  // (110 - 100) * 4 = 40, hence -40; its w is 0 because flag 0x4 is not set. The last layer's u
  // falls by 16 over eight sub-rows, which is two rows, so its change is -8 per row.
  EXPECT_EQ(Interpolants(edge.layers), (std::vector<Triple>{{14, -4, 14}, {28, -8, 28}, {34, -4, 34},
                                                              {80, -40, 80}, {160, -80, 160}, {0, 0, 0},
                                                              {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                                              {16, -8, 16}, {32, -16, 32}, {64, -32, 64}}));
}

TEST_F(EdgeTableTest, UnprojectingAnEdgeDepthGivesBackItsCameraDepth) {
  DepthUnscale = DepthScale * 32768.0 / 65535.0;
  const std::int32_t key = EncodeDepth(37.5);
  // The key sits in the upper half of a 16.16 value. Shifting it unsigned matters for keys from
  // 0x8000 up, which would not fit a signed result.
  const std::int32_t screen[3] = {0, 0, static_cast<std::int32_t>(static_cast<std::uint32_t>(key) << 16)};
  float point[3];
  UnprojectScreenPoint(screen, point);
  // The tolerance is about one key step, since 100 units of depth are spread over 32767 steps.
  EXPECT_NEAR(point[2], 37.5, 200.0 / 65535);
}

TEST_F(EdgeTableTest, RowOrderedEdgesGoByStartRowFirst) {
  RowOrderedEdges = 1;
  // By x alone this edge would come first; its start one sub-row later puts it second.
  Add({At(2), At(9), 0}, {At(2), At(16), 0});
  Add({At(20), At(8), 0}, {At(20), At(16), 0});
  ActivateRowEdges(2);
  RowOrderedEdges = 0;
  const auto& first = *static_cast<RasterEdge*>(polygon->edgeList->record);
  EXPECT_EQ(first.x, At(20));
}

TEST_F(EdgeTableTest, OutlineTableTakesEachEdgesStartPointUpToSixteen) {
  OutlineCount = 0;
  Add({At(8), At(30), 0}, {At(4), At(9.5), 0}, 100, 0);
  // This edge is too flat to be bucketed but still gives the outline a point.
  Add({At(4), At(9), 0}, {At(20), At(9.25), 0}, 0, 100);
  ASSERT_EQ(OutlineCount, 2);
  EXPECT_FLOAT_EQ(OutlineTable[0].x, 4);
  EXPECT_FLOAT_EQ(OutlineTable[0].y, 9.5);
  EXPECT_FLOAT_EQ(OutlineTable[0].depth, 0x4000);
  EXPECT_FLOAT_EQ(OutlineTable[1].x, 4);
  EXPECT_FLOAT_EQ(OutlineTable[1].y, 9);
  for (int i = 0; i < 20; ++i) Add({At(1), At(9), 0}, {At(2), At(12), 0});
  EXPECT_EQ(OutlineCount, kOutlineCapacity);
  OutlineCount = 0;
}

TEST_F(EdgeTableTest, BoundedLayersTakeInTheirEdgesMapCoordinates) {
  LayerRecord bounded{};
  bounded.flags = 0x100 | 0x4;
  // These wide starting bounds must be replaced by the first edge, not merely extended, or -1000
  // and 1000 would remain.
  bounded.minU = bounded.minV = -1000;
  bounded.maxU = bounded.maxV = 1000;
  polygon->appliedLayerCount = 1;
  const auto add = [&](std::int32_t u0, std::int32_t v0, std::int32_t u1, std::int32_t v1, std::int32_t top) {
    AddPolygonEdge({At(2), At(top), 0}, {At(2), At(top + 4), 0}, colour, colour, polygon, 1, colour, colour,
                   VertexLayers({&bounded}, {{u0, v0, 0}}), VertexLayers({&bounded}, {{u1, v1, 0}}), 50, 50);
  };
  add(10, 20, 30, 5, 8);
  EXPECT_EQ(bounded.minU, 10);
  EXPECT_EQ(bounded.maxU, 30);
  EXPECT_EQ(bounded.minV, 5);
  EXPECT_EQ(bounded.maxV, 20);
  // The second edge widens the box just where it reaches outside: u down to -4 and v up to 40.
  add(-4, 40, 12, 12, 12);
  EXPECT_EQ(bounded.minU, -4);
  EXPECT_EQ(bounded.maxV, 40);
}

}  // namespace
