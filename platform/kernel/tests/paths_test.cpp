/*
 * Checks the path, current directory, temporary file, volume and drive calls on a D: drive that
 * the fixture maps to a host folder. Files are often made or inspected on the host side and
 * addressed in Windows form through the calls, so both views must agree. The calls that fill a
 * path buffer share a convention: the length without the terminator on success, the size needed
 * with it when the buffer is too small. TMPDIR, the clock source and the drive overrides affect
 * the whole process, so they are undone after use.
 */
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include "drive_fixture.h"
#include "internal/host_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::testing::DriveTest;

class PathsTest : public DriveTest {};

// One row of the table: the path given, the full path expected, and where its last component
// starts. In D:\work\name.txt the name starts at offset 8.
struct FullPathCase {
  const char* in;
  const char* out;
  int file_part;  // offset of the file part, -1 for none
};

TEST_F(PathsTest, FullPathNameAndFilePart) {
  fs::create_directory(host("work"));
  // The relative rows below are resolved against this folder: "..\x\y.bmp" climbs out of D:\work
  // and becomes D:\x\y.bmp.
  ASSERT_TRUE(SetCurrentDirectoryA("D:\\work"));
  // A path that ends in a separator has no file part. Forward and doubled slashes become single
  // backslashes and the drive letter is raised to upper case, while the two leading backslashes of
  // a share name stay.
  const FullPathCase cases[] = {
      {"name.txt", "D:\\work\\name.txt", 8},
      {"..\\x\\y.bmp", "D:\\x\\y.bmp", 5},
      {"D:\\a\\b\\", "D:\\a\\b\\", -1},
      {"C:\\", "C:\\", -1},
      {"d:/a//b", "D:\\a\\b", 5},
      {"\\\\srv\\share\\f.txt", "\\\\srv\\share\\f.txt", 12},
  };
  for (const FullPathCase& c : cases) {
    char buffer[MAX_PATH];
    // Starts as a wrong, non-null pointer, so a null result proves that the call wrote it.
    LPSTR part = buffer + 1;
    DWORD n = GetFullPathNameA(c.in, sizeof buffer, buffer, &part);
    EXPECT_EQ(n, std::strlen(c.out)) << c.in;
    EXPECT_STREQ(buffer, c.out);
    EXPECT_EQ(part, c.file_part < 0 ? nullptr : buffer + c.file_part) << c.in;
  }
  char small[4];
  // The full path has 16 characters, so the answer is 17 with the terminator.
  EXPECT_EQ(GetFullPathNameA("name.txt", sizeof small, small, nullptr), std::strlen("D:\\work\\name.txt") + 1)
      << "too small a buffer gets the size needed";
  EXPECT_EQ(GetFullPathNameA("", sizeof small, small, nullptr), 0u);
}

