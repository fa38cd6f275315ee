/*
 * Finds the settings folder from the environment and does the POSIX file work beneath it. A caller
 * that changes a file takes a FolderLock, compares an IdentityOf result with the one it
 * remembered, reads the text again if they differ, and ends in WriteFileAtomically. Failures come
 * back as false, an empty optional or a FileIdentity whose `exists` is false.
 */
#include "kernel/registry_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace fs = std::filesystem;

namespace {

// "/a/b/" and "/a/b" name one folder; callers compare folders as paths.
fs::path Normal(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  // The root folder "/" also lacks a file name but has no relative path, so it is left alone.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

}  // namespace

fs::path SettingsFolder() {
  if (const char* dir = std::getenv("QND_CONFIG_DIR"); dir && *dir) return Normal(dir);
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return Normal(fs::path(xdg) / "quendar");
  const char* home = std::getenv("HOME");
  return Normal(fs::path(home && *home ? home : "/tmp") / ".config" / "quendar");
}

bool EnsureSettingsFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  if (ec) return false;
  fs::permissions(folder, fs::perms::owner_all, ec);
  return true;
}

FileIdentity IdentityOf(const fs::path& file) {
  struct stat st {};
  // Two missing files compare equal, so a file that stays absent does not look changed.
  if (::stat(file.c_str(), &st) != 0) return {};
  return {true, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
          static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

namespace {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 counts as failure, since retrying it could loop for ever.
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, std::string_view text, unsigned mode) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) mode = st.st_mode & 07777;
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // The temporary file shares the folder because rename cannot cross file systems; mkstemp needs
  // the six X characters and overwrites them in `temp` with the name it chose.
  std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even when an earlier step failed.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

FolderLock::FolderLock(const fs::path& folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

FolderLock::~FolderLock() {
  // Closing the descriptor also releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
