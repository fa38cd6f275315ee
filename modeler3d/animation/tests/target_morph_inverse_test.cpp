/*
 * Checks how a way back is found for an effect of type 51, whose data is a FilePath, and how the
 * same targets take part in recording and in storing a pending shape. AnimTargetMorphInverse is
 * asked directly first, then through AnimRecordEffect, and AnimCapturePendingGeometry is tried
 * last. SetUp makes a fresh temporary folder the current directory, so tests can name the exact
 * files that should appear or stay away. Animated fills headers with the interval nodes that the
 * helpers and tests then index.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/recording.h"
#include "animation/script_names.h"
#include "animation/shape_snapshots.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "images/host_files.h"
#include "model_builder.h"

namespace {

namespace fs = std::filesystem;

// The drive and extension are fixed, so tests that need another drive change it afterwards. The
// texts are copied without a length check: directory and name must fit the arrays of FilePath.
FilePath Target(const char* directory, const char* name) {
  FilePath f;
  f.drive = 'C';
  std::strcpy(f.directory, directory);
  std::strcpy(f.name, name);
  std::strcpy(f.extension, "obf");
  return f;
}

// The fixture changes two process-wide settings, the option flags and the current directory, and
// TearDown puts both back. headers belongs to the latest Animated call, so a test with two objects
// must finish with the first one's headers before building the second.
class TargetMorphInverseTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    // Bit 0x4 lets the way back be written as an object file. It starts off, so a test that
    // expects a file has to switch it on.
    ProgramOptionFlags = 0;
    // mkdtemp writes the chosen letters over the X's, so the name has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/morph-inverse-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    tree = name;
    fs::create_directory(tree / "models");
    fs::create_directories(tree / "elsewhere" / "models");
    oldDirectory = fs::current_path();
    fs::current_path(tree);
  }
  void TearDown() override {
    ProgramOptionFlags = 0;
    // The current directory is moved out of the tree before the tree is deleted, so the process is
    // never left standing in a folder that is gone.
    fs::current_path(oldDirectory);
    fs::remove_all(tree);
    AnimationFixture::TearDown();
  }
  // A one-triangle mesh with intervals of 30 frames and the closing header,
  // its first header without shape copies.
  std::int16_t Animated(int intervals = 2) {
    const std::int16_t h = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).object;
    // The closing header adds one entry: two intervals give durations 30, 30, 0 and three headers,
    // with headers[2] as the end.
    std::vector<float> durations(static_cast<std::size_t>(intervals), 30.0f);
    durations.push_back(0.0f);
    headers = AddIntervals(h, durations);
    AnimNode* first = AnimNodeAt(GetObjectRecord(h)->animFirst);
    // Fields 7 and 8 hold the offsets of the first and second shape copy as floats. Offsets start
    // at 0, so -1 is what marks a missing copy.
    first->SetFloat(7, -1.0f);
    first->SetFloat(8, -1.0f);
    return h;
  }
  static void Morph(std::int16_t h, std::int32_t header, const char* name) {
    const FilePath target = Target("\\textures\\", name);
    // The append call takes the position by address, so it gets a local copy and the entry in
    // headers stays as it was.
    std::int32_t at = header;
    ASSERT_EQ(AnimAppendEffect(h, &at, 51, &target, sizeof target, 0, &kLinearEase), 1);
  }
  // The first header's copy of the present model under the name.
  static std::int32_t NameFirstCopy(std::int16_t h, const char* name) {
    std::int32_t offset = -1;
    EXPECT_EQ(AddShapeSnapshot(GetObjectRecord(h)->dataIndex, &offset, kShapeMesh, name), 1);
    // The snapshot offset is kept in a float field, which is exact for integers up to 2^24;
    // readers cast it back.
    AnimNodeAt(GetObjectRecord(h)->animFirst)->SetFloat(7, static_cast<float>(offset));
    return offset;
  }
  // Takes every target metamorphosis out of the object's list.
  static void ClearObjectTargets(std::int16_t h) {
    for (std::int32_t i = GetObjectRecord(h)->animFirst; i != 0;) {
      const std::int32_t next = AnimNodeAt(i)->next;
      // One effect can fill several nodes of type 51 in a row. Only a node whose predecessor has
      // another type is the head of such a run, and that is the index to remove.
      if (AnimNodeAt(i)->type == 51 && AnimNodeAt(AnimNodeAt(i)->previous)->type != 51) {
        ASSERT_EQ(AnimRemoveEffect(h, i), 1);
        // Removal changes the list, so the next index read beforehand is not used and the walk
        // starts again at the first node.
        i = GetObjectRecord(h)->animFirst;
        continue;
      }
      i = next;
    }
  }
  static std::string Bytes(const fs::path& p) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
    // not a failure.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::vector<std::int32_t> headers;
  fs::path tree;
  fs::path oldDirectory;
};

// The header passed in is the one that follows the morph, and the search looks at what lies before
// it: headers[1] finds GRANITE from the first interval, headers[2] finds SLATE from the second.
TEST_F(TargetMorphInverseTest, TheWayBackIsTheLastTargetBeforeTheNextInterval) {
  const std::int16_t h = Animated();
  Morph(h, headers[0], "GRANITE");
  Morph(h, headers[1], "SLATE");
  struct Case {
    std::int32_t next;
    const char* expected;
  };
  for (const Case& c : {Case{headers[1], "GRANITE"}, Case{headers[2], "SLATE"}}) {
    // The value goes in as MARBLE and the size as 0, so neither expectation can pass unless the
    // call writes both.
    FilePath value = Target("\\textures\\", "MARBLE");
    std::int32_t size = 0;
    ASSERT_EQ(AnimTargetMorphInverse(h, c.next, &value, &size), 1);
    EXPECT_STREQ(value.name, c.expected);
    EXPECT_EQ(size, static_cast<std::int32_t>(sizeof(FilePath)));
  }
}

// No morph comes before headers[1], so the name stored with the first shape copy is used. The
// folder comes out as it went in.
TEST_F(TargetMorphInverseTest, WithoutAnEarlierTargetTheFirstCopysNameIsTheWayBack) {
  const std::int16_t h = Animated();
  NameFirstCopy(h, "ROCK");
  FilePath value = Target("\\textures\\", "MARBLE");
  std::int32_t size = 0;
  ASSERT_EQ(AnimTargetMorphInverse(h, headers[1], &value, &size), 1);
  EXPECT_STREQ(value.name, "ROCK");
  EXPECT_STREQ(value.directory, "\\textures\\");
}

// With no earlier target, no named copy and bit 0x4 clear, the answer is 0, and the models folder
// must stay empty: a refusal leaves no file behind.
TEST_F(TargetMorphInverseTest, WithoutTheObjectFileOptionThereIsNoWayBack) {
  const std::int16_t h = Animated();
  FilePath value = Target("\\textures\\", "MARBLE");
  std::int32_t size = 0;
  EXPECT_EQ(AnimTargetMorphInverse(h, headers[1], &value, &size), 0);
  EXPECT_TRUE(fs::is_empty(tree / "models"));
}

// The object file goes to the program's models folder whatever folder the
// target names, and an existing file there is never written over.
TEST_F(TargetMorphInverseTest, TheObjectIsSavedAsANewFileOfTheModelsFolder) {
  ProgramOptionFlags = 0x4;
  // The plain name is taken beforehand, which forces the numbered one: UNTITLED becomes UNTIT001,
  // still eight characters long.
  std::ofstream(tree / "models" / "UNTITLED.obf") << "someone else's";
  const std::int16_t h = Animated();
  const std::int32_t firstCopy = NameFirstCopy(h, "");
  const std::string elsewhere = WindowsFolderName((tree / "elsewhere").string());
  // The converted folder begins with a drive letter and a colon. Target sets the drive by itself,
  // so those two characters are cut off.
  FilePath value = Target(elsewhere.substr(2).c_str(), "MARBLE");
  std::int32_t size = 0;
  ASSERT_EQ(AnimTargetMorphInverse(h, headers[1], &value, &size), 1);
  EXPECT_EQ(Bytes(tree / "models" / "UNTITLED.obf"), "someone else's");
  EXPECT_TRUE(fs::is_empty(tree / "elsewhere" / "models"));
  const fs::path saved = tree / "models" / "UNTIT001.obf";
  ASSERT_TRUE(fs::exists(saved));
  // rfind with position 0 can match only at the start, so this tests that the file begins with the
  // text.
  EXPECT_EQ(Bytes(saved).rfind("ZT Object file", 0), 0u);
  EXPECT_STREQ(value.name, "UNTIT001");
  // The drive and folder are joined and turned back into a host path, which ends in a slash. This
  // shows that the returned value points at the file just saved.
  EXPECT_EQ(HostFileName((std::string(1, value.drive) + ":" + value.directory).c_str()),
            (tree / "models").string() + "/");
  EXPECT_EQ(size, static_cast<std::int32_t>(sizeof(FilePath)));
  // The first copy takes the file's name, and the present model is the second copy.
  char name[kShapeHeaderSize] = {};
  ASSERT_EQ(GetSnapshotName(firstCopy, name), 1);
  EXPECT_STREQ(name, "UNTIT001");
  EXPECT_GE(AnimNodeAt(GetObjectRecord(h)->animFirst)->Float(8), 0.0f);

  // A second object takes the next free name.
  const std::int16_t other = Animated();
  FilePath second = Target("\\textures\\", "MARBLE");
  // Animated has replaced headers by now, so headers[1] is an interval of the second object.
  ASSERT_EQ(AnimTargetMorphInverse(other, headers[1], &second, &size), 1);
  EXPECT_STREQ(second.name, "UNTIT002");
  EXPECT_TRUE(fs::exists(tree / "models" / "UNTIT002.obf"));
}

TEST_F(TargetMorphInverseTest, RecordingAMorphOpensTheNextIntervalWithTheWayBack) {
  AnimationModeFlag = 1;
  // At 30 frames per second and scale 1, a duration of 150 is 45 frames, or 0.3 frames a unit.
  // Times 100/30 that is one frame a unit, so each 30-unit interval lasts 30 frames.
  Animation.timeScale = 100.0 / 30.0;
  const std::int16_t h = Animated(3);
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
  Morph(h, headers[0], "GRANITE");
  float d = 0;
  std::int32_t frames = 0;
  AnimGetSceneLength(&d, &frames);
  // Frame 61 ends the second interval: the new target goes there, its way back opens the third.
  Animation.currentFrame = 61;
  // Positions count from 0 and frames from 1, so frame 61 is position 60. A position equal to an
  // interval's end still belongs to that interval, hence headers[1] and not headers[2].
  AnimLocateAll(60, d, frames - 1);
  ASSERT_EQ(GetObjectRecord(h)->animCursor, headers[1]);
  const FilePath target = Target("\\textures\\", "SLATE");
  ASSERT_EQ(AnimRecordEffect(51, h, &target, sizeof target, 0), 0);
  std::vector<std::string> names;
  for (const AnimNode& node : Dump(h)) {
    // As in ClearObjectTargets, only the head of a run counts, so each effect adds one name
    // however many nodes it fills.
    if (node.type == 51 && AnimNodeAt(node.previous)->type != 51) {
      std::int32_t at = 0;
      for (std::int32_t i = GetObjectRecord(h)->animFirst; i != 0; i = AnimNodeAt(i)->next) {
        // AnimReadEffect needs an index, so the list is walked for the node with the same bytes.
        // The links inside a node are part of that comparison.
        if (std::memcmp(AnimNodeAt(i), &node, sizeof node) == 0) at = i;
      }
      FilePath read;
      EaseRecord ease;
      // The buffer has 344 bytes, and the FilePath is copied from its front, so it must not be
      // larger than that.
      std::vector<std::uint8_t> bytes(4 + 20 * 17);
      ASSERT_EQ(AnimReadEffect(&at, bytes.data(), &ease, 0), 1);
      std::memcpy(&read, bytes.data(), sizeof read);
      names.emplace_back(read.name);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"GRANITE", "SLATE", "GRANITE"}));
}

// At frame 1 the morph has no earlier interval to start from. The way back is saved as
// UNTITLED.obf, while the first shape copy takes the name of the new target, GRANITE, and the
// pending flag is cleared.
TEST_F(TargetMorphInverseTest, AtTheFirstFrameTheTargetNamesTheStartShapesCopy) {
  AnimationModeFlag = 1;
  Animation.timeScale = 100.0 / 30.0;
  const std::int16_t h = Animated();
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
  GetObjectRecord(h)->flags |= kObjectAnimState24;
  Animation.currentFrame = 1;
  const FilePath target = Target("\\textures\\", "GRANITE");
  // Without a way back (no earlier target, no named copy, no object files) nothing is recorded.
  ASSERT_EQ(AnimRecordEffect(51, h, &target, sizeof target, 0), -1);
  ProgramOptionFlags = 0x4;
  ASSERT_EQ(AnimRecordEffect(51, h, &target, sizeof target, 0), 0);
  EXPECT_TRUE(fs::exists(tree / "models" / "UNTITLED.obf"));
  const float copy = AnimNodeAt(GetObjectRecord(h)->animFirst)->Float(7);
  ASSERT_GE(copy, 0.0f);
  char name[kShapeHeaderSize] = {};
  ASSERT_EQ(GetSnapshotName(static_cast<std::int32_t>(copy), name), 1);
  EXPECT_STREQ(name, "GRANITE");
  EXPECT_EQ(GetObjectRecord(h)->flags & kObjectAnimState24, 0u);
}

// A pending shape goes to the target's file only where the program keeps
// object files; at frame 1 it becomes the first copy.
TEST_F(TargetMorphInverseTest, APendingShapeIsStoredInTheProgramsFolderOnly) {
  const std::int16_t h = Animated();
  // The record is looked up again on each call, so the answer is current after every capture.
  const auto pending = [h] { return (GetObjectRecord(h)->flags & kObjectAnimState24) != 0; };
  EXPECT_EQ(AnimCapturePendingGeometry(h), 1);  // nothing pending

  GetObjectRecord(h)->flags |= kObjectAnimState24;
  Animation.currentFrame = 31;
  // The cursor is set by hand because no locating call runs here. The capture looks for a target
  // in the interval it points at.
  GetObjectRecord(h)->animCursor = headers[0];
  EXPECT_EQ(AnimCapturePendingGeometry(h), 1);  // no target in the interval: it stays pending
  EXPECT_TRUE(pending());

  const std::string models = WindowsFolderName((tree / "models").string());
  const std::string elsewhere = WindowsFolderName((tree / "elsewhere" / "models").string());
  struct Case {
    std::string folder;
    int result;
    fs::path written;
  };
  // The second folder starts with the models path and then climbs out of it, so comparing only the
  // beginning of the text would accept it. It must be refused like the first.
  const Case cases[] = {{elsewhere.substr(2), 0, tree / "elsewhere" / "models" / "ROCK.obf"},
                        {models.substr(2) + "..\\elsewhere\\models\\", 0, tree / "elsewhere" / "models" / "ROCK.obf"},
                        {models.substr(2), 1, tree / "models" / "ROCK.obf"}};
  for (const Case& c : cases) {
    // The previous case's target is taken out first, leaving this case's folder as the only one in
    // the interval.
    ClearObjectTargets(h);
    FilePath target = Target(c.folder.c_str(), "ROCK");
    target.drive = models[0];
    std::int32_t at = headers[0];
    ASSERT_EQ(AnimAppendEffect(h, &at, 51, &target, sizeof target, 0, &kLinearEase), 1);
    GetObjectRecord(h)->flags |= kObjectAnimState24;
    EXPECT_EQ(AnimCapturePendingGeometry(h), c.result) << c.folder;
    EXPECT_EQ(fs::exists(c.written), c.result == 1) << c.folder;
    // A refused shape stays pending, and only a stored one clears the flag. That is why each case
    // sets the flag again before capturing.
    EXPECT_EQ(pending(), c.result == 0) << c.folder;
  }
  EXPECT_TRUE(fs::is_empty(tree / "elsewhere" / "models"));

  Animation.currentFrame = 1;
  GetObjectRecord(h)->flags |= kObjectAnimState24;
  ASSERT_EQ(AnimCapturePendingGeometry(h), 1);
  EXPECT_GE(AnimNodeAt(GetObjectRecord(h)->animFirst)->Float(7), 0.0f);
  EXPECT_FALSE(pending());
}

}  // namespace
