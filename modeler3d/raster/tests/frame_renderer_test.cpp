#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/pools.h"
#include "raster/edge_table.h"
#include "raster/frame_renderer.h"
#include "raster/pixel_light.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "raster/scan_coverage.h"
#include "raster/span_stages.h"
#include "render/background.h"
#include "render/frame_execution.h"
#include "render/render_state.h"
#include "raster/frame_lights.h"
#include "scene/light_records.h"
#include "recording_services.h"

namespace {

class RecordingFrame : public FrameStages {
 public:
  int PrepareFrame() override { return prepareResult; }
  void ReleaseMapPictures() override { ++mapReleases; }
  int PictureRowMode() override { return rowMode; }
  int SetupEffectTable() override { return effectResult; }
  // A picture whose pixel k of row r is (blue k, green r, red 9, alpha 0).
  bool ReadRow(int row, int first, std::span<std::uint8_t> pixels) override {
    reads.push_back(row);
    for (std::size_t i = 0; i < pixels.size() / 4; ++i) {
      pixels[4 * i] = static_cast<std::uint8_t>(first + static_cast<int>(i));
      pixels[4 * i + 1] = static_cast<std::uint8_t>(row);
      pixels[4 * i + 2] = 9;
      pixels[4 * i + 3] = 0;
    }
    return true;
  }
  void RenderObject(std::uintptr_t entry) override {
    objects.push_back(entry);
    if (onObject) onObject();
  }
  int Progress(int row) override { return row >= stopAtRow ? 1 : 0; }
  int OutputWidth() override { return width; }
  int OutputHeight() override { return height; }
  void WriteRow(int row, int first, std::span<const std::uint8_t> pixels) override {
    rows[row].assign(pixels.begin(), pixels.end());
    order.push_back(row);
    EXPECT_EQ(first, 0);
  }
  int prepareResult = 0;
  int mapReleases = 0;
  int rowMode = 0;
  int effectResult = 0;
  std::vector<int> reads;
  int stopAtRow = 1 << 30;
  int width = 8;
  int height = 4;
  std::function<void()> onObject;
  std::vector<std::uintptr_t> objects;
  std::map<int, std::vector<std::uint8_t>> rows;
  std::vector<int> order;
};

class FrameRendererTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    InstallFrameStages(&frame);
    SetBackgroundValues(0xC800, 0x6400, 0x3200, 0);
    RenderRegion = {0, 0, 7, 3};
    DepthRange[0] = 1;
    DepthRange[1] = 10;
    SupersampleRows = 0;
    EdgeAntiAliasing = 1;
  }
  void TearDown() override {
    InstallFrameStages(nullptr);
    SupersampleRows = 0;
    RenderStatus = 0;
    ActivePolygonList = nullptr;
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  static bool AllBackground(const std::vector<std::uint8_t>& row) {
    for (std::size_t i = 0; i < row.size(); i += 4)
      if (row[i] != 0x32 || row[i + 1] != 0x64 || row[i + 2] != 0xC8) return false;
    return !row.empty();
  }
  // A red polygon covering the whole of the current pixel row, columns 0 to right.
  static void RedBand(int right) {
    RasterPolygon* polygon = AllocPolygonRecord();
    RecordLink* owner = polygon->owner;
    *polygon = RasterPolygon{};
    polygon->owner = owner;
    polygon->plane[2] = -1;
    polygon->plane[3] = -1000;
    polygon->surfaceId = 1;
    RecordLink** slot = &polygon->edgeList;
    for (const int subColumn : {0, 4 * (right + 1)}) {
      RasterEdge* edge = AllocEdgeRecord();
      RecordLink* link = edge->owner;
      *edge = RasterEdge{};
      edge->owner = link;
      edge->x = subColumn << 16;
      edge->count = 4;
      edge->y = static_cast<std::uint16_t>(4 * CurrentRow);
      edge->depth = 0x5000 << 16;
      edge->normal[0][0] = 255 << 16;
      link->next = nullptr;
      *slot = link;
      slot = &link->next;
    }
    polygon->flags |= kPolygonActive;
    owner->next = ActivePolygonList;
    ActivePolygonList = owner;
  }
  RecordingFrame frame;
};

