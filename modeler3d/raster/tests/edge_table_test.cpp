#include <gtest/gtest.h>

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
    RecordLink* owner = polygon->owner;
    *polygon = RasterPolygon{};
    polygon->owner = owner;
  }
  void TearDown() override {
    PerspectiveOn = keptPerspective;
    ActivePolygonList = nullptr;
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  void Add(ScreenVertex a, ScreenVertex b, double za = 50, double zb = 50) {
    AddPolygonEdge(a, b, colour, colour, polygon, 0, colour, colour, za, zb);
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
  DepthRange[0] = -1;
  DepthRange[1] = -0.1;
  EXPECT_EQ(EncodeDepth(0.5), 0x4000);
  EXPECT_EQ(EncodeDepth(100), 0xBFFF);
}

TEST_F(EdgeTableTest, HorizontalEdgeIsNotBucketedButAddsToThePlane) {
  Add({At(4), At(9), 0}, {At(20), At(9.25), 0}, 0, 100);
  EXPECT_EQ(PolygonBuckets[2], nullptr);
  EXPECT_EQ(polygon->pendingEdgeCount, 0);
  EXPECT_NE(polygon->plane[1], 0.0f);
  EXPECT_EQ(FrameEdgeCount, 0);
}

TEST_F(EdgeTableTest, EdgeIsBucketedOnItsStartRowTopDown) {
  Add({At(8), At(30), 0}, {At(4), At(9.5), 0}, 100, 0);
  ASSERT_NE(PolygonBuckets[2], nullptr);
  const auto* pending = reinterpret_cast<const PendingEdge*>(PolygonBuckets[2]->value);
  EXPECT_EQ(pending->startY, At(9.5));
  EXPECT_EQ(pending->startDepth, 0x4000);
  EXPECT_EQ(pending->endDepth, 0x4000 + 32767);
  EXPECT_EQ(polygon->pendingEdgeCount, 1);
}

TEST_F(EdgeTableTest, ActivationStepsPerSubRowAndOrdersEqualXBySlope) {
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

}  // namespace
