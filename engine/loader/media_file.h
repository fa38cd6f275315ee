// Whether a medium's file can be trusted to be read again later.
#pragma once

#include <platform/clock.h>

#include "model/records.h"

constexpr LONG kMediaStateKeep = 0x0008;

// 2 the file cannot be found, 1 it lies in the temporary directory or its
// path names a cache or temp folder, 3 it was modified today or yesterday,
// else 0. Without a path the state's own file is checked: 0 at once for a
// kept state.
LONG flbCheckMediaFile(const qxMediaState* state, LPCSTR path);
// Whether `modified` falls on the day of `today` or the day before (across
// month and year ends).
bool flbModifiedRecently(const SYSTEMTIME& modified, const SYSTEMTIME& today);
