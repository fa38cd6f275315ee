/*
 * Drives bxGetTempFile through making up names, creating sized and open files, and keeping the
 * list of names to delete. That list outlives a single call, so the tests fill it, call
 * BXT_DELETE_ALL and look at which files are left. The link test reads its target back to show
 * that the contents did not change.
 */
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include "stream_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

using qndtest::ReadScratch;
using qndtest::ScratchPath;
using qndtest::WriteScratch;

// Temporary files land in the test's scratch folder.
class TempFiles : public testing::Test {
 protected:
  void SetUp() override { setenv("TMPDIR", std::getenv("QND_TEST_TMP"), 1); }
  // The name is copied to a writable, zeroed buffer; stopping at 259 bytes leaves the last byte
  // zero, so even a longer name stays terminated.
  static bool Exists(const std::string& windowsName) {
    char buffer[260] = {};
    windowsName.copy(buffer, 259);
    return bxOpenEx(buffer, BXF_EXIST) == 1;
  }
};

TEST_F(TempFiles, ListRemembersForgetsAndDeletes) {
  std::string kept = WriteScratch("kept.tmp", "k");
  std::string gone = WriteScratch("gone.tmp", "g");
  EXPECT_EQ(bxGetTempFile(nullptr, nullptr, nullptr, 0, BXT_LIST), BXT_ERR_NO_TEMPLATE);
  EXPECT_EQ(bxGetTempFile(nullptr, nullptr, kept.c_str(), 0, BXT_LIST), 0);
  EXPECT_EQ(bxGetTempFile(nullptr, nullptr, gone.c_str(), 0, BXT_LIST), 0);
  // Forgetting takes the name off the list but leaves the file, so the BXT_DELETE_ALL after it
  // removes gone.tmp and not kept.tmp.
  EXPECT_EQ(bxGetTempFile(nullptr, nullptr, kept.c_str(), 0, BXT_FORGET), 0);
  EXPECT_EQ(bxGetTempFile(nullptr, nullptr, nullptr, 0, BXT_DELETE_ALL), 0);
  EXPECT_TRUE(Exists(kept));
  EXPECT_FALSE(Exists(gone));
}

TEST_F(TempFiles, DeleteWithNoHookFlagForgetsTheName) {
  std::string path = WriteScratch("listed.tmp", "l");
  ASSERT_EQ(bxGetTempFile(nullptr, nullptr, path.c_str(), 0, BXT_LIST), 0);
  char name[260] = {};
  path.copy(name, 259);
  // The delete has to take the name off the list as well: were it still there, BXT_DELETE_ALL
  // would remove the new file made under that name below.
  EXPECT_EQ(bxOpenEx(name, BXF_DELETE | BXF_NOHOOK), 1);
  EXPECT_FALSE(Exists(path));
  // Made again under the same name, it is no longer the list's to delete.
  WriteScratch("listed.tmp", "again");
  bxGetTempFile(nullptr, nullptr, nullptr, 0, BXT_DELETE_ALL);
  EXPECT_TRUE(Exists(path));
}

TEST_F(TempFiles, NamesTakeTheExtensionAsked) {
  struct Case {
    DWORD flags;
    const char* templ;
    std::string ending;
  };
  const Case cases[] = {
      {0, nullptr, ".tmp"},
      {BXT_TEMPLATE_EXT, "bmp", ".bmp"},
      {BXT_TEMPLATE_EXT, ".wav", ".wav"},
      {BXT_TEMPLATE_EXT, "picture.gif", ".gif"},
      {BXT_SYSTEM_TEMP, nullptr, ".tmp"},
      {BXT_SYSTEM_TEMP | BXT_TEMPLATE_EXT, "mid", ".mid"},
  };
  for (const Case& c : cases) {
    char name[260] = {};
    EXPECT_EQ(bxGetTempFile(nullptr, name, c.templ, 0, c.flags), 0) << c.flags;
    std::string made = name;
    // Stops before the subtraction below could wrap around on a name shorter than its ending.
    ASSERT_GT(made.size(), c.ending.size());
    EXPECT_EQ(made.substr(made.size() - c.ending.size()), c.ending) << made;
    // With neither BXT_SIZED nor BXT_OPEN the call makes up a name and leaves no file behind.
    EXPECT_FALSE(Exists(made)) << made;
  }
  char name[260];
  EXPECT_EQ(bxGetTempFile(nullptr, name, nullptr, 0, BXT_SYSTEM_TEMP), 0);
  EXPECT_EQ(std::string(name).find("tmp_") != std::string::npos, true) << name;
}

TEST_F(TempFiles, SizedFileComesBackOpen) {
  char name[260] = {};
  LONG handle = -1;
  // BXT_REMEMBER puts the new file on the list, so it outlives bxClose and goes with
  // BXT_DELETE_ALL.
  EXPECT_EQ(bxGetTempFile(&handle, name, nullptr, 10000, BXT_SIZED | BXT_OPEN | BXT_REMEMBER), 0);
  ASSERT_NE(handle, -1);
  EXPECT_EQ(bxGetSize(handle), 10000);
  EXPECT_EQ(bxGetPos(handle), 0);
  EXPECT_EQ(bxLwrite(handle, "data", 4), 4);
  EXPECT_EQ(bxClose(handle, nullptr), 0);
  EXPECT_TRUE(Exists(name));
  bxGetTempFile(nullptr, nullptr, nullptr, 0, BXT_DELETE_ALL);
  EXPECT_FALSE(Exists(name));
}

TEST_F(TempFiles, PlantedLinkIsNeverFollowed) {
  std::string victim = WriteScratch("victim.txt", "precious");
  std::string planted = ScratchPath("planted.dat");
  ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);
  char name[260] = {};
  LONG handle = -1;
  // planted.dat is a link to victim.txt. Sizing it to 100 bytes through the link would change the
  // victim, so the call has to fail and leave the handle at -1.
  EXPECT_NE(bxGetTempFile(&handle, name, "planted.dat", 100, BXT_NEAR_TEMPLATE | BXT_TEMPLATE_NAME | BXT_SIZED | BXT_OPEN), 0);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(ReadScratch(victim), "precious");

  // With no link in the way an exact template name does work, and the name that comes back
  // contains it.
  EXPECT_EQ(bxGetTempFile(&handle, name, "fresh.dat", 0, BXT_NEAR_TEMPLATE | BXT_TEMPLATE_NAME | BXT_OPEN), 0);
  EXPECT_NE(handle, -1);
  EXPECT_NE(std::string(name).find("fresh.dat"), std::string::npos);
  bxClose(handle, nullptr);
}

TEST_F(TempFiles, DiskSpaceIsCappedAt2GB) {
  LONG total = 0, freeBytes = 0, cluster = 0;
  EXPECT_TRUE(bxioGetDiskSpace("C:\\", &total, &freeBytes, &cluster));
  EXPECT_GT(cluster, 0);
  EXPECT_GE(total, freeBytes);
  EXPECT_LE(static_cast<int64_t>(total), 2147483647);
  EXPECT_TRUE(bxioGetDiskSpace("C:\\", nullptr, nullptr, nullptr));
  EXPECT_FALSE(bxioGetDiskSpace("Q:\\", &total, nullptr, nullptr));
  // No flag asks for list work here, so a missing name buffer is an error.
  EXPECT_EQ(bxGetTempFile(nullptr, nullptr, nullptr, 0, 0), BXT_ERR_BUFFER);
}

}  // namespace
