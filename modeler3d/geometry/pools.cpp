#include "geometry/pools.h"

#include <array>
#include <cstring>

std::int16_t PoolSearchCursor = 0;

namespace {

std::array<PoolBlock, kPoolTableSize> PoolTable;

bool IsFree(const PoolBlock& block) { return !block.HoldsMemory() && block.inUse == 0; }

}  // namespace

PoolBlock& GetPoolBlock(PoolHandle handle) { return PoolTable[static_cast<std::size_t>(handle)]; }

std::uint8_t* PoolBase(PoolHandle handle) {
  if (handle < 0 || handle >= kPoolTableSize) return nullptr;
  return PoolTable[static_cast<std::size_t>(handle)].Base();
}

void* PoolElementPtr(PoolHandle handle, std::uint32_t n) {
  std::uint8_t* base = PoolBase(handle);
  if (base == nullptr) return nullptr;
  return base + std::uint64_t{n} * GetPoolBlock(handle).elementSize;
}

PoolHandle FindFreePoolSlot() {
  const std::int16_t start = PoolSearchCursor;
  for (int probe = 0; probe < kPoolTableSize; ++probe) {
    if (PoolSearchCursor >= kPoolTableSize) PoolSearchCursor = 0;
    const std::int16_t slot = PoolSearchCursor++;
    if (IsFree(PoolTable[static_cast<std::size_t>(slot)])) return slot;
  }
  PoolSearchCursor = start;
  return -1;
}

int PoolAlloc(std::uint32_t count, std::int32_t, std::uint16_t elementSize, PoolHandle* handle) {
  const PoolHandle slot = FindFreePoolSlot();
  if (slot < 0) return 1;
  PoolBlock& block = GetPoolBlock(slot);
  block.elementSize = elementSize;
  block.inUse = 1;
  if (block.Allocate(count * elementSize) != kBlockOk) {
    block.Release();
    block.inUse = 0;
    return 1;
  }
  *handle = slot;
  return 0;
}

int PoolFree(PoolHandle* handle) {
  if (*handle == -1) return 0;
  PoolBlock& block = GetPoolBlock(*handle);
  block.Release();
  block.inUse = 0;
  *handle = -1;
  return 0;
}

int PoolResize(PoolHandle handle, std::uint32_t size) {
  return GetPoolBlock(handle).Resize(size) == kBlockOk ? 0 : 1;
}

int PoolRead(PoolHandle handle, void* destination, std::uint32_t length, std::uint32_t offset) {
  const std::uint8_t* base = PoolBase(handle);
  if (base == nullptr) return 1;
  std::memcpy(destination, base + offset, length);
  return 0;
}

int PoolWrite(PoolHandle handle, const void* source, std::uint32_t length, std::uint32_t offset) {
  std::uint8_t* base = PoolBase(handle);
  if (base == nullptr) return 1;
  std::memcpy(base + offset, source, length);
  return 0;
}

int PoolMoveElements(PoolHandle handle, std::uint32_t source, std::uint32_t destination, std::uint32_t count) {
  PoolBlock& block = GetPoolBlock(handle);
  const std::size_t size = block.elementSize;
  if (count == 0) return 0;
  std::memmove(block.Base() + destination * size, block.Base() + source * size, count * size);
  return 0;
}

int PoolDeleteElements(PoolHandle handle, std::uint32_t index, std::uint32_t count) {
  PoolBlock& block = GetPoolBlock(handle);
  return block.DeleteRange(index * block.elementSize, count * block.elementSize);
}

int PoolInsertElements(PoolHandle handle, std::uint32_t index, std::uint32_t count) {
  PoolBlock& block = GetPoolBlock(handle);
  return block.InsertRange(index * block.elementSize, count * block.elementSize);
}