TEST_F(FrameRendererTest, NoPolygonsGiveTheBackgroundEverywhere) {
  for (const std::uint8_t supersample : {0, 1}) {
    frame.rows.clear();
    SupersampleRows = supersample;
    RenderRegion = supersample ? RegionRect{0, 0, 15, 7} : RegionRect{0, 0, 7, 3};
    PrepareFrameTables(RenderRegion.bottom + 1);
    EXPECT_EQ(RenderFrameRows(), 0);
    ASSERT_EQ(frame.rows.size(), 4u) << int{supersample};
    for (const auto& [row, pixels] : frame.rows) {
      EXPECT_EQ(pixels.size(), 32u);
      EXPECT_TRUE(AllBackground(pixels)) << row;
    }
    ResetFrameTables();
  }
}

TEST_F(FrameRendererTest, OutputSmallerThanTheRenderSizeIsNotPrepared) {
  frame.width = 7;
  PrepareFrameTables(4);
  EXPECT_EQ(RenderFrameRows(), 13);
  EXPECT_TRUE(frame.rows.empty());
  frame.width = 8;
  frame.prepareResult = 1;
  EXPECT_EQ(RenderFrameRows(), 13);
  frame.prepareResult = 0;
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  ASSERT_GE(CreateLight(&light), 0);
  frame.stopAtRow = -1;
  EXPECT_EQ(RenderFrameRows(), 12) << "stopped while the lights were set up";
  EXPECT_TRUE(frame.rows.empty());
  RenderStatus = 0;
  frame.stopAtRow = 1 << 30;
  frame.effectResult = 1;
  EXPECT_EQ(RenderFrameRows(), 13) << "no effect table";
  EXPECT_TRUE(frame.rows.empty());
}

TEST_F(FrameRendererTest, PolygonRowIsDrawnOverTheBackground) {
  PrepareFrameTables(4);
  ASSERT_EQ(PushBucketEntry(&ObjectBuckets[1], 5), 1);
  frame.onObject = [] { RedBand(7); };
  EXPECT_EQ(RenderFrameRows(), 0);
  EXPECT_EQ(frame.objects, std::vector<std::uintptr_t>{5});
  EXPECT_TRUE(AllBackground(frame.rows[0]));
  EXPECT_EQ(frame.rows[1][2], 255);
  EXPECT_EQ(frame.rows[1][1], 0);
  EXPECT_EQ(frame.rows[1][3], 255);
  EXPECT_EQ(frame.rows[0][3], 0);
  EXPECT_TRUE(AllBackground(frame.rows[2]));
  EXPECT_EQ(ActivePolygonList, nullptr);
}

TEST_F(FrameRendererTest, SupersampledPolygonOnTheEvenRowOnlyIsHalvedTowardTheBackground) {
  SupersampleRows = 1;
  RenderRegion = {0, 0, 15, 7};
  PrepareFrameTables(8);
  ASSERT_EQ(PushBucketEntry(&ObjectBuckets[2], 1), 1);
  frame.onObject = [] { RedBand(15); };
  EXPECT_EQ(RenderFrameRows(), 0);
  const std::vector<std::uint8_t>& row = frame.rows[1];
  ASSERT_EQ(row.size(), 32u);
  EXPECT_EQ(row[2], (2 * 255 + 2 * 0xC8) / 4);
  EXPECT_EQ(row[1], (2 * 0x64) / 4);
  EXPECT_EQ(row[0], (2 * 0x32) / 4);
  EXPECT_TRUE(AllBackground(frame.rows[0]));
  EXPECT_TRUE(AllBackground(frame.rows[2]));
}

