// One heap of handle-addressed memory blocks; the global and the local heap
// are two of these.
#pragma once

#include "internal/handle_table.h"

#include <cstddef>
#include <cstdlib>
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
  // Block storage comes from calloc, so large blocks are zero pages the
  // system maps in only as they are written.
  struct FreeStorage {
    void operator()(std::byte* bytes) const { std::free(bytes); }
  };
  using Storage = std::unique_ptr<std::byte[], FreeStorage>;
  struct Block {
    Storage bytes;  // null while discarded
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
