/*
 * Checks that deleting models, objects and parts closes the gaps in the shared tables and corrects
 * every index that pointed past them. Models are built with recognisable coordinates, then removed
 * at once through DeleteModel or DeleteObjectRecord, or marked and swept by CompactModelStore. The
 * tests then follow the surviving objects through their dataIndex and partIndex to see that they
 * still reach their own data. Built models start at index 1, so the model and vertex counts are
 * one higher than the built data alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/link_lists.h"
#include "geometry/model_deletion.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

using ModelDeletionTest = GeometryFixture;

// A triangle model whose vertices all carry x = tag; answers model and object.
BuiltModel Tagged(float tag, std::int16_t links = 0, std::int32_t vectors = 0) {
  return BuildModel({{tag, 0, 0}, {tag, 1, 0}, {tag, 0, 1}}, {{0, 1, 2}}, vectors, links);
}

float FirstVertexX(std::int16_t model) { return GetModelVertex(model, 0)->x; }

// Stores a part whose entries carry x = 10 · count + i, so a part of three holds 30, 31 and 32 and
// can be recognised after a move. The checks are EXPECT and not ASSERT because the function
// returns a value, and ASSERT needs a void function.
std::int16_t CommitPart(std::uint32_t count) {
  std::uint32_t capacity = 0;
  EXPECT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  PartRecord record{};
  record.entryCount = count;
  SetPartRecord(kScratchPart, &record);
  for (std::uint32_t i = 0; i < count; ++i) {
    PartEntry entry{};
    entry.x = static_cast<float>(count * 10 + i);
    SetPartEntry(kScratchPart, i, &entry);
  }
  std::int16_t part = -1;
  EXPECT_EQ(CommitScratchPart(&part), 0);
  return part;
}

TEST_F(ModelDeletionTest, DeletingAModelRenumbersLaterObjectsAndMovesRuns) {
  std::vector<BuiltModel> built;
  for (int m = 1; m <= 5; ++m) built.push_back(Tagged(static_cast<float>(m)));
  CurrentModelIndex = built[0].model;  // the current model is another one
  // Forgets the service calls made while building, so that the hook count below covers the
  // deletion alone.
  services.Clear();
  ASSERT_EQ(DeleteModel(0, 3), 0);
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(built[2].object)));
  EXPECT_TRUE(ObjectInUse(*GetObjectRecord(built[0].object)));
  // Models 4 and 5 move down to 3 and 4, and their objects must follow.
  EXPECT_EQ(GetObjectRecord(built[3].object)->dataIndex, 3);
  EXPECT_EQ(GetObjectRecord(built[4].object)->dataIndex, 4);
  EXPECT_EQ(ModelTable.count, 5u);
  // Four triangles of three vertices remain, plus the one extra vertex. Model 4 now has three
  // triangles before it, so its edges start at 9.
  EXPECT_EQ(VertexTable.count, 13u);
  EXPECT_EQ(FirstVertexX(3), 4.0f);
  EXPECT_EQ(FirstVertexX(4), 5.0f);
  EXPECT_EQ(GetModelRecord(4)->firstEdge, 9);
  EXPECT_EQ(services.Count("AnimObjectDeletedHook"), 1);
  EXPECT_EQ(DocumentModifiedFlag, 1);
  EXPECT_EQ(FullRedrawFlag, 1);
  // After the deletion the last valid index is 4, so 5 is refused.
  EXPECT_EQ(DeleteModel(0, 5), -1);
}

TEST_F(ModelDeletionTest, Mode99KeepsTheObjectForTheSweep) {
  const BuiltModel a = Tagged(1);
  const BuiltModel b = Tagged(2);
  services.Clear();
  ASSERT_EQ(DeleteModel(99, a.model), 0);
  // Mode 0 reports the deleted object through this hook, and mode 99 does not. The object still
  // goes out of use, and the later model is renumbered as usual.
  EXPECT_EQ(services.Count("AnimObjectDeletedHook"), 0);
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(a.object)));
  EXPECT_EQ(GetObjectRecord(b.object)->dataIndex, 1);
  EXPECT_EQ(FirstVertexX(1), 2.0f);
}

TEST_F(ModelDeletionTest, DeletingTheLastModelOnlyCounts) {
  Tagged(1);
  const BuiltModel b = Tagged(2);
  // Nothing lies behind the last model, so no run has to move and the first model keeps its data.
  ASSERT_EQ(DeleteModel(99, b.model), 0);
  EXPECT_EQ(ModelTable.count, 2u);
  EXPECT_EQ(PolygonTable.count, 1u);
  EXPECT_EQ(FirstVertexX(1), 1.0f);
}

TEST_F(ModelDeletionTest, LinksAndVectorsLeaveWithTheModel) {
  const BuiltModel a = Tagged(1, 2, 3);
  const BuiltModel b = Tagged(2, 1, 3);
  ASSERT_EQ(DeleteModel(0, a.model), 0);
  EXPECT_EQ(LinkIndexTable.count, 1u);
  EXPECT_EQ(VectorRecordTable.count, 3u);
  // Before the deletion the second model's link entries began at 2 and its vector records at 3,
  // behind those of the first; both must now begin at 0.
  EXPECT_EQ(GetModelRecord(1)->firstLinkEntry, 0);
  EXPECT_EQ(GetModelRecord(1)->firstVectorRecord, 0);
  EXPECT_EQ(GetObjectRecord(b.object)->dataIndex, 1);
}

TEST_F(ModelDeletionTest, CompactionPacksMarkedModelsOut) {
  std::vector<BuiltModel> built;
  for (int m = 1; m <= 4; ++m) built.push_back(Tagged(static_cast<float>(m), 1, 3));
  for (int i : {0, 2}) {
    // The model and its object are marked together, as the sweep clears both. Models 1 and 3 go,
    // so 2 becomes 1 and 4 becomes 2.
    GetModelRecordRaw(built[static_cast<std::size_t>(i)].model)->flags |= kModelMarkedForRemoval;
    GetObjectRecord(built[static_cast<std::size_t>(i)].object)->flags |= kObjectMarkedForDeletion;
  }
  EXPECT_EQ(CompactModelStore(), 1);
  EXPECT_EQ(ModelTable.count, 3u);
  EXPECT_EQ(FirstVertexX(1), 2.0f);
  EXPECT_EQ(FirstVertexX(2), 4.0f);
  // One survivor lies before this model, which puts its vertices at 1 + 3 = 4, its polygon at 1,
  // its link entry at 1 and its vector records at 3.
  EXPECT_EQ(GetModelRecord(2)->firstVertex, 4);
  EXPECT_EQ(GetModelRecord(2)->firstPolygon, 1);
  EXPECT_EQ(GetObjectRecord(built[1].object)->dataIndex, 1);
  EXPECT_EQ(GetObjectRecord(built[3].object)->dataIndex, 2);
  EXPECT_EQ(GetObjectRecord(built[0].object)->flags & (kObjectInUse | kObjectMarkedForDeletion), 0u);
  EXPECT_EQ(LinkIndexTable.count, 2u);
  EXPECT_EQ(GetModelRecord(2)->firstLinkEntry, 1);
  EXPECT_EQ(GetModelRecord(2)->firstVectorRecord, 3);
  EXPECT_EQ(CurrentModelIndex, 2);
}

TEST_F(ModelDeletionTest, CompactionWithoutMarksChangesNothing) {
  Tagged(1);
  Tagged(2);
  // Copies the bytes of the extra record and both models, because the pool itself may be
  // rewritten. A sweep with nothing to remove must leave them identical, and it still answers 1.
  const std::vector<std::uint8_t> before(PoolBase(ModelTable.pool), PoolBase(ModelTable.pool) + 3 * sizeof(ModelRecord));
  EXPECT_EQ(CompactModelStore(), 1);
  EXPECT_EQ(ModelTable.count, 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(PoolBase(ModelTable.pool), PoolBase(ModelTable.pool) + 3 * sizeof(ModelRecord)),
            before);
}

TEST_F(ModelDeletionTest, CompactionPacksMarkedPartsOut) {
  const BuiltModel a = Tagged(1);
  const BuiltModel b = Tagged(2);
  const BuiltModel c = Tagged(3);
  GetObjectRecord(a.object)->partIndex = CommitPart(2);
  GetObjectRecord(b.object)->partIndex = CommitPart(3);
  GetObjectRecord(c.object)->partIndex = CommitPart(4);
  // Parts 0, 1 and 2 hold two, three and four entries. Removing the middle one leaves six, and the
  // last part moves from index 2 to 1 with its first entry going from 5 to 2.
  GetPartRecord(1)->flags |= kPartRemovalMark;
  GetObjectRecord(b.object)->flags |= kObjectMarkedForDeletion;
  GetModelRecordRaw(b.model)->flags |= kModelMarkedForRemoval;
  EXPECT_EQ(CompactModelStore(), 1);
  EXPECT_EQ(PartTable.count, 2u);
  EXPECT_EQ(PartEntryTable.count, 6u);
  EXPECT_EQ(GetObjectRecord(c.object)->partIndex, 1);
  EXPECT_EQ(GetPartRecord(1)->firstEntry, 2);
  EXPECT_EQ(GetPartEntry(1, 0)->x, 40.0f);
}

TEST_F(ModelDeletionTest, DeletingAnObjectDeletesItsPart) {
  const BuiltModel a = Tagged(1);
  const BuiltModel b = Tagged(2);
  GetObjectRecord(a.object)->partIndex = CommitPart(2);
  GetObjectRecord(b.object)->partIndex = CommitPart(3);
  // Part 0 goes with its object, so the other part takes index 0 and its entries start at 0
  // instead of 2. Its last entry must still read 32.
  DeleteObjectRecord(0, a.object);
  EXPECT_EQ(PartTable.count, 1u);
  EXPECT_EQ(PartEntryTable.count, 3u);
  EXPECT_EQ(GetObjectRecord(b.object)->partIndex, 0);
  EXPECT_EQ(GetPartRecord(0)->firstEntry, 0);
  EXPECT_EQ(GetPartEntry(0, 2)->x, 32.0f);
}

TEST_F(ModelDeletionTest, PoolsShrinkPastTheThreshold) {
  // The 6000 triangles share three vertices, so the polygon and edge tables grow large while the
  // vertex table hardly does.
  std::vector<std::vector<std::uint16_t>> many(6000, std::vector<std::uint16_t>{0, 1, 2});
  const BuiltModel big = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, many);
  Tagged(1);
  ASSERT_GT(PolygonTable.capacity, PolygonTable.count);
  DeleteModel(99, 2);  // a small deletion keeps the room
  EXPECT_GT(PolygonTable.capacity, 6001u);
  // Removing 6000 polygons at once gives the spare room back, down to exactly the count, whereas
  // removing a single one did not.
  ASSERT_EQ(DeleteModel(0, big.model), 0);
  EXPECT_EQ(PolygonTable.capacity, PolygonTable.count);
  EXPECT_EQ(EdgeTable.capacity, EdgeTable.count);
}

}  // namespace
