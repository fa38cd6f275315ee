// The per-thread table of message map look-ups. A map is a static table
// that never changes, so what one map chain holds for a key is found by one
// walk; a class whose GetMessageMap answers another map is keyed by that
// map. Each thread keeps its own table (no lock on the hot path): open
// addressing over keys held in place, the answers in a deque where they
// stay put while the handlers they lead to add keys. Past kMaxKeys keys a
// look-up is walked every time instead of remembered.
#include "msg_map_cache.h"

#include <algorithm>
#include <cstdint>
#include <deque>

namespace afx_map {
namespace {

constexpr size_t kMaxKeys = 1 << 15;

struct Key {
  const AFX_MSGMAP* map = nullptr;  // null: a free slot
  UINT message = 0;
  UINT code = 0;
  UINT id = 0;
  bool operator==(const Key&) const = default;
};

size_t Hash(const Key& key) {
  uint64_t h = reinterpret_cast<uintptr_t>(key.map) * 0x9E3779B97F4A7C15ull;
  h ^= (static_cast<uint64_t>(key.message) << 32 | key.id) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<uint64_t>(key.code) * 0x165667B19E3779F9ull;
  return static_cast<size_t>(h ^ (h >> 31));
}

Entries Walk(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  Entries out;
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnDispatch; ++entry) {
      if (entry->pnRegistered || entry->nMessage != message || entry->nCode != code) continue;
      if (id < entry->nID || id > entry->nLastID) continue;
      out.push_back(entry);
    }
  }
  return out;
}

class Table {
 public:
  const Entries* Find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    for (size_t at = Hash(key) & Mask();; at = (at + 1) & Mask()) {
      const Slot& slot = slots_[at];
      if (slot.key.map == nullptr) return nullptr;
      if (slot.key == key) return slot.answer;
    }
  }
  bool Full() const { return answers_.size() >= kMaxKeys; }
  const Entries* Add(const Key& key, Entries entries) {
    if ((answers_.size() + 1) * 2 > slots_.size()) Grow();
    entries.shrink_to_fit();
    const Entries* answer = &answers_.emplace_back(std::move(entries));
    Place(key, answer);
    return answer;
  }

 private:
  struct Slot {
    Key key;
    const Entries* answer = nullptr;
  };
  size_t Mask() const { return slots_.size() - 1; }
  void Place(const Key& key, const Entries* answer) {
    size_t at = Hash(key) & Mask();
    while (slots_[at].key.map != nullptr) at = (at + 1) & Mask();
    slots_[at] = Slot{key, answer};
  }
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 256));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.key.map != nullptr) Place(slot.key, slot.answer);
  }
  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::deque<Entries> answers_;
};

// The thread's table; the plain pointer is reached without the guard and
// the call that a thread_local object with a constructor costs on every use.
__attribute__((tls_model("initial-exec"))) constinit thread_local Table* thread_table = nullptr;

__attribute__((tls_model("initial-exec"))) constinit thread_local bool thread_table_gone = false;

// Null once the thread's table is gone (a window destroyed while the thread
// ends): look-ups are then walked.
Table* ThreadTable() {
  if (thread_table != nullptr || thread_table_gone) return thread_table;
  struct Owner {
    Table table;
    ~Owner() {
      thread_table = nullptr;
      thread_table_gone = true;
    }
  };
  static thread_local Owner owner;
  thread_table = &owner.table;
  return thread_table;
}

}  // namespace

MatchList Matches(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  static const Entries none;
  if (map == nullptr) return MatchList(&none);
  Table* table = ThreadTable();
  const Key key{map, message, code, id};
  if (table == nullptr) return MatchList(Walk(map, message, code, id));
  if (const Entries* found = table->Find(key)) return MatchList(found);
  Entries entries = Walk(map, message, code, id);
  if (table->Full()) return MatchList(std::move(entries));
  return MatchList(table->Add(key, std::move(entries)));
}

}  // namespace afx_map
