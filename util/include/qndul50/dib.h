// Packed device-independent bitmaps: one fixed global block holding a
// header, a colour table and bottom-up pixel rows. The block's address is
// what callers pass around; it is freed with GlobalFree(GlobalHandle(dib)).
#pragma once

#include <platform/gdi/records.h>
#include <platform/memory.h>
#include <qndul50/export.h>

// The address of a packed DIB block.
typedef void* bxPackedDib;

// Header of a DIB that describes pixels kept elsewhere (a band of another
// picture): the info header with biSize set to sizeof(bxDibRefHeader), then
// the addresses of the colour table (may be null) and the first pixel row.
struct bxDibRefHeader {
  BITMAPINFOHEADER header;
  const void* colors;
  const void* bits;
};
#define BX_DIBREF_SIZE ((DWORD)sizeof(bxDibRefHeader))

// bxBltDIB flags.
#define BXBLT_NATURAL 0x1
#define BXBLT_ROP 0x2
#define BXBLT_PALCOLORS 0x4
#define BXBLT_NOFAST 0x8
#define BXBLT_NOVIDEO 0x10
#define BXBLT_VIDEO 0x20
#define BXBLT_FIT 0x40
#define BXBLT_HALFTONE 0x100
#define BXBLT_SHRINK 0x200
#define BXBLT_SOURCE 0x400
#define BXBLT_KEEPREMAP 0x800
#define BXBLT_MIRROR 0x1000
#define BXBLT_PALETTE 0x2000
#define BXBLT_REMAPPED 0x4000

struct bxBltParams {
  DWORD flags;
  HDC dc;
  LONG x;
  LONG y;
  LONG width;
  LONG height;
  DWORD rop;
  bxPackedDib dib;
  RECT source;  // top-down picture coordinates; the rectangle used under BXBLT_FIT
};

// bxBltImageWithMask flags.
#define BXMASK_MIRRORX 0x1
#define BXMASK_MIRRORY 0x2
#define BXMASK_CACHE 0x4
#define BXMASK_NOCHECK 0x8
#define BXMASK_BLACKEN 0x10
#define BXMASK_REVERSE 0x20
#define BXMASK_SOURCE 0x40
#define BXMASK_MEMDC 0x80
#define BXMASK_PALETTE 0x200

struct bxMaskBltParams {
  DWORD flags;
  HDC dc;
  HBITMAP mask;  // monochrome: white transparent, black opaque
  bxPackedDib dib;
  HBITMAP cached;
  HPALETTE palette;
  RECT dest;
  RECT source;
  HDC memoryDC;
  DWORD reserved[2];
};

// bxConvertDib flags.
#define BXCONV_TO8 0x1
#define BXCONV_HALFTONE 0x2
#define BXCONV_EXPAND 0x10
#define BXCONV_KEEPSOURCE 0x40
#define BXCONV_SOURCEONFAIL 0x80
#define BXCONV_DITHER 0x100
#define BXCONV_EXACT 0x200
#define BXCONV_TO24 0x400

extern "C" {

// The dib when its header (and unless headerOnly its pixels) is valid; null
// otherwise. Corrects an uncompressed picture's image-size field in place.
QNDUL_API bxPackedDib bxDIBAccessPTR(bxPackedDib dib, BOOL headerOnly);
// Copies the picture's header as an info header (converting a core header); FALSE for an invalid picture.
QNDUL_API BOOL bxDibInfo(bxPackedDib dib, BITMAPINFOHEADER* info);
// Number of colour-table entries of the picture; 0 for none or an invalid picture.
QNDUL_API LONG bxDibNumColors(bxPackedDib dib);
// Bytes of the picture's colour table; 0 for none or an invalid picture.
QNDUL_API LONG bxPaletteSize(bxPackedDib dib);
// Address of the picture's colour table; null when it has none.
QNDUL_API void* bxDibPalettePtr(bxPackedDib dib);
// Address of pixel x of row y, rows counted from the bottom.
QNDUL_API BYTE* bxDibXY(bxPackedDib dib, LONG x, LONG y);

// A new zero-filled picture (depth 0 means 8): black and white for 1 bit, palette indices as the colour table
// of other palette depths until its colours are set; null for another depth, a side out of range or no memory.
QNDUL_API bxPackedDib bxCreateDib(LONG bits, LONG width, LONG height);
// A new picture of the source's depth and colours at another size; null on failure.
QNDUL_API bxPackedDib bxCreateCompatibleDIB(bxPackedDib dib, LONG width, LONG height);
// A copy of the picture in a new block; null on failure.
QNDUL_API bxPackedDib bxCopyDib(bxPackedDib dib);
// A picture of the bitmap's pixels at the depth asked for (0 or 2: one chosen from the bitmap), colours from
// the palette; null on failure.
QNDUL_API bxPackedDib bxDibFromBitmap(HBITMAP bitmap, LONG reserved, LONG bits, HPALETTE palette, UINT usage);
// A device bitmap compatible with the DC showing the picture; 0 on failure.
QNDUL_API HBITMAP bxBitmapFromDibEx(HDC dc, bxPackedDib dib, HPALETTE palette, UINT usage);
// The picture converted by the BXCONV_ flags; frees the source unless BXCONV_KEEPSOURCE, and gives the source
// back on failure with BXCONV_SOURCEONFAIL (else null).
QNDUL_API bxPackedDib bxConvertDib(bxPackedDib dib, HPALETTE palette, DWORD flags);

// Fills the picture's colour table from the palette (mode 1: palette indices); FALSE for a picture without a
// table.
QNDUL_API BOOL bxSetDibColors(bxPackedDib dib, HPALETTE palette, LONG mode);
// A palette for showing the picture: its own colours up to 15 bits, else its 236 most used colours or a colour
// cube; 0 for an invalid picture.
QNDUL_API HPALETTE bxCreateBIPalette(bxPackedDib dib);
// bxCreateBIPalette for a valid picture, 0 otherwise.
QNDUL_API HPALETTE bxCreateDibPalette(bxPackedDib dib);
// A new palette with the same entries.
QNDUL_API HPALETTE bxCopyPalette(HPALETTE palette);
// Number of entries of the palette; 0 for an invalid one.
QNDUL_API LONG bxNumPaletteEntries(HPALETTE palette);
// Sets the flags byte of the first `count` entries (all for a negative count); FALSE when an entry cannot be
// read or written.
QNDUL_API BOOL bxSetPalFlags(HPALETTE palette, LONG unused, LONG count, BYTE flags);

// The switch of the video library that draws DIBs fast; see bxBltDIB.
QNDUL_API LONG bxSetupStretchDib(LONG type);
// Draws a picture into a DC by the BXBLT_ flags (fitting, stretching, mirroring, raster operation); 0 for an
// invalid picture or placement.
QNDUL_API LONG bxBltDIB(bxBltParams* params);
// Draws a picture through its monochrome mask so that white mask pixels stay transparent; FALSE when it cannot.
QNDUL_API BOOL bxBltImageWithMask(bxMaskBltParams* params);

// Writes a BMP file: file header, DIB header, colour table and pixels.
QNDUL_API BOOL bxWriteDIB(LONG stream, bxPackedDib dib);

}  // extern "C"

// Frees a packed DIB block; null is ignored.
inline void bxFreeDibBlock(bxPackedDib dib) {
  if (dib) GlobalFree(GlobalHandle(dib));
}
