/*
 * Stores owned pointers by index in a block that SetAt enlarges on demand; lastIndex_ follows the
 * allocated size, not the last slot filled.
 */
#include "scene/pointer_table.h"

#include <cstring>

PointerTable::PointerTable(std::int32_t growStep) : growStep_(growStep < 0 ? 10 : growStep) {}

PointerTable::~PointerTable() { DeleteAll(); }

PointerTableEntry* PointerTable::GetAt(std::int32_t i) const {
  if (i < 0 || i > lastIndex_) return nullptr;
  return Slots()[i];
}

int PointerTable::SetAt(std::int32_t i, PointerTableEntry* object) {
  if (i < 0) return 0;
  if (i >= lastIndex_) {
    // The 64-bit sum cannot overflow for a large i. With a grow step of 10, storing at 4 in an
    // empty table gives 14 slots and a last index of 13.
    const std::int64_t entries = std::int64_t{i} + growStep_;
    const std::int64_t bytes = entries * static_cast<std::int64_t>(sizeof(PointerTableEntry*));
    if (entries < 1 || bytes > 0x7FFFFFFF) return 0;
    const std::uint32_t oldBytes = block_.UsedSize();
    if (block_.Resize(static_cast<std::uint32_t>(bytes)) != kBlockOk) return 0;
    // Unfilled slots must be null, because GetAt hands them out as empty and DeleteAll passes them
    // to delete.
    if (static_cast<std::uint32_t>(bytes) > oldBytes) std::memset(block_.Base() + oldBytes, 0, bytes - oldBytes);
    lastIndex_ = static_cast<std::int32_t>(entries - 1);
  }
  Slots()[i] = object;
  return 1;
}

int PointerTable::DeleteAt(std::int32_t i) {
  PointerTableEntry* object = GetAt(i);
  if (object == nullptr) return 0;
  delete object;
  Slots()[i] = nullptr;
  return 1;
}

void PointerTable::DeleteAll() {
  for (std::int32_t i = 0; i <= lastIndex_; ++i) delete Slots()[i];
  block_.Release();
  lastIndex_ = -1;
}
