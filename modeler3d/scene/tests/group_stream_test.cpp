#include "scene/group_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/memory_stream.h"
#include "images/tests/test_files.h"
#include "model_builder.h"
#include "scene/current_object.h"
#include "scene/group_file.h"
#include "scene/light_records.h"
#include "scene/map_records.h"
#include "scene_fixture.h"

namespace {

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

struct Shape {
  std::string name;
  std::int16_t parent;
  bool inUse;
  std::int16_t next, child;
};

class GroupStreamTest : public SceneFixture {
 protected:
  // group > (subgroup > mesh with a part, bulb light)
  void SetUp() override {
    SceneFixture::SetUp();
    group = Group();
    subgroup = Group();
    const BuiltModel m = BuildModel({{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 1}}, {{0, 1, 2, 3}});
    mesh = m.object;
    std::uint32_t capacity = 0;
    SizeScratchBuffers(&capacity);
    PartRecord part{};
    part.entryCount = 2, part.pointsPerRow = 2;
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
  }
  static std::vector<Shape> Snapshot() {
    std::vector<Shape> out;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      out.push_back({r->name, r->backLink, ObjectInUse(*r), r->nextSibling, r->firstChild});
    }
    return out;
  }
  static void ExpectSame(const std::vector<Shape>& a, const std::vector<Shape>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].name, b[i].name) << i;
      EXPECT_EQ(a[i].parent, b[i].parent) << i;
      EXPECT_EQ(a[i].inUse, b[i].inUse) << i;
      EXPECT_EQ(a[i].next, b[i].next) << i;
      EXPECT_EQ(a[i].child, b[i].child) << i;
    }
  }
  static std::vector<std::uint8_t> Saved() {
    MemoryStream out;
    EXPECT_EQ(SaveGroupToStream(out), 1);
    return {out.GetData(), out.GetData() + out.GetSize()};
  }
  // The objects the last load added, in walk order from the new root.
  void ExpectLoadedCopy(std::int16_t root) const {
    const ObjectRecord* g = GetObjectRecord(root);
    ASSERT_TRUE(ObjectInUse(*g));
    EXPECT_EQ(ObjectKind(*g), kKindGroup);
    const std::int16_t sub = g->firstChild;
    ASSERT_NE(sub, -1);
    const std::int16_t meshCopy = GetObjectRecord(sub)->firstChild;
    const std::int16_t lampCopy = GetObjectRecord(sub)->nextSibling;
    ASSERT_NE(meshCopy, -1);
    ASSERT_NE(lampCopy, -1);
    const ObjectRecord* m = GetObjectRecord(meshCopy);
    EXPECT_EQ(ObjectKind(*m), kKindMesh);
    EXPECT_NE(m->dataIndex, GetObjectRecord(mesh)->dataIndex);
    EXPECT_EQ(GetModelRecord(m->dataIndex)->vertexCount, 4);
    EXPECT_EQ(GetModelVertex(m->dataIndex, 2)->z, 1.0f);
    ASSERT_NE(m->partIndex, -1);
    EXPECT_NE(m->partIndex, GetObjectRecord(mesh)->partIndex);
    EXPECT_EQ(GetPartRecord(m->partIndex)->entryCount, 2u);
    EXPECT_EQ(GetPartEntry(m->partIndex, 1)->valueD, 25.0f);
    const ObjectRecord* l = GetObjectRecord(lampCopy);
    EXPECT_EQ(ObjectKind(*l), kKindLight);
    EXPECT_EQ(GetLightRecord(static_cast<std::uint16_t>(l->dataIndex))->position.z, 9.0f);
    EXPECT_EQ(g->flags & (1u << 15), 0u);
  }
  std::int16_t group = -1, subgroup = -1, mesh = -1, lamp = -1;
};

TEST_F(GroupStreamTest, AGroupReadsBackThroughMemoryAndFileStreams) {
  TheSelectionManager().SelectOnly(group, 1);
  const std::vector<std::uint8_t> bytes = Saved();
  std::uint32_t objects = ObjectTable.count;
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  ASSERT_EQ(ReadGroupStream(in, 1), 1);
  EXPECT_EQ(ObjectTable.count, objects + 4);
  ExpectLoadedCopy(static_cast<std::int16_t>(objects));

  const std::string folder = WindowsFolderName(ScratchPath(""));
  FilePath path;
  ASSERT_NE(path.Set((folder + "group.grp").c_str()), nullptr);
  // The load's link check tidied the models, so the file is compared with a stream save made now.
  TheSelectionManager().SelectOnly(group, 1);
  const std::vector<std::uint8_t> now = Saved();
  ASSERT_EQ(SaveGroupFile(path), 1);
  EXPECT_EQ(ReadBytes(ScratchPath("group.grp")), now);
  objects = ObjectTable.count;
  ASSERT_EQ(LoadGroupFile(path, 1), 1);
  ExpectLoadedCopy(static_cast<std::int16_t>(objects));
}

