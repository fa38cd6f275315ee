// SHGetFileInfoA: attributes, names and icons by path and by item id list;
// the special folders.
#include "shell_fixture.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include "internal/host_path.h"

#include <filesystem>

namespace shelltest {
namespace {

class FileInfoTest : public ShellTest {};

// Gives 0xDEAD when the call fails, so that a failure differs from an item with no attributes.
DWORD Attributes(const char* path, UINT extra = 0, DWORD fileAttributes = 0) {
  SHFILEINFOA info{};
  if (!SHGetFileInfoA(path, fileAttributes, &info, sizeof info, SHGFI_ATTRIBUTES | extra)) return 0xDEAD;
  return info.dwAttributes;
}

TEST_F(FileInfoTest, AttributesOfFilesFoldersAndDrives) {
  const DWORD kind = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER | SFGAO_LINK;
  // The expected bits follow the fixture's tree: Docs holds Letters and Plans, Empty holds
  // nothing, and Linked leads to Music, which has no folders of its own.
  struct Case {
    const char* path;
    DWORD expected;
  } cases[] = {
      {"D:\\", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER},
      {"D:\\Docs", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER},
      {"d:/docs/", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER},
      {"D:\\Empty", SFGAO_FOLDER | SFGAO_FILESYSTEM},
      {"D:\\Docs\\report.txt", SFGAO_FILESYSTEM},
      {"D:\\Linked", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_LINK},
      {"D:\\Missing", 0xDEAD},
  };
  for (const Case& c : cases) {
    DWORD got = Attributes(c.path);
    // Only the four bits in kind are compared, so others may be set freely. The failure value
    // skips the mask, which would change it.
    EXPECT_EQ(got == 0xDEAD ? got : got & kind, c.expected) << c.path;
  }
  // Without asking the disk, the caller's attributes decide.
  EXPECT_EQ(Attributes("D:\\Missing", SHGFI_USEFILEATTRIBUTES, FILE_ATTRIBUTE_DIRECTORY) & SFGAO_FOLDER,
            DWORD{SFGAO_FOLDER});
  EXPECT_EQ(Attributes("D:\\x.txt", SHGFI_USEFILEATTRIBUTES, FILE_ATTRIBUTE_READONLY) & (SFGAO_FOLDER | SFGAO_READONLY),
            DWORD{SFGAO_READONLY});
}

TEST_F(FileInfoTest, ItemIdListsAnswerLikeTheirPaths) {
  for (const char* path : {"D:\\Docs", "D:\\Docs\\report.txt", "D:\\"}) {
    List pidl(ILCreateFromPathA(path));
    SHFILEINFOA info{};
    // With SHGFI_PIDL the first argument is an item id list passed through the string pointer
    // type, hence the cast.
    ASSERT_TRUE(SHGetFileInfoA(reinterpret_cast<LPCSTR>(pidl.get()), 0, &info, sizeof info,
                               SHGFI_PIDL | SHGFI_ATTRIBUTES));
    EXPECT_EQ(info.dwAttributes, Attributes(path)) << path;
  }
  // A damaged list is refused, not read past its end.
  LPMALLOC malloc = nullptr;
  SHGetMalloc(&malloc);
  auto* bad = static_cast<BYTE*>(malloc->Alloc(3));
  // The count reads low byte first as 0x7FFF, so the item claims 32767 bytes in a block of three.
  bad[0] = 0xFF, bad[1] = 0x7F, bad[2] = 'D';
  SHFILEINFOA info{};
  EXPECT_FALSE(SHGetFileInfoA(reinterpret_cast<LPCSTR>(bad), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_ATTRIBUTES));
  malloc->Free(bad);
}

TEST_F(FileInfoTest, NamesAndTypes) {
  struct Case {
    const char* path;
    const char* display;
    const char* type;
  } cases[] = {
      {"D:\\Docs", "Docs", "File Folder"},
      {"D:\\Docs\\report.txt", "report.txt", "TXT File"},
      {"D:\\notes", "notes", "File"},
      {"D:\\", "Local Disk (D:)", "Local Disk"},
  };
  for (const Case& c : cases) {
    SHFILEINFOA info{};
    ASSERT_TRUE(SHGetFileInfoA(c.path, 0, &info, sizeof info, SHGFI_DISPLAYNAME | SHGFI_TYPENAME)) << c.path;
    EXPECT_STREQ(info.szDisplayName, c.display);
    EXPECT_STREQ(info.szTypeName, c.type);
  }
  platform::SetDriveTypeOverride('D', DRIVE_CDROM);
  SHFILEINFOA info{};
  SHGetFileInfoA("D:\\", 0, &info, sizeof info, SHGFI_DISPLAYNAME);
  EXPECT_STREQ(info.szDisplayName, "CD Drive (D:)");
  // The override is not tied to this test's objects, so it is set back here to keep D: from
  // staying a CD drive for later tests.
  platform::SetDriveTypeOverride('D', DRIVE_UNKNOWN);
}

TEST_F(FileInfoTest, SystemImageListHoldsTheDrawnIcons) {
  SHFILEINFOA info{};
  // With SHGFI_SYSICONINDEX the return value is the image list itself, and the icon's place in it
  // comes back in info.iIcon.
  auto small = static_cast<HIMAGELIST>(
      SHGetFileInfoA("D:\\Docs", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  ASSERT_NE(small, 0u);
  // Kept aside because the later calls overwrite info.
  int folder = info.iIcon;
  // Pins the number of icons in the list; adding one means changing this count too.
  EXPECT_EQ(ImageList_GetImageCount(small), 4);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(small, &cx, &cy);
  EXPECT_EQ(cx, 16);
  auto large = static_cast<HIMAGELIST>(SHGetFileInfoA("D:\\Docs", 0, &info, sizeof info, SHGFI_SYSICONINDEX));
  ImageList_GetIconSize(large, &cx, &cy);
  EXPECT_EQ(cx, 32);
  SHGetFileInfoA("D:\\Docs", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_OPENICON);
  // The folder's index came from the small list and this one from the large, so the comparison
  // relies on both lists numbering their icons alike.
  EXPECT_NE(info.iIcon, folder);
  SHGetFileInfoA("D:\\Docs\\report.txt", 0, &info, sizeof info, SHGFI_SYSICONINDEX);
  EXPECT_NE(info.iIcon, folder);
  // An icon handle is given only where the image list can make one; never success without it.
  info.hIcon = 0;
  DWORD_PTR answered = SHGetFileInfoA("D:\\", 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON);
  // Holds the return value and the handle to each other, whichever way the call went: both set or
  // both zero.
  EXPECT_EQ(answered != 0, info.hIcon != 0);
  if (info.hIcon) DestroyIcon(info.hIcon);
}

TEST_F(FileInfoTest, BadArgumentsAreRefused) {
  SHFILEINFOA info{};
  EXPECT_EQ(SHGetFileInfoA(nullptr, 0, &info, sizeof info, SHGFI_ATTRIBUTES), 0u);
  // Four bytes is less than the structure needs, so the stated size has to be checked before
  // anything is filled in.
  EXPECT_EQ(SHGetFileInfoA("D:\\Docs", 0, &info, 4, SHGFI_ATTRIBUTES), 0u);
  EXPECT_EQ(SHGetFileInfoA("", 0, &info, sizeof info, SHGFI_ATTRIBUTES), 0u);
}

TEST_F(FileInfoTest, SpecialFolders) {
  char path[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPathA(0, path, CSIDL_APPDATA, TRUE));
  EXPECT_TRUE(std::filesystem::is_directory(platform::HostPath(path))) << path;
  // The test needs this variable in its environment and fails without it.
  const char* config = std::getenv("QND_CONFIG_DIR");
  ASSERT_NE(config, nullptr);
  // A search from the end limited to position 0 is a prefix test: the application data folder has
  // to lie under the configuration folder.
  EXPECT_EQ(platform::HostPath(path).rfind(std::filesystem::path(config).lexically_normal().string(), 0), 0u);
  EXPECT_TRUE(SHGetSpecialFolderPathA(0, path, CSIDL_PERSONAL, FALSE));
  EXPECT_TRUE(SHGetSpecialFolderPathA(0, path, CSIDL_RECENT, TRUE));
  EXPECT_FALSE(SHGetSpecialFolderPathA(0, path, 0x7F, FALSE));

  LPITEMIDLIST desktop = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(0, CSIDL_DESKTOP, &desktop), S_OK);
  // The desktop is the empty list, nothing but its two-byte zero terminator.
  EXPECT_EQ(ILGetSize(desktop), 2u);
  ILFree(desktop);
  LPITEMIDLIST personal = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(0, CSIDL_PERSONAL, &personal), S_OK);
  SHGetSpecialFolderPathA(0, path, CSIDL_PERSONAL, FALSE);
  EXPECT_EQ(PathOf(personal), path);
  ILFree(personal);
  EXPECT_EQ(SHGetSpecialFolderLocation(0, 0x7F, &personal), E_INVALIDARG);
  // The pointer still held the list freed above, so null here shows that the failing call clears
  // its output.
  EXPECT_EQ(personal, nullptr);
}

}  // namespace
}  // namespace shelltest
