// Object types: a negative handle stands for a registered size, so callers
// can allocate records by type and find the type again from a block.
#include "memory/type_registry.h"

#include <qndul50/memory.h>

#include <array>

namespace qnd::memory {
namespace {

// Slot sizes; 0 marks a free slot. Used from the main thread only.
std::array<int32_t, kTypeSlots> slots{};

int32_t slotIndex(int32_t handle) { return static_cast<int32_t>(static_cast<uint32_t>(handle) & ~kTypeBit); }

}  // namespace

int32_t registeredSize(int32_t handle) {
  if (handle >= 0) return 0;
  const int32_t index = slotIndex(handle);
  return index < kTypeSlots ? slots[static_cast<std::size_t>(index)] : 0;
}

}  // namespace qnd::memory

using namespace qnd::memory;

extern "C" {

LONG bxMemRegisterObjectN(LONG size) {
  // A size that is not positive would register a type no block can have.
  if (size <= 0) return 0;
  for (int32_t index = 0; index < kTypeSlots; ++index) {
    if (slots[static_cast<std::size_t>(index)] == 0) {
      slots[static_cast<std::size_t>(index)] = size;
      return static_cast<LONG>(static_cast<uint32_t>(index) | kTypeBit);
    }
  }
  // Table full: the size itself still works as a plain size for bxNewPtrN.
  return size;
}

LONG bxMemUnregisterObject(LONG handle) {
  if (handle >= 0) return handle;
  const int32_t index = slotIndex(handle);
  if (index < kTypeSlots) slots[static_cast<std::size_t>(index)] = 0;
  return index;
}

LONG bxMemGetObjectSize(LONG handle) { return registeredSize(handle); }

}  // extern "C"
