/*
 * Saves a small scene, loads it back and compares bytes, and also checks the file's layout,
 * refused files and failed saves. The fixture builds a camera, nested groups, a mesh with a hole
 * and a part, and a light; Saved turns the current scene into bytes and EmptyScene clears it for a
 * load. Most tests save, empty, read and save again, so that anything lost or changed on the way
 * shows up as a differing offset. Tables, handles, file settings and shadow settings are global,
 * so the order of resetting, saving and loading matters.
 */
#include "scene/model_file.h"

#include <gtest/gtest.h>

#include <bit>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/new_scene.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/file_stream.h"
#include "images/host_files.h"
#include "images/memory_stream.h"
#include "images/scene_services.h"
#include "images/tests/test_files.h"
#include "model_builder.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/group_file.h"
#include "scene/light_records.h"
#include "scene/selection_filters.h"
#include "scene/shadow_objects.h"
#include "scene_fixture.h"

namespace {

std::uint32_t LongAt(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Little-endian. The top byte is widened to unsigned first, because shifting a byte of 0x80 or
  // more by 24 would otherwise run into the sign bit of an int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t ShortAt(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The first differing offset, or -1 for equal bytes.
long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<long>(i);
  // When one buffer is the start of the other, the difference is at the shorter length: 3 bytes
  // against 5 gives 3.
  return a.size() == b.size() ? -1 : static_cast<long>(n);
}

std::vector<ModelVertex> SquareAt(float x, float y, float side, float z) {
  return {{x, y, z}, {x + side, y, z}, {x + side, y + side, z}, {x, y + side, z}};
}

class ModelFileTest : public SceneFixture {
 protected:
  // The scene camera, then group > (subgroup > mesh with a hole and a part,
  // bulb light).
  void SetUp() override {
    SceneFixture::SetUp();
    // The file settings are global, so values written by one test would otherwise end up in the
    // next one's saves.
    TheSceneFileSettings() = SceneFileSettings::Defaults();
    group = Group();
    subgroup = Group();
    std::vector<ModelVertex> vertices = SquareAt(0, 0, 4, 1);
    const std::vector<ModelVertex> hole = SquareAt(1, 1, 2, 1);
    // Adds the hole's corners in reverse, so that its outline runs opposite to the outer square's.
    // They become vertices 4 to 7, the second polygon.
    vertices.insert(vertices.end(), hole.rbegin(), hole.rend());
    const BuiltModel built = BuildModel(vertices, {{0, 1, 2, 3}, {4, 5, 6, 7}});
    mesh = built.object;
    // The box and link fields as a load leaves them.
    ModelRecord* model = GetModelRecord(built.model);
    model->minCorner = {0, 0, 1}, model->maxCorner = {4, 4, 1};
    model->firstLinkEntry = -1;
    std::uint32_t capacity = 0;
    // The scratch buffers are sized before anything is put in them. The part is then filled under
    // kScratchPart, and only the commit yields the index that the mesh stores.
    SizeScratchBuffers(&capacity);
    PartRecord part{};
    part.owner = mesh, part.entryCount = 2, part.pointsPerRow = 2;
    PartEntry entry{};
    entry.x = 3, entry.valueD = 25;
    SetPartEntry(kScratchPart, 0, &entry);
    SetPartEntry(kScratchPart, 1, &entry);
    SetPartRecord(kScratchPart, &part);
    std::int16_t index = -1;
    CommitScratchPart(&index);
    GetObjectRecord(mesh)->partIndex = index;
    LightRecord light{};
    LightRecord::SetDefaults(&light);
    light.position = {7, 8, 9};
    lamp = CreateLight(&light);
    Link(group, subgroup);
    Link(subgroup, mesh);
    Link(group, lamp);
    // Distinctive values such as this lens, the light's position and the part's 25 let the tests
    // recognise the data after a load.
    GetCameraRecord(0)->lens = 0.5f;
  }
  static std::vector<std::uint8_t> Saved() {
    MemoryStream out;
    // A fatal assertion cannot be used in a function that returns a value, so a failed save is
    // reported here and the caller carries on with whatever was written.
    EXPECT_EQ(SaveSceneToStream(out), 1);
    return {out.GetData(), out.GetData() + out.GetSize()};
  }
  // A scene without objects, cameras or lights, for a file to fill.
  static void EmptyScene() {
    NewScene();
    // Keeps record 0 alone, so a loaded file fills handles from 1 in walk order: camera 1, group
    // 2. The tests rely on these numbers.
    ObjectTable.count = 1;
    FirstRootObject = -1;
    ResetCameraSlots();
    // These handles would otherwise still name objects dropped from the table.
    SceneCameraHandle = ActiveCameraHandle = DCCameraHandle = LightCameraHandle = -1;
    ASSERT_TRUE(ResetLightPool());
    TheSceneFileSettings() = SceneFileSettings::Defaults();
  }
  // A directory entry is 6 bytes, a 2-byte type and a 4-byte offset. The result 0 means the type
  // is not listed.
  static std::size_t SectionAt(const std::vector<std::uint8_t>& b, std::int16_t type) {
    for (std::size_t i = 0; i < kGroupDirectoryCount; ++i)
      if (ShortAt(b, kGroupDirectoryAt + 6 * i) == static_cast<std::uint16_t>(type))
        return LongAt(b, kGroupDirectoryAt + 6 * i + 2);
    return 0;
  }
  std::int16_t group = -1, subgroup = -1, mesh = -1, lamp = -1;
};

TEST_F(ModelFileTest, TheContainerListsTheSectionsInTheWritersOrder) {
  const std::vector<std::uint8_t> b = Saved();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 22), "Binary File Format V 9");
  EXPECT_EQ(b[22], 0x1A);
  EXPECT_EQ(static_cast<std::int16_t>(ShortAt(b, 32)), -7);
  const std::int16_t order[] = {1, 2, 3, 13, 8, 4, 10, 6, 7, 9, 11, 12};
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < kGroupDirectoryCount; ++i) {
    EXPECT_EQ(ShortAt(b, kGroupDirectoryAt + 6 * i), order[i]) << i;
    const std::uint32_t offset = LongAt(b, kGroupDirectoryAt + 6 * i + 2);
    // Equal offsets are allowed, since a section may take up no bytes.
    EXPECT_GE(offset, previous) << i;
    previous = offset;
  }
  EXPECT_EQ(SectionAt(b, kSectionCounts), std::size_t{kGroupFirstSectionAt});
  // Counts: five objects, one model, its two polygons, one part with two
  // entries, one camera, one light.
  const std::size_t counts = kGroupFirstSectionAt;
  EXPECT_EQ(LongAt(b, counts + 0), 5u);
  EXPECT_EQ(LongAt(b, counts + 4), 1u);
  EXPECT_EQ(LongAt(b, counts + 8), 2u);
  EXPECT_EQ(LongAt(b, counts + 20), 1u);
  EXPECT_EQ(LongAt(b, counts + 24), 2u);
  EXPECT_EQ(LongAt(b, counts + 28), 1u);
  EXPECT_EQ(LongAt(b, counts + 32), 1u);
  // Section 2 names the active camera by its walk position; section 6 starts
  // with the value 4.
  EXPECT_EQ(ShortAt(b, SectionAt(b, kSectionSceneSettings)), 0);
  EXPECT_EQ(static_cast<std::int16_t>(ShortAt(b, SectionAt(b, kSectionSceneSettings) + 2)), -1);
  EXPECT_EQ(ShortAt(b, SectionAt(b, kSectionRaster)), 4);
  EXPECT_EQ(ShortAt(b, SectionAt(b, kSectionCameras)), 1);
}

