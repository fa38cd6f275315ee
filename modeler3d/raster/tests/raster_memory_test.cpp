#include <gtest/gtest.h>

#include <vector>

#include "geometry/pools.h"
#include "raster/raster_memory.h"
#include "raster/raster_records.h"
#include "recording_services.h"

namespace {

class RasterMemoryTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
  }
  void TearDown() override {
    ResetFrameTables();
    ReleaseDepthRows();
    GeometryFixture::TearDown();
  }
  // Takes every free pool slot so that the next block cannot be had.
  void FillPoolTable() {
    PoolHandle handle = -1;
    while (PoolAlloc(1, 0, 1, &handle) == 0) filler.push_back(handle);
  }
  void EmptyPoolTable() {
    for (PoolHandle& handle : filler) PoolFree(&handle);
    filler.clear();
  }
  static int FreeSlots() {
    int free = 0;
    for (PoolHandle h = 0; h < kPoolTableSize; ++h) free += GetPoolBlock(h).inUse == 0;
    return free;
  }
  std::vector<PoolHandle> filler;
};

TEST_F(RasterMemoryTest, FreedRecordIsTheNextOneHandedOut) {
  FragmentRecord* fragment = AllocFragmentRecord();
  ASSERT_NE(fragment, nullptr);
  EXPECT_EQ(fragment->owner->record, fragment);
  AllocFragmentRecord();
  fragment->owner->next = nullptr;
  FreeFragmentChain(fragment->owner);
  EXPECT_EQ(AllocFragmentRecord(), fragment);

  RasterWorkRecord* work = AllocRasterRecords(1);
  ASSERT_NE(work, nullptr);
  FreeRasterRecordChain(work->owner);
  EXPECT_EQ(AllocRasterRecords(1), work);
}

TEST_F(RasterMemoryTest, WorkRecordsComeAsAChainNewestFirst) {
  EXPECT_EQ(AllocRasterRecords(0), nullptr);
  EXPECT_EQ(AllocRasterRecords(-1), nullptr);
  EXPECT_EQ(RasterOutOfMemory, 0);
  RasterWorkRecord* last = AllocRasterRecords(3);
  ASSERT_NE(last, nullptr);
  int length = 0;
  for (RecordLink* link = last->owner; link; link = link->next) {
    EXPECT_EQ(static_cast<RasterWorkRecord*>(link->record)->owner, link);
    ++length;
  }
  EXPECT_EQ(length, 3);
}

TEST_F(RasterMemoryTest, NodeListGivesBackItsChains) {
  RasterNode* node = AllocRasterNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->next, nullptr);
  RasterWorkRecord* records = AllocRasterRecords(2);
  node->chain = records->owner;
  RecordLink* second = records->owner->next;
  FreeRasterNodeList(node);
  EXPECT_EQ(AllocRasterNode(), node);
  EXPECT_EQ(AllocRasterRecords(1), records);
  EXPECT_EQ(AllocRasterRecords(1)->owner, second);
}

TEST_F(RasterMemoryTest, BlockCarvingCrossesLinkBlocks) {
  // More fragments than one link block holds: the carve appends link blocks.
  std::vector<FragmentRecord*> taken;
  for (int i = 0; i < 2 * 2047 + 5; ++i) {
    taken.push_back(AllocFragmentRecord());
    ASSERT_NE(taken.back(), nullptr);
  }
  EXPECT_EQ(taken[1], taken[0] + 1);
  EXPECT_EQ(RasterOutOfMemory, 0);
}

TEST_F(RasterMemoryTest, BucketEntriesAreALastInFirstOutList) {
  BucketEntry* list = nullptr;
  EXPECT_EQ(PopBucketEntry(&list), 0u);
  EXPECT_EQ(PushBucketEntry(&list, 7), 1);
  EXPECT_EQ(PushBucketEntry(&list, 9), 1);
  EXPECT_EQ(PopBucketEntry(&list), 9u);
  EXPECT_EQ(PopBucketEntry(&list), 7u);
  EXPECT_EQ(list, nullptr);
}

