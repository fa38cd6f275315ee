// Tools for 8-bit palette pictures: transparency masks and the system's
// transparency convention (index 0 transparent, colours important 1), the
// halftone palette and brushes, ordered-dither and pattern remaps for
// palette displays, colour-table compaction and RLE expansion.
#pragma once

#include <qndul50/dib.h>

// Transparent colour keys of bxMaskFromDIB.
#define BXKEY_INDEX 0x01000000u
#define BXKEY_COLOR 0x02000000u

// bxMaskFromDIB flags.
#define BXMFD_BLACKEN 0x1
#define BXMFD_TOP5 0x10

// dib8MakeTransparent and dib8SortPalette flags.
#define DIB8_MIN16 0x1
#define DIB8_MAX256 0x2
#define DIB8_REVERSE 0x4
#define DIB8_TRANSPARENT 0x8
#define DIB8_KEEPINDICES 0x10

extern "C" {

// A monochrome mask (1 = transparent) of the pixels of the key colour, and
// the bounds of the opaque ones. *dib may be replaced by its RLE expansion.
QNDUL_API BOOL bxMaskFromDIB(bxPackedDib* dib, DWORD key, DWORD flags, HBITMAP* mask, RECT* bounds);
// Makes the pixels the mask marks transparent (DIB8_REVERSE inverts the mask): 4- and 8-bit pictures by the
// transparency convention, deeper ones as 0 with true black moved off 0; FALSE for compressed pictures or a
// mask that does not fit.
QNDUL_API BOOL dib8MakeTransparent(bxPackedDib dib, HBITMAP mask, DWORD flags);
// The system's 256-colour halftone palette.
QNDUL_API HPALETTE bxCreateHalftonePalette();
// A dithered brush of halftone colours that stands for the colour; 0 on failure.
QNDUL_API HBRUSH bxCreateHalftoneBrush(COLORREF color);
// The halftone palette's colour nearest to the colour.
QNDUL_API COLORREF bxGetNearestHalftoneColor(COLORREF color);
// Rebuilds a 4- or 8-bit picture's colour table in the order its pixels first use the colours (the transparent
// index first with DIB8_TRANSPARENT) and renumbers the pixels; the number of colours, 0 for other pictures.
QNDUL_API LONG dib8SortPalette(bxPackedDib dib, DWORD flags, LONG transparentIndex);
// Plays a frame (RLE-compressed or plain) over an uncompressed picture, copying its colours when asked; FALSE
// for an invalid or compressed target.
QNDUL_API BOOL dibPlayRLEDib(bxPackedDib target, bxPackedDib source, BOOL copyColors);
// dibPlayRLEDib that also gives the bounds of the target's pixels whose
// value it changed, rows counted from the top (empty when none changed; a
// plain source counts as changing the whole picture).
QNDUL_API BOOL dibPlayRLEDibEx(bxPackedDib target, bxPackedDib source, BOOL copyColors, RECT* changed);
// A new 8-bit picture of the size, resampled from an 8-bit one and dithered to the halftone palette; `usage`
// says how its colours are given. Null for other depths, sizes out of range or no memory.
QNDUL_API bxPackedDib dib8DitherToHalftone(bxPackedDib dib, HPALETTE palette, LONG width, LONG height, UINT* usage);
// The picture at the size on the palette: the same block when it already fits, else a new dithered picture;
// null on failure.
QNDUL_API bxPackedDib dib8FitToPalette(bxPackedDib dib, HPALETTE palette, LONG width, LONG height, UINT* usage);
// Nearest-neighbour resampling of an 8-bit picture to a new size.
QNDUL_API bxPackedDib dib8Resample(bxPackedDib dib, LONG width, LONG height);
// Whether both sizes lie between 1 and 2047.
QNDUL_API BOOL dib8SizeOk(LONG width, LONG height);

}  // extern "C"
