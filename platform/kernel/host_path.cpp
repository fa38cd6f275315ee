#include "internal/host_path.h"

#include "internal/text_codec.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

struct DriveTable {
  std::shared_mutex mutex;
  std::array<std::string, 26> roots;
  DriveTable() { roots['C' - 'A'] = "/"; }
};

DriveTable& Drives() {
  static DriveTable table;
  return table;
}

int DriveIndex(char drive) {
  unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(drive)));
  return (c >= 'A' && c <= 'Z') ? c - 'A' : -1;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x80 && std::isalpha(u);
}

// Splits an ANSI path at '\' and '/', stepping over the trail byte of a
// double-byte character, which may have the value of '\'.
std::vector<std::string> SplitAnsi(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < path.size()) {
      current += c;
      current += path[++i];
    } else if (IsSeparator(c)) {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

std::vector<std::string> SplitHost(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Adds one name to a resolved list: "." stays, ".." goes up but never above
// the root, and trailing dots and spaces of a name are dropped as the
// platform does.
void AppendComponent(std::vector<std::string>& resolved, std::string name) {
  if (name == ".") return;
  if (name == "..") {
    if (!resolved.empty()) resolved.pop_back();
    return;
  }
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (!name.empty()) resolved.push_back(std::move(name));
}

std::string JoinHost(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string FoldAnsi(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The entry of a host folder whose name equals an ANSI name without regard
// to case; the smallest such name when several do. Read entry by entry.
std::optional<std::string> ScanFolded(const std::string& dir, const std::string& wanted) {
  std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(dir.c_str()), closedir);
  if (!handle) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(handle.get())) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // An ASCII name stays as long when converted and folded: one of another length cannot match.
    if (name.size() != wanted.size() &&
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      continue;
    if (FoldAnsi(AnsiFileName(name)) != wanted) continue;
    if (!best || name < *best) best = std::string(name);
  }
  return best;
}

// Folded listings of the folders names were looked for in, kept current by
// inotify, so that a folder is read once however many new files are made in
// it. A process without inotify, or a child of the process that made the
// listings, reads the folder every time.
class FoldedListings {
 public:
  // nullopt: the folder cannot be listed here.
  std::optional<std::optional<std::string>> Find(const std::string& dir, const std::string& wanted) {
    std::lock_guard lock(mutex_);
    if (!Ready()) return std::nullopt;
    Drain();
    int watch = -1;
    if (auto known = watchOf_.find(dir); known != watchOf_.end() && listings_.count(known->second)) {
      watch = known->second;
    } else {
      if (listings_.size() >= kMaxFolders) DropAll();
      watch = inotify_add_watch(fd_, dir.c_str(), kEvents);
      if (watch < 0) return std::nullopt;
      watchOf_[dir] = watch;
      if (!listings_.count(watch) && !Read(dir, listings_[watch])) {
        Drop(watch);
        return std::nullopt;
      }
    }
    const auto& names = listings_[watch];
    auto match = names.find(wanted);
    if (match == names.end() || match->second.empty()) return std::optional<std::string>{};
    return std::optional<std::string>{*match->second.begin()};
  }

 private:
  static constexpr uint32_t kEvents =
      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  static constexpr size_t kMaxFolders = 64;
  using Names = std::unordered_map<std::string, std::set<std::string>>;

  bool Ready() {
    if (fd_ < 0 && !tried_) {
      tried_ = true;
      fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      owner_ = getpid();
    }
    return fd_ >= 0 && owner_ == getpid();
  }

  static void Add(Names& names, std::string_view name) {
    if (name == "." || name == "..") return;
    names[FoldAnsi(AnsiFileName(name))].emplace(name);
  }
  static void Remove(Names& names, std::string_view name) {
    auto at = names.find(FoldAnsi(AnsiFileName(name)));
    if (at == names.end()) return;
    at->second.erase(std::string(name));
    if (at->second.empty()) names.erase(at);
  }

  static bool Read(const std::string& dir, Names& names) {
    std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(dir.c_str()), closedir);
    if (!handle) return false;
    while (const dirent* entry = readdir(handle.get())) Add(names, entry->d_name);
    return true;
  }

  // Applies the changes reported since the last look.
  void Drain() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) return;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & IN_Q_OVERFLOW) {
          DropAll();
          continue;
        }
        auto listing = listings_.find(event->wd);
        if (listing == listings_.end()) continue;
        if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
          Drop(event->wd);
          continue;
        }
        const std::string_view name = event->len > 0 ? std::string_view(event->name) : std::string_view();
        if (event->mask & (IN_CREATE | IN_MOVED_TO)) Add(listing->second, name);
        if (event->mask & (IN_DELETE | IN_MOVED_FROM)) Remove(listing->second, name);
      }
    }
  }

  void Drop(int watch) {
    listings_.erase(watch);
    for (auto it = watchOf_.begin(); it != watchOf_.end();)
      it = it->second == watch ? watchOf_.erase(it) : std::next(it);
    inotify_rm_watch(fd_, watch);
  }
  void DropAll() {
    for (const auto& [watch, names] : listings_) inotify_rm_watch(fd_, watch);
    listings_.clear();
    watchOf_.clear();
  }

  std::mutex mutex_;
  int fd_ = -1;
  bool tried_ = false;
  pid_t owner_ = 0;
  std::unordered_map<int, Names> listings_;
  std::unordered_map<std::string, int> watchOf_;
};

