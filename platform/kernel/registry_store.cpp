/*
 * Serves reads and changes of a registry root from a tree in memory that mirrors one file. Both
 * read and modify take the store's mutex, let refresh reload the tree if the path or the file's
 * identity differs, and then run the caller's `op`. modify takes the folder lock before the
 * refresh and keeps it until after the write, so another holder of that lock cannot slip a change
 * in between. A reload replaces the whole tree, so a Key pointer must not be kept after `op`
 * returns.
 */
#include "kernel/registry_store.h"

#include "kernel/registry_format.h"

#include <platform/core.h>

#include <cstdio>
#include <ctime>

namespace platform::registry {

namespace fs = std::filesystem;

namespace {

// Gives every key of a freshly read tree the file's time as its last write.
void StampTree(Key& root, int64_t ticks) {
  std::vector<Key*> stack{&root};
  while (!stack.empty()) {
    Key* key = stack.back();
    stack.pop_back();
    key->lastWrite = ticks;
    for (auto& child : key->subkeys) stack.push_back(child.get());
  }
}

int64_t TicksOf(long long unixNs) { return unixNs / 100 + 116444736000000000LL; }

}  // namespace

fs::path RootStore::file() const { return SettingsFolder() / fileName_; }

LONG RootStore::setAsideDamaged(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path aside;
  for (int n = 0; n < 1000; ++n) {
    aside = file;
    aside += ".damaged-" + std::string(stamp) + (n ? "-" + std::to_string(n) : "");
    if (!IdentityOf(aside).exists) break;
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) return ERROR_BADDB;  // stays unloaded: nothing may overwrite the file
  std::fprintf(stderr, "registry: %s is damaged; kept as %s, starting empty\n", file.c_str(), aside.c_str());
  // With the damaged file moved away, the store counts as loaded with an empty tree; this call
  // still answers ERROR_BADDB, but the next one can go on.
  root_ = Key{};
  loadedFrom_ = file;
  identity_ = IdentityOf(file);
  loaded_ = true;
  return ERROR_BADDB;
}

LONG RootStore::refresh() {
  fs::path path = file();
  // The identity is taken before the text is read: if the file is replaced in between, the older
  // identity no longer matches and the next call reloads.
  FileIdentity now = IdentityOf(path);
  if (loaded_ && path == loadedFrom_ && now == identity_) return ERROR_SUCCESS;
  loaded_ = false;
  Key fresh;
  if (now.exists) {
    auto text = ReadWholeFile(path);
    if (!text) return ERROR_CANTREAD;
    std::string error;
    if (!ParseRoot(*text, fresh, error)) return setAsideDamaged(path);
    StampTree(fresh, TicksOf(now.modifiedNs));
  }
  root_ = std::move(fresh);
  loadedFrom_ = path;
  identity_ = now;
  loaded_ = true;
  return ERROR_SUCCESS;
}

LONG RootStore::read(const std::function<LONG(Key&)>& op) {
  std::lock_guard lock(mutex_);
  if (LONG status = refresh(); status != ERROR_SUCCESS) return status;
  return op(root_);
}

LONG RootStore::modify(const std::function<LONG(Key&, bool&)>& op) {
  std::lock_guard lock(mutex_);
  fs::path folder = SettingsFolder();
  if (!EnsureSettingsFolder(folder)) return ERROR_CANTWRITE;
  FolderLock folderLock(folder);
  if (LONG status = refresh(); status != ERROR_SUCCESS) return status;
  bool changed = false;
  // `op` must set `changed` for every edit, whatever status it returns; an unreported edit stays
  // in memory only and is lost at the next reload.
  LONG result = op(root_, changed);
  if (!changed) return result;
  fs::path path = file();
  if (!WriteFileAtomically(path, FormatRoot(root_))) {
    loaded_ = false;  // the next call reads back what is really on disk
    return ERROR_CANTWRITE;
  }
  // Without the new identity, the store's own write would look like a foreign change and force a
  // reload.
  identity_ = IdentityOf(path);
  return result;
}

RootStore& Store(RootId id) {
  static RootStore currentUser("registry-current-user.txt");
  static RootStore localMachine("registry-local-machine.txt");
  static RootStore users("registry-users.txt");
  switch (id) {
    case RootId::CurrentUser: return currentUser;
    case RootId::LocalMachine: return localMachine;
    case RootId::Users: break;
  }
  return users;
}

}  // namespace platform::registry
