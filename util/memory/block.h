// Layout of a memory block and the allocation steps shared by the block and
// array functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace qnd::memory {

// The usable bytes follow a 16-byte prefix, so they stay aligned for any
// fundamental type; the header word sits right before them.
struct BlockPrefix {
  int32_t byteCount;  // usable bytes
  int32_t room;       // bytes the allocation can hold behind the prefix
  int32_t unused;
  int32_t header;     // usable size, or the object-type handle when negative
};
static_assert(sizeof(BlockPrefix) == 16);
inline constexpr std::size_t kPrefixSize = sizeof(BlockPrefix);

inline BlockPrefix* prefixOf(const void* block) {
  return reinterpret_cast<BlockPrefix*>(static_cast<std::byte*>(const_cast<void*>(block)) - kPrefixSize);
}

inline void* usableOf(BlockPrefix* prefix) { return reinterpret_cast<std::byte*>(prefix) + kPrefixSize; }

// Zero-fills small blocks with a few overlapping stores instead of a call to
// memset, whose size dispatch costs more than the stores themselves.
inline void zeroFill(std::byte* p, std::size_t n) {
  if (n <= 16) {
    if (n >= 8) {
      std::memset(p, 0, 8);
      std::memset(p + n - 8, 0, 8);
    } else if (n >= 4) {
      std::memset(p, 0, 4);
      std::memset(p + n - 4, 0, 4);
    } else if (n > 0) {
      p[0] = p[n / 2] = p[n - 1] = std::byte{0};
    }
  } else if (n <= 32) {
    std::memset(p, 0, 16);
    std::memset(p + n - 16, 0, 16);
  } else if (n <= 64) {
    std::memset(p, 0, 32);
    std::memset(p + n - 32, 0, 32);
  } else {
    std::memset(p, 0, n);
  }
}

// An uninitialised allocation with room for `room` usable bytes.
inline BlockPrefix* allocateRaw(int32_t room) {
  return static_cast<BlockPrefix*>(std::malloc(kPrefixSize + static_cast<std::size_t>(room)));
}

// A block of `byteCount` zero-filled bytes.
inline void* allocateBlock(int32_t byteCount, int32_t header) {
  BlockPrefix* prefix = allocateRaw(byteCount);
  if (!prefix) return nullptr;
  *prefix = {byteCount, byteCount, 0, header};
  auto* usable = static_cast<std::byte*>(usableOf(prefix));
  zeroFill(usable, static_cast<std::size_t>(byteCount));
  return usable;
}

inline void freeBlock(void* block) {
  if (block) std::free(prefixOf(block));
}

}  // namespace qnd::memory
