// The image adapter library, loaded on first use and asked by entry name.
#pragma once

#include <qndul50/imagefiles.h>

namespace qnd::imagefiles {

// Reads or writes through the adapter; BXIR_UNSUPPORTED when the library or
// its entry point is missing. A result of BXIR_FAILED reloads the library
// and repeats the call once.
LONG AdapterRead(LONG stream, bxImageRequest* request);
LONG AdapterWrite(LONG stream, bxImageRequest* request);

}  // namespace qnd::imagefiles
