/*
 * Exercises edits of the shared link and vector-record tables, where a model owns one run of
 * consecutive entries. A test builds small triangle models, edits the run of one, and checks that
 * the runs stored behind it, the polygons' link slots and the edges' vector indexes were
 * renumbered to match. Link entries are record numbers, so adding or removing an entry also
 * changes the use count of the record it names. Refused or failed edits are checked by comparing
 * byte snapshots of the tables taken before and after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/vector_records.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

using LinkTablesTest = GeometryFixture;

const std::vector<ModelVertex> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// Reads the whole shared index table, not one model's list, so an expected value is the models'
// lists joined in table order.
std::vector<std::uint16_t> LinkEntries() {
  std::vector<std::uint16_t> entries;
  for (std::uint32_t i = 0; i < LinkIndexTable.count; ++i) entries.push_back(GetLinkIndex(static_cast<std::int32_t>(i)));
  return entries;
}

// Covers only the counted elements, so spare pool memory behind them never affects a comparison. A
// table whose pool has no base yet gives no bytes.
std::vector<std::uint8_t> TableBytes(const ElementTable& table, std::uint32_t size) {
  const std::uint8_t* base = PoolBase(table.pool);
  if (base == nullptr) return {};
  return {base, base + std::size_t{table.count} * size};
}

// The bytes of every table an edit of links or vectors touches.
std::vector<std::uint8_t> Snapshot() {
  // The tables are joined in a fixed order, and two snapshots are equal only when both contents
  // and counts agree.
  std::vector<std::uint8_t> all;
  for (auto [table, size] : {std::pair{&ModelTable, std::uint32_t{sizeof(ModelRecord)}},
                             std::pair{&PolygonTable, std::uint32_t{sizeof(ModelPolygon)}},
                             std::pair{&EdgeTable, std::uint32_t{sizeof(ModelEdge)}},
                             std::pair{&VectorRecordTable, std::uint32_t{sizeof(ModelNormal)}},
                             std::pair{&LinkIndexTable, std::uint32_t{2}},
                             std::pair{&LinkRecordTable, kLinkRecordSize}}) {
    const auto bytes = TableBytes(*table, size);
    all.insert(all.end(), bytes.begin(), bytes.end());
    // Only the low byte of the count is kept. That is enough here, since a different count also
    // changes how many bytes were appended just before.
    all.push_back(static_cast<std::uint8_t>(table->count));
  }
  return all;
}

// Model b has no links, so its list starts at the end of the table, behind a's two entries:
// firstLinkEntry becomes 2. The builder's entries are bare numbers without records, which is why
// the first allocated record is still number 0 and the table reads 0, 1, 0.
TEST_F(LinkTablesTest, AddLinkToLinklessModelAppendsAtTheEnd) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}}, 0, 2);
  const BuiltModel b = BuildModel(kTriangle, {{0, 1, 2}});
  ASSERT_EQ(LinkIndexTable.count, 2u);
  LinkRecord record{};
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(b.model, &record, &number), 0);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(GetModelRecord(b.model)->firstLinkEntry, 2);
  EXPECT_EQ(GetModelRecord(b.model)->linkCount, 1);
  EXPECT_EQ(GetModelRecord(b.model)->leadingLinkCount, 1);
  EXPECT_EQ(GetModelRecord(a.model)->firstLinkEntry, 0);
  EXPECT_EQ(LinkEntries(), (std::vector<std::uint16_t>{0, 1, 0}));
  EXPECT_EQ(GetLinkRecord(0)->useCount, 1);
  EXPECT_NE(GetLinkRecord(0)->flags & kLinkInUse, 0u);
}

// The new entry goes behind a's leading links, here at position 1, so a's list 0, 1 becomes 0,
// number, 1. Whatever lay at or after that position moves up by one: b's list starts at 3 instead
// of 2, and polygon 1's slot 1 becomes 2. Polygon 0's slot 0 lies before the insertion and stays.
TEST_F(LinkTablesTest, AddLinkInsideTheTableRenumbersLaterListsAndSlots) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}}, 0, 2);
  const BuiltModel b = BuildModel(kTriangle, {{0, 1, 2}}, 0, 1);
  // With one leading link out of two, the insertion falls inside a's list; the test needs a later
  // entry of the same model to be displaced.
  GetModelRecordRaw(a.model)->leadingLinkCount = 1;
  const std::int16_t slots[3] = {0, 1, 1};
  const std::int16_t perSide[3] = {1, 1, 0};
  for (int p = 0; p < 3; ++p) {
    GetModelPolygon(a.model, p)->linkSlot = slots[p];
    GetModelPolygon(a.model, p)->vectorsPerSide = perSide[p];
  }
  LinkRecord record{};
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(a.model, &record, &number), 0);
  EXPECT_EQ(LinkEntries(), (std::vector<std::uint16_t>{0, static_cast<std::uint16_t>(number), 1, 0}));
  EXPECT_EQ(GetModelRecord(a.model)->linkCount, 3);
  EXPECT_EQ(GetModelRecord(a.model)->leadingLinkCount, 2);
  EXPECT_EQ(GetModelRecord(b.model)->firstLinkEntry, 3);
  EXPECT_EQ(GetModelPolygon(a.model, 0)->linkSlot, 0);
  EXPECT_EQ(GetModelPolygon(a.model, 1)->linkSlot, 2);
  EXPECT_EQ(GetModelPolygon(a.model, 2)->linkSlot, 1);  // no vectors: its slot means nothing
}

// One record is entered twice in the list, giving it two uses. The first removal lowers the count
// to 1 and clears the shared flag, because a single use is left. The second takes the last use:
// the in-use flag goes, the picture's use count drops from 1 to 0 with its bit 4, and the next
// allocation gets the same number.
TEST_F(LinkTablesTest, RemovingTheLastUseFreesTheRecordForReuse) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}});
  auto picture = std::make_unique<ImageBuffer>();
  picture->mapFlags.SetUseCount(1);
  picture->mapFlags.SetBit4(1);
  ImageHandle::Entry entry{std::move(picture), true};
  LinkRecord record{};
  record.picture = &entry;
  std::int32_t first = -1, second = -1;
  ASSERT_EQ(AddModelLink(a.model, &record, &first), 0);
  ASSERT_EQ(AppendModelLinkIndex(a.model, static_cast<std::uint16_t>(first)), 0);
  EXPECT_EQ(GetLinkRecord(first)->useCount, 2);
  GetLinkRecord(first)->flags |= kLinkSharedFlag;

  // Position 0 is removed both times, since the remaining entry moves up into it.
  ASSERT_EQ(RemoveModelLinkEntry(a.model, nullptr, 0), 0);
  EXPECT_EQ(GetLinkRecord(first)->useCount, 1);
  EXPECT_EQ(GetLinkRecord(first)->flags & kLinkSharedFlag, 0u);
  ASSERT_EQ(RemoveModelLinkEntry(a.model, nullptr, 0), 0);
  EXPECT_EQ(GetLinkRecord(first)->useCount, 0);
  EXPECT_EQ(GetLinkRecord(first)->flags & kLinkInUse, 0u);
  EXPECT_EQ(entry.image->mapFlags.GetUseCount(), 0);
  EXPECT_EQ(entry.image->mapFlags.GetBit4(), 0);
  EXPECT_EQ(GetModelRecord(a.model)->linkCount, 0);
  EXPECT_EQ(LinkIndexTable.count, 0u);

  LinkRecord next{};
  ASSERT_EQ(AllocLinkRecord(&next, &second), 0);
  EXPECT_EQ(second, first);
}

// A cleared in-use flag alone would make the record free for reuse. The hold value must stop that,
// so the allocator appends a second record instead.
TEST_F(LinkTablesTest, HeldRecordIsNeverReused) {
  LinkRecord record{};
  std::int32_t number = -1;
  ASSERT_EQ(AllocLinkRecord(&record, &number), 0);
  GetLinkRecord(number)->flags &= ~kLinkInUse;
  GetLinkRecord(number)->hold = kLinkHeld;
  std::int32_t next = -1;
  ASSERT_EQ(AllocLinkRecord(&record, &next), 0);
  EXPECT_EQ(next, number + 1);
  EXPECT_EQ(LinkRecordTable.count, 2u);
}

// The target's 0xF0 survives and the source's 0x01 is taken over, while the source's 0x0F00 is
// dropped: the result is 0xF1. Plain fields such as value834 are copied whole.
TEST_F(LinkTablesTest, RecordCopyKeepsTheTargetsHoldBits) {
  LinkRecord target{};
  target.hold = 0xF0;
  LinkRecord source{};
  source.hold = 0x0F01;
  source.value834 = 7;
  CopyLinkRecordFields(&target, &source);
  EXPECT_EQ(target.hold, 0xF1u);
  EXPECT_EQ(target.value834, 7u);
}

// Allocating a record makes no index entry. The lookup through link index 0 therefore still fails
// although record 0 exists. Codes 800 and 839 are refused for an existing record, and code 801 for
// a record number just past the table.
TEST_F(LinkTablesTest, AccessorsAtTheirBounds) {
  EXPECT_EQ(GetLinkIndex(0), 0xFFFF);
  std::uint16_t out = 5;
  EXPECT_EQ(GetLinkIndexCopy(&out, 0), -1);
  LinkRecord record{};
  std::int32_t number = -1;
  ASSERT_EQ(AllocLinkRecord(&record, &number), 0);
  std::uint32_t value = 0;
  EXPECT_EQ(GetLinkAttr(number, 800, &value), -1);
  EXPECT_EQ(GetLinkAttr(number, 839, &value), -1);
  EXPECT_EQ(GetLinkAttr(number + 1, 801, &value), -1);
  EXPECT_EQ(CopyMapRecordByLinkIndex(0, &record), -1);
  EXPECT_EQ(GetModelLinkIndex(5, 0, &out), -1);
}

// The value pointer is untyped, so the caller must pass the type that belongs to the code: 32 bits
// for 806, 16 for 819, a Vector3 for 832, one byte for 830 and an ImageHandle for 811.
TEST_F(LinkTablesTest, AttributeCodesReachTheirFields) {
  LinkRecord record{};
  std::int32_t number = -1;
  ASSERT_EQ(AllocLinkRecord(&record, &number), 0);
  GetLinkRecord(number)->flags |= 1u << 14;
  // Code 806 is a four-bit field at bits 10 to 13, so 0x1F is cut to 15. Bit 14 next to it was set
  // beforehand and must still be set afterwards.
  const std::uint32_t wide = 0x1F;
  ASSERT_EQ(SetLinkAttr(number, 806, &wide), 0);
  EXPECT_EQ((GetLinkRecord(number)->flags >> 10) & 0xF, 15u);
  EXPECT_NE(GetLinkRecord(number)->flags & (1u << 14), 0u);
  std::uint32_t read = 0;
  ASSERT_EQ(GetLinkAttr(number, 806, &read), 0);
  EXPECT_EQ(read, 15u);

  const std::uint16_t v = 0x1234;
  // Code 819 is element 1 of its array, not element 3. The two codes below do follow their offset:
  // 832 - 831 = 1 and 830 - 828 = 2.
  ASSERT_EQ(SetLinkAttr(number, 819, &v), 0);
  EXPECT_EQ(GetLinkRecord(number)->values816to819[1], 0x1234);
  const Vector3 vector{1, 2, 3};
  ASSERT_EQ(SetLinkAttr(number, 832, &vector), 0);
  EXPECT_EQ(GetLinkRecord(number)->vectors831to833[1].y, 2.0f);
  const std::uint8_t byte = 9;
  ASSERT_EQ(SetLinkAttr(number, 830, &byte), 0);
  EXPECT_EQ(GetLinkRecord(number)->bytes828to830[2], 9);

  ImageHandle::Entry entry;
  const ImageHandle handle(&entry);
  ASSERT_EQ(SetLinkAttr(number, 811, &handle), 0);
  ImageHandle back;
  ASSERT_EQ(GetLinkAttr(number, 811, &back), 0);
  EXPECT_EQ(back.GetEntry(), &entry);
}

// The model starts with perEdge records on each of its three edges, their x numbered from 1. An x
// of 0 in the expected list marks an inserted record.
struct PerEdgeCase {
  std::int32_t perEdge;
  std::vector<float> records;   // x of the model's records after the insertion
  std::vector<std::int32_t> vectorIndexes;
};

class PerEdgeInsertion : public GeometryFixture, public ::testing::WithParamInterface<PerEdgeCase> {};

// With two records per edge, 1 2 | 3 4 | 5 6 becomes 1 2 0 | 3 4 0 | 5 6 0, and edge e then starts
// at 3e instead of 2e.
TEST_P(PerEdgeInsertion, EveryEdgeGetsOneMoreRecordBehindItsOwn) {
  const PerEdgeCase& c = GetParam();
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}}, 3 * c.perEdge);
  const BuiltModel b = BuildModel(kTriangle, {{0, 1, 2}}, 3);
  for (std::int32_t e = 0; e < 3; ++e) GetModelEdge(a.model, e)->vectorIndex = e * c.perEdge;
  for (std::int32_t n = 0; n < 3 * c.perEdge; ++n) GetModelNormal(a.model, n)->x = static_cast<float>(n + 1);
  const std::int32_t laterFirst = GetModelRecord(b.model)->firstVectorRecord;

  ASSERT_EQ(InsertModelVectorRecordsChecked(a.model, nullptr, c.perEdge), 0);
  std::vector<float> records;
  for (std::int32_t n = 0; n < GetModelRecord(a.model)->vectorRecordCount; ++n)
    records.push_back(GetModelNormal(a.model, n)->x);
  EXPECT_EQ(records, c.records);
  std::vector<std::int32_t> indexes;
  for (std::int32_t e = 0; e < 3; ++e) indexes.push_back(GetModelEdge(a.model, e)->vectorIndex);
  EXPECT_EQ(indexes, c.vectorIndexes);
  // A model that already has records grows in place and pushes b's run back by three. One without
  // records gets its run at the end of the table, behind b's three, and b stays put.
  if (c.perEdge > 0) {
    EXPECT_EQ(GetModelRecord(b.model)->firstVectorRecord, laterFirst + 3);
  } else {
    EXPECT_EQ(GetModelRecord(a.model)->firstVectorRecord, laterFirst + 3);
  }
  // The builder numbers b's records from 0 in x, so a 2 in the last one shows that b's data moved
  // along with its start.
  EXPECT_EQ(GetModelNormal(b.model, 2)->x, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Records, PerEdgeInsertion,
                         ::testing::Values(PerEdgeCase{0, {0, 0, 0}, {0, 1, 2}},
                                           PerEdgeCase{1, {1, 0, 2, 0, 3, 0}, {0, 2, 4}},
                                           PerEdgeCase{2, {1, 2, 0, 3, 4, 0, 5, 6, 0}, {0, 3, 6}}));

// A column is one position within each edge's group of perEdge records; edgeCount edges from
// firstEdge on lose the record at that position.
struct ColumnCase {
  std::int32_t perEdge;
  std::int32_t firstEdge;
  std::int32_t edgeCount;
  std::int32_t column;
  std::vector<float> records;  // x of the model's records after the deletion
  std::vector<std::int32_t> vectorIndexes;
};

class ColumnDeletion : public GeometryFixture, public ::testing::WithParamInterface<ColumnCase> {};

// In the last case edges 1 and 2 lose their middle record: 1 2 3 | 4 5 6 | 7 8 9 becomes 1 2 3 | 4
// 6 | 7 9, so the edges start at 0, 3 and 5. One record goes per edge of the run, which is why the
// table count and b's start both fall by edgeCount.
TEST_P(ColumnDeletion, TakesTheColumnOutOfEachEdgeOfTheRun) {
  const ColumnCase& c = GetParam();
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}}, 3 * c.perEdge);
  const BuiltModel b = BuildModel(kTriangle, {{0, 1, 2}}, 3);
  for (std::int32_t e = 0; e < 3; ++e) GetModelEdge(a.model, e)->vectorIndex = e * c.perEdge;
  for (std::int32_t n = 0; n < 3 * c.perEdge; ++n) GetModelNormal(a.model, n)->x = static_cast<float>(n + 1);
  const std::int32_t laterFirst = GetModelRecord(b.model)->firstVectorRecord;
  const std::uint32_t globalCount = VectorRecordTable.count;

  ASSERT_EQ(DeleteVectorColumn(a.model, nullptr, c.firstEdge, c.edgeCount, c.column, c.perEdge), 0);
  std::vector<float> records;
  for (std::int32_t n = 0; n < GetModelRecord(a.model)->vectorRecordCount; ++n)
    records.push_back(GetModelNormal(a.model, n)->x);
  EXPECT_EQ(records, c.records);
  std::vector<std::int32_t> indexes;
  for (std::int32_t e = 0; e < 3; ++e) indexes.push_back(GetModelEdge(a.model, e)->vectorIndex);
  EXPECT_EQ(indexes, c.vectorIndexes);
  EXPECT_EQ(VectorRecordTable.count, globalCount - static_cast<std::uint32_t>(c.edgeCount));
  EXPECT_EQ(GetModelRecord(b.model)->firstVectorRecord, laterFirst - c.edgeCount);
  EXPECT_EQ(GetModelNormal(b.model, 2)->x, 2.0f);
}

// When the model loses its last records, as in the first case, the edge indexes stay 0, 1, 2. In
// the second, edge 1 has no record left and shares index 1 with edge 2, which moved down.
INSTANTIATE_TEST_SUITE_P(Records, ColumnDeletion,
                         ::testing::Values(ColumnCase{1, 0, 3, 0, {}, {0, 1, 2}},
                                           ColumnCase{1, 1, 1, 0, {1, 3}, {0, 1, 1}},
                                           ColumnCase{2, 0, 3, 0, {2, 4, 6}, {0, 1, 2}},
                                           ColumnCase{2, 0, 3, 1, {1, 3, 5}, {0, 1, 2}},
                                           ColumnCase{3, 1, 2, 1, {1, 2, 3, 4, 6, 7, 9}, {0, 3, 5}}));

// The model has three edges with two records each. Refused in turn are column 2 of two, a first
// edge past the last, a run reaching edge 3, three records per edge where 6 / 3 = 2, and an
// unknown model. The same wrong number per edge is refused by the variant for all edges.
TEST_F(LinkTablesTest, ColumnDeletionRefusesBadArgumentsUntouched) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}}, 6);
  for (std::int32_t e = 0; e < 3; ++e) GetModelEdge(a.model, e)->vectorIndex = e * 2;
  const std::vector<std::uint8_t> before = Snapshot();
  EXPECT_EQ(DeleteVectorColumn(a.model, nullptr, 0, 3, 2, 2), -1);
  EXPECT_EQ(DeleteVectorColumn(a.model, nullptr, 3, 1, 0, 2), -1);
  EXPECT_EQ(DeleteVectorColumn(a.model, nullptr, 1, 3, 0, 2), -1);
  EXPECT_EQ(DeleteVectorColumn(a.model, nullptr, 0, 3, 0, 3), -1);
  EXPECT_EQ(DeleteVectorColumn(99, nullptr, 0, 1, 0, 1), -1);
  EXPECT_EQ(DeleteVectorColumnAll(a.model, nullptr, 0, 3), -1);
  // The arguments must be checked before the first write, or a refusal would leave the tables half
  // edited.
  EXPECT_EQ(Snapshot(), before);
  ASSERT_EQ(DeleteVectorColumnAll(a.model, nullptr, 1, 2), 0);
  EXPECT_EQ(GetModelRecord(a.model)->vectorRecordCount, 3);
}

// Edges 3 to 5 belong to polygon 1 and have no records to insert behind. Theirs go after polygon
// 0's three, as numbers 3 to 5; record 2 keeps its value and record 3 comes in zeroed.
TEST_F(LinkTablesTest, EdgesWithoutRecordsGoBehindTheLastPolygonWithSome) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}, {2, 1, 0}}, 3);
  GetModelPolygon(a.model, 0)->vectorsPerSide = 1;
  ASSERT_EQ(InsertModelVectorRecords(a.model, nullptr, 1, 3, 3, 0), 0);
  EXPECT_EQ(GetModelRecord(a.model)->vectorRecordCount, 6);
  for (std::int32_t e = 3; e < 6; ++e) EXPECT_EQ(GetModelEdge(a.model, e)->vectorIndex, e);
  EXPECT_EQ(GetModelNormal(a.model, 2)->x, 2.0f);
  EXPECT_EQ(GetModelNormal(a.model, 3)->x, 0.0f);
}

// Each edge has one record and gets two zeroed ones behind it: 3 + 3 * 2 = 9 records, with edge 2
// starting at 2 * 3 = 6.
TEST_F(LinkTablesTest, ScaledInsertionGivesEachEdgeSeveralRecords) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}}, 3);
  for (std::int32_t n = 0; n < 3; ++n) GetModelNormal(a.model, n)->x = static_cast<float>(n + 1);
  ASSERT_EQ(InsertModelVectorRecordsScaled(a.model, nullptr, 0, 0, 3, 1, 2), 0);
  std::vector<float> records;
  for (std::int32_t n = 0; n < GetModelRecord(a.model)->vectorRecordCount; ++n)
    records.push_back(GetModelNormal(a.model, n)->x);
  EXPECT_EQ(records, (std::vector<float>{1, 0, 0, 2, 0, 0, 3, 0, 0}));
  EXPECT_EQ(GetModelEdge(a.model, 2)->vectorIndex, 6);
}

// Unlike AddModelLink, inserting an existing number raises linkCount but not leadingLinkCount.
// Position 3 is refused because the list has only two entries. SetModelLinkIndex stores 9 although
// no such record exists, so the number itself is not checked.
TEST_F(LinkTablesTest, InsertedEntriesCountAUseAndKeepTheLeadingCount) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}});
  LinkRecord record{};
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(a.model, &record, &number), 0);
  ASSERT_EQ(InsertModelLinkIndex(a.model, 0, static_cast<std::uint16_t>(number)), 0);
  EXPECT_EQ(GetLinkRecord(number)->useCount, 2);
  EXPECT_EQ(GetModelRecord(a.model)->linkCount, 2);
  EXPECT_EQ(GetModelRecord(a.model)->leadingLinkCount, 1);
  EXPECT_EQ(InsertModelLinkIndex(a.model, 3, 0), -1);
  std::uint16_t entry = 0;
  ASSERT_EQ(GetModelLinkIndex(a.model, 1, &entry), 0);
  EXPECT_EQ(entry, number);
  const std::uint16_t other = 9;
  ASSERT_EQ(SetModelLinkIndex(a.model, 1, &other), 0);
  EXPECT_EQ(GetLinkIndex(1), 9);
  EXPECT_EQ(SetModelLinkIndex(a.model, 2, &other), -1);
}

// Four records cannot be one for each of three edges. The second call asks for edges 2 and 3, but
// the last edge is 2.
TEST_F(LinkTablesTest, CheckedInsertionRefusesAMismatchedCount) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}}, 4);
  EXPECT_EQ(InsertModelVectorRecordsChecked(a.model, nullptr, 1), -1);
  EXPECT_EQ(InsertModelVectorRecords(a.model, nullptr, 0, 2, 2, 1), -1);
}

// AddModelLink needs room in two tables. When the second cannot grow, the link lists, counts and
// starts must read as before, including those of the model stored behind.
TEST_F(LinkTablesTest, PoolFailureMidEditLeavesTablesAsTheyWere) {
  const BuiltModel a = BuildModel(kTriangle, {{0, 1, 2}}, 3, 2);
  BuildModel(kTriangle, {{0, 1, 2}}, 3, 1);
  const auto before = Snapshot();
  LinkRecord record{};
  std::int32_t number = -1;
  memory.answersBeforeFailure = 1;  // the link-index table grows, the record table cannot
  EXPECT_EQ(AddModelLink(a.model, &record, &number), -1);
  EXPECT_EQ(Snapshot(), before);
  // From here the first request for memory fails, so the single-table insertions must also return
  // -1 without having moved anything.
  memory.answersBeforeFailure = 0;
  EXPECT_EQ(InsertModelLinkIndex(a.model, 1, 0), -1);
  EXPECT_EQ(InsertModelVectorRecordsChecked(a.model, nullptr, 1), -1);
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