FoldedListings& Listings() {
  static FoldedListings listings;
  return listings;
}

std::optional<std::string> FindFolded(const std::string& dir, const std::string& ansiName) {
  const std::string wanted = FoldAnsi(ansiName);
  if (auto listed = Listings().Find(dir, wanted)) return *listed;
  return ScanFolded(dir, wanted);
}

std::string NormalizeHostRoot(std::string root) {
  if (root.empty()) return root;
  if (root.front() != '/') {
    std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), free);
    if (!cwd) return {};
    root = std::string(cwd.get()) + "/" + root;
  }
  std::vector<std::string> resolved;
  for (std::string& part : SplitHost(root)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    resolved.push_back(std::move(part));
  }
  std::string out;
  for (const std::string& part : resolved) out += "/" + part;
  return out.empty() ? "/" : out;
}

}  // namespace

void SetDriveRoot(char drive, std::string hostRoot) {
  int index = DriveIndex(drive);
  if (index < 0) return;
  std::string root = NormalizeHostRoot(std::move(hostRoot));
  std::unique_lock lock(Drives().mutex);
  Drives().roots[index] = std::move(root);
}

std::string DriveRoot(char drive) {
  int index = DriveIndex(drive);
  if (index < 0) return {};
  std::shared_lock lock(Drives().mutex);
  return Drives().roots[index];
}

size_t FileNameOffset(std::string_view path) {
  size_t start = path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':' ? 2 : 0;
  for (size_t i = start; i < path.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size())
      ++i;
    else if (IsSeparator(path[i]))
      start = i + 1;
  }
  return start;
}

std::string CurrentWindowsDirectory() {
  std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), free);
  if (!cwd) return {};
  return WindowsPath(cwd.get());
}

