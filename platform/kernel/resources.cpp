// Resource tables of modules. Tables register themselves from static
// initialisers, before the module layer may know the module, so each table
// is matched to its module by address when it is looked up.
#include <platform/core.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include "internal/handle_table.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  HMODULE module;
};

// A module's string block of one id.
struct BlockKey {
  HMODULE module;
  WORD block;
  bool operator==(const BlockKey&) const = default;
};
struct BlockKeyHash {
  size_t operator()(const BlockKey& k) const {
    return std::hash<HMODULE>{}(k.module) ^ (static_cast<size_t>(k.block) * 0x9E3779B97F4A7C15ull);
  }
};

struct Registry {
  std::mutex mutex;
  std::vector<Table> tables;
  // Tables still without their module: while there are none, a lookup does
  // not walk the tables to match them.
  std::atomic<size_t> unresolved = 0;
  std::vector<HMODULE> chain;
  std::map<const platform::ResourceEntry*, HRSRC> handles;
  platform::HandleTable<Found> found{platform::HandleKind::Resource};
  // The string blocks of each module by block id, in table order: made on
  // the first string looked up after a table came, went or found its module.
  std::unordered_map<BlockKey, std::vector<const platform::ResourceEntry*>, BlockKeyHash> strings;
  bool stringsCurrent = false;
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

// Gives each table its module. The module layer is asked without the
// registry's lock held, since the loader holds its own lock while a
// library's tables register and its DllMain joins the chain.
void resolveModules(Registry& r) {
  if (r.unresolved.load(std::memory_order_acquire) == 0) return;
  std::vector<const void*> anchors;
  {
    std::lock_guard lock(r.mutex);
    for (const Table& table : r.tables)
      if (!table.module) anchors.push_back(table.anchor);
  }
  for (const void* anchor : anchors) {
    HMODULE module = platform::ModuleForAddress(anchor);
    std::lock_guard lock(r.mutex);
    for (Table& table : r.tables)
      if (table.anchor == anchor && !table.module && module) {
        table.module = module;
        --r.unresolved;
        r.stringsCurrent = false;
      }
  }
}

const platform::ResourceEntry* entryOf(HANDLE handle) {
  const Found* f = registry().found.get(handle);
  return f ? f->entry : nullptr;
}

// The module's string blocks of one id, under the registry's lock.
const std::vector<const platform::ResourceEntry*>* stringBlocks(Registry& r, HMODULE module, WORD block) {
  if (!r.stringsCurrent) {
    r.strings.clear();
    for (const Table& table : r.tables) {
      if (!table.module) continue;
      for (size_t i = 0; i < table.count; ++i) {
        const platform::ResourceEntry& e = table.entries[i];
        if (matches(e.typeName, e.typeId, RT_STRING) && !e.name) r.strings[{table.module, e.nameId}].push_back(&e);
      }
    }
    r.stringsCurrent = true;
  }
  const auto found = r.strings.find({module, block});
  return found != r.strings.end() ? &found->second : nullptr;
}

// The table's resource of that name and type, under the registry's lock; its
// handle (one for each entry) found through `module`.
HRSRC findInTable(Registry& r, const Table& table, HMODULE module, LPCSTR name, LPCSTR type) {
  for (size_t i = 0; i < table.count; ++i) {
    const platform::ResourceEntry& e = table.entries[i];
    if (!matches(e.typeName, e.typeId, type) || !matches(e.name, e.nameId, name)) continue;
    auto [it, added] = r.handles.try_emplace(&e, 0);
    if (added) it->second = r.found.add(std::make_unique<Found>(Found{&e, module}));
    return it->second;
  }
  return 0;
}

// The module's own resource, under the registry's lock.
HRSRC findIn(Registry& r, HMODULE module, LPCSTR name, LPCSTR type) {
  for (const Table& table : r.tables)
    if (table.module == module)
      if (HRSRC found = findInTable(r, table, module, name, type)) return found;
  return 0;
}

// Asks the module and, for the program (or 0), the libraries of the chain
// after it, until `ask` finds what it looks for; under the registry's lock.
template <class Ask>
bool askInOrder(const Registry& r, HMODULE module, HMODULE program, Ask ask) {
  if (!module) module = program;
  if (ask(module)) return true;
  if (module == program)
    for (HMODULE m : r.chain)
      if (m != program && ask(m)) return true;
  return false;
}

// String `id` of a block: a 16-bit length and the bytes of each of its 16
// strings in turn. Empty for a string that is missing or cut short.
std::string_view stringIn(const platform::ResourceEntry& e, UINT id) {
  size_t at = 0;
  for (UINT i = 0; i <= (id & 15); ++i) {
    if (at + 2 > e.size) return {};
    size_t length = e.data[at] | (e.data[at + 1] << 8);
    at += 2;
    if (at + length > e.size) return {};
    if (i == (id & 15)) return {reinterpret_cast<const char*>(e.data + at), length};
    at += length;
  }
  return {};
}

}  // namespace

