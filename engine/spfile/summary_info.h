// The summary information of compound files, read and written through the
// host's callback table (slots 6 to 8) kept by the open contexts; without
// one nothing is read or written.
#pragma once

#include <string>

#include <platform/ole.h>

// A presentation was read from the compound file (its root storage, still
// open): the host reads its summary information. A summary the host cannot
// read never refuses the presentation.
void hostStorageLoaded(IStorage* storage, LONG_PTR value);
// A compound file was written (its root storage, still open): the host writes
// its summary information into it.
void hostWriteSummary(IStorage* storage, LONG_PTR value);
// The title and description of a compound file's summary information.
void hostReadSummary(LPCSTR file, std::string* title, std::string* description);
