// The built-in I/O procedure of buffered files.
#pragma once

#include <platform/mmio.h>

namespace platform::mmio {

// "DOS ": disk files through the file API; the file handle lives in adwInfo[0].
LRESULT CALLBACK DosIOProc(LPSTR mmioinfo, UINT message, LPARAM param1, LPARAM param2);

}  // namespace platform::mmio
