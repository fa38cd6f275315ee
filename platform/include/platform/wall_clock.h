// The wall clock that GetSystemTime, GetLocalTime and GetSystemTimeAsFileTime
// read: the host's time, or a time that tests set, which then moves on with
// the tick clocks' source (a virtual clock keeps it still until advanced).
#pragma once

#include <platform/types.h>

#include <cstdint>

namespace platform {

// Makes the wall clock read `fileTime` (100-ns intervals since 1601, UTC)
// now; 0 gives the host's time back.
PLATFORM_API void SetWallClock(uint64_t fileTime);

}  // namespace platform
