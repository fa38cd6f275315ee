// The save target: working files, backups, the storage stream and files the
// media loader still reads, on real files in a scratch folder.
#include <platform/core.h>
#include <platform/files.h>
#include <platform/memory.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include <cstring>

#include "errors/error_state.h"
#include "loader/aliases.h"
#include "save_fixture.h"
#include "spsave/save_target.h"

namespace {

// Runs a whole save in one call, so that most tests need just the result and the files left in the
// folder.
class SaveTarget : public SaveFolderTest {
 protected:
  // Saves the text through a target on `name`; the finishing result.
  LONG save(const std::string& name, const std::string& text, BOOL backup, LONG writerError = 0) {
    // One target goes through both calls: 1 opens it for writing, 0 finishes it. A failed opening
    // returns the target's own error and leaves working unchanged.
    spSaveTarget t{};
    t.backup = backup;
    t.stream = -1;
    lstrcpynA(t.targetName, path(name).c_str(), MAX_PATH);
    if (spOpenSaveTarget(&t, 1) != 0) return t.error;
    EXPECT_EQ(bxLwrite(t.stream, text.data(), static_cast<LONG>(text.size())), static_cast<LONG>(text.size()));
    working = t.workingName;
    // Stands in for an error met while writing; the finishing call sees it although the bytes
    // above were written.
    t.error = writerError;
    return spOpenSaveTarget(&t, 0);
  }
  std::string working;
};

// The extension is replaced, and a target already ending in .bak, in either case, gets .bk1 so
// that it is not its own backup. A dot in a folder name does not count as an extension.
TEST_F(SaveTarget, BackupNames) {
  struct Case {
    const char* target;
    const char* backup;
  } cases[] = {
      {"C:\\Web\\Talk.QSD", "C:\\Web\\Talk.bak"},
      {"C:\\Web\\Talk.bak", "C:\\Web\\Talk.bk1"},
      {"C:\\Web\\Talk.BAK", "C:\\Web\\Talk.bk1"},
      {"C:\\We.b\\Talk", "C:\\We.b\\Talk.bak"},
  };
  for (const Case& c : cases) {
    char made[MAX_PATH];
    spBackupName(c.target, made);
    EXPECT_STREQ(made, c.backup) << c.target;
  }
}

TEST_F(SaveTarget, WorkingFileBesideTheTargetReplacesIt) {
  write("Talk.QSD", "old");
  EXPECT_EQ(save("Talk.QSD", "new", FALSE), 0);
  EXPECT_EQ(read("Talk.QSD"), "new");
  // Compares the folder parts alone: the working file must be in the target's folder, where a
  // rename stays on one volume.
  EXPECT_EQ(working.substr(0, working.find_last_of("\\/")), path("Talk.QSD").substr(0, path("Talk.QSD").find_last_of("\\/")));
  EXPECT_EQ(names(), std::vector<std::string>{"Talk.QSD"});
}

TEST_F(SaveTarget, BackupKeepsTheOldContentAndBakGoesToBk1) {
  write("Talk.QSD", "first");
  EXPECT_EQ(save("Talk.QSD", "second", TRUE), 0);
  EXPECT_EQ(read("Talk.QSD"), "second");
  EXPECT_EQ(read("Talk.bak"), "first");
  EXPECT_EQ(save("Talk.QSD", "third", TRUE), 0);
  EXPECT_EQ(read("Talk.bak"), "second");
  // Here the backup is itself the target, so its content, "second", moves to Talk.bk1 and Talk.QSD
  // is left alone.
  EXPECT_EQ(save("Talk.bak", "fourth", TRUE), 0);
  EXPECT_EQ(read("Talk.bak"), "fourth");
  EXPECT_EQ(read("Talk.bk1"), "second");
  EXPECT_EQ(names(), (std::vector<std::string>{"Talk.QSD", "Talk.bak", "Talk.bk1"}));
}

TEST_F(SaveTarget, ANewFileNeedsNoBackup) {
  EXPECT_EQ(save("New.QSD", "data", TRUE), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"New.QSD"});
}

TEST_F(SaveTarget, AFailedWriteLeavesTheOldFileAndDeletesTheWorkingFile) {
  write("Talk.QSD", "old");
  // The writer's error comes back unchanged as the result, and the old file survives because the
  // new bytes went to the working file.
  EXPECT_EQ(save("Talk.QSD", "half", TRUE, 2001), 2001);
  EXPECT_EQ(read("Talk.QSD"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"Talk.QSD"});
  EXPECT_FALSE(shown.empty()) << "the failure is reported";
}

