#include "memory_heap.h"

#include <platform/core.h>
#include <platform/memory.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// No block of the 32-bit system's code can be larger.
constexpr SIZE_T kMaxBlock = 0xFFFFFFFFu;
constexpr UINT kMaxLocks = GMEM_LOCKCOUNT;

}  // namespace

bool MemoryHeap::give_storage(Block& block, SIZE_T bytes) {
  if (bytes > kMaxBlock) return false;
  // Zero-sized blocks still get a distinct address.
  SIZE_T capacity = std::max<SIZE_T>(bytes, 1);
  Storage storage(static_cast<std::byte*>(std::calloc(capacity, 1)));
  if (!storage) return false;
  if (block.bytes) {
    std::memcpy(storage.get(), block.bytes.get(), std::min(block.size, bytes));
    addresses_.erase(block.bytes.get());
  }
  block.bytes = std::move(storage);
  block.capacity = capacity;
  block.size = bytes;
  return true;
}

HANDLE MemoryHeap::alloc(UINT flags, SIZE_T bytes) {
  if (flags & ~static_cast<UINT>(GMEM_VALID_FLAGS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto block = std::make_unique<Block>();
  block->moveable = (flags & GMEM_MOVEABLE) != 0;
  block->discardable = (flags & GMEM_DISCARDABLE) != 0;
  std::lock_guard lock(mutex_);
  // A movable block of no bytes starts out discarded.
  if (!(block->moveable && bytes == 0) && !give_storage(*block, bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  const void* address = block->bytes.get();
  HANDLE mem = blocks_.add(std::move(block));
  if (!mem) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if (address) addresses_[address] = mem;
  return mem;
}

HANDLE MemoryHeap::realloc(HANDLE mem, SIZE_T bytes, UINT flags) {
  std::lock_guard lock(mutex_);
  Block* block = blocks_.get(mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (flags & GMEM_MODIFY) {
    if (flags & GMEM_MOVEABLE) block->moveable = true;
    block->discardable = (flags & GMEM_DISCARDABLE) != 0;
    return mem;
  }
  if (bytes == 0 && (flags & GMEM_MOVEABLE)) {
    // Discarding keeps the handle; only an unlocked movable block may go.
    if (!block->moveable || block->locks != 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if (block->bytes) addresses_.erase(block->bytes.get());
    block->bytes.reset();
    block->size = block->capacity = 0;
    return mem;
  }
  if (block->bytes && bytes <= block->capacity) {
    // In place: the tail is cleared so a later growth reads as zero.
    if (bytes < block->size) std::memset(block->bytes.get() + bytes, 0, block->size - bytes);
    block->size = bytes;
    return mem;
  }
  bool may_move = !block->bytes || (flags & GMEM_MOVEABLE) || (block->moveable && block->locks == 0);
  if (!may_move || !give_storage(*block, bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  addresses_[block->bytes.get()] = mem;
  return mem;
}

void* MemoryHeap::lock(HANDLE mem) {
  std::lock_guard lock(mutex_);
  Block* block = blocks_.get(mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!block->bytes) {
    SetLastError(ERROR_DISCARDED);
    return nullptr;
  }
  if (block->moveable && block->locks < kMaxLocks) ++block->locks;
  return block->bytes.get();
}

BOOL MemoryHeap::unlock(HANDLE mem) {
  std::lock_guard lock(mutex_);
  Block* block = blocks_.get(mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!block->moveable) {
    // Fixed blocks carry no lock count: they are always unlocked.
    SetLastError(NO_ERROR);
    return FALSE;
  }
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--block->locks > 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

SIZE_T MemoryHeap::size(HANDLE mem) {
  std::lock_guard lock(mutex_);
  Block* block = blocks_.get(mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->size;
}

HANDLE MemoryHeap::free(HANDLE mem) {
  if (mem == 0) return 0;
  std::lock_guard lock(mutex_);
  std::unique_ptr<Block> block = blocks_.remove(mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return mem;
  }
  if (block->bytes) addresses_.erase(block->bytes.get());
  return 0;
}

HANDLE MemoryHeap::handle(const void* address) {
  std::lock_guard lock(mutex_);
  auto found = address ? addresses_.find(address) : addresses_.end();
  if (found == addresses_.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return found->second;
}

UINT MemoryHeap::flags(HANDLE mem) {
  std::lock_guard lock(mutex_);
  Block* block = blocks_.get(mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return GMEM_INVALID_HANDLE;
  }
  UINT result = block->locks;
  if (block->discardable) result |= GMEM_DISCARDABLE;
  if (!block->bytes) result |= GMEM_DISCARDED;
  return result;
}

}  // namespace platform