TEST_F(FrameRendererTest, LackOfMemoryDuringTheRowsIsReportedAndLeavesNoGap) {
  PrepareFrameTables(4);
  ASSERT_EQ(PushBucketEntry(&ObjectBuckets[2], 1), 1);
  frame.onObject = [] { RasterOutOfMemory = 1; };
  EXPECT_EQ(RenderFrameRows(), 14);
  EXPECT_EQ(frame.order, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(AllBackground(frame.rows[2]));
  ResetFrameTables();
  EXPECT_EQ(FramePoolList.count, 0);
}

TEST_F(FrameRendererTest, AStopDuringTheRowsIsReportedAsAnAbort) {
  frame.stopAtRow = 0;
  PrepareFrameTables(4);
  EXPECT_EQ(RenderFrameRows(), 12);
  EXPECT_TRUE(frame.rows.empty());
}

TEST_F(FrameRendererTest, TheAbortFlagDuringTheRowsIsReportedAsAnAbort) {
  PrepareFrameTables(4);
  ASSERT_EQ(PushBucketEntry(&ObjectBuckets[1], 1), 1);
  frame.onObject = [] { RenderStatus = 1; };
  EXPECT_EQ(RenderFrameRows(), 12);
  EXPECT_EQ(frame.order, (std::vector<int>{0, 1}));
}

TEST_F(FrameRendererTest, SupersampledRowsWithoutTheirPoolsAreOutOfMemory) {
  SupersampleRows = 1;
  RenderRegion = {0, 0, 15, 7};
  DoubledViewportLeft = 0;
  SetViewport(0, 0, 15, 7);
  PrepareFrameTables(8);
  std::vector<PoolHandle> filler;
  for (PoolHandle handle = -1; PoolAlloc(1, 0, 1, &handle) == 0;) filler.push_back(handle);
  PoolFree(&filler.back());
  filler.pop_back();
  EXPECT_EQ(RenderFrameRows(), 14);
  EXPECT_EQ(SupersampleRows, 0);
  EXPECT_TRUE(frame.rows.empty());
  int left = -1, top = -1, right = -1, bottom = -1;
  GetViewport(&left, &top, &right, &bottom);
  EXPECT_EQ(right, 7);
  EXPECT_EQ(bottom, 3);
  for (PoolHandle& handle : filler) PoolFree(&handle);
  PoolHandle probe = -1;
  ASSERT_EQ(PoolAlloc(1, 0, 1, &probe), 0);
  PoolFree(&probe);
  DoubledViewportLeft = -1;
}

}  // namespace

