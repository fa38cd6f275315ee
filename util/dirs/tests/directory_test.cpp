#include <platform/files.h>
#include <platform/paths.h>
#include <qndul50/dirs.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Drive Q: is a fresh scratch folder.
class DirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QND_TEST_TMP");
    root_ = fs::path(base ? base : "/tmp") / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_);
    platform::SetDriveRoot('Q', root_.string());
  }
  void TearDown() override {
    platform::SetDriveRoot('Q', "");
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST_F(DirectoryTest, CreatesWithParents) {
  bxCDirectory deep("Q:\\a\\b\\c");
  EXPECT_FALSE(bxCDirectory("Q:\\x\\y").Create(FALSE));
  EXPECT_TRUE(deep.Create(TRUE));
  EXPECT_TRUE(fs::is_directory(root_ / "a/b/c"));
  EXPECT_TRUE(deep.Exists());
}

TEST_F(DirectoryTest, ParentsAndChildren) {
  bxCDirectory folder("Q:\\top");
  auto parent = folder.GetParent(FALSE);
  CString path;
  parent->GetPath(path, FALSE);
  EXPECT_EQ(path, "Q:\\");
  auto child = bxCDirectory("Q:\\").GetChild("name", FALSE);
  child->GetPath(path, FALSE);
  EXPECT_EQ(path, "Q:\\name");
  EXPECT_EQ(folder.GetChild("missing", TRUE), nullptr);
}

TEST_F(DirectoryTest, RemoveWithForceDeletesReadOnlyFiles) {
  fs::create_directories(root_ / "gone/sub");
  std::ofstream(root_ / "gone/sub/file.txt") << "x";
  SetFileAttributesA("Q:\\gone\\sub\\file.txt", FILE_ATTRIBUTE_READONLY);
  bxCDirectory gone("Q:\\gone");
  EXPECT_TRUE(gone.Remove(TRUE));
  EXPECT_FALSE(fs::exists(root_ / "gone"));
}

TEST_F(DirectoryTest, RemovalNeverFollowsALinkOutOfTheTree) {
  fs::create_directories(root_ / "outside");
  std::ofstream(root_ / "outside/keep.txt") << "keep";
  fs::create_directories(root_ / "tree");
  fs::create_directory_symlink(root_ / "outside", root_ / "tree/link");
  std::ofstream(root_ / "target.txt") << "keep";
  fs::create_symlink(root_ / "target.txt", root_ / "tree/filelink");
  bxCDirectory tree("Q:\\tree");
  EXPECT_TRUE(tree.Remove(TRUE));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "tree")));
  EXPECT_TRUE(fs::exists(root_ / "outside/keep.txt"));
  EXPECT_TRUE(fs::exists(root_ / "target.txt"));
  // A link given as the folder itself is not removed through.
  fs::create_directory_symlink(root_ / "outside", root_ / "alias");
  EXPECT_FALSE(bxCDirectory("Q:\\alias").Remove(TRUE));
  EXPECT_TRUE(fs::exists(root_ / "outside/keep.txt"));
}

TEST_F(DirectoryTest, RenameAndCopy) {
  fs::create_directories(root_ / "src/inner");
  std::ofstream(root_ / "src/a.txt") << "a";
  std::ofstream(root_ / "src/inner/b.txt") << "b";
  bxCDirectory copy("Q:\\copy");
  ASSERT_TRUE(copy.Create(FALSE));
  EXPECT_TRUE(copy.CopyFrom(bxCDirectory("Q:\\src")));
  EXPECT_TRUE(fs::exists(root_ / "copy/inner/b.txt"));
  EXPECT_TRUE(copy.Rename("Q:\\moved"));
  CString path;
  copy.GetPath(path, TRUE);
  EXPECT_EQ(path, "Q:\\moved\\");
  EXPECT_TRUE(fs::exists(root_ / "moved/a.txt"));
}

TEST_F(DirectoryTest, RelativePathsAreNeverCreated) {
  bxCDirectory relative;
  relative.SetPath("Q:\\x");
  EXPECT_FALSE(relative.IsRelative());
  EXPECT_TRUE(bxCDirectory().IsRelative());
  BOOL removable = TRUE, longNames = FALSE;
  EXPECT_TRUE(bxCDirectory("Q:\\").GetVolumeInfo(&removable, &longNames));
  EXPECT_FALSE(removable);
  EXPECT_TRUE(longNames);
}

}  // namespace
