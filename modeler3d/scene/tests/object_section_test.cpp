/*
 * Writes a group's objects into an in-memory container, reads them back behind the existing scene
 * and checks the links, names and data indices of the new records. Container builds the bytes and
 * Load parses the directory before handing the section to the reader. Sections that nest too
 * deeply or announce more records than they hold must be refused with the object table as it was.
 */
#include "scene/object_section.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "images/memory_stream.h"
#include "model_builder.h"
#include "scene/light_records.h"
#include "scene/scene_records.h"
#include "scene_fixture.h"

namespace {

class ObjectSectionTest : public SceneFixture {
 protected:
  // group > (subgroup > mesh, light)
  void SetUp() override {
    SceneFixture::SetUp();
    group = Group();
    subgroup = Group();
    mesh = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).object;
    LightRecord light{};
    LightRecord::SetDefaults(&light);
    lamp = CreateLight(&light);
    Link(group, subgroup);
    Link(subgroup, mesh);
    Link(group, lamp);
    // The x of 5 is looked for again in the group that is read back.
    GetObjectRecord(group)->transform.Translate(5, 6, 7);
  }
  // A container holding only section 13.
  static std::vector<std::uint8_t> Container(const std::function<int(ByteStream&)>& writeObjects) {
    MemoryStream out;
    GroupFileWriter writer(out);
    EXPECT_EQ(writer.Begin(), 0);
    EXPECT_EQ(writer.BeginSection(kSectionObjects), 0);
    // The callback writes to the same stream as the writer, so its bytes must come after
    // BeginSection and before Finish.
    EXPECT_EQ(writeObjects(out), 0);
    EXPECT_EQ(writer.Finish(), 0);
    return {out.GetData(), out.GetData() + out.GetSize()};
  }
  static int Load(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>* handles) {
    MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    GroupFileHeader header;
    // -1 sets an unreadable directory apart from the reader's own answers, 1 for success and 0 for
    // a refused section.
    if (ReadGroupDirectory(in, &header) == 0) return -1;
    return ReadObjectSection(in, header, header.Find(kSectionObjects), 1, handles);
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecord(static_cast<std::int16_t>(h));
      // Unused slots give an empty string, so positions still match handles and a slot that was
      // taken or released shows up in a comparison.
      out.push_back(ObjectInUse(*r) ? std::string(r->name) : std::string());
    }
    return out;
  }
  std::int16_t group = -1, subgroup = -1, mesh = -1, lamp = -1;
};

TEST_F(ObjectSectionTest, TheDepthFirstWalk) {
  // Index 0 is the starting object itself. A child's whole subtree comes before its next sibling,
  // so mesh precedes lamp.
  EXPECT_EQ(NthObjectDepthFirst(group, 0), group);
  EXPECT_EQ(NthObjectDepthFirst(group, 1), subgroup);
  EXPECT_EQ(NthObjectDepthFirst(group, 2), mesh);
  EXPECT_EQ(NthObjectDepthFirst(group, 3), lamp);
  EXPECT_EQ(GroupObjectWalk(group), (std::vector<std::int16_t>{group, subgroup, mesh, lamp}));
  // The walk stays inside the subtree: lamp, the sibling of subgroup, is not reached.
  EXPECT_EQ(GroupObjectWalk(subgroup), (std::vector<std::int16_t>{subgroup, mesh}));
}

