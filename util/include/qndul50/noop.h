// Entry points that do nothing, kept for the callers and hook tables that
// name them.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

extern "C" {

// The buffered-file handles of the suite need no release.
QNDUL_API void bxReleaseMMIOFileHandle(HANDLE handle);
// Does nothing.
QNDUL_API void bxStubNoOp();

}  // extern "C"