TEST_F(RasterMemoryTest, SixteenByteChainIsLinkedLastTakenFirst) {
  EXPECT_EQ(AllocRecord16Chain(0), nullptr);
  Record16* chain = AllocRecord16Chain(3);
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(chain->next, nullptr);
  ASSERT_NE(chain->next->next, nullptr);
  EXPECT_EQ(chain->next->next->next, nullptr);
  EXPECT_EQ(chain->next, chain - 1);
}

TEST_F(RasterMemoryTest, DepthRowsAreFarAndSixtyThreeToABlock) {
  for (int i = 0; i < 63; ++i) {
    std::uint16_t* row = AllocDepthRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[0], 0xFFFF);
    EXPECT_EQ(row[4095], 0xFFFF);
  }
  EXPECT_EQ(DepthRowPoolList.count, 1);
  AllocDepthRow();
  EXPECT_EQ(DepthRowPoolList.count, 2);
  EXPECT_EQ(FramePoolList.count, 0);
  ReleaseDepthRows();
  EXPECT_EQ(DepthRowPoolList.count, 0);
}

TEST_F(RasterMemoryTest, PoolFailureSetsTheFlagAndResetGivesEveryBlockBack) {
  const int freeAtStart = FreeSlots();
  ASSERT_NE(AllocRasterRecords(1), nullptr);
  ASSERT_NE(AllocFragmentRecord(), nullptr);
  FillPoolTable();
  BucketEntry* list = nullptr;
  EXPECT_EQ(PushBucketEntry(&list, 1), 0);
  EXPECT_EQ(RasterOutOfMemory, 1);
  EXPECT_EQ(AllocRasterNode(), nullptr);
  EmptyPoolTable();
  EXPECT_GT(FramePoolList.count, 0);
  ResetFrameTables();
  EXPECT_EQ(FramePoolList.count, 0);
  EXPECT_EQ(FreeSlots(), freeAtStart);
  PrepareFrameTables();
  EXPECT_EQ(RasterOutOfMemory, 0);
}

TEST_F(RasterMemoryTest, TheBlockAfterTheListsCapacityIsRefused) {
  for (int i = 0; i < kFramePoolCapacity; ++i) ASSERT_NE(AllocZeroedFrameInts(4), nullptr) << i;
  EXPECT_EQ(RasterOutOfMemory, 0);
  const int freeBefore = FreeSlots();
  EXPECT_EQ(AllocZeroedFrameInts(4), nullptr);
  EXPECT_EQ(RasterOutOfMemory, 1);
  EXPECT_EQ(FramePoolList.count, kFramePoolCapacity);
  EXPECT_EQ(FreeSlots(), freeBefore);
  for (int i = 0; i < kFramePoolCapacity; ++i) ASSERT_NE(AllocZeroedDepthArray(1), nullptr) << i;
  EXPECT_EQ(AllocZeroedDepthArray(1), nullptr);
  EXPECT_EQ(DepthRowPoolList.count, kFramePoolCapacity);
  ResetFrameTables();
  ReleaseDepthRows();
  EXPECT_EQ(FramePoolList.count, 0);
  EXPECT_EQ(DepthRowPoolList.count, 0);
}

TEST_F(RasterMemoryTest, PolygonGivesBackItsLayerRecordsUnlessItsCreatorMarkedIt) {
  for (const std::int32_t marker : {0, 1}) {
    LayerRecord* first = AllocLayerRecord();
    LayerRecord* second = AllocLayerRecord();
    first->owner->next = second->owner;
    second->owner->next = nullptr;
    RasterPolygon* polygon = AllocPolygonRecord();
    polygon->marker = marker;
    polygon->layerList = first;
    FreePolygonRecordWithLinks(polygon);
    EXPECT_EQ(AllocPolygonRecord(), polygon);
    const LayerRecord* next = AllocLayerRecord();
    if (marker == 0)
      EXPECT_TRUE(next == first || next == second) << marker;
    else
      EXPECT_TRUE(next != first && next != second) << marker;
  }
}

