// Resource tables of modules. Tables register themselves from static
// initialisers, before the module layer may know the module, so each table
// is matched to its module by address when it is looked up.
#include <platform/core.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include "internal/handle_table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

struct Table {
  const void* anchor;
  const platform::ResourceEntry* entries;
  size_t count;
  HMODULE module = 0;  // found on the first lookup
};

struct Found {
  const platform::ResourceEntry* entry;
};

struct Registry {
  std::mutex mutex;
  std::vector<Table> tables;
  std::map<const platform::ResourceEntry*, HRSRC> handles;
  platform::HandleTable<Found> found{platform::HandleKind::Resource};
};

Registry& registry() {
  static Registry r;
  return r;
}

bool sameText(const char* a, const char* b) {
  return lstrcmpiA(a, b) == 0;
}

// An id or a text; "#123" names the id 123 as on the platform.
bool matches(const char* entryText, WORD entryId, LPCSTR wanted) {
  if (IS_INTRESOURCE(wanted)) return !entryText && entryId == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
  if (wanted[0] == '#') {
    char* end = nullptr;
    unsigned long id = std::strtoul(wanted + 1, &end, 10);
    return !entryText && *end == '\0' && id <= 0xFFFF && entryId == id;
  }
  return entryText && sameText(entryText, wanted);
}

HMODULE moduleOf(Table& table) {
  if (!table.module) table.module = platform::ModuleForAddress(table.anchor);
  return table.module;
}

const platform::ResourceEntry* entryOf(HANDLE handle) {
  const Found* f = registry().found.get(handle);
  return f ? f->entry : nullptr;
}

}  // namespace

extern "C" HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  if (!name || !type) return 0;
  if (!module) module = GetModuleHandleA(nullptr);
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (Table& table : r.tables) {
    if (moduleOf(table) != module) continue;
    for (size_t i = 0; i < table.count; ++i) {
      const platform::ResourceEntry& e = table.entries[i];
      if (!matches(e.typeName, e.typeId, type) || !matches(e.name, e.nameId, name)) continue;
      auto [it, added] = r.handles.try_emplace(&e, 0);
      if (added) it->second = r.found.add(std::make_unique<Found>(Found{&e}));
      return it->second;
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return 0;
}

extern "C" HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  return entryOf(resource) ? resource : 0;
}

extern "C" LPVOID LockResource(HGLOBAL loaded) {
  const platform::ResourceEntry* e = entryOf(loaded);
  return e ? const_cast<BYTE*>(e->data) : nullptr;
}

extern "C" DWORD SizeofResource(HMODULE, HRSRC resource) {
  const platform::ResourceEntry* e = entryOf(resource);
  return e ? e->size : 0;
}

extern "C" BOOL FreeResource(HGLOBAL) {
  return FALSE;
}

// String tables hold 16 strings per block (block id = id / 16 + 1), each a
// 16-bit little-endian length and that many bytes.
extern "C" int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  HRSRC block = FindResourceA(module, MAKEINTRESOURCE((id >> 4) + 1), RT_STRING);
  const platform::ResourceEntry* e = entryOf(block);
  if (!e) return 0;
  size_t at = 0;
  for (UINT i = 0; i <= (id & 15); ++i) {
    if (at + 2 > e->size) return 0;
    size_t length = e->data[at] | (e->data[at + 1] << 8);
    at += 2;
    if (at + length > e->size) return 0;
    if (i == (id & 15)) {
      size_t n = std::min(length, static_cast<size_t>(size - 1));
      std::memcpy(buffer, e->data + at, n);
      buffer[n] = '\0';
      return static_cast<int>(n);
    }
    at += length;
  }
  return 0;
}

namespace platform {

void RegisterModuleResources(const void* anchor, const ResourceEntry* entries, size_t count) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.tables.push_back({anchor, entries, count, 0});
}

void UnregisterModuleResources(const void* anchor) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (auto it = r.tables.begin(); it != r.tables.end();) {
    if (it->anchor != anchor) {
      ++it;
      continue;
    }
    for (size_t i = 0; i < it->count; ++i) {
      auto h = r.handles.find(&it->entries[i]);
      if (h == r.handles.end()) continue;
      r.found.remove(h->second);
      r.handles.erase(h);
    }
    it = r.tables.erase(it);
  }
}

}  // namespace platform
