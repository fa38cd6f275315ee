#include <gtest/gtest.h>

#include <vector>

#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "raster/row_buffers.h"
#include "raster/scan_coverage.h"
#include "raster/span_fill.h"
#include "raster/span_stages.h"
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
    ScanClipMaxX = 0x7FFF;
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

// Texels of each layer's own colour; a layer whose material index is 0 is disabled.
class RecordingTexels : public SpanStages {
 public:
  int SampleLayerTexel(const RasterWorkRecord& layer, std::int32_t u, std::int32_t v, std::uint8_t bgra[4]) override {
    const LayerRecord& record = *layer.layer;
    calls.push_back({record.layerNumber, u, v});
    if (record.mapEntry == 0) return 0;
    bgra[0] = 10;
    bgra[1] = 20;
    bgra[2] = static_cast<std::uint8_t>(record.mapEntry);
    bgra[3] = 0;
    return 1;
  }
  struct Call {
    int layer;
    std::int32_t u;
    std::int32_t v;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
};

// A quick edge with one work record per (u, v) texel pair, 18 fraction bits.
QuickEdgeRecord LayeredEdge(int column, int depth, std::vector<std::pair<int, int>> texels,
                            std::vector<LayerRecord>& layers) {
  QuickEdgeRecord e{};
  e.rowsLeft = 3;
  e.column = Fixed(column);
  e.depth = Fixed(depth);
  RasterWorkRecord* last = AllocRasterRecords(static_cast<int>(texels.size()));
  RecordLink* link = last->owner;
  e.layers = link;
  for (std::size_t i = 0; i < texels.size(); ++i, link = link->next) {
    auto& record = *static_cast<RasterWorkRecord*>(link->record);
    record = RasterWorkRecord{record.owner, {}, &layers[i]};
    record.coordinate[0][0] = texels[i].first << 18;
    record.coordinate[1][0] = texels[i].second << 18;
    record.coordinate[0][1] = 1 << 18;
  }
  return e;
}

TEST_F(SpanFillTest, LayersAreSummedPerVisiblePixelAndClampTo255) {
  RecordingTexels texels;
  InstallSpanStages(&texels);
  std::vector<LayerRecord> layers(2);
  layers[0].mapEntry = 200;
  layers[0].layerNumber = 0;
  layers[1].mapEntry = 100;
  layers[1].layerNumber = 1;
  QuickEdgeRecord left = LayeredEdge(2, 100, {{0, 0}, {10, 5}}, layers);
  QuickEdgeRecord right = LayeredEdge(6, 100, {{8, 4}, {14, 5}}, layers);
  DepthRow[3] = 50;
  FillSpanBetweenEdges(left, right, 2);
  InstallSpanStages(nullptr);
  EXPECT_EQ(ColourRow[2 * 4 + 2], 255);
  EXPECT_EQ(ColourRow[2 * 4 + 0], 20);
  EXPECT_EQ(ColourRow[2 * 4 + 1], 40);
  EXPECT_EQ(DepthRow[2], 100);
  EXPECT_EQ(DepthRow[3], 50);
  EXPECT_EQ(ColourRow[3 * 4 + 2], 0);
  EXPECT_EQ(DepthRow[6], 0xFFFF);
  using Call = RecordingTexels::Call;
  EXPECT_EQ(texels.calls, (std::vector<Call>{{0, 0, 0}, {1, 10, 5}, {0, 4, 2}, {1, 12, 5}, {0, 6, 3}, {1, 13, 5}}));
  EXPECT_EQ(TouchedFirst, 2);
  EXPECT_EQ(TouchedLast, 5);
  EXPECT_EQ(left.rowsLeft, 2);
  EXPECT_EQ(right.rowsLeft, 2);
}

TEST_F(SpanFillTest, ADisabledLayerEndsThePixelsLayerWalk) {
  RecordingTexels texels;
  InstallSpanStages(&texels);
  std::vector<LayerRecord> layers(2);
  layers[0].mapEntry = 0;
  layers[1].mapEntry = 100;
  layers[1].layerNumber = 1;
  QuickEdgeRecord left = LayeredEdge(0, 100, {{0, 0}, {0, 0}}, layers);
  QuickEdgeRecord right = LayeredEdge(2, 100, {{0, 0}, {0, 0}}, layers);
  FillSpanBetweenEdges(left, right, 2);
  InstallSpanStages(nullptr);
  EXPECT_EQ(texels.calls.size(), 2u);
  EXPECT_EQ(ColourRow[0 * 4 + 2], 0);
  EXPECT_EQ(DepthRow[0], 100);
}

TEST_F(SpanFillTest, LayerCoordinatesWrapAroundTheirThirtyTwoBits) {
  RecordingTexels texels;
  InstallSpanStages(&texels);
  std::vector<LayerRecord> layers(1);
  layers[0].mapEntry = 1;
  QuickEdgeRecord left = LayeredEdge(0, 100, {{8191, 0}}, layers);
  QuickEdgeRecord right = LayeredEdge(4, 100, {{8191, 0}}, layers);
  auto& u = static_cast<RasterWorkRecord*>(left.layers->record)->coordinate[0];
  u[0] = 0x7FFFFFFF;
  static_cast<RasterWorkRecord*>(right.layers->record)->coordinate[0][0] = -0x7FFFFFFF;
  FillSpanBetweenEdges(left, right, 1);
  InstallSpanStages(nullptr);
  ASSERT_EQ(texels.calls.size(), 4u);
  EXPECT_EQ(texels.calls[0].u, 0x7FFFFFFF >> 18);
  EXPECT_EQ(texels.calls[3].u, static_cast<std::int32_t>(0x7FFFFFFFu + 3u * static_cast<std::uint32_t>((-0x7FFFFFFF - std::int64_t{0x7FFFFFFF}) / 4)) >> 18);
  EXPECT_EQ(u[0], static_cast<std::int32_t>(0x7FFFFFFFu + (1u << 18)));
}

}  // namespace
