#include <platform/memory.h>
#include <platform/memory_status.h>

#include "memory_heap.h"

#include <platform/core.h>

#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

platform::MemoryHeap& GlobalHeap() {
  static platform::MemoryHeap heap(platform::HandleKind::Global);
  return heap;
}

platform::MemoryHeap& LocalHeap() {
  static platform::MemoryHeap heap(platform::HandleKind::Local);
  return heap;
}

// A value of /proc/meminfo in bytes, or 0 when the line is missing.
uint64_t MemInfoBytes(const char* key) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("/proc/meminfo", "r"), std::fclose);
  if (!file) return 0;
  char line[256];
  size_t key_length = std::strlen(key);
  while (std::fgets(line, sizeof line, file.get())) {
    if (std::strncmp(line, key, key_length) != 0 || line[key_length] != ':') continue;
    unsigned long long kib = 0;
    if (std::sscanf(line + key_length + 1, "%llu", &kib) != 1) return 0;
    return kib * 1024;
  }
  return 0;
}

}  // namespace

extern "C" HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) { return GlobalHeap().alloc(flags, bytes); }
extern "C" HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) { return GlobalHeap().realloc(mem, bytes, flags); }
extern "C" LPVOID GlobalLock(HGLOBAL mem) { return GlobalHeap().lock(mem); }
extern "C" BOOL GlobalUnlock(HGLOBAL mem) { return GlobalHeap().unlock(mem); }
extern "C" SIZE_T GlobalSize(HGLOBAL mem) { return GlobalHeap().size(mem); }
extern "C" HGLOBAL GlobalFree(HGLOBAL mem) { return GlobalHeap().free(mem); }
extern "C" HGLOBAL GlobalHandle(LPCVOID address) { return GlobalHeap().handle(address); }
extern "C" UINT GlobalFlags(HGLOBAL mem) { return GlobalHeap().flags(mem); }

extern "C" HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return LocalHeap().alloc(flags, bytes); }
extern "C" HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags) { return LocalHeap().realloc(mem, bytes, flags); }
extern "C" LPVOID LocalLock(HLOCAL mem) { return LocalHeap().lock(mem); }
extern "C" BOOL LocalUnlock(HLOCAL mem) { return LocalHeap().unlock(mem); }
extern "C" SIZE_T LocalSize(HLOCAL mem) { return LocalHeap().size(mem); }
extern "C" HLOCAL LocalFree(HLOCAL mem) { return LocalHeap().free(mem); }
extern "C" HLOCAL LocalHandle(LPCVOID address) { return LocalHeap().handle(address); }

extern "C" UINT LocalFlags(HLOCAL mem) {
  UINT flags = LocalHeap().flags(mem);
  if (flags & GMEM_DISCARDABLE) flags |= LMEM_DISCARDABLE;
  return flags;
}

namespace {
platform::MemoryStatusSource g_memoryStatusSource = nullptr;
}  // namespace

void platform::SetMemoryStatusSource(MemoryStatusSource source) { g_memoryStatusSource = source; }

extern "C" void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (!status) return;
  if (g_memoryStatusSource != nullptr) {
    g_memoryStatusSource(status);
    status->dwLength = sizeof(MEMORYSTATUS);
    return;
  }
  uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  uint64_t total = static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * page;
  // Page cache the kernel gives back on demand counts as available.
  uint64_t available = MemInfoBytes("MemAvailable");
  struct sysinfo info {};
  if (available == 0 && sysinfo(&info) == 0)
    available = (static_cast<uint64_t>(info.freeram) + info.bufferram) * info.mem_unit;
  if (available > total) available = total;
  uint64_t swap_total = MemInfoBytes("SwapTotal");
  uint64_t swap_free = MemInfoBytes("SwapFree");

  constexpr uint64_t kAddressSpace = uint64_t{1} << 47;
  status->dwLength = sizeof(MEMORYSTATUS);
  status->dwMemoryLoad = total ? static_cast<DWORD>((total - available) * 100 / total) : 0;
  status->dwTotalPhys = total;
  status->dwAvailPhys = available;
  status->dwTotalPageFile = total + swap_total;
  status->dwAvailPageFile = available + swap_free;
  status->dwTotalVirtual = kAddressSpace;
  status->dwAvailVirtual = kAddressSpace;
}
