#include <platform/paths.h>
#include <platform/registry.h>
#include <qndul50/strclass.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct PartsRow {
  const char* path;
  const char* drive;
  const char* directory;
  const char* folder;
  const char* name;
  const char* title;
  const char* extension;
};

TEST(bxCPathTest, Parts) {
  const PartsRow rows[] = {
      {"C:\\dir\\sub\\file.txt", "C:", "\\dir\\sub\\", "C:\\dir\\sub", "file.txt", "file", "txt"},
      // No separator: no file name, so no title or extension either.
      {"file.txt", "", "", "", "", "", ""},
      {"C:file.txt", "C:", "", "C:", "", "", ""},
      {"dir\\file.tar.gz", "", "dir\\", "dir", "file.tar.gz", "file.tar", "gz"},
      // A dot in a directory name is no extension.
      {"C:\\my.dir\\file", "C:", "\\my.dir\\", "C:\\my.dir", "file", "file", ""},
      {"C:/my.dir/sub/", "C:", "/my.dir/sub/", "C:/my.dir/sub", "", "", ""},
      // A trailing separator leaves the name empty.
      {"C:\\my.dir\\", "C:", "\\my.dir\\", "C:\\my.dir", "", "", ""},
      {"C:\\", "C:", "\\", "C:\\", "", "", ""},
      {"C:\\home\\.profile", "C:", "\\home\\", "C:\\home", ".profile", "", "profile"},
      {"C:\\dir\\file.", "C:", "\\dir\\", "C:\\dir", "file.", "file", ""},
  };
  for (const PartsRow& row : rows) {
    bxCPath p(row.path);
    EXPECT_EQ(p.GetDrive(), row.drive) << row.path;
    EXPECT_EQ(p.GetDirectory(), row.directory) << row.path;
    EXPECT_EQ(p.GetFolderPath(), row.folder) << row.path;
    EXPECT_EQ(p.GetFileName(), row.name) << row.path;
    EXPECT_EQ(p.GetFileTitle(), row.title) << row.path;
    EXPECT_EQ(p.GetExtension(), row.extension) << row.path;
    CString drive, directory, title, extension;
    p.GetParts(&drive, &directory, &title, &extension);
    EXPECT_EQ(drive, row.drive) << row.path;
    EXPECT_EQ(directory, row.directory) << row.path;
    EXPECT_EQ(title, row.title) << row.path;
    EXPECT_EQ(extension, row.extension) << row.path;
  }
  bxCPath p("C:\\dir\\sub\\file.txt");
  EXPECT_EQ(p.GetDriveIndex(), 2);
  EXPECT_EQ(p.GetRoot(), "C:\\");
  EXPECT_TRUE(p.HasExtension("TXT"));
  EXPECT_FALSE(bxCPath("file.txt").HasExtension("txt"));
  EXPECT_TRUE(p.IsValid(FALSE));
  EXPECT_FALSE(p.IsRelative());
  EXPECT_TRUE(p == "c:\\DIR\\sub\\FILE.txt");
  EXPECT_TRUE(bxCPath("dir\\file").IsRelative());
  EXPECT_FALSE(bxCPath("C:").IsValid(FALSE));
}

TEST(bxCPathTest, SettersKeepABareName) {
  bxCPath p("file.txt");
  p.SetExtension("doc");
  EXPECT_EQ(p.GetPath(), "file.doc");
  p.SetDirectory("dir");
  EXPECT_EQ(p.GetPath(), "\\dir\\file.doc");
  EXPECT_EQ(p.GetFileTitle(), "file");
}

