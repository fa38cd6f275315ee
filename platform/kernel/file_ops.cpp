// Operations on files and folders by name: attributes, deleting, moving,
// copying, making and removing folders.
#include <platform/core.h>
#include <platform/files.h>

#include "internal/host_error.h"
#include "internal/host_path.h"
#include "internal/text_codec.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>

namespace {

bool IsReadOnly(const struct stat& info) { return (info.st_mode & 0222) == 0; }

// The host path of a name given by the caller; sets the error for a null or
// unmappable name.
bool ToHost(LPCSTR name, std::string& host) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  host = platform::HostPath(name);
  if (host.empty()) {
    SetLastError(*name ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
    return false;
  }
  return true;
}

bool HiddenName(const std::string& host) {
  size_t end = host.find_last_not_of('/');
  if (end == std::string::npos) return false;
  size_t start = host.find_last_of('/', end);
  std::string_view name = std::string_view(host).substr(start + 1, end - start);
  return name.size() > 1 && name.front() == '.' && name != "..";
}

struct Descriptor {
  int fd;
  explicit Descriptor(int d) : fd(d) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

std::string HostFolder(const std::string& path) {
  size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
}

BOOL SyncFolder(const std::string& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0 || ::fsync(dir.fd) != 0) return platform::FailFromErrno(errno, folder);
  return TRUE;
}

// Puts a rename on disk: the folders that gained and lost the name are synced.
BOOL SyncFolders(const std::string& from, const std::string& to) {
  std::string gained = HostFolder(to), lost = HostFolder(from);
  return SyncFolder(gained) && (lost == gained || SyncFolder(lost));
}

// Copies a regular file with its permissions and times. The destination is
// removed again when the copy fails part way.
BOOL CopyHostFile(const std::string& from, const std::string& to, bool failIfExists) {
  Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) return platform::FailFromErrno(errno, from);
  struct stat source;
  if (fstat(in.fd, &source) != 0) return platform::FailFromErrno(errno);
  if (S_ISDIR(source.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat target;
  if (stat(to.c_str(), &target) == 0) {
    if (failIfExists) {
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    // Copying a file onto itself would truncate it before reading.
    if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return FALSE;
    }
    if (S_ISDIR(target.st_mode) || IsReadOnly(target)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
  Descriptor out(::open(to.c_str(), flags, 0600));
  if (out.fd < 0) return platform::FailFromErrno(errno, to);
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    int error = n < 0 ? errno : 0;
    for (ssize_t done = 0; !error && done < n;) {
      ssize_t w = ::write(out.fd, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error = w < 0 ? errno : ENOSPC;
      else done += w;
    }
    if (error) {
      ::unlink(to.c_str());
      return platform::FailFromErrno(error);
    }
    if (n == 0) break;
  }
  timespec times[2] = {source.st_atim, source.st_mtim};
  futimens(out.fd, times);
  fchmod(out.fd, source.st_mode & 07777);
  return TRUE;
}

// A move to another file system: the copy is made beside the new name,
// flushed and renamed over it, so a file of that name stays whole until the
// new one is complete; the original is removed last. Any failure leaves
// both files as they were.
BOOL MoveAcrossFileSystems(const std::string& from, const std::string& to, bool replace, DWORD flags) {
  const std::size_t slash = to.find_last_of('/');
  std::string sibling = (slash == std::string::npos ? std::string() : to.substr(0, slash + 1)) + ".qnd-move-XXXXXX";
  const int made = ::mkstemp(sibling.data());
  if (made < 0) return platform::FailFromErrno(errno, to);
  ::close(made);
  const auto fail = [&sibling](int error) {
    ::unlink(sibling.c_str());
    return platform::FailFromErrno(error, sibling);
  };
  if (!CopyHostFile(from, sibling, false)) {
    const DWORD error = GetLastError();
    ::unlink(sibling.c_str());
    SetLastError(error);
    return FALSE;
  }
  {
    Descriptor written(::open(sibling.c_str(), O_RDONLY | O_CLOEXEC));
    if (written.fd < 0 || ::fsync(written.fd) != 0) return fail(errno);
  }
  int renamed = replace ? ::rename(sibling.c_str(), to.c_str())
                        : ::renameat2(AT_FDCWD, sibling.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (renamed != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) renamed = ::rename(sibling.c_str(), to.c_str());
  if (renamed != 0) {
    if (errno == EEXIST) {
      ::unlink(sibling.c_str());
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    return fail(errno);
  }
  if (::unlink(from.c_str()) != 0) return platform::FailFromErrno(errno, from);
  return (flags & MOVEFILE_WRITE_THROUGH) ? SyncFolders(from, to) : TRUE;
}

std::atomic<UINT>& ErrorMode() {
  static std::atomic<UINT> mode{0};
  return mode;
}

}  // namespace

extern "C" DWORD GetFileAttributesA(LPCSTR fileName) {
  std::string host;
  if (!ToHost(fileName, host)) return INVALID_FILE_ATTRIBUTES;
  struct stat info;
  if (stat(host.c_str(), &info) != 0 && lstat(host.c_str(), &info) != 0) {
    platform::FailFromErrno(errno, host);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (IsReadOnly(info)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (HiddenName(host)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

extern "C" BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
  std::string host;
  if (!ToHost(fileName, host)) return FALSE;
  struct stat info;
  if (stat(host.c_str(), &info) != 0) return platform::FailFromErrno(errno, host);
  // Only read-only has a host form; the other attributes are accepted as they are.
  mode_t mode = info.st_mode & 07777;
  mode_t wanted = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | ((mode & 0222) ? 0 : S_IWUSR));
  if (wanted != mode && chmod(host.c_str(), wanted) != 0) return platform::FailFromErrno(errno);
  return TRUE;
}

extern "C" BOOL DeleteFileA(LPCSTR fileName) {
  std::string host;
  if (!ToHost(fileName, host)) return FALSE;
  struct stat info;
  if (lstat(host.c_str(), &info) != 0) return platform::FailFromErrno(errno, host);
  if (S_ISDIR(info.st_mode) || IsReadOnly(info)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(host.c_str()) != 0) return platform::FailFromErrno(errno, host);
  return TRUE;
}

extern "C" BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
  std::string from, to;
  if (!ToHost(existingFileName, from) || !ToHost(newFileName, to)) return FALSE;
  return CopyHostFile(from, to, failIfExists);
}

extern "C" BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
  if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  std::string from, to;
  if (!ToHost(existingFileName, from) || !ToHost(newFileName, to)) return FALSE;
  struct stat source;
  if (lstat(from.c_str(), &source) != 0) return platform::FailFromErrno(errno, from);

  struct stat target;
  bool exists = lstat(to.c_str(), &target) == 0;
  if (exists && target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    // The new name matched the old file without regard to case: a rename of case only.
    std::string name = newFileName;
    size_t cut = name.find_last_of("\\/");
    to = to.substr(0, to.find_last_of('/') + 1) + platform::HostFileName(cut == std::string::npos ? name : name.substr(cut + 1));
    exists = false;
  }
  if (exists) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (S_ISDIR(target.st_mode) || IsReadOnly(target)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  int result = exists ? ::rename(from.c_str(), to.c_str())
                      : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (result != 0 && !exists && (errno == EINVAL || errno == ENOSYS))
    result = ::rename(from.c_str(), to.c_str());  // file systems without no-replace renames
  if (result == 0) return (flags & MOVEFILE_WRITE_THROUGH) ? SyncFolders(from, to) : TRUE;
  if (errno == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (errno != EXDEV) return platform::FailFromErrno(errno, to);
  // Another file system: files are copied and the original deleted.
  if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode)) {
    SetLastError(ERROR_NOT_SAME_DEVICE);
    return FALSE;
  }
  return MoveAcrossFileSystems(from, to, exists, flags);
}

extern "C" BOOL CreateHardLinkA(LPCSTR fileName, LPCSTR existingFileName, LPSECURITY_ATTRIBUTES) {
  std::string link, target;
  if (!ToHost(fileName, link) || !ToHost(existingFileName, target)) return FALSE;
  if (::link(target.c_str(), link.c_str()) == 0) return TRUE;
  if (errno == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  return platform::FailFromErrno(errno, link);
}

extern "C" BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName) {
  return MoveFileExA(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

extern "C" BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  std::string host;
  if (!ToHost(pathName, host)) return FALSE;
  if (::mkdir(host.c_str(), 0777) == 0) return TRUE;
  if (errno == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (errno == ENOENT) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return platform::FailFromErrno(errno);
}

extern "C" BOOL RemoveDirectoryA(LPCSTR pathName) {
  std::string host;
  if (!ToHost(pathName, host)) return FALSE;
  if (::rmdir(host.c_str()) == 0) return TRUE;
  if (errno == ENOTDIR) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  if (errno == EEXIST) errno = ENOTEMPTY;
  return platform::FailFromErrno(errno, host);
}

extern "C" UINT SetErrorMode(UINT mode) { return ErrorMode().exchange(mode); }
