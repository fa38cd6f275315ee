/*
 * Checks the calls that work on names: attributes, deleting, moving, linking, copying, folders and
 * searches. Files are set up through DriveTest's host helpers, changed through Win32 names on D:,
 * and then compared on the host. Names match without regard to case, even where the host tells
 * case apart, so many tests use another spelling on purpose. FindFileTest adds a fixed set of
 * files, and its find helper turns a whole search into a list of names.
 */
#include <platform/core.h>
#include <platform/files.h>

#include "drive_fixture.h"
#include "internal/text_codec.h"
#include "kernel/wildcard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::testing::DriveTest;

class FileOpsTest : public DriveTest {};

TEST_F(FileOpsTest, Attributes) {
  write("plain.txt", "x");
  write(".hidden", "x");
  fs::create_directory(host("folder"));
  struct Case {
    const char* name;
    DWORD attributes;
    DWORD error;
  } cases[] = {
      {"D:\\PLAIN.TXT", FILE_ATTRIBUTE_NORMAL, 0},
      {"D:\\.hidden", FILE_ATTRIBUTE_HIDDEN, 0},
      {"D:\\folder", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"D:\\folder\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"D:\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"D:\\none.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {"D:\\none\\x.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {"Q:\\x", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Cleared so that the successful rows can show that no error was set.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(c.name), c.attributes) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }

  EXPECT_TRUE(SetFileAttributesA("D:\\plain.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  // The archive bit isn't kept; read-only is the one that comes back.
  EXPECT_EQ(GetFileAttributesA("D:\\plain.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // Read-only is stored as the absence of host write permission for owner, group and others.
  EXPECT_EQ(fs::status(host("plain.txt")).permissions() & fs::perms::all & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
            fs::perms::none);
  EXPECT_FALSE(DeleteFileA("D:\\plain.txt")) << "read-only files are not deleted";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The normal attribute gives write permission back, which is what lets the later delete succeed.
  EXPECT_TRUE(SetFileAttributesA("D:\\plain.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA("D:\\plain.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA("D:\\plain.txt"));
  EXPECT_FALSE(SetFileAttributesA("D:\\plain.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileOpsTest, DeleteRefusesFolders) {
  fs::create_directory(host("folder"));
  EXPECT_FALSE(DeleteFileA("D:\\folder"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(DeleteFileA("D:\\none"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileOpsTest, MoveFiles) {
  write("a.txt", "A");
  write("b.txt", "B");
  // The target is found as b.txt in spite of its case, so the move is refused and both files stay.
  EXPECT_FALSE(MoveFileA("D:\\a.txt", "D:\\B.TXT"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(read("b.txt"), "B");
  EXPECT_TRUE(MoveFileExA("D:\\a.txt", "D:\\b.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(read("b.txt"), "A");
  EXPECT_FALSE(exists("a.txt"));

  // Old and new name lead to the same file here. The move must not take the source for an existing
  // target and refuse.
  EXPECT_TRUE(MoveFileA("D:\\b.txt", "D:\\B.txt")) << "a change of case only";
  EXPECT_TRUE(exists("B.txt"));
  EXPECT_FALSE(exists("b.txt"));

  fs::create_directory(host("sub"));
  EXPECT_TRUE(MoveFileA("D:\\B.txt", "D:\\sub\\c.txt"));
  EXPECT_EQ(read("sub/c.txt"), "A");
  EXPECT_TRUE(MoveFileA("D:\\sub", "D:\\sub2")) << "folders move too";
  EXPECT_EQ(read("sub2/c.txt"), "A");

  EXPECT_FALSE(MoveFileA("D:\\none", "D:\\x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A null target with this flag asks for deletion at the next restart, which isn't supported.
  EXPECT_FALSE(MoveFileExA("D:\\sub2\\c.txt", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

// Moves onto another file system (a tmpfs where the machine has one): the
// old file of the new name is replaced only by a complete copy, never
// truncated in place, and a failed move leaves the original.
TEST_F(FileOpsTest, MovesAcrossFileSystemsReplaceOnlyWithACompleteCopy) {
  std::error_code ignored;
  const fs::path shm = "/dev/shm";
  struct stat here {}, there {};
  // Different device numbers mean different file systems, where a plain rename can't work. Without
  // a second one the test has nothing to check and is skipped.
  if (stat(scratch_.host().c_str(), &here) != 0 || stat(shm.c_str(), &there) != 0 || here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system";
  // Must be a writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/dev/shm/qnd-move-test-XXXXXX";
  const fs::path other = mkdtemp(pattern);
  platform::SetDriveRoot('E', other.string());
  std::ofstream(other / "old.png", std::ios::binary) << "old";
  // A second name for the old file. If the move wrote into old.png instead of replacing it,
  // keep.lnk would show the new picture as well.
  ASSERT_TRUE(CreateHardLinkA("E:\\keep.lnk", "E:\\old.png", nullptr));
  write("new.tmp", "new picture");

  // Permission to copy doesn't include permission to replace, so the existing target still stops
  // the move.
  EXPECT_FALSE(MoveFileExA("D:\\new.tmp", "E:\\old.png", MOVEFILE_COPY_ALLOWED));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(MoveFileExA("D:\\new.tmp", "E:\\missing\\old.png", MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED));
  // Neither failed move may have removed or changed the source.
  EXPECT_EQ(read("new.tmp"), "new picture");

  EXPECT_TRUE(MoveFileExA("D:\\new.tmp", "E:\\old.png",
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH));
  std::ifstream moved(other / "old.png", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>()), "new picture");
  std::ifstream kept(other / "keep.lnk", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "old")
      << "the old file was replaced, not written over";
  EXPECT_FALSE(exists("new.tmp"));
  int entries = 0;
  // Counts names that begin with a dot. The iterator leaves out "." and "..", so what it counts
  // would be a leftover working file.
  for (const auto& entry : fs::directory_iterator(other)) entries += entry.path().filename().string()[0] == '.';
  EXPECT_EQ(entries, 0) << "no copy is left beside the new name";

  // Moves the other way, onto a name that doesn't exist yet, so the replace flag isn't needed.
  EXPECT_TRUE(MoveFileExA("E:\\keep.lnk", "D:\\fresh.png", MOVEFILE_COPY_ALLOWED));
  EXPECT_EQ(read("fresh.png"), "old");
  // TearDown unmaps D: but knows nothing of E:, so the test undoes its own mapping and folder.
  platform::SetDriveRoot('E', "");
  fs::remove_all(other, ignored);
}

TEST_F(FileOpsTest, HardLinksAndWriteThroughMoves) {
  write("old.txt", "old");
  // The new name comes first and the existing file second, the reverse of MoveFileA.
  EXPECT_TRUE(CreateHardLinkA("D:\\keep.tmp", "D:\\OLD.TXT", nullptr));
  EXPECT_EQ(fs::hard_link_count(host("old.txt")), 2u);
  EXPECT_FALSE(CreateHardLinkA("D:\\keep.tmp", "D:\\old.txt", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateHardLinkA("D:\\other.tmp", "D:\\none.txt", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  fs::create_directory(host("sub"));
  write("sub/new.txt", "new");
  EXPECT_TRUE(MoveFileExA("D:\\sub\\new.txt", "D:\\old.txt", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(read("old.txt"), "new");
  // The replacing move gives old.txt a new file and leaves the old one alone, so the link made
  // above still reads "old".
  EXPECT_EQ(read("keep.tmp"), "old") << "the second name keeps the replaced content";
  EXPECT_FALSE(exists("sub/new.txt"));
}

TEST_F(FileOpsTest, CopyFiles) {
  write("src.txt", "contents");
  // TRUE means fail if the target exists; FALSE allows it to be overwritten.
  EXPECT_TRUE(CopyFileA("D:\\src.txt", "D:\\dst.txt", TRUE));
  EXPECT_EQ(read("dst.txt"), "contents");
  // A copy takes over the last write time of its source.
  EXPECT_EQ(fs::last_write_time(host("dst.txt")), fs::last_write_time(host("src.txt")));
  EXPECT_FALSE(CopyFileA("D:\\src.txt", "D:\\DST.TXT", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  write("src.txt", "new");
  EXPECT_TRUE(CopyFileA("D:\\src.txt", "D:\\dst.txt", FALSE));
  EXPECT_EQ(read("dst.txt"), "new");

  // Opening the target for overwriting would empty the source, so the two spellings have to be
  // recognised as one file first.
  EXPECT_FALSE(CopyFileA("D:\\src.txt", "D:\\SRC.txt", FALSE)) << "a file copied onto itself";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(read("src.txt"), "new");

  // FALSE permits overwriting but doesn't override the read-only attribute.
  SetFileAttributesA("D:\\dst.txt", FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(CopyFileA("D:\\src.txt", "D:\\dst.txt", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(CopyFileA("D:\\none.txt", "D:\\x.txt", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(exists("x.txt"));
}

TEST_F(FileOpsTest, Directories) {
  EXPECT_TRUE(CreateDirectoryA("D:\\made", nullptr));
  EXPECT_FALSE(CreateDirectoryA("D:\\MADE", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Just the last part of the path is created; missing parents are an error.
  EXPECT_FALSE(CreateDirectoryA("D:\\none\\deeper", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  write("made/f.txt", "x");
  EXPECT_FALSE(RemoveDirectoryA("D:\\made"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  // A path to a file gives ERROR_DIRECTORY, not a missing-name error.
  EXPECT_FALSE(RemoveDirectoryA("D:\\made\\f.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_TRUE(DeleteFileA("D:\\made\\f.txt"));
  // Another case and a trailing backslash still name the same folder, which is now empty.
  EXPECT_TRUE(RemoveDirectoryA("D:\\Made\\"));
  EXPECT_FALSE(exists("made"));
}

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(Wildcard, PlatformMatchingRules) {
  // "*.*" also matches a name without a dot, and "*." matches only such names. A question mark may
  // match nothing at the end or before a dot, so "a?.txt" accepts "a.txt", but "a?c" rejects "ac".
  // A single final dot matches a name without an extension, so "clip." accepts "clip", while
  // "clip.." and "a.b." fail. Letters beyond ASCII ignore case too. The long row of a's has
  // neither y nor z, so the matcher has to give up in reasonable time.
  const WildcardCase cases[] = {
      {"*", "anything.at.all", true},     {"*.*", "README", true},        {"*.*", "a.b.c", true},
      {"*.", "README", true},             {"*.", "a.txt", false},         {"*.txt", "A.TXT", true},
      {"*.txt", "a.b.txt", true},         {"*.txt", "a.txt.bak", false},  {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},         {"a?.txt", "a.txt", true},      {"a?.txt", "ab.txt", true},
      {"a??", "a", true},                 {"a?c", "abc", true},           {"a?c", "ac", false},
      {"READ*", "readme", true},          {"a.*", "a", true},             {"*.bmp", "a.bmpx", false},
      {"caf\xC9*", "caf\xE9.txt", true},  {"x*y*z", "xaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"Clip.WAV", "clip.wav", true},     {"clip.wav", "clip.wa", false}, {"clip.", "clip", true},
      {"clip..", "clip", false},          {"a.b.", "a.b", false},         {"clip", "clip.", false},
      {"caf\xC9.wav", "caf\xE9.WAV", true},
  };
  for (const WildcardCase& c : cases)
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

class FindFileTest : public DriveTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because it maps D:, which the searches go through.
    DriveTest::SetUp();
    // Five bytes in each file, the size that DescribesEachEntry checks.
    for (const char* name : {"f/a.txt", "f/B.TXT", "f/ab.txt", "f/c.doc", "f/readme"}) write(name, "12345");
    fs::create_directory(host("f/dir"));
  }

  // The names found for a pattern, or the error when nothing is found.
  std::vector<std::string> find(const char* pattern, DWORD* error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data{};
    HANDLE h = FindFirstFileA(pattern, &data);
    if (h == INVALID_HANDLE_VALUE) {
      if (error) *error = GetLastError();
      return names;
    }
    // FindFirstFileA has already delivered one entry, so it is stored before the next is asked
    // for.
    do names.push_back(data.cFileName);
    while (FindNextFileA(h, &data));
    // Read before FindClose, which might change it. It proves that the search ended because the
    // names ran out, not because of another failure.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
  }
};

TEST_F(FindFileTest, PatternsSelectAndSortNames) {
  using V = std::vector<std::string>;
  // The order ignores case. By plain byte values, B.TXT would come before a.txt.
  EXPECT_EQ(find("D:\\f\\*.txt"), (V{"a.txt", "ab.txt", "B.TXT"}));
  EXPECT_EQ(find("D:/F/*.*"), (V{".", "..", "a.txt", "ab.txt", "B.TXT", "c.doc", "dir", "readme"}));
  // "*." selects names without an extension, and the two dot entries count among them.
  EXPECT_EQ(find("D:\\f\\*."), (V{".", "..", "dir", "readme"}));
  EXPECT_EQ(find("D:\\f\\?.txt"), (V{"a.txt", "B.TXT"}));
  EXPECT_EQ(find("D:\\f\\b.txt"), (V{"B.TXT"}));
  EXPECT_EQ(find("D:\\*"), (V{"f"})) << "a drive's root has no dot entries";
  // From here a pattern without a drive or folder is looked up in D:\f. TearDown restores the
  // host's current directory.
  SetCurrentDirectoryA("D:\\f");
  EXPECT_EQ(find("*.doc"), (V{"c.doc"}));
}

// A plain name stored as asked for is that file alone, found without reading
// its folder; a name stored only in another case is searched for.
TEST_F(FindFileTest, PlainNameFindsItsOwnFile) {
  using V = std::vector<std::string>;
  write("g/Clip.wav", "1");
  write("g/CLIP.wav", "22");
  EXPECT_EQ(find("D:\\g\\Clip.wav"), (V{"Clip.wav"}));
  // No file is stored in exactly this case, so both are found. They are equal when case is
  // ignored, and byte order then puts CLIP.wav before Clip.wav.
  EXPECT_EQ(find("D:\\g\\clip.wav"), (V{"CLIP.wav", "Clip.wav"}));
}

// Names on the disk are UTF-8 (or any bytes); the listing gives them in the
// page, with what the page lacks escaped, and each listed name opens its own
// file, renames it and makes new files under the real UTF-8 name.
TEST_F(FindFileTest, ListedNamesOpenTheirOwnFiles) {
  using V = std::vector<std::string>;
  // Each file holds its own host path, so reading it later shows which file a listed name really
  // opened.
  for (const char* name : {"u/Gr\xc3\xbc\xc3\x9f" "e.qsd", "u/\xe6\x97\xa5\xe6\x9c\xac.qsd", "u/caf\xe9.qsd"})
    write(name, name);
  const V listed = find("D:\\u\\*.qsd");
  // A byte that can't be shown is written as 0x81 and two hex digits, so the lone byte E9 becomes
  // 0x81 followed by "E9". The literals are split so that these digits aren't read as part of the
  // escape before them.
  ASSERT_EQ(listed, (V{"caf\x81" "E9.qsd", "Gr\xfc\xdf" "e.qsd",
                       "\x81" "E6\x81" "97\x81" "A5\x81" "E6\x81" "9C\x81" "AC.qsd"}));
  for (const std::string& name : listed) {
    const HANDLE file = CreateFileA(("D:\\u\\" + name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
    char text[64]{};
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(file, text, sizeof text, &got, nullptr));
    // Drops the leading "u/" and converts the host name to its page form, which has to equal the
    // name from the listing.
    EXPECT_EQ(platform::AnsiFileName(std::string(text, got).substr(2)), name);
    CloseHandle(file);
  }
  // The target is given in page bytes, and the next check expects its UTF-8 form on the disk.
  EXPECT_TRUE(MoveFileA(("D:\\u\\" + listed[2]).c_str(), "D:\\u\\\xdc" "bersicht f\xfcr K\xf6ln.qsd"));
  EXPECT_EQ(read("u/\xc3\x9c" "bersicht f\xc3\xbcr K\xc3\xb6ln.qsd"), "u/\xe6\x97\xa5\xe6\x9c\xac.qsd");
  // Moving back uses the escaped form as a new name. It has to be turned into the original bytes,
  // not stored as escape text.
  EXPECT_TRUE(MoveFileA("D:\\u\\\xdc" "bersicht f\xfcr K\xf6ln.qsd", ("D:\\u\\" + listed[2]).c_str()));
  EXPECT_TRUE(exists("u/\xe6\x97\xa5\xe6\x9c\xac.qsd"));
}

TEST_F(FindFileTest, DescribesEachEntry) {
  WIN32_FIND_DATAA data{};
  HANDLE h = FindFirstFileA("D:\\f\\c.doc", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  // The pattern is a plain name, so there is one entry and nothing after it.
  EXPECT_FALSE(FindNextFileA(h, &data));
  EXPECT_TRUE(CloseHandle(h)) << "CloseHandle also ends a search";
  // The handle was ended by CloseHandle above, so ending it again is an error.
  EXPECT_FALSE(FindClose(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  h = FindFirstFileA("D:\\f\\dir", &data);
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  FindClose(h);
}

TEST_F(FindFileTest, Failures) {
  // A path that ends in a backslash has no name to look for, and a wildcard is allowed in the last
  // part alone, so "D:\f*\x" is an invalid name.
  struct Case {
    const char* pattern;
    DWORD error;
  } cases[] = {
      {"D:\\f\\*.xyz", ERROR_FILE_NOT_FOUND},
      {"D:\\none\\*", ERROR_PATH_NOT_FOUND},
      {"D:\\f\\", ERROR_FILE_NOT_FOUND},
      {"D:\\f*\\x", ERROR_INVALID_NAME},
      {"Q:\\*", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    DWORD error = 0;
    EXPECT_TRUE(find(c.pattern, &error).empty()) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
  WIN32_FIND_DATAA data{};
  // A number that didn't come from FindFirstFileA is refused as a handle.
  EXPECT_FALSE(FindNextFileA(0x12345u, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
