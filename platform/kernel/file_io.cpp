// File handles: opening by Windows-form name, reading, writing, positions,
// sizes and times.
#include <platform/core.h>
#include <platform/files.h>

#include "file_time.h"
#include "internal/host_error.h"
#include "internal/host_path.h"
#include "internal/kernel_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace platform {
namespace {

// State behind one file handle. It owns the descriptor, so the early returns in CreateFileA close
// it just by dropping the object. Deleting on close is left to CloseFile, so a failed open does
// not remove the file.
struct OpenFile {
  int fd = -1;
  std::string host;
  DWORD access = 0;  // GENERIC_READ and GENERIC_WRITE as granted
  DWORD share = 0;
  bool delete_on_close = false;
  // Device and inode identify the file itself, so SharingConflict matches handles opened under
  // different names, such as hard links.
  dev_t device = 0;
  ino_t inode = 0;

  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

struct FileTable {
  std::mutex open_mutex;  // held from the sharing check until the handle is in the table
  HandleTable<OpenFile> files{HandleKind::File};
};

FileTable& Files() {
  static FileTable table;
  return table;
}

BOOL CloseFile(HANDLE handle) {
  // Removing the entry passes ownership here. The unlink below runs while the descriptor is still
  // open, and the destructor closes it on return.
  std::unique_ptr<OpenFile> file = Files().files.remove(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (file->delete_on_close) ::unlink(file->host.c_str());
  return TRUE;
}

// Runs during static initialization, so that CloseHandle can reach CloseFile. The order between
// source files does not matter, because the function table is created on first use.
const bool kRegistered = (RegisterCloseFunction(HandleKind::File, CloseFile), true);

// The table keeps ownership: the pointer must not be deleted and is not valid after the handle is
// closed. On failure the last error is already set, so callers just return.
OpenFile* Lookup(HANDLE handle) {
  OpenFile* file = Files().files.get(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

// Folds the generic rights into read and write. A request with none of them gets 0: the host file
// is still opened for reading, but ReadFile and WriteFile refuse the handle.
DWORD GrantedAccess(DWORD desired) {
  DWORD access = 0;
  if (desired & (GENERIC_READ | GENERIC_ALL | GENERIC_EXECUTE)) access |= GENERIC_READ;
  if (desired & (GENERIC_WRITE | GENERIC_ALL)) access |= GENERIC_WRITE;
  return access;
}

// Whether another open handle of the same file refuses this access or
// holds an access this share mode refuses.
bool SharingConflict(const OpenFile& wanted) {
  // Call with open_mutex held. The check goes both ways: a new writer fails if an open handle does
  // not share writing, and a new handle that does not share writing fails if a writer is already
  // open.
  bool conflict = false;
  Files().files.for_each([&](HANDLE, const OpenFile& open) {
    if (open.device != wanted.device || open.inode != wanted.inode) return;
    if ((wanted.access & GENERIC_READ) && !(open.share & FILE_SHARE_READ)) conflict = true;
    if ((wanted.access & GENERIC_WRITE) && !(open.share & FILE_SHARE_WRITE)) conflict = true;
    if ((open.access & GENERIC_READ) && !(wanted.share & FILE_SHARE_READ)) conflict = true;
    if ((open.access & GENERIC_WRITE) && !(wanted.share & FILE_SHARE_WRITE)) conflict = true;
  });
  return conflict;
}

// True when neither owner, group nor others may write.
bool IsReadOnly(const struct stat& info) { return (info.st_mode & 0222) == 0; }

}  // namespace

// Returns -1 with the last error set for a bad handle. The descriptor still belongs to the handle,
// so callers must not close it.
int FileDescriptor(HANDLE handle) {
  OpenFile* file = Lookup(handle);
  return file ? file->fd : -1;
}

}  // namespace platform

using platform::OpenFile;

extern "C" HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                              DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto file = std::make_unique<OpenFile>();
  file->access = platform::GrantedAccess(desiredAccess);
  file->share = shareMode;
  file->delete_on_close = (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
  file->host = platform::HostPath(fileName);
  // An empty host path means the name could not be mapped; an empty name and an unmappable one get
  // different errors.
  if (file->host.empty()) {
    SetLastError(*fileName ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }

  bool writing = file->access & GENERIC_WRITE;
  int mode = writing ? ((file->access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
  mode |= O_CLOEXEC;
  // O_TRUNC is not passed to open. Truncation waits until the sharing check has passed, so a
  // refused open leaves the contents alone.
  bool create = false, exclusive = false, truncate = false;
  switch (creationDisposition) {
    case CREATE_NEW: create = exclusive = true; break;
    case CREATE_ALWAYS: create = truncate = true; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: create = true; break;
    case TRUNCATE_EXISTING:
      // Truncating needs write access, so a handle without it is refused before anything is
      // opened.
      if (!writing) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      truncate = true;
      break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }

  // A new file gets no write bits when asked to be read-only; this handle may
  // still write it.
  mode_t permissions = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  bool existed = true;
  if (create) {
    // O_EXCL shows in one step whether this call made the file, which a separate existence test
    // could not do reliably. If the file is there already, CREATE_ALWAYS and OPEN_ALWAYS go on to
    // the plain open below, while CREATE_NEW fails.
    file->fd = ::open(file->host.c_str(), mode | O_CREAT | O_EXCL, permissions);
    if (file->fd >= 0) existed = false;
    else if (errno != EEXIST || exclusive) {
      platform::FailFromErrno(errno, file->host);
      return INVALID_HANDLE_VALUE;
    }
  }
  if (file->fd < 0) file->fd = ::open(file->host.c_str(), mode);
  if (file->fd < 0) {
    platform::FailFromErrno(errno, file->host);
    return INVALID_HANDLE_VALUE;
  }

  struct stat info;
  // Asks the open descriptor rather than the path, so the checks apply to the file that was really
  // opened even if the name now points elsewhere.
  if (fstat(file->fd, &info) != 0) {
    platform::FailFromErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  // A directory is accepted only without write access and with FILE_FLAG_BACKUP_SEMANTICS.
  if (S_ISDIR(info.st_mode) && (writing || !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // The host lets a privileged user open a file without write bits for writing, so the bits are
  // checked here. A file just created as read-only is exempt through existed.
  if (existed && writing && platform::IsReadOnly(info)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  file->device = info.st_dev;
  file->inode = info.st_ino;

  // Held until the function returns. Without it, two opens could both pass the check before either
  // is in the table.
  std::lock_guard lock(platform::Files().open_mutex);
  if (platform::SharingConflict(*file)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  // Devices (a full disk stand-in, a terminal) have nothing to truncate.
  if (truncate && existed && S_ISREG(info.st_mode) && ftruncate(file->fd, 0) != 0) {
    platform::FailFromErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = platform::Files().files.add(std::move(file));
  if (!handle) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  // Opening or replacing a file that was there already says so, as on the platform.
  if ((creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS) && existed)
    SetLastError(ERROR_ALREADY_EXISTS);
  else
    SetLastError(ERROR_SUCCESS);
  return handle;
}

namespace {

bool SeekTo(int fd, const OVERLAPPED* overlapped) {
  // Without an OVERLAPPED the transfer starts at the current position. With one, the handle's own
  // position moves there: OffsetHigh 1 and Offset 0 mean byte 4,294,967,296.
  if (!overlapped) return true;
  off_t at = static_cast<off_t>((static_cast<uint64_t>(overlapped->OffsetHigh) << 32) | overlapped->Offset);
  return lseek(fd, at, SEEK_SET) == at;
}

}  // namespace

extern "C" BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  if (bytesRead) *bytesRead = 0;
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  if (!(file->access & GENERIC_READ)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!buffer && bytesToRead) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!SeekTo(file->fd, overlapped)) return platform::FailFromErrno(errno);
  DWORD done = 0;
  auto* out = static_cast<char*>(buffer);
  // One read may return less than asked, so it repeats until the request is filled or the end is
  // reached. Reaching the end is still a success, with a smaller or zero count.
  while (done < bytesToRead) {
    ssize_t n = ::read(file->fd, out + done, bytesToRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return platform::FailFromErrno(errno);
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (bytesRead) *bytesRead = done;
  return TRUE;
}

extern "C" BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                          LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  if (!(file->access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!buffer && bytesToWrite) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!SeekTo(file->fd, overlapped)) return platform::FailFromErrno(errno);
  DWORD done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < bytesToWrite) {
    ssize_t n = ::write(file->fd, in + done, bytesToWrite - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress is reported as a full disk, which also keeps the loop from
    // spinning. The bytes already written are reported along with the failure.
    if (n <= 0) {
      if (bytesWritten) *bytesWritten = done;
      return platform::FailFromErrno(n < 0 ? errno : ENOSPC);
    }
    done += static_cast<DWORD>(n);
  }
  if (bytesWritten) *bytesWritten = done;
  return TRUE;
}

extern "C" BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod) {
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  // An unknown move method becomes -1 and is refused.
  int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : moveMethod == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  off_t base = whence == SEEK_SET ? 0 : lseek(file->fd, 0, whence);
  if (base < 0) return platform::FailFromErrno(errno);
  // Refuses a target before the start, such as -20 from position 10, and a sum beyond INT64_MAX.
  // The second test subtracts instead of adding so that it cannot overflow itself.
  if ((distance.QuadPart < 0 && base + distance.QuadPart < 0) ||
      (distance.QuadPart > 0 && base > INT64_MAX - distance.QuadPart)) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return FALSE;
  }
  off_t at = lseek(file->fd, base + distance.QuadPart, SEEK_SET);
  if (at < 0) return platform::FailFromErrno(errno);
  if (newPosition) newPosition->QuadPart = at;
  return TRUE;
}

extern "C" DWORD SetFilePointer(HANDLE handle, LONG distance, LPLONG distanceHigh, DWORD moveMethod) {
  // With a high word, the two halves form one signed 64-bit distance: high -1 and low -10 give
  // -10. The low half must be taken as unsigned, or its sign would overwrite the high one. Without
  // a high word, distance is sign-extended.
  LARGE_INTEGER move{};
  if (distanceHigh)
    move.QuadPart = static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                          static_cast<DWORD>(distance));
  else
    move.QuadPart = distance;
  OpenFile* file = platform::Lookup(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  // Remembered so that a move whose result does not fit the 32-bit return value can be undone.
  off_t before = lseek(file->fd, 0, SEEK_CUR);
  LARGE_INTEGER at{};
  if (!SetFilePointerEx(handle, move, &at, moveMethod)) return INVALID_SET_FILE_POINTER;
  if (!distanceHigh && at.QuadPart > 0xFFFFFFFFLL) {
    // Without a high word the position must fit in 32 bits; the old one stays.
    lseek(file->fd, before, SEEK_SET);
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // distanceHigh is both input and output: it receives the upper half of the new position.
  if (distanceHigh) *distanceHigh = at.HighPart;
  // Callers tell a position of 0xFFFFFFFF from a failure by the last error.
  if (at.LowPart == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);
  return at.LowPart;
}

extern "C" BOOL SetEndOfFile(HANDLE handle) {
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  if (!(file->access & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The current position becomes the size. ftruncate works both ways: a position past the end
  // extends the file with zeros.
  off_t at = lseek(file->fd, 0, SEEK_CUR);
  if (at < 0 || ftruncate(file->fd, at) != 0) return platform::FailFromErrno(errno);
  return TRUE;
}

extern "C" BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER fileSize) {
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  struct stat info;
  if (fstat(file->fd, &info) != 0) return platform::FailFromErrno(errno);
  // The host gives directories a size of their own; callers see 0 instead.
  if (fileSize) fileSize->QuadPart = S_ISDIR(info.st_mode) ? 0 : info.st_size;
  return TRUE;
}

extern "C" DWORD GetFileSize(HANDLE handle, LPDWORD fileSizeHigh) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
  if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size.HighPart);
  // A file of 4,294,967,295 bytes has the same low word as the failure value, so the last error is
  // cleared to tell them apart.
  if (size.LowPart == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
  return size.LowPart;
}

extern "C" BOOL FlushFileBuffers(HANDLE handle) {
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  // fsync gives EINVAL for descriptors that cannot be synchronized, such as some special files;
  // that counts as success.
  if (fsync(file->fd) != 0 && errno != EINVAL) return platform::FailFromErrno(errno);
  return TRUE;
}

extern "C" BOOL GetFileTime(HANDLE handle, LPFILETIME creationTime, LPFILETIME lastAccessTime, LPFILETIME lastWriteTime) {
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  struct statx info {};
  // An empty path with AT_EMPTY_PATH queries the descriptor itself. statx is used because fstat
  // does not give a birth time.
  if (statx(file->fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
    return platform::FailFromErrno(errno);
  auto convert = [](const statx_timestamp& t) {
    return platform::MakeFileTime(platform::FileTimeFromTimespec(timespec{static_cast<time_t>(t.tv_sec), t.tv_nsec}));
  };
  // Without a birth time the creation time is the last write.
  if (creationTime) *creationTime = convert((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime);
  if (lastAccessTime) *lastAccessTime = convert(info.stx_atime);
  if (lastWriteTime) *lastWriteTime = convert(info.stx_mtime);
  return TRUE;
}

extern "C" BOOL SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* lastAccessTime, const FILETIME* lastWriteTime) {
  OpenFile* file = platform::Lookup(handle);
  if (!file) return FALSE;
  auto convert = [](const FILETIME* t) {
    uint64_t value = t ? platform::FileTimeValue(*t) : 0;
    // A null pointer, a zero time and an all-ones time each leave that timestamp as it is, through
    // UTIME_OMIT.
    if (value == 0 || value == ~uint64_t{0}) return timespec{0, UTIME_OMIT};
    return platform::TimespecFromFileTime(value);
  };
  // The host keeps no settable creation time; the other two are set.
  timespec times[2] = {convert(lastAccessTime), convert(lastWriteTime)};
  // futimens expects the access time first and the write time second, which fixes the order of the
  // array.
  if (futimens(file->fd, times) != 0) return platform::FailFromErrno(errno);
  return TRUE;
}
