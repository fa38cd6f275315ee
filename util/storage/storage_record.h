// The compound-file side of storage and storage-stream handles.
#pragma once

#include <platform/types.h>

namespace qndul {

// True while streams opened through this storage handle are still open: the
// handle must not close before them.
bool StorageHandleBusy(LONG handle);

// The name a storage stream was opened with inside its compound file; null
// for any other handle.
const char* StorageStreamName(LONG handle);

}  // namespace qndul