TEST(bxCPathTest, Setters) {
  bxCPath p("C:\\dir\\file.txt");
  p.SetExtension(".doc");
  EXPECT_EQ(p.GetPath(), "C:\\dir\\file.doc");
  p.SetExtension("doc");
  EXPECT_EQ(p.GetPath(), "C:\\dir\\file.doc");
  p.SetExtension("");
  EXPECT_EQ(p.GetPath(), "C:\\dir\\file");
  p.SetFileTitle("D:\\other\\name.bmp");
  EXPECT_EQ(p.GetPath(), "C:\\dir\\name");
  p.SetFileName("new.qsd");
  EXPECT_EQ(p.GetPath(), "C:\\dir\\new.qsd");
  p.SetDirectory("a\\b");
  EXPECT_EQ(p.GetPath(), "C:\\a\\b\\new.qsd");
  p.SetDriveIndex(4);
  EXPECT_EQ(p.GetPath(), "E:\\a\\b\\new.qsd");
  p.SetParts(nullptr, nullptr, "t", "x");
  EXPECT_EQ(p.GetPath(), "E:\\a\\b\\t.x");
}

TEST(bxCPathTest, AbsoluteAndRelative) {
  bxCPath p("..\\x\\f.txt");
  EXPECT_EQ(p.MakeAbsolute("C:\\one\\two"), TRUE);
  EXPECT_EQ(p.GetPath(), "C:\\one\\x\\f.txt");
  bxCPath q("f.txt");
  q.MakeAbsolute("C:\\one\\two\\");
  EXPECT_EQ(q.GetPath(), "C:\\one\\two\\f.txt");
  bxCPath r("\\root.txt");
  r.MakeAbsolute("D:\\x");
  EXPECT_EQ(r.GetPath(), "D:\\root.txt");
  bxCPath empty;
  EXPECT_EQ(empty.MakeAbsolute("C:\\"), -1);

  bxCPath s("C:\\one\\x\\f.txt");
  EXPECT_EQ(s.MakeRelative("C:\\one\\two"), TRUE);
  EXPECT_EQ(s.GetPath(), "..\\x\\f.txt");
  bxCPath other("D:\\f.txt");
  EXPECT_NE(other.MakeRelative("C:\\one"), TRUE);
}

class MappedDrive : public testing::Test {
 protected:
  void SetUp() override {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Network\\Persistent\\N", &key), ERROR_SUCCESS);
    const char remote[] = "\\\\server\\share";
    RegSetValueExA(key, "RemotePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(remote), sizeof remote);
    RegCloseKey(key);
    platform::SetDriveTypeOverride('N', DRIVE_REMOTE);
  }
  void TearDown() override { platform::SetDriveTypeOverride('N', DRIVE_UNKNOWN); }
};

TEST_F(MappedDrive, NetworkPathsOfAMappedDrive) {
  bxCPath p("\\\\server\\share\\dir\\f.txt");
  EXPECT_TRUE(p.IsUNC());
  EXPECT_EQ(p.GetDrive(), "N:");
  EXPECT_EQ(p.GetServerShare(), "\\\\server\\share");
  EXPECT_EQ(p.GetDirectory(), "\\dir\\");
  EXPECT_EQ(p.GetDrivePath(), "N:\\dir\\f.txt");
  EXPECT_TRUE(p.IsValid(FALSE));
  EXPECT_EQ(p.MakeDrivePath(), TRUE);
  EXPECT_EQ(p.GetPath(), "N:\\dir\\f.txt");
  EXPECT_TRUE(p.MakeUNCPath());
  EXPECT_EQ(p.GetPath(), "\\\\server\\share\\dir\\f.txt");
  int prefix = 0, drive = 0;
  EXPECT_TRUE(bxCPath::GetUNCInfo("\\\\SERVER\\share\\x", &prefix, &drive));
  EXPECT_EQ(prefix, 15);
  EXPECT_EQ(drive, 'N' - 'A');
}

TEST_F(MappedDrive, UnmappedSharesAreNotNetworkPathsOfADrive) {
  bxCPath p("\\\\server\\other\\f.txt");
  EXPECT_FALSE(p.IsUNC());
  EXPECT_EQ(p.GetDrive(), "");
  bxCPath longer("\\\\server\\share2\\f.txt");
  EXPECT_FALSE(longer.IsUNC());
  EXPECT_EQ(p.MakeDrivePath(), -1);
}

}  // namespace