TEST_F(RasterMemoryTest, LinkedDepthRowsAreFarAndReusedSixtyThreeToABlock) {
  const int blocks = FramePoolList.count;
  LinkedDepthRow* row = AllocLinkedDepthRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->next, nullptr);
  EXPECT_EQ(row->depths[0], 0xFFFF);
  EXPECT_EQ(row->depths[4095], 0xFFFF);
  row->depths[7] = 3;
  FreeLinkedDepthRow(row);
  EXPECT_EQ(AllocLinkedDepthRow(), row);
  EXPECT_EQ(row->depths[7], 0xFFFF);
  for (int i = 1; i < 63; ++i) ASSERT_NE(AllocLinkedDepthRow(), nullptr);
  EXPECT_EQ(FramePoolList.count, blocks + 1);
  ASSERT_NE(AllocLinkedDepthRow(), nullptr);
  EXPECT_EQ(FramePoolList.count, blocks + 2);
}

TEST_F(RasterMemoryTest, SingleLevelRecordsComeClearedOfTheirLinks) {
  GridLink* link = AllocGridLink();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->next, nullptr);
  EXPECT_NE(AllocGridLink(), link);
  RayTriangle* triangle = AllocRayTriangle();
  FreeRayTriangle(triangle);
  EXPECT_EQ(AllocRayTriangle(), triangle);
  EXPECT_EQ(triangle->next, nullptr);
  EXPECT_NE(AllocRayScene(), nullptr);
  EXPECT_NE(AllocRaySurface(), nullptr);
  EXPECT_NE(AllocMapProjection(), nullptr);
  EXPECT_NE(AllocPassRecord(), nullptr);
}

TEST_F(RasterMemoryTest, ArraysHaveTheirOwnPoolsOutsideTheFrameLists) {
  const int freeAtStart = FreeSlots();
  ASSERT_NE(AllocArray44(10), nullptr);
  ASSERT_NE(AllocArray32(10), nullptr);
  ASSERT_NE(AllocArray12(10), nullptr);
  ASSERT_NE(AllocArray12(20), nullptr);
  EXPECT_EQ(FramePoolList.count, 0);
  EXPECT_EQ(DepthRowPoolList.count, 0);
  EXPECT_EQ(FreeSlots(), freeAtStart - 3);
  ResetFrameTables();
  EXPECT_EQ(FreeSlots(), freeAtStart - 3);
  ReleaseArray44();
  ReleaseArray32();
  ReleaseArray12();
  EXPECT_EQ(FreeSlots(), freeAtStart);
}

TEST_F(RasterMemoryTest, BucketTablesLiveInFrameBlocks) {
  const int freeAtStart = FreeSlots();
  ASSERT_EQ(PrepareFrameTables(6), 1);
  EXPECT_EQ(FramePoolList.count, 2);
  ASSERT_EQ(ObjectBuckets.size(), 6u);
  ASSERT_EQ(PolygonBuckets.size(), 6u);
  EXPECT_EQ(ObjectBuckets[5], nullptr);
  ResetFrameTables();
  EXPECT_TRUE(ObjectBuckets.empty());
  EXPECT_EQ(FreeSlots(), freeAtStart);
  FillPoolTable();
  PoolFree(&filler.back());
  filler.pop_back();
  EXPECT_EQ(PrepareFrameTables(6), 0);
  EXPECT_EQ(FramePoolList.count, 1);
  EXPECT_EQ(RasterOutOfMemory, 1);
  EmptyPoolTable();
  ResetFrameTables();
  EXPECT_EQ(FreeSlots(), freeAtStart);
}

}  // namespace
