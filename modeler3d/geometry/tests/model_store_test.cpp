/*
 * Checks how the model store answers valid and invalid requests, how it computes normals and
 * bounding boxes, and how its pools grow. Models come from BuildModel and are then read or changed
 * through the accessors. Bad indexes get different answers by kind of call: pointer getters give a
 * zeroed dummy, copying and setting calls give -1, and raw and run access gives a null pointer.
 * The reservation tests set table capacities or free memory directly to reach the limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

// Adds a square of side 2 in the plane z = 0 with one polygon of four corners, so any polygon
// index other than 0 is out of range.
class ModelStoreTest : public GeometryFixture {
 protected:
  std::int16_t Square(bool clockwise) {
    std::vector<std::uint16_t> corners = {0, 1, 2, 3};
    if (clockwise) corners = {3, 2, 1, 0};
    return BuildModel({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {corners}).model;
  }
};

TEST_F(ModelStoreTest, OutOfRangeVertexGivesZeroedDummyThatStaysZeroed) {
  const std::int16_t m = Square(false);
  const std::int32_t count = GetModelRecord(m)->vertexCount;
  // The valid indexes run from 0 to count - 1, so count itself is the nearest index that must
  // fail.
  ModelVertex* dummy = GetModelVertex(m, count);
  EXPECT_EQ(dummy->x, 0.0f);
  dummy->x = 42.0f;  // a careless caller writes into it
  EXPECT_EQ(GetModelVertex(m, count)->x, 0.0f);
  ModelVertex out{7, 7, 7};
  EXPECT_EQ(GetModelVertexCopy(m, count, &out), -1);
  // A failed copy leaves the caller's record alone, so its old contents must not be taken for
  // model data.
  EXPECT_EQ(out.x, 7.0f);
  EXPECT_EQ(SetModelVertex(m, count, &out), -1);
  // The refused write must not have spilled into the last real vertex, (0, 2, 0).
  EXPECT_EQ(GetModelVertex(m, count - 1)->y, 2.0f);
}

TEST_F(ModelStoreTest, OutOfRangeModelsAndElements) {
  const std::int16_t m = Square(false);
  struct Case {
    std::int16_t model;
    std::int32_t index;
  };
  // The cases are a model below and a model above the valid range, then a polygon past the end and
  // a negative one in a valid model.
  for (const Case& c : {Case{-1, 0}, Case{static_cast<std::int16_t>(m + 1), 0}, Case{m, 1}, Case{m, -1}}) {
    ModelPolygon polygon;
    EXPECT_EQ(GetModelPolygonCopy(c.model, c.index, &polygon), -1) << c.model << "," << c.index;
    EXPECT_EQ(GetModelPolygon(c.model, c.index)->sideCount, 0);
  }
  ModelRecord record;
  EXPECT_EQ(GetModelRecordCopy(-3, &record), -1);
  GetModelRecord(-3)->vertexCount = 9;
  EXPECT_EQ(GetModelRecord(-3)->vertexCount, 0);
}

TEST_F(ModelStoreTest, AttributeCodesOutsideTheTablesFail) {
  const std::int16_t m = Square(false);
  std::uint32_t value = 0;
  for (int code : {100, 119, 207}) EXPECT_EQ(GetModelAttr(m, code, &value), -1) << code;
  EXPECT_EQ(GetModelPolygonAttr(m, 0, 207, &value), -1);
  EXPECT_EQ(GetModelEdgeAttr(m, 0, 305, &value), -1);
  EXPECT_EQ(GetModelVertexAttr(m, 0, 405, &value), -1);
  // A valid code on the same model works, so the failures above come from the codes and not from
  // the model.
  EXPECT_EQ(GetModelAttr(m, 106, &value), 0);
  EXPECT_EQ(value, 4u);
}

TEST_F(ModelStoreTest, PolygonBitFieldKeepsOtherBits) {
  const std::int16_t m = Square(false);
  const std::uint32_t bit5 = 1;
  // Code 203 puts its 1 into bit 5, which is 0x20 in the flags. Code 202 reads 5 back out of 0x25,
  // so bit 5 is no part of its field, and together they give 0x20 + 5 = 0x25.
  ASSERT_EQ(SetModelPolygonAttr(m, 0, 203, &bit5), 0);
  const std::uint32_t value = 0x25;
  ASSERT_EQ(SetModelPolygonAttr(m, 0, 202, &value), 0);
  std::uint32_t low = 0, high = 0;
  GetModelPolygonAttr(m, 0, 202, &low);
  GetModelPolygonAttr(m, 0, 203, &high);
  EXPECT_EQ(low, 5u);
  EXPECT_EQ(high, 1u);
  EXPECT_EQ(GetModelPolygon(m, 0)->flags, 0x25u);
}

TEST_F(ModelStoreTest, AttributeWidths) {
  const std::int16_t m = Square(false);
  std::uint32_t wide = 0xFFFFFFFF;
  GetModelAttr(m, 104, &wide);
  EXPECT_EQ(wide, 1u);  // counts are zero-extended to 32 bits
  // Code 107 is set from a single byte but read as 16 bits, so a reader must supply the wider
  // variable. The preset 0xFFFF shows that the upper byte is cleared.
  std::uint8_t byte = 0xAB;
  SetModelAttr(m, 107, &byte);
  std::uint16_t readBack = 0xFFFF;
  GetModelAttr(m, 107, &readBack);
  EXPECT_EQ(readBack, 0xABu);
  const float xyz[3] = {1, 2, 3};
  // Code 404 takes all three coordinates at once, and 402 then reads y alone.
  SetModelVertexAttr(m, 1, 404, xyz);
  float y = 0;
  GetModelVertexAttr(m, 1, 402, &y);
  EXPECT_EQ(y, 2.0f);
}

TEST_F(ModelStoreTest, NewellNormals) {
  struct Case {
    const char* name;
    std::vector<ModelVertex> vertices;
    int result;
    float z;
    std::int32_t facing;
  };
  const Case cases[] = {
      {"ccw", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1, 1.0f, 0},
      {"cw", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 1, -1.0f, 2},
      {"collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 0, 0.0f, -7},
  };
  for (const Case& c : cases) {
    const std::int16_t m = BuildModel(c.vertices, {{0, 1, 2, 3}}).model;
    Vector3 normal{9, 9, 9};
    std::int32_t facing = -7;
    EXPECT_EQ(ComputeModelPolygonNormal(m, 0, &normal, &facing), c.result) << c.name;
    EXPECT_FLOAT_EQ(normal.z, c.z) << c.name;
    EXPECT_EQ(facing, c.facing) << c.name;
  }
  Vector3 normal;
  std::int32_t facing;
  EXPECT_EQ(ComputeModelPolygonNormal(0, 5, &normal, &facing), 0);
}

TEST_F(ModelStoreTest, TriangleTripleUsesStepOne) {
  const std::int16_t m = BuildModel({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, {{0, 1, 2}}).model;
  std::int32_t a, b, c, vectors[3];
  std::int16_t offset = -1;
  // FillScratchModel gave each edge its own position as vector index, so the vectors name the
  // chosen edges.
  ASSERT_EQ(PickPolygonNormalTriple(m, 0, &a, &b, &c, vectors, &offset), 1);
  EXPECT_EQ(offset, 0);
  // The unscored first start counts 0, so the second start (e1, e2, e0)
  // replaces it and the third, scoring the same, does not.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(vectors[0], 1);
  EXPECT_EQ(vectors[2], 0);
  EXPECT_EQ(PickPolygonNormalTriple(m, 1, &a, &b, &c, nullptr, &offset), 0);
}

TEST_F(ModelStoreTest, FirstEdgesAcrossModels) {
  BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  const std::int16_t m = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}, {0, 2, 3}}).model;
  std::int16_t offset = -1;
  ASSERT_EQ(GetPolygonFirstEdge(m, 1, &offset), 0);
  // Within the model the second polygon starts after the four edges of the first. Across all
  // models the three edges of the earlier triangle come first too, which makes 7.
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(FindPolygonFirstEdge(GetModelRecord(m)->firstPolygon + 1), 3 + 4);
  EXPECT_EQ(GetPolygonFirstEdge(-1, 0, &offset), -1);
}

TEST_F(ModelStoreTest, BoundingBox) {
  const std::int16_t m = BuildModel({{1, 5, -2}, {-3, 2, 4}, {0, 9, 1}}, {{0, 1, 2}}).model;
  ComputeModelBoundingBox(m);
  const ModelRecord* record = GetModelRecord(m);
  EXPECT_EQ(record->minCorner.x, -3.0f);
  EXPECT_EQ(record->minCorner.z, -2.0f);
  EXPECT_EQ(record->maxCorner.y, 9.0f);
  EXPECT_EQ(BoundingBoxMarker, 1);
  ModelRecord copy = *record;
  SetModelRecordRaw(&copy, m);
  // Storing the record moves the pending marker into the flags of the record passed in, so the
  // caller's copy changes, and then clears the marker.
  EXPECT_EQ(copy.flags & kModelBoundingBoxMarked, kModelBoundingBoxMarked);
  EXPECT_EQ(BoundingBoxMarker, 0);
}

TEST_F(ModelStoreTest, BoundingBoxOfScratchModelChangesNothing) {
  const ModelRecord before = *GetModelRecord(kScratchIndex);
  BoundingBoxMarker = 0;
  ComputeModelBoundingBox(kScratchIndex);
  EXPECT_EQ(BoundingBoxMarker, 0);
  // Every byte is compared, so neither the corners nor the flags of the scratch model may change.
  EXPECT_EQ(std::memcmp(&before, GetModelRecord(kScratchIndex), sizeof before), 0);
}

TEST_F(ModelStoreTest, Reservations) {
  EXPECT_EQ(PolygonTable.capacity, 500u);
  EXPECT_EQ(ReservePolygonPool(1), 0);
  // Even a request for one polygon adds a whole step, here 3276 to the 500 present, while a
  // request for none adds nothing.
  EXPECT_EQ(PolygonTable.capacity, 3776u);
  EXPECT_EQ(ReservePolygonPool(0), 0);
  EXPECT_EQ(PolygonTable.capacity, 3776u);
  // One more than a step of 5461 vertices needs two steps, so the capacity grows by 10922.
  EXPECT_EQ(ReserveVertexPool(5462), 0);
  EXPECT_EQ(VertexTable.capacity, 500u + 2 * 5461);

  ModelTable.capacity = 32000;
  // A refused reservation must leave the capacity as it was. The value was set by hand without
  // enlarging the pool, so a small one is put back before the test ends.
  EXPECT_EQ(ReserveModelPool(800), -1);
  EXPECT_EQ(ModelTable.capacity, 32000u);
  ModelTable.capacity = 100;
}

TEST_F(ModelStoreTest, ReservationRefusedWhenFreePagesAreShort) {
  memory.bytes = (16 + 1) * 4096;
  // With 17 free pages one step of 2730 edges is granted; 2731 would need a second step and is
  // refused.
  EXPECT_EQ(ReserveEdgePool(2730), 0);
  EXPECT_EQ(ReserveEdgePool(2731), -1);  // needs two steps
  memory.bytes = 4096;  // fewer pages than the reserve must not wrap to plenty
  EXPECT_EQ(ReserveEdgePool(1), -1);
  // Only the granted step shows in the capacity: 2000 + 2730 = 4730.
  EXPECT_EQ(EdgeTable.capacity, 2000u + 2730);
}

TEST_F(ModelStoreTest, RunsAndRawAccess) {
  const std::int16_t m = Square(false);
  std::int32_t remaining = -1;
  // An index equal to the count is allowed and gives an empty run, with nothing remaining but a
  // usable pointer. One further gives null.
  ASSERT_NE(GetModelVertexRun(m, 4, &remaining), nullptr);
  EXPECT_EQ(remaining, 0);
  EXPECT_EQ(GetModelVertexRun(m, 5, &remaining), nullptr);
  EXPECT_EQ(GetModelEdgeRun(static_cast<std::int16_t>(m + 1), 0, &remaining), nullptr);
  // Raw access gives null where GetModelRecord would give its dummy, so the pointer has to be
  // tested.
  EXPECT_EQ(GetModelRecordRaw(-1), nullptr);
  EXPECT_EQ(GetModelVertexPoolElement(VertexTable.capacity + 100000), nullptr);
  EXPECT_EQ(HasLoadedModels(), 1);
}

}  // namespace