// Adds a second system camera to the root list and expects the same bytes as without it. The
// comparison covers the counts and walk positions too, so the extra camera must not shift them.
TEST_F(ModelFileTest, TheSecondSystemCameraIsNeverWritten) {
  const std::vector<std::uint8_t> without = Saved();
  const std::int16_t lightCam = CreateObjectRecord(static_cast<std::int16_t>(kKindSystemCamera), -1);
  ASSERT_GE(lightCam, 0);
  LightCameraHandle = lightCam;
  // The light camera sits between the scene camera and the group.
  const std::int16_t camera = FirstRootObject;
  // The splice below is only right if the group directly follows the camera, so any other order
  // stops the test.
  ASSERT_EQ(GetObjectRecord(camera)->nextSibling, group);
  *GetObjectRecord(lightCam) = *GetObjectRecord(camera);
  // The copy above also took over the camera's links, so they are set again to give the root order
  // camera, light camera, group.
  GetObjectRecord(lightCam)->nextSibling = group, GetObjectRecord(lightCam)->backLink = camera;
  SetObjectKind(*GetObjectRecord(lightCam), kKindSystemCamera);
  GetObjectRecord(camera)->nextSibling = lightCam;
  GetObjectRecord(group)->backLink = lightCam, GetObjectRecord(group)->nextSibling = -1;
  EXPECT_EQ(FirstDifference(Saved(), without), -1);
}

