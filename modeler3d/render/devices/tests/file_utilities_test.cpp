/*
 * Checks the file helpers by making real files in a temporary folder and comparing the answers for
 * files, folders and missing paths. The fixture creates the folder before each test and removes it
 * with its contents afterwards, so tests share no files. Sizes, attributes, temporary names and
 * free space are asked through C strings, which the tests build with Path().
 */
#include <gtest/gtest.h>

#include <platform/files.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "render/devices/file_utilities.h"

namespace {

class FileUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("qnd-fileutil-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Path(const char* name) const { return (folder / name).string(); }
  std::filesystem::path folder;
};

TEST_F(FileUtilitiesTest, ExistenceAndFolders) {
  const std::string file = Path("a.bin");
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // checks run.
  std::ofstream(file) << "abc";
  EXPECT_TRUE(FileExists(file.c_str()));
  EXPECT_FALSE(IsDirectory(file.c_str()));
  EXPECT_TRUE(FileExists(folder.string().c_str())) << "a folder exists";
  EXPECT_TRUE(IsDirectory(folder.string().c_str()));
  const std::string missing = Path("missing");
  EXPECT_FALSE(FileExists(missing.c_str()));
  EXPECT_FALSE(IsDirectory(missing.c_str()));
}

TEST_F(FileUtilitiesTest, SizesAnswerAtMostTheLargestPositiveInt) {
  const std::string small = Path("small.bin");
  std::ofstream(small) << "hello";
  EXPECT_EQ(GetFileSizeOf(small.c_str()), 5);
  // A missing file answers 0 just as an empty one does, so the size alone cannot tell them apart.
  EXPECT_EQ(GetFileSizeOf(Path("missing").c_str()), 0);
  const std::string large = Path("large.bin");
  // The braces matter: with parentheses this would declare a variable named large instead of
  // creating the file.
  std::ofstream{large};
  std::filesystem::resize_file(large, 0x1'0000'0005ull);  // sparse: wraps to 5 in 32 bits
  EXPECT_EQ(GetFileSizeOf(large.c_str()), 0x7FFFFFFF);
}

TEST_F(FileUtilitiesTest, HiddenFlagKeepsTheOtherAttributes) {
  const std::string file = Path("h.txt");
  std::ofstream(file) << "x";
  // Read-only is set first so that a call which overwrote the attributes instead of merging them
  // would show below.
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  // The host keeps no hidden flag (a leading dot is the hidden form); read-only survives.
  for (int hidden : {1, 0}) {
    ASSERT_TRUE(SetFileHidden(file.c_str(), hidden));
    EXPECT_TRUE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY) << hidden;
  }
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(SetFileHidden(Path("missing").c_str(), 1));
}

TEST_F(FileUtilitiesTest, TemporaryNamesAndFreeSpace) {
  char name[MAX_PATH] = {};
  ASSERT_NE(CreateTempFileName(folder.string().c_str(), "mov", name), 0);
  EXPECT_TRUE(FileExists(name));
  EXPECT_EQ(GetFileSizeOf(name), 0);
  char temp[MAX_PATH] = {};
  EXPECT_GT(GetTempFolder(temp, MAX_PATH), 0);
  EXPECT_TRUE(IsDirectory(temp));
  char current[MAX_PATH] = {};
  EXPECT_GT(GetCurrentFolder(current, MAX_PATH), 0);
  const int free = GetFreeDiskSpaceOfDrive('C');
  EXPECT_GT(free, 0);
  EXPECT_LE(free, 0x7FFFFFFF);
  // A folder that does not exist answers -1, which keeps it distinct from a full drive's 0.
  EXPECT_EQ(GetFreeDiskSpace(Path("missing\\").c_str()), -1);
}

}  // namespace
