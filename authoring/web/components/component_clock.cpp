/*
 * Hands out the current clock through a pointer that is never null; a replacement is kept by
 * address, so it must outlive its use.
 */
#include "web/components/component_clock.h"

#include <platform/clock.h>
#include <platform/sync.h>

namespace {

DWORD SystemTick() { return GetTickCount(); }
DWORD SystemThread() { return GetCurrentThreadId(); }

constexpr bxComponentClock kSystemClock{SystemTick, SystemThread};
const bxComponentClock* g_clock = &kSystemClock;

}  // namespace

const bxComponentClock& GetComponentClock() { return *g_clock; }

void SetComponentClock(const bxComponentClock* clock) { g_clock = clock != nullptr ? clock : &kSystemClock; }
