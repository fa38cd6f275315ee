/*
 * Checks opening, sharing, reading, seeking and closing of files through Win32 handles. The tests
 * prepare files on the host side with DriveTest's helpers, act on them through D: names, and look
 * at the host's files again to see what really happened. Error codes are checked along with
 * results, so GetLastError has to be read before another call can change it.
 */
#include <platform/core.h>
#include <platform/files.h>

#include "drive_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using platform::testing::DriveTest;

class FileIoTest : public DriveTest {
 protected:
  // Fills in the arguments these tests don't vary: no security attributes and no template file.
  HANDLE open(const char* name, DWORD access, DWORD share, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return CreateFileA(name, access, share, nullptr, disposition, flags, 0);
  }
};

// One row of the table: whether the file is there beforehand, whether the open succeeds, and the
// error code and contents it leaves.
struct DispositionCase {
  DWORD disposition;
  bool exists;
  bool opens;
  DWORD error;
  const char* contents_after;  // null: the file does not exist afterwards
};

TEST_F(FileIoTest, CreateDispositions) {
  const DispositionCase cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  for (const DispositionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "disposition " << c.disposition << (c.exists ? " existing" : " missing"));
    // Removes what the previous row left, so each row starts from the state it names.
    std::filesystem::remove(host("f.bin"));
    if (c.exists) write("f.bin", "old");
    // A marker value, so that rows expecting ERROR_SUCCESS prove that the open resets the error
    // code.
    SetLastError(0xDEAD);
    // An existing file is found under another case; a new one takes the name as given.
    HANDLE h = open(c.exists ? "D:\\F.BIN" : "D:\\f.bin", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    EXPECT_EQ(exists("f.bin"), c.contents_after != nullptr);
    if (c.contents_after) {
      EXPECT_EQ(read("f.bin"), c.contents_after);
    }
    // On a host that tells case apart, a careless open would make a second file under the
    // upper-case name.
    EXPECT_FALSE(exists("F.BIN"));
  }
}

