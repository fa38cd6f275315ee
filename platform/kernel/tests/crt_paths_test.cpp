/*
 * Checks that paths are split, joined and made absolute by the C runtime calls as Windows programs
 * expect. Splitting and joining work on text alone, while _fullpath also needs the current
 * directory, so its test runs on the scratch drive D: from DriveTest.
 */
#include <platform/crt_paths.h>

#include "drive_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase {
  const char* path;
  const char* drive;
  const char* dir;
  const char* name;
  const char* ext;
};

TEST(CrtPathsTest, SplitsIntoDriveDirectoryNameAndExtension) {
  // The directory runs through the last slash of either kind, and the extension starts at the last
  // dot after it. So the dot in "b.c" stays in the directory, and "x.tar.gz" gives just ".gz".
  const SplitCase cases[] = {
      {"C:\\maps\\wood.tga", "C:", "\\maps\\", "wood", ".tga"},
      {"stone", "", "", "stone", ""},
      {"d:/a/b.c/name", "d:", "/a/b.c/", "name", ""},
      {"x.tar.gz", "", "", "x.tar", ".gz"},
      {"C:\\dir\\", "C:", "\\dir\\", "", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, name, ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
}

TEST(CrtPathsTest, SplitCutsLongPartsToTheirFields) {
  const std::string path = "C:\\" + std::string(400, 'd') + "\\" + std::string(300, 'n') + "." + std::string(300, 'e');
  char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath(path.c_str(), drive, dir, name, ext);
  // Each part is longer than its field, so it is cut to leave room for the terminating null.
  EXPECT_EQ(std::string(dir).size(), _MAX_DIR - 1u);
  EXPECT_EQ(std::string(name).size(), _MAX_FNAME - 1u);
  EXPECT_EQ(std::string(ext).size(), _MAX_EXT - 1u);
}

TEST(CrtPathsTest, MakesPathsWithSeparatorsAndDots) {
  char path[_MAX_PATH];
  // The colon, the separator and the dot are added where the parts lack them. The next call
  // already has both and must not get them twice.
  _makepath(path, "C", "\\maps", "wood", "tga");
  EXPECT_STREQ(path, "C:\\maps\\wood.tga");
  _makepath(path, "", "\\maps\\", "wood", ".tga");
  EXPECT_STREQ(path, "\\maps\\wood.tga");
  _makepath(path, nullptr, nullptr, "wood", "");
  EXPECT_STREQ(path, "wood");
  const std::string longName(400, 'n');
  _makepath(path, "C", "\\", longName.c_str(), "tga");
  EXPECT_EQ(std::string(path).size(), _MAX_PATH - 1u);
}

class CrtFullPathTest : public platform::testing::DriveTest {};

TEST_F(CrtFullPathTest, ResolvesAgainstTheCurrentDirectoryAndRespectsTheSize) {
  char out[_MAX_PATH];
  ASSERT_NE(_fullpath(out, "a\\..\\b.txt", sizeof out), nullptr);
  EXPECT_STREQ(out, "D:\\b.txt");
  // "D:\b.txt" has eight characters and needs nine bytes with its null, so a size of 8 fails and 9
  // is enough.
  EXPECT_EQ(_fullpath(out, "b.txt", 8), nullptr);
  EXPECT_NE(_fullpath(out, "b.txt", 9), nullptr);
}

}  // namespace
