// Private heaps: each heap keeps its blocks so that destroying it frees them
// all at once, and a block freed on the wrong heap is refused.
#include <platform/core.h>
#include <platform/memory.h>

#include "internal/handle_table.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// The mutex guards used and blocks, which must change together: used is the sum of the sizes in
// blocks. options and maximum are set before the heap gets its handle and stay as they are.
struct PrivateHeap {
  DWORD options = 0;
  SIZE_T maximum = 0;  // 0: growable without limit
  // Counts the bytes asked for, so a zero-byte block adds nothing.
  SIZE_T used = 0;
  std::mutex mutex;
  std::unordered_map<void*, SIZE_T> blocks;

  ~PrivateHeap() {
    for (auto& [block, size] : blocks) std::free(block);
  }
};

platform::HandleTable<PrivateHeap>& Heaps() {
  static platform::HandleTable<PrivateHeap> heaps(platform::HandleKind::Heap);
  return heaps;
}

// The error is set before the throw, so it is there for callers that catch the exception too.
LPVOID Fail(DWORD flags, DWORD error) {
  SetLastError(error);
  if (flags & HEAP_GENERATE_EXCEPTIONS) throw std::bad_alloc();
  return nullptr;
}

}  // namespace

// The initial size is ignored; memory is taken block by block.
extern "C" HANDLE HeapCreate(DWORD options, SIZE_T, SIZE_T maximumSize) {
  auto heap = std::make_unique<PrivateHeap>();
  heap->options = options;
  heap->maximum = maximumSize;
  HANDLE handle = Heaps().add(std::move(heap));
  if (handle == 0) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

extern "C" BOOL HeapDestroy(HANDLE heap) {
  if (Heaps().remove(heap) == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

extern "C" LPVOID HeapAlloc(HANDLE handle, DWORD flags, SIZE_T bytes) {
  PrivateHeap* heap = Heaps().get(handle);
  if (heap == nullptr) return Fail(flags, ERROR_INVALID_HANDLE);
  // A heap created with HEAP_GENERATE_EXCEPTIONS throws even when the single call does not ask for
  // it.
  flags |= heap->options & HEAP_GENERATE_EXCEPTIONS;
  std::lock_guard lock(heap->mutex);
  // Subtracting instead of adding keeps a huge request from overflowing. With maximum 100 and used
  // 60, 40 bytes pass since 60 > 60 is false, and 50 are refused since 60 > 50.
  if (heap->maximum != 0 && (bytes > heap->maximum || heap->used > heap->maximum - bytes))
    return Fail(flags, ERROR_NOT_ENOUGH_MEMORY);
  // A zero-byte block still gets an address of its own.
  void* block = (flags & HEAP_ZERO_MEMORY) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (block == nullptr) return Fail(flags, ERROR_NOT_ENOUGH_MEMORY);
  heap->blocks.emplace(block, bytes);
  heap->used += bytes;
  return block;
}

extern "C" BOOL HeapFree(HANDLE handle, DWORD, LPVOID block) {
  // Null succeeds before the handle is even looked up.
  if (block == nullptr) return TRUE;
  PrivateHeap* heap = Heaps().get(handle);
  if (heap == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(heap->mutex);
  auto found = heap->blocks.find(block);
  if (found == heap->blocks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The size must be read before erase, which invalidates found.
  heap->used -= found->second;
  heap->blocks.erase(found);
  std::free(block);
  return TRUE;
}

extern "C" SIZE_T HeapSize(HANDLE handle, DWORD, LPCVOID block) {
  PrivateHeap* heap = Heaps().get(handle);
  // Failure is -1 because 0 is the valid size of a zero-byte block.
  if (heap == nullptr) return static_cast<SIZE_T>(-1);
  std::lock_guard lock(heap->mutex);
  auto found = heap->blocks.find(const_cast<void*>(block));
  return found == heap->blocks.end() ? static_cast<SIZE_T>(-1) : found->second;
}
