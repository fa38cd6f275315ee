// A registry root kept in a file of the settings folder. The tree in memory
// is reloaded whenever the file was replaced since it was last read (by
// another process, or by hand), and every change is written to disk before
// the call returns, under a lock on the folder, so processes sharing the
// folder never lose each other's changes.
#pragma once

#include "kernel/registry_files.h"
#include "kernel/registry_tree.h"

#include <platform/types.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace platform::registry {

enum class RootId { CurrentUser, LocalMachine, Users };

class RootStore {
 public:
  explicit RootStore(std::string fileName) : fileName_(std::move(fileName)) {}

  // The file this root lives in, under the current settings folder.
  std::filesystem::path file() const;

  // Runs `op` on the current tree. A damaged file is moved aside (see
  // below) and the call answers ERROR_BADDB instead of running `op`.
  LONG read(const std::function<LONG(Key& root)>& op);

  // As read; when `op` reports a change, the file is rewritten. A failed
  // write answers ERROR_CANTWRITE and drops the change.
  LONG modify(const std::function<LONG(Key& root, bool& changed)>& op);

 private:
  LONG refresh();
  LONG setAsideDamaged(const std::filesystem::path& file);

  std::mutex mutex_;
  std::string fileName_;
  bool loaded_ = false;
  std::filesystem::path loadedFrom_;
  FileIdentity identity_;
  Key root_;
};

RootStore& Store(RootId id);

}  // namespace platform::registry