TEST_F(GroupStreamTest, RefusedFilesLeaveTheSceneAsItWas) {
  TheSelectionManager().SelectOnly(group, 1);
  const std::vector<std::uint8_t> good = Saved();
  SetCurrentObject(mesh);
  const std::vector<Shape> before = Snapshot();
  const std::uint32_t models = ModelTable.count, parts = PartTable.count;
  const std::uint16_t lights = LightCount;
  auto refused = [&](const std::vector<std::uint8_t>& bytes) {
    MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(ReadGroupStream(in, 1), 0);
    ExpectSame(Snapshot(), before);
    EXPECT_EQ(ModelTable.count, models);
    EXPECT_EQ(PartTable.count, parts);
    EXPECT_EQ(LightCount, lights);
    EXPECT_EQ(CurrentObjectHandle, mesh);
  };
  std::vector<std::uint8_t> b = good;
  b[0] = 'X';
  refused(b);
  b = good;
  b[36] = 161, b[37] = 0;
  refused(b);
  // Every truncation that cuts into the lights, the last section, fails without a trace.
  for (std::size_t n = good.size() - 20; n < good.size(); ++n)
    refused(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
}

TEST_F(GroupStreamTest, AMultipleSelectionIsSavedUnderATemporaryGroupThatGoesAgain) {
  const std::int16_t other = BuildModel({{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {{0, 1, 2}}).object;
  SelectionManager& selection = TheSelectionManager();
  selection.SelectOnly(group, 1);
  selection.Select(other, 1);
  const std::vector<Shape> before = Snapshot();
  const std::vector<std::uint8_t> bytes = Saved();
  ExpectSame(Snapshot(), before);
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  const std::uint32_t objects = ObjectTable.count;
  ASSERT_EQ(ReadGroupStream(in, 1), 1);
  // The temporary group holding the group's four objects and the other mesh.
  EXPECT_EQ(ObjectTable.count, objects + 6);
  const ObjectRecord* root = GetObjectRecord(static_cast<std::int16_t>(objects));
  EXPECT_EQ(ObjectKind(*root), kKindGroup);
  EXPECT_NE(root->firstChild, -1);
}

TEST_F(GroupStreamTest, NothingSelectedSavesNothingAndReplacesNothing) {
  TheSelectionManager().Reset();
  WriteBytes(ScratchPath("kept.grp"), {'O', 'L', 'D'});
  FilePath path;
  ASSERT_NE(path.Set((WindowsFolderName(ScratchPath("")) + "kept.grp").c_str()), nullptr);
  EXPECT_EQ(SaveGroupFile(path), 0);
  EXPECT_EQ(ReadBytes(ScratchPath("kept.grp")), (std::vector<std::uint8_t>{'O', 'L', 'D'}));
  MemoryStream out;
  EXPECT_EQ(SaveGroupToStream(out), 0);
}

}  // namespace

namespace {

// Gives the mesh's model a link naming the lamp and a second link naming the
// first as its other link.
void AddLinks(std::int16_t model, std::int16_t lamp, std::int32_t* first, std::int32_t* second) {
  LinkRecord a{};
  a.flags = 0x100u | (1u << 30);
  a.values816to819[0] = static_cast<std::uint16_t>(lamp);
  a.value827 = 0xFFFF;
  a.block815[0] = 2.5f;
  a.quad814[2] = 0x10000;
  ASSERT_EQ(AddModelLink(model, &a, first), 0);
  LinkRecord b = a;
  b.values816to819[0] = 0xFFFF;
  b.value827 = static_cast<std::uint16_t>(*first);
  b.block815[0] = 4.0f;
  ASSERT_EQ(AddModelLink(model, &b, second), 0);
}

TEST_F(GroupStreamTest, LinksGoWithTheirModelsAndComeBackRenumbered) {
  std::int32_t first = -1, second = -1;
  AddLinks(GetObjectRecord(mesh)->dataIndex, lamp, &first, &second);
  TheSelectionManager().SelectOnly(group, 1);
  const std::vector<std::uint8_t> bytes = Saved();
  const std::uint32_t objects = ObjectTable.count, links = LinkRecordTable.count;
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  ASSERT_EQ(ReadGroupStream(in, 1), 1);
  ASSERT_EQ(LinkRecordTable.count, links + 2);
  const std::int16_t sub = GetObjectRecord(static_cast<std::int16_t>(objects))->firstChild;
  const std::int16_t meshCopy = GetObjectRecord(sub)->firstChild;
  const std::int16_t lampCopy = GetObjectRecord(sub)->nextSibling;
  const std::int16_t model = GetObjectRecord(meshCopy)->dataIndex;
  ASSERT_EQ(GetModelRecord(model)->linkCount, 2);
  std::uint16_t named[2] = {};
  ASSERT_EQ(GetModelLinkIndex(model, 0, &named[0]), 0);
  ASSERT_EQ(GetModelLinkIndex(model, 1, &named[1]), 0);
  const LinkRecord* a = nullptr;
  const LinkRecord* b = nullptr;
  for (const std::uint16_t n : named) {
    ASSERT_GE(n, links);
    const LinkRecord* r = GetLinkRecord(n);
    (r->block815[0] == 2.5f ? a : b) = r;
  }
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The object reference names the loaded lamp; the other link the loaded first link.
  EXPECT_EQ(a->values816to819[0], static_cast<std::uint16_t>(lampCopy));
  EXPECT_EQ(a->quad814[2], 0x10000);
  EXPECT_EQ(a->flags & ((1u << 25) | (3u << 30) | 0x100u), 0x100u | (1u << 30));
  EXPECT_EQ(GetLinkRecord(b->value827), a);
  // A link naming no object is marked as missing its picture.
  EXPECT_NE(b->flags & (1u << 25), 0u);
}

TEST_F(GroupStreamTest, ALinkShowingAPictureOfNoFileIsRefused) {
  std::int32_t first = -1, second = -1;
  AddLinks(GetObjectRecord(mesh)->dataIndex, lamp, &first, &second);
  ImageHandle::Entry entry{};
  GetLinkRecord(first)->picture = &entry;
  TheSelectionManager().SelectOnly(group, 1);
  MemoryStream out;
  EXPECT_EQ(SaveGroupToStream(out), 0);
  GetLinkRecord(first)->picture = nullptr;
}

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t SectionOffset(const std::vector<std::uint8_t>& b, std::uint8_t type) {
  std::size_t at = kGroupDirectoryAt;
  while (b[at] != type) at += 6;
  return U32At(b, at + 2);
}

// Puts one map record naming path into section 10 and points the file's first
// link at it.
std::vector<std::uint8_t> WithMap(std::vector<std::uint8_t> b, const char* path) {
  const std::uint32_t mapsAt = static_cast<std::uint32_t>(SectionOffset(b, kSectionMaps));
  MapRecord r{};
  r.path.Set(path);
  r.type = 14, r.value = 1.0f;
  MemoryStream out;
  EXPECT_EQ(WriteMapRecord(out, &r, 0, 0), 0);
  const std::vector<std::uint8_t> record(out.GetData(), out.GetData() + out.GetSize());
  for (std::size_t e = kGroupDirectoryAt; e < kGroupDirectoryAt + 6 * kGroupDirectoryCount; e += 6)
    if (U32At(b, e + 2) > mapsAt) PutU32(b, e + 2, U32At(b, e + 2) + static_cast<std::uint32_t>(record.size()));
  b.insert(b.begin() + mapsAt + 2, record.begin(), record.end());
  b[mapsAt] = 1;
  // The map number follows the link's two flag words.
  const std::size_t linksAt = SectionOffset(b, kSectionLinks);
  b[linksAt + 2 + 4] = 0, b[linksAt + 2 + 5] = 0;
  return b;
}

TEST_F(GroupStreamTest, AMappedLinkTakesTheLoadedPictureWhenMapsAreAskedFor) {
  std::int32_t first = -1, second = -1;
  AddLinks(GetObjectRecord(mesh)->dataIndex, lamp, &first, &second);
  GetLinkRecord(second)->values816to819[0] = static_cast<std::uint16_t>(lamp);
  ImageDesc desc;
  desc.width = desc.height = 2;
  desc.format = PixelFormat(33);
  ImageRegistry registry;
  ImageHandle picture;
  registry.FindOrAdd(std::make_unique<ImageBuffer>(desc).release(), &picture);
  FilePath path;
  path.Set("C:\\MAPS\\BRICK.BMP");
  char key[512];
  path.GetFullPath(key, sizeof key);
  services.pictures[key] = picture;
  TheSelectionManager().SelectOnly(group, 1);
  const std::vector<std::uint8_t> bytes = WithMap(Saved(), "C:\\MAPS\\BRICK.BMP");
  for (const int withMaps : {1, 0}) {
    const std::uint32_t links = LinkRecordTable.count;
    MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    ASSERT_EQ(ReadGroupStream(in, withMaps), 1);
    const LinkRecord* loaded = GetLinkRecord(static_cast<std::int32_t>(links));
    if (withMaps != 0) {
      EXPECT_TRUE(loaded->picture == picture.GetEntry());
      EXPECT_EQ(loaded->flags & (1u << 25), 0u);
      EXPECT_EQ(picture.GetImage()->mapFlags.GetUseCount(), 1);
    } else {
      // Without maps the link's picture is missing.
      EXPECT_TRUE(loaded->picture == nullptr);
      EXPECT_NE(loaded->flags & (1u << 25), 0u);
    }
  }
  EXPECT_EQ(services.Count("AskForMapPicture"), 0);
}

TEST_F(GroupStreamTest, AMappedLinkIsWrittenWithItsMapAndReadBack) {
  std::int32_t first = -1, second = -1;
  AddLinks(GetObjectRecord(mesh)->dataIndex, lamp, &first, &second);
  ImageRegistry registry;
  ImageHandle picture;
  auto file = std::make_unique<ImageBuffer>(PictureFile(picture_type::kBmp, 0), "C:\\MAPS\\BRICK.BMP");
  registry.FindOrAdd(file.release(), &picture);
  ASSERT_NE(picture.GetImage()->GetFileName(), nullptr);
  picture.GetImage()->mapFlags.SetBit1(1);
  GetLinkRecord(first)->picture = picture.GetEntry();
  GetLinkRecord(second)->values816to819[0] = static_cast<std::uint16_t>(lamp);
  GetLinkRecord(second)->picture = picture.GetEntry();
  services.pictures[picture.GetImage()->GetFileName()] = picture;
  TheSelectionManager().SelectOnly(group, 1);
  const std::vector<std::uint8_t> bytes = Saved();
  // One map record for the picture both links show.
  const std::size_t mapsAt = SectionOffset(bytes, kSectionMaps);
  EXPECT_EQ(bytes[mapsAt] | (bytes[mapsAt + 1] << 8), 1);
  MapRecord map{};
  std::uint8_t extra = 0;
  MemoryStream maps(bytes.data() + mapsAt + 2, static_cast<std::int32_t>(bytes.size() - mapsAt - 2));
  ASSERT_EQ(ReadMapRecord(maps, &map, &extra), 0);
  EXPECT_STREQ(map.path.name, "BRICK");
  EXPECT_EQ(map.flags, 0x2u);

  const std::uint32_t links = LinkRecordTable.count;
  const std::uint16_t uses = picture.GetImage()->mapFlags.GetUseCount();
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  ASSERT_EQ(ReadGroupStream(in, 1), 1);
  for (std::uint32_t i = links; i < LinkRecordTable.count; ++i)
    EXPECT_TRUE(GetLinkRecord(static_cast<std::int32_t>(i))->picture == picture.GetEntry()) << i;
  EXPECT_EQ(picture.GetImage()->mapFlags.GetUseCount(), uses + 2);
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i)
    GetLinkRecord(static_cast<std::int32_t>(i))->picture = nullptr;
}

TEST_F(GroupStreamTest, AFailedLoadTakesItsLinksAway) {
  std::int32_t first = -1, second = -1;
  AddLinks(GetObjectRecord(mesh)->dataIndex, lamp, &first, &second);
  TheSelectionManager().SelectOnly(group, 1);
  std::vector<std::uint8_t> bytes = Saved();
  // The lights section is read last: a light count past its records fails the load after the links.
  std::size_t at = 62;
  while (bytes[at] != 12) at += 6;
  bytes[U32At(bytes, at + 2)] = 9;
  const std::uint32_t links = LinkRecordTable.count, count = ModelTable.count;
  MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  EXPECT_EQ(ReadGroupStream(in, 1), 0);
  EXPECT_EQ(LinkRecordTable.count, links);
  EXPECT_EQ(ModelTable.count, count);
}

}  // namespace

namespace {

TEST_F(GroupStreamTest, PastingTwiceGivesDistinctNames) {
  TheSelectionManager().SelectOnly(group, 1);
  const std::vector<std::uint8_t> bytes = Saved();
  for (int paste = 0; paste < 2; ++paste) {
    MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    ASSERT_EQ(ReadGroupStream(in, 1), 1);
  }
  std::vector<std::string> names;
  for (std::uint32_t h = 1; h < ObjectTable.count; ++h) {
    const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
    if (ObjectInUse(*r) && ObjectKind(*r) != kKindCamera) names.emplace_back(r->name);
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(names.size(), 12u);
}

}  // namespace
