// FLI and FLC cel animations read from utility streams: the header, the
// first frame as plain pixels, and every later frame as an RLE8 picture of
// its changes that draws over the previous one.
#pragma once

#include <qndul50/dib.h>

#define AD_FLI_MAGIC 0xAF11
#define AD_FLC_MAGIC 0xAF12

extern "C" {

// Checks the header at the stream position and reports what is asked for
// (any output may be null). `offsets` receives a bxNewPtrN block of one
// stream offset per frame, negated for frames that change colours. The
// magic, or 0 when the stream is not an acceptable movie. The stream
// position is restored.
QNDUL_API LONG adLoadMovie(LONG stream, bxPackedDib* firstFrame, LONG* frameCount, SIZE* size, LONG* duration,
                           LONG** offsets);
// Decodes the chunk at the stream position onto the 8-bit picture as an
// RLE8 picture of the frame's changes; TRUE when the chunk was a frame.
QNDUL_API BOOL adAddMovieFrameToDib(LONG stream, bxPackedDib dib);
// Decodes the chunk at the stream position straight onto the plain
// bottom-up 8-bit picture, as drawing adAddMovieFrameToDib's RLE8 picture
// over it would; `changed` (may be null) gets the bounds of the pixels that
// differ afterwards. TRUE when the chunk was a frame.
QNDUL_API BOOL adApplyMovieFrameToDib(LONG stream, bxPackedDib dib, RECT* changed);

}  // extern "C"
