#include <gtest/gtest.h>

#include "geometry/bit_set.h"
#include "geometry/capacity_checks.h"
#include "geometry/model_records.h"
#include "geometry/model_reset.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"
#include "geometry/scratch_store.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

using ScratchStoreTest = GeometryFixture;

TEST_F(ScratchStoreTest, ArrayGrowsByWholePagesPastItsEnd) {
  ScratchArray array(20, 1);
  ASSERT_NE(array.Element(0), nullptr);
  EXPECT_EQ(array.committed, 4096u);
  EXPECT_EQ(array.capacity, 204u);
  ASSERT_NE(array.Element(203), nullptr);
  EXPECT_EQ(array.committed, 4096u);
  ASSERT_NE(array.Element(204), nullptr);  // its end reaches 4100 bytes
  EXPECT_EQ(array.committed, 8192u);
  ASSERT_NE(array.At(8192 - 16, 16), nullptr);  // an end exactly on the committed size
  EXPECT_EQ(array.committed, 12288u);
  array.Free();
  EXPECT_EQ(array.pool, -1);
}

// A model's arrays keep their memory for the next model, every byte handed
// out cleared again, wherever it lay.
TEST_F(ScratchStoreTest, KeptArraysComeBackCleared) {
  std::uint32_t v = 0, e = 0, p = 0;
  ASSERT_EQ(OpenScratchModelArrays(&v, &e, &p), 0);
  const std::uint32_t far = 3 * 2730 + 17;  // past the first growth steps
  for (const std::uint32_t i : {0u, 5u, far}) {
    ModelEdge* edge = ScratchEdges.ElementAs<ModelEdge>(i);
    ASSERT_NE(edge, nullptr);
    edge->vertex = 7;
    edge->vectorIndex = -1;
  }
  const std::uint32_t committed = ScratchEdges.committed;
  ASSERT_EQ(ReleaseScratchModelArrays(), 0);
  ASSERT_EQ(OpenScratchModelArrays(&v, &e, &p), 0);
  EXPECT_EQ(ScratchEdges.committed, committed);
  for (std::uint32_t i = 0; i < committed / sizeof(ModelEdge); ++i) {
    const ModelEdge* edge = ScratchEdges.ElementAs<ModelEdge>(i);
    ASSERT_EQ(edge->vertex, 0) << i;
    ASSERT_EQ(edge->vectorIndex, 0) << i;
  }
  ASSERT_EQ(ReleaseScratchModelArrays(), 0);
}

TEST_F(ScratchStoreTest, LockIsExclusive) {
  EXPECT_EQ(LockScratchStore(), 0);
  EXPECT_EQ(LockScratchStore(), 1);
  std::uint32_t v = 9, e = 9, p = 9;
  EXPECT_EQ(OpenScratchModelArrays(&v, &e, &p), 1);
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(ReserveProjectedVertices(10, 8), 1);
  UnlockScratchStore();
  EXPECT_EQ(ReserveProjectedVertices(10, 8), 0);
  std::int16_t available = 0;
  ASSERT_NE(GetProjectedVertices(3, 8, &available), nullptr);
  EXPECT_EQ(available, 512 - 3);
  ReleaseProjectedVertices();
  EXPECT_EQ(GetProjectedVertices(0, 8, &available), nullptr);
}