extern "C" HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  if (!name || !type) return 0;
  Registry& r = registry();
  const HMODULE program = GetModuleHandleA(nullptr);
  resolveModules(r);
  std::lock_guard lock(r.mutex);
  HRSRC found = 0;
  if (askInOrder(r, module, program, [&](HMODULE m) { return (found = findIn(r, m, name, type)) != 0; }))
    return found;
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

// String tables hold 16 strings per block (block id = id / 16 + 1). Each
// module of the search order is asked for the string in turn, since the
// program's block may lack a string that a library's block of the same id has.
extern "C" int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  Registry& r = registry();
  const HMODULE program = GetModuleHandleA(nullptr);
  resolveModules(r);
  std::lock_guard lock(r.mutex);
  const auto block = static_cast<WORD>((id >> 4) + 1);
  std::string_view text;
  askInOrder(r, module, program, [&](HMODULE m) {
    // Each script of a module has its own blocks: a string missing from one
    // may be in another's block of the same number.
    if (const std::vector<const platform::ResourceEntry*>* blocks = stringBlocks(r, m, block))
      for (const platform::ResourceEntry* e : *blocks)
        if (!(text = stringIn(*e, id)).empty()) return true;
    return false;
  });
  if (text.empty()) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

namespace platform {

void RegisterModuleResources(const void* anchor, const ResourceEntry* entries, size_t count) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.tables.push_back({anchor, entries, count, 0});
  ++r.unresolved;
  r.stringsCurrent = false;
}

void AddResourceModule(HMODULE module) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (module && std::find(r.chain.begin(), r.chain.end(), module) == r.chain.end())
    r.chain.push_back(module);
}

void RemoveResourceModule(HMODULE module) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase(r.chain, module);
}

size_t ResourceChainModules(HMODULE* modules, size_t capacity) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (modules) std::copy_n(r.chain.begin(), std::min(capacity, r.chain.size()), modules);
  return r.chain.size();
}

HRSRC FindResourceBeside(HRSRC neighbour, LPCSTR name, LPCSTR type) {
  Registry& r = registry();
  const Found* near = r.found.get(neighbour);
  if (!near || !name || !type) return 0;
  {
    std::lock_guard lock(r.mutex);
    for (const Table& table : r.tables)
      if (near->entry >= table.entries && near->entry < table.entries + table.count)
        if (HRSRC found = findInTable(r, table, near->module, name, type)) return found;
  }
  return FindResourceA(near->module, name, type);
}

HMODULE ModuleOfResource(HRSRC resource) {
  const Found* f = registry().found.get(resource);
  return f ? f->module : 0;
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
    if (!it->module) --r.unresolved;
    it = r.tables.erase(it);
    r.stringsCurrent = false;
  }
}

}  // namespace platform
