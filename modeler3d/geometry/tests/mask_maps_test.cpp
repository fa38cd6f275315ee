/*
 * Checks how TranslateMaskMaps gives copied objects link records of their own instead of sharing
 * those of the original. A typical test builds an original mesh with a link, appends that link's
 * number to a second mesh, translates the second one, and compares link numbers, use counts and
 * owners on both sides. The remaining tests cover the parts this relies on: releasing link uses,
 * walking the object tree, and the translation tables. Those tables live in a scratch store that
 * one user at a time can lock, so several tests also check that the lock is free again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/mask_maps.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scratch_store.h"
#include "geometry/translation_tables.h"
#include "images/scene_context.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

const std::vector<ModelVertex> kMaskTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

class MaskMapsTest : public GeometryFixture {
 protected:
  static BuiltModel Mesh() { return BuildModel(kMaskTriangle, {{0, 1, 2}}); }
  // A new link owned by the mesh, at the head of its list.
  static std::uint16_t OwnLink(const BuiltModel& mesh, std::uint32_t flags = 0) {
    LinkRecord record{};
    record.flags = flags;
    // Means that the link has no mask map. The zero left by the initializer would instead name
    // link record 0.
    record.value812 = 0xFFFF;
    record.values816to819[0] = static_cast<std::uint16_t>(mesh.object);
    std::int32_t number = -1;
    EXPECT_EQ(AddModelLink(mesh.model, &record, &number), 0);
    return static_cast<std::uint16_t>(number);
  }
  static std::uint16_t Entry(const BuiltModel& mesh, std::int32_t j) {
    std::uint16_t link = 0xFFFF;
    GetModelLinkIndex(mesh.model, j, &link);
    return link;
  }
  static const LinkRecord& Link(std::uint16_t n) { return *GetLinkRecord(n); }
};

TEST_F(MaskMapsTest, CopiedMeshGetsItsOwnLinkRecord) {
  const BuiltModel original = Mesh();
  const std::uint16_t shared = OwnLink(original);
  const BuiltModel copy = Mesh();
  // This imitates a freshly copied mesh: its list names a record that is still owned by the
  // original, and the use count rises to 2.
  ASSERT_EQ(AppendModelLinkIndex(copy.model, shared), 0);
  ASSERT_EQ(Link(shared).useCount, 2);

  ASSERT_EQ(TranslateMaskMaps(copy.object, 0), 1);
  const std::uint16_t own = Entry(copy, 0);
  EXPECT_NE(own, shared);
  EXPECT_EQ(Link(own).useCount, 1);
  EXPECT_EQ(Link(own).values816to819[0], copy.object);
  EXPECT_NE(Link(own).flags & (1u << 18), 0u);
  // Moving the copy to its own record gives back one use, leaving the original's link as it was
  // before the copy.
  EXPECT_EQ(Link(shared).useCount, 1);
  EXPECT_EQ(Entry(original, 0), shared);
  EXPECT_EQ(ScratchStoreLock, 0);
}

TEST_F(MaskMapsTest, MeshesOfOneCopiedGroupShareOneNewRecord) {
  const BuiltModel outside = Mesh();
  const std::uint16_t foreign = OwnLink(outside);
  const BuiltModel first = Mesh(), second = Mesh();
  // The foreign record now has three uses: its owner and these two meshes. Translation moves two
  // of them to one new record, leaving 1 on the old and 2 on the new.
  AppendModelLinkIndex(first.model, foreign);
  AppendModelLinkIndex(second.model, foreign);
  const std::int16_t group = CreateObjectRecord(0, -1);
  Adopt(group, first.object);
  Adopt(group, second.object);

  ASSERT_EQ(TranslateMaskMaps(group, 0), 1);
  const std::uint16_t translated = Entry(first, 0);
  EXPECT_NE(translated, foreign);
  EXPECT_EQ(Entry(second, 0), translated);
  EXPECT_EQ(Link(translated).useCount, 2);
  // The new record is shared, but it is owned by the first mesh of the group.
  EXPECT_EQ(Link(translated).values816to819[0], first.object);
  EXPECT_EQ(Link(foreign).useCount, 1);
}

TEST_F(MaskMapsTest, RootLinksStaySharedOnlyWhenKept) {
  // Serves as a marker here: a translated record comes out with this bit clear, so finding it
  // still set shows that the record was kept. Link numbers could not tell, because a freed
  // record's number can be reused.
  constexpr std::uint32_t kFlag15 = 1u << 15;
  const BuiltModel root = Mesh();
  const std::uint16_t link = OwnLink(root);
  GetLinkRecord(link)->flags |= kFlag15;
  ASSERT_EQ(TranslateMaskMaps(root.object, 1), 1);
  EXPECT_NE(Link(Entry(root, 0)).flags & kFlag15, 0u);
  // Translated anew, the record freed by its last use takes the copy.
  ASSERT_EQ(TranslateMaskMaps(root.object, 0), 1);
  EXPECT_EQ(Link(Entry(root, 0)).flags & kFlag15, 0u);
  EXPECT_EQ(Link(Entry(root, 0)).useCount, 1);
}

TEST_F(MaskMapsTest, MaskMapEntriesFollowTheirTranslation) {
  const BuiltModel original = Mesh();
  const std::uint16_t mask = OwnLink(original);
  const std::uint16_t masked = OwnLink(original);
  // The second link names the first as its mask map, so translating both must also redirect this
  // reference.
  GetLinkRecord(masked)->value812 = mask;
  const BuiltModel copy = Mesh();
  // The mask is appended before the link that uses it, so entry 0 is the mask and entry 1 the
  // masked link.
  AppendModelLinkIndex(copy.model, mask);
  AppendModelLinkIndex(copy.model, masked);

  ASSERT_EQ(TranslateMaskMaps(copy.object, 0), 1);
  const std::uint16_t newMask = Entry(copy, 0), newMasked = Entry(copy, 1);
  EXPECT_NE(newMask, mask);
  EXPECT_EQ(Link(newMasked).value812, newMask);
  // The original must go on naming the old mask; only the copy's reference is redirected.
  EXPECT_EQ(Link(masked).value812, mask);
}

TEST_F(MaskMapsTest, BusyScratchStoreTranslatesNothing) {
  const BuiltModel original = Mesh();
  const std::uint16_t shared = OwnLink(original);
  const BuiltModel copy = Mesh();
  AppendModelLinkIndex(copy.model, shared);
  // Holding the lock here keeps TranslateMaskMaps from opening its tables. It reports 0 and must
  // leave the copy's list untouched.
  ASSERT_EQ(LockScratchStore(), 0);
  EXPECT_EQ(TranslateMaskMaps(copy.object, 0), 0);
  UnlockScratchStore();
  EXPECT_EQ(Entry(copy, 0), shared);
}

// Picture modes 2 and 3 copy the picture; the others share it.
TEST_F(MaskMapsTest, PictureModeDecidesBetweenCopyAndShare) {
  SceneContext context;
  ImageDesc desc;
  desc.width = 3;
  desc.height = 2;
  desc.format = PixelFormat(68);
  auto image = std::make_unique<ImageBuffer>(desc);
  // Marks the last pixel of the 3 by 2 image, so that a copy can be told from a new blank picture
  // of the same size.
  image->GetPixelAddress(2, 1)[0] = 77;
  ImageHandle picture;
  ASSERT_EQ(context.Registry().FindOrAdd(image.release(), &picture), 0);
  picture.GetImage()->mapFlags.SetUseCount(1);

  for (const std::uint32_t mode : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(mode);
    const BuiltModel original = Mesh();
    // The mode sits in bits 8 and 9 of the link flags, so mode 2 is stored as 0x200.
    const std::uint16_t link = OwnLink(original, mode << 8);
    GetLinkRecord(link)->picture = picture.GetEntry();
    const BuiltModel copy = Mesh();
    AppendModelLinkIndex(copy.model, link);
    // Read anew on each pass, because the sharing modes 0 and 1 raise the count by one and the
    // picture is the same for all four passes.
    const std::uint16_t usesBefore = picture.GetImage()->mapFlags.GetUseCount();
    ASSERT_EQ(TranslateMaskMaps(copy.object, 0), 1);
    const LinkRecord& own = Link(Entry(copy, 0));
    ImageSource* ownPicture = ImageHandle(own.picture).GetImage();
    ASSERT_NE(ownPicture, nullptr);
    if (mode >= 2) {
      EXPECT_NE(ownPicture, picture.GetImage());
      EXPECT_EQ(ownPicture->GetPixelAddress(2, 1)[0], 77);
      EXPECT_EQ(ownPicture->mapFlags.GetBit4(), 1);
      // A copied picture starts its own count at 1 and leaves the source's count alone.
      EXPECT_EQ(ownPicture->mapFlags.GetUseCount(), 1);
      EXPECT_EQ(own.value826, 0);
      EXPECT_EQ(picture.GetImage()->mapFlags.GetUseCount(), usesBefore);
    } else {
      EXPECT_EQ(ownPicture, picture.GetImage());
      // When shared, the new link records the count as it stood before its own use was added.
      EXPECT_EQ(own.value826, usesBefore);
      EXPECT_EQ(picture.GetImage()->mapFlags.GetUseCount(), usesBefore + 1);
    }
  }
}

TEST_F(MaskMapsTest, ReleasingUsesFreesTheRecordAtZero) {
  const BuiltModel mesh = Mesh();
  const std::uint16_t link = OwnLink(mesh);
  GetLinkRecord(link)->flags |= kLinkSharedFlag;
  // The link starts with one use, so the calls below take the count through 2, 1 and 0. The shared
  // flag goes at 1 and the in-use flag at 0.
  EXPECT_EQ(ReleaseLinkUse(link, 1), link);
  EXPECT_EQ(Link(link).useCount, 2);
  EXPECT_EQ(ReleaseLinkUse(link, -1), 1);
  EXPECT_EQ(Link(link).flags & kLinkSharedFlag, 0u);
  ReleaseLinkUse(link, -1);
  EXPECT_EQ(Link(link).flags & kLinkInUse, 0u);
  // One release too many must leave the count at 0 rather than wrap around.
  ReleaseLinkUse(link, -1);
  EXPECT_EQ(Link(link).useCount, 0);
  // A number with no record behind it is answered with -1.
  EXPECT_EQ(ReleaseLinkUse(5000, 1), -1);
}

TEST_F(MaskMapsTest, WalkVisitsEachObjectBeforeItsChildren) {
  const std::int16_t a = CreateObjectRecord(0, -1), b = CreateObjectRecord(0, -1);
  const std::int16_t c = CreateObjectRecord(0, 0), d = CreateObjectRecord(0, 0);
  Adopt(a, b);
  Adopt(b, d);
  Adopt(a, c);
  std::vector<std::int16_t> seen;
  EXPECT_EQ(WalkObjectTree(a, [&](std::int16_t h) { seen.push_back(h); }), 1);
  // The tree is a with children b and c, and d under b. The walk goes down before it goes
  // sideways, so d comes before c, and children follow in the order they were adopted.
  EXPECT_EQ(seen, (std::vector<std::int16_t>{a, b, d, c}));
  seen.clear();
  // A handle of -1 stands for no object, so the callback is not called at all.
  WalkObjectTree(-1, [&](std::int16_t h) { seen.push_back(h); });
  EXPECT_TRUE(seen.empty());
}

TEST_F(MaskMapsTest, TranslationTablesShareTheBuffer) {
  TranslationTable one, two, three;
  // Each table gets an equal share of the buffer, so capacity falls as the record size grows:
  // sizes 2, 4 and 8 hold 10922, 5461 and 2730 records.
  ASSERT_EQ(OpenTranslationTables3(2, 2, &one, 4, 2, &two, 8, 4, &three), 0);
  EXPECT_EQ(one.Capacity(), 21845 / 2);
  EXPECT_EQ(two.Capacity(), 21845 / 4);
  EXPECT_EQ(three.Capacity(), 21845 / 8);
  int index = -1;
  const std::uint32_t key = 0x00070003;
  EXPECT_EQ(two.Find(&key, &index), 0);
  ASSERT_EQ(two.Append(&key), 0);
  // Differs from the stored key only in its upper half. The table compares just the first two
  // bytes of its four-byte records, which are 0x0003 in both on a little-endian machine, so Find
  // reports a match at index 0.
  const std::uint32_t other = 0x00090003;
  EXPECT_EQ(two.Find(&other, &index), 1);
  EXPECT_EQ(index, 0);
  std::uint32_t out = 0;
  // Valid indexes end at capacity minus one, so the capacity itself is refused with 4.
  EXPECT_EQ(two.Get(two.Capacity(), &out), 4);
  EXPECT_EQ(two.Get(0, &out), 0);
  EXPECT_EQ(out, key);
  // The scratch store is locked while the tables are open.
  TranslationTable refused;
  EXPECT_EQ(OpenTranslationTable(2, 2, &refused), 1);
  EXPECT_FALSE(refused.IsOpen());
  EXPECT_EQ(refused.Append(&key), 2);
  // Closing through the first table is enough to unlock the store that all three share.
  EXPECT_EQ(CloseTranslationTables(&one), 0);
  EXPECT_EQ(one.Append(&key), 2);
  EXPECT_EQ(ScratchStoreLock, 0);
}

TEST_F(MaskMapsTest, FullTableRefusesAppends) {
  TranslationTable table;
  ASSERT_EQ(OpenTranslationTable(8, 8, &table), 0);
  const std::uint64_t record = 1;
  // Fills the table to its very last slot, so the refusal that follows marks the exact limit.
  for (int i = 0; i < table.Capacity(); ++i) ASSERT_EQ(table.Append(&record), 0);
  EXPECT_EQ(table.Append(&record), 3);
  // Rewinding makes room again without closing the table, so the next append succeeds.
  EXPECT_EQ(table.Rewind(), 0);
  EXPECT_EQ(table.Append(&record), 0);
  CloseTranslationTables(&table);
}

}  // namespace
