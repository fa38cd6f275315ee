/*
 * Tests the pool of light records and its link to the object table. A light is an object whose
 * dataIndex names a record in the pool, and FindLightObject goes the other way, so creating,
 * deleting and failing must keep both sides in step. Fields are read and written by numeric code
 * through untyped pointers, each code with its own width. Refused calls return -1 and leave the
 * output and the modified flag alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry/object_store.h"
#include "scene/light_records.h"
#include "scene_fixture.h"

namespace {

class LightRecordsTest : public SceneFixture {
 protected:
  // The distinct coordinates let a test recognise a single one, such as the pivot's z of 3.
  static LightRecord Spot() {
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.kind = kLightSpot;
    record.position = {1, 2, 3};
    return record;
  }
};

TEST_F(LightRecordsTest, DefaultsReadBackByCode) {
  const LightRecord record = Spot();
  const std::int16_t h = CreateLight(&record);
  ASSERT_GE(h, 0);
  const auto index = static_cast<std::uint16_t>(GetObjectRecord(h)->dataIndex);
  const struct {
    int code;
    float value;
  } floats[] = {{1006, 0.7f}, {1007, 0.5f}, {1012, 1.0f}, {1013, 240.0f}, {1005, 0.0f}};
  for (const auto& f : floats) {
    // Starts at a value that no row expects, so a getter that reports success without writing is
    // caught.
    float value = -1.0f;
    ASSERT_EQ(GetLightAttr(index, f.code, &value), 0);
    EXPECT_FLOAT_EQ(value, f.value) << f.code;
  }
  std::int32_t bit = 7;
  ASSERT_EQ(GetLightAttr(index, 1008, &bit), 0);
  EXPECT_EQ(bit, 0);
  EXPECT_EQ(ObjectKind(*GetObjectRecord(h)), kKindLight);
  EXPECT_NE(GetObjectRecord(h)->flags & kObjectDrawn, 0u);
  EXPECT_FLOAT_EQ(GetObjectRecord(h)->pivot.z, 3.0f);
}

TEST_F(LightRecordsTest, CodesMoveTheirOwnLayouts) {
  const LightRecord record = Spot();
  const auto index = static_cast<std::uint16_t>(GetObjectRecord(CreateLight(&record))->dataIndex);
  // The filler shows how much is written: code 1011 fills one byte and must leave the others at
  // 0xEE.
  std::uint8_t bytes[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  ASSERT_EQ(GetLightAttr(index, 1011, bytes), 0);
  EXPECT_EQ(bytes[0], kLightSpot);
  EXPECT_EQ(bytes[1], 0xEE);
  EXPECT_EQ(bytes[3], 0xEE);

  const std::int32_t six = 6, one = 1;
  ASSERT_EQ(SetLightAttr(index, 1010, &one), 0);
  ASSERT_EQ(SetLightAttr(index, 1008, &one), 0);
  // Only the lowest bit of the value counts. 6 is binary 110, so it clears the flag that the line
  // before had set, while the flag of code 1010 stays at 1.
  ASSERT_EQ(SetLightAttr(index, 1008, &six), 0);
  std::int32_t bit = 9;
  GetLightAttr(index, 1008, &bit);
  EXPECT_EQ(bit, 0);
  GetLightAttr(index, 1009, &bit);
  EXPECT_EQ(bit, 0);
  GetLightAttr(index, 1010, &bit);
  EXPECT_EQ(bit, 1);

  // Cleared first, because the successful writes above may have set it. LightCount as an index is
  // the first one past the end.
  SceneModifiedFlag = 0;
  float untouched = 5.0f;
  EXPECT_EQ(GetLightAttr(index, 1014, &untouched), -1);
  EXPECT_EQ(SetLightAttr(index, 1000, &untouched), -1);
  EXPECT_EQ(GetLightAttr(LightCount, 1005, &untouched), -1);
  EXPECT_EQ(untouched, 5.0f);
  EXPECT_EQ(SceneModifiedFlag, 0);
  LightRecord out;
  EXPECT_EQ(GetLightRecordCopy(LightCount, &out), -1);
  EXPECT_EQ(GetLightRecord(LightCount), nullptr);
}

// Removing record 0 shifts the later ones down: record 1 becomes 0 and 2 becomes 1, and the
// objects' data indices follow while their handles stay the same. The intensities 2 and 3 show
// that contents and links moved together.
TEST_F(LightRecordsTest, DeletingARecordRenumbersTheOthers) {
  const LightRecord record = Spot();
  const std::int16_t lights[3] = {CreateLight(&record), CreateLight(&record), CreateLight(&record)};
  GetLightRecord(1)->intensity = 2.0f;
  GetLightRecord(2)->intensity = 3.0f;
  ASSERT_EQ(DeleteLightRecord(lights[0]), 0);
  EXPECT_EQ(LightCount, 2);
  EXPECT_EQ(GetObjectRecord(lights[1])->dataIndex, 0);
  EXPECT_EQ(GetObjectRecord(lights[2])->dataIndex, 1);
  EXPECT_FLOAT_EQ(GetLightRecord(0)->intensity, 2.0f);
  EXPECT_FLOAT_EQ(GetLightRecord(1)->intensity, 3.0f);
  EXPECT_EQ(FindLightObject(2), -1);
  EXPECT_EQ(FindLightObject(1), lights[2]);
  EXPECT_EQ(services.Count("AnimForgetLight"), 1);
  // Index 7 is beyond the two records left, so the call must refuse it and not touch the pool.
  GetObjectRecord(lights[0])->dataIndex = 7;
  EXPECT_EQ(DeleteLightRecord(lights[0]), -1);
  EXPECT_EQ(DeleteLightRecord(-1), -1);
}

// One counter serves the three kinds and moves past names already taken, even by an object that is
// not a light. SpotLt3 is occupied, so the third spot becomes SpotLt4, and the bulb after it gets
// 5 and the distant light 6.
TEST_F(LightRecordsTest, NamesSkipNamesInUse) {
  const LightRecord spot = Spot();
  const std::int16_t first = CreateLight(&spot);
  const std::int16_t second = CreateLight(&spot);
  EXPECT_STREQ(GetObjectRecord(first)->name, "SpotLt1");
  EXPECT_STREQ(GetObjectRecord(second)->name, "SpotLt2");
  SetObjectAttr(CreateObjectRecord(0, 0), 2, "SpotLt3");
  EXPECT_STREQ(GetObjectRecord(CreateLight(&spot))->name, "SpotLt4");
  EXPECT_EQ(LightNameCounter, 5);

  LightRecord bulb;
  LightRecord::SetDefaults(&bulb);
  EXPECT_STREQ(GetObjectRecord(CreateLight(&bulb))->name, "LtBulb5");
  bulb.kind = kLightDistant;
  EXPECT_STREQ(GetObjectRecord(CreateLight(&bulb))->name, "DistLt6");
}

TEST_F(LightRecordsTest, AFailedObjectTakesItsRecordBack) {
  const LightRecord spot = Spot();
  while (ObjectTable.count < ObjectTable.capacity) CreateObjectRecord(0x1 | 0x8 | 0x10, 0);
  const std::uint16_t before = LightCount;
  memory.bytes = 0;
  EXPECT_EQ(CreateLight(&spot), -1);
  // The record is withdrawn when its object cannot be made; otherwise the pool would keep a light
  // that no object refers to. The loop at the end checks this for each record.
  EXPECT_EQ(LightCount, before);
  memory.bytes = 1ull << 30;
  const std::int16_t h = CreateLight(&spot);
  ASSERT_GE(h, 0);
  EXPECT_EQ(FindLightObject(static_cast<std::uint16_t>(GetObjectRecord(h)->dataIndex)), h);
  for (std::uint16_t i = 0; i < LightCount; ++i) EXPECT_NE(FindLightObject(i), -1) << i;
}

TEST_F(LightRecordsTest, PoolGrowsAndAppends) {
  const std::uint16_t before = LightCount;
  EXPECT_EQ(GrowLightPool(0), 0);
  // Growing raises the count itself, so three records exist at once and the appended one gets
  // index before + 3.
  EXPECT_EQ(GrowLightPool(3), 0);
  EXPECT_EQ(LightCount, before + 3);
  LightRecord record = Spot();
  record.intensity = 4.0f;
  std::uint16_t index = 0;
  ASSERT_EQ(AppendLightRecord(&index, &record), 0);
  EXPECT_EQ(index, before + 3);
  LightRecord out;
  ASSERT_EQ(GetLightRecordCopy(index, &out), 0);
  EXPECT_FLOAT_EQ(out.intensity, 4.0f);
  // The count has 16 bits. Adding 65535 to a pool that already holds records would overflow it, so
  // the call fails and the count stays.
  EXPECT_EQ(GrowLightPool(65535), -1);
  EXPECT_EQ(LightCount, before + 4);
}

}  // namespace
