// One open compound file shared by the storage and stream interfaces on it.
// The root storage owns its life: when the root is released for the last
// time the file is saved (when it was opened for writing) and closed, and
// interfaces still held on its elements answer STG_E_REVERTED.
#pragma once

#include <platform/ole.h>

#include "ole/compound_file.h"

#include <memory>
#include <string>

namespace platform::ole {

struct Document {
  std::unique_ptr<CompoundFile> file;
  std::string hostPath;
  std::u16string name;  // as the caller gave it, for Stat
  bool writable = false;
  bool deleteOnRelease = false;
  bool closed = false;
  // A compound file kept in lock bytes: hostPath is a scratch file whose
  // bytes are copied into them on every save.
  ILockBytes* lockBytes = nullptr;

  // Saves pending changes to the file.
  HRESULT flush();
  void close();
};

inline bool WantsWrite(DWORD mode) { return (mode & 3) != STGM_READ; }
inline bool CanRead(DWORD mode) { return (mode & 3) != STGM_WRITE; }
// Access bits 3 and a sharing value beyond deny-none are not modes.
inline bool ValidMode(DWORD mode) { return (mode & 3) != 3 && (mode & 0x70) <= STGM_SHARE_DENY_NONE; }

FILETIME ToFileTime(uint64_t time);
uint64_t Now();
// Replaces the lock bytes' contents by the bytes of the file.
HRESULT CopyToLockBytes(const std::string& hostPath, ILockBytes* target);

// A new interface on an element; each starts with one reference.
IStorage* NewStorage(std::shared_ptr<Document> document, Node& node, DWORD mode, bool root);
IStream* NewStream(std::shared_ptr<Document> document, Node& node, DWORD mode);

}  // namespace platform::ole