TEST_F(ModelFileTest, AFileReadIntoAnEmptySceneWritesTheSameBytes) {
  // Settings that differ from the defaults. EmptyScene resets them, so their return can only come
  // from the file.
  TheSceneFileSettings().background = {1, 0, 2, 0, 3, 0, 4, 0};
  TheSceneFileSettings().render.push_back(0x5A);
  const std::vector<std::uint8_t> first = Saved();
  EmptyScene();
  MemoryStream in(first.data(), static_cast<std::int32_t>(first.size()));
  ASSERT_EQ(ReadSceneStream(in, nullptr), 1);
  // Record 0 plus the five objects in the file.
  ASSERT_EQ(ObjectTable.count, 6u);
  // camera, group > (subgroup > mesh, light)
  const ObjectRecord* g = GetObjectRecord(2);
  EXPECT_EQ(ObjectKind(*g), kKindGroup);
  const ObjectRecord* sub = GetObjectRecord(g->firstChild);
  const ObjectRecord* m = GetObjectRecord(sub->firstChild);
  EXPECT_EQ(ObjectKind(*m), kKindMesh);
  EXPECT_EQ(GetModelRecord(m->dataIndex)->polygonCount, 2);
  EXPECT_EQ(GetPartEntry(m->partIndex, 1)->valueD, 25.0f);
  const ObjectRecord* l = GetObjectRecord(sub->nextSibling);
  EXPECT_EQ(GetLightRecord(static_cast<std::uint16_t>(l->dataIndex))->position.y, 8.0f);
  EXPECT_EQ(SceneCameraHandle, 1);
  EXPECT_EQ(ActiveCameraHandle, 1);
  EXPECT_EQ(GetCameraRecord(static_cast<std::uint16_t>(GetObjectRecord(1)->dataIndex))->lens, 0.5f);
  EXPECT_EQ(TheSceneFileSettings().background, (std::vector<std::uint8_t>{1, 0, 2, 0, 3, 0, 4, 0}));
  EXPECT_EQ(FirstDifference(Saved(), first), -1);

  const std::string path = ScratchPath("scene.mdl");
  FilePath target;
  // The same file is named in two ways: target is the path form the program takes, while path is
  // the one the test reads directly.
  ASSERT_NE(target.Set((WindowsFolderName(ScratchPath("")) + "scene.mdl").c_str()), nullptr);
  ASSERT_EQ(SaveModelFile(target), 1);
  EXPECT_EQ(FirstDifference(ReadBytes(path), first), -1);
  EmptyScene();
  ASSERT_EQ(LoadModelFile(target), 1);
  EXPECT_EQ(FirstDifference(Saved(), first), -1);
}

