/*
 * Keeps the tables that turn handles into shared Waitable objects, one for processes and one for
 * everything else, both under a single mutex. A lookup hands out its own reference, so closing a
 * handle only drops the table's share and the object lives on while a waiter holds it. Static
 * initialisation registers the close function for both kinds.
 */
#include "kernel/waitable.h"

#include "internal/kernel_handles.h"

#include <platform/core.h>

#include <mutex>

namespace platform {
namespace {

struct Entry {
  std::shared_ptr<Waitable> object;
};

struct Tables {
  std::mutex mutex;
  HandleTable<Entry> sync{HandleKind::Sync};
  HandleTable<Entry> process{HandleKind::Process};

  // Picks the table from the kind held in the handle itself; null for other kinds, which callers
  // treat as an invalid handle.
  HandleTable<Entry>* of(HANDLE handle) {
    uint32_t kind = HandleTable<Entry>::kind_of(handle);
    if (kind == static_cast<uint32_t>(HandleKind::Sync)) return &sync;
    if (kind == static_cast<uint32_t>(HandleKind::Process)) return &process;
    return nullptr;
  }
};

// Built on first call, so it is ready even if another file's static initialiser adds a handle.
Tables& WaitTables() {
  static Tables tables;
  return tables;
}

BOOL CloseWaitableHandle(HANDLE handle) { return CloseWaitable(handle); }

const bool registered = [] {
  RegisterCloseFunction(HandleKind::Sync, CloseWaitableHandle);
  RegisterCloseFunction(HandleKind::Process, CloseWaitableHandle);
  return true;
}();

}  // namespace

HANDLE AddWaitable(HandleKind kind, std::shared_ptr<Waitable> object) {
  Tables& tables = WaitTables();
  std::lock_guard lock(tables.mutex);
  HandleTable<Entry>& table = kind == HandleKind::Process ? tables.process : tables.sync;
  HANDLE handle = table.add(std::make_unique<Entry>(Entry{std::move(object)}));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

std::shared_ptr<Waitable> FindWaitable(HANDLE handle) {
  Tables& tables = WaitTables();
  std::lock_guard lock(tables.mutex);
  HandleTable<Entry>* table = tables.of(handle);
  Entry* entry = table ? table->get(handle) : nullptr;
  if (!entry) return nullptr;
  return entry->object;
}

BOOL CloseWaitable(HANDLE handle) {
  // Declared outside the locked block so that, if this was the last reference, the object's
  // destructor runs after the mutex is released.
  std::unique_ptr<Entry> entry;
  {
    Tables& tables = WaitTables();
    std::lock_guard lock(tables.mutex);
    HandleTable<Entry>* table = tables.of(handle);
    if (table) entry = table->remove(handle);
  }
  if (!entry) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

}  // namespace platform
