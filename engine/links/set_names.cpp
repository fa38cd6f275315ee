// The object-set names of pages: 64 names of at most 30 characters per page,
// entry 0 the default set. Tables live beside their pages and go with them.
#include <qnden50/links.h>

#include <strings.h>

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "library/strings.h"
#include "links/set_names.h"
#include "model/alloc.h"
#include "model/records.h"

namespace {

// Keeps a name table for each page in a map keyed by the page's address, and hands out pointers
// straight into it. TableOf finds the page behind an object, looks up its table and, when asked,
// makes one with the default name in entry 0. ForgetPage runs as a dispose observer, so a later
// page at the same address does not inherit old names.
constexpr size_t kNames = kSetNameCount;
constexpr size_t kNameBytes = kSetNameBytes;
constexpr UINT kDefaultName = 2907;

using SetNameTable = std::array<std::array<char, kNameBytes>, kNames>;

std::unordered_map<const void*, std::unique_ptr<SetNameTable>>& Tables() {
  static std::unordered_map<const void*, std::unique_ptr<SetNameTable>> tables;
  return tables;
}

void ForgetPage(const void* record) { Tables().erase(record); }

qxPage* PageOf(qxObject* object) {
  if (!object) return nullptr;
  const DWORD type = TypeOf(object);
  // The low byte is ignored here, so each type of the item class leads to the page that holds the
  // item.
  if ((type & 0xFF00) == type_code::kItemClass) return reinterpret_cast<qxItem*>(object)->page;
  if (type == type_code::kSlide || type == type_code::kMaster || type == type_code::kNotes ||
      type == type_code::kPrintMaster)
    return reinterpret_cast<qxPage*>(object);
  return nullptr;
}

SetNameTable* TableOf(qxObject* object, bool make) {
  qxPage* page = PageOf(object);
  if (!page) return nullptr;
  auto& tables = Tables();
  auto found = tables.find(page);
  if (found != tables.end()) return found->second.get();
  if (!make) return nullptr;
  // The static initialiser runs once, so the observer is added a single time, before the first
  // table exists.
  static const bool observed = (objAddDisposeObserver(&ForgetPage), true);
  (void)observed;
  // The table starts zeroed, so unused names are empty and a copy of 30 characters still ends in a
  // zero byte.
  auto table = std::unique_ptr<SetNameTable>(new (std::nothrow) SetNameTable{});
  if (!table) return nullptr;
  std::string name = engLoadString(kDefaultName);
  std::strncpy((*table)[0].data(), name.c_str(), kNameBytes - 1);
  return tables.emplace(page, std::move(table)).first->second.get();
}

}  // namespace

const char* qxPageSetNames(const qxPage* page) {
  SetNameTable* table = TableOf(reinterpret_cast<qxObject*>(const_cast<qxPage*>(page)), false);
  return table ? (*table)[0].data() : nullptr;
}

// The names lie one after another, 31 bytes apart, so name 2 starts at byte 62.
extern "C" LPSTR qxGetSetNames(qxObject* object) {
  SetNameTable* table = TableOf(object, true);
  return table ? (*table)[0].data() : nullptr;
}

extern "C" LONG qxAddSetName(qxObject* object, LPCSTR name) {
  // 30 characters fit, 31 are refused. The result 0 stands for a refusal as well as for the
  // default set.
  if (!name || std::strlen(name) > kNameBytes - 1) return 0;
  SetNameTable* table = TableOf(object, true);
  if (!table) return 0;
  for (size_t i = 0; i < kNames; ++i)
    if ((*table)[i][0] != '\0' && strcasecmp((*table)[i].data(), name) == 0) return static_cast<LONG>(i);
  if (*name == '\0') return 0;
  // Entry 0 is kept for the default set, so new names go into the first free entry from 1 on; a
  // full table gives 0.
  for (size_t i = 1; i < kNames; ++i) {
    if ((*table)[i][0] == '\0') {
      std::strncpy((*table)[i].data(), name, kNameBytes - 1);
      return static_cast<LONG>(i);
    }
  }
  return 0;
}