namespace {

TEST_F(FrameRendererTest, RowsWithoutAntiAliasingFillQuickEdgePairs) {
  EdgeAntiAliasing = 0;
  PrepareFrameTables(4);
  RasterPolygon* polygon = AllocPolygonRecord();
  RecordLink* owner = polygon->owner;
  *polygon = RasterPolygon{};
  polygon->owner = owner;
  const std::uint16_t red[3] = {255, 0, 0};
  AddPolygonEdge({1 << 16, 1 << 16, 0}, {1 << 16, 3 << 16, 0}, red, red, polygon, 0, red, red, nullptr, nullptr, 5, 5);
  AddPolygonEdge({5 << 16, 1 << 16, 0}, {5 << 16, 3 << 16, 0}, red, red, polygon, 0, red, red, nullptr, nullptr, 5, 5);
  EXPECT_EQ(RenderFrameRows(), 0);
  EXPECT_TRUE(AllBackground(frame.rows[0]));
  for (const int row : {1, 2}) {
    const std::vector<std::uint8_t>& pixels = frame.rows[row];
    EXPECT_EQ(pixels[0 * 4 + 2], 0xC8) << row;
    EXPECT_EQ(pixels[1 * 4 + 2], 255) << row;
    EXPECT_EQ(pixels[4 * 4 + 2], 255) << row;
    EXPECT_EQ(pixels[4 * 4 + 1], 0) << row;
    EXPECT_EQ(pixels[5 * 4 + 2], 0xC8) << row;
  }
  EXPECT_TRUE(AllBackground(frame.rows[3]));
  EXPECT_EQ(ActivePolygonList, nullptr);
}

class RecordingTexels : public SpanStages {
 public:
  int SampleLayerTexel(const RasterWorkRecord&, std::int32_t u, std::int32_t v, std::uint8_t bgra[4]) override {
    texels.push_back({u, v});
    bgra[2] = 255;
    return 1;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> texels;
};

// Quarter-texel u and v of a layer at one vertex.
RecordLink* VertexLayer(LayerRecord& layer, std::int32_t u, std::int32_t v) {
  RasterWorkRecord* record = AllocRasterRecords(1);
  record->layer = &layer;
  record->coordinate[0][0] = u;
  record->coordinate[0][1] = v;
  record->coordinate[0][2] = 0;
  return record->owner;
}

TEST_F(FrameRendererTest, QuickEdgesStepTheirLayersInTexelsAcrossTheSpan) {
  EdgeAntiAliasing = 0;
  PrepareFrameTables(4);
  RecordingTexels texels;
  InstallSpanStages(&texels);
  RasterPolygon* polygon = AllocPolygonRecord();
  RecordLink* owner = polygon->owner;
  *polygon = RasterPolygon{};
  polygon->owner = owner;
  LayerRecord* record = AllocLayerRecord();
  RecordLink* link = record->owner;
  *record = LayerRecord{};
  record->owner = link;
  link->next = nullptr;
  LayerRecord& layer = *record;
  polygon->appliedLayerCount = 1;
  polygon->layerList = record;
  const std::uint16_t grey[3] = {0, 0, 0};
  AddPolygonEdge({1 << 16, 1 << 16, 0}, {1 << 16, 3 << 16, 0}, grey, grey, polygon, 1, grey, grey,
                 VertexLayer(layer, 0, 0), VertexLayer(layer, 0, 0), 5, 5);
  AddPolygonEdge({5 << 16, 1 << 16, 0}, {5 << 16, 3 << 16, 0}, grey, grey, polygon, 1, grey, grey,
                 VertexLayer(layer, 16, 8), VertexLayer(layer, 16, 8), 5, 5);
  EXPECT_EQ(RenderFrameRows(), 0);
  InstallSpanStages(nullptr);
  using Texel = std::pair<std::int32_t, std::int32_t>;
  const std::vector<Texel> row = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
  std::vector<Texel> both = row;
  both.insert(both.end(), row.begin(), row.end());
  EXPECT_EQ(texels.texels, both);
  EXPECT_EQ(frame.rows[1][2 * 4 + 2], 255);
}

TEST_F(FrameRendererTest, GroupEntriesHandTheirDrawnObjectsOnAtTheirFirstRows) {
  const std::int16_t group = CreateObjectRecord(0, 0);
  const std::int16_t drawn = CreateObjectRecord(0, 0);
  const std::int16_t hidden = CreateObjectRecord(0, 0);
  const std::int16_t nested = CreateObjectRecord(0, 0);
  ASSERT_GE(std::min({group, drawn, hidden, nested}), 0);
  SetObjectKind(*GetObjectRecord(group), kKindGroup);
  SetObjectKind(*GetObjectRecord(drawn), kKindMesh);
  SetObjectKind(*GetObjectRecord(hidden), kKindMesh);
  SetObjectKind(*GetObjectRecord(nested), kKindMesh);
  GetObjectRecord(group)->firstChild = drawn;
  GetObjectRecord(drawn)->nextSibling = hidden;
  GetObjectRecord(hidden)->nextSibling = -1;
  GetObjectRecord(hidden)->firstChild = nested;
  GetObjectRecord(nested)->nextSibling = -1;
  GetObjectRecord(drawn)->firstChild = -1;
  GetObjectRecord(nested)->firstChild = -1;
  ObjectScanExtents.assign(static_cast<std::size_t>(std::max({group, drawn, hidden, nested})) + 1,
                           ObjectScanExtent{0x7FFF, -1, 0x7FFF, -1});
  ObjectScanExtents[static_cast<std::size_t>(group)] = {0x7FFF, -1, 1, 3};
  ObjectScanExtents[static_cast<std::size_t>(drawn)] = {1, 2, 1, 2};
  ObjectScanExtents[static_cast<std::size_t>(hidden)] = {0x7FFF, -1, 3, 3};
  ObjectScanExtents[static_cast<std::size_t>(nested)] = {3, 3, 3, 3};
  PrepareFrameTables(4);
  ASSERT_EQ(PushBucketEntry(&ObjectBuckets[1], static_cast<std::uint16_t>(group) | 0x8000u), 1);
  std::vector<int> rows;
  frame.onObject = [&] { rows.push_back(CurrentRow); };
  EXPECT_EQ(RenderFrameRows(), 0);
  EXPECT_EQ(frame.objects, (std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(drawn),
                                                         static_cast<std::uintptr_t>(nested)}));
  EXPECT_EQ(rows, (std::vector<int>{1, 3}));
  ObjectScanExtents.clear();
}

TEST_F(FrameRendererTest, SetUpTakesTheLightPositionSwitchAndTheDepthFlippedRenderMatrix) {
  const Matrix4 camera = CameraMatrix;
  CameraMatrix.SetIdentity();
  CameraMatrix.m[3] = 5;
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightDistant;
  ASSERT_GE(CreateLight(&light), 0);
  PrepareFrameTables(4);
  EXPECT_EQ(RenderFrameRows(), 0);
  EXPECT_EQ(PerPixelLightPositions, 0) << "a distant light needs no positions";
  EXPECT_EQ(ExactPixelLightMode, 0);
  PerPixelLightSetting = 1;
  EXPECT_EQ(RenderFrameRows(), 0);
  EXPECT_EQ(ExactPixelLightMode, 1) << "the per-pixel light setting asks for the exact mode";
  PerPixelLightSetting = 0;
  PrepareFrameTables(4);
  light.kind = kLightSpot;
  ASSERT_GE(CreateLight(&light), 0);
  PrepareFrameTables(4);
  EXPECT_EQ(RenderFrameRows(), 0);
  EXPECT_EQ(PerPixelLightPositions, 1);
  ASSERT_FALSE(FrameLightTable.empty());
  EXPECT_EQ(FrameLightTable.back().kind, kLightSpot);
  EXPECT_FLOAT_EQ(FrameRenderMatrix.m[10], -1);
  EXPECT_FLOAT_EQ(FrameRenderMatrix.m[0], 1);
  EXPECT_FLOAT_EQ(FrameRenderMatrix.m[3], -5);
  EXPECT_FLOAT_EQ(FrameRenderMatrixInverse.m[3], 5);
  EXPECT_FLOAT_EQ(FrameRenderMatrixInverse.m[10], -1);
  CameraMatrix = camera;
  PerPixelLightPositions = 0;
  ExactPixelLightMode = 0;
}

TEST_F(FrameRendererTest, ResettingTheFrameTablesGivesBackTheMapPictures) {
  PrepareFrameTables(4);
  ResetFrameTables();
  EXPECT_EQ(frame.mapReleases, 1);
}

TEST_F(FrameRendererTest, RowsOverABackgroundPictureStartFromThePicturesOwnRow) {
  const std::uint8_t mode = BackgroundMode;
  const int shown = BackgroundPictureShown;
  BackgroundMode = kBackgroundPicture;
  BackgroundPictureShown = 1;
  for (const std::uint8_t supersample : {0, 1}) {
    SupersampleRows = supersample;
    RenderRegion = supersample ? RegionRect{0, 0, 15, 7} : RegionRect{0, 0, 7, 3};
    frame.rows.clear();
    PrepareFrameTables(8);
    EXPECT_EQ(RenderFrameRows(), 0);
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 8; ++k) {
        const std::vector<std::uint8_t>& pixels = frame.rows[row];
        ASSERT_EQ(pixels.size(), 32u);
        EXPECT_EQ(pixels[static_cast<std::size_t>(4 * k)], k) << int{supersample} << " " << row;
        EXPECT_EQ(pixels[static_cast<std::size_t>(4 * k + 1)], row) << int{supersample} << " " << row;
        EXPECT_EQ(pixels[static_cast<std::size_t>(4 * k + 3)], 0) << int{supersample};
      }
    ResetFrameTables();
  }
  BackgroundMode = mode;
  BackgroundPictureShown = shown;
}

TEST_F(FrameRendererTest, RowsOverTheOutputPictureReadItOnlyWithABackgroundPicture) {
  frame.rowMode = kRowsOverPicture;
  PrepareFrameTables(4);
  EXPECT_EQ(RenderFrameRows(), 0);
  EXPECT_TRUE(frame.reads.empty());
  EXPECT_TRUE(AllBackground(frame.rows[1]));
}

}  // namespace
