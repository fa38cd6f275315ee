/*
 * Builds a small object tree and checks helpers that walk it, repair link references, recount link
 * uses and cut the link tables back. The fixture makes the tree, and the tests then set link
 * fields, table sizes and use counts by hand to reach the state they need. The object, model and
 * link tables are shared global state, so new link records are addressed relative to the table
 * count taken beforehand.
 */
#include "scene/load_support.h"

#include <gtest/gtest.h>

#include <memory>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "scene/light_records.h"
#include "scene_fixture.h"

namespace {

class LoadSupportTest : public SceneFixture {
 protected:
  // group > (subgroup > mesh, light)
  void SetUp() override {
    SceneFixture::SetUp();
    group = Group();
    subgroup = Group();
    const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    mesh = m.object, model = m.model;
    LightRecord light{};
    LightRecord::SetDefaults(&light);
    lamp = CreateLight(&light);
    Link(group, subgroup);
    Link(subgroup, mesh);
    Link(group, lamp);
  }
  // Grows the record table and the index pool together. An assertion that fails here ends only
  // this helper, and the calling test runs on.
  static void GrowLinks(std::int32_t records, std::int32_t indexes) {
    ASSERT_EQ(GrowExactTable(LinkRecordTable, records, kLinkRecordSize, 0x7FFF), 0);
    ASSERT_EQ(ReserveLinkIndexPool(indexes), 0);
  }
  std::int16_t group = -1, subgroup = -1, mesh = -1, lamp = -1, model = -1;
};

// The walk goes depth first and counts the starting object as 1: group 1, subgroup 2, mesh 3, lamp
// 4. When the tree runs out, n keeps what is left of the count, so 9 less the 4 visited objects
// gives 5.
TEST_F(LoadSupportTest, CountingAlongTheWalk) {
  std::int32_t n = 3;
  EXPECT_EQ(FindCountedObject(group, &n, 0), mesh);
  n = 4;
  EXPECT_EQ(FindCountedObject(group, &n, 0), lamp);
  n = 9;
  EXPECT_EQ(FindCountedObject(group, &n, 0), -1);
  EXPECT_EQ(n, 5);
}

TEST_F(LoadSupportTest, LinkReferencesPastTheIndexesAreRepaired) {
  GrowLinks(1, 2);
  ModelRecord* m = GetModelRecord(model);
  // A first link index past the table: the links go, and so do the normals they needed.
  m->firstLinkEntry = 5, m->linkCount = 2, m->vectorRecordCount = 3;
  EXPECT_EQ(CheckModelLinks(group), 2);
  EXPECT_EQ(m->firstLinkEntry, -1);
  EXPECT_EQ(m->linkCount, 0);
  EXPECT_EQ(m->vectorRecordCount, 0);
  // A polygon whose link number runs past the table.
  m->firstLinkEntry = 1, m->linkCount = 1;
  // With the first entry at 1, slot 4 would reach index 5. The repair falls back to slot 0, and
  // the next pass returns 0 because nothing is left to mend.
  GetModelPolygon(model, 0)->linkSlot = 4;
  EXPECT_EQ(CheckModelLinks(group), 1);
  EXPECT_EQ(GetModelPolygon(model, 0)->linkSlot, 0);
  EXPECT_EQ(CheckModelLinks(group), 0);
}

TEST_F(LoadSupportTest, LinkUsesAreRecountedFrom255Indexes) {
  const std::uint32_t records = LinkRecordTable.count;
  // Brings the index table to 254 entries, one below the size at which a recount takes place, so
  // the made-up count of 7 survives.
  GrowLinks(2, 254 - static_cast<std::int32_t>(LinkIndexTable.count));
  GetLinkRecord(static_cast<std::int32_t>(records))->useCount = 7;
  RecountLinkUses();
  EXPECT_EQ(GetLinkRecord(static_cast<std::int32_t>(records))->useCount, 7);

  ASSERT_EQ(ReserveLinkIndexPool(1), 0);
  ModelRecord* m = GetModelRecord(model);
  // The model's three links cover entries 252 to 254. Two name the first record and one the
  // second, so the recount replaces 7 with 2 and sets the other to 1.
  m->firstLinkEntry = 252, m->linkCount = 3;
  const std::uint16_t first = static_cast<std::uint16_t>(records), second = static_cast<std::uint16_t>(records + 1);
  SetLinkIndex(&first, 252);
  SetLinkIndex(&first, 253);
  SetLinkIndex(&second, 254);
  RecountLinkUses();
  EXPECT_EQ(GetLinkRecord(static_cast<std::int32_t>(records))->useCount, 2);
  EXPECT_EQ(GetLinkRecord(static_cast<std::int32_t>(records + 1))->useCount, 1);
}

}  // namespace

namespace {

TEST_F(LoadSupportTest, TruncateLinkPoolsGivesBackThePicturesOfTheLinksItTakes) {
  ImageDesc desc;
  desc.width = desc.height = 2;
  desc.format = PixelFormat(33);
  ImageRegistry registry;
  ImageHandle picture;
  registry.FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &picture);
  // Two uses stand for the first and third links, the only ones that hold the picture.
  picture.GetImage()->mapFlags.SetUseCount(2);
  picture.GetImage()->mapFlags.SetBit4(1);
  const std::uint32_t links = LinkRecordTable.count;
  ASSERT_EQ(ReserveLinkRecordPool(3), 0);
  // The second link misses its picture, so it holds no use of it.
  GetLinkRecord(static_cast<std::int32_t>(links))->picture = picture.GetEntry();
  GetLinkRecord(static_cast<std::int32_t>(links + 1))->picture = picture.GetEntry();
  GetLinkRecord(static_cast<std::int32_t>(links + 1))->flags = 1u << 25;
  GetLinkRecord(static_cast<std::int32_t>(links + 2))->picture = picture.GetEntry();
  // Takes the second and third links away. Only the third gives a use back, so the count falls
  // from 2 to 1; cutting the first link then brings it to 0, which also clears bit 4.
  TruncateLinkPools(links + 1, LinkIndexTable.count, VectorRecordTable.count);
  EXPECT_EQ(LinkRecordTable.count, links + 1);
  EXPECT_EQ(picture.GetImage()->mapFlags.GetUseCount(), 1);
  TruncateLinkPools(links, LinkIndexTable.count, VectorRecordTable.count);
  EXPECT_EQ(picture.GetImage()->mapFlags.GetUseCount(), 0);
  EXPECT_EQ(picture.GetImage()->mapFlags.GetBit4(), 0);
}

}  // namespace
