// Progress of long engine operations, reported to the host's progress
// object through a stack of at most three nested phases.
#pragma once

#include <platform/types.h>
#include <qnden50/progress.h>

extern "C" {

// Opens a nested phase; `text` is a string id of the engine below 0x10000 or
// a text. The new depth, or 0 when nothing was opened; the caller's end of a
// refused phase then closes nothing.
LONG engProgressBegin(LONG total, const CHAR* text);
// Reports the current phase's value; flag 0 does nothing. A text (not an id)
// replaces the phase's text.
void engProgressUpdate(LONG value, LONG flag, const CHAR* text);
// Closes the current phase and shows the enclosing one again; the result of
// that update, else 0.
LONG engProgressEnd();
// Ties a phase to reading a stream (its position as the value), or with id 0
// ends the current phase and unties the stream.
void engFileProgress(LONG stream, UINT stringId);

}  // extern "C"
