// A buffered file over a utility stream, so that the sound-file reader and
// writer work on streams of the presentation file as on any file.
#pragma once

#include <platform/mmio.h>

// Opens a buffered file at the stream's current position (offsets stay the
// stream's own); 0 on failure. Closing it leaves the stream open.
HMMIO sndOpenStreamMmio(LONG stream, DWORD flags);
