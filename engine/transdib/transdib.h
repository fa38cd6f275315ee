// Conversions between the Macintosh picture forms and the engine's DIBs,
// byte-order helpers, the finishing of gradient data records and the line
// walker of the fills.
#pragma once

#include <platform/gdi.h>
#include <platform/types.h>
#include <qndul50/dib.h>

#include "model/records.h"
#include "services/services.h"

namespace engine_module {
constexpr DWORD kTransdib = 12;
}  // namespace engine_module

// The points gathered by gfxLineDdaCollect: at most 16; further ones are not kept.
struct gfxLineDdaPoints {
  LONG count;
  POINT points[16];
};

extern "C" {

// Red, green and blue each replaced by 255 minus its value; the fourth byte cleared.
DWORD clrInvertRGB(DWORD color);
DWORD spSwap32(DWORD value);
WORD spSwap16(WORD value);
// Copies 8 bytes in reversed order; 0 when either pointer is null.
LONG spSwapDouble(const void* source, void* destination);

// Rows of source pixels into the DIB from its top row down, converting by
// the source's pixel size (1, 2, 4, 8, 16, 24 or 32 bits).
void spCopyRowsToDib(bxPackedDib dib, const BYTE* data, LONG sourceRowBytes, LONG dataLength, LONG pixelSize);
// A DIB of the pixel map's bounds from its rows; the global block is freed
// in every case; null for an unknown pixel size or without memory.
bxPackedDib spBuildDib(HGLOBAL bits, LONG length, const spPixMapRecord* header, HPALETTE palette);

// A gradient data record flipped between its stored and its drawn orientation.
qxDataPair* spFinishDataPair(qxDataPair* pair);

// LineDDA's callback: appends the point to the gfxLineDdaPoints in `data`.
void gfxLineDdaCollect(int x, int y, LPARAM data);

}  // extern "C"