TEST_F(FileIoTest, OpenErrors) {
  write("ro.txt", "keep");
  std::filesystem::permissions(host("ro.txt"), std::filesystem::perms::owner_read);
  std::filesystem::create_directory(host("folder"));
  // A missing folder or an unmapped drive gives ERROR_PATH_NOT_FOUND, while a missing file in an
  // existing folder gives ERROR_FILE_NOT_FOUND. TRUNCATE_EXISTING needs write access, and 9 is no
  // disposition at all; both are invalid parameters.
  struct Case {
    const char* name;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {"D:\\missing\\x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"D:\\missing\\x.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"D:\\nothing.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"D:\\folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"D:\\ro.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"D:\\ro.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
      {"D:\\ro.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
      {"D:\\ro.txt", GENERIC_READ, 9, ERROR_INVALID_PARAMETER},
      {"Q:\\x.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(open(c.name, c.access, 0, c.disposition), INVALID_HANDLE_VALUE) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name << " disposition " << c.disposition;
  }
  // The refused CREATE_ALWAYS must not have emptied the file before it found out that writing is
  // denied.
  EXPECT_EQ(read("ro.txt"), "keep");
  // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS; the same folder was refused without it in
  // the table above.
  HANDLE folder = open("D:\\folder", 0, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  EXPECT_NE(folder, INVALID_HANDLE_VALUE) << "folders open for their times";
  CloseHandle(folder);
}

TEST_F(FileIoTest, SharingIsEnforcedWithinTheProcess) {
  write("s.txt", "shared data");
  HANDLE reader = open("D:\\s.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // Both opens read and both allow reading, so their claims fit together.
  HANDLE second = open("D:\\s.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // The readers share reading but not writing. CREATE_ALWAYS would also truncate, so the sharing
  // check has to come before the file is touched.
  EXPECT_EQ(open("D:\\s.txt", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(read("s.txt"), "shared data") << "a refused open truncates nothing";
  CloseHandle(second);
  CloseHandle(reader);

  // A share mode of 0 keeps out even a reader that is itself willing to share.
  HANDLE exclusive = open("D:\\s.txt", GENERIC_READ, 0, OPEN_EXISTING);
  EXPECT_EQ(open("D:\\s.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  CloseHandle(exclusive);
  HANDLE again = open("D:\\s.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_NE(again, INVALID_HANDLE_VALUE) << "closing ends the claim";
  CloseHandle(again);
}

TEST_F(FileIoTest, ReadWriteAndSeekWithHighWords) {
  HANDLE h = open("D:\\big.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(h, "0123456789", 10, &done, nullptr));
  EXPECT_EQ(done, 10u);

  // The high word 1 and low word 10 give position 0x10000000A. One byte written there makes the
  // size 0x10000000B, which reads back as high 1, low 11.
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(h, 10, &high, FILE_BEGIN), 10u);
  EXPECT_EQ(high, 1);
  EXPECT_TRUE(WriteFile(h, "Z", 1, &done, nullptr));
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(h, &sizeHigh), 11u);
  EXPECT_EQ(sizeHigh, 1u);

  // Both words at -1 form the 64-bit distance -1. From the end at 0x10000000B this reaches the
  // byte just written, at 0x10000000A.
  high = -1;
  EXPECT_EQ(SetFilePointer(h, -1, &high, FILE_END), 10u) << "a negative 64-bit distance";
  EXPECT_EQ(high, 1);
  char byte = 0;
  EXPECT_TRUE(ReadFile(h, &byte, 1, &done, nullptr));
  EXPECT_EQ(byte, 'Z');

  // With a high word of 0, the low word -1 means 0xFFFFFFFF, a valid position that looks just like
  // the failure value. The caller can tell them apart by the error code alone, so success has to
  // clear the one set here.
  high = 0;
  SetLastError(ERROR_INVALID_DATA);
  EXPECT_EQ(SetFilePointer(h, -1, &high, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(high, 0) << "0xFFFFFFFF as the low word is a position";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));

  EXPECT_EQ(SetFilePointer(h, 4, nullptr, FILE_BEGIN), 4u);
  // From position 4, a move of -5 would end at -1.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // The end is at 0x10000000B, which can't be returned without a high word, so the call fails
  // instead of giving a cut-off position.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER) << "beyond 32 bits needs the high word";
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 4u) << "a failed move leaves the position";

  char buffer[8] = {};
  EXPECT_TRUE(ReadFile(h, buffer, 3, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "456");
  // Reading three bytes from 4 left the position at 7, and the file is cut there.
  EXPECT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, &sizeHigh), 7u);
  EXPECT_EQ(sizeHigh, 0u);
  EXPECT_TRUE(ReadFile(h, buffer, 8, &done, nullptr));
  EXPECT_EQ(done, 0u) << "reading at the end succeeds with nothing";

  // The offset in OVERLAPPED chooses where to read, whatever the handle's current position.
  OVERLAPPED at{};
  at.Offset = 2;
  EXPECT_TRUE(ReadFile(h, buffer, 2, &done, &at));
  EXPECT_EQ(std::string(buffer, done), "23");
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
}

TEST_F(FileIoTest, AccessAndStaleHandles) {
  write("r.txt", "abc");
  HANDLE reader = open("D:\\r.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  // Starts at 7 to show that a failed write sets the count to zero.
  DWORD done = 7;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(done, 0u);
  EXPECT_FALSE(SetEndOfFile(reader));
  EXPECT_TRUE(CloseHandle(reader));

  // Covers a handle that was valid until it was closed, the null and invalid values, and a number
  // that was not handed out here.
  const HANDLE bad[] = {reader, 0, INVALID_HANDLE_VALUE, 0x0ABCDEF0u};
  for (HANDLE h : bad) {
    char c;
    EXPECT_FALSE(ReadFile(h, &c, 1, &done, nullptr)) << h;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
}

TEST_F(FileIoTest, DeleteOnClose) {
  HANDLE h = open("D:\\gone.tmp", GENERIC_WRITE, 0, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The file is there under its name for as long as the handle is open; closing it removes it.
  EXPECT_TRUE(exists("gone.tmp"));
  CloseHandle(h);
  EXPECT_FALSE(exists("gone.tmp"));
}

TEST_F(FileIoTest, FileTimesRoundTrip) {
  HANDLE h = open("D:\\t.txt", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  SYSTEMTIME when{2001, 2, 0, 3, 4, 5, 6, 700};
  FILETIME written{};
  ASSERT_TRUE(SystemTimeToFileTime(&when, &written));
  // A null pointer leaves that time unchanged, so only the last write time is set.
  EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &written));
  FILETIME created{}, accessed{}, modified{};
  EXPECT_TRUE(GetFileTime(h, &created, &accessed, &modified));
  EXPECT_EQ(CompareFileTime(&modified, &written), 0);
  CloseHandle(h);

  // The search reads the time by name after the handle is closed, so it shows that the time
  // reached the file itself.
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA("D:\\t.txt", &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CompareFileTime(&found.ftLastWriteTime, &written), 0);
  FindClose(find);
}

}  // namespace
