// The current directory, full path names, temporary files and drives.
#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include "internal/host_error.h"
#include "internal/host_path.h"
#include "internal/text_codec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Copies text and its terminator when it fits; else returns the size needed.
DWORD CopyOut(const std::string& text, DWORD length, LPSTR buffer) {
  // The two results differ in meaning: a copied "C:\" returns 3, without the terminator, while a
  // refused one returns 4, the buffer size to ask for. With a real buffer, a result below length
  // therefore means that the text was copied.
  if (!buffer || text.size() + 1 > length) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

// One slot for each letter, A at 0 to Z at 25, shared by all threads. Zero means no override, so
// storing DRIVE_UNKNOWN, which is 0, takes an override away again.
std::array<std::atomic<UINT>, 26>& DriveTypeOverrides() {
  static std::array<std::atomic<UINT>, 26> overrides{};
  return overrides;
}

// Same layout as the drive types; a zero slot lets GetVolumeInformationA report the file system's
// own limit.
std::array<std::atomic<DWORD>, 26>& NameLengthOverrides() {
  static std::array<std::atomic<DWORD>, 26> overrides{};
  return overrides;
}

// The cast matters because toupper is undefined for negative values, which a plain char above 0x7F
// may have. 'c' gives 2 and '1' gives -1, so callers must test the sign before indexing.
int DriveIndex(char drive) {
  int c = std::toupper(static_cast<unsigned char>(drive));
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// The drive of "X:", "X:\" or "X:/", or of the current directory for null; -1 otherwise.
int RootDrive(LPCSTR root) {
  std::string text = root ? std::string(root) : platform::CurrentWindowsDirectory();
  // Only the current directory is cut to its root: "C:\Work" becomes "C:\" and gives 2. The same
  // text passed in by a caller stays too long and gives -1.
  if (!root && text.size() > 3) text.resize(3);
  if (text.size() < 2 || text[1] != ':' || text.size() > 3) return -1;
  if (text.size() == 3 && text[2] != '\\' && text[2] != '/') return -1;
  return DriveIndex(text[0]);
}

// Expects an index from 0 to 25. A drive counts as mapped while its host root is an existing
// directory; the disk is asked on each call, so the answer can change between calls.
bool DriveMapped(int index) {
  std::string root = platform::DriveRoot(static_cast<char>('A' + index));
  struct stat info;
  return !root.empty() && stat(root.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Shared by the disk space and volume calls. A null path stands for the current directory, and
// info is filled in only when the result is true; on false the error has already been reported, so
// callers just return.
bool HostStatVfs(LPCSTR path, struct statvfs& info) {
  std::string host = platform::HostPath(path ? path : ".");
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (statvfs(host.c_str(), &info) != 0) {
    platform::FailFromErrno(errno, host);
    return false;
  }
  return true;
}

}  // namespace

namespace platform {

void SetDriveTypeOverride(char drive, UINT type) {
  // A character that is not a letter is ignored silently.
  int index = DriveIndex(drive);
  if (index >= 0) DriveTypeOverrides()[index].store(type);
}

void SetNameLengthOverride(char drive, DWORD length) {
  int index = DriveIndex(drive);
  if (index >= 0) NameLengthOverrides()[index].store(length);
}

std::string DisplayPath(std::string_view windowsPath) {
  if (windowsPath.empty()) return {};
  const std::string host = HostPath(windowsPath);
  // Letters the page lacks are shown as '?': the name itself is kept inside.
  return host.empty() ? std::string(windowsPath) : Utf8ToAnsi(host);
}

}  // namespace platform

extern "C" DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  // Cleared before any check, so a failing call or one that copies nothing does not leave the
  // caller's old pointer behind.
  if (filePart) *filePart = nullptr;
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string full = platform::FullWindowsPath(fileName);
  if (full.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  DWORD result = CopyOut(full, bufferLength, buffer);
  if (result < bufferLength && filePart) {
    size_t name = platform::FileNameOffset(full);
    // An offset at the very end means that the path has no file name, and filePart stays null.
    if (name < full.size()) *filePart = buffer + name;
  }
  return result;
}

extern "C" DWORD GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength) {
  if (!longPath || !*longPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // No short form is computed: the path must exist and is then handed back as it was given.
  if (GetFileAttributesA(longPath) == INVALID_FILE_ATTRIBUTES) return 0;
  // Working from a copy lets longPath and shortPath be the same buffer, which memcpy alone would
  // not allow.
  const std::string path = longPath;
  return CopyOut(path, bufferLength, shortPath);
}

extern "C" DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  std::string cwd = platform::CurrentWindowsDirectory();
  if (cwd.empty()) {
    SetLastError(ERROR_CURRENT_DIRECTORY);
    return 0;
  }
  return CopyOut(cwd, bufferLength, buffer);
}

extern "C" BOOL SetCurrentDirectoryA(LPCSTR pathName) {
  if (!pathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string host = platform::HostPath(pathName);
  if (host.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // chdir moves the whole process, so relative paths and null drive roots change their meaning for
  // every thread.
  if (chdir(host.c_str()) == 0) return TRUE;
  if (errno == ENOTDIR) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  return platform::FailFromErrno(errno, host);
}

extern "C" DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string path = platform::WindowsPath(tmp && *tmp ? tmp : "/tmp");
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  // The closing backslash lets callers append a file name directly.
  if (path.back() != '\\') path += '\\';
  return CopyOut(path, bufferLength, buffer);
}

// Works in two ways. A nonzero unique only builds the name and touches no file; zero tries number
// after number until a new file has been created, which reserves the name. Both return the number,
// and 0 means failure.
extern "C" UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName) {
  if (!pathName || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = platform::FullWindowsPath(pathName);
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (folder.back() != '\\') folder += '\\';
  // Up to three bytes of the prefix, never half a double-byte character.
  std::string prefix;
  for (const char* p = prefixString ? prefixString : ""; *p && prefix.size() < 3; ++p) {
    // A lead byte with nothing after it is taken as a single byte, so the loop cannot step over
    // the terminator.
    bool lead = IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1];
    // With "ab" already taken, a double-byte character would make four bytes, so the prefix ends
    // at "ab".
    if (lead && prefix.size() + 2 > 3) break;
    prefix += *p;
    if (lead) prefix += *++p;
  }
  auto make_name = [&](UINT number) {
    char digits[16];
    // Only the low 16 bits reach the name: 0x12345 gives "2345.tmp".
    std::snprintf(digits, sizeof digits, "%X", number & 0xFFFF);
    return folder + prefix + digits + ".tmp";
  };

  if (unique != 0) {
    std::string name = make_name(unique);
    // Keeps the name and its terminator within MAX_PATH bytes, the size the caller's buffer must
    // have.
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    std::memcpy(tempFileName, name.c_str(), name.size() + 1);
    return unique;
  }

  std::string hostFolder = platform::HostPath(folder);
  struct stat info;
  if (hostFolder.empty() || stat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  // Setting the lowest bit keeps the starting number from being 0, the value that reports failure.
  UINT number = (GetTickCount() & 0xFFFF) | 1;
  // The step runs through 1 to 0xFFFF and wraps, 0xFFFE to 0xFFFF and then to 1, so the loop tries
  // each number once before giving up.
  for (UINT attempt = 0; attempt < 0xFFFF; ++attempt, number = (number % 0xFFFF) + 1) {
    std::string name = make_name(number);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    std::string host = platform::HostPath(name);
    // O_EXCL refuses any existing name, a planted link included.
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      // The empty file stays on disk after the close; removing it is up to the caller.
      std::memcpy(tempFileName, name.c_str(), name.size() + 1);
      return number;
    }
    // Only a name already in use is worth another number; other errors end the search at once.
    if (errno != EEXIST) {
      platform::FailFromErrno(errno, host);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

extern "C" BOOL GetDiskFreeSpaceA(LPCSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                                  LPDWORD numberOfFreeClusters, LPDWORD totalNumberOfClusters) {
  struct statvfs info;
  if (!HostStatVfs(rootPathName, info)) return FALSE;
  constexpr uint64_t kSector = 512;
  // A cluster is the file system's fragment size, but at least one sector, so that
  // sectorsPerCluster cannot become 0. A fragment of 4096 bytes gives 8 sectors of 512.
  uint64_t cluster = std::max<uint64_t>(info.f_frsize ? info.f_frsize : info.f_bsize, kSector);
  auto clusters = [&](uint64_t blocks) {
    // Counts too large for a DWORD stop at 0xFFFFFFFF instead of wrapping to a small number; with
    // 4096-byte clusters that happens at about 16 TiB.
    return static_cast<DWORD>(std::min<uint64_t>(blocks * info.f_frsize / cluster, 0xFFFFFFFFu));
  };
  if (sectorsPerCluster) *sectorsPerCluster = static_cast<DWORD>(cluster / kSector);
  if (bytesPerSector) *bytesPerSector = static_cast<DWORD>(kSector);
  if (numberOfFreeClusters) *numberOfFreeClusters = clusters(info.f_bavail);
  if (totalNumberOfClusters) *totalNumberOfClusters = clusters(info.f_blocks);
  return TRUE;
}

extern "C" BOOL GetDiskFreeSpaceExA(LPCSTR directoryName, PULARGE_INTEGER freeBytesAvailableToCaller,
                                    PULARGE_INTEGER totalNumberOfBytes, PULARGE_INTEGER totalNumberOfFreeBytes) {
  struct statvfs info;
  if (!HostStatVfs(directoryName, info)) return FALSE;
  // f_bavail leaves out blocks reserved for privileged users, while f_bfree below includes them.
  // Widening to 64 bits before multiplying keeps the product from being cut where the fields are
  // 32 bits wide.
  if (freeBytesAvailableToCaller) freeBytesAvailableToCaller->QuadPart = uint64_t{info.f_bavail} * info.f_frsize;
  if (totalNumberOfBytes) totalNumberOfBytes->QuadPart = uint64_t{info.f_blocks} * info.f_frsize;
  if (totalNumberOfFreeBytes) totalNumberOfFreeBytes->QuadPart = uint64_t{info.f_bfree} * info.f_frsize;
  return TRUE;
}

extern "C" BOOL GetVolumeInformationA(LPCSTR rootPathName, LPSTR volumeNameBuffer, DWORD volumeNameSize,
                                      LPDWORD volumeSerialNumber, LPDWORD maximumComponentLength,
                                      LPDWORD fileSystemFlags, LPSTR fileSystemNameBuffer, DWORD fileSystemNameSize) {
  struct statvfs info;
  if (!HostStatVfs(rootPathName, info)) return FALSE;
  // A path that is no drive root still gets its volume data, but with an empty name and without an
  // override.
  const int index = RootDrive(rootPathName);
  const DWORD forced = index >= 0 ? NameLengthOverrides()[index].load() : 0;
  if (volumeNameBuffer && volumeNameSize > 0) {
    std::string name = index >= 0 ? std::string(1, static_cast<char>('A' + index)) : std::string();
    // A result above the buffer size means that nothing was copied. The caller then gets an empty
    // string and the call still succeeds: "C" needs 2 bytes, so a size of 1 yields "".
    if (CopyOut(name, volumeNameSize, volumeNameBuffer) > volumeNameSize) volumeNameBuffer[0] = 0;
  }
  if (volumeSerialNumber) *volumeSerialNumber = 0;
  // An override wins over the host's limit, which is capped at 0xFFFF.
  if (maximumComponentLength)
    *maximumComponentLength = forced ? forced : static_cast<DWORD>(std::min<unsigned long>(info.f_namemax, 0xFFFF));
  if (fileSystemFlags) *fileSystemFlags = 0;
  if (fileSystemNameBuffer && fileSystemNameSize > 0 &&
      CopyOut("NTFS", fileSystemNameSize, fileSystemNameBuffer) > fileSystemNameSize)
    fileSystemNameBuffer[0] = 0;
  return TRUE;
}

extern "C" UINT GetDriveTypeA(LPCSTR rootPathName) {
  int index = RootDrive(rootPathName);
  if (index < 0) return DRIVE_NO_ROOT_DIR;
  // An override is returned without looking at the disk, so it also works for a letter that has no
  // folder.
  if (UINT type = DriveTypeOverrides()[index].load()) return type;
  return DriveMapped(index) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

extern "C" DWORD GetLogicalDrives() {
  DWORD drives = 0;
  for (int i = 0; i < 26; ++i) {
    UINT type = DriveTypeOverrides()[i].load();
    // An override of DRIVE_NO_ROOT_DIR hides even a mapped drive, a higher one shows the drive
    // even when unmapped, and no override leaves it to DriveMapped. Drive C sets bit 2, value 4.
    if (type > DRIVE_NO_ROOT_DIR || (type == DRIVE_UNKNOWN && DriveMapped(i))) drives |= 1u << i;
  }
  return drives;
}

extern "C" DWORD GetLogicalDriveStringsA(DWORD bufferLength, LPSTR buffer) {
  std::string list;
  DWORD drives = GetLogicalDrives();
  // Each entry takes four bytes with its NUL, and one more NUL ends the list: C and D make 8
  // bytes, need a buffer of 9, and return 8 once copied.
  for (int i = 0; i < 26; ++i)
    if (drives & (1u << i)) list += std::string(1, static_cast<char>('A' + i)) + ":\\" + '\0';
  if (!buffer || list.size() + 1 > bufferLength) return static_cast<DWORD>(list.size() + 1);
  std::memcpy(buffer, list.data(), list.size());
  buffer[list.size()] = '\0';
  return static_cast<DWORD>(list.size());
}
