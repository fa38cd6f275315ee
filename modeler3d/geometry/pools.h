// The table of 1024 pools. Each pool is one PoolBlock named by a 16-bit
// PoolHandle (-1: no pool); element i lies at i × element size. Owners keep
// their own counts and capacities and read base and element size from the slot.
#pragma once

#include <cstdint>

#include "geometry/memory_block.h"

using PoolHandle = std::int16_t;

inline constexpr int kPoolTableSize = 1024;

// Slot where the next free-slot search begins.
extern std::int16_t PoolSearchCursor;

// The slot of a pool; the handle must be 0..1023.
PoolBlock& GetPoolBlock(PoolHandle handle);
// Base address of a pool's memory; null for -1 or a pool without memory.
std::uint8_t* PoolBase(PoolHandle handle);

// Address of element n (base + n x element size); null when the pool holds no memory.
void* PoolElementPtr(PoolHandle handle, std::uint32_t n);
// A free slot (no memory, not in use), searched from the cursor in rotation; -1 when full.
PoolHandle FindFreePoolSlot();

// 0: the handle names a new pool of count elements; 1: no free slot or no
// memory, the handle unchanged. maxCount is not used.
int PoolAlloc(std::uint32_t count, std::int32_t maxCount, std::uint16_t elementSize, PoolHandle* handle);
int PoolFree(PoolHandle* handle);
int PoolResize(PoolHandle handle, std::uint32_t size);
int PoolRead(PoolHandle handle, void* destination, std::uint32_t length, std::uint32_t offset);
int PoolWrite(PoolHandle handle, const void* source, std::uint32_t length, std::uint32_t offset);
int PoolMoveElements(PoolHandle handle, std::uint32_t source, std::uint32_t destination, std::uint32_t count);
int PoolDeleteElements(PoolHandle handle, std::uint32_t index, std::uint32_t count);
int PoolInsertElements(PoolHandle handle, std::uint32_t index, std::uint32_t count);
