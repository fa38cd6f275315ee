// The image adapter: a library loaded at run time that reads and writes the
// picture formats the utility library does not handle itself, through two
// entry points taking a stream and a bxImageRequest.
#pragma once

#include <qndul50/imagefiles.h>

// The adapter's library file, as bxLoadLibrary is given it.
#define PICAPI_LIBRARY "picapi.dll"
#define PICAPI_READ "bxGetFileImage_Call"
#define PICAPI_WRITE "bxSaveFileImage_Call"

// Formats of the adapter (the file-kind numbers of the same pictures).
#define BXIMG_TIFF 4
#define BXIMG_JPEG 7
#define BXIMG_PNG 8

// Both entry points return a result code (BXIR_*); reading answers
// BXIR_UNSUPPORTED for data in none of its formats.
typedef LONG (*bxImageCall)(LONG stream, bxImageRequest* request);
