// The settings folder and the file operations the registry and the profile
// files share: whole-file reads, atomic replacement and change detection.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// $QND_CONFIG_DIR when set, else $XDG_CONFIG_HOME/quendar, else
// ~/.config/quendar. Read on every call so a test can move it.
std::filesystem::path SettingsFolder();

// Creates the settings folder (private to the user) when missing.
bool EnsureSettingsFolder(const std::filesystem::path& folder);

// What tells one version of a file from another: every atomic replacement
// gives a new inode, and edits in place change size or time.
struct FileIdentity {
  bool exists = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::filesystem::path& file);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Writes a temporary file in the same folder, syncs it and renames it over
// `file`, so readers see the old or the new text, never a mix. Keeps the
// permission bits of the file it replaces (`mode` for a new file).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, unsigned mode = 0600);

// An exclusive lock on a folder for as long as the object lives; serialises
// read-modify-write cycles of processes sharing the settings folder.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace platform
