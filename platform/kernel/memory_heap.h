// One heap of handle-addressed memory blocks; the global and the local heap
// are two of these.
#pragma once

#include "internal/handle_table.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

class MemoryHeap {
 public:
  explicit MemoryHeap(HandleKind kind) : blocks_(kind) {}

  HANDLE alloc(UINT flags, SIZE_T bytes);
  HANDLE realloc(HANDLE mem, SIZE_T bytes, UINT flags);
  void* lock(HANDLE mem);
  BOOL unlock(HANDLE mem);
  SIZE_T size(HANDLE mem);
  HANDLE free(HANDLE mem);
  HANDLE handle(const void* address);
  UINT flags(HANDLE mem);

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;  // null while discarded
    SIZE_T size = 0;
    SIZE_T capacity = 0;
    bool moveable = false;
    bool discardable = false;
    UINT locks = 0;
  };

  bool give_storage(Block& block, SIZE_T bytes);

  std::mutex mutex_;
  HandleTable<Block> blocks_;
  std::unordered_map<const void*, HANDLE> addresses_;
};

}  // namespace platform
