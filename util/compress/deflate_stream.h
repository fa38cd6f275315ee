// Raw deflate (zlib, window bits -15) between memory and a stream handle.
#pragma once

#include <platform/types.h>

#include <span>

namespace qndul {

// Inflates from the stream's position, reading 16,384 bytes at a time, until
// `out` is full or the deflate data end. The bytes produced, or 0 when the
// input runs out first or the data are damaged.
LONG InflateFromStream(LONG handle, std::span<BYTE> out);

// Deflates `data` at level 6 into the stream as one finished raw deflate
// stream. The packed bytes written, or -1.
LONG DeflateToStream(LONG handle, std::span<const BYTE> data);

}  // namespace qndul
