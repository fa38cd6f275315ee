/*
 * Records the largest single allocation since the last WatchAllocations call, through hooks that
 * exist only under a sanitizer.
 */
#include "qndtest/allocation_watch.h"

#include <atomic>

// Defined by the sanitizer runtimes; null without them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                        void (*)(const volatile void*)) __attribute__((weak));

namespace qndtest {
namespace {

std::atomic<std::size_t> largest{0};

void Allocated(const volatile void*, std::size_t size) {
  // A failed exchange reloads seen, so the loop ends once this size is stored or another thread's
  // is as large.
  std::size_t seen = largest.load();
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
}
void Freed(const volatile void*) {}

}  // namespace

bool WatchAllocations() {
  // Installed once; later calls only reset the record.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                __sanitizer_install_malloc_and_free_hooks(Allocated, Freed) != 0;
  largest = 0;
  return installed;
}

std::size_t LargestAllocation() { return largest.load(); }

}  // namespace qndtest