TEST_F(SaveTarget, AReadOnlyTargetIsRefusedUntouched) {
  write("Talk.QSD", "old");
  ASSERT_TRUE(SetFileAttributesA(path("Talk.QSD").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(save("Talk.QSD", "new", FALSE), engine_message::kCannotReplace);
  SetFileAttributesA(path("Talk.QSD").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(read("Talk.QSD"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"Talk.QSD"});
}

// The loader's alias is moved to another file holding the old content, so media can still be read
// after the target is replaced. That file is marked temporary and lasts until the aliases are
// freed.
TEST_F(SaveTarget, AFileTheMediaLoaderReadsStaysUnderASecondName) {
  write("Talk.QSD", "old media");
  LONG alias = flbAliasAddPath(path("Talk.QSD").c_str());
  ASSERT_NE(alias, 0);
  EXPECT_EQ(save("Talk.QSD", "new", FALSE), 0);
  EXPECT_EQ(read("Talk.QSD"), "new");
  const flbFileAlias* moved = flbFindAlias(alias);
  ASSERT_NE(moved, nullptr);
  std::string aside = moved->request.fileName;
  EXPECT_NE(aside, path("Talk.QSD"));
  // read() takes a name within the scratch folder, so the folder part is cut off first.
  EXPECT_EQ(read(aside.substr(aside.find_last_of("\\/") + 1)), "old media");
  EXPECT_EQ(moved->temporary, 1);
  flbFreeAliases();
  EXPECT_EQ(names(), std::vector<std::string>{"Talk.QSD"}) << "the second name goes with the alias";
}

TEST_F(SaveTarget, WithABackupTheMediaLoaderFollowsToTheBackup) {
  write("Talk.QSD", "old media");
  LONG alias = flbAliasAddPath(path("Talk.QSD").c_str());
  EXPECT_EQ(save("Talk.QSD", "new", TRUE), 0);
  const flbFileAlias* moved = flbFindAlias(alias);
  ASSERT_NE(moved, nullptr);
  // The backup already holds the old content under a lasting name, so the alias points there.
  EXPECT_STREQ(moved->request.fileName, path("Talk.bak").c_str());
  EXPECT_EQ(read("Talk.bak"), "old media");
  flbFreeAliases();
}

TEST_F(SaveTarget, DirectWritesAndMemoryTargets) {
  write("Talk.QSD", "old");
  spSaveTarget t{};
  t.stream = -1;
  lstrcpynA(t.targetName, path("Talk.QSD").c_str(), MAX_PATH);
  // With this working name set before opening, the target is written in place: after the call both
  // names are the same.
  lstrcpynA(t.workingName, "1", MAX_PATH);
  ASSERT_EQ(spOpenSaveTarget(&t, 1), 0);
  EXPECT_STREQ(t.workingName, t.targetName);
  bxLwrite(t.stream, "direct", 6);
  EXPECT_EQ(spOpenSaveTarget(&t, 0), 0);
  EXPECT_EQ(read("Talk.QSD"), "direct");

  spSaveTarget memory{};
  // A memory target arrives with its stream already open, unlike the file targets, which start at
  // -1. Finishing hands the bytes back in outHandle, a global handle the test has to free.
  memory.stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  ASSERT_EQ(spOpenSaveTarget(&memory, 1), 0);
  bxLwrite(memory.stream, "in memory", 9);
  EXPECT_EQ(spOpenSaveTarget(&memory, 0), 0);
  ASSERT_NE(memory.outHandle, 0u);
  // The length is given because the block holds the 9 bytes written, with no terminator to count
  // on.
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(memory.outHandle)), 9), "in memory");
  GlobalUnlock(memory.outHandle);
  GlobalFree(memory.outHandle);
}

TEST_F(SaveTarget, StorageTargetsHoldTheBytesInQuendarData) {
  spSaveTarget t{};
  t.storage = TRUE;
  t.stream = -1;
  lstrcpynA(t.targetName, path("Talk.QSD").c_str(), MAX_PATH);
  ASSERT_EQ(spOpenSaveTarget(&t, 1), 0);
  bxLwrite(t.stream, "records", 7);
  EXPECT_EQ(spOpenSaveTarget(&t, 0), 0);
  EXPECT_EQ(bxIsStorage(path("Talk.QSD").c_str()), TRUE);
  bxStorageInfo info{};
  LONG h = bxOpenStream(path("Talk.QSD").c_str(), "Quendar Data", 0, &info);
  ASSERT_NE(h, -1);
  char bytes[16] = {};
  // Asking for 16 bytes and getting 7 shows that the stream ends after the record; the zeroed
  // buffer supplies the terminator for the string comparison.
  EXPECT_EQ(bxLread(h, bytes, sizeof bytes), 7);
  EXPECT_STREQ(bytes, "records");
  bxClose(h, nullptr);
}

TEST_F(SaveTarget, RenamesReplaceAndTellTheMediaLoader) {
  write("a.QSD", "A");
  write("b.QSD", "B");
  LONG alias = flbAliasAddPath(path("a.QSD").c_str());
  // The destination exists and is replaced, and the alias opened on a.QSD now names b.QSD.
  EXPECT_EQ(spRenameFile(path("a.QSD").c_str(), path("b.QSD").c_str()), 0);
  EXPECT_EQ(read("b.QSD"), "A");
  EXPECT_STREQ(flbFindAlias(alias)->request.fileName, path("b.QSD").c_str());
  // The first rename took a.QSD away, so a second one from that name has no source and reports an
  // error.
  EXPECT_EQ(spRenameFile(path("a.QSD").c_str(), path("c.QSD").c_str()), engine_message::kCannotRename);
  flbFreeAliases();
}

}  // namespace
