// The time a save stamps into the presentation, in seconds since 1970: the
// wall clock, unless a host pins it so that two saves compare byte for byte.
#pragma once

#include <platform/types.h>
#include <qnden50/export.h>

extern "C" {

typedef DWORD (*engSaveClock)();

// Every save from now on asks `clock` for its time; null restores the wall clock.
QNDEN_API void engSetSaveClock(engSaveClock clock);

}  // extern "C"