TEST_F(ScratchStoreTest, ResetLeavesRootGroupOneModelOneVertex) {
  BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(ResetModelStore(), 0);
  EXPECT_EQ(ObjectTable.count, 1u);
  EXPECT_EQ(ModelTable.count, 1u);
  EXPECT_EQ(VertexTable.count, 1u);
  EXPECT_EQ(PolygonTable.count, 0u);
  EXPECT_EQ(PartTable.count, 0u);
  EXPECT_EQ(PartTable.capacity, 48u);
  EXPECT_EQ(EdgeTable.capacity, 2000u);
  EXPECT_EQ(FirstRootObject, -1);
  const ObjectRecord* root = GetObjectRecord(0);
  EXPECT_EQ(ObjectKind(*root), kKindGroup);
  EXPECT_TRUE(ObjectInUse(*root));
  EXPECT_EQ(root->flags & kObjectDrawn, kObjectDrawn);
  EXPECT_EQ(root->firstChild, -1);
  EXPECT_EQ(root->color[1], 80);
  EXPECT_EQ(HasLoadedModels(), 0);
  // 100 %, 50 % and 0 % of 255, each in the high byte; the fourth byte 7.
  EXPECT_EQ(services.background, (std::vector<std::uint16_t>{255 << 8, 127 << 8, 0, 7 << 8}));
  EXPECT_EQ(services.Count("MarkSceneNew"), 1);
  EXPECT_EQ(ScratchStoreLock, 0);
}

TEST_F(ScratchStoreTest, CapacityModeZeroForNoModel) {
  std::int32_t p = 0, e = 0, v = 0;
  EXPECT_EQ(CheckModelCapacity(-1, &p, &e, &v, 0), 0);
  EXPECT_EQ(p, 16383);
  EXPECT_EQ(e, 65535);
  EXPECT_EQ(v, 16383);
}

TEST_F(ScratchStoreTest, CapacityRequestModes) {
  std::int32_t p = 16383, e = 10, v = 1;
  EXPECT_EQ(CheckModelCapacity(-1, &p, &e, &v, 1), 0);
  p = 16384;
  EXPECT_EQ(CheckModelCapacity(-1, &p, &e, &v, 1), 1);
  p = 4000;
  e = 8000;
  v = 4000;
  EXPECT_EQ(CheckModelCapacity(-1, &p, &e, &v, 2), 0);
  EXPECT_GE(PolygonTable.capacity, 4000u);
  EXPECT_GE(EdgeTable.capacity, 8000u);
  EXPECT_GE(VertexTable.capacity, 4001u);
  EXPECT_EQ(CheckModelCapacity(-1, &p, &e, &v, 4), 0);
}

TEST_F(ScratchStoreTest, CapacityCheckLeavesAnotherBuildersScratchModelOpen) {
  std::uint16_t v, e, p;
  ASSERT_EQ(BeginScratchModel(&v, &e, &p), kScratchIndex);
  const ModelVertex corner{1, 2, 3};
  SetModelVertex(kScratchIndex, 0, &corner);
  std::int32_t polygons = 0, edges = 0, vertices = 0;
  for (int mode : {0, 1, 3}) CheckModelCapacity(-1, &polygons, &edges, &vertices, mode);
  EXPECT_EQ(ScratchStoreLock, 1);
  EXPECT_EQ(GetModelVertex(kScratchIndex, 0)->y, 2.0f);
  EXPECT_EQ(BeginScratchModel(&v, &e, &p), -1);
}

TEST_F(ScratchStoreTest, CapacityModeThreeEstimatesFromMemory) {
  memory.bytes = 128 * 1000;
  std::int32_t p = 0, e = 0, v = 0;
  EXPECT_EQ(CheckModelCapacity(-1, &p, &e, &v, 3), 0);
  const std::int32_t units = (128 * 1000 + 20 * 500 + 24 * 2000 + 12 * 499) / 128;
  EXPECT_EQ(p, units);
  EXPECT_EQ(e, 4 * units);
  EXPECT_EQ(v, units);
}

TEST_F(ScratchStoreTest, BitSetEquality) {
  BitSet four(32), eight(64);
  EXPECT_EQ(four.Equal(eight), 1);
  eight.Set(40);
  EXPECT_EQ(four.Equal(eight), 0);
  EXPECT_EQ(BitSet(0).BitCount(), 256u);
  BitSet copy = eight;
  EXPECT_TRUE(copy.Test(40));
  EXPECT_EQ(copy.Resize(8), 1);
  EXPECT_FALSE(copy.Test(40));
  EXPECT_EQ(copy.Resize(0), 0);
}

}  // namespace
