// Progress of texture generation: the generator's steps are summed and
// reported to the host only once more than 500 units have gathered.
#pragma once

#include <platform/types.h>

// Names the texture being generated; null for none.
void texSetProgressName(const CHAR* name);
// Resets the counters and opens a progress phase "Generating Texture '<name>'...".
void texProgressBegin(LONG total);
// Adds to the pending units; past 500 they join the running total, which is
// reported. The pending sum, 0 after a report.
LONG texProgressStep(LONG amount);