TEST_F(ObjectSectionTest, AGroupReadsBackWithItsStructureAfterTheScene) {
  const std::int16_t meshModel = GetObjectRecord(mesh)->dataIndex;
  // Maps a model handle to its number in the file, with -1 for models that aren't in it. It must
  // reach as far as the mesh's handle, hence the + 1.
  std::vector<std::int16_t> modelMap(static_cast<std::size_t>(meshModel) + 1, -1);
  modelMap[static_cast<std::size_t>(meshModel)] = 1;
  const std::vector<std::uint8_t> bytes =
      Container([&](ByteStream& s) { return WriteGroupObjectSection(s, group, modelMap); });
  // Taken before loading, because the new group is appended after this object and becomes the last
  // one itself.
  const std::int16_t lastTop = LastTopLevelObject();
  std::vector<std::int16_t> loaded;
  ASSERT_EQ(Load(bytes, &loaded), 1);
  ASSERT_EQ(loaded.size(), 4u);
  const ObjectRecord* g = GetObjectRecord(loaded[0]);
  EXPECT_EQ(GetObjectRecord(lastTop)->nextSibling, loaded[0]);
  // For an object with an earlier sibling, backLink names that sibling: the old last object here,
  // and the subgroup for the lamp below.
  EXPECT_EQ(g->backLink, lastTop);
  EXPECT_EQ(g->firstChild, loaded[1]);
  EXPECT_EQ(g->nextSibling, -1);
  EXPECT_EQ(GetObjectRecord(loaded[1])->firstChild, loaded[2]);
  EXPECT_EQ(GetObjectRecord(loaded[1])->nextSibling, loaded[3]);
  EXPECT_EQ(GetObjectRecord(loaded[2])->nextSibling, -1);
  EXPECT_EQ(GetObjectRecord(loaded[3])->backLink, loaded[1]);
  // The name read back is the source's name cut to 9 characters.
  EXPECT_STREQ(GetObjectRecord(loaded[2])->name, std::string(GetObjectRecord(mesh)->name).substr(0, 9).c_str());
  // The mesh names model 1 of the file, which the reader puts after the models before it.
  EXPECT_EQ(GetObjectRecord(loaded[2])->dataIndex, 1);
  EXPECT_EQ(GetObjectRecord(loaded[1])->dataIndex, -1);
  // The loading flag is still set when the section reader returns.
  EXPECT_NE(GetObjectRecord(loaded[2])->flags & kObjectLoading, 0u);
  EXPECT_EQ(g->transform.m[3], 5.0f);
}

TEST_F(ObjectSectionTest, NestingDeeperThan499LevelsIsNeitherWrittenNorRead) {
  std::int16_t parent = subgroup;
  // The chain hangs below subgroup, so it is 501 levels deep counted from there and 502 from
  // group; both are over the limit.
  for (int i = 0; i < 500; ++i) {
    const std::int16_t child = Group();
    Link(parent, child);
    parent = child;
  }
  MemoryStream out;
  EXPECT_EQ(WriteGroupObjectSection(out, group, {}), -5);
  EXPECT_EQ(WriteGroupObjectSection(out, subgroup, {}), -5);

  // A hand-made section of 501 records, each announcing a first child.
  const std::vector<std::uint8_t> bytes = Container([&](ByteStream& s) {
    // The length counts 184 bytes a record, 501 * 184 = 92184. Results are combined with |, so one
    // failed write makes the whole callback report failure.
    int failed = s.WriteUChar(5) | s.WriteLong(501u * 184);
    ObjectRecord r{};
    r.flags = kKindGroup << 9;
    // A first child and no sibling in every record gives a single chain, one level deeper with
    // each record.
    r.firstChild = 1;
    r.nextSibling = -1;
    for (int i = 0; i < 501; ++i) failed |= WriteObjectRecord(s, &r);
    return failed;
  });
  const std::uint32_t count = ObjectTable.count;
  // The names are kept as well as the count, because a reused slot would change the table without
  // changing its size.
  const std::vector<std::string> names = Names();
  const std::int16_t lastTop = LastTopLevelObject();
  std::vector<std::int16_t> loaded;
  EXPECT_EQ(Load(bytes, &loaded), 0);
  EXPECT_EQ(ObjectTable.count, count);
  EXPECT_EQ(Names(), names);
  EXPECT_EQ(LastTopLevelObject(), lastTop);
  // The old last object must not keep a link to the group that was given up.
  EXPECT_EQ(GetObjectRecord(lastTop)->nextSibling, -1);
}

TEST_F(ObjectSectionTest, ARecordCountBeyondTheSectionIsRefusedBeforeAnythingIsMade) {
  const std::vector<std::uint8_t> bytes = Container([&](ByteStream& s) {
    // Announces 1000 * 184 = 184000 bytes of records and writes none of them.
    return s.WriteUChar(5) | s.WriteLong(1000u * 184);
  });
  const std::uint32_t count = ObjectTable.count;
  std::vector<std::int16_t> loaded;
  EXPECT_EQ(Load(bytes, &loaded), 0);
  EXPECT_EQ(ObjectTable.count, count);
}

}  // namespace