std::string FullWindowsPath(std::string_view path) {
  if (path.empty()) return {};
  std::string prefix;                // "X:" or "\\server\share"
  std::vector<std::string> resolved; // names below the prefix
  std::string_view rest;

  // Splits a full Windows path into its prefix and names.
  auto take_base = [&](const std::string& full) {
    if (full.size() >= 2 && full[1] == ':') {
      prefix = full.substr(0, 2);
      resolved = SplitAnsi(std::string_view(full).substr(2));
    } else {
      std::vector<std::string> parts = SplitAnsi(full);
      if (parts.size() < 2) return false;
      prefix = "\\\\" + parts[0] + "\\" + parts[1];
      resolved.assign(parts.begin() + 2, parts.end());
    }
    return true;
  };

  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::vector<std::string> parts = SplitAnsi(path);
    // "\\?\C:\x" and "\\.\C:\x" name the local path "C:\x".
    if (parts.size() >= 2 && (parts[0] == "?" || parts[0] == ".") && parts[1].size() == 2 && parts[1][1] == ':' &&
        IsDriveLetter(parts[1][0])) {
      size_t at = path.find(':');
      return FullWindowsPath(path.substr(at - 1));
    }
    // A share needs a server and a share name, neither of them "." or "..".
    if (parts.size() < 2) return {};
    for (int i = 0; i < 2; ++i)
      if (parts[i] == "." || parts[i] == "..") return {};
    prefix = "\\\\" + parts[0] + "\\" + parts[1];
    for (size_t i = 2; i < parts.size(); ++i) AppendComponent(resolved, std::move(parts[i]));
  } else if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    prefix = std::string(1, drive) + ":";
    rest = path.substr(2);
    if (rest.empty() || !IsSeparator(rest.front())) {
      // Drive-relative: against the current directory when it is on that drive.
      std::string cwd = CurrentWindowsDirectory();
      if (cwd.size() >= 2 && cwd[0] == drive && cwd[1] == ':') take_base(cwd);
    }
    for (std::string& part : SplitAnsi(rest)) AppendComponent(resolved, std::move(part));
  } else {
    std::string cwd = CurrentWindowsDirectory();
    if (cwd.empty() || !take_base(cwd)) return {};
    if (IsSeparator(path.front())) resolved.clear();
    for (std::string& part : SplitAnsi(path)) AppendComponent(resolved, std::move(part));
  }

  std::string out = prefix;
  for (const std::string& part : resolved) out += "\\" + part;
  if (resolved.empty() || IsSeparator(path.back())) out += '\\';
  return out;
}

std::string HostPath(std::string_view windowsPath) {
  std::string full = FullWindowsPath(windowsPath);
  if (full.size() < 3 || full[1] != ':') return {};
  std::string current = DriveRoot(full[0]);
  if (current.empty()) return {};
  bool resolving = true;
  std::vector<std::string> parts = SplitAnsi(std::string_view(full).substr(3));
  // Most paths name an existing file or one in an existing folder: one look-up
  // of that folder spares one for every name above it.
  size_t exact = 0;
  if (parts.size() > 1) {
    std::string folder = current;
    for (size_t i = 0; i + 1 < parts.size(); ++i) folder = JoinHost(folder, HostFileName(parts[i]));
    struct stat info;
    if (lstat(folder.c_str(), &info) == 0) {
      current = std::move(folder);
      exact = parts.size() - 1;
    }
  }
  for (size_t i = exact; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string next = JoinHost(current, HostFileName(part));
    struct stat info;
    if (resolving && lstat(next.c_str(), &info) != 0) {
      if (std::optional<std::string> match = FindFolded(current, part))
        next = JoinHost(current, *match);
      else
        resolving = false;
    }
    current = std::move(next);
  }
  if (!parts.empty() && full.back() == '\\') current += '/';
  return current;
}

std::string WindowsPath(std::string_view hostPath) {
  std::string absolute = NormalizeHostRoot(std::string(hostPath));
  if (absolute.empty()) return {};
  int best = -1;
  size_t bestLength = 0;
  {
    std::shared_lock lock(Drives().mutex);
    for (int i = 0; i < 26; ++i) {
      const std::string& root = Drives().roots[i];
      if (root.empty()) continue;
      bool inside = root == "/" || absolute == root ||
                    (absolute.size() > root.size() && absolute.compare(0, root.size(), root) == 0 &&
                     absolute[root.size()] == '/');
      if (inside && (best < 0 || root.size() > bestLength)) {
        best = i;
        bestLength = root.size();
      }
    }
  }
  if (best < 0) return {};
  std::string below = bestLength == 1 ? absolute.substr(1) : absolute.substr(std::min(absolute.size(), bestLength + 1));
  std::replace(below.begin(), below.end(), '/', '\\');
  std::string out(1, static_cast<char>('A' + best));
  out += ":\\";
  out += AnsiFileName(below);
  return out;
}

}  // namespace platform
