// SHAddToRecentDocs and the list it keeps.
#include "shell/recent_docs.h"
#include "shell/id_list.h"

#include "internal/host_path.h"
#include "kernel/registry_files.h"

#include <platform/core.h>

#include <algorithm>

namespace platform::shell {
namespace {

// Keeps the list of recent documents in a text file that is read, changed and written back as a
// whole. Load and Store take no lock themselves: the functions that call them hold a FolderLock on
// the settings folder across the whole sequence, since otherwise two writers could overwrite each
// other's change.
constexpr const char* kFileName = "recent_documents.txt";

bool SamePath(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

bool IsListable(std::string_view path) {
  // A newline inside a path would turn it into two entries at the next Load. The unsigned cast
  // keeps bytes from 0x80 up from counting as negative and being refused.
  return !path.empty() && path.size() < MAX_PATH &&
         std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

std::vector<std::string> Load() {
  auto text = ReadWholeFile(SettingsFolder() / kFileName);
  // A file that cannot be read counts as an empty list.
  return text ? ParseRecentDocs(*text) : std::vector<std::string>{};
}

void Store(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  if (EnsureSettingsFolder(SettingsFolder())) WriteFileAtomically(SettingsFolder() / kFileName, text);
}

}  // namespace

std::vector<std::string> ParseRecentDocs(std::string_view text) {
  std::vector<std::string> paths;
  while (!text.empty() && paths.size() < kMaxRecentDocs) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline must end the loop here, because npos + 1 wraps to 0 and would
    // yield the same text again.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string path(line);
    if (!IsListable(path)) continue;
    // The first of several equal paths stays, which is the newest one.
    if (std::none_of(paths.begin(), paths.end(), [&](const std::string& p) { return SamePath(p, path); }))
      paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace platform::shell

namespace platform {

std::vector<std::string> RecentDocs() {
  FolderLock lock(SettingsFolder());
  return shell::Load();
}

void ForgetRecentDoc(LPCSTR path) {
  if (!path || !*path) return;
  const std::string full = FullWindowsPath(path);
  FolderLock lock(SettingsFolder());
  std::vector<std::string> paths = shell::Load();
  // The file is rewritten only if something was removed.
  if (std::erase_if(paths, [&](const std::string& p) { return shell::SamePath(p, full); }) > 0) shell::Store(paths);
}

}  // namespace platform

extern "C" void SHAddToRecentDocs(UINT uFlags, LPCVOID pv) {
  using namespace platform::shell;
  std::string path;
  if (pv) {
    if (uFlags == SHARD_PIDL) {
      auto found = PathOfList(static_cast<LPCITEMIDLIST>(pv));
      if (!found) return;
      path = *found;
    } else if (uFlags == SHARD_PATHA) {
      path = platform::FullWindowsPath(static_cast<LPCSTR>(pv));
    } else {
      return;
    }
    if (!IsListable(path)) return;
  }
  if (!platform::EnsureSettingsFolder(platform::SettingsFolder())) return;
  platform::FolderLock lock(platform::SettingsFolder());
  std::vector<std::string> paths;
  if (pv) {
    paths = Load();
    // Removing the old entry first makes a repeated path move to the front, in its new spelling:
    // adding "C:\B" to A, b, C gives B, A, C.
    std::erase_if(paths, [&](const std::string& p) { return SamePath(p, path); });
    paths.insert(paths.begin(), path);
    // The oldest paths are at the end, so those are the ones dropped.
    if (paths.size() > platform::kMaxRecentDocs) paths.resize(platform::kMaxRecentDocs);
  }
  // With a null `pv` the list is still empty here, so this clears the file.
  Store(paths);
}
