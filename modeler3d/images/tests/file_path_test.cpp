/*
 * Checks how FilePath takes a Windows path apart, puts it together again within a given buffer
 * size, and acts on the file it names. The fixture maps drive M: to a scratch folder and makes its
 * maps folder current, so that drive paths can be compared with real files under root_. Many tests
 * call Set several times on one object on purpose, since parts missing from a text keep their
 * earlier values. The last test does the same for numbered frame files.
 */
#include <gtest/gtest.h>

#include <platform/paths.h>

#include <filesystem>
#include <string>

#include "images/file_path.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Maps M: to a scratch folder holding "maps\", the current directory.
class FilePathOnDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current directory belongs to the whole process, so it is saved before anything changes
    // and put back in TearDown.
    saved_ = fs::current_path();
    root_ = ScratchPath("file_path_test");
    fs::remove_all(root_);
    fs::create_directories(root_ + "/maps");
    platform::SetDriveRoot('M', root_);
    fs::current_path(root_ + "/maps");
  }
  void TearDown() override {
    // This comes first because the current directory lies inside the tree removed below.
    fs::current_path(saved_);
    platform::SetDriveRoot('M', "");
    fs::remove_all(root_);
  }
  std::string root_;
  fs::path saved_;
};

std::string Full(const FilePath& path) {
  char out[400];
  // A refusal becomes ordinary text, so a comparison fails with a readable message instead of
  // using a null pointer.
  return path.GetFullPath(out, sizeof out) ? out : "(null)";
}

TEST_F(FilePathOnDriveTest, SetReplacesOnlyThePartsTheTextHolds) {
  FilePath path;
  ASSERT_NE(path.Set("c:\\maps\\wood.tga"), nullptr);
  EXPECT_EQ(path.drive, 'C');
  // A bare name replaces only the name: drive, directory and the extension .tga stay from the call
  // before.
  ASSERT_NE(path.Set("stone"), nullptr);
  EXPECT_EQ(Full(path), "C:\\maps\\stone.tga");

  // A text without a file name is refused as a whole; even its drive and directory are not taken
  // over.
  EXPECT_EQ(path.Set("D:\\other\\"), nullptr);
  EXPECT_EQ(Full(path), "C:\\maps\\stone.tga");

  ASSERT_NE(path.Set("open \"C:\\a b\\pic.gif\" and more words"), nullptr);
  EXPECT_EQ(Full(path), "C:\\a b\\pic.gif");

  // The extension keeps five characters, and Extension() gives them without the dot.
  ASSERT_NE(path.Set("x.abcdefgh"), nullptr);
  EXPECT_EQ(path.Extension(), "abcde");
  EXPECT_EQ(Full(path), "C:\\a b\\x.abcde");
}

TEST_F(FilePathOnDriveTest, OverlongTextsAreCutWithinTheFields) {
  FilePath path;
  const std::string longText = "C:\\" + std::string(300, 'd') + "\\" + std::string(300, 'n') + ".tga";
  ASSERT_NE(path.Set(longText.c_str()), nullptr);
  // The text is cut before its second backslash, so the only directory left is the root and the
  // run of d's counts as the name, itself cut to 80.
  EXPECT_STREQ(path.directory, "\\");
  EXPECT_EQ(std::string(path.name), std::string(80, 'd'));
  const std::string longName = std::string(200, 'n') + ".tga";
  ASSERT_NE(path.Set(longName.c_str()), nullptr);
  EXPECT_EQ(std::string(path.name).size(), 80u);
  const std::string longDir = "C:\\" + std::string(240, 'd') + "\\" + std::string(10, 'n');
  ASSERT_NE(path.Set(longDir.c_str()), nullptr);
  char small[50];
  EXPECT_EQ(path.GetFullPath(small, sizeof small), nullptr);
  // Drive 2, directory 240 + 2 backslashes, name 10, and the 4 of .tga kept from the previous Set.
  EXPECT_EQ(Full(path).size(), 2 + 242 + 10 + 4u);
  EXPECT_EQ(path.Exists(), 0);
}

TEST_F(FilePathOnDriveTest, FullPathNeedsRoomForEveryPart) {
  FilePath path;
  path.Set("C:\\maps\\wood.tga");
  // The least size accepted is 18, while the text has 16 characters and a terminator. A refusal
  // empties the buffer.
  const int needed = 3 + 6 + 4 + 5;
  char out[64] = "junk";
  EXPECT_EQ(path.GetFullPath(out, needed - 1), nullptr);
  EXPECT_STREQ(out, "");
  EXPECT_NE(path.GetFullPath(out, needed), nullptr);
  EXPECT_EQ(path.GetFullPath(nullptr, 64), nullptr);
}

