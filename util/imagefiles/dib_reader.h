// The DIB picture reader: BMP files and bare DIBs at a stream position.
#pragma once

#include <qndul50/imagefiles.h>

namespace qnd::imagefiles {

// One attempt: with a file header (which falls back on a bare DIB when the
// header is missing) or bare only. Fills the request as its flags ask and
// returns a result code (BXIR_*).
LONG ReadDib(LONG stream, bxImageRequest& request, bool fileHeader);

}  // namespace qnd::imagefiles
