// Handles that stand for slides and items an edit list has still to
// create: 1-based indexes into a table whose entry holds 0x100 (an item)
// or 0x300 (a slide) until the engine has made the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct qxObject;

constexpr uintptr_t kPendingItem = 0x100;
constexpr uintptr_t kPendingSlide = 0x300;
// Values below this are handles or nothing, never objects.
constexpr uintptr_t kFirstObject = 0x10000;

class bxPendingHandles {
 public:
  // Reuses the last freed entry, else appends; the 1-based handle as an
  // object value; null when memory runs out.
  qxObject* Add(uintptr_t value);
  void Set(qxObject* handle, qxObject* object);
  // A handle's object (null while it is not made); any other value is an
  // object already.
  qxObject* Resolve(qxObject* value) const;
  void Clear() { m_entries.clear(); }
  bool Empty() const { return m_entries.empty(); }

 private:
  std::vector<uintptr_t> m_entries;
};

inline bool bxIsHandle(qxObject* value) { return reinterpret_cast<uintptr_t>(value) < kFirstObject; }
