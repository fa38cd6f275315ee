/*
 * Hands out small numbers shaped as object pointers: Add stores a value and returns its slot plus
 * one, Set puts an object in that slot, and Resolve reads it back.
 */
#include "outline/pending_handles.h"

#include <new>

namespace {
constexpr uintptr_t kFree = static_cast<uintptr_t>(-1);
}

qxObject* bxPendingHandles::Add(uintptr_t value) {
  for (size_t i = m_entries.size(); i-- > 0;)
    if (m_entries[i] == kFree) {
      m_entries[i] = value;
      return reinterpret_cast<qxObject*>(i + 1);
    }
  try {
    m_entries.push_back(value);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return reinterpret_cast<qxObject*>(m_entries.size());
}

void bxPendingHandles::Set(qxObject* handle, qxObject* object) {
  const auto index = reinterpret_cast<uintptr_t>(handle);
  if (index >= 1 && index <= m_entries.size()) m_entries[index - 1] = reinterpret_cast<uintptr_t>(object);
}

qxObject* bxPendingHandles::Resolve(qxObject* value) const {
  const auto index = reinterpret_cast<uintptr_t>(value);
  // A value outside 1 to the entry count is no handle and is returned unchanged, so real pointers
  // pass through.
  if (index < 1 || index > m_entries.size()) return value;
  const uintptr_t entry = m_entries[index - 1];
  return entry != kFree && entry >= kFirstObject ? reinterpret_cast<qxObject*>(entry) : nullptr;
}
