// Image effects on 24-bit pictures: convolution filters, emboss, blur,
// colourising, inversion, solarising, rank filters, tone curves,
// distortions, bevel and pattern overlays.
#pragma once

#include <qndul50/export.h>

#include <platform/types.h>

class bxCDib;

// bxApplyDibEffect types; the parameters each takes are listed beside it.
#define BXFX_CONVOLVE 1   // kind: kernel 0 to 11
#define BXFX_EMBOSS 2     // kind: size 2 to 5; a: direction 0 to 3; b: bias
#define BXFX_BLUR 3       // 5 x 5 box blur
#define BXFX_COLORIZE 4   // kind: first colour; a: second colour
#define BXFX_INVERT 5
#define BXFX_SOLARIZE 6
#define BXFX_MINMAX 7     // kind: window size; a non-zero: maximum
#define BXFX_MEDIAN 8     // kind: window size
#define BXFX_TONECURVE 9  // kind: contrast; a: brightness; b: curve shape 0 to 6; c: gamma in hundredths
#define BXFX_DISTORT 10   // kind: one of BXFX_DISTORT_*
#define BXFX_PATTERN 11   // kind: pattern 0 to 2 or -1 (a: address, b: width | height << 16); c: strength | offset << 16

// Distortion kinds of BXFX_DISTORT.
#define BXFX_DISTORT_MOSAIC 1        // a: cell size
#define BXFX_DISTORT_POLARMOSAIC 2   // a: ring width << 16 | sectors per half turn
#define BXFX_DISTORT_POLARMAP 3
#define BXFX_DISTORT_JITTER 4        // a: spread
#define BXFX_DISTORT_WAVES 5         // a: hn | ha << 8 | vn << 16 | va << 24
#define BXFX_DISTORT_TWIRL 6         // a: degrees
#define BXFX_DISTORT_SHIFT 7         // a: spread
#define BXFX_DISTORT_PINCH 8         // a: percent
#define BXFX_DISTORT_RANDOMTILES 9   // a: shortest run; b: longest run; c: largest offset
#define BXFX_DISTORT_MELT 10         // a: amount
#define BXFX_DISTORT_RADIALMELT 11   // a: amount
#define BXFX_DISTORT_MODE 12         // a: reach
#define BXFX_DISTORT_BEVEL 13        // a: size; b: light and dark; c: direction 0 to 3

// A built-in pattern of BXFX_PATTERN: 8-bit values, rows padded to 4 bytes.
struct bxTexturePattern {
  char name[64];
  const BYTE* bits;
  LONG width;
  LONG height;
};

extern "C" {

// Copies the 24-bit picture of `source` into `target` and applies one effect
// to the area (all zeros or null: the whole picture; otherwise clipped to
// it; rows counted from the bottom row, all sides inclusive). FALSE when
// the source is not an uncompressed 24-bit picture (the copy is made all
// the same); TRUE otherwise, also for types and kinds without an effect.
QNDUL_API BOOL bxApplyDibEffect(const bxCDib* source, bxCDib* target, const RECT* area, LONG type, LONG kind,
                                LONG_PTR a, LONG b, LONG c);

// The built-in patterns in kind order (0, 1, 2), ended by a record without
// bits.
QNDUL_API const bxTexturePattern* bxGetTexturePatterns();

}  // extern "C"
