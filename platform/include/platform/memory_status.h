// Where GlobalMemoryStatus takes its figures from: the machine, or a source
// a test puts in its place to play a memory load.
#pragma once

#include <platform/memory.h>

namespace platform {

using MemoryStatusSource = void (*)(LPMEMORYSTATUS status);

// Makes GlobalMemoryStatus ask `source` (dwLength is set afterwards); null
// restores the machine's figures.
PLATFORM_API void SetMemoryStatusSource(MemoryStatusSource source);

}  // namespace platform