TEST_F(FilePathOnDriveTest, RelativePathIsTheBareNameInTheCurrentFolder) {
  FilePath path;
  path.Set("M:\\maps\\wood.tga");
  char out[100];
  ASSERT_NE(path.GetRelativePath(out, sizeof out), nullptr);
  EXPECT_STREQ(out, "wood.tga");
  // The folder is compared with the current one without regard to case; a path in another folder
  // comes back in full.
  path.Set("M:\\MAPS\\wood.tga");
  ASSERT_NE(path.GetRelativePath(out, sizeof out), nullptr);
  EXPECT_STREQ(out, "wood.tga");
  path.Set("M:\\other\\wood.tga");
  ASSERT_NE(path.GetRelativePath(out, sizeof out), nullptr);
  EXPECT_STREQ(out, "M:\\other\\wood.tga");
  EXPECT_EQ(path.GetRelativePath(out, 5), nullptr);
  EXPECT_STREQ(out, "");
}

TEST_F(FilePathOnDriveTest, DirectoryAndFileNameParts) {
  FilePath path;
  path.Set("M:\\maps\\wood.tga");
  char out[100];
  ASSERT_NE(path.GetDirectoryPath(out, sizeof out), nullptr);
  EXPECT_STREQ(out, "M:\\maps\\");
  ASSERT_NE(path.GetFileName(out, sizeof out), nullptr);
  EXPECT_STREQ(out, "wood.tga");
  char tight[8] = "keep";
  // Eight characters and the terminator need 9. Unlike GetFullPath, a refusal here leaves the
  // buffer as it was.
  EXPECT_EQ(path.GetFileName(tight, 4 + 3 + 2 - 1), nullptr);
  EXPECT_STREQ(tight, "keep");

  path.SetDirectory("sub\\");
  EXPECT_STREQ(path.directory, "\\maps\\sub\\");
  path.SetDirectory("..\\tex");
  EXPECT_STREQ(path.directory, "\\maps\\");
  path.SetDirectory("Q:\\abs\\");
  EXPECT_EQ(path.drive, 'Q');
  EXPECT_STREQ(path.directory, "\\abs\\");
}

TEST_F(FilePathOnDriveTest, TypeTable) {
  FilePath path;
  path.SetExtensionForType(6);
  EXPECT_EQ(path.Extension(), "TGA");
  EXPECT_EQ(path.GetTypeFromExtension(), 6);
  path.SetExtensionForType(99);
  EXPECT_EQ(path.Extension(), "???");
  EXPECT_EQ(path.GetTypeFromExtension(), 3);
  path.Set("a.tga");
  EXPECT_EQ(path.GetTypeFromExtension(), 0);
}

TEST_F(FilePathOnDriveTest, ExistsCanCreateAndDelete) {
  FilePath path;
  path.Set("M:\\maps\\keep.bin");
  WriteBytes(root_ + "/maps/keep.bin", {1, 2, 3});
  EXPECT_EQ(path.Exists(), 1);
  EXPECT_EQ(path.CanCreate(), 1);
  // The check for creating must leave the contents of an existing file alone and, as tested below,
  // leave no new file behind.
  EXPECT_EQ(ReadBytes(root_ + "/maps/keep.bin"), (std::vector<uint8_t>{1, 2, 3}));

  path.Set("fresh.bin");
  EXPECT_EQ(path.Exists(), 0);
  EXPECT_EQ(path.CanCreate(), 1);
  EXPECT_FALSE(fs::exists(root_ + "/maps/fresh.bin"));
  path.Set("M:\\no-such-folder\\x.bin");
  EXPECT_EQ(path.CanCreate(), 0);

  path.Set("M:\\maps\\keep.bin");
  EXPECT_EQ(path.DeleteFile(), 1);
  EXPECT_EQ(path.Exists(), 0);
  EXPECT_EQ(path.DeleteFile(), 0);
}

TEST_F(FilePathOnDriveTest, TempFileNameIsANewFile) {
  FilePath path;
  ASSERT_NE(path.SetTempFileName(nullptr), nullptr);
  // The name comes with a file already created on disk, so the test has to delete it.
  EXPECT_EQ(path.Exists(), 1);
  EXPECT_EQ(std::string(path.name).substr(0, 3), "TMP");
  path.DeleteFile();
}

TEST_F(FilePathOnDriveTest, NumberedFramesUseFourCharactersAndFourDigits) {
  FilePath base;
  base.Set("M:\\maps\\frame.tga");
  NumberedFilePath frames;
  frames.SetFrom(base);
  EXPECT_EQ(frames.number, 1);
  frames.number = 12;
  char out[100];
  ASSERT_NE(frames.GetFileName(out, sizeof out), nullptr);
  // The name is cut to four characters and the number padded to four digits: frame and 12 give
  // fram0012. With .tga and the terminator that takes 13, the smallest size accepted below.
  EXPECT_STREQ(out, "fram0012.tga");
  char tight[20] = "keep";
  EXPECT_EQ(frames.GetFileName(tight, 4 + 3 + 6 - 1), nullptr);
  EXPECT_STREQ(tight, "keep");
  ASSERT_NE(frames.GetFullPath(out, sizeof out), nullptr);
  EXPECT_STREQ(out, "M:\\maps\\fram0012.tga");
  EXPECT_EQ(frames.Exists(), 0);
  WriteBytes(root_ + "/maps/fram0012.tga", {0});
  EXPECT_EQ(frames.Exists(), 1);
}

}  // namespace
