#include <gtest/gtest.h>

#include <vector>

#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "raster/row_buffers.h"
#include "raster/scan_coverage.h"
#include "raster/span_fill.h"
#include "recording_services.h"

namespace {

constexpr std::int32_t Fixed(int whole) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole) << 16); }

class SpanFillTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
    SizeRowBuffers(16);
    TouchedFirst = 16;
    TouchedLast = 0;
    ScanClipMaxX = 15;
  }
  void TearDown() override {
    ActivePolygonList = nullptr;
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  static QuickEdgeRecord Edge(int column, int depth, int red, int green, int blue, int alpha, int rows = 5) {
    QuickEdgeRecord e{};
    e.rowsLeft = rows;
    e.column = Fixed(column);
    e.columnStep = Fixed(1);
    e.depth = Fixed(depth);
    e.depthStep = Fixed(2);
    const int channels[4] = {red, green, blue, alpha};
    for (int c = 0; c < 4; ++c) {
      e.colour[c][0] = Fixed(channels[c]);
      e.colour[c][1] = Fixed(1);
    }
    return e;
  }
  static std::vector<int> Reds(int from, int to) {
    std::vector<int> reds;
    for (int x = from; x <= to; ++x) reds.push_back(ColourRow[static_cast<std::size_t>(x) * 4 + 2]);
    return reds;
  }
};

TEST_F(SpanFillTest, FlatSpanAtConstantDepthUsesTheStrictTest) {
  DepthRow[4] = 100;
  DepthRow[5] = 99;
  ColourRow[4 * 4 + 2] = 7;
  ColourRow[5 * 4 + 2] = 7;
  QuickEdgeRecord left = Edge(2, 100, 200, 10, 20, 0), right = Edge(7, 100, 200, 10, 20, 0);
  FillSpanBetweenEdges(left, right, 0);
  EXPECT_EQ(Reds(1, 7), (std::vector<int>{0, 200, 200, 7, 7, 200, 0}));
  EXPECT_EQ(DepthRow[2], 100);
  EXPECT_EQ(ColourRow[2 * 4], 20);
  EXPECT_EQ(ColourRow[2 * 4 + 1], 10);
  EXPECT_EQ(TouchedFirst, 2);
  EXPECT_EQ(TouchedLast, 6);
}

TEST_F(SpanFillTest, SmoothColoursAndDepthStepExactly) {
  QuickEdgeRecord left = Edge(0, 1000, 0, 0, 0, 0), right = Edge(4, 1400, 200, 0, 0, 0);
  FillSpanBetweenEdges(left, right, 0);
  EXPECT_EQ(Reds(0, 4), (std::vector<int>{0, 50, 100, 150, 0}));
  EXPECT_EQ(DepthRow[0], 1000);
  EXPECT_EQ(DepthRow[3], 1300);
}

TEST_F(SpanFillTest, SlopedFlatDepthStartsHalfAStepIn) {
  QuickEdgeRecord left = Edge(0, 1000, 9, 9, 9, 0), right = Edge(4, 1400, 9, 9, 9, 0);
  FillSpanBetweenEdges(left, right, 0);
  EXPECT_EQ(DepthRow[0], 1050);
  EXPECT_EQ(DepthRow[3], 1350);
}

TEST_F(SpanFillTest, SpanStopsAtTheClipColumn) {
  ScanClipMaxX = 5;
  QuickEdgeRecord left = Edge(3, 50, 255, 0, 0, 0), right = Edge(12, 50, 255, 0, 0, 0);
  FillSpanBetweenEdges(left, right, 0);
  EXPECT_EQ(Reds(2, 7), (std::vector<int>{0, 255, 255, 255, 0, 0}));
}

TEST_F(SpanFillTest, EqualColumnsWriteNothingButStepBothEdges) {
  QuickEdgeRecord left = Edge(6, 50, 255, 0, 0, 0), right = Edge(6, 50, 255, 0, 0, 0, 1);
  EXPECT_EQ(FillSpanBetweenEdges(left, right, 0), 0);
  EXPECT_EQ(Reds(0, 15), std::vector<int>(16, 0));
  EXPECT_EQ(left.column, Fixed(7));
  EXPECT_EQ(right.depth, Fixed(52));
  EXPECT_EQ(left.colour[kRed][0], Fixed(256));
  EXPECT_EQ(left.rowsLeft, 4);
  EXPECT_EQ(TouchedFirst, 16);
}

TEST_F(SpanFillTest, PairsOfQuickEdgesFillAndRetire) {
  RasterPolygon* polygon = AllocPolygonRecord();
  RecordLink* owner = polygon->owner;
  *polygon = RasterPolygon{};
  polygon->owner = owner;
  owner->next = nullptr;
  ActivePolygonList = owner;
  RecordLink** slot = &polygon->edgeList;
  for (const int column : {2, 5}) {
    QuickEdgeRecord* edge = AllocQuickEdgeRecord();
    RecordLink* link = edge->owner;
    *edge = Edge(column, 10, 255, 0, 0, 0, 1);
    edge->owner = link;
    link->next = nullptr;
    *slot = link;
    slot = &link->next;
  }
  StepPolygonEdgePairs();
  EXPECT_EQ(Reds(1, 5), (std::vector<int>{0, 255, 255, 255, 0}));
  EXPECT_EQ(ActivePolygonList, nullptr);
  EXPECT_EQ(AllocPolygonRecord(), polygon);
}

}  // namespace