TEST_F(ModelFileTest, ASceneAsItWasMadeWritesWhatItReadsBackAs) {
  // A model made in this scene lists its (no) links from the end of the
  // link-index table; read back it lists none at all (-1).
  ModelRecord* model = GetModelRecord(GetObjectRecord(mesh)->dataIndex);
  // Here the entry equals the table's count while linkCount stays 0. It is a different spelling of
  // "no links" from the -1 a load leaves, and both have to save alike.
  model->firstLinkEntry = static_cast<std::int16_t>(LinkIndexTable.count);
  // A filter pass of the selection matched the mesh, the last one before the save.
  TheSelectionManager().Reset();
  TheSelectionManager().Select(mesh, 1);
  // Counting has a side effect: it marks the matching objects in their flags, which the next line
  // confirms.
  ASSERT_EQ(TheSelectionManager().Count(IsMeshKindObject), 1);
  ASSERT_NE(GetObjectRecord(mesh)->flags & kObjectMatched, 0u);
  TheSelectionManager().Reset();
  const std::vector<std::uint8_t> first = Saved();
  EmptyScene();
  MemoryStream in(first.data(), static_cast<std::int32_t>(first.size()));
  ASSERT_EQ(ReadSceneStream(in, nullptr), 1);
  const std::int16_t read = GetObjectRecord(GetObjectRecord(2)->firstChild)->firstChild;
  EXPECT_EQ(GetModelRecord(GetObjectRecord(read)->dataIndex)->firstLinkEntry, -1);
  // A pass after the load matches nothing.
  EXPECT_EQ(TheSelectionManager().Count(IsMeshKindObject), 0);
  // The first scene was saved after a match and the second after none, so equal bytes show that
  // the mark makes no difference to the file.
  EXPECT_EQ(FirstDifference(Saved(), first), -1);
}

TEST_F(ModelFileTest, TheScenesDefaultColourTravelsWithTheFileAndBecomesTheCurrentColour) {
  // The default colour is global; it is kept here and put back at the end for the tests that
  // follow.
  const std::uint32_t kept = SceneColorValue;
  IntHolder current(0);
  g_intHolder = &current;
  SetSceneDefaultColor(0x01285AE6);
  const std::vector<std::uint8_t> gold = Saved();
  // After the two camera positions, the fixed fields and the three switches
  // (no groups), the 16 bytes of later fields come before the colour.
  const std::size_t field = SectionAt(gold, kSectionSceneSettings) + 4 + 18 + 16;
  // The value 0x01285AE6 is stored low byte first: E6, 5A, 28, 01, or 230, 90, 40, 1.
  EXPECT_EQ(std::vector<std::uint8_t>(gold.begin() + static_cast<std::ptrdiff_t>(field),
                                      gold.begin() + static_cast<std::ptrdiff_t>(field + 4)),
            (std::vector<std::uint8_t>{230, 90, 40, 1}));
  // Changes the colour before loading, so that the value found afterwards must have come from the
  // file.
  SetSceneDefaultColor(0x01000000);
  EmptyScene();
  MemoryStream in(gold.data(), static_cast<std::int32_t>(gold.size()));
  ASSERT_EQ(ReadSceneStream(in, nullptr), 1);
  EXPECT_EQ(SceneColorValue, 0x01285AE6u);
  EXPECT_EQ(static_cast<std::uint32_t>(*current.ValueAddress()), 0x01285AE6u);
  // Built next, an object takes that colour.
  const std::int16_t made = CreateObjectRecord(0, 0);
  ASSERT_GE(made, 0);
  const std::uint8_t* colour = GetObjectRecord(made)->color;
  EXPECT_EQ(std::vector<std::uint8_t>(colour, colour + 3), (std::vector<std::uint8_t>{230, 90, 40}));

  // A file whose settings carry no colour gives the built-in light grey.
  std::vector<std::uint8_t> unmarked = gold;
  // Clears the top byte, which marks a colour as present. The other three bytes still hold 230,
  // 90, 40, yet the reader has to ignore them.
  unmarked[field + 3] = 0;
  EmptyScene();
  MemoryStream plain(unmarked.data(), static_cast<std::int32_t>(unmarked.size()));
  ASSERT_EQ(ReadSceneStream(plain, nullptr), 1);
  EXPECT_EQ(SceneColorValue, kBuiltInSceneColor);
  EXPECT_EQ(static_cast<std::uint32_t>(*current.ValueAddress()), kBuiltInSceneColor);
  // The global points at a local of this test, so it must be cleared before that local goes out of
  // scope.
  g_intHolder = nullptr;
  SceneColorValue = kept;
}

