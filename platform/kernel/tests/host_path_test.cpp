#include "internal/host_path.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Maps D: to a scratch folder and makes D:\work the current directory.
class HostPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_cwd_ = fs::current_path();
    fs::create_directories(scratch_.path() / "work");
    SetDriveRoot('D', scratch_.host());
    fs::current_path(scratch_.path() / "work");
  }
  void TearDown() override {
    fs::current_path(saved_cwd_);
    SetDriveRoot('D', "");
    SetDriveRoot('C', "/");
  }
  void touch(const std::string& relative) {
    fs::create_directories((scratch_.path() / relative).parent_path());
    std::ofstream(scratch_.path() / relative) << "x";
  }

  testing::ScratchDir scratch_;
  fs::path saved_cwd_;
};

struct FullCase {
  const char* in;
  const char* out;
};

TEST_F(HostPathTest, FullPathsResolveAgainstCurrentDirectory) {
  const FullCase cases[] = {
      {"D:\\a\\b", "D:\\a\\b"},
      {"d:/a/b", "D:\\a\\b"},
      {"D:\\a\\..\\b", "D:\\b"},
      {"D:\\..\\..\\x", "D:\\x"},
      {"x\\y", "D:\\work\\x\\y"},
      {".\\x\\.\\y", "D:\\work\\x\\y"},
      {"..", "D:\\"},
      {"\\x", "D:\\x"},
      {"D:x", "D:\\work\\x"},
      {"C:x", "C:\\x"},
      {"D:", "D:\\work"},
      {"D:\\a\\", "D:\\a\\"},
      {"D:\\a\\name.  ", "D:\\a\\name"},
      {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
      {"\\\\server\\share\\..\\..", "\\\\server\\share\\"},
      {"\\\\?\\D:\\a", "D:\\a"},
      {"\\\\server\\.\\x", ""},
      {"\\\\..\\share", ""},
      {"", ""},
  };
  for (const FullCase& c : cases) EXPECT_EQ(FullWindowsPath(c.in), c.out) << c.in;
}

TEST_F(HostPathTest, DrivesMapToTheirRoots) {
  EXPECT_EQ(HostPath("D:\\x\\y.txt"), scratch_.host("x/y.txt"));
  EXPECT_EQ(HostPath("D:/x/y.txt"), scratch_.host("x/y.txt"));
  EXPECT_EQ(HostPath("C:\\etc\\hostname"), "/etc/hostname");
  EXPECT_EQ(HostPath("D:\\"), scratch_.host());
  EXPECT_EQ(HostPath("rel.txt"), scratch_.host("work/rel.txt"));
  EXPECT_EQ(HostPath("E:\\x"), "");
  EXPECT_EQ(HostPath("\\\\server\\share\\x"), "");
  EXPECT_EQ(HostPath("D:\\..\\..\\etc"), scratch_.host("etc")) << "never above the drive's root";
}

TEST_F(HostPathTest, MissingNamesMatchWithoutRegardToCase) {
  touch("Dir/File.TXT");
  EXPECT_EQ(HostPath("D:\\dir\\file.txt"), scratch_.host("Dir/File.TXT"));
  EXPECT_EQ(HostPath("D:\\DIR\\new\\x.txt"), scratch_.host("Dir/new/x.txt"));
  EXPECT_EQ(HostPath("D:\\Dir\\file.txt"), scratch_.host("Dir/File.TXT")) << "an exact folder, a folded name";
  EXPECT_EQ(HostPath("D:\\Dir\\File.TXT"), scratch_.host("Dir/File.TXT"));
  touch("abc");
  touch("ABC");
  EXPECT_EQ(HostPath("D:\\ABC"), scratch_.host("ABC")) << "an exact name wins";
  EXPECT_EQ(HostPath("D:\\Abc"), scratch_.host("ABC")) << "the smallest folded match";
}

// A folder looked in once keeps answering as its names come and go.
TEST_F(HostPathTest, NamesMadeAndRemovedLaterAreSeen) {
  touch("List/First.txt");
  EXPECT_EQ(HostPath("D:\\list\\missing.txt"), scratch_.host("List/missing.txt"));
  for (int i = 0; i < 50; ++i) touch("List/Made" + std::to_string(i) + ".TXT");
  EXPECT_EQ(HostPath("D:\\list\\made7.txt"), scratch_.host("List/Made7.TXT"));
  EXPECT_EQ(HostPath("D:\\list\\MADE49.txt"), scratch_.host("List/Made49.TXT"));
  fs::rename(scratch_.path() / "List/Made7.TXT", scratch_.path() / "List/Moved.Txt");
  EXPECT_EQ(HostPath("D:\\list\\made7.txt"), scratch_.host("List/made7.txt"));
  EXPECT_EQ(HostPath("D:\\list\\moved.txt"), scratch_.host("List/Moved.Txt"));
  touch("List/MOVED.TXT");
  EXPECT_EQ(HostPath("D:\\list\\Moved.txt"), scratch_.host("List/MOVED.TXT")) << "the smallest folded match";
  fs::remove(scratch_.path() / "List/MOVED.TXT");
  EXPECT_EQ(HostPath("D:\\list\\Moved.txt"), scratch_.host("List/Moved.Txt"));
  // A folder removed and made again is read again.
  fs::remove_all(scratch_.path() / "List");
  touch("List/Again.txt");
  EXPECT_EQ(HostPath("D:\\list\\again.TXT"), scratch_.host("List/Again.txt"));
  EXPECT_EQ(HostPath("D:\\list\\first.txt"), scratch_.host("List/first.txt"));
}

TEST_F(HostPathTest, AnsiNamesBecomeUtf8OnTheHost) {
  touch("caf\xC3\xA9.txt");
  EXPECT_EQ(HostPath("D:\\caf\xE9.txt"), scratch_.host("caf\xC3\xA9.txt"));
  EXPECT_EQ(HostPath("D:\\CAF\xC9.TXT"), scratch_.host("caf\xC3\xA9.txt"));
  EXPECT_EQ(WindowsPath(scratch_.host("caf\xC3\xA9.txt")), "D:\\caf\xE9.txt");
}

TEST_F(HostPathTest, HostPathsTakeTheLongestMatchingDrive) {
  EXPECT_EQ(WindowsPath(scratch_.host("x/y")), "D:\\x\\y");
  EXPECT_EQ(WindowsPath(scratch_.host()), "D:\\");
  EXPECT_EQ(WindowsPath("/usr/lib"), "C:\\usr\\lib");
  EXPECT_EQ(WindowsPath("/"), "C:\\");
  EXPECT_EQ(WindowsPath("sub/f"), "D:\\work\\sub\\f");
  EXPECT_EQ(CurrentWindowsDirectory(), "D:\\work");
  SetDriveRoot('C', "");
  EXPECT_EQ(WindowsPath("/usr/lib"), "");
  EXPECT_EQ(DriveRoot('c'), "");
}

TEST_F(HostPathTest, DriveRootsAreNormalized) {
  SetDriveRoot('e', scratch_.host() + "/work/../");
  EXPECT_EQ(DriveRoot('E'), scratch_.host());
  SetDriveRoot('E', "");
  EXPECT_EQ(DriveRoot('E'), "");
  EXPECT_EQ(DriveRoot('?'), "");
}

}  // namespace
}  // namespace platform
