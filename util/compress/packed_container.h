// The whole-file packed container: an 8-byte header {packed bytes that
// follow, plain size} and one implode block whose plain bytes are a 32-bit
// length word and the contents.
#pragma once

#include <platform/types.h>

namespace qndul {

// Unpacks the container of the file stream just opened into a read-only
// memory stream that owns its data, and closes the file stream. The memory
// stream's handle, or -1 (the file stream closed too).
LONG UnpackContainer(LONG fileHandle);

}  // namespace qndul
