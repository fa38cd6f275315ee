#include "scene/part_morph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "images/host_files.h"
#include "images/memory_stream.h"
#include "images/tests/test_files.h"
#include "model_builder.h"
#include "scene/object_files.h"
#include "scene/scene_records.h"
#include "scene_fixture.h"

namespace {

TEST(InterpolateOnScale, BlendsAlongTheFixedScales) {
  float out = 99;
  EXPECT_EQ(InterpolateOnScale(25.0f, -6.0f, 0.5f, &out, 1), 1);
  EXPECT_FLOAT_EQ(out, -0.56f);
  out = 99;
  EXPECT_EQ(InterpolateOnScale(26.0f, -6.0f, 0.5f, &out, 1), 0);
  EXPECT_EQ(out, 99);
  // Rising: from 0.45 (position 0) to 14.0 (position 32), a quarter of the way is position 8.
  EXPECT_EQ(InterpolateOnScale(0.45f, 14.0f, 0.25f, &out, 2), 1);
  EXPECT_FLOAT_EQ(out, 0.65f);
  // Half way between positions 16 and 17 of the falling scale.
  EXPECT_EQ(InterpolateOnScale(-0.56f, -1.2f, 0.5f, &out, 1), 1);
  EXPECT_NEAR(out, -0.88f, 1e-5);
  EXPECT_EQ(InterpolateOnScale(0.4f, 0.3f, 0.5f, &out, 2), 0);
}

TEST(MorphStores, WithoutAMorphFileNothingIsWrittenOrFound) {
  EXPECT_EQ(WriteMorphRecord(1, 2), 0);
  EXPECT_EQ(ReadMorphRecord(2, 1), 0);
  EXPECT_EQ(MorphFileClose(), 0);
}

class ObjectFilePartTest : public SceneFixture {
 protected:
  void TearDown() override {
    SceneReadFormat = {};
    SceneFixture::TearDown();
  }
  // A mesh object with a part of the given entries.
  static std::int16_t WithPart(const std::vector<PartEntry>& entries, std::uint32_t flags) {
    const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    std::uint32_t capacity = 0;
    EXPECT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
    PartRecord part{};
    part.entryCount = static_cast<std::uint32_t>(entries.size());
    part.pointsPerRow = 2;
    part.flags = flags;
    for (std::uint32_t i = 0; i < entries.size(); ++i) SetPartEntry(kScratchPart, i, &entries[i]);
    SetPartRecord(kScratchPart, &part);
    std::int16_t index = -1;
    EXPECT_EQ(CommitScratchPart(&index), 0);
    GetPartRecord(index)->owner = m.object;
    GetObjectRecord(m.object)->partIndex = index;
    return m.object;
  }
  static PartEntry Entry(float base, float d, float e) {
    PartEntry entry{};
    entry.x = base, entry.y = base + 1, entry.z = base + 2, entry.w = base + 3;
    entry.valueD = d, entry.valueE = e;
    return entry;
  }
  // An object file holding the object's part section, with the directory's
  // entries given as (tag, offset) and -1 offsets pointing at the part section.
  static std::vector<std::uint8_t> ObjectFile(std::int16_t object, char digit,
                                              std::vector<std::pair<std::uint16_t, std::int32_t>> directory) {
    MemoryStream out;
    std::uint8_t header[kObjectFileHeaderSize] = {};
    const char text[] = "ZT Object file V 9\nWritten by the 3D scene tests.\x1a";
    std::memcpy(header, text, sizeof text);
    header[17] = static_cast<std::uint8_t>(digit);
    out.Write(header, sizeof header);
    out.WriteShort(1);
    out.WriteShort(static_cast<std::uint16_t>(directory.size()));
    const std::int32_t sectionAt = kObjectFileDirectoryAt + 6 * static_cast<std::int32_t>(directory.size());
    for (const auto& [tag, offset] : directory) {
      out.WriteShort(tag);
      out.WriteLong(static_cast<std::uint32_t>(offset == -1 ? sectionAt : offset));
    }
    EXPECT_EQ(WritePartSectionToStream(out, object), 0);
    return {out.GetData(), out.GetData() + out.GetSize()};
  }
  static int LoadIntoScratch(const std::vector<std::uint8_t>& bytes, PartRecord* record) {
    MemoryStream in(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::uint32_t capacity = 0;
    EXPECT_EQ(ReadStreamObjectFileVersion(in), 0);
    EXPECT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
    const int result = LoadPartFromStream(in, kScratchPart);
    GetPartRecordCopy(kScratchPart, record);
    return result;
  }
};

TEST_F(ObjectFilePartTest, APartSectionReadsBackIntoTheScratchPart) {
  const std::int16_t object = WithPart({Entry(1, 25, 0.45f), Entry(5, 20.535f, 1.0f)}, 0x600);
  const std::vector<std::uint8_t> file = ObjectFile(object, '9', {{5, 140}, {1, 140}, {6, -1}, {9, 0}, {10, 0}});
  // The part section: tag, size, the 76-byte record, tag, size, two 28-byte entries.
  EXPECT_EQ(file.size(), static_cast<std::size_t>(kObjectFileDirectoryAt + 30 + 4 + 76 + 4 + 2 * 28));
  PartRecord record{};
  ASSERT_EQ(LoadIntoScratch(file, &record), 0);
  EXPECT_EQ(SceneReadFormat.variant, 9);
  EXPECT_EQ(record.entryCount, 2u);
  EXPECT_EQ(record.owner, -1);
  EXPECT_EQ(record.flags, 0x600u);
  PartEntry second{};
  GetPartEntryCopy(kScratchPart, 1, &second);
  EXPECT_EQ(second.x, 5.0f);
  EXPECT_EQ(second.valueD, 20.535f);
  CancelScratchPart();
}

TEST_F(ObjectFilePartTest, TheLaterOfTwoPartEntriesWinsAndTheDigitSetsTheVariant) {
  const std::int16_t object = WithPart({Entry(1, 25, 0.45f)}, 0);
  const std::vector<std::uint8_t> file = ObjectFile(object, '3', {{6, 0}, {1, 0}, {6, -1}});
  PartRecord record{};
  ASSERT_EQ(LoadIntoScratch(file, &record), 0);
  EXPECT_EQ(SceneReadFormat.variant, 3);
  EXPECT_EQ(record.entryCount, 1u);
  CancelScratchPart();
}

TEST_F(ObjectFilePartTest, MissingAndDamagedPartSectionsAreRefused) {
  const std::int16_t object = WithPart({Entry(1, 25, 0.45f), Entry(2, 25, 0.45f)}, 0);
  PartRecord record{};
  EXPECT_EQ(LoadIntoScratch(ObjectFile(object, '9', {{5, 0}, {1, 0}}), &record), -4);
  CancelScratchPart();
  // An entry count beyond the bytes left is refused before anything is stored.
  std::vector<std::uint8_t> file = ObjectFile(object, '9', {{6, -1}});
  const std::size_t countAt = kObjectFileDirectoryAt + 6 + 4 + 2 + 4;
  file[countAt] = 0xFF, file[countAt + 1] = 0x7F;
  record.entryCount = 12345;
  EXPECT_EQ(LoadIntoScratch(file, &record), -2);
  EXPECT_NE(record.entryCount, 0x7FFFu);
  CancelScratchPart();
  // A directory offset past the end of the file.
  EXPECT_EQ(LoadIntoScratch(ObjectFile(object, '9', {{6, 100000}}), &record), -2);
  CancelScratchPart();
  // Every truncation is refused or read within the bytes.
  const std::vector<std::uint8_t> whole = ObjectFile(object, '9', {{6, -1}});
  for (std::size_t n = kObjectFileHeaderSize; n < whole.size(); ++n) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(LoadIntoScratch(cut, &record), 0) << n;
    CancelScratchPart();
  }
}

TEST_F(ObjectFilePartTest, ThePartMorphBlendsTowardsTheFile) {
  const std::int16_t target = WithPart({Entry(10, 20.535f, 0.45f), Entry(20, 25, 1.0f)}, 0x80);
  const std::int16_t object = WithPart({Entry(0, 25, 0.45f), Entry(0, 25, 1.0f)}, 0x180);
  const std::vector<std::uint8_t> bytes = ObjectFile(target, '9', {{5, 0}, {1, 0}, {6, -1}, {9, 0}, {10, 0}});
  WriteBytes(ScratchPath("morph.obj"), bytes);
  FilePath path;
  ASSERT_NE(path.Set((WindowsFolderName(ScratchPath("")) + "morph.obj").c_str()), nullptr);
  ASSERT_EQ(MorphPartFromFile(object, 0.5, path), 1);
  const std::int16_t part = GetObjectRecord(object)->partIndex;
  PartEntry first{}, second{};
  GetPartEntryCopy(part, 0, &first);
  GetPartEntryCopy(part, 1, &second);
  EXPECT_EQ(first.x, 5.0f);
  EXPECT_EQ(second.w, 13.0f);
  // 25 to 20.535 on the falling scale, half way: position 0.5.
  EXPECT_NEAR(first.valueD, (25.0f + 20.535f) / 2, 1e-4);
  EXPECT_EQ(second.valueD, 25.0f);
  // Attribute 514 (bits 7-8) keeps only the bits both parts have.
  EXPECT_EQ(GetPartRecord(part)->flags & 0x180, 0x80u);
  // A file that cannot be opened changes nothing.
  FilePath missing;
  missing.Set((WindowsFolderName(ScratchPath("")) + "absent.obj").c_str());
  EXPECT_EQ(MorphPartFromFile(object, 0.5, missing), 0);
}

}  // namespace
