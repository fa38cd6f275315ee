// Memory blocks: zero-filled allocations behind a 32-bit header word.
#include <qndul50/memory.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "memory/block.h"
#include "memory/type_registry.h"

using namespace qnd::memory;

namespace {

constexpr int64_t kMaxSize = std::numeric_limits<int32_t>::max();

// Allocates `count` objects of `elementSize` bytes, or of a registered type
// when elementSize is a type handle.
void* newBlock(int32_t elementSize, int32_t count) {
  if (count <= 0) return nullptr;
  int32_t header = 0;
  int64_t unit = elementSize;
  if (elementSize < 0) {
    header = elementSize;
    unit = registeredSize(elementSize);
  }
  if (unit <= 0) return nullptr;
  // Sizes are signed 32-bit; a product beyond that would be a short block.
  const int64_t bytes = unit * count;
  if (bytes > kMaxSize) return nullptr;
  const auto size = static_cast<int32_t>(bytes);
  return allocateBlock(size, header < 0 ? header : size);
}

}  // namespace

extern "C" {

void* bxNewPtrN(LONG size) {
  // Plain sizes are nearly every call; keep their path free of the type logic.
  if (size > 0) return allocateBlock(size, size);
  return newBlock(size, 1);
}

void* bxNewArrayPtrN(LONG elementSize, LONG count) { return newBlock(elementSize, count); }

void* bxResizePtrN(void* block, LONG newSize) {
  if (!block || newSize <= 0) return nullptr;
  BlockPrefix* prefix = prefixOf(block);
  if (prefix->header < 0) return nullptr;
  const int32_t oldSize = prefix->byteCount;
  if (newSize == oldSize) return block;
  auto* moved = static_cast<BlockPrefix*>(std::realloc(prefix, kPrefixSize + static_cast<std::size_t>(newSize)));
  if (!moved) return nullptr;
  moved->byteCount = newSize;
  moved->room = newSize;
  moved->header = newSize;
  auto* usable = static_cast<std::byte*>(usableOf(moved));
  if (newSize > oldSize) std::memset(usable + oldSize, 0, static_cast<std::size_t>(newSize - oldSize));
  return usable;
}

void bxDisposPtr(void* block) { freeBlock(block); }

LONG bxSizePtr(const void* block) { return block ? prefixOf(block)->byteCount : 0; }

LONG bxMemGetObjectType(const void* block) {
  if (!block) return 0;
  const int32_t header = prefixOf(block)->header;
  return header < 0 ? header : 0;
}

}  // extern "C"