TEST_F(PathsTest, CurrentDirectory) {
  fs::create_directory(host("Sub"));
  write("file.txt", "x");
  // The folder is called "Sub" on disk; it is found under another case, and the calls below report
  // the spelling on disk.
  EXPECT_TRUE(SetCurrentDirectoryA("D:\\sub"));
  char buffer[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 6u);
  EXPECT_STREQ(buffer, "D:\\Sub");
  EXPECT_EQ(GetCurrentDirectoryA(3, buffer), 7u);
  // The host's own current directory moves along, so host file calls with relative paths see the
  // same folder.
  EXPECT_EQ(fs::current_path(), fs::path(host("Sub")));

  // Three failures with three codes: a file where a folder is needed, a missing folder on a known
  // drive, and an unknown drive.
  EXPECT_FALSE(SetCurrentDirectoryA("D:\\file.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(SetCurrentDirectoryA("D:\\none"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(SetCurrentDirectoryA("Q:\\"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// Points TMPDIR at a folder for one test.
class TempDirTest : public DriveTest {
 protected:
  // The base fixture goes first because host() is used below. The old value is copied into a
  // string, since setenv may invalidate the pointer getenv returned.
  void SetUp() override {
    DriveTest::SetUp();
    const char* old = std::getenv("TMPDIR");
    saved_ = old ? old : "";
    had_ = old != nullptr;
    fs::create_directory(host("tmp"));
    setenv("TMPDIR", host("tmp").c_str(), 1);
  }
  void TearDown() override {
    if (had_)
      setenv("TMPDIR", saved_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    // Detaches the virtual clock a test may have installed, so that later tests do not run on it.
    platform::SetClockSource(nullptr);
    DriveTest::TearDown();
  }
  std::string saved_;
  // Tells a variable that was unset from one set to an empty string; saved_ is empty in both
  // cases.
  bool had_ = false;
};

TEST_F(TempDirTest, TempPathEndsInASeparator) {
  char buffer[MAX_PATH];
  EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 7u);
  EXPECT_STREQ(buffer, "D:\\tmp\\");
  EXPECT_EQ(GetTempPathA(2, buffer), 8u);
}

TEST_F(TempDirTest, TempFileNamesAreCreatedExclusively) {
  char name[MAX_PATH];
  // The number 0 asks the call to choose one and create the file. Just the first three letters of
  // the prefix are used, so "prefix" gives "pre".
  UINT first = GetTempFileNameA("D:\\tmp", "prefix", 0, name);
  ASSERT_NE(first, 0u);
  std::string made = name;
  ASSERT_EQ(made.rfind("D:\\tmp\\pre", 0), 0u) << made;
  // Ten characters of folder and prefix plus four of extension make 14, so a longer name has at
  // least one digit between them.
  ASSERT_GT(made.size(), 14u);
  std::string digits = made.substr(10, made.size() - 14);
  EXPECT_EQ(made.substr(made.size() - 4), ".tmp");
  EXPECT_TRUE(digits.size() >= 1 && digits.size() <= 4 && digits.find_first_not_of("0123456789ABCDEF") == std::string::npos)
      << made;
  EXPECT_EQ(GetFileAttributesA(name), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL)) << "the file is made";
  // The new file is open to its owner alone; group and others get no access.
  EXPECT_EQ(fs::status(platform::HostPath(name)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  char second[MAX_PATH];
  // A trailing separator on the folder is accepted, and the number differs because the first file
  // still exists.
  EXPECT_NE(GetTempFileNameA("D:\\tmp\\", "pre", 0, second), first);
  EXPECT_STRNE(name, second);

  // The number is written in upper-case hexadecimal without padding, so 0x1A appears as "1A".
  EXPECT_EQ(GetTempFileNameA("D:\\tmp", "ab", 0x1A, name), 0x1Au);
  EXPECT_STREQ(name, "D:\\tmp\\ab1A.tmp");
  EXPECT_FALSE(exists("tmp/ab1A.tmp")) << "a given number only makes the name";

  EXPECT_EQ(GetTempFileNameA("D:\\none", "x", 0, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(TempDirTest, TempFileNamesNeverFollowAPlantedLink) {
  // The low word 0x1234 made odd is 0x1235. That name and 1236 are both taken by links, so the
  // third try, 0x1237, is the first free one.
  auto clock = std::make_shared<platform::VirtualClock>(0x1234);
  platform::SetClockSource(clock);
  // The first number tried is the clock's low word, made odd.
  write("outside.txt", "untouched");
  fs::create_symlink(host("outside.txt"), host("tmp/lnk1235.tmp"));
  // The target does not exist, so a check that follows links would take this name for free, and
  // creating through it would make nowhere.txt.
  fs::create_symlink(host("nowhere.txt"), host("tmp/lnk1236.tmp"));
  char name[MAX_PATH];
  EXPECT_EQ(GetTempFileNameA("D:\\tmp", "lnk", 0, name), 0x1237u);
  EXPECT_STREQ(name, "D:\\tmp\\lnk1237.tmp");
  EXPECT_EQ(read("outside.txt"), "untouched");
  EXPECT_FALSE(exists("nowhere.txt")) << "a dangling link is not followed either";
}

TEST_F(PathsTest, VolumeInformation) {
  // The serial starts at 7 so that the 0 checked below must have been written by the call.
  DWORD longest = 0, serial = 7, flags = 7;
  char name[8], system[8];
  ASSERT_TRUE(GetVolumeInformationA("D:\\", name, sizeof name, &serial, &longest, &flags, system, sizeof system));
  EXPECT_STREQ(name, "D");
  EXPECT_STREQ(system, "NTFS");
  EXPECT_EQ(serial, 0u);
  EXPECT_GE(longest, 255u) << "the host's own limit";
  // The drive letter is accepted in either case, and a length of 0 takes the override away again.
  platform::SetNameLengthOverride('d', 12);
  ASSERT_TRUE(GetVolumeInformationA("D:\\", nullptr, 0, nullptr, &longest, nullptr, nullptr, 0));
  EXPECT_EQ(longest, 12u);
  platform::SetNameLengthOverride('D', 0);
  ASSERT_TRUE(GetVolumeInformationA("D:\\", nullptr, 0, nullptr, &longest, nullptr, nullptr, 0));
  EXPECT_GE(longest, 255u);
  EXPECT_FALSE(GetVolumeInformationA("Q:\\", nullptr, 0, nullptr, &longest, nullptr, nullptr, 0));
}

TEST_F(PathsTest, DriveTypesAndOverrides) {
  EXPECT_EQ(GetDriveTypeA("D:\\"), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA("d:"), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA(nullptr), static_cast<UINT>(DRIVE_FIXED)) << "the current directory's drive";
  // Only a root is a drive here: a path with a folder behind the root gets the same answer as an
  // unknown drive.
  EXPECT_EQ(GetDriveTypeA("D:\\sub\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  EXPECT_EQ(GetDriveTypeA("Q:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  // One bit per letter counted from A, so Q is bit 16.
  EXPECT_FALSE(GetLogicalDrives() & (1u << ('Q' - 'A')));

  platform::SetDriveTypeOverride('q', DRIVE_CDROM);
  EXPECT_EQ(GetDriveTypeA("Q:\\"), static_cast<UINT>(DRIVE_CDROM));
  EXPECT_TRUE(GetLogicalDrives() & (1u << ('Q' - 'A')));
  char drives[128];
  DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
  // The explicit length of 4 keeps the terminator in the searched text, so a whole entry is
  // matched. The list itself ends in one more null, found at drives[length].
  EXPECT_NE(std::string(drives, length).find(std::string("Q:\\\0", 4)), std::string::npos);
  EXPECT_EQ(drives[length], '\0');
  // DRIVE_UNKNOWN removes the override, and Q is unknown again while D is untouched.
  platform::SetDriveTypeOverride('Q', DRIVE_UNKNOWN);
  EXPECT_EQ(GetDriveTypeA("Q:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  EXPECT_TRUE(GetLogicalDrives() & (1u << ('D' - 'A')));
}

TEST_F(PathsTest, DiskFreeSpace) {
  DWORD sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpaceA("D:\\", &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_EQ(bytes, 512u);
  EXPECT_GE(sectors, 1u);
  EXPECT_GT(totalClusters, 0u);
  EXPECT_LE(freeClusters, totalClusters);

  ULARGE_INTEGER available{}, total{}, totalFree{};
  ASSERT_TRUE(GetDiskFreeSpaceExA("D:\\", &available, &total, &totalFree));
  EXPECT_GT(total.QuadPart, 0u);
  // What the caller may use can be less than what is free, for instance under a quota or with
  // reserved blocks.
  EXPECT_LE(available.QuadPart, totalFree.QuadPart);
  EXPECT_LE(totalFree.QuadPart, total.QuadPart);

  EXPECT_FALSE(GetDiskFreeSpaceA("Q:\\", &sectors, &bytes, &freeClusters, &totalClusters));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

}  // namespace

TEST_F(PathsTest, ShortPathsOfExistingFilesAreTheirPaths) {
  fs::create_directory(host("Long Folder Name"));
  write("Long Folder Name/Presentation Notes.txt", "x");
  char buffer[MAX_PATH];
  const char* path = "D:\\Long Folder Name\\Presentation Notes.txt";
  EXPECT_EQ(GetShortPathNameA(path, buffer, sizeof buffer), std::strlen(path));
  EXPECT_STREQ(buffer, path);
  // No short form is made up: the text comes back as given, without even taking the spelling on
  // disk.
  EXPECT_EQ(GetShortPathNameA("D:\\long folder name", buffer, sizeof buffer), std::strlen("D:\\long folder name"))
      << "a name found without regard to case keeps the form it was given in";
  char small[4];
  EXPECT_EQ(GetShortPathNameA(path, small, sizeof small), std::strlen(path) + 1) << "the size needed";
  // Source and destination are the same buffer, so the call must not overwrite its input before it
  // has read it.
  std::strcpy(buffer, path);
  EXPECT_EQ(GetShortPathNameA(buffer, buffer, sizeof buffer), std::strlen(path)) << "in place";
  EXPECT_STREQ(buffer, path);
  EXPECT_EQ(GetShortPathNameA("D:\\Long Folder Name\\missing.txt", buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetShortPathNameA(nullptr, buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}
