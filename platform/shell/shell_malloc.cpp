// The shell's task allocator: heap blocks whose sizes are remembered, so that
// GetSize answers and the id-list readers can bound what they read.
#include "shell/shell_malloc.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace platform::shell {
namespace {

const IID kIidMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class TaskAllocator final : public IMalloc {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == kIidMalloc) {
      *object = static_cast<IMalloc*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // One allocator lives as long as the process; the counts only answer.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  void* Alloc(SIZE_T size) override {
    void* block = std::malloc(size ? size : 1);
    if (!block) return nullptr;
    std::lock_guard lock(mutex_);
    blocks_[block] = size;
    return block;
  }

  void* Realloc(void* block, SIZE_T size) override {
    if (!block) return Alloc(size);
    if (size == 0) {
      Free(block);
      return nullptr;
    }
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(block);
    if (found == blocks_.end()) return nullptr;
    void* moved = std::realloc(block, size);
    if (!moved) return nullptr;
    blocks_.erase(found);
    blocks_[moved] = size;
    return moved;
  }

  // Blocks of other allocators are left alone rather than corrupting the heap.
  void Free(void* block) override {
    if (!block) return;
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(block);
    if (found == blocks_.end()) return;
    blocks_.erase(found);
    std::free(block);
  }

  SIZE_T GetSize(void* block) override {
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(block);
    return found == blocks_.end() ? static_cast<SIZE_T>(-1) : found->second;
  }

  int DidAlloc(void* block) override {
    if (!block) return -1;
    std::lock_guard lock(mutex_);
    return blocks_.count(block) ? 1 : 0;
  }

  void HeapMinimize() override {}

  std::optional<size_t> BytesLeft(const void* p) {
    std::lock_guard lock(mutex_);
    auto after = blocks_.upper_bound(const_cast<void*>(p));
    if (after == blocks_.begin()) return std::nullopt;
    auto holder = std::prev(after);
    auto start = reinterpret_cast<uintptr_t>(holder->first);
    auto at = reinterpret_cast<uintptr_t>(p);
    // An empty block still holds its own start, so nothing past it is read.
    if (at != start && at >= start + holder->second) return std::nullopt;
    return start + holder->second - at;
  }

 private:
  std::mutex mutex_;
  std::map<void*, size_t> blocks_;
};

TaskAllocator& TheAllocator() {
  static TaskAllocator allocator;
  return allocator;
}

}  // namespace

IMalloc& Allocator() { return TheAllocator(); }

std::optional<size_t> BytesLeftInBlock(const void* p) { return TheAllocator().BytesLeft(p); }

}  // namespace platform::shell

extern "C" HRESULT SHGetMalloc(LPMALLOC* ppMalloc) {
  if (!ppMalloc) return E_INVALIDARG;
  *ppMalloc = &platform::shell::Allocator();
  (*ppMalloc)->AddRef();
  return S_OK;
}
