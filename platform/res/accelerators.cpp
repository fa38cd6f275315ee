// Accelerator table handles.
#include "internal/handle_table.h"
#include "res/accelerator_table.h"

#include <platform/core.h>

#include <algorithm>
#include <memory>

namespace {

struct Table {
  std::vector<ACCEL> entries;
};

// The table is built on the first call, so it does not depend on the order in which static objects
// are constructed.
platform::HandleTable<Table>& Tables() {
  static platform::HandleTable<Table> tables(platform::HandleKind::Accelerator);
  return tables;
}

// Takes over the entries and gives back the handle that owns them until DestroyAcceleratorTable
// removes it.
HACCEL Add(std::vector<ACCEL> entries) {
  HACCEL h = Tables().add(std::make_unique<Table>(Table{std::move(entries)}));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

}  // namespace

namespace platform::res {

// The pointer leads into the stored table, so it must not be used once the handle is destroyed.
const std::vector<ACCEL>* AcceleratorEntries(HACCEL table) {
  const Table* t = Tables().get(table);
  return t ? &t->entries : nullptr;
}

}  // namespace platform::res

extern "C" {

HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name) {
  HRSRC found = FindResourceA(module, name, RT_ACCELERATOR);
  if (!found) return 0;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  auto table = platform::res::ParseAcceleratorTable({bytes, SizeofResource(module, found)});
  return table ? Add(std::move(*table)) : 0;
}

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The entries are copied, so the caller's array may go away after the call.
  return Add({entries, entries + count});
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (Tables().remove(table)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) {
  const Table* t = Tables().get(table);
  if (!t) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const int total = static_cast<int>(t->entries.size());
  // Without a buffer the call is a size query, and count is ignored.
  if (!entries) return total;
  // Clamps to 0..total: with 5 entries, a count of 3 copies 3, 9 copies 5 and -1 copies none.
  const int n = count < total ? (count > 0 ? count : 0) : total;
  std::copy_n(t->entries.begin(), n, entries);
  return n;
}

}  // extern "C"
