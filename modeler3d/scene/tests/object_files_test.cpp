/*
 * Saves single objects to scratch files and checks the bytes at fixed offsets, the part read back
 * from a saved file, and what a failed save leaves on disk. Saving goes through a FilePath, while
 * the tests read the same file through ScratchPath.
 */
#include "scene/object_files.h"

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
#include "scene/scene_records.h"
#include "scene_fixture.h"

namespace {

// Low byte first; both bytes must lie inside the buffer, as nothing checks the range.
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The high half is widened to 32 bits before the shift, so its top bit can't land in a sign bit.
  return U16(b, at) | (std::uint32_t{U16(b, at + 2)} << 16);
}

class ObjectFileSaveTest : public SceneFixture {
 protected:
  void TearDown() override {
    // The read format is shared by the whole program, so a version set by one test would otherwise
    // carry over into the next.
    SceneReadFormat = {};
    SceneFixture::TearDown();
  }
  static FilePath Path(const char* name) {
    FilePath path;
    path.Set((WindowsFolderName(ScratchPath("")) + name).c_str());
    return path;
  }
};

TEST_F(ObjectFileSaveTest, TheFileHasItsHeaderDirectoryAndSections) {
  const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(SaveObjectFile(Path("plain.obj"), m.object), 1);
  const std::vector<std::uint8_t> b = ReadBytes(ScratchPath("plain.obj"));
  EXPECT_EQ(std::memcmp(b.data(), "ZT Object file V 9\n", 19), 0);
  EXPECT_EQ(b[17], '9');
  EXPECT_EQ(b[50], 0x1A);
  EXPECT_EQ(U16(b, 128), 1);
  EXPECT_EQ(U16(b, 130), 5);
  const std::uint16_t tags[5] = {5, 1, 6, 9, 10};
  // A directory entry takes 6 bytes, a 16-bit tag and a 32-bit offset. Five of them from 132 end
  // at 162, where the first section starts.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(U16(b, 132 + 6 * i), tags[i]);
  // The object section right after the directory: tag 5, size 184, the 161-byte record.
  EXPECT_EQ(U32(b, 134), 162u);
  EXPECT_EQ(U16(b, 162), 5);
  EXPECT_EQ(U16(b, 164), 184);
  // The second section follows the 4-byte head and the 161 bytes actually written, at 327, even
  // though the head states 184.
  EXPECT_EQ(U32(b, 140), 162u + 4 + 161);
  // Without a part the part section is empty: its entry points at the maps.
  EXPECT_EQ(U32(b, 146), U32(b, 152));
  EXPECT_EQ(U16(b, U32(b, 152)), 9);
  EXPECT_EQ(U16(b, U32(b, 158)), 10);
  // The last section consists of its 4-byte head alone.
  EXPECT_EQ(b.size(), U32(b, 158) + 4u);
}

TEST_F(ObjectFileSaveTest, ThePartOfASavedObjectLoadsBack) {
  const BuiltModel m = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  std::uint32_t capacity = 0;
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  PartRecord part{};
  part.entryCount = 3, part.pointsPerRow = 3;
  for (std::uint32_t i = 0; i < 3; ++i) {
    PartEntry e{};
    // x equals the entry's index, so entry 2 must come back as 2.0.
    e.x = static_cast<float>(i);
    SetPartEntry(kScratchPart, i, &e);
  }
  SetPartRecord(kScratchPart, &part);
  std::int16_t index = -1;
  // Committing turns the scratch part into a stored one, whose index the object needs before it is
  // saved.
  ASSERT_EQ(CommitScratchPart(&index), 0);
  GetObjectRecord(m.object)->partIndex = index;
  ASSERT_EQ(SaveObjectFile(Path("parted.obj"), m.object), 1);
  const std::vector<std::uint8_t> b = ReadBytes(ScratchPath("parted.obj"));
  MemoryStream in(b.data(), static_cast<std::int32_t>(b.size()));
  // The version is read first, from the same stream the part is then loaded from.
  ASSERT_EQ(ReadStreamObjectFileVersion(in), 0);
  ASSERT_EQ(SizeScratchBuffers(&capacity), kScratchPart);
  ASSERT_EQ(LoadPartFromStream(in, kScratchPart), 0);
  EXPECT_EQ(GetPartRecord(kScratchPart)->entryCount, 3u);
  EXPECT_EQ(GetPartEntry(kScratchPart, 2)->x, 2.0f);
  // The loaded part was never committed, so the scratch buffers are given up here.
  CancelScratchPart();
}

TEST_F(ObjectFileSaveTest, AFailedSaveKeepsTheOldFile) {
  WriteBytes(ScratchPath("kept.obj"), {'O', 'L', 'D'});
  // No object has handle 999 here, so the save fails and the earlier bytes must survive.
  EXPECT_EQ(SaveObjectFile(Path("kept.obj"), 999), 0);
  EXPECT_EQ(ReadBytes(ScratchPath("kept.obj")), (std::vector<std::uint8_t>{'O', 'L', 'D'}));
}

}  // namespace
