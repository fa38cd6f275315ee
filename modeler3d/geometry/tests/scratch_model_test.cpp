#include <gtest/gtest.h>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"
#include "geometry/scratch_store.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

using ScratchModelTest = GeometryFixture;

TEST_F(ScratchModelTest, BeginReportsCapacitiesWhateverWasPassed) {
  std::uint16_t v = 1, e = 2, p = 3;
  ASSERT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  EXPECT_EQ(v, 16383);
  EXPECT_EQ(e, 65535);
  EXPECT_EQ(p, 16383);
  const ModelRecord* record = GetModelRecord(kScratchIndex);
  EXPECT_EQ(record->vertexCount, 16383);
  EXPECT_EQ(record->firstLinkEntry, -1);
  EXPECT_EQ(GetModelVertexCopy(kScratchIndex, 16383, nullptr), -1);
  std::uint16_t v2, e2, p2;
  EXPECT_EQ(BeginScratchModel(&v2, &e2, &p2), -1);  // a second begin is refused
  EXPECT_EQ(GetModelRecord(kScratchIndex)->vertexCount, 16383);
}

TEST_F(ScratchModelTest, CommitCreatesModelAndObject) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(built.model, 1);
  EXPECT_EQ(ModelTable.count, 2u);
  EXPECT_EQ(VertexTable.count, 4u);
  EXPECT_EQ(GetModelRecord(1)->firstVertex, 1);
  EXPECT_EQ(GetModelVertex(1, 1)->x, 1.0f);
  EXPECT_EQ(GetModelEdge(1, 2)->vertex, 2);
  const ObjectRecord* object = GetObjectRecord(built.object);
  EXPECT_EQ(object->dataIndex, 1);
  EXPECT_TRUE(ObjectInUse(*object));
  EXPECT_EQ(FirstRootObject, built.object);
  EXPECT_EQ(ScratchStoreLock, 0);
  EXPECT_EQ(services.Count("AnimRecordChange"), 1);
}

TEST_F(ScratchModelTest, EmptyModelCommits) {
  const BuiltModel built = BuildModel({}, {});
  EXPECT_EQ(built.model, 1);
  EXPECT_NE(built.object, -1);
}

TEST_F(ScratchModelTest, TooManyVerticesFailAndClose) {
  std::uint16_t v, e, p;
  ASSERT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  ModelRecord* record = GetModelRecord(kScratchIndex);
  record->vertexCount = 16384;
  record->edgeCount = 0;
  record->polygonCount = 0;
  std::int16_t model = -1, object = -1;
  EXPECT_EQ(CommitScratchModel(&model, &object, 0), -1);
  EXPECT_EQ(ScratchStoreLock, 0);
  EXPECT_EQ(ModelTable.count, 1u);
  EXPECT_EQ(CommitScratchModel(&model, &object, 0), -1);  // nothing open any more
}

TEST_F(ScratchModelTest, CommitAtGivenFreeHandle) {
  const BuiltModel first = BuildModel({{0, 0, 0}}, {});
  DeleteObjectRecord(99, first.object);
  std::uint16_t v, e, p;
  ASSERT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  FillScratchModel({{5, 5, 5}}, {}, 0, 0);
  std::int16_t model = -1, object = first.object;
  ASSERT_EQ(CommitScratchModel(&model, &object, 1), 0);
  EXPECT_EQ(object, first.object);
  EXPECT_EQ(GetObjectRecord(object)->dataIndex, model);
}

TEST_F(ScratchModelTest, ReplaceInsertsVectorRecordsBeforeLaterModel) {
  const std::int16_t target = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).model;
  const std::int16_t later = BuildModel({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0, 1, 2}}, 3).model;
  const std::int32_t laterFirstVector = GetModelRecord(later)->firstVectorRecord;
  std::uint16_t v, e, p;
  ASSERT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  FillScratchModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, 12, 0);
  ASSERT_EQ(ReplaceModelGeometry(kScratchIndex, target), 0);
  EXPECT_EQ(ScratchStoreLock, 0);
  EXPECT_EQ(GetModelRecord(target)->firstVectorRecord, laterFirstVector);
  EXPECT_EQ(GetModelRecord(target)->vectorRecordCount, 12);
  EXPECT_EQ(GetModelRecord(later)->firstVectorRecord, laterFirstVector + 12);
  EXPECT_EQ(VectorRecordTable.count, 15u);
  // The later model's geometry moved behind the grown target, intact.
  EXPECT_EQ(GetModelRecord(later)->firstVertex, GetModelRecord(target)->firstVertex + 4);
  EXPECT_EQ(GetModelVertex(later, 1)->x, 2.0f);
  EXPECT_EQ(GetModelVertex(target, 2)->y, 1.0f);
  EXPECT_EQ(GetModelEdge(later, 2)->vertex, 2);
}

TEST_F(ScratchModelTest, ReplaceWithFewerLinkEntriesShrinksTable) {
  const std::int16_t target = BuildModel({{0, 0, 0}}, {}, 0, 3).model;
  EXPECT_EQ(LinkIndexTable.count, 3u);
  std::uint16_t v, e, p;
  ASSERT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  FillScratchModel({{0, 0, 0}}, {}, 0, 1);
  ASSERT_EQ(ReplaceModelGeometry(kScratchIndex, target), 0);
  EXPECT_EQ(LinkIndexTable.count, 1u);
  EXPECT_EQ(GetModelRecord(target)->linkCount, 1);
}

TEST_F(ScratchModelTest, ReplaceOfMissingModelFailsAndCloses) {
  std::uint16_t v, e, p;
  ASSERT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  FillScratchModel({}, {}, 0, 0);
  EXPECT_EQ(ReplaceModelGeometry(kScratchIndex, static_cast<std::int16_t>(ModelTable.count)), -1);
  EXPECT_EQ(ScratchStoreLock, 0);
}

}  // namespace