TEST_F(ModelFileTest, ALoadedProjectsShadowWallAndFloorGoBackIntoTheSettings) {
  ShadowSettings& shadows = TheShadowSettings;
  shadows.Reset();
  shadows.wallOn = shadows.floorOn = 1;
  shadows.floorHeight = -60.0;
  // As the document writes a project: with the two objects built for the save.
  shadows.SyncShadowObjects(1);
  FilePath target;
  ASSERT_NE(target.Set((WindowsFolderName(ScratchPath("")) + "shadows.mdl").c_str()), nullptr);
  ASSERT_EQ(SaveModelFile(target), 1);
  // Takes the two objects out of the scene again, leaving them only in the file just saved.
  shadows.SyncShadowObjects(0);
  const auto named = [](const char* name) {
    int n = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      // A freed record can still lie within the table's count, so the name is compared only for
      // records in use.
      n += ObjectInUse(*r) && std::string(r->name) == name ? 1 : 0;
    }
    return n;
  };
  ASSERT_EQ(named("ShadWall") + named("ShadFlor"), 0);

  EmptyScene();
  // Wipes the wall and floor settings, so that what is checked below has to be recovered from the
  // file's two shadow objects.
  shadows.Reset();
  services.reducedZoom = 1;
  // Drops the calls made so far; the counts and the first call then belong to the load alone.
  services.calls.clear();
  ASSERT_EQ(LoadModelFile(target), 1);
  // The reduced zoom is off while the file is read, and the lights follow their objects.
  ASSERT_EQ(services.Count("SetReducedZoomAndRedraw"), 2);
  EXPECT_EQ(services.calls.front().name, "SetReducedZoomAndRedraw");
  EXPECT_EQ(services.calls.front().code, 0);
  EXPECT_EQ(services.Count("UpdateLightTransforms"), 1);
  EXPECT_EQ(named("ShadWall") + named("ShadFlor"), 0);
  EXPECT_EQ(shadows.wallOn, 1);
  EXPECT_EQ(shadows.floorOn, 1);
  EXPECT_EQ(shadows.floorHeight, -60.0);
  EXPECT_EQ(shadows.wallLeftDepth, -10.0);
  // The scene's own objects came in all the same: camera, group > (subgroup > mesh, light).
  EXPECT_EQ(ObjectKind(*GetObjectRecord(2)), kKindGroup);
  EXPECT_EQ(LightCount, 1);
  shadows.Reset();
}

// A file that does not open ends the load before any service is called, so even the reduced zoom
// stays untouched.
TEST_F(ModelFileTest, AModelFileThatCannotBeOpenedLeavesTheScene) {
  const std::vector<std::uint8_t> before = Saved();
  FilePath missing;
  ASSERT_NE(missing.Set((WindowsFolderName(ScratchPath("")) + "absent.mdl").c_str()), nullptr);
  services.reducedZoom = 1;
  services.calls.clear();
  EXPECT_EQ(LoadModelFile(missing), 0);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_EQ(FirstDifference(Saved(), before), -1);
}

