// Block compression of stream handles: mode 0 none, 1 implode blocks (each
// bxHwrite is one block with an 8-byte header {packed size, plain size}), 2
// raw deflate.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

#define BX_COMPRESS_NONE 0
#define BX_COMPRESS_IMPLODE 1
#define BX_COMPRESS_DEFLATE 2
#define BX_COMPRESS_QUERY 3

extern "C" {

// Modes 0-2 set the stream's mode and return it; 3 returns it unchanged; any
// other mode or a bad handle returns 0.
QNDUL_API LONG bxFileCompressed(LONG handle, LONG mode);
// Mode 0: bxLread. Mode 1: one block, its plain size (refused when it does
// not fit `length`). Mode 2: inflates up to `length` bytes. 0 on failure or
// for length 0; -1 for a bad handle.
QNDUL_API LONG bxHread(LONG handle, void* buffer, LONG length);
// Mode 0: bxLwrite. Modes 1 and 2: one block of `length` plain bytes;
// returns `length`. 0 on failure or for length 0; -1 for a bad handle.
QNDUL_API LONG bxHwrite(LONG handle, const void* data, LONG length);
// Copies `count` bytes (0: to the source's end), exploding raw implode data
// from a compressed source or imploding into a compressed destination, in
// pieces of `pieceSize` when it is above 0. The bytes written to the
// destination, or -1; `counter` follows the progress and cancels the copy
// when the caller makes it negative.
QNDUL_API LONG bxFileCopyData(LONG source, LONG destination, LONG count, LONG pieceSize, LONG* counter);

}  // extern "C"
