// GIF files: GIF87a and GIF89a, interlace, transparency and animation with
// the looping extension, read and written on utility streams.
#pragma once

#include <qndul50/imagefiles.h>

extern "C" {

// Writes the request and the records after it that BXIR_MORE chains on as
// the frames of one GIF. Result code (BXIR_*).
QNDUL_API LONG bxSaveFileImage_GIF(LONG stream, bxImageRequest* first);
// Reads a GIF as the request's flags ask; the stream is set back to where
// it stood. Result code (BXIR_*).
QNDUL_API LONG bxGetFileImage_GIF(LONG stream, bxImageRequest* request);

}  // extern "C"