TEST_F(ModelFileTest, ASceneWithALinkReadsBackWithTheSameBytes) {
  LinkRecord link{};
  link.flags = 0x100u | (1u << 30) | 0x5u;
  // This field holds an object handle, so it cannot simply be copied: after the load it must name
  // the light that was read in.
  link.values816to819[0] = static_cast<std::uint16_t>(lamp);
  link.value827 = 0xFFFF;
  link.block815[0] = 2.5f;
  link.tail = std::bit_cast<std::uint32_t>(1.0f);
  std::int32_t number = -1;
  ASSERT_EQ(AddModelLink(GetObjectRecord(mesh)->dataIndex, &link, &number), 0);
  const std::vector<std::uint8_t> first = Saved();
  // The link section begins with the number of links.
  EXPECT_EQ(ShortAt(first, SectionAt(first, kSectionLinks)), 1);
  EmptyScene();
  MemoryStream in(first.data(), static_cast<std::int32_t>(first.size()));
  ASSERT_EQ(ReadSceneStream(in, nullptr), 1);
  ASSERT_EQ(LinkRecordTable.count, 1u);
  const std::int16_t sub = GetObjectRecord(2)->firstChild;
  const std::int16_t lampCopy = GetObjectRecord(sub)->nextSibling;
  EXPECT_EQ(GetLinkRecord(0)->values816to819[0], static_cast<std::uint16_t>(lampCopy));
  EXPECT_EQ(GetLinkRecord(0)->block815[0], 2.5f);
  EXPECT_EQ(FirstDifference(Saved(), first), -1);
}

// Each bad file is read into the full scene, and then every table count, the handles and a
// complete save are compared with the state before. A refused read therefore has to undo whatever
// it had already added.
TEST_F(ModelFileTest, RefusedFilesLeaveTheSceneAndItsSettingsAsTheyWere) {
  const std::vector<std::uint8_t> good = Saved();
  const std::uint32_t objects = ObjectTable.count, models = ModelTable.count, parts = PartTable.count;
  const std::uint16_t lights = LightCount;
  const std::int16_t active = ActiveCameraHandle;
  SetCurrentObject(mesh);
  auto refused = [&](const std::vector<std::uint8_t>& bytes) {
    MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(ReadSceneStream(in, nullptr), 0);
    EXPECT_EQ(ObjectTable.count, objects);
    EXPECT_EQ(ModelTable.count, models);
    EXPECT_EQ(PartTable.count, parts);
    EXPECT_EQ(LightCount, lights);
    EXPECT_EQ(ActiveCameraHandle, active);
    EXPECT_EQ(CurrentObjectHandle, mesh);
    // No camera of the refused file may keep a slot.
    EXPECT_EQ(CameraSlotTable[1], -1);
    EXPECT_EQ(TheSceneFileSettings().background, std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(FirstDifference(Saved(), good), -1);
  };
  std::vector<std::uint8_t> b = good;
  // Changes the last character of the signature from 9 to 7.
  b[21] = '7';
  refused(b);
  // A background section that the file fills, then lights cut short: the
  // settings stay.
  b = good;
  b[SectionAt(b, kSectionBackground)] = 9;
  // Cuts off from 12 bytes down to 1. The lights are the last section, so by then the other
  // sections, the altered background included, have been read.
  for (std::size_t n = good.size() - 12; n < good.size(); ++n)
    refused(std::vector<std::uint8_t>(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)));
  // A camera cut short.
  refused(std::vector<std::uint8_t>(good.begin(),
                                    good.begin() + static_cast<std::ptrdiff_t>(SectionAt(good, kSectionCameras) + 40)));
}

