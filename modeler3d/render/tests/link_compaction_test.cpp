// Removing deleted map triples, closing gaps in the vector-record pool and
// dropping removed link-list entries.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/vector_records.h"
#include "model_builder.h"
#include "recording_services.h"
#include "render/link_compaction.h"

namespace {

class LinkCompactionTest : public GeometryFixture {
 protected:
  void TearDown() override {
    EndModelOffsetTable();
    GeometryFixture::TearDown();
  }
  // A quad whose corners carry two layers of map triples each (record
  // 2k + layer of corner k), numbered by their x value.
  std::int16_t TwoLayerQuad() {
    const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, 8, 2);
    for (int k = 0; k < 4; ++k) GetModelEdge(built.model, k)->vectorIndex = 2 * k;
    ModelPolygon* polygon = GetModelPolygon(built.model, 0);
    polygon->vectorsPerSide = 2;
    polygon->flags |= 0x4;
    return built.model;
  }
  static void Delete(std::int16_t model, int record) {
    ModelNormal* triple = GetModelNormal(model, record);
    const std::uint32_t mark = kDeletedTriple;
    std::memcpy(&triple->x, &mark, sizeof mark);
  }
};

TEST_F(LinkCompactionTest, OffsetsWithTheSameFirstRecordSortByModel) {
  const ModelOffset a{3, 10}, b{5, 10}, c{1, 20};
  EXPECT_EQ(CompareModelOffsets(a, b), -1);
  EXPECT_EQ(CompareModelOffsets(b, a), 1);
  EXPECT_EQ(CompareModelOffsets(c, a), 1);
  EXPECT_NE(CompareModelOffsets(a, a), 0);
}

TEST_F(LinkCompactionTest, PolygonLosingOneOfTwoLayersKeepsTheOther) {
  const std::int16_t model = TwoLayerQuad();
  for (int k = 0; k < 4; ++k) Delete(model, 2 * k + 1);
  EXPECT_EQ(RemoveDeletedMapTriples(model, 1), 1);
  const ModelPolygon* polygon = GetModelPolygon(model, 0);
  EXPECT_EQ(polygon->vectorsPerSide, 1);
  EXPECT_EQ(polygon->flags & 0x4, 0x4u);
  EXPECT_EQ(GetModelRecord(model)->vectorRecordCount, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(GetModelEdge(model, k)->vectorIndex, k);
    EXPECT_EQ(GetModelNormal(model, k)->x, static_cast<float>(2 * k)) << "corner " << k << " keeps its first layer";
  }
  for (int k = 0; k < 4; ++k) Delete(model, k);
  RemoveDeletedMapTriples(model, 1);
  EXPECT_EQ(polygon->vectorsPerSide, 0);
  EXPECT_EQ(polygon->flags & 0x4, 0u);
  EXPECT_EQ(GetModelRecord(model)->vectorRecordCount, 0);
}

TEST_F(LinkCompactionTest, AdjacentModelsStayAndAGapCloses) {
  const std::int16_t a = TwoLayerQuad();
  const std::int16_t b = TwoLayerQuad();
  const std::int32_t firstB = GetModelRecord(b)->firstVectorRecord;
  ASSERT_EQ(firstB, GetModelRecord(a)->firstVectorRecord + 8);
  const std::uint32_t total = VectorRecordTable.count;
  ASSERT_EQ(BeginModelOffsetTable(), 0);
  AddModelOffset(b);
  AddModelOffset(a);
  SortModelOffsets();
  EXPECT_EQ(ModelOffsets().front().model, a);
  ASSERT_EQ(CompactVectorRecordPool(), 1);
  EXPECT_EQ(GetModelRecord(b)->firstVectorRecord, firstB);
  EXPECT_EQ(VectorRecordTable.count, total);

  for (int k = 0; k < 4; ++k) Delete(a, 2 * k);
  RemoveDeletedMapTriples(a, 1);
  ASSERT_EQ(CompactVectorRecordPool(), 1);
  EXPECT_EQ(GetModelRecord(b)->firstVectorRecord, firstB - 4);
  EXPECT_EQ(VectorRecordTable.count, total - 4);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(GetModelNormal(b, n)->x, static_cast<float>(n)) << n;
}

TEST_F(LinkCompactionTest, RemovedLeadingEntryShiftsThePolygonsFirstLayer) {
  const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 0, 3);
  ModelRecord* record = GetModelRecord(built.model);
  record->leadingLinkCount = 2;
  ModelPolygon* polygon = GetModelPolygon(built.model, 0);
  polygon->linkSlot = 2;
  polygon->vectorsPerSide = 1;
  std::uint16_t kept = 0;
  GetModelLinkIndex(built.model, 2, &kept);
  const std::uint16_t none = 0xFFFF;
  SetModelLinkIndex(built.model, 0, &none);
  EXPECT_EQ(CompactModelLinkLists(0), 1);
  EXPECT_EQ(record->linkCount, 2);
  EXPECT_EQ(record->leadingLinkCount, 1);
  EXPECT_EQ(polygon->linkSlot, 1);
  std::uint16_t moved = 0;
  GetModelLinkIndex(built.model, 1, &moved);
  EXPECT_EQ(moved, kept);
}

}  // namespace
