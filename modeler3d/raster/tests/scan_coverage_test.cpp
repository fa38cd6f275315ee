/*
 * Scans hand-built polygon edge lists one pixel row at a time and checks the crossings, the
 * coverage words and the state left on the edges. A row is four sub-rows of four samples a pixel,
 * and x is in quarter pixels with 16 fraction bits. The fixture sizes the shared row buffers,
 * installs a recording span stage and supplies a polygon; a test appends edges, calls the scan and
 * then reads both the recorder and the stepped edges. Much of the input is global, so tests set
 * what they need before the scan.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/camera_view.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "raster/row_buffers.h"
#include "raster/scan_coverage.h"
#include "raster/span_stages.h"
#include "recording_services.h"

namespace {

// Stands in for the span painter and takes copies during the call, so a test sees the edges,
// crossings and coverage as they were handed over, even after the scan has gone on to change or
// release records.
class RecordingSpans : public SpanStages {
 public:
  void RasteriseShadedSpan(RasterPolygon&, const RasterEdge& leftBefore, const RasterEdge& leftAfter,
                           const RasterEdge& rightBefore, const RasterEdge& rightAfter, int fog,
                           const CrossingTable& crossings) override {
    ++shaded;
    edges = {leftBefore, leftAfter, rightBefore, rightAfter};
    // Layer values are read out here because the copied edges still point at shared records. An
    // edge without layers gives -1, which differs from the base of 7 that the tests use.
    for (int i = 0; i < 4; ++i)
      layerValues[i] = edges[i].layers ? static_cast<RasterWorkRecord*>(edges[i].layers->record)->coordinate[0][0] : -1;
    table = crossings;
    coverage = CoverageRow;
    left = leftBefore.x;
    right = rightAfter.x;
    fogFlag = fog;
  }
  int shaded = 0;
  std::vector<RasterEdge> edges;
  std::int32_t layerValues[4] = {};
  int fogFlag = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  CrossingTable table{};
  std::vector<std::uint16_t> coverage;
};

// Converts quarter pixels to 16.16 fixed point: Quarter(5.5) is 5.5 * 65536 = 360448, which is the
// second sample of pixel 1.
constexpr std::int32_t Quarter(double quarters) { return static_cast<std::int32_t>(quarters * 65536); }

// Sample c of pixel p is covered iff x0 < 4p + c + 0.5 <= x1 (quarter pixels).
std::uint16_t RuleWord(int pixel, const std::vector<std::pair<std::int64_t, std::int64_t>> (&pairs)[4]) {
  std::uint16_t word = 0;
  for (int r = 0; r < 4; ++r)
    for (const auto& [x0, x1] : pairs[r])
      for (int c = 0; c < 4; ++c) {
        // Samples sit in the middle of their quarter column, hence the added half (32768). The
        // 64-bit type keeps the sum clear of overflow.
        const std::int64_t sample = std::int64_t{4 * pixel + c} * 65536 + 32768;
        // Sub-row r owns bits 4r to 4r + 3, with the leftmost sample lowest. Pixel 1, sub-row 1
        // and samples 5.5 and 6.5 give bits 5 and 6, or 0x0060.
        if (x0 < sample && sample <= x1) word = static_cast<std::uint16_t>(word | (1u << (4 * r + c)));
      }
  return word;
}

class ScanCoverageTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
    // Eight pixels make 32 quarter columns, which bounds the x values used in the tests that check
    // coverage words.
    SizeRowBuffers(8);
    CoverageOptions = 0;
    InstallSpanStages(&spans);
    polygon = AllocPolygonRecord();
    // The owner link ties the record to its list node, so it has to survive the reset of the whole
    // struct. Edge() does the same for edges.
    RecordLink* owner = polygon->owner;
    *polygon = RasterPolygon{};
    polygon->owner = owner;
    polygon->flags = kPolygonPerPixel;
  }
  void TearDown() override {
    // The recorder is a member of the fixture, so the global pointer to it must be dropped before
    // the fixture is destroyed.
    InstallSpanStages(nullptr);
    ActivePolygonList = nullptr;
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  // Appends an edge to the polygon's list.
  RasterEdge* Edge(std::int32_t x, std::int32_t dx, std::int16_t count, std::uint16_t y = 0, std::uint16_t sf = 0,
                   std::uint16_t ef = 0) {
    RasterEdge* e = AllocEdgeRecord();
    RecordLink* owner = e->owner;
    *e = RasterEdge{};
    e->owner = owner;
    e->x = x;
    e->dx = dx;
    e->count = count;
    e->y = y;
    e->startFraction = sf;
    e->endFraction = ef;
    // Depth 0x7000 in the upper half lies between the stored depths 0x1000 and 0xFFFF of the
    // hidden polygon test.
    e->depth = 0x7000 << 16;
    // Ends the list at this node before it is hung on the tail, so edges stay in the order of the
    // calls.
    owner->next = nullptr;
    RecordLink** slot = &polygon->edgeList;
    while (*slot) slot = &(*slot)->next;
    *slot = owner;
    return e;
  }
  RecordingSpans spans;
  RasterPolygon* polygon = nullptr;
};

TEST_F(ScanCoverageTest, EveryCoverageWordFollowsTheSampleRule) {
  // Fractions at and one unit either side of the sample position 32768 catch a wrong comparison at
  // its boundary; the others cover the column ends and quarter steps.
  const std::int32_t steps[] = {0, 1, 16383, 16384, 32767, 32768, 32769, 49152, 65535};
  for (int a = 0; a < 40; a += 3)
    for (const std::int32_t fa : steps)
      for (int b = a; b < 32; b += 5)
        for (const std::int32_t fb : steps) {
          const std::int64_t x0 = std::int64_t{a} * 65536 + fa, x1 = std::int64_t{b} * 65536 + fb;
          if (x1 < x0 || x1 >= 32 * 65536) continue;
          // The comparison below covers all eight words, so bits from the previous case must be
          // gone.
          std::fill(CoverageRow.begin(), CoverageRow.end(), 0);
          const std::uint32_t crossings[2] = {static_cast<std::uint32_t>(x0), static_cast<std::uint32_t>(x1)};
          // Varies the sub-row with the columns, so that the four nibbles of the word get
          // exercised without another loop.
          const int r = (a + b) % 4;
          FillSubRowCoverage(r, crossings, 2);
          std::vector<std::pair<std::int64_t, std::int64_t>> pairs[4];
          pairs[r].push_back({x0, x1});
          for (int p = 0; p < 8; ++p) ASSERT_EQ(CoverageRow[static_cast<std::size_t>(p)], RuleWord(p, pairs)) << x0 << " " << x1 << " " << p;
        }
}

TEST_F(ScanCoverageTest, EdgePairCoversBetweenItsCrossingsOnEverySubRow) {
  Edge(Quarter(5.5), 0, 10);
  Edge(Quarter(22.5), Quarter(0.25), 10);
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  ASSERT_EQ(spans.shaded, 1);
  EXPECT_EQ(spans.fogFlag, 1);
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs[4];
  for (int r = 0; r < 4; ++r) {
    ASSERT_EQ(spans.table.count[r], 2);
    pairs[r].push_back({spans.table.x[r][0], spans.table.x[r][1]});
  }
  EXPECT_EQ(spans.table.x[0][0], static_cast<std::uint32_t>(Quarter(5.5)));
  // A crossing is taken at the middle of its sub-row: 22.5 plus half a step of 0.25 is 22.625. The
  // recorded right edge has taken four full steps, which makes 23.5.
  EXPECT_EQ(spans.table.x[0][1], static_cast<std::uint32_t>(Quarter(22.625)));
  for (int p = 0; p < 8; ++p) EXPECT_EQ(spans.coverage[static_cast<std::size_t>(p)], RuleWord(p, pairs)) << p;
  EXPECT_EQ(spans.left, Quarter(5.5));
  EXPECT_EQ(spans.right, Quarter(23.5));
}

TEST_F(ScanCoverageTest, CrossingOnASampleIsExcludedAtTheLeftAndIncludedAtTheRight) {
  // Both crossings lie exactly on samples of pixel 1. Sample 4.5 is left out while 5.5 and 6.5 are
  // in, which gives 0x0060.
  const std::uint32_t crossings[2] = {static_cast<std::uint32_t>(Quarter(4.5)), static_cast<std::uint32_t>(Quarter(6.5))};
  FillSubRowCoverage(1, crossings, 2);
  EXPECT_EQ(CoverageRow[1], 0x0060);
}

TEST_F(ScanCoverageTest, SliverInsideOneSubRowCrossesOnlyOverTheMiddle) {
  CoverageOptions = kCoverageEdgeFractions;
  struct Case {
    std::uint16_t sf, ef;
    bool crosses;
  };
  // The middle is 32768. A sliver from 10000 to 40000 spans it, one ending at 30000 or starting at
  // 33000 doesn't, and one ending exactly on it still counts.
  const Case cases[] = {{10000, 40000, true}, {10000, 30000, false}, {33000, 50000, false}, {100, 32768, true}};
  for (const Case& c : cases) {
    polygon->edgeList = nullptr;
    RasterEdge* sliver = Edge(Quarter(8), Quarter(4), 0, 1, c.sf, c.ef);
    Edge(Quarter(20), 0, 0, 1, 0, 65535);
    ASSERT_EQ(ScanPolygonRow(*polygon), 0);
    // The second edge crosses in every case. When the sliver misses the middle, that crossing has
    // no partner and the expected count is 0, not 1.
    EXPECT_EQ(spans.table.count[1], c.crosses ? 2 : 0) << c.sf << " " << c.ef;
    // A sliver moves by the fraction of a sub-row it spans: 10000 to 40000 at four quarter pixels
    // a sub-row adds 4 * 30000 = 120000.
    EXPECT_EQ(sliver->x, Quarter(8) + static_cast<std::int32_t>(std::int64_t{Quarter(4)} * (c.ef - c.sf) / 65536));
    EXPECT_EQ(spans.table.count[0] + spans.table.count[2] + spans.table.count[3], 0);
  }
}

TEST_F(ScanCoverageTest, PartialEndSubRowsCrossOnlyPastTheMiddle) {
  CoverageOptions = kCoverageEdgeFractions;
  struct Case {
    std::uint16_t sf, ef;
    int subRow;
    int crossings;
  };
  // With a count of 3 from y 0, the start fraction acts on sub-row 0 and the end fraction on
  // sub-row 3. Starting at 40000 is past the middle and loses the crossing; ending at 40000
  // reaches it. Sub-row 1 is spanned in full and keeps both crossings.
  const Case cases[] = {{40000, 0, 0, 0}, {20000, 0, 0, 2}, {0, 30000, 3, 0}, {0, 40000, 3, 2}};
  for (const Case& c : cases) {
    polygon->edgeList = nullptr;
    Edge(Quarter(8), 0, 3, 0, c.sf, c.ef);
    Edge(Quarter(20), 0, 3, 0, c.sf, c.ef);
    ASSERT_EQ(ScanPolygonRow(*polygon), 0);
    EXPECT_EQ(spans.table.count[c.subRow], c.crossings) << c.sf << " " << c.ef;
    EXPECT_EQ(spans.table.count[1], 2);
  }
}

TEST_F(ScanCoverageTest, TheSubRowsHundredAndTwentyNinthCrossingAnswers15) {
  Edge(Quarter(1), 0, 3);
  // These edges have a count of 0 and touch sub-row 0 alone, so with the first edge it receives
  // 129 crossings. Edge fractions are off here, so their zero length doesn't exclude them.
  for (int i = 0; i < 128; ++i) Edge(Quarter(2), 0, 0);
  EXPECT_EQ(ScanPolygonRow(*polygon), 15);
}

TEST_F(ScanCoverageTest, GroupLeftOddDrawsNothingButStepsItsEdges) {
  RasterEdge* lone = Edge(Quarter(4), Quarter(1), 9);
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  ASSERT_EQ(spans.shaded, 1);
  for (const std::uint16_t word : spans.coverage) EXPECT_EQ(word, 0);
  // Four sub-rows are stepped although nothing is covered: x goes from 4 to 8, the count from 9 to
  // 5 and y from 0 to 4. The span stage is still called, with empty coverage.
  EXPECT_EQ(lone->x, Quarter(8));
  EXPECT_EQ(lone->count, 5);
  EXPECT_EQ(lone->y, 4);
}

TEST_F(ScanCoverageTest, FinishedEdgesRetireAndEqualXOrdersBySlope) {
  // Four steps of -2 bring this edge from 10 to 2, level with the flat one. The smaller slope must
  // then come first, so -5 precedes 5.
  RasterEdge* steep = Edge(Quarter(10), Quarter(-2), 7);
  RasterEdge* flat = Edge(Quarter(2), 0, 7);
  RasterEdge* done = Edge(Quarter(9), 0, 3);
  Edge(Quarter(12), 0, 3);
  RasterEdge* leftmost = Edge(Quarter(1), 0, 7);
  Edge(Quarter(30), 0, 7);
  steep->slope = 5;
  flat->slope = -5;
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  std::vector<void*> order;
  for (RecordLink* link = polygon->edgeList; link; link = link->next) order.push_back(link->record);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], leftmost);
  EXPECT_EQ(order[1], flat);
  EXPECT_EQ(order[2], steep);
  // The two edges with a count of 3 ended in this row. They were allocated one after the other, so
  // either may come back first from the pool.
  const RasterEdge* reused = AllocEdgeRecord();
  EXPECT_TRUE(reused == done || reused == done + 1);
}

TEST_F(ScanCoverageTest, HiddenPolygonBehindTheStoredDepthsIsSkipped) {
  polygon->flags |= kPolygonHidden;
  DepthTolerance = 16;
  std::fill(DepthRow.begin(), DepthRow.end(), 0x1000);
  // A count of 7 leaves 3 after the first scan, so the same edges are still there for the second.
  Edge(Quarter(4), 0, 7);
  Edge(Quarter(20), 0, 7);
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  EXPECT_EQ(spans.shaded, 0);
  EXPECT_TRUE(polygon->flags & kPolygonHidden);
  // One pixel under the span with a farther stored depth is enough to draw the polygon and clear
  // its hidden flag, which the recorder never touches.
  DepthRow[3] = 0xFFFF;
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  EXPECT_EQ(spans.shaded, 1);
  EXPECT_FALSE(polygon->flags & kPolygonHidden);
}

TEST_F(ScanCoverageTest, RowDriverReleasesAFinishedPolygon) {
  Edge(Quarter(4), 0, 3);
  Edge(Quarter(20), 0, 3);
  polygon->owner->next = nullptr;
  ActivePolygonList = polygon->owner;
  ASSERT_EQ(ScanActivePolygons(), 0);
  EXPECT_EQ(spans.shaded, 1);
  EXPECT_EQ(ActivePolygonList, nullptr);
  // Getting the same record back shows that the polygon was returned to the pool as well as
  // unlinked.
  EXPECT_EQ(AllocPolygonRecord(), polygon);
}

// One layer interpolant on an edge: first value (value, slope, base).
RecordLink* LayerOn(RasterEdge& edge, LayerRecord& layer, std::int32_t slope, std::int32_t base) {
  RasterWorkRecord* record = AllocRasterRecords(1);
  record->layer = &layer;
  for (auto& value : record->coordinate) {
    // Value and base start equal, so a value that was never stepped still reads as the base.
    value[0] = base;
    value[1] = slope;
    value[2] = base;
  }
  edge.layers = record->owner;
  return record->owner;
}

TEST_F(ScanCoverageTest, EdgesCarryTheirPointsAndLayerValuesToTheNewRow) {
  polygon->appliedLayerCount = 1;
  ProjectionRowScale = 1.0;
  const int perspective = PerspectiveOn;
  PerspectiveOn = 0;
  LayerRecord byParameter{}, byRow{};
  // This flag makes the layer advance by rows travelled instead of by the parameter along the
  // edge.
  byRow.flags = 0x20;
  RasterEdge* left = Edge(Quarter(2), 0, 10);
  RasterEdge* right = Edge(Quarter(20), 0, 10);
  for (RasterEdge* e : {left, right}) {
    e->direction[1] = 4;
    e->start[0] = 1;
  }
  LayerOn(*left, byParameter, 1000, 7);
  LayerOn(*right, byRow, 1000, 7);
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  PerspectiveOn = perspective;
  ASSERT_EQ(spans.shaded, 1);
  EXPECT_FLOAT_EQ(left->rowsTravelled, 1.0f);
  EXPECT_FLOAT_EQ(left->point[0], 1.0f);
  EXPECT_FLOAT_EQ(left->point[1], 1.0f);
  EXPECT_EQ(spans.layerValues[0], 7);
  // One row along an edge whose row direction is 4 is a parameter of 0.25, so the slope of 1000
  // adds 250. The right layer goes by rows and gains the full 1000.
  EXPECT_EQ(spans.layerValues[1], 7 + 250);
  EXPECT_EQ(spans.layerValues[2], 7);
  EXPECT_EQ(spans.layerValues[3], 7 + 1000);
  // The edge from before the step needs layer records of its own; sharing them would make it show
  // the stepped values.
  EXPECT_NE(spans.edges[0].layers, left->layers);
  EXPECT_EQ(spans.edges[1].layers, left->layers);
}

TEST_F(ScanCoverageTest, SimplePolygonsStepNoLayerValues) {
  polygon->appliedLayerCount = 1;
  // Replaces the per-pixel flag set by the fixture instead of adding to it.
  polygon->flags = kPolygonSimple;
  LayerRecord layer{};
  RasterEdge* left = Edge(Quarter(2), 0, 10);
  Edge(Quarter(20), 0, 10);
  left->direction[1] = 4;
  LayerOn(*left, layer, 1000, 7);
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  EXPECT_EQ(static_cast<RasterWorkRecord*>(left->layers->record)->coordinate[0][0], 7);
  EXPECT_EQ(left->rowsTravelled, 0.0f);
}

TEST_F(ScanCoverageTest, PanoramicEdgesOutsideThePictureMoveToTheFarRight) {
  PanoramicProjection = 1;
  RasterEdge* inside = Edge(Quarter(2), 0, 10);
  // The upper half 0x8000 marks the edge as outside, and the non-zero lower half shows that the
  // match isn't on 0x80000000 alone. Read as a signed number this x would sort far left, but the
  // edge must end up as the right one.
  RasterEdge* outside = Edge(static_cast<std::int32_t>(0x8000u << 16) | 0x1234, 0, 10);
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  PanoramicProjection = 0;
  EXPECT_EQ(inside->x, Quarter(2));
  EXPECT_EQ(outside->x, 0x7FFFFFFF);
  EXPECT_EQ(spans.right, 0x7FFFFFFF);
}

TEST_F(ScanCoverageTest, LayerValuesOfAnEdgeParameterOutOfRangeSaturate) {
  polygon->appliedLayerCount = 1;
  ProjectionRowScale = 1.0;
  const int perspective = PerspectiveOn;
  PerspectiveOn = 0;
  LayerRecord layer{};
  RasterEdge* left = Edge(Quarter(2), 0, 10);
  Edge(Quarter(20), 0, 10);
  // One row divided by this tiny direction is a parameter of about -1e20, far beyond 32 bits once
  // multiplied by the slope.
  left->direction[1] = -1e-20f;
  LayerOn(*left, layer, 1000, 7);
  ASSERT_EQ(ScanPolygonRow(*polygon), 0);
  PerspectiveOn = perspective;
  // The product is clamped to the lowest 32-bit value first and the base of 7 is added afterwards,
  // giving -2147483641.
  EXPECT_EQ(static_cast<RasterWorkRecord*>(left->layers->record)->coordinate[0][0], -2147483648 + 7);
}

}  // namespace
