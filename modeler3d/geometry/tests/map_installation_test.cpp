/*
 * Builds small meshes and groups, installs picture, environment and surface maps on them, and
 * checks what ends up in the model tables. The fixture registers one 4 by 4 picture and offers
 * helpers that set up links by hand, because polygon flags, link entries and vector records have
 * to agree with one another. Tests make an object current before applying a map, then read back
 * link records, use counts, polygon flags and object state. Calls that leave the geometry code
 * land in the recording services object, where their order and arguments can be inspected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/map_installation.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_settings.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/vector_records.h"
#include "images/image_buffer.h"
#include "model_builder.h"
#include "recording_services.h"
#include "scene/current_object.h"

namespace {

// These bits live in a polygon's flags. In a link record's flags the same value 0x100 would mean
// something else: bits 8 and 9 hold the kind there, so it would read as kind 1.
constexpr std::uint32_t kPictureBit = 0x100;
constexpr std::uint32_t kEnvironmentBit = 0x10000;
constexpr std::uint32_t kHasLinks = 0x4;

// The kind is a two-bit number in bits 8 and 9, so it ranges from 0 to 3; flags of 0x200 give 2.
// LinkOf writes it with the matching shift.
std::uint32_t KindOf(const LinkRecord& link) { return (link.flags >> 8) & 3; }

class MapInstallationTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    ImageDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.format = PixelFormat(33);
    // release() gives up the unique_ptr's ownership, so the image is not deleted at the end of
    // this statement. The handle filled in here is the picture the tests install and later compare
    // by entry.
    registry_.FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &picture);
  }

  // A square of two triangles facing +z, or with tent set one folded up.
  static std::int16_t Mesh(bool tent = false) {
    // Only the third corner is lifted, and both triangles use it. With tent set their normals
    // point along (0, -1, 1) and (-1, 0, 1), so the mesh no longer faces one way; flat, both point
    // along +z.
    const float z = tent ? 1.0f : 0.0f;
    const BuiltModel built = BuildModel({{0, 0, 0}, {1, 0, 0}, {1, 1, z}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
    return built.object;
  }
  static std::int16_t ModelOf(std::int16_t handle) { return GetObjectRecord(handle)->dataIndex; }
  static LinkRecord LinkOf(std::uint32_t kind, std::int16_t owner) {
    LinkRecord record{};
    record.flags = kind << 8;
    // The owner handle is signed but the field is unsigned, so tests cast it back to int16 before
    // comparing it with a handle.
    record.values816to819[0] = static_cast<std::uint16_t>(owner);
    return record;
  }
  // The model's leading link of that kind, its polygons carrying it with one vector per side.
  static std::int32_t GiveModelLink(std::int16_t handle, std::uint32_t kind, std::uint32_t polygonBit) {
    const std::int16_t model = ModelOf(handle);
    LinkRecord record = LinkOf(kind, handle);
    std::int32_t number = -1;
    // EXPECT is used because this helper returns a value, and the ASSERT macros compile only in
    // functions returning void. A failure is reported but the helper carries on.
    EXPECT_EQ(AddModelLink(model, &record, &number), 0);
    // The vector records go in before the polygons claim one vector per side. ExpectEveryPolygon
    // later checks that the two still match.
    EXPECT_EQ(InsertModelVectorRecordsChecked(model, nullptr, 0), 0);
    for (std::int32_t p = 0; p < GetModelRecord(model)->polygonCount; ++p) {
      ModelPolygon* polygon = GetModelPolygon(model, p);
      polygon->vectorsPerSide = 1;
      polygon->linkSlot = 0;
      polygon->flags |= kHasLinks | polygonBit;
    }
    return number;
  }
  static std::int16_t GroupOf(std::initializer_list<std::int16_t> children) {
    const std::int16_t group = CreateObject(0, -1, -1);
    for (const std::int16_t child : children) Adopt(group, child);
    return group;
  }
  // In-use link records of a kind; a freed record is reused by the next one stored.
  static int InUseOfKind(std::uint32_t kind) {
    int n = 0;
    // The loop has no count to run to; it stops at the first number for which GetLinkRecord
    // returns null. Records no longer in use still occupy their numbers, hence the flag test on
    // each one.
    for (std::int32_t i = 0; const LinkRecord* link = GetLinkRecord(i); ++i)
      n += (link->flags & kLinkInUse) != 0 && KindOf(*link) == kind ? 1 : 0;
    return n;
  }
  static std::uint16_t LeadingEntry(std::int16_t handle) {
    // Starts at 0xFFFF so that a lookup which stores nothing does not pass for link number 0.
    std::uint16_t number = 0xFFFF;
    GetModelLinkIndex(ModelOf(handle), 0, &number);
    return number;
  }
  // All bits in with must be set and all bits in without must be clear; passing 0 for either makes
  // that check pass trivially. vectors is the expected number of vectors per side.
  static void ExpectEveryPolygon(std::int16_t handle, std::uint32_t with, std::uint32_t without, std::int16_t vectors) {
    const std::int16_t model = ModelOf(handle);
    const ModelRecord* record = GetModelRecord(model);
    for (std::int32_t p = 0; p < record->polygonCount; ++p) {
      const ModelPolygon* polygon = GetModelPolygon(model, p);
      EXPECT_EQ(polygon->flags & with, with) << "polygon " << p;
      EXPECT_EQ(polygon->flags & without, 0u) << "polygon " << p;
      EXPECT_EQ(polygon->vectorsPerSide, vectors) << "polygon " << p;
    }
    // The model total has to agree with the per-polygon figures: two maps on a mesh mean twice as
    // many vector records as edges.
    EXPECT_EQ(record->vectorRecordCount, record->edgeCount * vectors);
  }

  ImageHandle picture;

 private:
  ImageRegistry registry_;
};

TEST_F(MapInstallationTest, PictureMapOnAGroupSpreadsOneRecordAndDropsTheMeshesEnvironmentMaps) {
  const std::int16_t a = Mesh();
  const std::int16_t b = Mesh();
  const std::int32_t environment = GiveModelLink(a, 2, kEnvironmentBit);
  const std::int16_t group = GroupOf({a, b});
  SetCurrentObject(group);
  // Forgets what the set-up recorded, so that the checks on the first call and on the call counts
  // below see only ApplyPictureMap.
  services.Clear();

  ObjectTextSettings settings;
  settings.pictureMapSizePercent = 60;
  ASSERT_EQ(ApplyPictureMap(settings, picture, 1), 0);

  const std::uint16_t spread = LeadingEntry(a);
  EXPECT_EQ(LeadingEntry(b), spread);
  const LinkRecord* link = GetLinkRecord(spread);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(KindOf(*link), 1u);
  // One record serves both meshes, and each mesh's link entry counts as one use.
  EXPECT_EQ(link->useCount, 2);
  EXPECT_NE(link->flags & kLinkInUse, 0u);
  // The owner is the group the map was applied to, not either of the meshes carrying it.
  EXPECT_EQ(static_cast<std::int16_t>(link->values816to819[0]), group);
  // A size of 60 percent leaves 40, split evenly, so the map runs from 20 to 80 percent. On a
  // scale where 100 percent is 65535 that is about 13107 to 52428. The expected values repeat the
  // multiplication and truncation so that rounding cannot make them differ.
  EXPECT_EQ(link->quad813[0], static_cast<std::int32_t>(20 * 655.35));
  EXPECT_EQ(link->quad813[3], static_cast<std::int32_t>(80 * 655.35));
  const ImageHandle::Entry* stored = link->picture;  // a packed field: read by value
  EXPECT_EQ(stored, picture.GetEntry());
  for (const std::int16_t h : {a, b}) {
    EXPECT_EQ(GetModelRecord(ModelOf(h))->linkCount, 1);
    ExpectEveryPolygon(h, kHasLinks | kPictureBit, kEnvironmentBit, 1);
    const ObjectRecord* record = GetObjectRecord(h);
    // The mask picks three state bits: 0x8 must be set while 0x4 and 0x40 must be clear.
    EXPECT_EQ(record->state & 0x4C, 0x8u);
    EXPECT_EQ(record->flags & kObjectRenderOptionMask, 0x20u);
    const std::uint32_t mode = (record->flags & kObjectShadingMask) >> 1;
    EXPECT_TRUE(mode == 2 || mode == 3);
  }
  // Shows that the environment link really was stored at the start, so finding none of kind 2 in
  // use means it was dropped.
  ASSERT_GE(environment, 0);
  EXPECT_EQ(InUseOfKind(2), 0);
  EXPECT_EQ(GetObjectRecord(group)->state & 0x8, 0x8u);
  EXPECT_EQ(CurrentObjectHandle, group);

  // The map is installed once for the whole group, whereas value 35 further down is set once for
  // each of the two meshes.
  ASSERT_EQ(services.installed.size(), 1u);
  EXPECT_EQ(services.installed[0].recordUndo, 1);
  EXPECT_EQ(services.calls.front().name, "InstallMapRecord");
  EXPECT_EQ(services.calls.front().handle, group);
  EXPECT_EQ(services.Count("AdjustMapImageUse"), 1);
  int renderOptionValues = 0;
  for (const auto& value : services.objectValues) renderOptionValues += value == std::make_pair(35, 1.0) ? 1 : 0;
  EXPECT_EQ(renderOptionValues, 2);
}

TEST_F(MapInstallationTest, AGroupsEnvironmentMapReachesItsMeshes) {
  const std::int16_t a = Mesh();
  const std::int16_t group = GroupOf({a});
  // The group has no model to hang a link on, so its environment link is stored directly, marked
  // in use by hand, and announced through state bit 0x4.
  LinkRecord own = LinkOf(3, group);
  own.flags |= kLinkInUse;
  std::int32_t groupLink = -1;
  ASSERT_EQ(AllocLinkRecord(&own, &groupLink), 0);
  GetObjectRecord(group)->state |= 0x4;
  SetCurrentObject(group);

  ObjectTextSettings settings;
  ASSERT_EQ(ApplyPictureMap(settings, picture, 0), 0);
  const std::int16_t model = ModelOf(a);
  ASSERT_EQ(GetModelRecord(model)->leadingLinkCount, 2);
  std::uint16_t first = 0xFFFF;
  GetModelLinkIndex(model, 0, &first);
  // The group's environment link comes first in the mesh's list, ahead of the new picture link.
  // With two leading links, each polygon side needs two vectors.
  EXPECT_EQ(first, groupLink);
  EXPECT_EQ(GetLinkRecord(groupLink)->useCount, 1);
  ExpectEveryPolygon(a, kHasLinks | kPictureBit | kEnvironmentBit, 0, 2);
}

TEST_F(MapInstallationTest, AReplacedMapLowersTheOldRecordsUse) {
  const std::int16_t a = Mesh();
  const std::int16_t b = Mesh();
  const std::int32_t old = GiveModelLink(a, 1, kPictureBit);
  // Both meshes now point at one record, which brings its use count to 2. The shared flag is set
  // by hand to match.
  ASSERT_EQ(AppendModelLinkIndex(ModelOf(b), static_cast<std::uint16_t>(old)), 0);
  GetLinkRecord(old)->flags |= kLinkSharedFlag;
  ASSERT_EQ(GetLinkRecord(old)->useCount, 2);
  SetCurrentObject(a);

  ObjectTextSettings settings;
  ASSERT_EQ(ApplyPictureMap(settings, picture, 0), 0);
  EXPECT_NE(LeadingEntry(a), old);
  EXPECT_EQ(LeadingEntry(b), old);
  // Only a lets go of the old record, so the count falls from 2 to 1. With a single user left the
  // shared flag must go, but the record stays in use for b.
  EXPECT_EQ(GetLinkRecord(old)->useCount, 1);
  EXPECT_EQ(GetLinkRecord(old)->flags & kLinkSharedFlag, 0u);
  EXPECT_NE(GetLinkRecord(old)->flags & kLinkInUse, 0u);
  // The replacement keeps the polygons' one vector per side.
  ExpectEveryPolygon(a, kHasLinks | kPictureBit, 0, 1);
}

TEST_F(MapInstallationTest, PolygonsLoseTheirOwnLinksOfTheOtherSetAndTakeTheModelsNewOne) {
  const std::int16_t a = Mesh();
  const std::int16_t model = ModelOf(a);
  LinkRecord environment = LinkOf(2, a);
  environment.flags |= kLinkInUse;
  std::int32_t number = -1;
  ASSERT_EQ(AllocLinkRecord(&environment, &number), 0);
  // Only the second triangle will refer to this entry, unlike GiveModelLink, where all polygons
  // carry the link.
  ASSERT_EQ(InsertModelLinkIndex(model, 0, static_cast<std::uint16_t>(number)), 0);
  std::int16_t firstEdge = 0;
  ASSERT_EQ(GetPolygonFirstEdge(model, 1, &firstEdge), 0);
  // Adds three vectors, one for each side of the second triangle, starting at its first edge. The
  // first triangle has none, so the mesh starts out uneven and must end with one vector per side
  // throughout.
  ASSERT_EQ(InsertModelVectorRecords(model, nullptr, 1, firstEdge, 3, 0), 0);
  ModelPolygon* polygon = GetModelPolygon(model, 1);
  polygon->vectorsPerSide = 1;
  polygon->linkSlot = 0;
  polygon->flags |= kHasLinks | kEnvironmentBit;
  const std::int16_t group = GroupOf({a});
  SetCurrentObject(group);

  ObjectTextSettings settings;
  ASSERT_EQ(ApplyPictureMap(settings, picture, 0), 0);
  EXPECT_EQ(GetModelRecord(model)->linkCount, 1);
  EXPECT_EQ(GetModelRecord(model)->leadingLinkCount, 1);
  EXPECT_EQ(InUseOfKind(2), 0);
  ExpectEveryPolygon(a, kHasLinks | kPictureBit, kEnvironmentBit, 1);
}

TEST_F(MapInstallationTest, WithoutRoomNothingChanges) {
  const std::int16_t a = Mesh();
  const std::int16_t b = Mesh();
  const std::int32_t environment = GiveModelLink(a, 2, kEnvironmentBit);
  const std::int16_t group = GroupOf({a, b});
  SetCurrentObject(group);
  // Table sizes are noted after the scene is built, so any difference afterwards comes from the
  // failed install alone.
  const std::uint32_t entries = LinkIndexTable.count;
  const std::uint32_t vectors = VectorRecordTable.count;
  const std::uint32_t records = LinkRecordTable.count;

  LinkRecord record = LinkOf(1, group);
  // Zero makes the next memory request fail; it is set just before the call so that the set-up is
  // unaffected, and -1 afterwards lets requests succeed again.
  memory.answersBeforeFailure = 0;
  EXPECT_EQ(InstallMapLink(&record, nullptr, 0, 0), -1);
  memory.answersBeforeFailure = -1;
  EXPECT_EQ(LinkIndexTable.count, entries);
  EXPECT_EQ(VectorRecordTable.count, vectors);
  EXPECT_EQ(LinkRecordTable.count, records);
  // Mesh a keeps its environment link with its single use and b still has no link, so the failure
  // left neither mesh half changed.
  EXPECT_EQ(LeadingEntry(a), environment);
  EXPECT_EQ(GetLinkRecord(environment)->useCount, 1);
  EXPECT_EQ(GetModelRecord(ModelOf(b))->linkCount, 0);
  ExpectEveryPolygon(a, kHasLinks | kEnvironmentBit, kPictureBit, 1);
  EXPECT_EQ(CurrentObjectHandle, group);
}

TEST_F(MapInstallationTest, EnvironmentMapKindFollowsSwitchScaleAndFacing) {
  struct Case {
    int mapSwitch;
    int scalePercent;
    bool tent;
    int kind;
    std::uint32_t expectedKind;
    std::uint32_t highBits;
    float factor;
  };
  // With the switch on, a flat mesh gets kind 2, but the folded one falls back to kind 1 with bit
  // 30 set. In the last row environment map kind 2 yields record kind 3 with bit 31, and a scale
  // of 25 gives the factor 1 + 25 / 100 = 1.25. The rows with scale 0 expect 1.6.
  const Case cases[] = {
      {0, 0, false, 1, 1, 0, 1.6f},
      {1, 0, false, 1, 2, 0, 1.6f},
      {1, 0, true, 1, 1, 1u << 30, 1.6f},
      {0, 25, false, 2, 3, 1u << 31, 1.25f},
  };
  for (const Case& c : cases) {
    const std::int16_t h = Mesh(c.tent);
    SetCurrentObject(h);
    // Cleared on each pass because the check below expects exactly one installed record per case.
    services.installed.clear();
    services.environmentPicture = picture;
    ObjectTextSettings settings;
    settings.mapSwitch = c.mapSwitch;
    settings.mapScalePercent = c.scalePercent;
    settings.environmentMapKind = c.kind;
    ASSERT_EQ(ApplyEnvironmentMap(settings, 0), 0);
    ASSERT_EQ(services.installed.size(), 1u);
    const LinkRecord& record = services.installed[0].record;
    EXPECT_EQ(KindOf(record), c.expectedKind) << c.mapSwitch << " " << c.scalePercent << " " << c.tent;
    EXPECT_EQ(record.flags & (3u << 30), c.highBits);
    EXPECT_EQ((record.flags >> 10) & 0xF, 5u);
    EXPECT_FLOAT_EQ(record.block815[0], c.factor);
    EXPECT_EQ(record.quad813[2], 0xFFFF);
    const LinkRecord* spread = GetLinkRecord(LeadingEntry(h));
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(KindOf(*spread), c.expectedKind);
    // The polygons carry the environment bit in all four cases, even where the record's kind is 1,
    // the kind a picture map uses.
    ExpectEveryPolygon(h, kHasLinks | kEnvironmentBit, kPictureBit, 1);
  }
}

TEST_F(MapInstallationTest, SurfaceMapRecordCarriesTheOptions) {
  const std::int16_t group = GroupOf({Mesh()});
  SetCurrentObject(group);
  services.mapOptionBit = 1;
  services.mapInstallMode = 5;
  services.preparedCount = 3;
  HierarchySwitch = 0;
  ObjectTextSettings settings;
  // The fourth option, 7, is the strength and reappears below as 7 * 127 = 889.
  const int options[6] = {3, 2, 1, 7, 2, 3};
  for (int i = 0; i < 6; ++i) settings.surfaceMapOptions[i] = options[i];
  ApplySurfaceMap(settings, picture, 1);

  ASSERT_EQ(services.installed.size(), 1u);
  const LinkRecord& record = services.installed[0].record;
  EXPECT_EQ((record.flags >> 10) & 0xF, 3u);
  EXPECT_EQ(record.flags & 3, 1u);  // a palette picture
  EXPECT_EQ((record.flags >> 4) & 3, 1u);
  EXPECT_EQ((record.flags >> 6) & 3, 2u);
  EXPECT_EQ((record.flags >> 21) & 3, 3u);
  EXPECT_EQ(record.flags & ((1u << 15) | (1u << 16) | (1u << 18)), (1u << 15) | (1u << 16) | (1u << 18));
  // The strength follows the count, after the owner and the second handle;
  // the value before the quadruples names a mask map and stays as made.
  EXPECT_EQ(record.values816to819[3], 7 * 127);
  EXPECT_EQ(record.value812, 0);
  EXPECT_EQ(static_cast<std::int16_t>(record.values816to819[0]), group);
  // This is the count set up in preparedCount, not one of the six options.
  EXPECT_EQ(record.values816to819[2], 3);
  EXPECT_EQ(HierarchySwitch, 0);
  EXPECT_EQ(picture.GetImage()->mapFlags.GetBit6(), 0);
  EXPECT_EQ(services.Count("PrepareMapInstall"), 1);
  // Installed with the mode cleared, and the mode put back afterwards.
  std::vector<int> modes;
  for (const RecordedCall& call : services.calls)
    if (call.name == "SetMapInstallMode") modes.push_back(call.code);
  // The starting mode is 5: the first call clears it to 0 for the install and the second restores
  // 5.
  EXPECT_EQ(modes, (std::vector<int>{0, 5}));
  EXPECT_EQ(services.mapInstallMode, 5);

  services.installed.clear();
  // An empty picture handle must install nothing. The record list is cleared first so that the
  // earlier install cannot hide a new one.
  ApplySurfaceMap(settings, ImageHandle(), 1);
  EXPECT_TRUE(services.installed.empty());
}

TEST_F(MapInstallationTest, SettingsLoadTheNamedMapsAndSkipMissingOnes) {
  const std::int16_t h = Mesh();
  SetCurrentObject(h);
  // Only this name can be found; missing.tga is deliberately left out of the map.
  services.pictures["wood.tga"] = picture;
  ObjectTextSettings settings;
  settings.surfaceMapName.Assign("missing.tga");
  settings.pictureMapName.Assign("wood.tga");
  settings.pictureMapValueA = 5;
  settings.changeMask = kSettingSurfaceMap | kSettingPictureMap | kSettingPictureMapA;
  ObjectTextSettings current;
  services.Clear();
  ASSERT_EQ(ApplyObjectSettings(settings, h, current, 0, 0), 0);

  ASSERT_EQ(services.Count("ProcessSurfaceLinks"), 1);
  // The links are processed before anything else is recorded, and in a single call although two
  // maps are named.
  EXPECT_EQ(services.calls.front().code, 0x9);
  ASSERT_EQ(services.installed.size(), 1u);
  EXPECT_EQ(KindOf(services.installed[0].record), 1u);
  EXPECT_EQ(current.pictureMapName, "wood.tga");
  EXPECT_EQ(current.pictureMapValueA, 5);
  // The name is taken over into the current settings even though no picture was found for it and
  // no surface map was installed.
  EXPECT_EQ(current.surfaceMapName, "missing.tga");
  const ImageHandle::Entry* stored = GetLinkRecord(LeadingEntry(h))->picture;
  EXPECT_EQ(stored, picture.GetEntry());
}

}  // namespace
