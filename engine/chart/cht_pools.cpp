// The chart engine's eleven private pools, its sine table and its module
// initialiser.
#include <platform/afx.h>
#include <platform/memory.h>
#include <platform/resources.h>

#include <array>
#include <cstring>

#include "chart/chart.h"
#include "library/module_table.h"

namespace {

// Holds the process-wide state of the chart engine: its heaps, its sine table and its module
// handle, all set up by chtModuleInit on process attach. The numbered allocation functions and
// chtSin depend on that having run, and detach destroys the heaps together with any blocks still
// in them.
constexpr int kPools = 11;
// Must stay four bytes for each entry of g_sines.
constexpr int kSineBytes = 720;
constexpr WORD kSineResource = 25000;

std::array<HANDLE, kPools> g_pools{};
std::array<int32_t, 180> g_sines{};
HINSTANCE g_chartInstance = 0;

void* PoolAlloc(int pool, size_t size) {
  // Blocks come zeroed, and a failed allocation raises an exception instead of returning null.
  return HeapAlloc(g_pools[static_cast<size_t>(pool)], HEAP_ZERO_MEMORY | HEAP_GENERATE_EXCEPTIONS, size);
}

// The block must come from the same pool number; null is ignored.
void PoolFree(int pool, void* block) {
  if (block != nullptr) HeapFree(g_pools[static_cast<size_t>(pool)], 0, block);
}

LONG Attach(HINSTANCE instance) {
  for (HANDLE& pool : g_pools) {
    pool = HeapCreate(HEAP_GENERATE_EXCEPTIONS, 1, 0);
    if (pool == 0) AfxThrowResourceException();
  }
  g_chartInstance = instance;
  g_sines.fill(0);
  HRSRC found = FindResourceA(instance, MAKEINTRESOURCE(kSineResource), RT_RCDATA);
  if (found == 0) return 0;
  HGLOBAL loaded = LoadResource(instance, found);
  if (loaded == 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
  if (bytes == nullptr) return 0;
  // The bytes of the resource are the readable ones; whole entries only.
  DWORD readable = SizeofResource(instance, found);
  // Rounds down to whole entries: 10 readable bytes give 8, so two entries are filled and the rest
  // stay zero.
  DWORD n = kSineBytes;
  while (n > 0 && n > readable) n -= 4;
  if (n == 0) return 0;
  for (DWORD i = 0; i < n / 4; ++i) {
    const uint8_t* p = bytes + i * 4;
    g_sines[i] = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                      static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
  }
  return 1;
}

}  // namespace

#define CHT_POOL_DEFINE(n)                                                      \
  extern "C" void* chtPoolAlloc##n(size_t size) { return PoolAlloc(n, size); } \
  extern "C" void chtPoolFree##n(void* block) { PoolFree(n, block); }
CHT_POOL_DEFINE(0)
CHT_POOL_DEFINE(1)
CHT_POOL_DEFINE(2)
CHT_POOL_DEFINE(3)
CHT_POOL_DEFINE(4)
CHT_POOL_DEFINE(5)
CHT_POOL_DEFINE(6)
CHT_POOL_DEFINE(7)
CHT_POOL_DEFINE(8)
CHT_POOL_DEFINE(9)
CHT_POOL_DEFINE(10)
#undef CHT_POOL_DEFINE

extern "C" LONG chtSin(LONG degrees) {
  LONG r = degrees % 360;
  // Lifts a negative remainder into 0..359 in unsigned arithmetic; -30 becomes 330.
  if (r < 0) r += static_cast<LONG>((359u - static_cast<ULONG>(r)) / 360u * 360u);
  // The table ends at 179, so 180 needs its own answer. Larger angles mirror into the table with
  // the sign turned: 270 reads entry 90.
  if (r == 180) return 0;
  if (r < 180) return g_sines[static_cast<size_t>(r)] / 4096;
  return g_sines[static_cast<size_t>(360 - r)] / -4096;
}

extern "C" LONG chtCos(LONG degrees) { return chtSin(degrees + 90); }

LONG chtModuleInit(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return Attach(instance);
  if (reason == DLL_PROCESS_DETACH) {
    for (HANDLE& pool : g_pools) {
      if (pool != 0) HeapDestroy(pool);
      // Cleared so that a second detach skips the pool.
      pool = 0;
    }
  }
  return 1;
}

// The module that holds the chart strings.
HINSTANCE chtInstance() { return g_chartInstance; }