TEST_F(ModelFileTest, AFailedSaveKeepsTheOldModelFile) {
  WriteBytes(ScratchPath("kept.mdl"), {'O', 'L', 'D'});
  FilePath target;
  ASSERT_NE(target.Set((WindowsFolderName(ScratchPath("")) + "kept.mdl").c_str()), nullptr);
  // Claims one link while the first entry is still -1, which makes the save fail. The old file
  // must keep its three bytes, so it may not be overwritten before the new contents are known to
  // be good.
  GetModelRecord(GetObjectRecord(mesh)->dataIndex)->linkCount = 1;
  EXPECT_EQ(SaveModelFile(target), 0);
  EXPECT_EQ(ReadBytes(ScratchPath("kept.mdl")), (std::vector<std::uint8_t>{'O', 'L', 'D'}));
  // Puts the model right again, so that the next failure is due to the nesting alone.
  GetModelRecord(GetObjectRecord(mesh)->dataIndex)->linkCount = 0;
  // A tree nested 500 levels deep is not written either.
  std::int16_t parent = mesh;
  for (int i = 0; i < 500; ++i) {
    const std::int16_t child = Group();
    Link(parent, child);
    parent = child;
  }
  MemoryStream out;
  // The stream writer reports the depth as -5, while SaveModelFile turns any such failure into 0.
  EXPECT_EQ(WriteSceneStream(out), -5);
  EXPECT_EQ(SaveModelFile(target), 0);
  EXPECT_EQ(ReadBytes(ScratchPath("kept.mdl")), (std::vector<std::uint8_t>{'O', 'L', 'D'}));
}

TEST_F(ModelFileTest, ASceneOfOnlyTheCameraAndALightTakesTheFilesCamerasAndLights) {
  const std::vector<std::uint8_t> bytes = Saved();
  NewScene();
  // Done in addition to NewScene, so that the light made below is the only one before the load.
  ASSERT_TRUE(ResetLightPool());
  const std::int16_t oldCamera = SceneCameraHandle;
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  const std::int16_t oldLight = CreateLight(&light);
  // Only record 0 is left, so the scene has no models. A camera and a light alone do not count as
  // content, and the file's own replace them.
  ASSERT_EQ(ModelTable.count, 1u);
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  ASSERT_EQ(ReadSceneStream(in, nullptr), 1);
  // The old records stay in the table but are no longer in use.
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(oldCamera)));
  EXPECT_FALSE(ObjectInUse(*GetObjectRecord(oldLight)));
  EXPECT_EQ(LightCount, 1);
  EXPECT_NE(SceneCameraHandle, oldCamera);
  EXPECT_EQ(ActiveCameraHandle, SceneCameraHandle);
  // The new camera takes over data record 0 and slot 0 from the old one, and the lens of 0.5 shows
  // that the file's values are in it.
  EXPECT_EQ(GetObjectRecord(SceneCameraHandle)->dataIndex, 0);
  EXPECT_EQ(CameraSlotTable[0], SceneCameraHandle);
  EXPECT_EQ(GetCameraRecord(0)->lens, 0.5f);
}

// The fixture's mesh is still there, so the file is added to the scene: all five of its objects
// come in, the light count goes from 1 to 2, and slot 0 stays with the old camera.
TEST_F(ModelFileTest, ASceneWithContentKeepsItsCamerasAndLights) {
  const std::vector<std::uint8_t> bytes = Saved();
  const std::int16_t oldCamera = SceneCameraHandle;
  const std::uint32_t objects = ObjectTable.count;
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  ASSERT_EQ(ReadSceneStream(in, nullptr), 1);
  EXPECT_EQ(ObjectTable.count, objects + 5);
  EXPECT_TRUE(ObjectInUse(*GetObjectRecord(oldCamera)));
  EXPECT_TRUE(ObjectInUse(*GetObjectRecord(lamp)));
  EXPECT_EQ(LightCount, 2);
  EXPECT_EQ(CameraSlotTable[0], oldCamera);
  // The loaded light takes a name of its own beside the old one.
  for (std::uint32_t h = objects; h < ObjectTable.count; ++h) {
    const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
    if (ObjectKind(*r) == kKindLight) {
      EXPECT_STRNE(r->name, GetObjectRecord(lamp)->name);
    }
  }
}

}  // namespace
