// Colour reduction: a 5-5-5 colour histogram of one or more pictures, an
// optimal palette from it by median cut, and the conversion of deep
// pictures to 8 bits on a palette.
#pragma once

#include <qndul50/dib.h>

// The histogram context. The counter of a colour (r, g, b) lies at
// (BYTE*)counters + channelTables[r] + channelTables[256 + g] +
// channelTables[512 + b]; callers may add weighted samples there directly.
struct bxColorReduce {
  BYTE reserved[88];
  const LONG* channelTables;
  WORD counters[32768];
};

extern "C" {

// A new colour-reduction context with every counter at zero; null when memory fails. bxEndColorReduce frees it.
QNDUL_API bxColorReduce* bxStartColorReduce();
// Counts every pixel of an uncompressed picture; counters stop at 0xFFFF.
QNDUL_API LONG bxAddColorReduceDib(bxColorReduce* context, bxPackedDib dib);
// Number of colour keys counted at least `threshold` times.
QNDUL_API LONG bxEstimateColorReduce(bxColorReduce* context, LONG threshold);
// A palette of at most min(wanted, 256) colours; frees the context.
QNDUL_API HPALETTE bxEndColorReduce(bxColorReduce* context, LONG wanted);
// Converts a picture to 8 bits on the palette (its own reduced palette when
// null), into the target (a new picture when null); error diffusion for
// deep sources with `dither`.
QNDUL_API bxPackedDib bxDib24toDib8(bxPackedDib source, bxPackedDib target, HPALETTE palette, BOOL dither);

}  // extern "C"
