// Picture files on utility streams: the request record shared by every
// image-file entry point, and the readers and writers that dispatch on the
// format (BMP and GIF here, everything else through the image adapter).
#pragma once

#include <platform/gdi/records.h>
#include <qndul50/dib.h>

#include <cstddef>

// Formats at bxImageRequest::format. 39 to 41 are vector kinds not loaded
// here; the image adapter's own formats are in picapi.h.
#define BXIMG_BMP 1
#define BXIMG_GIF 2
#define BXIMG_CGM 39
#define BXIMG_PICT 40
#define BXIMG_METAFILE 41

// Request flags.
#define BXIR_PICTURE 0x1
#define BXIR_INFO 0x2
#define BXIR_FORMAT 0x4
#define BXIR_COUNT 0x8
#define BXIR_FRAME 0x40
#define BXIR_HASFORMAT 0x80
#define BXIR_CLEARBYTE 0x400
#define BXIR_POSITION 0x2000
#define BXIR_TRANSPARENT 0x4000
#define BXIR_LOOP 0x8000
#define BXIR_MORE 0x10000
#define BXIR_INTERLACE 0x40000
#define BXIR_COLOR 0x100000
#define BXIR_DELAY 0x200000

// Result codes.
#define BXIR_OK 0
#define BXIR_NOMEMORY 1
#define BXIR_BADPICTURE 2
#define BXIR_UNSUPPORTED 3
#define BXIR_FAILED 4

// The caller-owned request of the image-file entry points. For an animation
// several records lie one after another, every one but the last carrying
// BXIR_MORE.
struct bxImageRequest {
  DWORD reserved0;
  DWORD flags;
  DWORD format;            // BXIMG_* or an adapter format
  DWORD frame;             // frame count (out, BXIR_COUNT) or index (in, BXIR_FRAME)
  BITMAPINFOHEADER info;   // the picture's header (out, BXIR_INFO)
  bxPackedDib dib;         // picture read (BXIR_PICTURE) or to write
  DWORD quality;           // JPEG writing: level 0 (smallest) to 3 (best)
  DWORD reserved1;
  BYTE cleared;            // set to 0 on reading with BXIR_CLEARBYTE
  BYTE reserved2[39];
  LONG x;                  // frame position (BXIR_POSITION)
  LONG y;
  LONG transparentIndex;   // BXIR_TRANSPARENT; negative: `color` is meant
  DWORD reserved3[3];
  COLORREF color;          // BXIR_COLOR: transparent or background colour
  DWORD delay;             // milliseconds (BXIR_DELAY)
};
// The system's field order; the picture address is pointer-wide, which moves
// the fields after it by 4 bytes.
static_assert(offsetof(bxImageRequest, dib) == 56 && offsetof(bxImageRequest, x) == 112 &&
              offsetof(bxImageRequest, delay) == 140 && sizeof(bxImageRequest) == 144);

extern "C" {

// Reads a picture (or the images of an animated GIF) from the stream by the request; BXIR_OK, BXIR_BADPICTURE
// for bytes that are no picture, BXIR_FAILED otherwise.
QNDUL_API LONG bxGetFileImage(LONG stream, bxImageRequest* request);
// Writes the request's picture to the stream in the request's format; the same results as bxGetFileImage.
QNDUL_API LONG bxSaveFileImage(LONG stream, bxImageRequest* request);
// A DIB picture at the stream position, with a BMP file header or bare (only
// bare when `bare` is non-zero); null when it cannot be read.
QNDUL_API bxPackedDib bxReadDIBEx(LONG stream, BOOL bare);

}  // extern "C"
