#include <gtest/gtest.h>

#include <vector>

#include "geometry/part_records.h"
#include "geometry/scratch_store.h"
#include "recording_services.h"
#include "scene/light_records.h"

namespace {

using PartRecordsTest = GeometryFixture;

// Opens the scratch part and fills a grid whose entries carry x = value + i.
void FillScratchGrid(std::uint32_t count, std::int32_t perRow, float value, std::uint32_t flags = 0) {
  std::uint32_t capacity = 0;
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  PartRecord record{};
  record.entryCount = count;
  record.pointsPerRow = perRow;
  record.flags = flags;
  record.owner = 77;
  ASSERT_EQ(SetPartRecord(kScratchPart, &record), 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    PartEntry entry;
    InitPartEntry(&entry);
    entry.x = value + static_cast<float>(i);
    ASSERT_EQ(SetPartEntry(kScratchPart, i, &entry), 0);
  }
}

std::int16_t CommitGrid(std::uint32_t count, std::int32_t perRow, float value, std::uint32_t flags = 0) {
  FillScratchGrid(count, perRow, value, flags);
  std::int16_t part = -1;
  EXPECT_EQ(CommitScratchPart(&part), 0);
  return part;
}

std::vector<float> EntryXs(std::int16_t part) {
  std::vector<float> xs;
  for (std::uint32_t i = 0; i < GetPartRecord(part)->entryCount; ++i) xs.push_back(GetPartEntry(part, i)->x);
  return xs;
}

TEST_F(PartRecordsTest, UnresolvedIndexesGiveAFreshDummy) {
  EXPECT_TRUE(IsDummyPartRecord(GetPartRecord(kScratchPart)));
  PartRecord record{};
  EXPECT_EQ(SetPartRecord(kScratchPart, &record), -1);
  GetPartRecord(-1)->entryCount = 9;
  EXPECT_EQ(GetPartRecord(-1)->entryCount, 0u);
  EXPECT_TRUE(IsDummyPartRecord(GetPartRecord(0)));
  std::uint32_t value = 0;
  EXPECT_EQ(GetPartAttr(0, 503, &value), -1);
}

TEST_F(PartRecordsTest, CommitAppendsRecordAndEntries) {
  const std::int16_t first = CommitGrid(4, 2, 10);
  const std::int16_t second = CommitGrid(6, 3, 20);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(ScratchStoreLock, 0);
  EXPECT_EQ(GetPartRecord(second)->firstEntry, 4);
  EXPECT_EQ(GetPartRecord(second)->owner, 77);
  EXPECT_EQ(PartEntryTable.count, 10u);
  EXPECT_EQ(EntryXs(second), (std::vector<float>{20, 21, 22, 23, 24, 25}));
  EXPECT_EQ(SceneModifiedFlag, 1);
  EXPECT_EQ(GetPartEntry(second, 2)->w, 1.0f);
}

TEST_F(PartRecordsTest, OpeningTwiceFails) {
  std::uint32_t capacity = 0;
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  EXPECT_EQ(capacity, kScratchPartEntryCapacity);
  EXPECT_EQ(SizeScratchBuffers(&capacity), -1);
  EXPECT_EQ(CancelScratchPart(), 0);
  EXPECT_EQ(ScratchStoreLock, 0);
}

TEST_F(PartRecordsTest, FortyNinthPartGrowsThePoolTo96) {
  for (int p = 0; p < 48; ++p) CommitGrid(1, 1, 0);
  EXPECT_EQ(PartTable.capacity, 48u);
  EXPECT_EQ(CommitGrid(1, 1, 0), 48);
  EXPECT_EQ(PartTable.capacity, 96u);
}

TEST_F(PartRecordsTest, FailedCommitLeavesNoPhantomPart) {
  for (int p = 0; p < 48; ++p) CommitGrid(1, 1, 0);
  FillScratchGrid(1, 1, 0);
  memory.answersBeforeFailure = 0;
  std::int16_t part = -1;
  EXPECT_EQ(CommitScratchPart(&part), -1);
  EXPECT_EQ(PartTable.count, 48u);
  EXPECT_EQ(ScratchStoreLock, 0);

  memory.answersBeforeFailure = 1;  // the part pool grows, the entry pool cannot
  FillScratchGrid(200, 10, 0);
  EXPECT_EQ(CommitScratchPart(&part), -1);
  EXPECT_EQ(PartTable.count, 48u);
  EXPECT_EQ(PartEntryTable.count, 48u);
  EXPECT_TRUE(IsDummyPartRecord(GetPartRecord(48)));
}

TEST_F(PartRecordsTest, ReplacingAGridShiftsTheLaterParts) {
  for (const auto& [count, shift] : {std::pair{6u, 2}, std::pair{2u, -2}}) {
    SetUp();
    CommitGrid(4, 2, 0);
    CommitGrid(2, 1, 10);
    CommitGrid(3, 3, 20);
    GetPartRecord(0)->owner = 5;
    FillScratchGrid(count, 2, 100);
    ASSERT_EQ(ReplacePartEntries(kScratchPart, 0), 0);
    EXPECT_EQ(ScratchStoreLock, 0);
    EXPECT_EQ(GetPartRecord(0)->owner, 5);
    EXPECT_EQ(GetPartRecord(0)->entryCount, count);
    EXPECT_EQ(GetPartRecord(1)->firstEntry, 4 + shift);
    EXPECT_EQ(GetPartRecord(2)->firstEntry, 6 + shift);
    EXPECT_EQ(PartEntryTable.count, static_cast<std::uint32_t>(9 + shift));
    EXPECT_EQ(EntryXs(1), (std::vector<float>{10, 11}));
    EXPECT_EQ(EntryXs(2), (std::vector<float>{20, 21, 22}));
    EXPECT_EQ(EntryXs(0).back(), 100.0f + static_cast<float>(count) - 1);
    TearDown();
  }
}

TEST_F(PartRecordsTest, ReplaceFromAStoredPartAndRefusals) {
  CommitGrid(2, 1, 0);
  CommitGrid(3, 1, 10);
  EXPECT_EQ(ReplacePartEntries(1, 0), -1);  // the scratch store is closed
  std::uint32_t capacity = 0;
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  EXPECT_EQ(ReplacePartEntries(1, 2), -1);
  EXPECT_EQ(ReplacePartEntries(5, 0), -1);
  EXPECT_EQ(ScratchStoreLock, 1);
  ASSERT_EQ(ReplacePartEntries(1, 0), 0);
  EXPECT_EQ(EntryXs(0), (std::vector<float>{10, 11, 12}));
  EXPECT_EQ(EntryXs(1), (std::vector<float>{10, 11, 12}));
  EXPECT_EQ(GetPartRecord(1)->firstEntry, 3);
}

TEST_F(PartRecordsTest, EntryIndexesAtTheirBounds) {
  const std::int16_t part = CommitGrid(3, 3, 0);
  EXPECT_FALSE(IsDummyPartEntry(GetPartEntry(part, 2)));
  EXPECT_TRUE(IsDummyPartEntry(GetPartEntry(part, 3)));
  EXPECT_TRUE(IsDummyPartEntry(GetPartEntry(part, 65534)));
  PartEntry entry;
  EXPECT_EQ(GetPartEntryCopy(part, 3, &entry), -1);
}

TEST_F(PartRecordsTest, AttributeCodes) {
  const std::int16_t part = CommitGrid(2, 2, 0);
  const std::uint32_t caps = 3;
  ASSERT_EQ(SetPartAttr(part, 514, &caps), 0);
  EXPECT_EQ(GetPartRecord(part)->flags, 3u << 7);
  std::uint32_t read = 0;
  ASSERT_EQ(GetPartAttr(part, 514, &read), 0);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(GetPartAttr(part, 520, &read), -1);
  const float e = 0.5f;
  ASSERT_EQ(SetPartEntryAttr(part, 1, 605, &e), 0);
  EXPECT_EQ(GetPartEntry(part, 1)->valueE, 0.5f);
  ASSERT_EQ(GetPartEntryAttr(part, 1, 607, &read), 0);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(GetPartEntryAttr(part, 1, 610, &read), -1);
}

TEST_F(PartRecordsTest, PartsMatchComparesSizeAndClosureBits) {
  const std::int16_t base = CommitGrid(4, 2, 0);
  const std::int16_t columns = CommitGrid(4, 2, 0, 1u << 10);
  const std::int16_t other = CommitGrid(4, 2, 0, 1u << 12);
  const std::int16_t wider = CommitGrid(4, 4, 0);
  EXPECT_EQ(PartsMatch(base, columns), 0);
  EXPECT_EQ(PartsMatch(base, other), 1);
  EXPECT_EQ(PartsMatch(base, wider), 0);
}

}  // namespace
